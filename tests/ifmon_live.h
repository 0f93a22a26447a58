// A running ifmon for the end-to-end tests: its routing messages come from
// one end of a Unix socket pair that the test writes into, and its standard
// output is read through a pipe, message by message. Optionally it runs in
// a private UTS, mount and network namespace with its own host name, hosts
// file and a name service that looks at files only, or at files and then a
// name server on the namespace's loopback that never answers.
#ifndef WLANDIAG_TESTS_IFMON_LIVE_H_
#define WLANDIAG_TESTS_IFMON_LIVE_H_

#include <errno.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "run_program.h"

struct NameSpace {
  std::string hostname;
  std::string hosts;  // contents of the hosts file
  // When set, what the hosts file does not name is asked of a name server
  // at 127.0.0.1: a socket bound to its port in the private network
  // namespace, held open by ifmon itself and never read, so every question
  // waits out the resolver's timeout of one second, one attempt. Needs the
  // network namespace.
  bool silent_resolver = false;
};

// The resolver's settings that go with NameSpace::silent_resolver.
#define SILENT_RESOLV_CONF "nameserver 127.0.0.1\noptions timeout:1 attempts:1\n"


// Writes the namespace's files into dir and returns the setup that makes the
// namespace in the new process, before ifmon starts (Child's RunOptions).
// Its note is "N" in a private network namespace, "U" when only the UTS and
// mount namespaces could be made (the host's interfaces stay).
inline std::function<bool(std::string *)> namespace_setup(const NameSpace &ns,
                                                          const TempDir &dir);

class IfmonLive {
 public:
  IfmonLive() = default;
  IfmonLive(const IfmonLive &) = delete;
  IfmonLive &operator=(const IfmonLive &) = delete;
  ~IfmonLive() {
    close_fd(sock_);
    close_fd(out_);
  }

  // start()'s socket type that asks for a pipe instead of a socket pair.
  static const int kPipe = 0;

  // Starts ifmon, in the namespace ns when it is given. Returns "" when it
  // runs; otherwise why it could not be started (for a namespace: why the
  // namespace could not be made).
  std::string start(int socktype = SOCK_SEQPACKET, const NameSpace *ns = nullptr,
                    const std::vector<std::string> &args = {}) {
    int sv[2], outp[2];
    if (socktype == kPipe) {
      int p[2];  // sv[0] the test's end, sv[1] ifmon's, as with a socket pair
      if (pipe2(p, O_CLOEXEC) != 0)
        return std::string("pipe: ") + strerror(errno);
      sv[0] = p[1];
      sv[1] = p[0];
    } else if (socketpair(AF_UNIX, socktype | SOCK_CLOEXEC, 0, sv) != 0) {
      return std::string("socketpair: ") + strerror(errno);
    }
    if (pipe2(outp, O_CLOEXEC) != 0) {
      close(sv[0]);
      close(sv[1]);
      return std::string("pipe: ") + strerror(errno);
    }
    RunOptions opts;
    opts.env = {"WLANDIAG_ROUTE_FD=" + std::to_string(sv[1])};
    ChildOptions copts;
    copts.stdout_fd = outp[1];
    copts.keep_fds = {sv[1]};
    if (ns != nullptr)
      copts.setup = namespace_setup(*ns, dir_);
    std::string why = child_.start(WL_IFMON, args, opts, copts);
    close(sv[1]);
    close(outp[1]);
    sock_ = sv[0];
    socktype_ = socktype;
    out_ = outp[0];
    net_namespace_ = child_.note() == "N";
    return why;
  }

  bool in_net_namespace() const { return net_namespace_; }
  pid_t pid() const { return child_.pid(); }

  void send(const std::vector<uint8_t> &m) {
    ssize_t n = write(sock_, m.data(), m.size());
    if (n != (ssize_t)m.size())
      ADD_FAILURE() << "write of " << m.size() << " bytes: " << n << " "
                    << strerror(errno);
  }

  // The next n lines of output (waits up to 20 seconds for them).
  std::string lines(size_t n) {
    size_t end = 0;
    for (;;) {
      size_t got = 0;
      end = 0;
      for (size_t i = 0; i < pending_.size() && got < n; i++)
        if (pending_[i] == '\n' && ++got == n)
          end = i + 1;
      if (got == n || !fill(20000))
        break;
    }
    if (end == 0 && n > 0) {
      ADD_FAILURE() << "wanted " << n << " lines, have: " << pending_;
      return pending_;
    }
    std::string r = pending_.substr(0, end);
    pending_.erase(0, end);
    return r;
  }

  // True when no output arrives within ms milliseconds.
  bool quiet(int ms) { return pending_.empty() && !fill(ms); }

  // Ends the input: closes the writer's end (a datagram socket has no end
  // of its own: an empty datagram, which reads as 0 bytes, stands for it).
  // Returns the exit status, or -1 when the program did not end within 20
  // seconds (it is then killed); whatever was still printed goes to *rest.
  int finish(std::string *rest) {
    if (socktype_ == SOCK_DGRAM && write(sock_, "", 0) != 0)
      ADD_FAILURE() << "empty datagram: " << strerror(errno);
    close_fd(sock_);
    while (fill(20000)) {
    }
    *rest = pending_;
    pending_.clear();
    return child_.wait(20000);
  }

  std::string err() const { return child_.err(); }

 private:
  static void close_fd(int &fd) {
    if (fd >= 0)
      close(fd);
    fd = -1;
  }

  // Reads what is there within ms milliseconds; false on timeout or end.
  bool fill(int ms) {
    struct pollfd p = {out_, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0)
      return false;
    char b[4096];
    ssize_t n = read(out_, b, sizeof b);
    if (n <= 0)
      return false;
    pending_.append(b, n);
    return true;
  }

  TempDir dir_;
  Child child_;
  std::string pending_;
  int sock_ = -1, out_ = -1, socktype_ = SOCK_SEQPACKET;
  bool net_namespace_ = false;
};

// In the new process, in its own network namespace: brings the loopback up
// and binds a datagram socket to the name server port of 127.0.0.1. The
// socket stays open across execve and nobody reads it: questions get no
// answer and no refusal. False with *why when it cannot.
inline bool silent_name_server(std::string *why) {
  int s = socket(AF_INET, SOCK_DGRAM, 0);
  struct ifreq ifr;
  memset(&ifr, 0, sizeof ifr);
  strncpy(ifr.ifr_name, "lo", sizeof ifr.ifr_name - 1);
  if (s < 0 || ioctl(s, SIOCGIFFLAGS, &ifr) != 0) {
    *why = std::string("loopback flags: ") + strerror(errno);
    return false;
  }
  ifr.ifr_flags = (short)(ifr.ifr_flags | IFF_UP);
  if (ioctl(s, SIOCSIFFLAGS, &ifr) != 0) {
    *why = std::string("loopback up: ") + strerror(errno);
    return false;
  }
  struct sockaddr_in a;
  memset(&a, 0, sizeof a);
  a.sin_family = AF_INET;
  a.sin_port = htons(53);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(s, reinterpret_cast<struct sockaddr *>(&a), sizeof a) != 0) {
    *why = std::string("bind 127.0.0.1:53: ") + strerror(errno);
    return false;
  }
  return true;
}

inline std::function<bool(std::string *)> namespace_setup(const NameSpace &ns,
                                                          const TempDir &dir) {
  std::string hosts_path = dir.write("hosts", ns.hosts);
  std::string nss_path =
      dir.write("nsswitch.conf", ns.silent_resolver ? "hosts: files dns\n" : "hosts: files\n");
  std::string resolv_path;
  if (ns.silent_resolver)
    resolv_path = dir.write("resolv.conf", SILENT_RESOLV_CONF);
  return [=](std::string *note) {
    auto fail = [note](const char *what) {
      *note = std::string(what) + ": " + strerror(errno);
      return false;
    };
    *note = "N";
    if (unshare(CLONE_NEWUTS | CLONE_NEWNS | CLONE_NEWNET) != 0) {
      *note = "U";  // no network namespace: the host's interfaces stay
      if (unshare(CLONE_NEWUTS | CLONE_NEWNS) != 0)
        return fail("unshare");
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return fail("mount --make-rprivate /");
    if (mount(hosts_path.c_str(), "/etc/hosts", nullptr, MS_BIND, nullptr) != 0)
      return fail("bind mount over /etc/hosts");
    if (mount(nss_path.c_str(), "/etc/nsswitch.conf", nullptr, MS_BIND, nullptr) != 0)
      return fail("bind mount over /etc/nsswitch.conf");
    if (sethostname(ns.hostname.data(), ns.hostname.size()) != 0)
      return fail("sethostname");
    if (ns.silent_resolver) {
      if (*note != "N") {
        errno = EPERM;
        return fail("private network namespace");
      }
      if (mount(resolv_path.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0)
        return fail("bind mount over /etc/resolv.conf");
      std::string why;
      if (!silent_name_server(&why)) {
        *note = why;
        return false;
      }
      *note = "N";
    }
    return true;
  };
}

#endif  // WLANDIAG_TESTS_IFMON_LIVE_H_
