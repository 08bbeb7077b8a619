// ICMP echo: the checksum, the request layout, reply matching, and real
// pings of the kernel's own echo on loopback and inside a test namespace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/Clock.h"
#include "platform/Icmp.h"
#include "platform/UdpSocket.h"
#include "support/Fixtures.h"
#include "support/TestNetns.h"

namespace {

uint32_t Addr(const char* text) {
  uint32_t a = 0;
  EXPECT_TRUE(ParseIPv4(text, &a)) << text;
  return a;
}

// The checksum as it lies in the packet: low byte first.
std::vector<uint8_t> WireChecksum(const std::vector<uint8_t>& bytes) {
  uint16_t c = InternetChecksum(bytes.data(), bytes.size());
  return {static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>(c >> 8)};
}

}  // namespace

TEST(InternetChecksum, Rfc1071ExampleAndEdges) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> wire;
  };
  const Case cases[] = {
      // RFC 1071 section 3: the sum of these bytes is ddf2, its complement 220d.
      {"rfc1071", {0x00, 0x01, 0xf2, 0x03, 0xf4, 0xf5, 0xf6, 0xf7}, {0x22, 0x0d}},
      {"odd length pads a zero byte", {0x01, 0x02, 0x03}, {0xfb, 0xfd}},
      {"carries fold back", {0xff, 0xff, 0xff, 0xff, 0x00, 0x02}, {0xff, 0xfd}},
      {"empty", {}, {0xff, 0xff}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WireChecksum(c.bytes), c.wire);
  }
  // A message with its checksum in place sums to zero (RFC 1071 section 1).
  std::vector<uint8_t> msg = {0x00, 0x01, 0xf2, 0x03, 0xf4, 0xf5, 0xf6, 0xf7, 0x22, 0x0d};
  EXPECT_EQ(InternetChecksum(msg.data(), msg.size()), 0);
}

TEST(EchoRequest, LayoutAndSequence) {
  uint8_t a[kEchoRequestSize], b[kEchoRequestSize];
  int64_t before = TickCount();
  EchoId ida = FillEchoRequest(a);
  EchoId idb = FillEchoRequest(b);
  EXPECT_EQ(a[0], 8);
  EXPECT_EQ(a[1], 0);
  EXPECT_EQ(InternetChecksum(a, sizeof a), 0) << "checksum field";
  uint16_t pid = static_cast<uint16_t>(::getpid() & 0xFFFF);
  EXPECT_EQ(a[4] | (a[5] << 8), pid);
  EXPECT_EQ(ida.identifier, pid);
  EXPECT_EQ(a[6] | (a[7] << 8), ida.sequence);
  EXPECT_EQ(static_cast<uint16_t>(ida.sequence + 1), idb.sequence);
  uint32_t payload = static_cast<uint32_t>(a[8] | (a[9] << 8) | (a[10] << 16)) |
                     (static_cast<uint32_t>(a[11]) << 24);
  EXPECT_GE(payload, static_cast<uint32_t>(before));
  EXPECT_LE(payload, static_cast<uint32_t>(TickCount()));
}

// A raw socket sees every ICMP packet of the host: only the echo reply to
// this very request counts.
TEST(EchoReply, MatchesOnlyOurReply) {
  const EchoId ours{0x1234, 0x0007};
  struct Case {
    const char* name;
    int headerWords;  // IHL
    uint8_t type;
    EchoId id;
    size_t icmpLength;
    bool expected;
  };
  const Case cases[] = {
      {"our reply", 5, 0, ours, 12, true},
      {"our reply after IP options", 6, 0, ours, 12, true},
      {"our own request seen on loopback", 5, 8, ours, 12, false},
      {"destination unreachable", 5, 3, ours, 12, false},
      {"another process's ping", 5, 0, {0x4321, 0x0007}, 12, false},
      {"late reply of the previous round", 5, 0, {0x1234, 0x0006}, 12, false},
      {"truncated reply", 5, 0, ours, 11, false},
      {"header length below 20 bytes", 4, 0, ours, 12, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    size_t header = static_cast<size_t>(c.headerWords) * 4;
    std::vector<uint8_t> packet(header + c.icmpLength, 0);
    packet[0] = static_cast<uint8_t>(0x40 | c.headerWords);
    uint8_t* icmp = packet.data() + header;
    icmp[0] = c.type;
    if (c.icmpLength >= 8) {
      icmp[4] = c.id.identifier & 0xFF;
      icmp[5] = c.id.identifier >> 8;
      icmp[6] = c.id.sequence & 0xFF;
      icmp[7] = c.id.sequence >> 8;
    }
    bool matched = IsEchoReply(packet.data(), packet.size()) &&
                   IsEchoReplyTo(icmp, packet.size() - header, ours);
    EXPECT_EQ(matched, c.expected);
  }
}

TEST(Ping, KernelEchoOnLoopbackIsPresent) {
  IcmpSocketKind kind;
  int fd = OpenIcmpSocket(IcmpSocketKind::kAuto, &kind);
  if (fd < 0) GTEST_SKIP() << "no ICMP socket for this user (see net.ipv4.ping_group_range)";
  ::close(fd);
  uint8_t probe[kEchoRequestSize];
  uint16_t first = FillEchoRequest(probe).sequence;
  EXPECT_TRUE(PingAddress(Addr("127.0.0.1")));
  EXPECT_TRUE(PingAddress(Addr("127.0.0.1"), kind));
  // Three requests per ping, numbered on from one program-wide counter.
  EXPECT_EQ(FillEchoRequest(probe).sequence, static_cast<uint16_t>(first + 7));
}

// Run inside the namespace made by AbsentHostAndDatagramSocketInNamespace.
TEST(InNetns, DISABLED_Ping) {
  // Nobody has 10.77.0.2: three unanswered requests, about three seconds.
  EXPECT_FALSE(PingAddress(Addr("10.77.0.2")));
  // No route at all: the sends fail.
  EXPECT_FALSE(PingAddress(Addr("198.51.100.7")));
  // The unprivileged datagram socket: the kernel picks the identifier.
  EXPECT_TRUE(PingAddress(Addr("127.0.0.1"), IcmpSocketKind::kDatagram));
  EXPECT_TRUE(PingAddress(Addr("10.77.0.1"), IcmpSocketKind::kDatagram));
  EXPECT_TRUE(PingAddress(Addr("10.77.0.1"), IcmpSocketKind::kRaw));
}

// Run as an unprivileged user inside the same namespace: no raw socket, so
// the datagram socket that ping_group_range allows is used.
TEST(InNetns, DISABLED_PingAsNormalUser) {
  ASSERT_NE(::geteuid(), 0u);
  IcmpSocketKind kind = IcmpSocketKind::kAuto;
  int fd = OpenIcmpSocket(IcmpSocketKind::kAuto, &kind);
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_EQ(kind, IcmpSocketKind::kDatagram);
  EXPECT_LT(OpenIcmpSocket(IcmpSocketKind::kRaw, &kind), 0);
  EXPECT_TRUE(PingAddress(Addr("127.0.0.1")));
  EXPECT_TRUE(PingAddress(Addr("10.77.0.1")));
}

TEST(Ping, AbsentHostAndDatagramSocketInNamespace) {
  if (!IsRoot()) GTEST_SKIP() << "network namespaces need root";
  if (!HaveCommand("ip")) GTEST_SKIP() << "the ip command is not installed";
  TestNetns ns("ping");
  if (!ns.Ok()) GTEST_SKIP() << ns.Error();
  std::string out;
  // ping_group_range belongs to the namespace: allowing root's group here
  // changes nothing outside it.
  ASSERT_EQ(ns.Exec("ip link add nvbr0 type bridge && ip addr add 10.77.0.1/24 dev nvbr0 && "
                    "ip link set nvbr0 up && "
                    "echo \"0 2147483647\" > /proc/sys/net/ipv4/ping_group_range",
                    &out),
            0)
      << out;
  EXPECT_TRUE(ns.RunSelf("InNetns.DISABLED_Ping", &out)) << out;
  if (!HaveCommand("setpriv")) GTEST_SKIP() << "setpriv is not installed";
  const std::string asNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups --";
  if (RunCommand(asNobody + " test -x '" + TestNetns::SelfExe() + "'") != 0) {
    GTEST_SKIP() << "the unprivileged user cannot run this test program";
  }
  EXPECT_TRUE(ns.RunSelf("InNetns.DISABLED_PingAsNormalUser", &out, asNobody)) << out;
}
