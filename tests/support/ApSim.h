#pragma once
// The access point simulator (tools/apsim) for C++ tests: started as a child
// process, driven through its control channel (a Unix socket file, one JSON
// object per line, reachable from every network namespace), stopped and
// cleaned up by the destructor. See tools/apsim/README.md for the device
// description, the fault switches and the control requests.
//
// ApSimLab makes two network namespaces joined by a veth pair for the runs
// with real broadcast and port 69 (root only). Every wait here is bounded;
// nothing is sent outside loopback or the lab's own namespaces.
#include <sys/types.h>

#include <QJsonArray>
#include <QJsonObject>
#include <cstdint>
#include <functional>
#include <string>

struct ApSimOptions {
  QJsonArray devices;  // the device descriptions
  uint16_t helmPort = 64512;
  std::string hub;         // "ADDR:PORT", "none", or empty: 127.0.0.1:<helmPort>
  uint16_t tftpPort = 69;  // the console's TFTP server port the devices use
  std::string netns;       // not empty: run inside this namespace
  std::string iface;       // with netns: the interface that gets the devices' addresses
};

// One device description with the simulator's defaults: MAC 00A0C50000nn.
QJsonObject ApSimDevice(int n, const std::string& ip, const std::string& netmask,
                        const std::string& password = "");

class ApSim {
 public:
  static constexpr int64_t kStartTimeoutMs = 10000;
  static constexpr int64_t kStopTimeoutMs = 5000;
  static constexpr int kControlTimeoutMs = 5000;

  ApSim() = default;
  ~ApSim();
  ApSim(const ApSim&) = delete;
  ApSim& operator=(const ApSim&) = delete;

  // Starts the simulator and waits (at most kStartTimeoutMs, processing
  // events) until it is ready. False with the reason in *error.
  bool Start(const ApSimOptions& options, std::string* error);
  // Asks it to quit, waits at most kStopTimeoutMs, kills it if need be and
  // removes its folder. Safe to call twice.
  void Stop();
  bool Running() const { return pid_ > 0; }

  // One control request; the answer, or {"ok": false, "error": ...}.
  QJsonObject Request(const QJsonObject& request);
  QJsonObject State(const std::string& mac);
  bool SetFaults(const std::string& mac, const QJsonObject& faults, bool reset = false);
  bool Update(const std::string& mac, const QJsonObject& fields);
  QJsonArray Events(int since = 0, const std::string& mac = "");
  // Index of the next event: pass it to Events or WaitEvent to see only later ones.
  int NextEvent();
  // Processes events until an event of that kind (for mac, when given) has
  // been recorded at index since or later; the event, or an empty object.
  QJsonObject WaitEvent(const std::string& kind, const std::string& mac, int since,
                        int64_t timeoutMs = 10000);

  // Processes events (so the console's sockets and timers run) until pred()
  // holds or timeoutMs have passed; returns pred().
  static bool PumpUntil(const std::function<bool()>& pred, int64_t timeoutMs = 10000);

 private:
  bool Connect(std::string* error);
  bool WaitReady(std::string* error);

  pid_t pid_ = -1;
  int out_ = -1;  // the child's standard output
  int ctl_ = -1;  // the control connection
  std::string dir_;
  std::string buf_;
};

class ApSimLab {
 public:
  // Creates the namespaces "nv-<tag>-c<pid>" and "nv-<tag>-d<pid>", a veth
  // pair made inside them, the console's address <subnet>.1/24 and a route
  // for 255.255.255.255 on the console's side. Check Ok().
  explicit ApSimLab(const std::string& tag, const std::string& subnet = "10.77.0");
  // Leaves the console namespace if entered, then deletes both.
  ~ApSimLab();
  ApSimLab(const ApSimLab&) = delete;
  ApSimLab& operator=(const ApSimLab&) = delete;

  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }
  // Sockets this thread makes from now on live in the console namespace.
  bool EnterConsole();
  void Leave();
  // Options for a simulator in the devices' namespace (hub on 0.0.0.0).
  ApSimOptions SimOptions(const QJsonArray& devices) const;

  std::string consoleNs, devicesNs;
  std::string consoleIf = "nvc0", devicesIf = "nvd0";
  std::string subnet, consoleIp;

 private:
  bool ok_ = false;
  bool made_ = false;  // namespaces may exist: delete them at the end
  std::string error_;
  int home_ = -1;
};
