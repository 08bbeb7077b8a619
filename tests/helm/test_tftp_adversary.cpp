// The TFTP server on real sockets against a peer that misbehaves on purpose
// (tests/helm/tftp_adversary.py): wrong ACKs, duplicates, intruders, errors,
// silence and names the server must refuse.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStringList>
#include <map>
#include <memory>
#include <string>

#include "TftpRun.h"
#include "common/Md5.h"
#include "helm/TFTPServer.h"
#include "platform/Paths.h"
#include "support/Fixtures.h"

namespace {
// Drives the TFTP server over loopback with a Python script as the other end, one case of the
// script per call. The fixture starts the server on a free port, and its callback files each final
// status under the file name. Run clears that entry, starts the script while events are pumped,
// and then waits for the entry to return. A transfer has to be announced, with device address and
// direction, before the script asks for it; otherwise the request is refused.
constexpr uint32_t kLoopback = 0x7F000001;
constexpr int32_t kTimeoutTicks = 50;  // 500 ms per packet: silence is cheap to test, and
                                       // the peer's 100 ms quiet checks keep a margin
constexpr int32_t kSends = 3;

std::string Python() { return HaveCommand("python3") ? "python3" : "/usr/bin/python3"; }

std::string Body(size_t n) {
  std::string s(n, '\0');
  // i * 31 alone repeats every 256 bytes and would make all full blocks equal. The i >> 9 term
  // changes with each 512-byte block: byte 0 is 0, byte 512 is 1, so a block in the wrong place
  // shows.
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 31) ^ (i >> 9));
  return s;
}

class TftpAdversaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = dir.Path() + "root/";
    ASSERT_TRUE(MakeDirs(root));
    // Port 0 lets the system choose a free port, so no root is needed; the script is told the
    // number through Port().
    server = std::make_unique<TvTFTPServer>(0, kLoopback);
    server->SetTiming(kTimeoutTicks, kSends);
    server->SetCallback([this](const TvTFTPMsg* m, bool*) {
      // Other statuses are progress and are passed over; done or a negative code ends a transfer.
      if (m->Status == kTftpDone || m->Status < 0) finals[m->FileName] = m->Status;
      if (m->Status == kTftpDisconnected) ++disconnects;
    });
    server->Start(root);
  }
  void TearDown() override {
    // Sessions have to be over before Stop, which would otherwise wait for them.
    EXPECT_TRUE(PumpUntil([this] { return !server->HasSession(); }));
    server->Stop();
  }

  // Runs one case of the adversary; returns its verdict and waits for the
  // server to end the session of name.
  void Run(const QStringList& args, const std::string& name, int32_t finalStatus) {
    SCOPED_TRACE(args.join(' ').toStdString());
    // A name can be run twice, as "../x" is for get and put. A status left from the first run
    // would end the wait below at once.
    finals.erase(name);
    QStringList all = {QString::fromStdString(SourceDir() + "/tests/helm/tftp_adversary.py"),
                       args.value(0), "127.0.0.1", QString::number(server->Port())};
    all.append(args.mid(1));
    ChildResult r = RunPumping(Python(), all, 30000);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The script can exit before the server has reported its own end of the transfer.
    EXPECT_TRUE(PumpUntil([&] { return finals.count(name) != 0; }, 5000));
    EXPECT_EQ(finals[name], finalStatus);
  }

  std::string Fixture(const std::string& name, size_t size) {
    WriteText(root + name, Body(size));
    server->Announce(kLoopback, name, TftpDirection::DeviceReads);
    return root + name;
  }

  TempDir dir;
  std::string root;
  std::unique_ptr<TvTFTPServer> server;
  std::map<std::string, int32_t> finals;
  int disconnects = 0;
};

TEST_F(TftpAdversaryTest, WrongAcksNeitherAdvanceNorResend) {
  for (const char* c : {"ack0", "future_ack", "dup_ack", "foreign_port"}) {
    std::string name = std::string(c) + ".bin";
    // 1500 bytes make three blocks of 512, 512 and 476, so there are blocks before the last one on
    // which a wrong ACK can do harm.
    std::string path = Fixture(name, 1500);
    Run({c, QString::fromStdString(name), QString::fromStdString(path)}, name, kTftpDone);
  }
}

TEST_F(TftpAdversaryTest, DuplicateDataIsAcknowledgedAgainAndWrittenOnce) {
  std::string source = dir.Path() + "upload.src";
  // 1300 bytes are blocks of 512, 512 and 276; a full block written twice would leave 1812 bytes.
  WriteText(source, Body(1300));
  server->Announce(kLoopback, "up.RD", TftpDirection::DeviceWrites);
  Run({"dup_data", "up.RD", QString::fromStdString(source)}, "up.RD", kTftpDone);
  EXPECT_TRUE(ReadText(root + "up.RD") == Body(1300));
}

TEST_F(TftpAdversaryTest, UploadSurvivesALostDataAndALostAck) {
  std::string source = dir.Path() + "lossy.src";
  // 2637 bytes: five full blocks and a last one of 77.
  const std::string body = Body(5 * 512 + 77);
  WriteText(source, body);
  WriteText(root + "lossy.RD", "the older file");
  server->Announce(kLoopback, "lossy.RD", TftpDirection::DeviceWrites);
  Run({"lossy_put", "lossy.RD", QString::fromStdString(source), "2", "4"}, "lossy.RD", kTftpDone);
  EXPECT_EQ(Md5Of(ReadText(root + "lossy.RD")), Md5Of(body));
}

TEST_F(TftpAdversaryTest, SilentOrErringPeerGetsThreeSendsThenTimesOut) {
  // The server counts in ticks of 10 ms, the script in milliseconds: 50 ticks are 500.
  const QString gap = QString::number(kTimeoutTicks * 10);
  Fixture("silent.bin", 100);
  Run({"silent", "silent.bin", QString::number(kSends), gap}, "silent.bin", kTftpErrTimeout);
  Fixture("err.bin", 100);
  // An error packet from the peer does not end the session early; the outcome is the same as for
  // silence.
  Run({"peer_error", "err.bin", QString::number(kSends), gap}, "err.bin", kTftpErrTimeout);
}

TEST_F(TftpAdversaryTest, RefusesNamesOutsideTheAnnouncedTransfers) {
  // Both "../x" and the symbolic link lead to this file, so its text at the end shows whether a
  // put got out of the root.
  WriteText(dir.Path() + "x", "outside the root");
  WriteText(root + "a.cfg", "cfg");
  // Opening a FIFO normally blocks until its other end is opened, so a server that simply opened
  // the name could hang here.
  ASSERT_EQ(::mkfifo((root + "fifo").c_str(), 0600), 0);
  ASSERT_EQ(::symlink((dir.Path() + "x").c_str(), (root + "link").c_str()), 0);
  WriteText(root + "plain", "not announced");
  WriteText(root + "theirs", "announced for 127.0.0.1");
  for (const char* n : {"../x", "/etc/passwd", "a/b", "a\\b", ".", "fifo", "link"}) {
    // The results are not checked, as they differ: names with a separator and "." are still
    // refused by the listener below, while "fifo" and "link" get as far as a session.
    server->Announce(kLoopback, n, TftpDirection::DeviceReads);
    server->Announce(kLoopback, n, TftpDirection::DeviceWrites);
  }
  server->Announce(kLoopback, "theirs", TftpDirection::DeviceReads);
  // What was never announced is refused from the listening port itself;
  // an announced name that turns out to be no plain file, from a session.
  struct Case {
    const char* kind;
    const char* name;
    const char* bind;
    const char* source;
  };
  const Case cases[] = {
      {"get", "../x", "127.0.0.1", "listener"},        {"put", "../x", "127.0.0.1", "listener"},
      {"get", "/etc/passwd", "127.0.0.1", "listener"}, {"put", "a/b", "127.0.0.1", "listener"},
      {"get", "a\\b", "127.0.0.1", "listener"},        {"get", ".", "127.0.0.1", "listener"},
      {"get", "fifo", "127.0.0.1", "session"},         {"put", "fifo", "127.0.0.1", "session"},
      {"get", "link", "127.0.0.1", "session"},         {"put", "link", "127.0.0.1", "session"},
      {"get", "plain", "127.0.0.1", "listener"},       {"put", "plain", "127.0.0.1", "listener"},
      {"get", "theirs", "127.0.0.3", "listener"},  // announced for another device address
  };
  // The "2" is the protocol's error code for an access violation, which goes over the wire; the
  // last argument of Run is the server's own status for the same refusal.
  for (const Case& c : cases)
    Run({"refused", c.kind, c.name, "2", c.bind, c.source}, c.name, kTftpErrAccessViolation);
  EXPECT_EQ(ReadText(dir.Path() + "x"), "outside the root");
  EXPECT_EQ(ReadText(root + "plain"), "not announced");
  struct stat st {};
  // lstat looks at the entry itself. With stat the link would be followed, and a link replaced by
  // a plain file would not be told apart.
  ASSERT_EQ(::lstat((root + "link").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::lstat((root + "fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  // An announced name that does not exist: file not found.
  server->Announce(kLoopback, "gone", TftpDirection::DeviceReads);
  Run({"refused", "get", "gone", "1", "127.0.0.1", "session"}, "gone", kTftpErrFileNotFound);
}

TEST_F(TftpAdversaryTest, PortSixtyNineIgnoresWhatIsNoRequest) {
  for (const char* hex : {"0003000141", "00040001", "0005000000", "000600", "0001"}) {
    SCOPED_TRACE(hex);
    // Run cannot be used here: a packet that is ignored brings no final status to wait for.
    QStringList all = {QString::fromStdString(SourceDir() + "/tests/helm/tftp_adversary.py"),
                       "ignored", "127.0.0.1", QString::number(server->Port()), hex};
    ChildResult r = RunPumping(Python(), all, 30000);
    EXPECT_EQ(r.exitCode, 0) << r.output;
  }
  EXPECT_EQ(server->Template().SessionNumber, -1);
  EXPECT_EQ(disconnects, 0);
}
// Stands outside the fixture, whose TearDown expects that no session is left; here one stays open
// on purpose.
TEST(TftpServerStop, GivesUpWaitingAfterTenSeconds) {
  TempDir dir;
  WriteText(dir.File("held"), "x");
  TvTFTPServer server(0, kLoopback);
  server.SetTiming(100000, 3);  // the session would wait 1000 s for its ACK
  server.Start(dir.Path());
  server.Announce(kLoopback, "held", TftpDirection::DeviceReads);
  QStringList args = {QString::fromStdString(SourceDir() + "/tests/helm/tftp_adversary.py"),
                      "request_only", "127.0.0.1", QString::number(server.Port()), "held"};
  ChildResult r = RunPumping(Python(), args, 30000);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  ASSERT_TRUE(server.HasSession());
  int64_t t0 = TickCount();
  server.Stop();
  int64_t waited = TickCount() - t0;
  // The lower bound shows that Stop used its whole waiting time, the upper one leaves 2 s for a
  // slow machine.
  EXPECT_GE(waited, TvTFTPServer::kStopWaitMs);
  EXPECT_LT(waited, TvTFTPServer::kStopWaitMs + 2000);
  EXPECT_FALSE(server.IsStarted());
  EXPECT_TRUE(server.HasSession()) << "a session still running is left to the destructor";
}
}  // namespace
