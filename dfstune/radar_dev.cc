/*
 * Opens a datagram socket as the handle for the driver's diagnostic requests, probes the named
 * interface, and then reads or writes the radar parameter record through it. The RadarDevice's
 * request record is shared by all calls: each call sets the id and the data pointers it needs, and
 * afterwards clears any pointer to its own stack buffer. radar_opendev must succeed before
 * radarget or radarset is used, and radar_closedev sets fd back to -1.
 */
#include <errno.h>
#include <stdint.h>
#include <stddef.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include "dfstune.h"
#include "diag_driver.h"

RadarOpenStatus radar_opendev(RadarDevice *dev, const char *ifname) {
  // A name longer than 16 characters is refused before any socket is made, and fd is left at -1.
  if (!diag_name_fits(ifname)) {
    dev->fd = -1;
    return RADAR_OPEN_NAME_TOO_LONG;
  }
  dev->fd = socket(AF_INET, SOCK_DGRAM, 0);
  if (dev->fd < 0)
    return RADAR_OPEN_NO_SOCKET;
  uint8_t reply[DIAG_PROBE_SIZE];
  diag_set_name(&dev->req, ifname);
  dev->req.id = DIAG_ID_PROBE;
  dev->req.out_data = reply;
  dev->req.out_size = sizeof reply;
  int rc = diag_ioctl(dev->fd, DIAG_REQ_DEVICE, &dev->req);
  // The reply is not used; the record must not keep pointing at it.
  dev->req.out_data = nullptr;
  dev->req.out_size = 0;
  return rc < 0 ? RADAR_OPEN_NO_DEVICE : RADAR_OPEN_OK;
}

void radar_closedev(RadarDevice *dev) {
  close(dev->fd);
  dev->fd = -1;
}

RadarStatus radarget(RadarDevice *dev, uint8_t *rec, size_t len) {
  // Zeroing comes first, so the caller's buffer reads as zeros on every failure, including a len
  // too short.
  memset(rec, 0, len);
  if (len < RADAR_BYTES) {
    errno = EINVAL;
    return RADAR_REQUEST_FAILED;
  }
  dev->req.id = DIAG_ID_RADAR_GET;
  dev->req.in_data = nullptr;
  dev->req.in_size = 0;
  dev->req.out_data = rec;
  // Only RADAR_BYTES are asked for even when len is larger, so any bytes past them stay zero.
  dev->req.out_size = RADAR_BYTES;
  if (diag_ioctl(dev->fd, DIAG_REQ_RADAR, &dev->req) < 0)
    return RADAR_REQUEST_FAILED;
  return RADAR_OK;
}

RadarStatus radarset(RadarDevice *dev, const RadarParam *p, int value) {
  uint8_t rec[RADAR_BYTES];
  // Every word starts as RADAR_UNCHANGED so the driver leaves the other parameters alone; only the
  // word at p->offset carries the new value.
  for (size_t off = 0; off < sizeof rec; off += RADAR_WORD_SIZE)
    radar_put_word(rec, sizeof rec, off, RADAR_UNCHANGED);
  radar_put_word(rec, sizeof rec, p->offset, value);
  dev->req.id = DIAG_ID_RADAR_SET;
  dev->req.in_data = rec;
  dev->req.in_size = sizeof rec;
  dev->req.out_data = nullptr;
  dev->req.out_size = 0;
  int rc = diag_ioctl(dev->fd, DIAG_REQ_RADAR, &dev->req);
  // The record must not keep pointing at this function's buffer.
  dev->req.in_data = nullptr;
  dev->req.in_size = 0;
  return rc < 0 ? RADAR_REQUEST_FAILED : RADAR_OK;
}
