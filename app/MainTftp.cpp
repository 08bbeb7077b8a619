// The main window's TFTP server: made and started at start-up, stopped at
// close, freed with the window.
#include "app/Main.h"
#include "app/ProgramEnv.h"
#include "helm/TFTPServer.h"

// Time-out per block: 500 ticks of 10 ms (5 s); a DATA block is sent at
// most 3 times in all.
constexpr int32_t kTftpBlockTimeoutTicks = 500;
constexpr int32_t kTftpMaxSends = 3;

void TMainForm::StartTftpServer() {
  if (!TftpServer) TftpServer = new TvTFTPServer(Endpoints().TftpPort);
  TftpServer->SetTiming(kTftpBlockTimeoutTicks, kTftpMaxSends);
  TftpServer->SetCallback([this](const TvTFTPMsg* msg, bool* cancel) { OnTftpEvent(msg, cancel); });
  // An empty root serves Config/Temp under the program folder, never the
  // current folder.
  TftpServer->Start("");
}

void TMainForm::StopTftpServer() {
  if (TftpServer) TftpServer->Stop();
}

void DeleteTftpServer(TvTFTPServer* server) { delete server; }
