// The local IPv4 interface list, checked against what `ip` reports.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/NetInterfaces.h"
#include "support/Fixtures.h"
#include "support/TestNetns.h"

namespace {

// Obtains the IPv4 interface list twice, once from the text of the ip command and once from
// GetNetInterfaces, and compares the two entry by entry. ParseIpAddr supplies addresses and masks,
// while LinkFlags and HasFlag supply the flags. One test does this on the host. Another fills a
// network namespace with bridges and a tunnel, then runs the disabled test inside it, where the
// same comparison is made.
struct IpAddr {
  std::string ifname, address, netmask;
};

std::string PrefixToMask(int prefix) {
  // Prefix 0 is handled apart because shifting a 32-bit value by 32 is undefined. For prefix 20
  // the shift is 12, giving 0xFFFFF000, which prints as 255.255.240.0.
  uint32_t m = prefix == 0 ? 0 : 0xFFFFFFFFu << (32 - prefix);
  return std::to_string(m >> 24) + "." + std::to_string((m >> 16) & 255) + "." +
         std::to_string((m >> 8) & 255) + "." + std::to_string(m & 255);
}

// Parses `ip -4 -o addr`: "N: ifname    inet a.b.c.d/len ...".
std::vector<IpAddr> ParseIpAddr(const std::string& text) {
  std::vector<IpAddr> list;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream f(line);
    std::string index, ifname, family, cidr;
    // Lines with fewer than four words or another family are passed over.
    if (!(f >> index >> ifname >> family >> cidr) || family != "inet") continue;
    size_t slash = cidr.find('/');
    IpAddr a;
    // ip prints some links as name@peer, and only the part before the @ is the interface name.
    // Without an @, find returns npos and the whole name is kept.
    a.ifname = ifname.substr(0, ifname.find('@'));
    a.address = cidr.substr(0, slash);
    a.netmask = PrefixToMask(slash == std::string::npos ? 32 : std::stoi(cidr.substr(slash + 1)));
    list.push_back(a);
  }
  return list;
}

// The flag words of `ip -o link show dev X`: "N: X: <LOOPBACK,UP,LOWER_UP> ...".
std::string LinkFlags(const std::string& ifname, const TestNetns* ns) {
  std::string out;
  std::string cmd = "ip -o link show dev " + ifname;
  if (ns) {
    ns->Exec(cmd, &out);
  } else {
    RunCommand(cmd, &out);
  }
  size_t lt = out.find('<'), gt = out.find('>');
  if (lt == std::string::npos || gt == std::string::npos) return "";
  // The added commas let the first and last flags be found like those between them.
  return "," + out.substr(lt + 1, gt - lt - 1) + ",";
}

bool HasFlag(const std::string& flags, const char* word) {
  // Searching with a comma on each side matches whole words only, so LOWER_UP does not pass for
  // UP.
  return flags.find(std::string(",") + word + ",") != std::string::npos;
}

// Compares GetNetInterfaces with `ip -4 -o addr` in order, flags included.
void ExpectMatchesIp(const TestNetns* ns) {
  std::string out;
  int rc = ns ? ns->Exec("ip -4 -o addr", &out) : RunCommand("ip -4 -o addr", &out);
  ASSERT_EQ(rc, 0) << out;
  std::vector<IpAddr> expected = ParseIpAddr(out);
  // GetNetInterfaces takes no namespace argument and reports on the one this process is in. Both
  // callers pass null, so that ip looks at the same one.
  std::vector<TvNetInterface> got = GetNetInterfaces();
  // The loop indexes both lists together, so unequal lengths must stop here.
  ASSERT_EQ(got.size(), expected.size()) << out;
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(expected[i].ifname + " " + expected[i].address);
    EXPECT_EQ(got[i].Address, expected[i].address);
    EXPECT_EQ(got[i].Netmask, expected[i].netmask);
    std::string flags = LinkFlags(expected[i].ifname, ns);
    EXPECT_EQ(got[i].Up, HasFlag(flags, "UP")) << flags;
    EXPECT_EQ(got[i].BroadcastSupported, HasFlag(flags, "BROADCAST")) << flags;
    EXPECT_EQ(got[i].Loopback, HasFlag(flags, "LOOPBACK")) << flags;
    // ip spells this flag with a single T in the middle.
    EXPECT_EQ(got[i].PointToPoint, HasFlag(flags, "POINTOPOINT")) << flags;
    EXPECT_EQ(got[i].MulticastSupported, HasFlag(flags, "MULTICAST")) << flags;
  }
}

}  // namespace

TEST(NetInterfaces, MatchesIpOnThisHost) {
  if (!HaveCommand("ip")) GTEST_SKIP() << "the ip command is not installed";
  ExpectMatchesIp(nullptr);
}

// Runs inside the namespace made by ManyInterfacesInNamespace.
TEST(InNetns, DISABLED_InterfacesMatchIp) {
  // Null is right here too, because this process already runs inside the namespace.
  ExpectMatchesIp(nullptr);
  std::vector<TvNetInterface> got = GetNetInterfaces();
  ASSERT_FALSE(got.empty());
  // This needs loopback to be up with its address before the test starts; in a new network
  // namespace it begins down.
  EXPECT_EQ(got[0].Address, "127.0.0.1");
  EXPECT_TRUE(got[0].Loopback);
  EXPECT_TRUE(got[0].Up);
}

// A host with more than ten IPv4 addresses gets every one of them listed;
// up and down bridges and a point-to-point tunnel show their flags.
TEST(NetInterfaces, ManyInterfacesInNamespace) {
  if (!IsRoot()) GTEST_SKIP() << "network namespaces need root";
  if (!HaveCommand("ip")) GTEST_SKIP() << "the ip command is not installed";
  TestNetns ns("ifaces");
  if (!ns.Ok()) GTEST_SKIP() << ns.Error();
  std::string out;
  // Bridge i gets 10.66.i.1 with prefix 16 + i, so masks run from /16 on nvd0 to /27 on nvd11. Odd
  // bridges are set up and even ones stay down, which gives both states of the UP flag.
  for (int i = 0; i < 12; ++i) {
    std::string dev = "nvd" + std::to_string(i);
    ASSERT_EQ(ns.Exec("ip link add " + dev + " type bridge && ip addr add 10.66." +
                          std::to_string(i) + ".1/" + std::to_string(16 + i) + " dev " + dev +
                          (i % 2 ? " && ip link set " + dev + " up" : ""),
                      &out),
              0)
        << out;
  }
  // The tunnel has a peer address, which exercises the slashless form in ParseIpAddr as well as
  // the point-to-point flag.
  ASSERT_EQ(
      ns.Exec("ip tuntap add dev nvp0 mode tun && ip addr add 10.67.0.1 peer 10.67.0.2 dev nvp0",
              &out),
      0)
      << out;
  // GoogleTest leaves out tests with the DISABLED_ prefix by default, so the inner test is named
  // here and its output is shown if it fails.
  EXPECT_TRUE(ns.RunSelf("InNetns.DISABLED_InterfacesMatchIp", &out)) << out;
}
