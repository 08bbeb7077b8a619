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
// Tests add a small offset to this port when they want a second session for the same device, since
// a request from the same address and port is taken as a repeat.
constexpr uint16_t kDevPort = 3001;

// i * 7 alone repeats after 256 bytes, which would make neighbouring 512-byte blocks identical.
// Adding i / 512 shifts each block by one: byte 0 is 0, while byte 512 is 3584 + 1, which the mask
// turns into 1. A block that is lost, doubled or swapped with its neighbour then shows when
// contents are compared.
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 512) & 0xFF);
  return s;
}

// A test announces a name, sends a request as the peer, hands packets to the session's port, then
// reads net.sent for the packets and reports for the statuses. Time moves by clock.Advance and
// resends happen in OnTimerTick, so a test controls both and nothing has to wait.
class TftpSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<TvTFTPServer>(69, 0, clock, net);
    // The first number is in hundredths of a second, so 500 is the 5000 ms that the timing tests
    // measure. The second is the total of sends, the first one included.
    server->SetTiming(500, 3);
    server->SetCallback([this](const TvTFTPMsg* m, bool* cancel) {
      reports.push_back(*m);
      // The order of the conditions matters: with cancelAt at 0 the counter stands still, and only
      // "transferring" reports advance it. With cancelAt at 2, the second such report sets the
      // flag and later ones do not.
      if (cancelAt != 0 && m->Status == kTftpTransferring && ++transferring == cancelAt)
        *cancel = true;
    });
    server->Start(dir.Path());
    net.sent.clear();
  }
  // The server has to go while everything its callback touches is alive: reports is declared after
  // server, so without this it would be destroyed first.
  void TearDown() override { server.reset(); }

  // The request arrives on port 69; returns the new session's port.
  uint16_t Request(uint16_t op, const std::string& name, uint32_t from = kDevice,
                   uint16_t port = kDevPort, const std::string& mode = "octet",
                   const std::string& extra = std::string()) {
    // Read before the request goes in, because opening a session takes this port and moves the
    // fake on to the next. When a request is refused on port 69 no port is taken, and the number
    // returned belongs to no session.
    uint16_t next = net.nextPort;
    auto b = TftpReq(op, name, mode, extra);
    server->OnServerDatagram(b.data(), b.size(), b.size(), from, port);
    return next;
  }
  // The defaults speak for the device of a default Request; a test passes another address or port
  // to play a stranger or the peer of a second session.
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
    // The clock stands still here, so this clears out sessions that have already ended; these
    // ticks bring no waiting session to its deadline. The bound turns such a session into a failed
    // check later instead of an endless loop.
    for (int i = 0; i < 100 && server->HasSession(); ++i) server->OnTimerTick();
  }
  // Fetches name as a well-behaved peer and returns the bytes.
  std::string Fetch(const std::string& name) {
    // The loop below starts at index 0 of net.sent, so a caller must have cleared the packets of
    // earlier transfers.
    uint16_t s = Request(kTftpOpRrq, name);
    std::string got;
    // size() is read again on each pass, because an ACK makes the server add the next DATA block
    // to net.sent from inside Peer. The loop ends when an ACK brings no further packet.
    for (size_t i = 0; i < net.sent.size(); ++i) {
      const FakeSent& p = net.sent[i];
      EXPECT_EQ(p.Opcode(), kTftpOpData);
      // The first four bytes are the opcode and the block number, two bytes each.
      got.append(p.bytes.begin() + 4, p.bytes.end());
      // p is not used after this call, since the packet that the ACK brings may move the elements
      // of net.sent.
      Peer(s, TftpPkt(kTftpOpAck, p.Block()));
    }
    return got;
  }

  TempDir dir;
  ManualClock clock;
  FakeTransport net;
  std::unique_ptr<TvTFTPServer> server;
  std::vector<TvTFTPMsg> reports;
  // Which "transferring" report the callback cancels at; 0 lets transfers run.
  int cancelAt = 0;
  int transferring = 0;
};

// A block under 512 bytes marks the end, so a file whose size is a multiple of 512 needs an empty
// block after its full ones: 1024 bytes go as 512, 512 and 0, but 513 as 512 and 1. An empty file
// is one empty block.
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
    // ASSERT, because the loop below indexes net.sent by the expected count.
    ASSERT_EQ(net.sent.size(), c.blocks.size());
    for (size_t i = 0; i < c.blocks.size(); ++i) {
      EXPECT_EQ(net.sent[i].Block(), i + 1);
      EXPECT_EQ(net.sent[i].DataLen(), c.blocks[i]);
      EXPECT_EQ(net.sent[i].toAddr, kDevice);
      EXPECT_EQ(net.sent[i].toPort, kDevPort);
    }
    Drain();
    // One "transferring" is expected per block sent. For 513 bytes that gives connected,
    // transferring twice, done, disconnected; the last one comes from the ticks in Drain.
    std::vector<int32_t> want = {kTftpConnected};
    want.insert(want.end(), c.blocks.size(), kTftpTransferring);
    want.push_back(kTftpDone);
    want.push_back(kTftpDisconnected);
    EXPECT_EQ(Statuses(), want);
    // The record before the last is the "done" one, as "disconnected" follows it.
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
  // reports[0] is "connected"; index 1 is the record made when DATA 1 goes out.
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
  // The first send counts, so 1 means sent once and not yet repeated.
  EXPECT_EQ(m.Retries, 1);
  EXPECT_EQ(m.LastBlockLength, 1);
  EXPECT_FALSE(m.LocalIP.empty());
  // The mode is never interpreted: bytes go as they are.
  EXPECT_EQ(net.sent.at(0).DataLen(), 1u);
  // Options after the mode are not acknowledged (no OACK): plain DATA 1.
  server->Announce(kDevice, "a.cfg", TftpDirection::DeviceReads);
  net.sent.clear();
  // The explicit length of 13 keeps the NULs: "blksize" with its NUL is 8 bytes, "1468" with its
  // NUL is 5. The literal is split because "\0" followed directly by 14 would be read as the
  // single octal escape \014. The new port makes this a second session beside the first, which was
  // never acknowledged.
  Request(kTftpOpRrq, "a.cfg", kDevice, kDevPort + 1, "octet",
          std::string("blksize\0"
                      "1468\0",
                      13));
  ASSERT_EQ(net.sent.size(), 1u);
  EXPECT_EQ(net.sent[0].Opcode(), kTftpOpData);
  EXPECT_EQ(reports.back().SessionNumber, 1);
}

TEST_F(TftpSessionTest, ReadTakesOnlyTheAckOfTheBlockSent) {
  // 1500 bytes make three blocks: 512, 512 and 476.
  WriteText(dir.File("big"), Pattern(1500));
  server->Announce(kDevice, "big", TftpDirection::DeviceReads);
  uint16_t s = Request(kTftpOpRrq, "big");
  ASSERT_EQ(net.sent.size(), 1u);
  // Taken after DATA 1, to show that the stray packets below cause neither a send nor a report.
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
  // This packet and the next carry the very ACK the session waits for, so only the sender's
  // address or port can be the reason they are ignored.
  Peer(s, TftpPkt(kTftpOpAck, 2), kOther, kDevPort);       // another address
  Peer(s, TftpPkt(kTftpOpAck, 2), kDevice, kDevPort + 1);  // another port
  EXPECT_EQ(net.sent.size(), 2u);
  // ACK 2 brings the 476-byte block 3. ACK 3 answers a short block, so it ends the transfer
  // without a fourth packet.
  Peer(s, TftpPkt(kTftpOpAck, 2));
  Peer(s, TftpPkt(kTftpOpAck, 3));
  EXPECT_EQ(net.sent.size(), 3u);
  EXPECT_EQ(reports.back().Status, kTftpDone);
}

TEST_F(TftpSessionTest, DataIsSentThreeTimesFiveSecondsApart) {
  WriteText(dir.File("fw.bin"), Pattern(700));
  server->Announce(kDevice, "fw.bin", TftpDirection::DeviceReads);
  Request(kTftpOpRrq, "fw.bin");
  // DATA 1 goes out inside Request, before the loop starts, so its time is entered by hand.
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
    // The deadline must be passed, not merely met. 5000 is a multiple of the 20 ms step, so the
    // tick at exactly 5000 sends nothing and the one at 5020 does.
    EXPECT_GT(sendTimes[i] - sendTimes[i - 1], 5000);
    EXPECT_LE(sendTimes[i] - sendTimes[i - 1], 5020);
  }
  // A resend is the same packet, block number included.
  for (const FakeSent& p : net.sent) EXPECT_EQ(p.bytes, net.sent[0].bytes);
  std::vector<int32_t> st = Statuses();
  std::vector<int32_t> want = {kTftpConnected,    kTftpTransferring, kTftpTransferring,
                               kTftpTransferring, kTftpErrTimeout,   kTftpDisconnected};
  EXPECT_EQ(st, want);
  // reports[3] is the third "transferring", as index 0 is "connected"; reports[4] is the time-out.
  EXPECT_EQ(reports[3].Retries, 3);
  EXPECT_EQ(reports[4].StatusText, "(TvTFTP) Timeout!");
  EXPECT_EQ(server->PendingAnnouncements(), 1u) << "a failed transfer may be tried again";
}

TEST_F(TftpSessionTest, MaxSendsAndTimeoutFollowSetTiming) {
  server->SetTiming(100, 1);  // 1 s, one send only
  WriteText(dir.File("x"), "abc");
  server->Announce(kDevice, "x", TftpDirection::DeviceReads);
  Request(kTftpOpRrq, "x");
  // The tick at exactly 1000 ms leaves the session waiting, and one millisecond more ends it. With
  // a single send allowed, the first missed deadline is already the time-out.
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
  // 1100 bytes arrive as 512, 512 and 76; the last block, being short, ends the upload.
  std::string body = Pattern(1100);
  Peer(s, TftpPkt(kTftpOpData, 1, body.substr(0, 512)));
  // These are bytes from block 1, and 88 of them make a short block: if it were accepted, the
  // upload would end early with the wrong contents.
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
  // ACK 0, ACK 1 twice, ACK 2 and ACK 3.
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
  // The one entry is the upload itself, with no temporary file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

// The two sessions differ in whether an older file stands under the name: after the time-out
// new.RD must not exist, and old.RD must keep its contents.
TEST_F(TftpSessionTest, SilentUploaderGetsTheAckResentThenTimesOut) {
  server->Announce(kDevice, "new.RD", TftpDirection::DeviceWrites);
  server->Announce(kDevice, "old.RD", TftpDirection::DeviceWrites);
  WriteText(dir.File("old.RD"), "keep me");
  uint16_t a = Request(kTftpOpWrq, "new.RD");
  uint16_t b = Request(kTftpOpWrq, "old.RD", kDevice, kDevPort + 1);
  // A full block does not end an upload, so both sessions now wait for DATA 2, with ACK 1 as the
  // last packet they sent.
  Peer(a, TftpPkt(kTftpOpData, 1, Pattern(512)));
  Peer(b, TftpPkt(kTftpOpData, 1, Pattern(512)), kDevice, kDevPort + 1);
  net.sent.clear();
  // The peers go silent: each last ACK goes out again at each deadline,
  // three sends in all, five seconds apart, as DATA does; then the time-out.
  std::vector<int64_t> resendTimes;
  // 1500 steps of 20 ms cover 30 s, about twice what three waits of five seconds need.
  for (int i = 0; i < 1500 && server->HasSession(); ++i) {
    clock.Advance(20);
    size_t before = net.sent.size();
    server->OnTimerTick();
    if (net.sent.size() > before) resendTimes.push_back(clock.NowMs());
  }
  // Clearing net.sent dropped the first ACK 1 of each session, which leaves two resends for each
  // of the two.
  ASSERT_EQ(net.sent.size(), 4u);
  for (const FakeSent& p : net.sent) {
    EXPECT_EQ(p.Opcode(), kTftpOpAck);
    EXPECT_EQ(p.Block(), 1);
  }
  // Within one tick the session opened first resends first.
  EXPECT_EQ(net.sent[0].fromPort, a);
  EXPECT_EQ(net.sent[1].fromPort, b);
  ASSERT_EQ(resendTimes.size(), 2u) << "both sessions resend at the same ticks";
  EXPECT_GT(resendTimes[1] - resendTimes[0], 5000);
  EXPECT_LE(resendTimes[1] - resendTimes[0], 5020);
  EXPECT_FALSE(FileExists(dir.File("new.RD")));
  EXPECT_EQ(ReadText(dir.File("old.RD")), "keep me");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);
  int timeouts = 0;
  for (int32_t s : Statuses()) timeouts += s == kTftpErrTimeout;
  EXPECT_EQ(timeouts, 2);
  for (const TvTFTPMsg& m : reports) EXPECT_EQ(m.Retries, 0) << "Retries counts DATA sends only";
}

TEST_F(TftpSessionTest, LostDataIsAskedForAgainByTheResentAck) {
  server->Announce(kDevice, "l.RD", TftpDirection::DeviceWrites);
  uint16_t s = Request(kTftpOpWrq, "l.RD");
  const std::string body = Pattern(700);
  Peer(s, TftpPkt(kTftpOpData, 1, body.substr(0, 512)));
  // DATA 2 is lost on the way; at the deadline ACK 1 goes again.
  net.sent.clear();
  // One millisecond past the 5000 ms deadline, so a single tick is enough for the resend.
  clock.Advance(5001);
  server->OnTimerTick();
  ASSERT_EQ(net.sent.size(), 1u);
  EXPECT_EQ(net.sent[0].Block(), 1);
  // The remaining 188 bytes form a short block and complete the file: the resend did not move the
  // session's place.
  Peer(s, TftpPkt(kTftpOpData, 2, body.substr(512)));
  EXPECT_EQ(Statuses().back(), kTftpDone);
  EXPECT_EQ(ReadText(dir.File("l.RD")), body);
}

// Each point where an upload can fail, with an older file under the name:
// afterwards the name holds the older file unchanged or the complete new
// one, never neither, and success is reported only for the new one.
TEST_F(TftpSessionTest, FailedUploadNeverCostsTheOlderFile) {
  enum Point { kNone, kLastWrite, kFsync, kRename, kFinalAck };
  struct Case {
    const char* what;
    Point point;
    // Which contents the name must hold afterwards. This is separate from status: by the time the
    // final ACK is sent the rename is done, so a failure there is reported as an error although
    // the new file is in place.
    bool newInPlace;
    int32_t status;
  };
  const Case cases[] = {
      {"no failure", kNone, true, kTftpDone},
      {"last DATA write", kLastWrite, false, kTftpErrUndefined},
      {"fsync", kFsync, false, kTftpErrUndefined},
      {"rename", kRename, false, kTftpErrUndefined},
      {"final ACK send", kFinalAck, true, kTftpErrSendReceive},
  };
  const std::string older = "the device's previous configuration";
  const std::string body = Pattern(1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The hooks hold failAt by reference, so they pass calls on to the system until the test sets
    // it, without a second SetFileOps. failAt lives for one pass of the loop, so the session has
    // to be over before the pass ends; Drain at its foot sees to that.
    Point failAt = kNone;
    TftpFileOps ops;
    ops.write = [&failAt](int fd, const void* d, size_t n) -> ssize_t {
      if (failAt == kLastWrite) {
        // EIO ends as kTftpErrUndefined, whereas the file size limit in
        // WriteErrorIsReportedNotAcknowledged ends as kTftpErrDiskFull: the status depends on the
        // cause.
        errno = EIO;
        return -1;
      }
      return ::write(fd, d, n);
    };
    ops.fsync = [&failAt](int fd) {
      if (failAt == kFsync) {
        errno = EIO;
        return -1;
      }
      return ::fsync(fd);
    };
    ops.rename = [&failAt](const char* a, const char* b) {
      if (failAt == kRename) {
        // EXDEV is what rename(2) gives across file systems; the call then leaves both names as
        // they were.
        errno = EXDEV;
        return -1;
      }
      return ::rename(a, b);
    };
    server->SetFileOps(ops);
    // Written anew in each pass, since a pass whose rename succeeds leaves the new body under the
    // name.
    WriteText(dir.File("cfg.RD"), older);
    server->Announce(kDevice, "cfg.RD", TftpDirection::DeviceWrites);
    reports.clear();
    uint16_t s = Request(kTftpOpWrq, "cfg.RD");
    Peer(s, TftpPkt(kTftpOpData, 1, body.substr(0, 512)));
    // Armed only now, so block 1 is stored as usual and the failure falls on the 488-byte block
    // that ends the upload.
    failAt = c.point;
    net.failSends = c.point == kFinalAck;
    Peer(s, TftpPkt(kTftpOpData, 2, body.substr(512)));
    net.failSends = false;
    EXPECT_EQ(Statuses().back(), c.status);
    EXPECT_EQ(ReadText(dir.File("cfg.RD")), c.newInPlace ? body : older);
    Drain();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left";
  }
}

TEST_F(TftpSessionTest, CancelFromTheCallbackEndsAtTheNextStep) {
  // The first "transferring" comes with ACK 0 and the second with DATA 1. The flag set there takes
  // effect when the next packet arrives.
  cancelAt = 2;
  server->Announce(kDevice, "c.RD", TftpDirection::DeviceWrites);
  uint16_t s = Request(kTftpOpWrq, "c.RD");
  Peer(s, TftpPkt(kTftpOpData, 1, Pattern(512)));  // second "transferring": cancel
  // Counted after DATA 1, so the check below covers only what DATA 2 causes.
  size_t sent = net.sent.size();
  Peer(s, TftpPkt(kTftpOpData, 2, "end"));
  EXPECT_EQ(net.sent.size(), sent) << "the peer is not told";
  EXPECT_EQ(Statuses().back(), kTftpErrCancelled);
  EXPECT_EQ(reports.back().StatusText, "(TvTFTP) Transfer has been canceled.");
  Drain();
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(TftpSessionTest, PortSixtyNineAnswersOnlyRequests) {
  // DATA, ACK and ERROR belong to a session's own port; on port 69 they get no answer at all, not
  // even an ERROR.
  for (uint16_t op : {3, 4, 5, 6, 0, 99}) {
    auto b = TftpPkt(op, 1, "x");
    server->OnServerDatagram(b.data(), b.size(), b.size(), kDevice, kDevPort);
  }
  // The opcode of a read request and one byte more: too short to hold a name and a mode with their
  // terminators.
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
  // Same address and port, as when a peer repeats a request whose answer was lost: the session
  // stays and DATA 1 is not sent again at once.
  Request(kTftpOpRrq, "r");
  EXPECT_EQ(server->SessionCount(), 1u);
  EXPECT_EQ(net.sent.size(), 1u);
  EXPECT_TRUE(server->HasSession(reports.back()));
  // One announcement serves both sessions, because only a completed transfer uses it up.
  Request(kTftpOpRrq, "r", kDevice, kDevPort + 7);
  EXPECT_EQ(server->SessionCount(), 2u);
  EXPECT_EQ(net.sent.size(), 2u);
  EXPECT_NE(net.sent[0].fromPort, net.sent[1].fromPort) << "each session has its own port";
}

TEST_F(TftpSessionTest, RefusesWhatWasNotAnnouncedOrLeavesTheFolder) {
  WriteText(dir.File("x"), "secret");
  WriteText(dir.File("a.cfg"), "cfg");
  // The fifo, the link and the directory get announced like plain files, so requests for them pass
  // the announcement check and must be stopped by a look at the file itself.
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/etc/passwd", dir.File("link").c_str()), 0);
  ::mkdir(dir.File("sub").c_str(), 0700);
  // The results are ignored: Announce refuses names that lead out of the folder, as
  // AnnouncementsExpireAndAreCheckedStrictly checks with "../t", and requests for those then fail
  // as unannounced.
  for (const char* n : {"fifo", "link", "sub", "missing", "a.cfg", "x", "../x", "/etc/passwd",
                        "a/b", "a\\b", ".", "C:x"}) {
    server->Announce(kDevice, n, TftpDirection::DeviceReads);
    server->Announce(kDevice, n, TftpDirection::DeviceWrites);
  }
  // y is announced for the other device alone; a case below asks for it from kDevice.
  server->Announce(kOther, "y", TftpDirection::DeviceReads);
  clock.Advance(1);  // every announcement made above is still pending
  struct Case {
    uint16_t op;
    std::string name;
    uint32_t from;
    uint16_t wireCode;
    int32_t status;
    bool session;
  };
  // Unannounced requests are refused from port 69 with no session; an
  // announced name that is no plain file, from the session's own port.
  constexpr bool kListener = false, kSession = true;
  const std::vector<Case> cases = {
      {kTftpOpRrq, "../x", kDevice, 2, kTftpErrAccessViolation, kListener},
      {kTftpOpRrq, "/etc/passwd", kDevice, 2, kTftpErrAccessViolation, kListener},
      {kTftpOpWrq, "a/b", kDevice, 2, kTftpErrAccessViolation, kListener},
      {kTftpOpRrq, "a\\b", kDevice, 2, kTftpErrAccessViolation, kListener},
      {kTftpOpRrq, ".", kDevice, 2, kTftpErrAccessViolation, kListener},
      {kTftpOpRrq, "C:x", kDevice, 2, kTftpErrAccessViolation, kListener},
      {kTftpOpRrq, "", kDevice, 2, kTftpErrAccessViolation, kListener},
      {kTftpOpRrq, "fifo", kDevice, 2, kTftpErrAccessViolation, kSession},
      {kTftpOpWrq, "fifo", kDevice, 2, kTftpErrAccessViolation, kSession},
      {kTftpOpRrq, "link", kDevice, 2, kTftpErrAccessViolation, kSession},
      {kTftpOpWrq, "link", kDevice, 2, kTftpErrAccessViolation, kSession},
      {kTftpOpRrq, "sub", kDevice, 2, kTftpErrAccessViolation, kSession},
      {kTftpOpRrq, "unannounced", kDevice, 2, kTftpErrAccessViolation, kListener},
      {kTftpOpRrq, "a.cfg", kOther, 2, kTftpErrAccessViolation, kListener},  // another device's
      {kTftpOpRrq, "y", kDevice, 2, kTftpErrAccessViolation, kListener},
      {kTftpOpRrq, "missing", kDevice, 1, kTftpErrFileNotFound, kSession},
  };
  // Each case takes a fresh port, so that no request can pass for a repeat of an earlier one.
  uint16_t port = 5000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    net.sent.clear();
    reports.clear();
    Request(c.op, c.name, c.from, ++port);
    ASSERT_EQ(net.sent.size(), 1u);
    // The whole ERROR packet is five bytes: opcode 5, the two-byte code, and the NUL that ends an
    // empty message.
    EXPECT_EQ(net.sent[0].bytes,
              (std::vector<uint8_t>{0, 5, 0, static_cast<uint8_t>(c.wireCode), 0}));
    EXPECT_EQ(net.sent[0].toPort, port);
    EXPECT_EQ(net.sent[0].fromPort != 69, c.session);
    EXPECT_EQ(server->HasSession(), c.session);
    Drain();
    // The same three reports are expected whether the refusal came from port 69 or from a session.
    EXPECT_EQ(Statuses(), (std::vector<int32_t>{kTftpConnected, c.status, kTftpDisconnected}));
    EXPECT_EQ(reports[1].FileName, c.name);
    EXPECT_EQ(reports[1].PeerPort, port);
  }
  // The write request for "link" must not have emptied the link's target, nor, as the next line
  // checks, put a file in the link's place.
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
  // Announce refuses a name with a leading blank, while the name in a request is trimmed before
  // the lookup, as the end of this test shows.
  EXPECT_FALSE(server->Announce(kDevice, " t", TftpDirection::DeviceReads));
  ASSERT_TRUE(server->Announce(kDevice, "t", TftpDirection::DeviceReads, 1000));
  // The lifetime is over at exactly 1000 ms, unlike the resend deadline, which must be passed. The
  // request itself finds the announcement expired; no tick is needed.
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
  // The same growing loop as in Fetch, with a bound above 65538 so that a transfer that does not
  // end cannot keep it running.
  for (size_t i = 0; i < 70000 && i < net.sent.size(); ++i) {
    got.append(net.sent[i].bytes.begin() + 4, net.sent[i].bytes.end());
    Peer(s, TftpPkt(kTftpOpAck, net.sent[i].Block()));
  }
  ASSERT_EQ(net.sent.size(), 65538u);
  // The packet at index i carries block (i + 1) mod 65536: index 65534 has 65535, index 65535 has
  // 0, and index 65537, the last, has 2.
  EXPECT_EQ(net.sent[65534].Block(), 65535);
  EXPECT_EQ(net.sent[65535].Block(), 0);
  EXPECT_EQ(net.sent[65537].Block(), 2);
  // EXPECT_TRUE on the comparison, so that a mismatch does not print two bodies of about 33 MB.
  EXPECT_TRUE(got == body);
  EXPECT_EQ(Statuses().back(), kTftpDone);

  // The same the other way.
  server->Announce(kDevice, "huge.up", TftpDirection::DeviceWrites);
  uint16_t w = Request(kTftpOpWrq, "huge.up", kDevice, kDevPort + 1);
  // The cast wraps the block number in the same way. At the last index, 65537, substr yields the
  // remaining 100 bytes, which end the upload.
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
  // By default SIGXFSZ ends the process when a write goes past the limit; with the signal ignored,
  // the write returns an error instead.
  ign.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ign, &prev);
  server->Announce(kDevice, "full.RD", TftpDirection::DeviceWrites);
  uint16_t s = Request(kTftpOpWrq, "full.RD");
  struct rlimit lim = old;
  // Block 1 takes the file to 512 bytes, within the limit. Block 2 would take it to 1024: write(2)
  // can store the 88 bytes up to 600, and a further write fails.
  lim.rlim_cur = 600;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &lim), 0);
  Peer(s, TftpPkt(kTftpOpData, 1, Pattern(512)));
  Peer(s, TftpPkt(kTftpOpData, 2, Pattern(512)));
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::sigaction(SIGXFSZ, &prev, nullptr);
  // ACK 0, ACK 1 and the ERROR. The limit and the signal setting hold for the whole process, so
  // both are put back before these checks.
  ASSERT_EQ(net.sent.size(), 3u);
  EXPECT_EQ(net.sent[2].bytes, (std::vector<uint8_t>{0, 5, 0, 3, 0}));
  EXPECT_EQ(Statuses().back(), kTftpErrDiskFull);
  Drain();
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(TftpSessionTest, SocketAndSendFailures) {
  WriteText(dir.File("s"), "s");
  server->Announce(kDevice, "s", TftpDirection::DeviceReads);
  // One open fails and no more: the second request below gets its socket, so its failure comes
  // from the send.
  net.failOpens = 1;
  Request(kTftpOpRrq, "s");
  EXPECT_TRUE(net.sent.empty());
  EXPECT_EQ(Statuses(), (std::vector<int32_t>{kTftpConnected, kTftpErrSocket}));
  Drain();
  EXPECT_EQ(Statuses().back(), kTftpDisconnected);
  reports.clear();
  net.failSends = true;
  // The announcement outlives the failed session, so it is not made again.
  Request(kTftpOpRrq, "s", kDevice, kDevPort + 1);
  EXPECT_EQ(Statuses(), (std::vector<int32_t>{kTftpConnected, kTftpErrSendReceive}));
}

TEST_F(TftpSessionTest, RefusedRequestsOpenNoSocketAndSessionsAreBounded) {
  // A flood of unannounced requests from many ports: one ERROR each from
  // port 69, and no endpoint is ever opened for them.
  const uint16_t firstPort = net.nextPort;
  // Reads and writes alternate over seven names, and each request has its own port, 10000 to
  // 14999, so none counts as a repeat.
  for (int i = 0; i < 5000; ++i)
    Request(i % 2 ? kTftpOpWrq : kTftpOpRrq, "x" + std::to_string(i % 7), kDevice,
            static_cast<uint16_t>(10000 + i));
  EXPECT_EQ(net.nextPort, firstPort);
  EXPECT_FALSE(server->HasSession());
  ASSERT_EQ(net.sent.size(), 5000u);
  for (const FakeSent& p : net.sent) EXPECT_EQ(p.fromPort, 69);
  // Announced requests get sessions up to the bound; the ones beyond it an
  // ERROR (not defined) from port 69 and no socket.
  WriteText(dir.File("fw.bin"), Pattern(3000));
  // One announcement covers all the sessions below, because none of them completes.
  server->Announce(kDevice, "fw.bin", TftpDirection::DeviceReads);
  const size_t cap = TvTFTPServer::kMaxSessions;
  net.sent.clear();
  reports.clear();
  for (size_t i = 0; i < cap + 3; ++i)
    Request(kTftpOpRrq, "fw.bin", kDevice, static_cast<uint16_t>(20000 + i));
  EXPECT_EQ(server->SessionCount(), cap);
  EXPECT_EQ(static_cast<size_t>(net.nextPort - firstPort), cap);
  // One DATA 1 for each session, and three ERRORs for the requests beyond the bound.
  ASSERT_EQ(net.sent.size(), cap + 3);
  EXPECT_EQ(net.sent.back().bytes, (std::vector<uint8_t>{0, 5, 0, 0, 0}));
  EXPECT_EQ(net.sent.back().fromPort, 69);
  // Without a session "disconnected" is reported at once, with no tick, which puts the error last
  // but one.
  EXPECT_EQ(Statuses().back(), kTftpDisconnected);
  EXPECT_EQ(reports[reports.size() - 2].Status, kTftpErrUndefined);
  // Once sessions end, requests are served again.
  for (int i = 0; i < 5000 && server->HasSession(); ++i) {
    // No peer acknowledges, so the sessions end by time-out after three waits of five seconds, far
    // within the 5000 steps of 100 ms.
    clock.Advance(100);
    server->OnTimerTick();
  }
  net.sent.clear();
  Request(kTftpOpRrq, "fw.bin", kDevice, 30000);
  EXPECT_EQ(server->SessionCount(), 1u);
  EXPECT_EQ(net.sent.at(0).Opcode(), kTftpOpData);
}

TEST_F(TftpSessionTest, TimerRunsOnlyWhileASessionOrAnAnnouncementExists) {
  EXPECT_FALSE(server->TimerRunning()) << "started and idle";
  ASSERT_TRUE(server->Announce(kDevice, "t.bin", TftpDirection::DeviceReads, 1000));
  EXPECT_TRUE(server->TimerRunning());
  clock.Advance(1000);
  server->OnTimerTick();
  EXPECT_EQ(server->PendingAnnouncements(), 0u);
  EXPECT_FALSE(server->TimerRunning()) << "the announcement expired";
  // A transfer keeps it running to its removal, and not a tick longer.
  WriteText(dir.File("t.bin"), Pattern(600));
  server->Announce(kDevice, "t.bin", TftpDirection::DeviceReads);
  EXPECT_EQ(Fetch("t.bin").size(), 600u);
  EXPECT_EQ(server->PendingAnnouncements(), 0u);
  EXPECT_TRUE(server->TimerRunning()) << "the finished session is still listed";
  Drain();
  // Drain stops as soon as no session is left, so a few more ticks are allowed for the timer to
  // stop itself.
  for (int i = 0; i < 3 && server->TimerRunning(); ++i) server->OnTimerTick();
  EXPECT_FALSE(server->TimerRunning());
  EXPECT_EQ(Statuses().back(), kTftpDisconnected);
  // A refused request starts nothing.
  Request(kTftpOpRrq, "nothing", kDevice, kDevPort + 9);
  EXPECT_FALSE(server->TimerRunning());
  // The pending announcement would keep the timer running, so it is Stop that ends it.
  server->Announce(kDevice, "t.bin", TftpDirection::DeviceReads);
  server->Stop();
  EXPECT_FALSE(server->TimerRunning());
}

TEST(TftpServerStart, PortInUseThrowsTheSocketError) {
  TvTFTPServer first(0, 0x7F000001);
  first.Start();
  ASSERT_NE(first.Port(), 0);
  TvTFTPServer second(first.Port(), 0x7F000001);
  try {
    second.Start();
    // FAIL leaves the test at once, so the checks after the try block run only when the exception
    // was thrown.
    FAIL() << "Start should throw";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "(TvTFTP) Fail to open socket!Please check if the network is ready.");
    EXPECT_EQ(e.HelpContext(), -1109);
  }
  EXPECT_FALSE(second.IsStarted());
  // While started, Start only moves the root.
  uint16_t port = first.Port();
  // Backslashes become slashes and a closing slash is added, while the bound port stays the same.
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
  // 4, -1100 and -1115 lie just outside the table's codes and give an empty text, not an error.
  EXPECT_EQ(TftpStatusText(4), "");
  EXPECT_EQ(TftpStatusText(-1100), "");
  EXPECT_EQ(TftpStatusText(-1115), "");
  TvTFTPMsg m;
  EXPECT_EQ(m.Status, -1111);
  EXPECT_EQ(m.StatusText, "(TvTFTP) Socket is not ready!");
}
}  // namespace
