#pragma once
// The program's TFTP server (RFC 1350 subset): read and write requests,
// 512-byte blocks, no options, any mode text, files moved byte for byte.
// Each accepted request becomes a session with its own endpoint; a 20 ms
// timer resends unacknowledged packets and removes finished sessions. The
// timer runs only while a session or an announcement exists, so an idle
// server never wakes the process.
//
// Only transfers the console announced are served: a request must come from
// the announced device address, name the announced bare file name and go the
// announced way while the announcement is pending. Everything else gets an
// access-violation ERROR from the listening endpoint: no session, no socket,
// nothing read or written. At most kMaxSessions sessions live at once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "helm/TFTPMsg.h"
#include "helm/TFTPSession.h"
#include "helm/TFTPTransport.h"
#include "platform/Clock.h"
#include "platform/Timer.h"

enum class TftpDirection {
  DeviceReads = kTftpReadRequest,    // the device fetches a file from us
  DeviceWrites = kTftpWriteRequest,  // the device puts a file to us
};

class TvTFTPServer {
 public:
  static constexpr uint16_t kDefaultPort = 69;
  static constexpr int kTimerIntervalMs = 20;
  static constexpr int64_t kStopWaitMs = 10000;                  // Stop waits this long at most
  static constexpr int64_t kDefaultAnnounceMs = 10 * 60 * 1000;  // an announcement's lifetime
  // Sessions alive at once; each holds a socket. A request beyond them gets
  // an ERROR and no socket, so a flood cannot run the process out of
  // descriptors.
  static constexpr size_t kMaxSessions = 256;

  // port: the listening port (0 = ephemeral, see Port()); bindAddr: the
  // local address to listen on (0 = any). Nothing is opened before Start.
  explicit TvTFTPServer(uint16_t port = kDefaultPort, uint32_t bindAddr = 0,
                        Clock& clock = SystemClock(),
                        TftpTransport& transport = UdpTftpTransport());
  // Closes the listening endpoint and every session at once, without
  // reports; callers that want running transfers to end call Stop first.
  ~TvTFTPServer();
  TvTFTPServer(const TvTFTPServer&) = delete;
  TvTFTPServer& operator=(const TvTFTPServer&) = delete;

  // timeoutTicks: ticks of 10 ms allowed for the peer's next packet;
  // maxSends: how often one DATA block may be sent in all.
  void SetTiming(int32_t timeoutTicks, int32_t maxSends);
  // For sessions created from now on; may be empty.
  void SetCallback(TvTFTPEvent callback);
  // The file calls of uploads, for sessions created from now on; tests put
  // failing ones in.
  void SetFileOps(const TftpFileOps& ops) { files_ = ops; }

  // The served folder. Empty means the default, ProgramDir() + "Config/Temp/";
  // '\' becomes '/' and a trailing '/' is added. Running sessions keep the
  // folder they started with.
  void SetRootFolder(const std::string& folder);
  const std::string& RootFolder() const { return root_; }

  // Opens the listening endpoint; while started it does nothing more. Throws Exception with the
  // -1109 text and help context -1109 when the endpoint cannot be opened (e.g. port in use).
  void Start();
  // SetRootFolder, then Start.
  void Start(const std::string& rootFolder);
  // Closes the listening endpoint (no new requests), then processes events
  // until no session is left or kStopWaitMs have passed, then stops the
  // timer. Running sessions go on meanwhile.
  void Stop();
  bool IsStarted() const { return listening_; }
  // The listening port: the constructor's, or the one bound for port 0.
  uint16_t Port() const { return port_; }

  // Announces a transfer: the device at deviceAddr (dotted text or host
  // byte order) will fetch or put the bare file name within lifetimeMs.
  // The announcement stays pending until a transfer of it completes or it
  // expires. False (nothing announced) for a bad address or a name that is
  // not bare. Announcing it again renews it.
  bool Announce(const std::string& deviceAddr, const std::string& fileName, TftpDirection dir,
                int64_t lifetimeMs = kDefaultAnnounceMs);
  bool Announce(uint32_t deviceAddr, const std::string& fileName, TftpDirection dir,
                int64_t lifetimeMs = kDefaultAnnounceMs);
  size_t PendingAnnouncements() const { return announcements_.size(); }

  // True when a listed session serves the same request (kind, mode, peer
  // address and port, file name); without an argument, when any session is
  // listed.
  bool HasSession(const TvTFTPMsg& request) const;
  bool HasSession() const { return !sessions_.empty(); }
  size_t SessionCount() const { return sessions_.size(); }
  bool TimerRunning() const { return timer_.Enabled(); }
  const TvTFTPMsg& Template() const { return template_; }
  int32_t MaxSends() const { return maxSends_; }

  // A datagram on the listening endpoint, and one tick of the 20 ms timer.
  // The endpoint and the timer call these; tests may call them directly.
  void OnServerDatagram(const uint8_t* data, size_t len, size_t trueSize, uint32_t addr,
                        uint16_t port);
  void OnTimerTick();

 private:
  struct Announcement {
    uint32_t addr;
    std::string name;
    int32_t kind;
    int64_t expiresMs;
  };

  bool IsAnnounced(uint32_t addr, const std::string& name, int32_t kind);
  void Consume(uint32_t addr, const std::string& name, int32_t kind);
  void PurgeExpired();
  bool Listed(const _TFTPSession* s) const;
  void Unlist(const std::shared_ptr<_TFTPSession>& s);
  void Retire(std::unique_ptr<TftpEndpoint> ep);
  void ReleaseRetired();
  void Refuse(uint16_t wireCode, int32_t status, uint32_t addr, uint16_t port);
  void UpdateTimer();
  void Tick();

  uint16_t port_;
  uint32_t bindAddr_;
  Clock& clock_;
  TftpTransport& transport_;
  int32_t maxSends_ = 3;
  TvTFTPMsg template_;
  TvTFTPEvent callback_;
  TftpFileOps files_;
  std::string root_;
  std::unique_ptr<TftpEndpoint> listen_;
  bool listening_ = false;
  std::vector<std::shared_ptr<_TFTPSession>> sessions_;
  std::vector<Announcement> announcements_;
  Timer timer_;
  // Handlers of ours on the stack. A callback may process events, so a
  // session (or endpoint) whose handler is still running must not be
  // destroyed: removed ones wait here until an outermost timer tick.
  int nesting_ = 0;
  std::vector<std::shared_ptr<_TFTPSession>> removed_;
  std::vector<std::unique_ptr<TftpEndpoint>> retired_;
};
