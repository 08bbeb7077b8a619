// The action-message log: stamped lines with an injected time of day, in
// normal and in debug mode, appended with the last line selected.
#include <gtest/gtest.h>

#include "app/Main.h"

namespace {

class LogTest : public testing::Test {
 protected:
  void SetUp() override {
    SetLogTimeSource([this] { return now_; });
  }
  void TearDown() override { SetLogTimeSource({}); }
  TimeOfDay now_;
  TMainForm form_;
};

TEST_F(LogTest, StampInNormalAndDebugMode) {
  const struct {
    TimeOfDay t;
    const char* normal;
    const char* debug;
  } cases[] = {
      {{9, 5, 3, 47}, "09:05 03'04 abc", "09:05 03'047 abc"},
      {{0, 0, 0, 0}, "00:00 00'00 abc", "00:00 00'000 abc"},
      {{23, 59, 59, 999}, "23:59 59'99 abc", "23:59 59'999 abc"},
      {{12, 30, 7, 9}, "12:30 07'00 abc", "12:30 07'009 abc"},  // hundredths: 9 ms is 0
  };
  for (const auto& c : cases) {
    now_ = c.t;
    form_.DebugMode = false;
    LogMessage(&form_, "abc");
    form_.DebugMode = true;
    LogMessage(&form_, "abc");
  }
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    expected.push_back(c.normal);
    expected.push_back(c.debug);
  }
  EXPECT_EQ(form_.MO_ActionMessage->Items(), expected);
}

TEST_F(LogTest, LinesAppendAndTheLastIsSelected) {
  now_ = {8, 0, 0, 0};
  LogMessage(&form_, "001122334455 Helm Ack: Set IP Not Done!");
  EXPECT_EQ(form_.MO_ActionMessage->ItemIndex(), 0);
  LogMessage(&form_, "");  // an empty text still gives its stamp
  LogMessage(&form_, "third");
  ASSERT_EQ(form_.MO_ActionMessage->Count(), 3);
  EXPECT_EQ(form_.MO_ActionMessage->Item(0), "08:00 00'00 001122334455 Helm Ack: Set IP Not Done!");
  EXPECT_EQ(form_.MO_ActionMessage->Item(1), "08:00 00'00 ");
  EXPECT_EQ(form_.MO_ActionMessage->ItemIndex(), 2);
  LogMessage(nullptr, "nowhere");  // no form: nothing happens
}

TEST(LogClock, LocalTimeIsInRange) {
  TimeOfDay t = LocalTimeOfDay();
  EXPECT_GE(t.Hour, 0);
  EXPECT_LE(t.Hour, 23);
  EXPECT_LE(t.Minute, 59);
  EXPECT_LE(t.Second, 59);
  EXPECT_LE(t.Millisecond, 999);
}

}  // namespace
