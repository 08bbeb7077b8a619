/*
 * Turns the texts of the radio settings into lists, classes and checked values, without touching a
 * widget or keeping state. An AP mode's text goes through ClassOfApMode to AuthTypesFor, and
 * KeptAuthTypeIndex then finds the earlier authentication choice in the new list. Channel lists
 * are held as one spaced string, the form ChannelItems splits.
 */
#include "configform/RadioRules.h"

#include "config/ConfigWords.h"

namespace {

constexpr const char* kChannels1To13 = "1 2 3 4 5 6 7 8 9 10 11 12 13";
constexpr const char* kChannels1To11 = "1 2 3 4 5 6 7 8 9 10 11";

struct CountryChannels {
  const char* code;
  const char* channels;
};

// 802.11g channels by country.
const CountryChannels kCountries[] = {
    {"au", kChannels1To13}, {"sg", kChannels1To13}, {"me", kChannels1To13}, {"fr", kChannels1To13},
    {"eu", kChannels1To13}, {"cn", kChannels1To13}, {"cz", kChannels1To13}, {"at", kChannels1To13},
    {"vl", kChannels1To13}, {"hu", kChannels1To13}, {"ch", kChannels1To13}, {"tw", kChannels1To11},
    {"us", kChannels1To11}, {"u2", kChannels1To11}, {"la", kChannels1To11}, {"ca", kChannels1To11},
};

// The cast matters where char is signed: bytes from 0x80 up would be negative and count as
// separators.
bool IsChannelSeparator(char c) { return c == ',' || static_cast<unsigned char>(c) <= ' '; }

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

}  // namespace

// Runs of separators yield no empty items: "1, 6 11 " gives "1", "6" and "11", and the trailing
// space ends in an empty stretch that the length test drops.
std::vector<std::string> ChannelItems(std::string_view list) {
  std::vector<std::string> items;
  size_t i = 0;
  while (i < list.size()) {
    while (i < list.size() && IsChannelSeparator(list[i])) ++i;
    const size_t start = i;
    while (i < list.size() && !IsChannelSeparator(list[i])) ++i;
    if (i > start) items.emplace_back(list.substr(start, i - start));
  }
  return items;
}

// Case does not matter, so "US" finds "us" and gives channels 1 to 11. An unlisted code gives
// nullopt, not a default list.
std::optional<std::string> CountryChannels11g(std::string_view country) {
  const std::string code = LowerAscii(country);
  for (const CountryChannels& c : kCountries) {
    if (code == c.code) return std::string(c.channels);
  }
  return std::nullopt;
}

SuperAChannels ChannelsForSuperA(std::string_view superA) {
  if (superA == "Disable" || superA == "Super A without Turbo" || superA == "Enable") {
    return SuperAChannels::kPlain;
  }
  if (superA == "Super A with Static Turbo") return SuperAChannels::kStatic;
  if (superA == "Super A with Dynamic Turbo") return SuperAChannels::kDynamic;
  // Unrecognised text, including another letter case, gets its own result instead of passing for
  // one of the settings above.
  return SuperAChannels::kUnchanged;
}

ApModeClass ClassOfApMode(std::string_view mode) {
  if (mode == "WDS with AP" || mode == "WDS" || mode == "PtP Bridge" || mode == "PtMP Bridge") {
    return ApModeClass::kWds;
  }
  if (mode == "AP Repeater") return ApModeClass::kRepeater;
  if (mode == "AP Client") return ApModeClass::kClient;
  // "Access Point" lands here, and so does any text not matched exactly above.
  return ApModeClass::kAccessPoint;
}

std::vector<std::string> AuthTypesFor(ApModeClass modeClass) {
  switch (modeClass) {
    case ApModeClass::kWds:
      return {"Open",         "Shared",        "Open System/Shared Key",
              "WPA-Personal", "WPA2-Personal", "WPA-Auto-Personal"};
    case ApModeClass::kRepeater:
      return {"Open", "Shared", "Both"};
    case ApModeClass::kClient:
      return {"Open", "Shared", "WPA-PSK", "WPA2-PSK", "WPA-Auto-PSK"};
    // Leaves the switch for the full list below, so no class ends up with an empty list.
    case ApModeClass::kAccessPoint:
      break;
  }
  return {"Open",
          "Shared",
          "Open System/Shared Key",
          "WPA-Enterprise",
          "WPA-Personal",
          "WPA2-Enterprise",
          "WPA2-Personal",
          "WPA-Auto-Enterprise",
          "WPA-Auto-Personal"};
}

// Tries the same text in any case first, then the same device word. The first match wins; without
// one the result is 0, which is a usable index only if items is not empty.
int KeptAuthTypeIndex(const std::vector<std::string>& items, std::string_view previous) {
  const std::string same = LowerAscii(previous);
  for (size_t i = 0; i < items.size(); ++i) {
    if (LowerAscii(items[i]) == same) return static_cast<int>(i);
  }
  // The device word is what the writer sends, so two display words that
  // send the same word are one authentication type.
  const std::string word = WriteWord(ConfigWords::AuthType, previous);
  // Without this test, a previous text with no device word would match the first item that has
  // none either.
  if (!word.empty()) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (WriteWord(ConfigWords::AuthType, items[i]) == word) return static_cast<int>(i);
    }
  }
  return 0;
}

// Accepts exactly 17 characters and returns them with a to f in upper case, so one address has one
// spelling when lists are searched for it.
std::optional<std::string> MacEntryText(std::string_view text) {
  constexpr size_t kGroups = 6;
  constexpr size_t kLength = kGroups * 3 - 1;  // "AA:BB:CC:DD:EE:FF"
  if (text.size() != kLength) return std::nullopt;
  std::string mac;
  bool allZero = true;
  for (size_t i = 0; i < kLength; ++i) {
    const char c = text[i];
    // Counting from 0, the colons sit at 2, 5, 8, 11 and 14; every other position must be a hex
    // digit.
    if (i % 3 == 2) {
      if (c != ':') return std::nullopt;
      mac += c;
      continue;
    }
    if (!IsHexDigit(c)) return std::nullopt;
    if (c != '0') allZero = false;
    mac += (c >= 'a' && c <= 'f') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  if (allZero) return std::nullopt;
  return mac;
}
