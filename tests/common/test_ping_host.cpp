// Ping by host text: names, addresses and a name that resolves nowhere.
#include <gtest/gtest.h>
#include <unistd.h>

#include "common/Ping.h"
#include "platform/Icmp.h"
#include "support/Fixtures.h"
#include "support/RecordingPrompter.h"
#include "support/TestNetns.h"

namespace {

bool HaveIcmpSocket() {
  IcmpSocketKind kind;
  int fd = OpenIcmpSocket(IcmpSocketKind::kAuto, &kind);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

TEST(PingHost, AddressAndNameOfLoopback) {
  if (!HaveIcmpSocket()) GTEST_SKIP() << "no ICMP socket for this user";
  RecordingPrompter prompter;
  EXPECT_TRUE(Ping("127.0.0.1"));
  EXPECT_TRUE(Ping("localhost"));  // from the hosts file
  EXPECT_EQ(prompter.Count(), 0u);
}

// Run inside the namespace made by UnresolvableNameInNamespace, where a
// name lookup cannot leave the namespace.
TEST(InNetns, DISABLED_UnresolvableName) {
  RecordingPrompter prompter;
  EXPECT_FALSE(Ping("norvane-no-such-host.invalid"));
  ASSERT_EQ(prompter.Count(), 1u);
  EXPECT_EQ(prompter.Last().kind, RecordingPrompter::kShowMessage);
  EXPECT_EQ(prompter.Last().text, "Unable to resolve ");
  EXPECT_FALSE(Ping(""));
  EXPECT_EQ(prompter.Count(), 2u);
}

TEST(PingHost, UnresolvableNameInNamespace) {
  if (!IsRoot()) GTEST_SKIP() << "network namespaces need root";
  if (!HaveCommand("ip")) GTEST_SKIP() << "the ip command is not installed";
  TestNetns ns("resolve");
  if (!ns.Ok()) GTEST_SKIP() << ns.Error();
  std::string out;
  EXPECT_TRUE(ns.RunSelf("InNetns.DISABLED_UnresolvableName", &out)) << out;
}
