#pragma once
// One TFTP transfer (RFC 1350), served from an endpoint of its own so the
// transfer runs from a fresh port (the server's transfer identifier) while
// the server keeps listening. The server creates, ticks and removes
// sessions; a session only talks to the address and port that made the
// request.
#include <sys/types.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "helm/TFTPMsg.h"
#include "helm/TFTPPacket.h"
#include "helm/TFTPTransport.h"
#include "platform/Clock.h"

// An upload goes to a file of this prefix and six characters beside its
// target until it is complete.
inline constexpr const char* kTftpTempPrefix = ".tftp-";

// The file calls of an upload, replaceable so that tests can make each of
// them fail.
struct TftpFileOps {
  std::function<ssize_t(int fd, const void* data, size_t len)> write;
  std::function<int(int fd)> fsync;
  std::function<int(const char* from, const char* to)> rename;
};

class _TFTPSession {
 public:
  enum SessionState : int32_t { kFailed = 0, kActive = 1, kFinished = 2 };

  struct Setup {
    TvTFTPMsg msg;           // the server's template, filled from the request
    std::string rootFolder;  // with a trailing '/'
    TvTFTPEvent callback;
    TftpFileOps files;      // empty members: the system calls
    uint32_t peerAddr = 0;  // host byte order
    uint16_t peerPort = 0;
    uint32_t bindAddr = 0;   // local address of the session's endpoint (0 = any)
    bool announced = false;  // the request matches a transfer we expect
    Clock* clock = nullptr;
    TftpTransport* transport = nullptr;
    int* nesting = nullptr;  // the server's count of handlers on the stack
  };

  explicit _TFTPSession(Setup setup);
  ~_TFTPSession();
  _TFTPSession(const _TFTPSession&) = delete;
  _TFTPSession& operator=(const _TFTPSession&) = delete;

  // Reports status 1, then opens the session's endpoint on an ephemeral
  // port (a failure reports -1109 and fails the session).
  void Begin();
  // Checks the name, opens or creates the file and sends the first packet.
  void StartTransfer();
  // A datagram on the session's endpoint.
  void OnPacket(const uint8_t* data, size_t len, size_t trueSize, uint32_t addr, uint16_t port);
  // The deadline has passed: resends the last DATA block (read) or ACK
  // (write) while fewer than maxSends sends of it were made. True when the
  // session gives up.
  bool Retransmit(int32_t maxSends);
  // Ends the session with a failure status (used for -1113 at a time-out).
  void Fail(int32_t code);
  // Stops taking packets, discards an unfinished received file and reports
  // status 0. The endpoint goes with the object.
  void Close();

  bool IsSameRequest(const TvTFTPMsg& request) const;
  bool DeadlinePassed(int64_t nowMs) const { return hasDeadline_ && nowMs > deadlineMs_; }
  int32_t State() const { return state_; }
  bool Closed() const { return closed_; }
  const TvTFTPMsg& Msg() const { return msg_; }
  uint16_t LocalPort() const;

  // Called once when the transfer has completed, just before status 3 is
  // reported.
  std::function<void()> OnComplete;

 private:
  void ReportStatus(int32_t code);
  void SendErrorAndReport(uint16_t wireCode, int32_t status);
  bool SendBuffer();
  void ArmDeadline();
  void StartRead(const std::string& path);
  void StartWrite(const std::string& path);
  void SendBlock(uint16_t block);
  ssize_t ReadBlock(uint8_t* dst);  // up to 512 bytes; -1 on a read error
  void OnAck(uint16_t block);
  void OnData(uint16_t block, const uint8_t* data, size_t len);
  bool Commit();
  void DiscardFile();

  TvTFTPMsg msg_;
  std::string root_;
  TvTFTPEvent callback_;
  TftpFileOps files_;
  uint32_t peerAddr_;
  uint16_t peerPort_;
  uint32_t bindAddr_;
  bool announced_;
  Clock& clock_;
  TftpTransport& transport_;
  int* nesting_;

  int32_t state_ = kActive;
  bool hasDeadline_ = false;
  int64_t deadlineMs_ = 0;
  bool cancelled_ = false;
  bool closed_ = false;
  std::unique_ptr<TftpEndpoint> endpoint_;
  std::array<uint8_t, kTftpBufferSize> send_{};  // the last packet sent
  size_t sendLen_ = 0;

  int fd_ = -1;            // the local file while the transfer runs
  std::string finalPath_;  // write: the name the file gets when complete
  std::string tempPath_;   // write: where the blocks go until then
  uint16_t block_ = 0;     // read: block last sent; write: block last taken
  bool gotData_ = false;   // write: at least one DATA block taken
  int32_t ackSends_ = 0;   // write: sends of the last ACK (Msg.Retries stays 0)
  static constexpr size_t kReadAheadBytes = 32768;
  std::vector<uint8_t> ahead_;  // read: the chunk the blocks are taken from
  size_t aheadPos_ = 0;
  size_t aheadLen_ = 0;
};
