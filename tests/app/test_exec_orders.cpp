// The command sequences the Set IP and firmware upgrade drivers queue,
// compared with the orders the operations are documented to run in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QueueFixture.h"
#include "app/CmdExec.h"
#include "app/CmdQueue.h"
#include "app/Main.h"
#include "app/SetIP.h"

namespace {

class OrderTest : public TwoRowOrderTest {
 protected:
  void SetUp() override {
    TwoRowOrderTest::SetUp();
    form->ExeDir = "/opt/nv/";
    form->FWDownloadTime = 6000;
    form->FWFlashUpdateTime = 7000;
  }
};

TEST_F(OrderTest, FirmwareUpgradeOfTwoDevices) {
  QueueFirmwareUpgrade(*form, rows, "/images/fw 2.bin");
  // Each entry is an opcode with A or B for its row; a bare number is a command without a row,
  // such as the wait, 2, which comes once for both devices.
  EXPECT_EQ(Order(), SplitOrder("15 A, 20 A, 15 B, 20 B, 2, 5, 11 A, 22 A, 11 B, 22 B, 6, 1, 10 A, "
                                "18 A, 10 B, 18 B"));
  const struct {
    // Position in the order above: 0 is "15 A", 4 the wait and 13 "18 A". The 6500 of entry 0 is
    // FWDownloadTime, 6000, plus 500.
    size_t index;
    int32_t arg;
    std::vector<std::string> params;
  } details[] = {
      {0, 6500, {"secret", "/images/fw 2.bin"}},
      {1, 0, {"secret"}},
      {4, 7500, {".."}},  // FWFlashUpdateTime + TimingTolerance
      {5, 0, {}},
      {6, 0, {"1"}},
      {7, 0, {"secret"}},
      {10, 0, {"0"}},
      {11, 3000, {}},
      {12, 0, {"..", "....."}},
      {13, 0, {"/opt/nv/Config/Temp/00A0C5000001.ORI", "/opt/nv/Config/Temp/00A0C5000001.RD"}},
  };
  for (const auto& d : details) {
    SCOPED_TRACE(d.index);
    const Command* c = queue->Peek(d.index);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Arg, d.arg);
    EXPECT_EQ(c->Params, d.params);
  }
}

// Without a tolerance the wait would come to 7000, no longer than the flash time itself; it then
// gets the margin instead, so that it outlasts the request.
TEST_F(OrderTest, FlashWaitNeverShorterThanTheFlashRequest) {
  form->TimingTolerance = 0;
  QueueFirmwareUpgrade(*form, {rows[0]}, "/fw.bin");
  // With one row only "15 A, 20 A" comes before the wait, so it is entry 2 and not 4.
  const Command* wait = queue->Peek(2);
  ASSERT_EQ(wait->Op, opWaitStatus);
  EXPECT_EQ(wait->Arg, 7000 + kAckWaitMarginTicks);
}

TEST_F(OrderTest, SetIPOfTwoDevices) {
  QueueSetIPRequests(*form, rows, {"10.0.0.20", "10.0.0.21"}, "255.255.255.0");
  EXPECT_EQ(Order(), SplitOrder("11 A, 13 A, 11 B, 13 B, 2, 2, 10 A, 10 B"));
  EXPECT_EQ(queue->Peek(0)->Params, std::vector<std::string>{"0"});
  // Entry 3 is "13 B": addresses go to rows by position, the second to the second row.
  EXPECT_EQ(queue->Peek(3)->Params,
            (std::vector<std::string>{"secret", "10.0.0.21", "255.255.255.0"}));
  // The first wait covers the Set IP request's time-out, HelmSetTimeout + 500.
  EXPECT_EQ(queue->Peek(4)->Arg, 1000 + kAckWaitMarginTicks);
  EXPECT_EQ(queue->Peek(4)->Params, std::vector<std::string>{".."});
  EXPECT_EQ(queue->Peek(5)->Arg, 6500);
  EXPECT_EQ(queue->Peek(6)->Params, (std::vector<std::string>{".....", "OK"}));
  // Marked at once; the address cells wait for the acknowledgement.
  EXPECT_EQ(GetRowField(rows[0], "Status"), ".....");
  EXPECT_EQ(GetRowField(rows[0], "IP Address"), "10.0.0.2");
}

// Backslashes count as separators and come out as slashes. A file directly under the root gives
// the same empty folder as a bare name, and a path that ends in a separator gives an empty name.
TEST(TftpPathSplit, AtTheLastSeparator) {
  const struct {
    const char* path;
    const char* folder;
    const char* name;
  } cases[] = {
      {"/opt/nv/Config/Temp/00A0C5000001.WR", "/opt/nv/Config/Temp", "00A0C5000001.WR"},
      {"C:\\nv\\Config\\Temp\\x.RD", "C:/nv/Config/Temp", "x.RD"},
      {"fw.img", "", "fw.img"},
      {"/fw.img", "", "fw.img"},
      {"/a/b/", "/a/b", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const TftpPath p = SplitTftpPath(c.path);
    EXPECT_EQ(p.folder, c.folder);
    EXPECT_EQ(p.name, c.name);
  }
}

}  // namespace
