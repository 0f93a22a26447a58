#include <err.h>
#include <stdint.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include "dfstune.h"
#include "diag_driver.h"

// The interface name as the request holds it: at most 16 characters.
#define IFNAME_FMT "%.*s"
#define IFNAME(dev) (int)sizeof (dev)->req.name, (dev)->req.name

int radar_opendev(RadarDevice *dev, const char *ifname) {
  dev->fd = socket(AF_INET, SOCK_DGRAM, 0);
  if (dev->fd < 0) {
    warn("socket");
    return 0;
  }
  uint8_t reply[DIAG_PROBE_SIZE];
  diag_set_name(&dev->req, ifname);
  dev->req.id = DIAG_ID_PROBE;
  dev->req.out_data = reply;
  dev->req.out_size = sizeof reply;
  int rc = diag_ioctl(dev->fd, DIAG_REQ_DEVICE, &dev->req);
  // The reply is not used; the record must not keep pointing at it.
  dev->req.out_data = nullptr;
  dev->req.out_size = 0;
  if (rc < 0) {
    warn(IFNAME_FMT, IFNAME(dev));
    return 0;
  }
  return 1;
}

void radar_closedev(RadarDevice *dev) {
  close(dev->fd);
  dev->fd = -1;
}

void radarget(RadarDevice *dev, RadarParams *p) {
  memset(p, 0, sizeof *p);
  dev->req.id = DIAG_ID_RADAR_GET;
  dev->req.in_data = nullptr;
  dev->req.in_size = 0;
  dev->req.out_data = p;
  dev->req.out_size = sizeof *p;
  if (diag_ioctl(dev->fd, DIAG_REQ_RADAR, &dev->req) < 0)
    err(1, IFNAME_FMT, IFNAME(dev));
}

void radarset(RadarDevice *dev, int param, int value) {
  const RadarParam *r = radar_param_by_number(param);
  if (r == nullptr)
    errx(1, "%d: no such radar parameter", param);
  RadarParams p;
  for (int32_t &w : p.word)
    w = RADAR_UNCHANGED;
  p.word[r->word] = value;
  dev->req.id = DIAG_ID_RADAR_SET;
  dev->req.in_data = &p;
  dev->req.in_size = sizeof p;
  dev->req.out_data = nullptr;
  dev->req.out_size = 0;
  if (diag_ioctl(dev->fd, DIAG_REQ_RADAR, &dev->req) < 0)
    err(1, IFNAME_FMT, IFNAME(dev));
}
