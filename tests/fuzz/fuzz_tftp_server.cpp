// Fuzzes the TFTP server's packet handling: the input is a script of
// datagrams to port 69 and to the sessions' ports, clock steps and timer
// ticks, run against a server on a fake transport. Whatever arrives, the
// server must never read past a datagram, crash or write outside its root.
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "helm/TFTPServer.h"
#include "platform/Clock.h"
#include "tests/helm/TftpFake.h"

namespace {
// The served folder, made once and removed at exit.
char g_root[64] = "/tmp/norvane-fuzz-tftp-XXXXXX";

std::string Root() {
  static bool made = [] {
    if (!mkdtemp(g_root)) return false;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(g_root, ec);
    });
    if (FILE* f = std::fopen((std::string(g_root) + "/a").c_str(), "wb")) {
      std::string body(1500, 'a');
      std::fwrite(body.data(), 1, body.size(), f);
      std::fclose(f);
    }
    return true;
  }();
  return made ? std::string(g_root) + "/" : std::string("/nonexistent/");
}

const char* const kNames[] = {"a", "b.RD", "../a", "a/b", ""};
const uint32_t kAddrs[] = {0x0A000002, 0x0A000003};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int argc = 1;
  static char name[] = "fuzz_tftp_server";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);

  // One server for every input (its construction resolves the host name);
  // each input ends with every session timed out and removed.
  static ManualClock clock;
  static FakeTransport net;
  static TvTFTPServer server(69, 0, clock, net);
  if (!server.IsStarted()) {
    net.keepSent = false;  // a long run must not keep every packet it made
    server.SetTiming(1, 2);
    server.SetCallback([](const TvTFTPMsg*, bool* cancel) { *cancel = false; });
    server.Start(Root());
  }
  // With only the listening endpoint left, the sessions of this input again
  // get the ports that the script below can reach.
  if (net.OpenCount() == 1) net.nextPort = 40000;
  server.Announce(kAddrs[0], "a", TftpDirection::DeviceReads);
  server.Announce(kAddrs[0], "b.RD", TftpDirection::DeviceWrites);

  size_t pos = 0;
  while (pos + 2 <= size) {
    uint8_t op = data[pos];
    uint8_t arg = data[pos + 1];
    pos += 2;
    if (op % 4 == 2) {  // time passes
      clock.Advance(arg);
      server.OnTimerTick();
      continue;
    }
    if (op % 4 == 3) {  // a request built from a known name
      auto b = TftpReq(arg & 1 ? kTftpOpWrq : kTftpOpRrq, kNames[(arg >> 1) % 5]);
      server.OnServerDatagram(b.data(), b.size(), b.size(), kAddrs[(arg >> 4) & 1],
                              1000 + (arg >> 5));
      continue;
    }
    // A raw datagram of arg % 64 bytes (its true size may claim more).
    size_t len = std::min<size_t>(arg % 64, size - pos);
    std::vector<uint8_t> bytes(data + pos, data + pos + len);
    pos += len;
    uint32_t from = kAddrs[(op >> 2) & 1];
    uint16_t port = static_cast<uint16_t>(1000 + ((op >> 3) & 7));
    size_t trueSize = (op & 0x80) ? len + 3000 : len;
    if (op % 4 == 0) {
      server.OnServerDatagram(bytes.data(), bytes.size(), trueSize, from, port);
    } else {
      uint16_t target = static_cast<uint16_t>(40000 + ((op >> 4) & 7));
      if (net.IsOpen(target) && trueSize == len) net.Deliver(target, bytes, from, port);
    }
  }
  for (int i = 0; i < 10000 && server.HasSession(); ++i) {
    clock.Advance(1000);
    server.OnTimerTick();
  }
  return 0;
}
