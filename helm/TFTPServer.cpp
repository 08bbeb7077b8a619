#include "helm/TFTPServer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "platform/Exception.h"
#include "platform/Paths.h"
#include "platform/UdpSocket.h"
#include "platform/Wait.h"

namespace {
struct Nested {
  explicit Nested(int* n) : n_(n) { ++*n_; }
  ~Nested() { --*n_; }
  int* n_;
};

// The first IPv4 address of the local host name; empty when it does not
// resolve.
std::string HostAddress() {
  char name[1024] = {};
  if (::gethostname(name, sizeof name - 1) != 0 || name[0] == 0) return std::string();
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* list = nullptr;
  if (::getaddrinfo(name, nullptr, &hints, &list) != 0 || !list) return std::string();
  std::string text;
  for (addrinfo* p = list; p; p = p->ai_next) {
    if (p->ai_family == AF_INET && p->ai_addr) {
      const auto* sa = reinterpret_cast<const sockaddr_in*>(p->ai_addr);
      text = FormatIPv4(ntohl(sa->sin_addr.s_addr));
      break;
    }
  }
  ::freeaddrinfo(list);
  return text;
}
}  // namespace

TvTFTPServer::TvTFTPServer(uint16_t port, uint32_t bindAddr, Clock& clock, TftpTransport& transport)
    : port_(port), bindAddr_(bindAddr), clock_(clock), transport_(transport) {
  template_.ServerPort = port;
  std::string local = HostAddress();
  if (!local.empty()) template_.LocalIP = local;
  SetRootFolder(std::string());
  timer_.SetEnabled(false);
  timer_.SetInterval(kTimerIntervalMs);
  timer_.OnTimer = [this] { OnTimerTick(); };
}

TvTFTPServer::~TvTFTPServer() {
  timer_.SetEnabled(false);
  timer_.OnTimer = nullptr;
  listening_ = false;
  // Sessions go without reports: whoever installed the callback may be
  // going away too. Unfinished received files are discarded.
  sessions_.clear();
  removed_.clear();
  retired_.clear();
  listen_.reset();
}

void TvTFTPServer::SetTiming(int32_t timeoutTicks, int32_t maxSends) {
  template_.Timeout = timeoutTicks;
  maxSends_ = maxSends;
}

void TvTFTPServer::SetCallback(TvTFTPEvent callback) { callback_ = std::move(callback); }

void TvTFTPServer::SetRootFolder(const std::string& folder) {
  // Never the current folder: by default only the files exchanged with
  // devices are within reach.
  root_ = folder.empty() ? ProgramDir() + "Config/Temp/" : ToNativePath(folder);
  if (root_.back() != '/') root_ += '/';
}

void TvTFTPServer::Start(const std::string& rootFolder) {
  SetRootFolder(rootFolder);
  Start();
}

void TvTFTPServer::Start() {
  if (listening_) return;
  std::string error;
  std::unique_ptr<TftpEndpoint> ep = transport_.Open(bindAddr_, port_, &error);
  if (!ep) throw Exception(TftpStatusText(kTftpErrSocket), kTftpErrSocket);
  ep->OnDatagram = [this](const uint8_t* data, size_t len, size_t trueSize, uint32_t addr,
                          uint16_t port) {
    Nested guard(&nesting_);
    OnServerDatagram(data, len, trueSize, addr, port);
  };
  if (port_ == 0) port_ = ep->LocalPort();
  template_.ServerPort = port_;
  if (listen_) Retire(std::move(listen_));
  listen_ = std::move(ep);
  listening_ = true;
  UpdateTimer();
}

void TvTFTPServer::Stop() {
  if (listening_) {
    listening_ = false;
    Retire(std::move(listen_));
  }
  // The wait is in real time whatever clock drives the sessions' deadlines.
  int64_t start = TickCount();
  while (!sessions_.empty() && TickCount() - start < kStopWaitMs) PumpFor(kTimerIntervalMs / 2);
  timer_.SetEnabled(false);
  if (nesting_ == 0) ReleaseRetired();
}

void TvTFTPServer::Retire(std::unique_ptr<TftpEndpoint> ep) {
  if (!ep) return;
  ep->OnDatagram = nullptr;
  retired_.push_back(std::move(ep));
}

void TvTFTPServer::ReleaseRetired() {
  removed_.clear();
  retired_.clear();
}

bool TvTFTPServer::Announce(const std::string& deviceAddr, const std::string& fileName,
                            TftpDirection dir, int64_t lifetimeMs) {
  uint32_t addr = 0;
  if (!ParseIPv4(deviceAddr, &addr)) return false;
  return Announce(addr, fileName, dir, lifetimeMs);
}

bool TvTFTPServer::Announce(uint32_t deviceAddr, const std::string& fileName, TftpDirection dir,
                            int64_t lifetimeMs) {
  if (!TftpIsBareName(fileName) || fileName != TftpTrimName(fileName)) return false;
  PurgeExpired();
  int32_t kind = static_cast<int32_t>(dir);
  int64_t expires = clock_.NowMs() + std::max<int64_t>(lifetimeMs, 0);
  for (Announcement& a : announcements_) {
    if (a.addr == deviceAddr && a.kind == kind && a.name == fileName) {
      a.expiresMs = std::max(a.expiresMs, expires);
      return true;
    }
  }
  announcements_.push_back(Announcement{deviceAddr, fileName, kind, expires});
  UpdateTimer();
  return true;
}

void TvTFTPServer::UpdateTimer() {
  // Ticks are needed for deadlines, removals and expiries only: without a
  // session, a removed object or a pending announcement nothing is due.
  bool need = !sessions_.empty() || !removed_.empty() || !retired_.empty() ||
              (listening_ && !announcements_.empty());
  if (need != timer_.Enabled()) timer_.SetEnabled(need);
}

void TvTFTPServer::PurgeExpired() {
  int64_t now = clock_.NowMs();
  std::erase_if(announcements_, [now](const Announcement& a) { return a.expiresMs <= now; });
}

bool TvTFTPServer::IsAnnounced(uint32_t addr, const std::string& name, int32_t kind) {
  PurgeExpired();
  return std::any_of(announcements_.begin(), announcements_.end(), [&](const Announcement& a) {
    return a.addr == addr && a.kind == kind && a.name == name;
  });
}

void TvTFTPServer::Consume(uint32_t addr, const std::string& name, int32_t kind) {
  std::erase_if(announcements_, [&](const Announcement& a) {
    return a.addr == addr && a.kind == kind && a.name == name;
  });
}

bool TvTFTPServer::HasSession(const TvTFTPMsg& request) const {
  return std::any_of(sessions_.begin(), sessions_.end(),
                     [&](const auto& s) { return s->IsSameRequest(request); });
}

bool TvTFTPServer::Listed(const _TFTPSession* s) const {
  return std::any_of(sessions_.begin(), sessions_.end(),
                     [s](const auto& p) { return p.get() == s; });
}

void TvTFTPServer::Unlist(const std::shared_ptr<_TFTPSession>& s) {
  std::erase(sessions_, s);
  removed_.push_back(s);
}

void TvTFTPServer::OnServerDatagram(const uint8_t* data, size_t len, size_t trueSize, uint32_t addr,
                                    uint16_t port) {
  if (!listening_) return;
  if (trueSize < kTftpHeaderSize || len < kTftpHeaderSize) return;
  TftpRequest req;
  template_.Status = kTftpConnected;
  template_.StatusText = TftpStatusText(kTftpConnected);
  // Anything but a request on this port gets no answer at all.
  if (!TftpParseRequest(data, std::min(len, kTftpBufferSize), &req)) return;
  template_.RequestKind = req.opcode == kTftpOpRrq ? kTftpReadRequest : kTftpWriteRequest;
  template_.FileName = req.fileName;
  template_.Mode = req.mode;
  template_.PeerIP = FormatIPv4(addr);
  template_.PeerPort = port;
  // A device that repeats its request while the first is served gets no
  // second session; the session counts until the timer has removed it.
  if (HasSession(template_)) return;
  template_.Retries = 0;
  ++template_.SessionNumber;

  std::string name = TftpTrimName(req.fileName);
  int32_t kind = template_.RequestKind;
  // A request we did not announce costs nothing lasting: it is answered
  // from this endpoint and never gets a socket of its own.
  if (!TftpIsBareName(name) || !IsAnnounced(addr, name, kind)) {
    Refuse(kTftpWireAccessViolation, kTftpErrAccessViolation, addr, port);
    return;
  }
  if (sessions_.size() >= kMaxSessions) {
    Refuse(kTftpWireUndefined, kTftpErrUndefined, addr, port);
    return;
  }
  _TFTPSession::Setup setup;
  setup.msg = template_;
  setup.rootFolder = root_;
  setup.callback = callback_;
  setup.files = files_;
  setup.peerAddr = addr;
  setup.peerPort = port;
  setup.bindAddr = bindAddr_;
  setup.announced = true;
  setup.clock = &clock_;
  setup.transport = &transport_;
  setup.nesting = &nesting_;
  auto session = std::make_shared<_TFTPSession>(std::move(setup));
  session->OnComplete = [this, addr, name, kind] { Consume(addr, name, kind); };
  // Listed before its first report, so a repeat that arrives while the
  // callback processes events is already seen as a repeat.
  sessions_.push_back(session);
  UpdateTimer();
  session->Begin();
  session->StartTransfer();
}

void TvTFTPServer::Refuse(uint16_t wireCode, int32_t status, uint32_t addr, uint16_t port) {
  uint8_t packet[8];
  size_t len = TftpBuildError(packet, wireCode);
  bool sent = listen_ && listen_->Send(packet, len, addr, port);
  if (!callback_) return;
  // The same reports a session makes for a refusal: connected, the error,
  // disconnected.
  TvTFTPMsg msg = template_;
  msg.BytesTransferred = 0;
  msg.LastBlockLength = -1;
  bool cancel = false;
  TvTFTPEvent callback = callback_;  // the callback may replace itself
  for (int32_t code : {static_cast<int32_t>(kTftpConnected), sent ? status : kTftpErrSendReceive,
                       static_cast<int32_t>(kTftpDisconnected)}) {
    msg.Status = code;
    msg.StatusText = TftpStatusText(code);
    callback(&msg, &cancel);
  }
}

void TvTFTPServer::OnTimerTick() {
  Nested guard(&nesting_);
  Tick();
  UpdateTimer();
}

void TvTFTPServer::Tick() {
  if (nesting_ == 1) ReleaseRetired();
  PurgeExpired();
  int64_t now = clock_.NowMs();
  // A copy: reports run the callback, which may process events and change
  // the list. At most one session is removed per tick.
  std::vector<std::shared_ptr<_TFTPSession>> walk = sessions_;
  for (const auto& s : walk) {
    if (!Listed(s.get())) continue;
    if (s->State() != _TFTPSession::kActive) {
      Unlist(s);
      s->Close();
      return;
    }
    if (s->DeadlinePassed(now) && s->Retransmit(maxSends_)) {
      if (!Listed(s.get())) return;
      Unlist(s);
      s->Fail(kTftpErrTimeout);
      s->Close();
      return;
    }
  }
}
