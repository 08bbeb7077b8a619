// The widget-free tables of the radio rules: channel list texts into combo
// items, the country channels of 802.11g, which authentication type survives
// a change of AP mode, and what counts as a remote AP entry. Expected values
// come from the written rules.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RadioTestSupport.h"
#include "configform/RadioRules.h"

namespace {

using Items = std::vector<std::string>;

// A run of separators counts as one, and separators at either end add nothing: "1,,2, ,3," gives
// 1, 2 and 3, and ",," gives no items at all. A tab separates as a blank does.
TEST(ChannelItems, BlanksAndCommasBothSeparateAndNoItemIsEmpty) {
  const struct {
    const char* list;
    Items items;
  } cases[] = {
      {"36 40 44", {"36", "40", "44"}},
      {"36,40,44", {"36", "40", "44"}},
      {"36, 40 ,44", {"36", "40", "44"}},
      {" 1  2\t3 ", {"1", "2", "3"}},
      {"1,,2, ,3,", {"1", "2", "3"}},
      {",,", {}},
      {"", {}},
      {"149", {"149"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChannelItems(c.list), c.items) << '"' << c.list << '"';
  }
}

// A code without a table gives nullopt, not an empty text, so a caller can tell "no rule for this
// country" from a list. The whole code must match: "e" and "eux" do not count as "eu". "gb" has no
// entry here in either letter case.
TEST(CountryChannels11g, ThirteenOrElevenChannelsByCountryLetterCaseAside) {
  const std::string thirteen = "1 2 3 4 5 6 7 8 9 10 11 12 13";
  const std::string eleven = "1 2 3 4 5 6 7 8 9 10 11";
  for (const char* code : {"au", "sg", "me", "fr", "eu", "cn", "cz", "at", "vl", "hu", "ch"}) {
    EXPECT_EQ(CountryChannels11g(code), thirteen) << code;
  }
  for (const char* code : {"tw", "us", "u2", "la", "ca"}) {
    EXPECT_EQ(CountryChannels11g(code), eleven) << code;
  }
  EXPECT_EQ(CountryChannels11g("EU"), thirteen);
  EXPECT_EQ(CountryChannels11g("Us"), eleven);
  for (const char* code : {"", "jp", "gb", "GB", "e", "eux"}) {
    EXPECT_EQ(CountryChannels11g(code), std::nullopt) << code;
  }
}

// Three steps, tried in order. "Shared" is in the client items and stays. "WPA2-Personal" is not,
// but "WPA2-PSK" stands for the same device word and is taken. "WPA2-Enterprise" has no
// counterpart there, so the first item, "Open", is used. "Both" and "Open System/Shared Key" pair
// up in the same way.
TEST(KeptAuthType, SameWordElseSameDeviceWordElseTheFirstItem) {
  const Items& ap = radiotest::kApAuth;
  const Items& wds = radiotest::kWdsAuth;
  const Items& repeater = radiotest::kRepeaterAuth;
  const Items& client = radiotest::kClientAuth;
  // Ties the lists used in the cases below to what AuthTypesFor returns, so the cases speak for
  // the real items.
  EXPECT_EQ(AuthTypesFor(ApModeClass::kAccessPoint), ap);
  EXPECT_EQ(AuthTypesFor(ApModeClass::kWds), wds);
  EXPECT_EQ(AuthTypesFor(ApModeClass::kRepeater), repeater);
  EXPECT_EQ(AuthTypesFor(ApModeClass::kClient), client);

  const struct {
    const Items& items;
    const char* previous;
    const char* kept;
  } cases[] = {
      {client, "WPA-Personal", "WPA-PSK"},
      {client, "WPA2-Personal", "WPA2-PSK"},
      {client, "WPA-Auto-Personal", "WPA-Auto-PSK"},
      {client, "Shared", "Shared"},
      {client, "WPA2-Enterprise", "Open"},
      {client, "Open System/Shared Key", "Open"},
      {repeater, "Open System/Shared Key", "Both"},
      {repeater, "WPA2-PSK", "Open"},
      {ap, "Both", "Open System/Shared Key"},
      {ap, "WPA2-PSK", "WPA2-Personal"},
      {ap, "wpa2-personal", "WPA2-Personal"},
      {wds, "WPA-Auto-PSK", "WPA-Auto-Personal"},
      {wds, "WPA-Enterprise", "Open"},
      {ap, "", "Open"},
  };
  for (const auto& c : cases) {
    const int index = KeptAuthTypeIndex(c.items, c.previous);
    // Must stop the test here: a negative index cast to size_t would become a huge one and read
    // outside the vector.
    ASSERT_GE(index, 0) << c.previous;
    EXPECT_EQ(c.items[static_cast<size_t>(index)], c.kept) << c.previous;
  }
}

// An accepted entry comes back in upper case, so two spellings of one address compare equal. The
// form is strict: colons only, two digits in each pair (a blank does not stand in for a leading
// zero), and nothing after the sixth pair.
TEST(MacEntryText, SixPairsOfHexDigitsOnlyAndNeverAllZero) {
  const struct {
    const char* text;
    std::optional<std::string> entry;
  } cases[] = {
      {"00:A0:C5:12:34:5F", "00:A0:C5:12:34:5F"},
      {"00:a0:c5:12:34:5f", "00:A0:C5:12:34:5F"},
      {"00:00:00:00:00:01", "00:00:00:00:00:01"},
      {"00:00:00:00:00:00", std::nullopt},
      {"ZZ:11:22:33:44:55", std::nullopt},
      {"00A0C512345F", std::nullopt},
      {"00-A0-C5-12-34-5F", std::nullopt},
      {"00:A0:C5:12:34", std::nullopt},
      {"00:A0:C5:12:34:5F:", std::nullopt},
      {" 0:A0:C5:12:34:5F", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(MacEntryText(c.text), c.entry) << c.text;
}

}  // namespace
