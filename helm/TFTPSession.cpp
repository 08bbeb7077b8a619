#include "helm/TFTPSession.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {
// Counts a handler on the stack for the server, so that nothing whose
// handler may still be running is destroyed.
struct Nested {
  explicit Nested(int* n) : n_(n) {
    if (n_) ++*n_;
  }
  ~Nested() {
    if (n_) --*n_;
  }
  int* n_;
};

// Reads up to len bytes; -1 on a read error.
ssize_t ReadUpTo(int fd, uint8_t* buf, size_t len) {
  size_t got = 0;
  while (got < len) {
    ssize_t n = ::read(fd, buf + got, len - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

bool WriteAll(const TftpFileOps& files, int fd, const uint8_t* data, size_t len) {
  size_t off = 0;
  while (off < len) {
    ssize_t n = files.write(fd, data + off, len - off);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    off += static_cast<size_t>(n);
  }
  return true;
}

bool IsDiskFull(int err) { return err == ENOSPC || err == EDQUOT || err == EFBIG; }

// Makes a rename in folder durable; a folder that cannot be synced is no
// reason to fail a complete upload.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

TftpFileOps WithSystemCalls(TftpFileOps ops) {
  if (!ops.write) ops.write = [](int fd, const void* d, size_t n) { return ::write(fd, d, n); };
  if (!ops.fsync) ops.fsync = [](int fd) { return ::fsync(fd); };
  if (!ops.rename) ops.rename = [](const char* a, const char* b) { return ::rename(a, b); };
  return ops;
}
}  // namespace

_TFTPSession::_TFTPSession(Setup s)
    : msg_(std::move(s.msg)),
      root_(std::move(s.rootFolder)),
      callback_(std::move(s.callback)),
      files_(WithSystemCalls(std::move(s.files))),
      peerAddr_(s.peerAddr),
      peerPort_(s.peerPort),
      bindAddr_(s.bindAddr),
      announced_(s.announced),
      clock_(s.clock ? *s.clock : SystemClock()),
      transport_(s.transport ? *s.transport : UdpTftpTransport()),
      nesting_(s.nesting) {
  msg_.BytesTransferred = 0;
  msg_.LastBlockLength = -1;
}

_TFTPSession::~_TFTPSession() { DiscardFile(); }

void _TFTPSession::Begin() {
  ReportStatus(kTftpConnected);
  if (closed_ || state_ != kActive) return;
  std::string error;
  endpoint_ = transport_.Open(bindAddr_, 0, &error);
  if (!endpoint_) {
    ReportStatus(kTftpErrSocket);
    return;
  }
  endpoint_->OnDatagram = [this](const uint8_t* data, size_t len, size_t trueSize, uint32_t addr,
                                 uint16_t port) {
    Nested guard(nesting_);
    OnPacket(data, len, trueSize, addr, port);
  };
}

uint16_t _TFTPSession::LocalPort() const { return endpoint_ ? endpoint_->LocalPort() : 0; }

void _TFTPSession::ReportStatus(int32_t code) {
  msg_.Status = code;
  msg_.StatusText = TftpStatusText(code);
  // The state is settled before the callback runs: a callback that pumps
  // messages may see this session's next packets and ticks before it
  // returns, and must find the session as it now is.
  if (code == kTftpDone) {
    state_ = kFinished;
  } else if (code < 0) {
    DiscardFile();
    state_ = kFailed;
  } else if (code != kTftpDisconnected) {
    state_ = kActive;
  }
  if (callback_) callback_(&msg_, &cancelled_);
}

bool _TFTPSession::SendBuffer() {
  return endpoint_ && endpoint_->Send(send_.data(), sendLen_, peerAddr_, peerPort_);
}

void _TFTPSession::ArmDeadline() {
  hasDeadline_ = true;
  deadlineMs_ = clock_.NowMs() + static_cast<int64_t>(msg_.Timeout) * 10;  // ticks of 10 ms
}

void _TFTPSession::SendErrorAndReport(uint16_t wireCode, int32_t status) {
  hasDeadline_ = false;
  sendLen_ = TftpBuildError(send_.data(), wireCode);
  ReportStatus(SendBuffer() ? status : kTftpErrSendReceive);
}

void _TFTPSession::StartTransfer() {
  if (closed_) return;
  if (cancelled_) {
    ReportStatus(kTftpErrCancelled);
    return;
  }
  if (state_ != kActive) return;  // failed while being set up: no file is touched
  send_.fill(0);
  // Only a bare name of a transfer we announced is served; anything else
  // could read or overwrite files the device has no business with.
  std::string name = TftpTrimName(msg_.FileName);
  if (!announced_ || !TftpIsBareName(name)) {
    SendErrorAndReport(kTftpWireAccessViolation, kTftpErrAccessViolation);
    return;
  }
  std::string path = root_ + name;
  if (msg_.RequestKind == kTftpReadRequest)
    StartRead(path);
  else
    StartWrite(path);
}

void _TFTPSession::StartRead(const std::string& path) {
  // O_NOFOLLOW refuses a symbolic link; O_NONBLOCK keeps a FIFO from
  // blocking the open, and the fstat below refuses it.
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR)
      SendErrorAndReport(kTftpWireFileNotFound, kTftpErrFileNotFound);
    else
      SendErrorAndReport(kTftpWireAccessViolation, kTftpErrAccessViolation);
    return;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    SendErrorAndReport(kTftpWireAccessViolation, kTftpErrAccessViolation);
    return;
  }
  fd_ = fd;
  SendBlock(1);
}

void _TFTPSession::SendBlock(uint16_t block) {
  ssize_t n = ReadBlock(send_.data() + kTftpHeaderSize);
  if (n < 0) {
    // A short block would end the file early at the device: say it failed.
    SendErrorAndReport(kTftpWireUndefined, kTftpErrUndefined);
    return;
  }
  msg_.LastBlockLength = static_cast<int32_t>(n);
  msg_.BytesTransferred += n;
  block_ = block;
  sendLen_ =
      TftpBuildData(send_.data(), block, send_.data() + kTftpHeaderSize, static_cast<size_t>(n));
  msg_.Retries = 1;
  if (!SendBuffer()) {
    ReportStatus(kTftpErrSendReceive);
    return;
  }
  ArmDeadline();
  ReportStatus(kTftpTransferring);
}

ssize_t _TFTPSession::ReadBlock(uint8_t* dst) {
  // The file is read in chunks of many blocks: one system call per chunk
  // instead of one per 512-byte block.
  if (aheadPos_ == aheadLen_) {
    if (ahead_.empty()) ahead_.resize(kReadAheadBytes);
    ssize_t n = ReadUpTo(fd_, ahead_.data(), ahead_.size());
    if (n < 0) return -1;
    aheadPos_ = 0;
    aheadLen_ = static_cast<size_t>(n);
  }
  size_t take = std::min(kTftpBlockSize, aheadLen_ - aheadPos_);
  std::memcpy(dst, ahead_.data() + aheadPos_, take);
  aheadPos_ += take;
  return static_cast<ssize_t>(take);
}

void _TFTPSession::StartWrite(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    SendErrorAndReport(kTftpWireAccessViolation, kTftpErrAccessViolation);
    return;
  }
  // The blocks go to a temporary file beside the target, renamed over it
  // once the last block is in: a failed upload leaves the old file, or
  // nothing, never a part.
  std::string tmpl = root_ + kTftpTempPrefix + "XXXXXX";
  int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) {
    SendErrorAndReport(kTftpWireAccessViolation, kTftpErrAccessViolation);
    return;
  }
  ::fchmod(fd, 0600);
  fd_ = fd;
  tempPath_ = tmpl;
  finalPath_ = path;
  block_ = 0;
  sendLen_ = TftpBuildAck(send_.data(), 0);
  msg_.Retries = 0;
  ackSends_ = 1;
  if (!SendBuffer()) {
    ReportStatus(kTftpErrSendReceive);
    return;
  }
  ArmDeadline();
  ReportStatus(kTftpTransferring);
}

void _TFTPSession::OnPacket(const uint8_t* data, size_t len, size_t trueSize, uint32_t addr,
                            uint16_t port) {
  if (closed_ || fd_ < 0) return;
  if (trueSize < kTftpHeaderSize || len < kTftpHeaderSize) return;
  // RFC 1350 section 4: a packet from another transfer identifier is not
  // ours; it must not disturb the transfer.
  if (addr != peerAddr_ || port != peerPort_) return;
  uint16_t op = TftpOpcodeOf(data, len);
  uint16_t block = TftpBlockOf(data, len);
  if (msg_.RequestKind == kTftpReadRequest) {
    if (op == kTftpOpAck) OnAck(block);
  } else if (op == kTftpOpData && trueSize == len) {
    OnData(block, data + kTftpHeaderSize, len - kTftpHeaderSize);
  }
}

void _TFTPSession::OnAck(uint16_t block) {
  // Only the ACK of the block just sent moves the transfer on; an old or
  // duplicate ACK never causes a resend (RFC 1350 section 6), and an ACK of
  // a block not yet sent is no acknowledgement at all.
  if (block != block_) return;
  hasDeadline_ = false;
  if (cancelled_) {
    ReportStatus(kTftpErrCancelled);
    return;
  }
  if (msg_.LastBlockLength < static_cast<int32_t>(kTftpBlockSize)) {
    // The short (or empty) block ends the file (RFC 1350 section 6).
    ::close(fd_);
    fd_ = -1;
    if (OnComplete) OnComplete();
    ReportStatus(kTftpDone);
    return;
  }
  // Block numbers run modulo 2^16, as the common clients count them.
  SendBlock(static_cast<uint16_t>(block_ + 1));
}

void _TFTPSession::OnData(uint16_t block, const uint8_t* data, size_t len) {
  if (len > kTftpBlockSize) return;  // no option was acknowledged, so no larger block exists
  if (gotData_ && block == block_) {
    // Our ACK of this block was lost: acknowledge it again so the upload
    // goes on (RFC 1350 section 6); the data is not written twice.
    if (SendBuffer()) ArmDeadline();
    return;
  }
  if (block != static_cast<uint16_t>(block_ + 1)) return;
  hasDeadline_ = false;
  block_ = block;
  gotData_ = true;
  if (cancelled_) {
    ReportStatus(kTftpErrCancelled);
    return;
  }
  if (!WriteAll(files_, fd_, data, len)) {
    bool full = IsDiskFull(errno);
    SendErrorAndReport(full ? kTftpWireDiskFull : kTftpWireUndefined,
                       full ? kTftpErrDiskFull : kTftpErrUndefined);
    return;
  }
  msg_.LastBlockLength = static_cast<int32_t>(len);
  msg_.BytesTransferred += static_cast<int64_t>(len);
  bool last = len < kTftpBlockSize;
  // The file is in place before the last ACK goes out: the device is told
  // of success only for a file we have. Should that ACK then fail, the new
  // file is complete and stays; the older one was replaced by it whole.
  if (last && !Commit()) {
    SendErrorAndReport(kTftpWireUndefined, kTftpErrUndefined);
    return;
  }
  sendLen_ = TftpBuildAck(send_.data(), block);
  ackSends_ = 1;
  if (!SendBuffer()) {
    ReportStatus(kTftpErrSendReceive);
    return;
  }
  if (last) {
    if (OnComplete) OnComplete();
    ReportStatus(kTftpDone);
  } else {
    ArmDeadline();
    ReportStatus(kTftpTransferring);
  }
}

bool _TFTPSession::Commit() {
  // Whatever fails, the name keeps the older file untouched: the new one
  // replaces it only by the rename, only once it is on the disk.
  bool ok = files_.fsync(fd_) == 0;
  if (::close(fd_) != 0) ok = false;
  fd_ = -1;
  if (ok && files_.rename(tempPath_.c_str(), finalPath_.c_str()) != 0) ok = false;
  if (ok)
    SyncFolder(root_);
  else
    ::unlink(tempPath_.c_str());
  tempPath_.clear();
  return ok;
}

void _TFTPSession::DiscardFile() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!tempPath_.empty()) {
    ::unlink(tempPath_.c_str());
    tempPath_.clear();
  }
}

bool _TFTPSession::Retransmit(int32_t maxSends) {
  // The last packet goes again, DATA or ACK alike (RFC 1350 section 2): a
  // lost ACK or a lost DATA then costs one deadline, not the upload. The
  // record counts resends of DATA only.
  int32_t& sends = msg_.RequestKind == kTftpReadRequest ? msg_.Retries : ackSends_;
  if (sends >= maxSends) return true;
  ++sends;
  if (!SendBuffer()) {
    ReportStatus(kTftpErrSendReceive);
    return false;
  }
  ArmDeadline();
  ReportStatus(kTftpTransferring);
  return false;
}

void _TFTPSession::Fail(int32_t code) {
  hasDeadline_ = false;
  ReportStatus(code);
}

void _TFTPSession::Close() {
  if (closed_) return;
  closed_ = true;
  hasDeadline_ = false;
  DiscardFile();
  ReportStatus(kTftpDisconnected);
}

bool _TFTPSession::IsSameRequest(const TvTFTPMsg& r) const {
  return msg_.RequestKind == r.RequestKind && msg_.Mode == r.Mode && msg_.PeerIP == r.PeerIP &&
         msg_.PeerPort == r.PeerPort && msg_.FileName == r.FileName;
}
