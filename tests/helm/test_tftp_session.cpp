// The TFTP server's sessions driven packet by packet through a fake
// transport and a manual clock: exact packets, statuses and timing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TftpFake.h"
#include "helm/TFTPServer.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "support/Fixtures.h"

namespace {
constexpr uint32_t kDevice = 0x0A000002;  // 10.0.0.2: nothing is sent; the transport is fake
constexpr uint32_t kOther = 0x0A000003;
constexpr uint16_t kDevPort = 3001;

std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 512) & 0xFF);
  return s;
}

class TftpSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<TvTFTPServer>(69, 0, clock, net);
    server->SetTiming(500, 3);
    server->SetCallback([this](const TvTFTPMsg* m, bool* cancel) {
      reports.push_back(*m);
      if (cancelAt != 0 && m->Status == kTftpTransferring && ++transferring == cancelAt)
        *cancel = true;
    });
    server->Start(dir.Path());
    net.sent.clear();
  }
  void TearDown() override { server.reset(); }

  // The request arrives on port 69; returns the new session's port.
  uint16_t Request(uint16_t op, const std::string& name, uint32_t from = kDevice,
                   uint16_t port = kDevPort, const std::string& mode = "octet",
                   const std::string& extra = std::string()) {
    uint16_t next = net.nextPort;
    auto b = TftpReq(op, name, mode, extra);
    server->OnServerDatagram(b.data(), b.size(), b.size(), from, port);
    return next;
  }
  void Peer(uint16_t session, const std::vector<uint8_t>& b, uint32_t from = kDevice,
            uint16_t port = kDevPort) {
    net.Deliver(session, b, from, port);
  }
  std::vector<int32_t> Statuses() const {
    std::vector<int32_t> v;
    for (const auto& r : reports) v.push_back(r.Status);
    return v;
  }
  // Ticks until no session is left (bounded).
  void Drain() {
    for (int i = 0; i < 100 && server->HasSession(); ++i) server->OnTimerTick();
  }
  // Fetches name as a well-behaved peer and returns the bytes.
  std::string Fetch(const std::string& name) {
    uint16_t s = Request(kTftpOpRrq, name);
    std::string got;
    for (size_t i = 0; i < net.sent.size(); ++i) {
      const FakeSent& p = net.sent[i];
      EXPECT_EQ(p.Opcode(), kTftpOpData);
      got.append(p.bytes.begin() + 4, p.bytes.end());
      Peer(s, TftpPkt(kTftpOpAck, p.Block()));
    }
    return got;
  }

  TempDir dir;
  ManualClock clock;
  FakeTransport net;
  std::unique_ptr<TvTFTPServer> server;
  std::vector<TvTFTPMsg> reports;
  int cancelAt = 0;
  int transferring = 0;
};

TEST_F(TftpSessionTest, ReadSendsBlocksEndingWithAShortOne) {
  struct Case {
    size_t size;
    std::vector<size_t> blocks;
  };
  const std::vector<Case> cases = {
      {0, {0}}, {1, {1}}, {511, {511}}, {512, {512, 0}}, {513, {512, 1}}, {1024, {512, 512, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    std::string name = "f" + std::to_string(c.size) + ".bin";
    WriteText(dir.File(name), Pattern(c.size));
    ASSERT_TRUE(server->Announce(kDevice, name, TftpDirection::DeviceReads));
    net.sent.clear();
    reports.clear();
    EXPECT_EQ(Fetch(name), Pattern(c.size));
    ASSERT_EQ(net.sent.size(), c.blocks.size());
    for (size_t i = 0; i < c.blocks.size(); ++i) {
      EXPECT_EQ(net.sent[i].Block(), i + 1);
      EXPECT_EQ(net.sent[i].DataLen(), c.blocks[i]);
      EXPECT_EQ(net.sent[i].toAddr, kDevice);
      EXPECT_EQ(net.sent[i].toPort, kDevPort);
    }
    Drain();
    std::vector<int32_t> want = {kTftpConnected};
    want.insert(want.end(), c.blocks.size(), kTftpTransferring);
    want.push_back(kTftpDone);
    want.push_back(kTftpDisconnected);
    EXPECT_EQ(Statuses(), want);
    EXPECT_EQ(reports[reports.size() - 2].BytesTransferred, static_cast<int64_t>(c.size));
    EXPECT_EQ(server->PendingAnnouncements(), 0u)
        << "a completed transfer uses up its announcement";
  }
}

TEST_F(TftpSessionTest, RecordCarriesTheRequest) {
  WriteText(dir.File("a.cfg"), "x");
  server->Announce("10.0.0.2", "a.cfg", TftpDirection::DeviceReads);
  Request(kTftpOpRrq, "a.cfg", kDevice, kDevPort, "NetASCII");
  ASSERT_GE(reports.size(), 2u);
  const TvTFTPMsg& m = reports[1];
  EXPECT_EQ(m.Status, kTftpTransferring);
  EXPECT_EQ(m.StatusText, "(TvTFTP) File is transferring...");
  EXPECT_EQ(m.RequestKind, kTftpReadRequest);
  EXPECT_EQ(m.Mode, "NetASCII");
  EXPECT_EQ(m.PeerIP, "10.0.0.2");
  EXPECT_EQ(m.PeerPort, kDevPort);
  EXPECT_EQ(m.ServerPort, 69);
  EXPECT_EQ(m.FileName, "a.cfg");
  EXPECT_EQ(m.SessionNumber, 0);
  EXPECT_EQ(m.Timeout, 500);
  EXPECT_EQ(m.Retries, 1);
  EXPECT_EQ(m.LastBlockLength, 1);
  EXPECT_FALSE(m.LocalIP.empty());
  // The mode is never interpreted: bytes go as they are.
  EXPECT_EQ(net.sent.at(0).DataLen(), 1u);
  // Options after the mode are not acknowledged (no OACK): plain DATA 1.
  server->Announce(kDevice, "a.cfg", TftpDirection::DeviceReads);
  net.sent.clear();
  Request(kTftpOpRrq, "a.cfg", kDevice, kDevPort + 1, "octet",
          std::string("blksize\0"
                      "1468\0",
                      13));
  ASSERT_EQ(net.sent.size(), 1u);
  EXPECT_EQ(net.sent[0].Opcode(), kTftpOpData);
  EXPECT_EQ(reports.back().SessionNumber, 1);
}

TEST_F(TftpSessionTest, ReadTakesOnlyTheAckOfTheBlockSent) {
  WriteText(dir.File("big"), Pattern(1500));
  server->Announce(kDevice, "big", TftpDirection::DeviceReads);
  uint16_t s = Request(kTftpOpRrq, "big");
  ASSERT_EQ(net.sent.size(), 1u);
  size_t n = reports.size();
  Peer(s, TftpPkt(kTftpOpAck, 0));    // ACK 0: not an acknowledgement of DATA 1
  Peer(s, TftpPkt(kTftpOpAck, 2));    // a block not yet sent
  Peer(s, TftpPkt(kTftpOpError, 0));  // the peer's ERROR is not recognised
  Peer(s, TftpPkt(kTftpOpData, 1, "x"));
  Peer(s, {0, 4, 0});  // 3 bytes
  EXPECT_EQ(net.sent.size(), 1u);
  EXPECT_EQ(reports.size(), n);
  Peer(s, TftpPkt(kTftpOpAck, 1));
  ASSERT_EQ(net.sent.size(), 2u);
  EXPECT_EQ(net.sent[1].Block(), 2);
  Peer(s, TftpPkt(kTftpOpAck, 1));  // duplicate: never a resend (Sorcerer's Apprentice)
  Peer(s, TftpPkt(kTftpOpAck, 2), kOther, kDevPort);       // another address
  Peer(s, TftpPkt(kTftpOpAck, 2), kDevice, kDevPort + 1);  // another port
  EXPECT_EQ(net.sent.size(), 2u);
  Peer(s, TftpPkt(kTftpOpAck, 2));
  Peer(s, TftpPkt(kTftpOpAck, 3));
  EXPECT_EQ(net.sent.size(), 3u);
  EXPECT_EQ(reports.back().Status, kTftpDone);
}

TEST_F(TftpSessionTest, DataIsSentThreeTimesFiveSecondsApart) {
  WriteText(dir.File("fw.bin"), Pattern(700));
  server->Announce(kDevice, "fw.bin", TftpDirection::DeviceReads);
  Request(kTftpOpRrq, "fw.bin");
  std::vector<int64_t> sendTimes = {clock.NowMs()};
  // Tick every 20 ms of manual time for 20 s.
  for (int i = 0; i < 1000 && server->HasSession(); ++i) {
    clock.Advance(20);
    size_t before = net.sent.size();
    server->OnTimerTick();
    if (net.sent.size() > before) sendTimes.push_back(clock.NowMs());
  }
  ASSERT_EQ(sendTimes.size(), 3u);
  for (size_t i = 1; i < sendTimes.size(); ++i) {
    EXPECT_GT(sendTimes[i] - sendTimes[i - 1], 5000);
    EXPECT_LE(sendTimes[i] - sendTimes[i - 1], 5020);
  }
  for (const FakeSent& p : net.sent) EXPECT_EQ(p.bytes, net.sent[0].bytes);
  std::vector<int32_t> st = Statuses();
  std::vector<int32_t> want = {kTftpConnected,    kTftpTransferring, kTftpTransferring,
                               kTftpTransferring, kTftpErrTimeout,   kTftpDisconnected};
  EXPECT_EQ(st, want);
  EXPECT_EQ(reports[3].Retries, 3);
  EXPECT_EQ(reports[4].StatusText, "(TvTFTP) Timeout!");
  EXPECT_EQ(server->PendingAnnouncements(), 1u) << "a failed transfer may be tried again";
}

TEST_F(TftpSessionTest, MaxSendsAndTimeoutFollowSetTiming) {
  server->SetTiming(100, 1);  // 1 s, one send only
  WriteText(dir.File("x"), "abc");
  server->Announce(kDevice, "x", TftpDirection::DeviceReads);
  Request(kTftpOpRrq, "x");
  clock.Advance(1000);
  server->OnTimerTick();
  EXPECT_EQ(Statuses().back(), kTftpTransferring);
  clock.Advance(1);
  server->OnTimerTick();
  EXPECT_EQ(Statuses(), (std::vector<int32_t>{kTftpConnected, kTftpTransferring, kTftpErrTimeout,
                                              kTftpDisconnected}));
  EXPECT_EQ(net.sent.size(), 1u);
}

TEST_F(TftpSessionTest, WriteAcksEachBlockAndRenamesAtTheEnd) {
  WriteText(dir.File("up.RD"), "old contents");
  server->Announce(kDevice, "up.RD", TftpDirection::DeviceWrites);
  uint16_t s = Request(kTftpOpWrq, "up.RD");
  ASSERT_EQ(net.sent.size(), 1u);
  EXPECT_EQ(net.sent[0].Opcode(), kTftpOpAck);
  EXPECT_EQ(net.sent[0].Block(), 0);
  std::string body = Pattern(1100);
  Peer(s, TftpPkt(kTftpOpData, 1, body.substr(0, 512)));
  Peer(s, TftpPkt(kTftpOpData, 3, body.substr(0, 88)));  // a future block: ignored
  EXPECT_EQ(net.sent.size(), 2u);
  // Our ACK 1 was lost; the peer sends DATA 1 again: ACK 1 again, written once.
  Peer(s, TftpPkt(kTftpOpData, 1, body.substr(0, 512)));
  ASSERT_EQ(net.sent.size(), 3u);
  EXPECT_EQ(net.sent[2].Opcode(), kTftpOpAck);
  EXPECT_EQ(net.sent[2].Block(), 1);
  Peer(s, TftpPkt(kTftpOpData, 2, body.substr(512, 512)));
  EXPECT_EQ(ReadText(dir.File("up.RD")), "old contents") << "replaced only when complete";
  Peer(s, TftpPkt(kTftpOpData, 3, body.substr(1024)));
  ASSERT_EQ(net.sent.size(), 5u);
  EXPECT_EQ(net.sent[4].Block(), 3);
  EXPECT_EQ(ReadText(dir.File("up.RD")), body);
  EXPECT_EQ(reports.back().Status, kTftpDone);
  EXPECT_EQ(reports.back().BytesTransferred, 1100);
  EXPECT_EQ(reports.back().LastBlockLength, 76);
  struct stat st {};
  ASSERT_EQ(::stat(dir.File("up.RD").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  Drain();
  EXPECT_EQ(Statuses().back(), kTftpDisconnected);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(TftpSessionTest, FailedUploadLeavesNothingBehind) {
  server->Announce(kDevice, "new.RD", TftpDirection::DeviceWrites);
  server->Announce(kDevice, "old.RD", TftpDirection::DeviceWrites);
  WriteText(dir.File("old.RD"), "keep me");
  uint16_t a = Request(kTftpOpWrq, "new.RD");
  uint16_t b = Request(kTftpOpWrq, "old.RD", kDevice, kDevPort + 1);
  Peer(a, TftpPkt(kTftpOpData, 1, Pattern(512)));
  Peer(b, TftpPkt(kTftpOpData, 1, Pattern(512)), kDevice, kDevPort + 1);
  size_t acks = net.sent.size();
  // The peer goes silent: a write session fails at the first missed
  // deadline and never resends its ACK.
  clock.Advance(5001);
  Drain();
  EXPECT_EQ(net.sent.size(), acks);
  EXPECT_FALSE(FileExists(dir.File("new.RD")));
  EXPECT_EQ(ReadText(dir.File("old.RD")), "keep me");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);
  int timeouts = 0;
  for (int32_t s : Statuses()) timeouts += s == kTftpErrTimeout;
  EXPECT_EQ(timeouts, 2);
}

TEST_F(TftpSessionTest, CancelFromTheCallbackEndsAtTheNextStep) {
  cancelAt = 2;
  server->Announce(kDevice, "c.RD", TftpDirection::DeviceWrites);
  uint16_t s = Request(kTftpOpWrq, "c.RD");
  Peer(s, TftpPkt(kTftpOpData, 1, Pattern(512)));  // second "transferring": cancel
  size_t sent = net.sent.size();
  Peer(s, TftpPkt(kTftpOpData, 2, "end"));
  EXPECT_EQ(net.sent.size(), sent) << "the peer is not told";
  EXPECT_EQ(Statuses().back(), kTftpErrCancelled);
  EXPECT_EQ(reports.back().StatusText, "(TvTFTP) Transfer has been canceled.");
  Drain();
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(TftpSessionTest, PortSixtyNineAnswersOnlyRequests) {
  for (uint16_t op : {3, 4, 5, 6, 0, 99}) {
    auto b = TftpPkt(op, 1, "x");
    server->OnServerDatagram(b.data(), b.size(), b.size(), kDevice, kDevPort);
  }
  std::vector<uint8_t> three = {0, 1, 'a'};
  server->OnServerDatagram(three.data(), three.size(), three.size(), kDevice, kDevPort);
  EXPECT_TRUE(net.sent.empty());
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(server->HasSession());
  EXPECT_EQ(server->Template().SessionNumber, -1);
}

TEST_F(TftpSessionTest, RepeatedRequestIsIgnoredAnotherPortIsNot) {
  WriteText(dir.File("r"), Pattern(2000));
  server->Announce(kDevice, "r", TftpDirection::DeviceReads);
  Request(kTftpOpRrq, "r");
  Request(kTftpOpRrq, "r");
  EXPECT_EQ(server->SessionCount(), 1u);
  EXPECT_EQ(net.sent.size(), 1u);
  EXPECT_TRUE(server->HasSession(reports.back()));
  Request(kTftpOpRrq, "r", kDevice, kDevPort + 7);
  EXPECT_EQ(server->SessionCount(), 2u);
  EXPECT_EQ(net.sent.size(), 2u);
  EXPECT_NE(net.sent[0].fromPort, net.sent[1].fromPort) << "each session has its own port";
}

TEST_F(TftpSessionTest, RefusesWhatWasNotAnnouncedOrLeavesTheFolder) {
  WriteText(dir.File("x"), "secret");
  WriteText(dir.File("a.cfg"), "cfg");
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/etc/passwd", dir.File("link").c_str()), 0);
  ::mkdir(dir.File("sub").c_str(), 0700);
  for (const char* n : {"fifo", "link", "sub", "missing", "a.cfg", "x", "../x", "/etc/passwd",
                        "a/b", "a\\b", ".", "C:x"}) {
    server->Announce(kDevice, n, TftpDirection::DeviceReads);
    server->Announce(kDevice, n, TftpDirection::DeviceWrites);
  }
  server->Announce(kOther, "y", TftpDirection::DeviceReads);
  clock.Advance(1);  // every announcement made above is still pending
  struct Case {
    uint16_t op;
    std::string name;
    uint32_t from;
    uint16_t wireCode;
    int32_t status;
  };
  const std::vector<Case> cases = {
      {kTftpOpRrq, "../x", kDevice, 2, kTftpErrAccessViolation},
      {kTftpOpRrq, "/etc/passwd", kDevice, 2, kTftpErrAccessViolation},
      {kTftpOpWrq, "a/b", kDevice, 2, kTftpErrAccessViolation},
      {kTftpOpRrq, "a\\b", kDevice, 2, kTftpErrAccessViolation},
      {kTftpOpRrq, ".", kDevice, 2, kTftpErrAccessViolation},
      {kTftpOpRrq, "C:x", kDevice, 2, kTftpErrAccessViolation},
      {kTftpOpRrq, "", kDevice, 2, kTftpErrAccessViolation},
      {kTftpOpRrq, "fifo", kDevice, 2, kTftpErrAccessViolation},
      {kTftpOpWrq, "fifo", kDevice, 2, kTftpErrAccessViolation},
      {kTftpOpRrq, "link", kDevice, 2, kTftpErrAccessViolation},
      {kTftpOpWrq, "link", kDevice, 2, kTftpErrAccessViolation},
      {kTftpOpRrq, "sub", kDevice, 2, kTftpErrAccessViolation},
      {kTftpOpRrq, "unannounced", kDevice, 2, kTftpErrAccessViolation},
      {kTftpOpRrq, "a.cfg", kOther, 2, kTftpErrAccessViolation},  // announced for another device
      {kTftpOpRrq, "y", kDevice, 2, kTftpErrAccessViolation},
      {kTftpOpRrq, "missing", kDevice, 1, kTftpErrFileNotFound},
  };
  uint16_t port = 5000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net.sent.clear();
    reports.clear();
    Request(c.op, c.name, c.from, ++port);
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(net.sent[0].bytes,
              (std::vector<uint8_t>{0, 5, 0, static_cast<uint8_t>(c.wireCode), 0}));
    EXPECT_EQ(net.sent[0].toPort, port);
    EXPECT_EQ(Statuses(), (std::vector<int32_t>{kTftpConnected, c.status}));
    Drain();
  }
  EXPECT_EQ(ReadText("/etc/passwd").empty(), false);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link")));
  EXPECT_FALSE(FileExists(dir.File("y")));
  // The announced name in the wrong direction: a read announcement does not
  // let the device write.
  net.sent.clear();
  server->Announce(kDevice, "only-read", TftpDirection::DeviceReads);
  Request(kTftpOpWrq, "only-read", kDevice, 6000);
  EXPECT_EQ(net.sent.at(0).Opcode(), kTftpOpError);
  EXPECT_FALSE(FileExists(dir.File("only-read")));
}

TEST_F(TftpSessionTest, AnnouncementsExpireAndAreCheckedStrictly) {
  WriteText(dir.File("t"), "t");
  EXPECT_FALSE(server->Announce("10.0.0.256", "t", TftpDirection::DeviceReads));
  EXPECT_FALSE(server->Announce(kDevice, "../t", TftpDirection::DeviceReads));
  EXPECT_FALSE(server->Announce(kDevice, " t", TftpDirection::DeviceReads));
  ASSERT_TRUE(server->Announce(kDevice, "t", TftpDirection::DeviceReads, 1000));
  clock.Advance(1000);
  Request(kTftpOpRrq, "t");
  EXPECT_EQ(net.sent.at(0).Opcode(), kTftpOpError);
  EXPECT_EQ(server->PendingAnnouncements(), 0u);
  // Blanks and control characters around the requested name are dropped.
  server->Announce(kDevice, "t", TftpDirection::DeviceReads, 1000);
  net.sent.clear();
  Request(kTftpOpRrq, " t\r", kDevice, kDevPort + 1);
  EXPECT_EQ(net.sent.at(0).Opcode(), kTftpOpData);
}

TEST_F(TftpSessionTest, BlockNumbersWrapAfter65535) {
  const size_t size = 65537 * 512 + 100;  // 65538 blocks
  std::string body = Pattern(size);
  WriteText(dir.File("huge"), body);
  server->Announce(kDevice, "huge", TftpDirection::DeviceReads);
  uint16_t s = Request(kTftpOpRrq, "huge");
  std::string got;
  for (size_t i = 0; i < 70000 && i < net.sent.size(); ++i) {
    got.append(net.sent[i].bytes.begin() + 4, net.sent[i].bytes.end());
    Peer(s, TftpPkt(kTftpOpAck, net.sent[i].Block()));
  }
  ASSERT_EQ(net.sent.size(), 65538u);
  EXPECT_EQ(net.sent[65534].Block(), 65535);
  EXPECT_EQ(net.sent[65535].Block(), 0);
  EXPECT_EQ(net.sent[65537].Block(), 2);
  EXPECT_TRUE(got == body);
  EXPECT_EQ(Statuses().back(), kTftpDone);

  // The same the other way.
  server->Announce(kDevice, "huge.up", TftpDirection::DeviceWrites);
  uint16_t w = Request(kTftpOpWrq, "huge.up", kDevice, kDevPort + 1);
  for (size_t i = 0; i < 65538; ++i)
    Peer(w, TftpPkt(kTftpOpData, static_cast<uint16_t>(i + 1), body.substr(i * 512, 512)), kDevice,
         kDevPort + 1);
  EXPECT_EQ(Statuses().back(), kTftpDone);
  EXPECT_TRUE(ReadText(dir.File("huge.up")) == body);
}

TEST_F(TftpSessionTest, WriteErrorIsReportedNotAcknowledged) {
  // A file size limit makes write(2) fail with EFBIG, as a full disk would.
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  struct sigaction ign {
  }, prev{};
  ign.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ign, &prev);
  server->Announce(kDevice, "full.RD", TftpDirection::DeviceWrites);
  uint16_t s = Request(kTftpOpWrq, "full.RD");
  struct rlimit lim = old;
  lim.rlim_cur = 600;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &lim), 0);
  Peer(s, TftpPkt(kTftpOpData, 1, Pattern(512)));
  Peer(s, TftpPkt(kTftpOpData, 2, Pattern(512)));
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::sigaction(SIGXFSZ, &prev, nullptr);
  ASSERT_EQ(net.sent.size(), 3u);
  EXPECT_EQ(net.sent[2].bytes, (std::vector<uint8_t>{0, 5, 0, 3, 0}));
  EXPECT_EQ(Statuses().back(), kTftpErrDiskFull);
  Drain();
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(TftpSessionTest, SocketAndSendFailures) {
  WriteText(dir.File("s"), "s");
  server->Announce(kDevice, "s", TftpDirection::DeviceReads);
  net.failOpens = 1;
  Request(kTftpOpRrq, "s");
  EXPECT_TRUE(net.sent.empty());
  EXPECT_EQ(Statuses(), (std::vector<int32_t>{kTftpConnected, kTftpErrSocket}));
  Drain();
  EXPECT_EQ(Statuses().back(), kTftpDisconnected);
  reports.clear();
  net.failSends = true;
  Request(kTftpOpRrq, "s", kDevice, kDevPort + 1);
  EXPECT_EQ(Statuses(), (std::vector<int32_t>{kTftpConnected, kTftpErrSendReceive}));
}

TEST(TftpServerStart, PortInUseThrowsTheSocketError) {
  TvTFTPServer first(0, 0x7F000001);
  first.Start();
  ASSERT_NE(first.Port(), 0);
  TvTFTPServer second(first.Port(), 0x7F000001);
  try {
    second.Start();
    FAIL() << "Start should throw";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "(TvTFTP) Fail to open socket!Please check if the network is ready.");
    EXPECT_EQ(e.HelpContext(), -1109);
  }
  EXPECT_FALSE(second.IsStarted());
  // While started, Start only moves the root.
  uint16_t port = first.Port();
  first.Start("/tmp\\x");
  EXPECT_EQ(first.Port(), port);
  EXPECT_EQ(first.RootFolder(), "/tmp/x/");
  first.SetRootFolder("");
  EXPECT_EQ(first.RootFolder(), ProgramDir() + "Config/Temp/");
  first.Stop();
  EXPECT_FALSE(first.IsStarted());
  second.Start();  // the port is free again
  EXPECT_TRUE(second.IsStarted());
}

TEST(TftpStatusTexts, TableByCode) {
  EXPECT_EQ(TftpStatusText(3), "(TvTFTP) Success to transfer file.");
  EXPECT_EQ(TftpStatusText(0), "(TvTFTP) A TFTP session is disconnected...");
  EXPECT_EQ(TftpStatusText(-1101), "(TvTFTP) Undefined error:");
  EXPECT_EQ(TftpStatusText(-1107), "(TvTFTP) File already exist!");
  EXPECT_EQ(TftpStatusText(-1114), "(TvTFTP) Transfer has been canceled.");
  EXPECT_EQ(TftpStatusText(4), "");
  EXPECT_EQ(TftpStatusText(-1100), "");
  EXPECT_EQ(TftpStatusText(-1115), "");
  TvTFTPMsg m;
  EXPECT_EQ(m.Status, -1111);
  EXPECT_EQ(m.StatusText, "(TvTFTP) Socket is not ready!");
}
}  // namespace
