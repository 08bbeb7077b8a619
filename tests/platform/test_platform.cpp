// Clock, timers, waits, guarded calls, paths and real UDP sockets on loopback.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>

#include "platform/Clock.h"
#include "platform/Guard.h"
#include "platform/Paths.h"
#include "platform/Timer.h"
#include "platform/UdpSocket.h"
#include "platform/Wait.h"
#include "support/Fixtures.h"

TEST(Timer, IntervalZeroNeverFires) {
  Timer t;
  int fired = 0;
  t.OnTimer = [&] { ++fired; };
  t.SetInterval(0);
  t.SetEnabled(true);
  PumpFor(60);
  EXPECT_EQ(fired, 0);
  // Enabled was set while the interval was 0 and is not set again, so a nonzero interval alone has
  // to start the ticks.
  t.SetInterval(5);
  PumpFor(60);
  EXPECT_GT(fired, 0);
}

TEST(Guard, ExceptionInTimerReachesDisplay) {
  std::string shown;
  auto prev = SetExceptionDisplay([&](const std::string& m) { shown = m; });
  Timer t;
  t.SetInterval(5);
  t.OnTimer = [&] {
    // Switched off before the throw, because nothing after the throw runs and the 5 ms timer could
    // otherwise fire again during the pumping.
    t.SetEnabled(false);
    throw Exception("boom", -3);
  };
  // Pumps at most 50 rounds of 10 ms, about half a second, and stops early once a message has
  // arrived.
  for (int i = 0; i < 50 && shown.empty(); ++i) PumpFor(10);
  // The installed handler refers to the local string, so the previous one goes back before the
  // test can end.
  SetExceptionDisplay(prev);
  EXPECT_EQ(shown, "boom");
}

TEST(Wait, ZeroReturnsAtOnceAndWaitsNest) {
  int64_t t0 = TickCount();
  PumpFor(0);
  EXPECT_LT(TickCount() - t0, 5);
  Timer inner;
  bool nested = false;
  inner.SetInterval(5);
  inner.OnTimer = [&] {
    inner.SetEnabled(false);
    // This wait runs inside the outer PumpFor(80): the timer fires after about 5 ms and waits 20
    // more, which leaves room for the inner wait to return first.
    PumpFor(20);
    nested = true;
  };
  PumpFor(80);
  EXPECT_TRUE(nested);
}

TEST(Ipv4, StrictParse) {
  struct Case {
    const char* text;
    bool ok;
    uint32_t value;
  } cases[] = {
      {"0.0.0.0", true, 0},
      {"255.255.255.255", true, 0xffffffff},
      {"192.168.1.254", true, 0xc0a801fe},
      {"256.1.1.1", false, 0},
      {"1.2.3", false, 0},
      {"1.2.3.4.", false, 0},
      {" 1.2.3.4", false, 0},
      {"1..2.3", false, 0},
      {"", false, 0},
      {"1.2.3.0004", false, 0},
  };
  for (const auto& c : cases) {
    uint32_t v = 0;
    EXPECT_EQ(ParseIPv4(c.text, &v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
      EXPECT_EQ(FormatIPv4(v), c.text);
    }
  }
}

TEST(UdpSocket, LoopbackDatagramsAndTrueSize) {
  UdpSocket a, b;
  std::string err;
  // Port 0 lets the kernel choose a free port, which LocalPort then reports; 0x7f000001 is
  // 127.0.0.1.
  ASSERT_TRUE(a.Open(0x7f000001, 0, false, &err)) << err;
  ASSERT_TRUE(b.Open(0x7f000001, 0, false, &err)) << err;
  std::vector<UdpDatagram> got;
  b.OnDatagram = [&](const UdpDatagram& d) { got.push_back(d); };
  // 70000 - 28 - 8 is 69964, so the size is 65507: the 65535 byte IPv4 limit less 20 bytes of IP
  // header and 8 of UDP header.
  std::string big(70000 - 28 - 8 > 65507 ? 65507 : 1000, 'x');
  ASSERT_TRUE(a.SendTo("abc", 3, 0x7f000001, b.LocalPort(), &err)) << err;
  ASSERT_TRUE(a.SendTo(big.data(), big.size(), 0x7f000001, b.LocalPort(), &err)) << err;
  for (int i = 0; i < 100 && got.size() < 2; ++i) PumpFor(10);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].trueSize, 3u);
  EXPECT_EQ(std::string(got[0].data.begin(), got[0].data.end()), "abc");
  EXPECT_EQ(got[0].fromPort, a.LocalPort());
  EXPECT_EQ(got[1].trueSize, big.size());
}

TEST(UdpSocket, PortInUseFails) {
  UdpSocket a, b;
  std::string err;
  ASSERT_TRUE(a.Open(0x7f000001, 0, false, &err));
  EXPECT_FALSE(b.Open(0x7f000001, a.LocalPort(), false, &err));
  EXPECT_FALSE(err.empty());
}

TEST(Paths, AtomicWriteIsPrivateAndComplete) {
  TempDir dir;
  std::string p = dir.File("secret.ini");
  ASSERT_TRUE(WriteFileAtomic(p, "a=1\r\n"));
  struct stat st{};
  ASSERT_EQ(stat(p.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::string back;
  ASSERT_TRUE(ReadFile(p, &back));
  EXPECT_EQ(back, "a=1\r\n");
  // Missing parent folders are not created; the write fails instead.
  EXPECT_FALSE(WriteFileAtomic(dir.File("no/such/dir/x"), "y"));
  EXPECT_EQ(ToNativePath("Config\\Temp\\a.RD"), "Config/Temp/a.RD");
  EXPECT_EQ(BaseName("a\\b/c.txt"), "c.txt");
  // DirName keeps the closing separator and leaves it a backslash, unlike ToNativePath.
  EXPECT_EQ(DirName("a/b\\c.txt"), "a/b\\");
}
