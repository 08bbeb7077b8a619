// The common library's text helpers, IntPower and WaitSeconds.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <string>
#include <vector>

#include "common/TextUtil.h"
#include "common/WaitSeconds.h"
#include "platform/Clock.h"

namespace {

// Checks the shared text helpers with tables of inputs and expected results, then integer powers
// and a wait that keeps the Qt event loop turning. Each table test loops over its rows and prints
// the source text when a row fails. The wait tests hang single-shot timers on the application
// object, so a QCoreApplication has to exist before they run.
TEST(TextHelpers, ReplaceAll) {
  struct Case {
    const char *source, *find, *replacement, *expected;
  } cases[] = {
      {"ABA", "A", "AA", "AABAA"},                           // a replacement is not searched again
      {"aaaa", "aa", "b", "bb"},                             // occurrences never overlap
      {"aaa", "aa", "b", "ba"},    {"abc", "", "x", "abc"},  // empty find
      {"abc", "d", "x", "abc"},    {"[MIN]-[MIN]", "[MIN]", "1", "1-1"},
      {"", "a", "b", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReplaceAll(c.source, c.find, c.replacement), c.expected) << c.source;
}

TEST(TextHelpers, SplitText) {
  struct Case {
    const char* text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"a,,b,", {"a", "", "b", ""}},
      {"", {}},
      {"abc", {"abc"}},
      {",", {"", ""}},
  };
  for (const auto& c : cases) {
    // The list starts with an entry so that the comparison shows SplitText appending to the
    // caller's list. Had it cleared the list first, "kept" would be gone; for the empty text
    // nothing is added.
    std::vector<std::string> list{"kept"};
    SplitText(c.text, ',', list);
    std::vector<std::string> expected{"kept"};
    expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
    EXPECT_EQ(list, expected) << c.text;
  }
}

// Positions count from 1, and the result is the position of the run's last character, not its
// length: "12ab" from 2 gives 2. A start of 0, a start past the end, or a first character outside
// the set gives 0.
TEST(TextHelpers, SpanOfChars) {
  struct Case {
    const char* text;
    int start;
    int expected;
  } cases[] = {
      {"12ab", 1, 2}, {"12ab", 2, 2}, {"12ab", 3, 0}, {"12", 3, 0},
      {"12", 0, 0},   {"", 1, 0},     {"999", 1, 3},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SpanOfChars(c.text, c.start, "0123456789"), c.expected) << c.text << " " << c.start;
}

TEST(TextHelpers, IndexOfString) {
  // The null pointer ends the table, since no count is passed.
  const char* const words[] = {"none", "WEP", "wpa", nullptr};
  EXPECT_EQ(IndexOfString(words, "WEP", true), 1);
  EXPECT_EQ(IndexOfString(words, "wep", true), -1);
  EXPECT_EQ(IndexOfString(words, "wep", false), 1);
  EXPECT_EQ(IndexOfString(words, "WPA", false), 2);
  EXPECT_EQ(IndexOfString(words, "wpa2", false), -1);
  EXPECT_EQ(IndexOfString(nullptr, "x", false), -1);
}

TEST(TextHelpers, EscapeControlCharsLeavesNoControlByte) {
  const struct {
    // A std::string is needed because one source holds a zero byte; its explicit length of 7 keeps
    // the "y" after it.
    std::string source, expected;
  } cases[] = {
      {"AP1.WR", "AP1.WR"},
      {"a\r\nb\tc", "a\\r\\nb\\tc"},
      {std::string("x\x1b[2J\0y", 7), "x\\x1B[2J\\x00y"},
      {"\x7f\x85\x9f\xa0\xff", "\\x7F\\x85\\x9F\xa0\xff"},  // C1 escaped, Latin-1 kept
      {"C:\\new", "C:\\\\new"},                             // a backslash cannot fake an escape
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeControlChars(c.source), c.expected) << c.source;
}

TEST(TextHelpers, IntPower) {
  EXPECT_EQ(IntPower(10, 0), 1);
  EXPECT_EQ(IntPower(0, 0), 1);
  EXPECT_EQ(IntPower(2, 10), 1024);
  EXPECT_EQ(IntPower(-3, 3), -27);
  EXPECT_EQ(IntPower(10, 9), 1000000000);
  EXPECT_EQ(IntPower(2, 31), INT32_MIN);  // 32-bit arithmetic wraps
  EXPECT_EQ(IntPower(2, 32), 0);
  EXPECT_EQ(IntPower(3, 21), 1870418611);  // 3^21 mod 2^32, as a signed 32-bit value
  EXPECT_EQ(IntPower(-1, 0xFFFFFFFFu), -1);
}

TEST(WaitSeconds, ZeroReturnsAtOnceWithoutProcessingEvents) {
  bool ran = false;
  QTimer::singleShot(0, QCoreApplication::instance(), [&] { ran = true; });
  // The timer is already due, so one round of event processing would set the flag. The later
  // processEvents call runs it while the captured local still exists.
  WaitSeconds(0);
  EXPECT_FALSE(ran);
  QCoreApplication::processEvents();
  EXPECT_TRUE(ran);
}

TEST(WaitSeconds, RunsOtherHandlersWhileItWaits) {
  bool ran = false;
  QTimer::singleShot(10, QCoreApplication::instance(), [&] { ran = true; });
  int64_t start = TickCount();
  WaitSeconds(1);
  EXPECT_TRUE(ran);
  // Allows 5 ms of timer slack, so 995 ms passes.
  EXPECT_GE(TickCount() - start, 1000 - 5);  // the wait is not cut short
}

}  // namespace
