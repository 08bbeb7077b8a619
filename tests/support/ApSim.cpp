/*
 * Runs the Python simulator as a child process and talks to it over a Unix socket, one JSON object
 * per line. Start writes the device list into a temporary folder, forks, waits for READY on the
 * child's output and then connects; the other calls all go through Request, and Stop undoes
 * whatever Start got done. Waiting for events alternates requests with PumpFor, so the test's own
 * timers and sockets keep running. ApSimLab builds two joined network namespaces with the ip
 * command, moves the calling thread into one and supplies options that put the simulator in the
 * other.
 */
#include "support/ApSim.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QJsonDocument>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/Clock.h"
#include "platform/Wait.h"
#include "support/Fixtures.h"

namespace {

constexpr int kPollSliceMs = 10;  // ms between looks at a child that is starting or ending

// Takes the low byte only, so 300 (0x12C) gives "2C"; the three chars are two digits and the
// closing zero.
std::string Hex2(int n) {
  char buf[3];
  std::snprintf(buf, sizeof buf, "%02X", n & 0xFF);
  return buf;
}

// Has the shape of a refusal from the simulator, so callers need to look at "ok" only.
QJsonObject Failed(const std::string& why) {
  return QJsonObject{{"ok", false}, {"error", QString::fromStdString(why)}};
}

}  // namespace

QJsonObject ApSimDevice(int n, const std::string& ip, const std::string& netmask,
                        const std::string& password) {
  // With n = 10 the MAC ends in 0A, the firmware is 2.0.10 and the name ap-10. MACs repeat after
  // 256 devices.
  return QJsonObject{{"mac", QString::fromStdString("00A0C50000" + Hex2(n))},
                     {"ip", QString::fromStdString(ip)},
                     {"netmask", QString::fromStdString(netmask)},
                     {"model", "KXR-5640AP"},
                     {"firmware", QString::fromStdString("2.0." + std::to_string(n))},
                     {"name", QString::fromStdString("ap-" + std::to_string(n))},
                     {"password", QString::fromStdString(password)},
                     {"restart_time", 1.0}};
}

ApSim::~ApSim() { Stop(); }

bool ApSim::Start(const ApSimOptions& o, std::string* error) {
  Stop();
  char tmpl[] = "/tmp/norvane-apsim-XXXXXX";
  if (!::mkdtemp(tmpl)) {
    *error = std::string("mkdtemp: ") + std::strerror(errno);
    return false;
  }
  // Stored as soon as the folder exists, so that Stop or the destructor removes it even if a later
  // step fails.
  dir_ = tmpl;
  std::string devicesPath = dir_ + "/devices.json";
  WriteText(devicesPath, QJsonDocument(QJsonObject{{"devices", o.devices}}).toJson().toStdString());

  std::vector<std::string> args;
  if (!o.netns.empty()) args = {"ip", "netns", "exec", o.netns};
  std::vector<std::string> sim = {"python3",     SourceDir() + "/tools/apsim/apsim.py",
                                  "--devices",   devicesPath,
                                  "--control",   dir_ + "/control.sock",
                                  "--helm-port", std::to_string(o.helmPort),
                                  "--tftp-port", std::to_string(o.tftpPort)};
  args.insert(args.end(), sim.begin(), sim.end());
  if (!o.hub.empty()) args.insert(args.end(), {"--hub", o.hub});
  if (!o.iface.empty()) args.insert(args.end(), {"--iface", o.iface});

  int fds[2];
  // Close-on-exec keeps both pipe ends out of the simulator; the copy made by dup2 loses the flag
  // and stays open as its standard output.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    *error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  // The pointers lead into the strings of args, which must not change from here on. execvp needs
  // the closing null.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid < 0) {
    *error = std::string("fork: ") + std::strerror(errno);
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  // If exec fails, _exit ends the child without running the parent's exit handlers or flushing its
  // copied buffers. The pipe then closes, which WaitReady sees as the end of the output.
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  // The parent has closed its write end by now; while it was open, read would not report the end
  // of output after the child's death.
  pid_ = pid;
  out_ = fds[0];
  if (!WaitReady(error) || !Connect(error)) {
    Stop();
    return false;
  }
  return true;
}

bool ApSim::WaitReady(std::string* error) {
  std::string seen;
  int64_t deadline = TickCount() + kStartTimeoutMs;
  // The output is collected because READY may arrive split over two reads.
  while (seen.find("READY\n") == std::string::npos) {
    int64_t left = deadline - TickCount();
    if (left <= 0) {
      *error = "the simulator did not start within " + std::to_string(kStartTimeoutMs) + " ms";
      return false;
    }
    pollfd p{out_, POLLIN, 0};
    // A timeout or an interrupted call just goes round again to the deadline check.
    int rc = ::poll(&p, 1, static_cast<int>(left < kPollSliceMs ? left : kPollSliceMs));
    if (rc < 0 && errno != EINTR) {
      *error = std::string("poll: ") + std::strerror(errno);
      return false;
    }
    if (rc > 0) {
      char buf[256];
      ssize_t n = ::read(out_, buf, sizeof buf);
      if (n <= 0) {
        *error = "the simulator ended at start (see its messages above)";
        return false;
      }
      seen.append(buf, static_cast<size_t>(n));
    }
  }
  return true;
}

bool ApSim::Connect(std::string* error) {
  std::string path = dir_ + "/control.sock";
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // Equal length is refused too, as the copy below includes the closing zero.
  if (path.size() >= sizeof addr.sun_path) {
    *error = "control socket path too long: " + path;
    return false;
  }
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  ctl_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // 5000 ms becomes 5 whole seconds. The limit holds for each send, recv and the connect, not for
  // a whole request.
  timeval tv{kControlTimeoutMs / 1000, 0};
  ::setsockopt(ctl_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  ::setsockopt(ctl_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  if (ctl_ < 0 || ::connect(ctl_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    *error = std::string("control socket: ") + std::strerror(errno);
    return false;
  }
  return true;
}

// Each resource has its own marker, so this also clears up after a half finished Start and does
// nothing the second time. The quit request needs the connection, and the folder goes last because
// the socket file lies in it.
void ApSim::Stop() {
  if (ctl_ >= 0) {
    Request(QJsonObject{{"cmd", "quit"}});
    ::close(ctl_);
    ctl_ = -1;
  }
  if (pid_ > 0) {
    int64_t deadline = TickCount() + kStopTimeoutMs;
    // 0 means the child still runs; its pid means it has ended and been reaped. After a kill the
    // blocking waitpid reaps it, so no zombie stays.
    while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
      if (TickCount() >= deadline) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        break;
      }
      ::poll(nullptr, 0, kPollSliceMs);
    }
    pid_ = -1;
  }
  if (out_ >= 0) {
    ::close(out_);
    out_ = -1;
  }
  if (!dir_.empty()) {
    // With an error code remove_all reports failures without throwing, which matters as the
    // destructor calls this.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    dir_.clear();
  }
  // Bytes left from this connection must not pass for an answer after the next Start.
  buf_.clear();
}

QJsonObject ApSim::Request(const QJsonObject& request) {
  if (ctl_ < 0) return Failed("the simulator is not running");
  // Compact form has no line breaks, so the newline added here is the only one and marks the end
  // of the request.
  std::string line = QJsonDocument(request).toJson(QJsonDocument::Compact).toStdString() + "\n";
  size_t sent = 0;
  while (sent < line.size()) {
    // MSG_NOSIGNAL turns a vanished simulator into an error return; otherwise SIGPIPE would end
    // the test program. A partial send continues at the first unsent byte.
    ssize_t n = ::send(ctl_, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return Failed(std::string("control send: ") + std::strerror(errno));
    sent += static_cast<size_t>(n);
  }
  size_t end;
  // An answer may come in pieces; whatever follows its newline stays in buf_ for the next request.
  while ((end = buf_.find('\n')) == std::string::npos) {
    char chunk[65536];
    ssize_t n = ::recv(ctl_, chunk, sizeof chunk, 0);
    if (n <= 0) return Failed("no answer on the control socket");
    buf_.append(chunk, static_cast<size_t>(n));
  }
  QByteArray answer = QByteArray::fromStdString(buf_.substr(0, end));
  buf_.erase(0, end + 1);
  QJsonDocument doc = QJsonDocument::fromJson(answer);
  if (!doc.isObject()) return Failed("answer is not a JSON object");
  return doc.object();
}

QJsonObject ApSim::State(const std::string& mac) {
  // A failed request has no "device", so the result is then an empty object.
  return Request(QJsonObject{{"cmd", "state"}, {"mac", QString::fromStdString(mac)}})
      .value("device")
      .toObject();
}

bool ApSim::SetFaults(const std::string& mac, const QJsonObject& faults, bool reset) {
  return Request(QJsonObject{{"cmd", "faults"},
                             {"mac", QString::fromStdString(mac)},
                             {"faults", faults},
                             {"reset", reset}})
      .value("ok")
      .toBool();
}

bool ApSim::Update(const std::string& mac, const QJsonObject& fields) {
  return Request(QJsonObject{
                     {"cmd", "update"}, {"mac", QString::fromStdString(mac)}, {"fields", fields}})
      .value("ok")
      .toBool();
}

QJsonArray ApSim::Events(int since, const std::string& mac) {
  QJsonObject req{{"cmd", "events"}, {"since", since}};
  if (!mac.empty()) req.insert("mac", QString::fromStdString(mac));
  return Request(req).value("events").toArray();
}

int ApSim::NextEvent() {
  // Asks from index 1073741824 on, so that the answer need not list the events so far. A failed
  // request gives 0.
  return Request(QJsonObject{{"cmd", "events"}, {"since", 1 << 30}}).value("next").toInt();
}

// Take since from NextEvent before the action that causes the event; taken afterwards, it may
// already lie past it. The first match wins, and an empty object means the time ran out.
QJsonObject ApSim::WaitEvent(const std::string& kind, const std::string& mac, int since,
                             int64_t timeoutMs) {
  QJsonObject found;
  PumpUntil(
      [&] {
        for (const QJsonValue& e : Events(since, mac)) {
          if (e.toObject().value("kind").toString().toStdString() == kind) {
            found = e.toObject();
            return true;
          }
        }
        return false;
      },
      timeoutMs);
  return found;
}

bool ApSim::PumpUntil(const std::function<bool()>& pred, int64_t timeoutMs) {
  int64_t deadline = TickCount() + timeoutMs;
  // pred is tested before the deadline, so it runs at least once even with timeoutMs 0, and once
  // more after the last wait. A slow pred can overrun the limit.
  while (!pred()) {
    if (TickCount() >= deadline) return false;
    PumpFor(kPollSliceMs);
  }
  return true;
}

// ---- ApSimLab ----

ApSimLab::ApSimLab(const std::string& tag, const std::string& net)
    : consoleNs("nv-" + tag + "-c" + std::to_string(::getpid())),
      devicesNs("nv-" + tag + "-d" + std::to_string(::getpid())),
      subnet(net),
      consoleIp(net + ".1") {
  // A constructor cannot return failure, so each early return leaves ok_ false and the reason in
  // error_.
  if (!IsRoot()) {
    error_ = "needs root for network namespaces";
    return;
  }
  if (!HaveCommand("ip")) {
    error_ = "needs iproute2";
    return;
  }
  // The veth pair is created inside the console namespace and its peer
  // moved straight into the devices' one: the machine's own namespace never
  // sees either end.
  const std::string c = "ip -n " + consoleNs + " ", d = "ip -n " + devicesNs + " ";
  const std::string steps[] = {
      "ip netns add " + consoleNs,
      "ip netns add " + devicesNs,
      c + "link set lo up",
      d + "link set lo up",
      c + "link add " + consoleIf + " type veth peer name " + devicesIf + " netns " + devicesNs,
      c + "addr add " + consoleIp + "/24 dev " + consoleIf,
      c + "link set " + consoleIf + " up",
      d + "link set " + devicesIf + " up",
      c + "route add 255.255.255.255/32 dev " + consoleIf,
  };
  // Set before the first step, so that the destructor also clears up when a step fails halfway.
  made_ = true;
  for (const std::string& step : steps) {
    std::string out;
    // ip writes its complaints to standard error; the redirection brings them into error_.
    if (RunCommand(step + " 2>&1", &out) != 0) {
      error_ = step + ": " + out;
      return;
    }
  }
  ok_ = true;
}

ApSimLab::~ApSimLab() {
  // The thread goes home before its namespace is deleted. The veth pair disappears with the
  // namespaces.
  Leave();
  if (!made_) return;
  RunCommand("ip netns del " + consoleNs + " 2>/dev/null");
  RunCommand("ip netns del " + devicesNs + " 2>/dev/null");
}

bool ApSimLab::EnterConsole() {
  // A repeated call while inside returns true and keeps the first home_; a lab that failed to set
  // up returns false.
  if (!ok_ || home_ >= 0) return ok_ && home_ >= 0;
  // Namespaces belong to threads, so this opens the calling thread's own one as the way back.
  home_ = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
  int ns = ::open(("/run/netns/" + consoleNs).c_str(), O_RDONLY | O_CLOEXEC);
  bool entered = home_ >= 0 && ns >= 0 && ::setns(ns, CLONE_NEWNET) == 0;
  // The thread stays in the namespace without this descriptor; only home_ has to remain open.
  if (ns >= 0) ::close(ns);
  if (!entered && home_ >= 0) {
    ::close(home_);
    home_ = -1;
  }
  return entered;
}

void ApSimLab::Leave() {
  // Must run on the thread that entered, because setns moves only its caller.
  if (home_ < 0) return;
  ::setns(home_, CLONE_NEWNET);
  ::close(home_);
  home_ = -1;
}

ApSimOptions ApSimLab::SimOptions(const QJsonArray& devices) const {
  ApSimOptions o;
  o.devices = devices;
  // The port equals the default helmPort, which is left unchanged here along with TFTP port 69.
  o.hub = "0.0.0.0:64512";
  o.netns = devicesNs;
  o.iface = devicesIf;
  return o;
}
