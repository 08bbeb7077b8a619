// The main window's TFTP server: made and started at start-up, stopped at
// close, freed with the window.
#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/Main.h"
#include "app/ProgramEnv.h"
#include "helm/TFTPServer.h"
#include "helm/TFTPTransport.h"
#include "platform/Clock.h"

// Time-out per block: 500 ticks of 10 ms (5 s); a DATA block is sent at
// most 3 times in all.
constexpr int32_t kTftpBlockTimeoutTicks = 500;
constexpr int32_t kTftpMaxSends = 3;

namespace {

// The UDP transport, keeping the system's reason when an endpoint cannot be
// opened, so that a server that fails to start can say why.
class ReasonKeepingTransport final : public TftpTransport {
 public:
  std::unique_ptr<TftpEndpoint> Open(uint32_t addr, uint16_t port, std::string* error) override {
    std::string reason;
    std::unique_ptr<TftpEndpoint> ep = UdpTftpTransport().Open(addr, port, &reason);
    if (!ep) lastError = reason;
    if (error) *error = reason;
    return ep;
  }
  std::string lastError;
};

ReasonKeepingTransport& ServerTransport() {
  static ReasonKeepingTransport transport;
  return transport;
}

}  // namespace

void TMainForm::StartTftpServer() {
  if (!TftpServer)
    TftpServer = new TvTFTPServer(Endpoints().TftpPort, 0, SystemClock(), ServerTransport());
  ServerTransport().lastError.clear();
  TftpServer->SetTiming(kTftpBlockTimeoutTicks, kTftpMaxSends);
  TftpServer->SetCallback([this](const TvTFTPMsg* msg, bool* cancel) { OnTftpEvent(msg, cancel); });
  // An empty root serves Config/Temp under the program folder, never the
  // current folder.
  TftpServer->Start("");
}

void TMainForm::ReportTftpStartFailure() const {
  const unsigned port = TftpServer ? TftpServer->Port() : Endpoints().TftpPort;
  const std::string reason =
      ServerTransport().lastError.empty() ? "unknown reason" : ServerTransport().lastError;
  std::string line =
      "norvane: the TFTP server cannot listen on UDP port " + std::to_string(port) + ": " + reason;
  if (port < 1024 && reason == std::strerror(EACCES)) {
    line +=
        "; a port below 1024 needs a capability, as root: setcap "
        "cap_net_bind_service,cap_net_raw+ep " +
        QCoreApplication::applicationFilePath().toStdString();
  }
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

void TMainForm::StopTftpServer() {
  if (TftpServer) TftpServer->Stop();
}

void DeleteTftpServer(TvTFTPServer* server) { delete server; }
