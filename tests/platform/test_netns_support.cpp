// The test support's network namespace: a namespace that cannot be made, or
// whose set-up fails half-way, leaves nothing behind and names the reason
// from `ip`, so the tests built on it skip with that reason.
#include <gtest/gtest.h>

#include <string>

#include "support/Fixtures.h"
#include "support/TestNetns.h"

namespace {

bool Listed(const std::string& name) {
  std::string out;
  RunCommand("ip netns list 2>&1", &out);
  return out.find(name) != std::string::npos;
}

TEST(TestNetns, MadeThenRemovedWithEverythingInside) {
  if (!IsRoot() || !HaveCommand("ip")) GTEST_SKIP() << "needs root and the ip command";
  std::string name;
  {
    TestNetns ns("support-ok", {"ip link add nvsup0 type bridge"});
    ASSERT_TRUE(ns.Ok()) << ns.Error();
    EXPECT_TRUE(ns.Error().empty());
    name = ns.Name();
    EXPECT_TRUE(Listed(name));
    std::string out;
    EXPECT_EQ(ns.Exec("ip link show nvsup0", &out), 0) << out;
  }
  EXPECT_FALSE(Listed(name));
}

TEST(TestNetns, FailuresLeaveNothingAndNameTheIpError) {
  if (!IsRoot() || !HaveCommand("ip")) GTEST_SKIP() << "needs root and the ip command";
  const struct {
    const char* tag;
    std::vector<std::string> steps;
    const char* failing;  // the command the error names
  } cases[] = {
      // `ip netns add` refuses a name holding '/'.
      {"bad/name", {}, "ip netns add"},
      // Made, then a later step fails: the namespace goes again.
      {"support-step",
       {"ip link add nvsup1 type bridge", "ip link set nosuchlink up"},
       "ip link set nosuchlink up"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    std::string name;
    {
      TestNetns ns(c.tag, c.steps);
      name = ns.Name();
      EXPECT_FALSE(ns.Ok());
      EXPECT_NE(ns.Error().find(c.failing), std::string::npos) << ns.Error();
      // What ip said follows the command.
      EXPECT_GT(ns.Error().size(), std::string(c.failing).size() + name.size() + 8) << ns.Error();
      EXPECT_FALSE(Listed(name)) << "left behind at once";
    }
    EXPECT_FALSE(Listed(name));
  }
  std::string links;
  RunCommand("ip -o link show 2>&1", &links);
  EXPECT_EQ(links.find("nvsup1"), std::string::npos) << "a link made inside went with it";
}

}  // namespace
