/*
 * Turns configuration lines into the wizard's scan and bound control values back into
 * configuration lines. On the way in, ScanWizardConfig splits each line, offers it to one radio
 * and then the other, and fills the gaps in the WDS lists; WizardChannelListFor picks one list
 * from that finished scan, and CommaTextItems cuts such a list into items. On the way out,
 * WizardConfigLines rewrites each binding according to its name and appends fixed lines. The
 * functions work on their arguments alone: the two globals are defined here, but no function here
 * reads or sets them.
 */
#include "wizard/WizardText.h"

#include "common/TextUtil.h"
#include "config/Convert.h"

std::string WizardCountry;
bool WizardUseAscii = false;

namespace {

constexpr char kQuote = '"';

// The cast matters where char is signed: without it, bytes from 0x80 up would be negative and
// count as breaks.
bool IsItemBreak(char c) { return static_cast<unsigned char>(c) <= ' ' || c == ','; }

// The name and the value of one configuration line.
struct NameValue {
  std::string name;
  std::string value;
};

NameValue SplitLine(const std::string& line) {
  // Only the first "=" splits, so a value may itself contain "=".
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return {"", Trim(line)};
  return {Trim(std::string_view(line).substr(0, eq)), Trim(std::string_view(line).substr(eq + 1))};
}

// The channel list keys of a band without the band prefix, in list order.
constexpr std::array<const char*, kWizardChannelLists> kListKeys = {
    "channellist",     "static_channellist",     "dynamic_channellist",
    "wds_channellist", "wds_static_channellist", "wds_dynamic_channellist"};

// Takes the line into the band's scan when its name is one of the band's
// keys; prefix is "80211a_" or "80211g_", superKey the band's Super mode key.
bool ScanBandLine(const NameValue& nv, const std::string& prefix, const std::string& superKey,
                  WizardBandScan& band) {
  // Tested before the prefix because the Super mode key also starts with it and would otherwise
  // end up among the unknown keys.
  if (nv.name == superKey) {
    band.superMode = nv.value;
    return true;
  }
  if (nv.name.rfind(prefix, 0) != 0) return false;
  const std::string key = nv.name.substr(prefix.size());
  if (key == "ap_mode") {
    band.apMode = nv.value;
    return true;
  }
  if (key == "channel_scan") {
    band.channelScan = nv.value == "enable";
    return true;
  }
  for (int i = 0; i < kWizardChannelLists; ++i) {
    if (key == kListKeys[static_cast<size_t>(i)]) {
      // The position in kListKeys is the WizardChannelList value, so both orders must change
      // together.
      band.lists[static_cast<size_t>(i)] = nv.value;
      return true;
    }
  }
  return false;
}

// Adding wlWds (3) to a plain index gives its WDS twin, so 1 (static) maps to 4 (WDS static). It
// must run after all lines are read, since a WDS line may come later than its twin.
void FillWdsLists(WizardBandScan& band) {
  for (int i = wlPlain; i <= wlDynamic; ++i) {
    std::string& wds = band.lists[static_cast<size_t>(i + wlWds)];
    if (wds.empty()) wds = band.lists[static_cast<size_t>(i)];
  }
}

// Both words are needed: "80211a_wep_status" has no KEY and "80211a_group_key_update_interval" has
// no WEP. The name must already be in upper case.
bool IsWepKeyName(const std::string& upperName) {
  return upperName.find("KEY") != std::string::npos && upperName.find("WEP") != std::string::npos;
}

// Key texts count their blanks: 5 bytes make 14 characters, 13 bytes 38.
constexpr size_t kWep64KeyChars = 14;
constexpr size_t kWep128KeyChars = 38;
constexpr const char* kZeroGroups = " 0x00 0x00 0x00 0x00";

// The WEP key line: its new name and value.
NameValue WepKeyLine(const std::string& upperName, const std::string& value) {
  const std::string band = upperName.find("80211A") != std::string::npos ? "80211a" : "80211g";
  // A disabled key control arrives here with an empty value too, so it also yields "keep".
  if (value.empty()) return {band + "_wep64_key", std::string("keep") + kZeroGroups};
  if (value == "empty") return {band + "_wep64_key", std::string("empty") + kZeroGroups};
  // The limits are upper bounds on the text length: "AB CD EF 01 23" has 14 characters and gives
  // 64, while 15 characters already give 128.
  const char* size = value.size() <= kWep64KeyChars    ? "64"
                     : value.size() <= kWep128KeyChars ? "128"
                                                       : "152";
  return {band + "_wep" + size + "_key", AddHexPrefixes(value)};
}

bool IsQuotedTextKey(const std::string& name) {
  return name == "80211a_ssid" || name == "80211g_ssid" || name == "80211a_passphrase" ||
         name == "80211g_passphrase";
}

std::string AuthLine(char band, WizardAuth auth) {
  const std::string key = std::string("80211") + band + "_auth_type = ";
  switch (auth) {
    case WizardAuth::kOpen:
      return key + "open";
    case WizardAuth::kWpaPsk:
      return key + "wpa-psk";
    case WizardAuth::kNone:
      break;
  }
  // The empty text stands for no line; WizardConfigLines drops it.
  return "";
}

}  // namespace

std::vector<std::string> CommaTextItems(std::string_view text) {
  std::vector<std::string> items;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    if (IsItemBreak(text[i])) {
      ++i;
      continue;
    }
    std::string item;
    if (text[i] == kQuote) {
      ++i;
      while (i < n) {
        if (text[i] == kQuote) {
          // A doubled quote adds one quote and the item goes on; a single one ends it. An item
          // whose closing quote is absent runs to the end of the text.
          if (i + 1 < n && text[i + 1] == kQuote) {
            item += kQuote;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      while (i < n && !IsItemBreak(text[i])) item += text[i++];
    }
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

std::string AddHexPrefixes(std::string_view key) { return WepKeyToDevice(key); }

WizardScan ScanWizardConfig(const std::vector<std::string>& lines) {
  WizardScan scan;
  for (const std::string& line : lines) {
    const NameValue nv = SplitLine(line);
    if (nv.name == "Country") {
      scan.country = nv.value;
    } else if (nv.name.empty() && nv.value == "USEASCII") {
      scan.useAscii = true;
    } else if (!ScanBandLine(nv, "80211a_", "80211a_supera", scan.a)) {
      // The result is ignored because a line that neither radio knows is simply skipped.
      ScanBandLine(nv, "80211g_", "80211g_superg", scan.g);
    }
  }
  FillWdsLists(scan.a);
  FillWdsLists(scan.g);
  return scan;
}

std::optional<std::string> WizardChannelListFor(const WizardBandScan& scan, char band) {
  const std::string super = std::string("super_") + band;
  int list;
  if (scan.superMode == "disable" || scan.superMode == super + "_without_turbo") {
    list = wlPlain;
  } else if (scan.superMode == super + "_with_static_turbo") {
    list = wlStatic;
  } else if (scan.superMode == super + "_with_dynamic_turbo") {
    list = wlDynamic;
  } else {
    return std::nullopt;
  }
  // The first three list values shift to their WDS twins: static turbo, 1, becomes 4. Any mode but
  // "normal" does this, including the empty one left when the configuration has no AP mode line.
  if (scan.apMode != "normal") list += wlWds;
  return scan.lists[static_cast<size_t>(list)];
}

std::vector<std::string> WizardConfigLines(const std::vector<WizardBoundLine>& bindings,
                                           WizardAuth auth11a, WizardAuth auth11g, bool useAscii) {
  std::vector<std::string> out;
  // Without this line a device takes decimal codes for the text itself.
  if (useAscii) out.push_back("USEASCII");
  for (const WizardBoundLine& line : bindings) {
    const size_t eq = line.text.find('=');
    std::string name = eq == std::string::npos ? std::string() : line.text.substr(0, eq);
    std::string value;
    // A disabled control still gets its line, only with an empty value.
    if (line.enabled) {
      const std::string trimmed = Trim(line.text);
      // The "=" is searched for again because trimming leading blanks would shift its position.
      const size_t teq = trimmed.find('=');
      value = teq == std::string::npos ? std::string() : Trim(trimmed.substr(teq + 1));
    }
    const std::string upper = [&] {
      std::string u = name;
      for (char& c : u) c = AsciiUpper(c);
      return u;
    }();
    if (name == "80211a_cipher_type" || name == "80211g_cipher_type") {
      value = AsciiLowerCase(value);
    } else if (IsWepKeyName(upper)) {
      NameValue key = WepKeyLine(upper, value);
      name = key.name;
      value = key.value;
    } else if (IsQuotedTextKey(name)) {
      // Encoding comes before quoting, so the surrounding quotes stay plain characters.
      if (useAscii) value = EncodeDecimalCodes(value);
      if (!value.empty()) value = kQuote + value + kQuote;
    }
    // For a WEP key, the name written here is the one WepKeyLine chose, not the bound one.
    out.push_back(name + " =" + value);
  }
  for (const std::string& fixed :
       {AuthLine('a', auth11a), std::string("80211a_ap_mode =normal"), AuthLine('g', auth11g),
        std::string("80211g_ap_mode =normal"), std::string("80211a_active_key_index=1"),
        std::string("80211g_active_key_index=1")}) {
    if (!fixed.empty()) out.push_back(fixed);
  }
  return out;
}
