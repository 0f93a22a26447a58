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

#include <string>
#include <vector>

#include "run_program.h"

extern char **environ;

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


class IfmonLive {
 public:
  IfmonLive() = default;
  IfmonLive(const IfmonLive &) = delete;
  IfmonLive &operator=(const IfmonLive &) = delete;
  ~IfmonLive() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close_fd(sock_);
    close_fd(out_);
  }

  // Starts ifmon. Returns "" when it runs; otherwise why it could not be
  // started (for a namespace: why the namespace could not be made).
  std::string start(int socktype = SOCK_SEQPACKET, const NameSpace *ns = nullptr,
                    const std::vector<std::string> &args = {}) {
    int sv[2], outp[2], statusp[2];
    if (socketpair(AF_UNIX, socktype | SOCK_CLOEXEC, 0, sv) != 0 ||
        pipe2(outp, O_CLOEXEC) != 0 || pipe2(statusp, O_CLOEXEC) != 0)
      return std::string("socketpair/pipe: ") + strerror(errno);
    std::string hosts_path, nss_path, resolv_path;
    if (ns != nullptr) {
      hosts_path = dir_.write("hosts", ns->hosts);
      nss_path = dir_.write("nsswitch.conf", ns->silent_resolver
                                                 ? "hosts: files dns\n"
                                                 : "hosts: files\n");
      if (ns->silent_resolver)
        resolv_path = dir_.write("resolv.conf", SILENT_RESOLV_CONF);
    }
    err_path_ = dir_.path() + "/stderr";
    int errfd = open(err_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);

    std::vector<std::string> env;
    for (char **e = environ; *e; e++)
      if (strncmp(*e, "WLANDIAG_ROUTE_FD=", 18) != 0)
        env.push_back(*e);
    env.push_back("WLANDIAG_ROUTE_FD=" + std::to_string(sv[1]));
    std::vector<char *> envp, argv;
    for (std::string &e : env)
      envp.push_back(&e[0]);
    envp.push_back(nullptr);
    std::string prog = WL_IFMON;
    argv.push_back(&prog[0]);
    std::vector<std::string> a(args);
    for (std::string &s : a)
      argv.push_back(&s[0]);
    argv.push_back(nullptr);

    pid_ = fork();
    if (pid_ == 0) {
      close(statusp[0]);
      if (ns != nullptr) {
        char mark = 'N';
        if (unshare(CLONE_NEWUTS | CLONE_NEWNS | CLONE_NEWNET) != 0) {
          mark = 'U';  // no network namespace: the host's interfaces stay
          if (unshare(CLONE_NEWUTS | CLONE_NEWNS) != 0)
            child_fail(statusp[1], "unshare");
        }
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
          child_fail(statusp[1], "mount --make-rprivate /");
        if (mount(hosts_path.c_str(), "/etc/hosts", nullptr, MS_BIND, nullptr) != 0)
          child_fail(statusp[1], "bind mount over /etc/hosts");
        if (mount(nss_path.c_str(), "/etc/nsswitch.conf", nullptr, MS_BIND,
                  nullptr) != 0)
          child_fail(statusp[1], "bind mount over /etc/nsswitch.conf");
        if (sethostname(ns->hostname.data(), ns->hostname.size()) != 0)
          child_fail(statusp[1], "sethostname");
        if (ns->silent_resolver) {
          if (mark != 'N') {
            errno = EPERM;
            child_fail(statusp[1], "private network namespace");
          }
          if (mount(resolv_path.c_str(), "/etc/resolv.conf", nullptr, MS_BIND,
                    nullptr) != 0)
            child_fail(statusp[1], "bind mount over /etc/resolv.conf");
          silent_name_server(statusp[1]);
        }
        if (write(statusp[1], &mark, 1) != 1)
          _exit(126);
      }
      int in = open("/dev/null", O_RDONLY);
      dup2(in, 0);
      dup2(outp[1], 1);
      dup2(errfd, 2);
      fcntl(sv[1], F_SETFD, 0);
      execve(prog.c_str(), argv.data(), envp.data());
      child_fail(statusp[1], "execve");
    }
    close(sv[1]);
    close(outp[1]);
    close(statusp[1]);
    close(errfd);
    sock_ = sv[0];
    socktype_ = socktype;
    out_ = outp[0];
    std::string status;
    char c[256];
    ssize_t n;
    while ((n = read(statusp[0], c, sizeof c)) > 0 || (n < 0 && errno == EINTR))
      if (n > 0)
        status.append(c, n);
    close(statusp[0]);
    if (!status.empty() && status[0] == 'E') {
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return status.substr(1);
    }
    net_namespace_ = status == "N";
    return "";
  }

  bool in_net_namespace() const { return net_namespace_; }
  pid_t pid() const { return pid_; }

  void send(const std::vector<uint8_t> &m) {
    ssize_t n = write(sock_, m.data(), m.size());
    if (n != (ssize_t)m.size())
      ADD_FAILURE() << "write of " << m.size() << " bytes: " << n << " "
                    << strerror(errno);
  }

  // The next n lines of output (waits up to 5 seconds for them).
  std::string lines(size_t n) {
    size_t end = 0;
    for (;;) {
      size_t got = 0;
      end = 0;
      for (size_t i = 0; i < pending_.size() && got < n; i++)
        if (pending_[i] == '\n' && ++got == n)
          end = i + 1;
      if (got == n || !fill(5000))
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
  // Returns the exit status, or -1 when the program did not end within 5
  // seconds (it is then killed); whatever was still printed goes to *rest.
  int finish(std::string *rest) {
    if (socktype_ == SOCK_DGRAM && write(sock_, "", 0) != 0)
      ADD_FAILURE() << "empty datagram: " << strerror(errno);
    close_fd(sock_);
    while (fill(5000)) {
    }
    *rest = pending_;
    pending_.clear();
    int st = 0;
    pid_t got = 0;
    for (int i = 0; i < 500 && (got = waitpid(pid_, &st, WNOHANG)) == 0; i++)
      usleep(10000);
    if (got != pid_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return -1;
    }
    pid_ = -1;
    return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  }

  std::string err() const { return read_file(err_path_); }

 private:
  static void close_fd(int &fd) {
    if (fd >= 0)
      close(fd);
    fd = -1;
  }

  [[noreturn]] static void child_fail(int fd, const char *what) {
    std::string m = std::string("E") + what + ": " + strerror(errno);
    if (write(fd, m.data(), m.size()) < 0)
      _exit(126);
    _exit(127);
  }

  // In the child, in its own network namespace: brings the loopback up and
  // binds a datagram socket to the name server port of 127.0.0.1. The socket
  // stays open across execve and nobody reads it: questions get no answer
  // and no refusal.
  static void silent_name_server(int status_fd) {
    int s = socket(AF_INET, SOCK_DGRAM, 0);
    struct ifreq ifr;
    memset(&ifr, 0, sizeof ifr);
    strncpy(ifr.ifr_name, "lo", sizeof ifr.ifr_name - 1);
    if (s < 0 || ioctl(s, SIOCGIFFLAGS, &ifr) != 0)
      child_fail(status_fd, "loopback flags");
    ifr.ifr_flags = (short)(ifr.ifr_flags | IFF_UP);
    if (ioctl(s, SIOCSIFFLAGS, &ifr) != 0)
      child_fail(status_fd, "loopback up");
    struct sockaddr_in a;
    memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_port = htons(53);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(s, reinterpret_cast<struct sockaddr *>(&a), sizeof a) != 0)
      child_fail(status_fd, "bind 127.0.0.1:53");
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
  std::string err_path_;
  std::string pending_;
  pid_t pid_ = -1;
  int sock_ = -1, out_ = -1, socktype_ = SOCK_SEQPACKET;
  bool net_namespace_ = false;
};

#endif  // WLANDIAG_TESTS_IFMON_LIVE_H_
