// The TFTP server on real sockets against real clients: curl (plain and with
// its default options, which the server ignores), tftp-hpa's tftp and atftp,
// fetching and putting files of the sizes at the protocol's edges.
#include <arpa/inet.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TftpRun.h"
#include "common/Md5.h"
#include "helm/TFTPServer.h"
#include "platform/Paths.h"
#include "platform/UdpSocket.h"
#include "support/Fixtures.h"

namespace {
// Moves files between the TFTP server and real command-line clients on loopback and compares the
// contents afterwards. A table hides how each program is called, so one loop covers all clients,
// sizes and both directions. The fixture's callback files final statuses by remote name, and
// Transfer waits for them after the client has exited. The other tests put the same fixture under
// strain: nested events, refused requests, failing file steps, a flood and a stop in mid-transfer.
// Each transfer has to be announced before its client starts.
constexpr uint32_t kLoopback = 0x7F000001;

// Hex text keeps a failed comparison of megabytes down to two lines of 32 characters. A byte 0xAF
// gives 'a' from the high half and 'f' from the low one.
std::string Md5Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (uint8_t b : Md5Of(bytes)) {
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  return hex;
}

std::string Content(size_t n, unsigned seed) {
  std::string s(n, '\0');
  // The same n and seed give the same bytes. The arithmetic wraps at 32 bits on purpose, and each
  // byte is taken from the top of x, since the low bits of such a generator repeat after a few
  // steps.
  uint32_t x = seed * 2654435761u + 1;
  for (size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    s[i] = static_cast<char>(x >> 24);
  }
  return s;
}

// One way of calling a client. Two entries may share a program, so name labels the trace while
// program is what gets looked up and run. The members are plain function pointers, so the lambdas
// in the table cannot capture anything.
struct Client {
  const char* name;
  const char* program;
  // Arguments for a fetch of remote into local, and for a put of local as remote.
  QStringList (*get)(uint16_t port, const std::string& remote, const std::string& local);
  QStringList (*put)(uint16_t port, const std::string& remote, const std::string& local);
};

QString Q(const std::string& s) { return QString::fromStdString(s); }
// The slash after the port only separates: curl leaves it out of the requested name, so the server
// sees the bare name that was announced.
QString Url(uint16_t port, const std::string& remote) {
  return Q("tftp://127.0.0.1:" + std::to_string(port) + "/" + remote);
}

const Client kClients[] = {
    {"curl --tftp-no-options", "curl",
     [](uint16_t port, const std::string& r, const std::string& l) {
       // -sS hides the progress meter but keeps error messages, which end up in the output shown
       // on failure.
       return QStringList{"-sS", "--tftp-no-options", "-o", Q(l), Url(port, r)};
     },
     [](uint16_t port, const std::string& r, const std::string& l) {
       return QStringList{"-sS", "--tftp-no-options", "-T", Q(l), Url(port, r)};
     }},
    {"curl with options", "curl",
     [](uint16_t port, const std::string& r, const std::string& l) {
       // Without the flag curl asks for options. A server that ignores them answers with plain
       // data, and curl has to fall back to blocks of 512 bytes.
       return QStringList{"-sS", "-o", Q(l), Url(port, r)};
     },
     [](uint16_t port, const std::string& r, const std::string& l) {
       return QStringList{"-sS", "-T", Q(l), Url(port, r)};
     }},
    {"tftp-hpa", "tftp",
     [](uint16_t port, const std::string& r, const std::string& l) {
       // Octet mode is needed for binary content, as the text mode translates line ends. -c takes
       // the rest of the line as the command, so it has to come last.
       return QStringList{"-m", "octet", "127.0.0.1", QString::number(port),
                          "-c", "get",   Q(r),        Q(l)};
     },
     [](uint16_t port, const std::string& r, const std::string& l) {
       // The order turns round here: get names the remote file first, put the local one.
       return QStringList{"-m", "octet", "127.0.0.1", QString::number(port),
                          "-c", "put",   Q(l),        Q(r)};
     }},
    {"atftp", "atftp",
     [](uint16_t port, const std::string& r, const std::string& l) {
       return QStringList{"-g", "-r", Q(r), "-l", Q(l), "127.0.0.1", QString::number(port)};
     },
     [](uint16_t port, const std::string& r, const std::string& l) {
       return QStringList{"-p", "-r", Q(r), "-l", Q(l), "127.0.0.1", QString::number(port)};
     }},
};

// A block shorter than 512 bytes ends a transfer. So 0 bytes are one empty block, 511 one short
// block, 512 a full block and then an empty one, 513 a full block and one of a single byte. 8 MiB
// make 16384 full blocks and an empty one, which still fits the 16-bit block number.
const size_t kSizes[] = {0, 1, 511, 512, 513, 1 << 20, 8 << 20};

class TftpClientsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = dir.Path() + "root/";
    local = dir.Path() + "client/";
    ASSERT_TRUE(MakeDirs(root));
    ASSERT_TRUE(MakeDirs(local));
    server = std::make_unique<TvTFTPServer>(0, kLoopback);
    server->SetTiming(500, 3);
    server->SetCallback([this](const TvTFTPMsg* m, bool*) {
      if (m->Status == kTftpDone || m->Status < 0) finals[m->FileName] = m->Status;
    });
    server->Start(root);
  }
  void TearDown() override {
    PumpUntil([this] { return !server->HasSession(); });
    server->Stop();
  }

  // Runs one client and waits for the server's final status of remote.
  void Transfer(const Client& c, bool get, const std::string& remote, const std::string& path) {
    // Each client uses the same remote names again, so a status from the client before would
    // satisfy the wait below.
    finals.erase(remote);
    QStringList args =
        get ? c.get(server->Port(), remote, path) : c.put(server->Port(), remote, path);
    ChildResult r = RunPumping(c.program, args);
    EXPECT_EQ(r.exitCode, 0) << c.program << " " << args.join(' ').toStdString() << "\n"
                             << r.output;
    // The client can be gone before the server has handled its last packet.
    EXPECT_TRUE(PumpUntil([&] { return finals.count(remote) != 0; }, 5000));
    EXPECT_EQ(finals[remote], kTftpDone);
  }

  TempDir dir;
  std::string root, local;
  std::unique_ptr<TvTFTPServer> server;
  std::map<std::string, int32_t> finals;
};

TEST_F(TftpClientsTest, GetAndPutEverySizeWithEveryClient) {
  unsigned seed = 1;
  for (const Client& c : kClients) {
    // A missing client fails the test instead of skipping it, so that a gap in coverage is seen;
    // the other clients still run.
    if (!HaveCommand(c.program)) {
      ADD_FAILURE() << c.program << " is not installed";
      continue;
    }
    for (size_t size : kSizes) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(size) + " bytes");
      // The seed goes up for each get and each put, so a file left by an earlier transfer cannot
      // pass for the new one, except at size 0, where all bodies are equal.
      std::string body = Content(size, ++seed);
      std::string name = "AABBCCDDEEFF." + std::to_string(size);
      WriteText(root + name, body);
      ASSERT_TRUE(server->Announce(kLoopback, name, TftpDirection::DeviceReads));
      // The clients share this path; the copy of the one before has to go, or a fetch that wrote
      // nothing could leave it in place.
      std::string fetched = local + name;
      ::unlink(fetched.c_str());
      Transfer(c, true, name, fetched);
      EXPECT_EQ(Md5Hex(ReadText(fetched)), Md5Hex(body)) << "fetched " << ReadText(fetched).size();

      std::string up = name + ".RD";
      std::string sent = local + up;
      WriteText(sent, Content(size, ++seed));
      ASSERT_TRUE(server->Announce(kLoopback, up, TftpDirection::DeviceWrites));
      Transfer(c, false, up, sent);
      EXPECT_EQ(Md5Hex(ReadText(root + up)), Md5Hex(ReadText(sent)))
          << "stored " << ReadText(root + up).size();
      ::unlink((root + up).c_str());
      ::unlink((root + name).c_str());
    }
  }
}

TEST_F(TftpClientsTest, CallbackThatProcessesEventsDoesNotDisturbTransfers) {
  // The main window's log handler may process events inside the callback:
  // packets and ticks of this and other sessions then arrive nested.
  int depth = 0, deepest = 0;
  // Takes the place of the fixture's callback, so it has to fill finals itself.
  server->SetCallback([&](const TvTFTPMsg* m, bool*) {
    if (m->Status == kTftpDone || m->Status < 0) finals[m->FileName] = m->Status;
    ++depth;
    // A depth of 2 means that a callback was entered while an outer one was still in PumpFor.
    deepest = std::max(deepest, depth);
    PumpFor(1);
    --depth;
  });
  // 300000 bytes are 586 blocks, the last of 480, so there are plenty of packets for the two
  // transfers to meet.
  std::string body = Content(300000, 7);
  WriteText(root + "n.img", body);
  WriteText(local + "n.up", body);
  server->Announce(kLoopback, "n.img", TftpDirection::DeviceReads);
  server->Announce(kLoopback, "n.RD", TftpDirection::DeviceWrites);
  // Both clients are started by hand, without RunPumping, so that fetch and upload run at the same
  // time.
  QProcess get, put;
  get.start("curl",
            {"-sS", "--tftp-no-options", "-o", Q(local + "n.img"), Url(server->Port(), "n.img")});
  put.start("curl",
            {"-sS", "--tftp-no-options", "-T", Q(local + "n.up"), Url(server->Port(), "n.RD")});
  ASSERT_TRUE(PumpUntil(
      [&] { return get.state() == QProcess::NotRunning && put.state() == QProcess::NotRunning; },
      60000));
  // The callback refers to locals of this test, so the sessions have to end before it returns.
  ASSERT_TRUE(PumpUntil([&] { return !server->HasSession(); }));
  EXPECT_EQ(get.exitCode(), 0);
  EXPECT_EQ(put.exitCode(), 0);
  EXPECT_EQ(finals["n.img"], kTftpDone);
  EXPECT_EQ(finals["n.RD"], kTftpDone);
  EXPECT_TRUE(ReadText(local + "n.img") == body);
  EXPECT_TRUE(ReadText(root + "n.RD") == body);
  EXPECT_GT(deepest, 1) << "no callback ran nested; the test did not test nesting";
}

TEST_F(TftpClientsTest, UnannouncedFetchFailsAtTheClient) {
  WriteText(root + "x", "not for you");
  ChildResult r = RunPumping(
      "curl", {"-sS", "--tftp-no-options", "-o", Q(local + "x"), Url(server->Port(), "x")});
  EXPECT_NE(r.exitCode, 0) << r.output;
  // curl may leave an output file behind even on failure, so only the content is ruled out, not
  // the file. The first test keeps ReadText from a file that is not there.
  EXPECT_FALSE(FileExists(local + "x") && ReadText(local + "x") == "not for you");
  EXPECT_TRUE(PumpUntil([&] { return finals.count("x") != 0; }));
  EXPECT_EQ(finals["x"], kTftpErrAccessViolation);
}

TEST_F(TftpClientsTest, FailedUploadKeepsTheOlderFileOverRealSockets) {
  // Each file step of an upload fails once, with a real client putting a
  // new file over an older one: the older one stays, byte for byte, and no
  // temporary file is left; without a failure the new one replaces it.
  enum Point { kNone, kWrite, kFsync, kRename };
  // The operations below hold a reference to this, so they are installed once and changing it
  // between rounds picks the step that fails.
  Point failAt = kNone;
  TftpFileOps ops;
  ops.write = [&](int fd, const void* d, size_t n) -> ssize_t {
    // The comma sets errno first and then yields -1, the way the system call reports an error.
    if (failAt == kWrite) return errno = EIO, -1;
    return ::write(fd, d, n);
  };
  ops.fsync = [&](int fd) { return failAt == kFsync ? (errno = EIO, -1) : ::fsync(fd); };
  ops.rename = [&](const char* a, const char* b) {
    // EXDEV is what rename gives when both names are on different file systems.
    return failAt == kRename ? (errno = EXDEV, -1) : ::rename(a, b);
  };
  server->SetFileOps(ops);
  // Different lengths and seeds, so that an older file cut short or partly overwritten matches
  // neither.
  const std::string older = Content(1500, 1), newer = Content(2000, 2);
  WriteText(local + "new.RD", newer);
  for (Point p : {kWrite, kFsync, kRename, kNone}) {
    SCOPED_TRACE(static_cast<int>(p));
    failAt = p;
    WriteText(root + "cfg.RD", older);
    finals.erase("cfg.RD");
    server->Announce(kLoopback, "cfg.RD", TftpDirection::DeviceWrites);
    // The client's exit code is not checked; the server's status and the file on disk decide.
    RunPumping("curl", {"-sS", "--tftp-no-options", "-T", Q(local + "new.RD"),
                        Url(server->Port(), "cfg.RD")});
    ASSERT_TRUE(PumpUntil([&] { return finals.count("cfg.RD") != 0; }));
    // The count of files below has to wait for the session's end, not just for its status.
    ASSERT_TRUE(PumpUntil([&] { return !server->HasSession(); }));
    EXPECT_EQ(finals["cfg.RD"], p == kNone ? kTftpDone : kTftpErrUndefined);
    EXPECT_TRUE(ReadText(root + "cfg.RD") == (p == kNone ? newer : older));
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(root)) files += e.is_regular_file();
    EXPECT_EQ(files, 1u) << "no temporary file is left";
  }
}

// Descriptors this process has open.
size_t OpenDescriptors() {
  // The count takes in ".", ".." and the descriptor opendir itself uses. These are the same on
  // every call, so only differences between two results mean something.
  size_t n = 0;
  if (DIR* d = ::opendir("/proc/self/fd")) {
    while (::readdir(d)) ++n;
    ::closedir(d);
  }
  return n;
}

TEST_F(TftpClientsTest, FloodOfUnannouncedRequestsCostsNoDescriptors) {
  // 5,000 requests nobody announced, from 50 source ports, as a host on the
  // segment might send them; the server answers each from port 69.
  constexpr int kSources = 50, kPerSource = 100;
  std::vector<int> sources;
  // The sockets are not bound; the first sendto gives each a port of its own, which it keeps for
  // all rounds.
  for (int i = 0; i < kSources; ++i) {
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sources.push_back(fd);
  }
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(kLoopback);
  to.sin_port = htons(server->Port());
  int refused = 0;
  server->SetCallback([&](const TvTFTPMsg* m, bool*) {
    if (m->Status == kTftpErrAccessViolation) ++refused;
    // Transfer at the end of this test waits on finals, so this callback has to fill it as the
    // fixture's does.
    if (m->Status == kTftpDone || m->Status < 0) finals[m->FileName] = m->Status;
  });
  // Taken after the source sockets are open, so they do not count as growth.
  const size_t baseline = OpenDescriptors();
  size_t most = baseline;
  int sent = 0;
  for (int round = 0; round < kPerSource; ++round) {
    for (int fd : sources) {
      // The lengths are given because the literals hold NUL bytes, at which a plain conversion
      // would stop. The first request is 15 bytes: a two-byte opcode, "flood0", NUL, "octet", NUL.
      std::string req =
          std::string("\0\1flood", 7) + std::to_string(sent) + std::string("\0octet\0", 7);
      if (::sendto(fd, req.data(), req.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                   sizeof to) == static_cast<ssize_t>(req.size()))
        ++sent;
    }
    // Loopback drops what overflows the receive buffer: let the server
    // keep up, so the flood really reaches it.
    PumpUntil([&] { return refused >= sent - 5; }, 2000);
    // Sampled in every round, since descriptors held for a while could be closed again by the end.
    most = std::max(most, OpenDescriptors());
  }
  // UDP may drop packets, so 4500 of the 5000 are enough; far fewer would make the descriptor
  // check say little.
  EXPECT_GE(refused, kSources * kPerSource * 9 / 10) << "the flood did not reach the server";
  EXPECT_LE(most, baseline + 2) << "refused requests held descriptors";
  EXPECT_FALSE(server->HasSession());
  for (int fd : sources) ::close(fd);

  // An announced transfer right after it is served as usual.
  std::string body = Content(70000, 5);
  WriteText(root + "after.bin", body);
  server->Announce(kLoopback, "after.bin", TftpDirection::DeviceReads);
  Transfer(kClients[0], true, "after.bin", local + "after.bin");
  EXPECT_EQ(Md5Hex(ReadText(local + "after.bin")), Md5Hex(body));
}

TEST_F(TftpClientsTest, StopWaitsForRunningTransfers) {
  // 16385 blocks, meant to be still under way when Stop is called and yet done within its limit.
  std::string body = Content(8 << 20, 99);
  WriteText(root + "fw.img", body);
  server->Announce(kLoopback, "fw.img", TftpDirection::DeviceReads);
  QProcess p;
  p.start("curl",
          {"-sS", "--tftp-no-options", "-o", Q(local + "fw.img"), Url(server->Port(), "fw.img")});
  ASSERT_TRUE(PumpUntil([&] { return server->HasSession(); }));
  int64_t t0 = TickCount();
  server->Stop();
  // Returning before the limit shows that Stop ended with the session and not by giving up.
  EXPECT_LT(TickCount() - t0, TvTFTPServer::kStopWaitMs);
  EXPECT_FALSE(server->HasSession());
  // The test pumps no events between Stop and this line, so the final callback came while Stop was
  // waiting.
  EXPECT_EQ(finals["fw.img"], kTftpDone);
  ASSERT_TRUE(PumpUntil([&] { return p.state() == QProcess::NotRunning; }));
  EXPECT_EQ(p.exitCode(), 0);
  EXPECT_TRUE(ReadText(local + "fw.img") == body);
  // Stopped: the listening port is free again.
  UdpSocket probe;
  std::string error;
  EXPECT_TRUE(probe.Open(kLoopback, server->Port(), false, &error)) << error;
}
}  // namespace
