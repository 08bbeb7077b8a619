#pragma once
// The setup wizard's own subset of the configuration text, without widgets:
// what its loader picks out of a device's configuration (country, USEASCII,
// each radio's AP mode, Super mode, channel lists and channel-scan setting),
// the channel list each radio then offers, the lines its writer produces
// from the wizard's fifteen bound values, and the text checks of its pages.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The "Country" value of the last configuration the wizard loaded; empty at
// program start, kept by a load whose file has no Country line.
extern std::string WizardCountry;
// The last configuration the wizard loaded was in the USEASCII form; the
// writer then writes SSIDs and pass phrases as decimal codes.
extern bool WizardUseAscii;

// A channel list value as a box's items: items are separated by commas or
// blanks (any byte up to the blank), an item in double quotes is taken whole
// (a doubled quote inside stands for one). Empty items are left out: a
// channel box has nothing to offer for them.
std::vector<std::string> CommaTextItems(std::string_view text);

// "0x" in front of every blank-separated group of a key text, the blanks
// kept: "AB CD" -> "0xAB 0xCD".
std::string AddHexPrefixes(std::string_view key);

// The six channel lists of a band, in the order plain, static turbo,
// dynamic turbo, WDS, WDS static turbo, WDS dynamic turbo.
enum WizardChannelList { wlPlain, wlStatic, wlDynamic, wlWds, wlWdsStatic, wlWdsDynamic };
inline constexpr int kWizardChannelLists = 6;

struct WizardBandScan {
  std::string apMode;
  std::string superMode;
  std::array<std::string, kWizardChannelLists> lists;
  bool channelScan = false;  // the device picks the channel itself
};

struct WizardScan {
  std::optional<std::string> country;  // the last Country line's value
  bool useAscii = false;
  WizardBandScan a;  // 802.11a
  WizardBandScan g;  // 802.11g
};

// Reads the lines of a configuration text: each line is a name (before the
// first "=", trimmed; empty without one) and a value (after it, trimmed; the
// whole trimmed line without one), names compared exactly; a later line of
// a name replaces an earlier one. Each band's empty WDS lists then take the
// value of their non-WDS twins.
WizardScan ScanWizardConfig(const std::vector<std::string>& lines);

// The list the band's channel box offers, by its AP mode ("normal" or
// another) and Super mode; none when the Super mode is none of the band's
// known words (the box keeps its items). band is 'a' or 'g'.
std::optional<std::string> WizardChannelListFor(const WizardBandScan& scan, char band);

// One line of the wizard's binding list as the writer takes it: the line's
// text ("key=value") and whether its control is enabled.
struct WizardBoundLine {
  std::string text;
  bool enabled = true;
};

// How a radio's authentication line reads: none (no radio checked), open
// (No Security or WEP), wpa-psk (WPA-Personal).
enum class WizardAuth { kNone, kOpen, kWpaPsk };

// The configuration lines for a device, without the model line: under
// useAscii the line "USEASCII" first, as the configuration writer marks the
// form; then one line per binding in order ("name =value"; a disabled control's value is empty;
// cipher types in lower case; the WEP key under the wep64, wep128 or wep152
// name with "0x" before each group, or "keep"/"empty" with four zero
// groups; SSIDs and pass phrases in decimal codes under useAscii, then in
// double quotes when not empty), then the six fixed lines.
std::vector<std::string> WizardConfigLines(const std::vector<WizardBoundLine>& bindings,
                                           WizardAuth auth11a, WizardAuth auth11g, bool useAscii);
