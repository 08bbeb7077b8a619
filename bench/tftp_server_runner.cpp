// Runs the console's TFTP server alone on loopback for the measurements in
// bench/tftp_bench.py: every file in the served folder is announced for
// 127.0.0.1 to fetch, and the upload names put-0000.bin ... (UPLOADS of them)
// for 127.0.0.1 to put; each is announced again when a transfer of it
// completes, so any number may follow. Prints "port N" once listening and
// runs until killed.
//
// Usage: tftp_server_runner ROOT [PORT [UPLOADS]]
//   PORT 0 or absent: any free port; UPLOADS absent: none.
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "helm/TFTPServer.h"
#include "platform/Exception.h"

namespace {
std::string UploadName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "put-%04d.bin", i);
  return name;
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s ROOT [PORT]\n", argv[0]);
    return 2;
  }
  const uint32_t loopback = 0x7F000001;
  std::string root = argv[1];
  uint16_t port = argc > 2 ? static_cast<uint16_t>(std::atoi(argv[2])) : 0;
  const int uploads = argc > 3 ? std::atoi(argv[3]) : 0;
  TvTFTPServer server(port, loopback);
  server.SetTiming(500, 3);
  server.SetCallback([&server, loopback](const TvTFTPMsg* m, bool*) {
    if (m->Status == kTftpDone && m->RequestKind == kTftpReadRequest)
      server.Announce(loopback, m->FileName, TftpDirection::DeviceReads);
    else if (m->Status == kTftpDone && m->RequestKind == kTftpWriteRequest)
      server.Announce(loopback, m->FileName, TftpDirection::DeviceWrites);
    else if (m->Status < 0)
      std::fprintf(stderr, "%s %s\n", m->FileName.c_str(), m->StatusText.c_str());
  });
  try {
    server.Start(root);
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s\n", e.Message().c_str());
    return 1;
  }
  for (const auto& entry : std::filesystem::directory_iterator(root))
    if (entry.is_regular_file())
      server.Announce(loopback, entry.path().filename().string(), TftpDirection::DeviceReads);
  for (int i = 0; i < uploads; ++i)
    server.Announce(loopback, UploadName(i), TftpDirection::DeviceWrites);
  std::printf("port %u\n", static_cast<unsigned>(server.Port()));
  std::fflush(stdout);
  return app.exec();
}
