/*
 * Translates configuration values between the device's words and the words shown on screen, and
 * handles the small value forms around them. SplitConfigLine cuts a line into name and value; a
 * ConfigWords value then selects the rule by which ReadWord or WriteWord converts it, mostly a
 * lookup through Map in a constant pair table. The read and write tables are separate and not all
 * mirror images, so a changed word has to be checked in both directions. Free text takes another
 * path: quotes are handled here, the decimal codes by the converters of config/Convert.h. No call
 * leaves state behind, so the functions can be used in any order.
 */
#include "config/ConfigWords.h"

#include "common/TextUtil.h"
#include "config/Convert.h"

namespace {

// One translation rule. Both pointers refer to string literals, which live as long as the program,
// so the tables own nothing and need no cleanup.
struct WordPair {
  const char* from;
  const char* to;
};

// The first pair whose `from` equals the value exactly, else the value.
template <size_t N>
std::string Map(const WordPair (&pairs)[N], std::string_view value) {
  // The scan runs in table order, so if a `from` were listed twice only the first pair would
  // count. The comparison covers the whole word and its letter case: "Enable" does not match
  // "enable" and would come back unchanged.
  for (const WordPair& p : pairs) {
    if (value == p.from) return p.to;
  }
  return std::string(value);
}

// Used for reading only; WriteWord gets the device word for this table by lower-casing.
const WordPair kEnableDisableRead[] = {{"enable", "Enable"}, {"disable", "Disable"}};
// Only the one word needs translating; a number such as "5" matches no pair and passes through Map
// as it is, in both directions.
const WordPair kTelnetRead[] = {{"never", "Never"}};
const WordPair kTelnetWrite[] = {{"Never", "never"}};
const WordPair kBgModeRead[] = {{"11g_only", "11g only"}, {"11b_only", "11b only"}};
const WordPair kBgModeWrite[] = {{"11g only", "11g_only"}, {"11b only", "11b_only"}};
const WordPair kPreambleRead[] = {{"Short", "Short and Long"}, {"Long", "Long Only"}};
const WordPair kPreambleWrite[] = {{"Short and Long", "Short"}, {"Long Only", "Long"}};
const WordPair kRateRead[] = {{"auto", "Auto"}};
const WordPair kRateWrite[] = {{"Auto", "auto"}};
// The display words must match the write table below byte for byte, including the missing blank
// before the bracket. "Half(-3dB)" becomes "half", but "Half (-3dB)" would be written out
// unchanged.
const WordPair kTxPowerRead[] = {{"full", "Full"},
                                 {"min", "Min"},
                                 {"half", "Half(-3dB)"},
                                 {"quarter", "Quarter(-6dB)"},
                                 {"eighth", "Eighth(-9dB)"}};
const WordPair kTxPowerWrite[] = {{"Full", "full"},
                                  {"Min", "min"},
                                  {"Half(-3dB)", "half"},
                                  {"Quarter(-6dB)", "quarter"},
                                  {"Eighth(-9dB)", "eighth"}};
const WordPair kAclRead[] = {{"allow", "Accept"}, {"deny", "Reject"}, {"disable", "Disable"}};
const WordPair kAclWrite[] = {{"Accept", "allow"}, {"Reject", "deny"}, {"Disable", "disable"}};
const WordPair kAuthRead[] = {{"open", "Open"},
                              {"shared", "Shared"},
                              {"both", "Open System/Shared Key"},
                              {"wpa-eap", "WPA-Enterprise"},
                              {"wpa-psk", "WPA-Personal"},
                              {"wpa2-eap", "WPA2-Enterprise"},
                              {"wpa2-psk", "WPA2-Personal"},
                              {"wpa-auto-eap", "WPA-Auto-Enterprise"},
                              {"wpa-auto-psk", "WPA-Auto-Personal"}};
// Applied to the lower-cased display word.
const WordPair kAuthWrite[] = {{"wpa-enterprise", "wpa-eap"},
                               {"wpa2-enterprise", "wpa2-eap"},
                               {"wpa-personal", "wpa-psk"},
                               {"wpa2-personal", "wpa2-psk"},
                               {"wpa-auto-enterprise", "wpa-auto-eap"},
                               {"wpa-auto-personal", "wpa-auto-psk"}};
// "repeater" and "apclient" are what the writer sends for "AP Repeater" and
// "AP Client", and no other display word claims them: read back as those
// words, a repeater or client device shows its mode (the AP mode boxes
// hold no item "repeater" or "apclient", so the words themselves would
// show no mode at all, and Apply would then drop the mode's line).
const WordPair kApModeRead[] = {{"normal", "Access Point"},
                                {"mbridge", "WDS with AP"},
                                {"bridge", "WDS with AP"},
                                {"mbridge_without_ap", "WDS"},
                                {"bridge_without_ap", "WDS"},
                                {"repeater", "AP Repeater"},
                                {"apclient", "AP Client"}};
// Not the reverse of kApModeRead: "PtP Bridge" and "PtMP Bridge" are accepted here although
// reading never produces them, and "WDS with AP" is written as "mbridge" although it is read from
// "bridge" as well.
const WordPair kApModeWrite[] = {{"Access Point", "normal"}, {"PtP Bridge", "bridge"},
                                 {"PtMP Bridge", "mbridge"}, {"AP Repeater", "repeater"},
                                 {"AP Client", "apclient"},  {"WDS", "mbridge_without_ap"},
                                 {"WDS with AP", "mbridge"}};
// Either Super key may carry any of the six turbo words.
const WordPair kSuperRead[] = {{"disable", "Disable"},
                               {"Enable", "enable"},
                               {"super_g_without_turbo", "Super G without Turbo"},
                               {"super_g_with_static_turbo", "Super G with Static Turbo"},
                               {"super_g_with_dynamic_turbo", "Super G with Dynamic Turbo"},
                               {"super_a_without_turbo", "Super A without Turbo"},
                               {"super_a_with_static_turbo", "Super A with Static Turbo"},
                               {"super_a_with_dynamic_turbo", "Super A with Dynamic Turbo"}};
// The `from` words are also the item texts that SuperItemsForTurbo returns. A spelling changed in
// one place only would miss its pair, and the display word itself would be written as the device
// word.
const WordPair kSuperWrite[] = {{"Disable", "disable"},
                                {"Enable", "enable"},
                                {"Super G without Turbo", "super_g_without_turbo"},
                                {"Super G with Static Turbo", "super_g_with_static_turbo"},
                                {"Super G with Dynamic Turbo", "super_g_with_dynamic_turbo"},
                                {"Super A without Turbo", "super_a_without_turbo"},
                                {"Super A with Static Turbo", "super_a_with_static_turbo"},
                                {"Super A with Dynamic Turbo", "super_a_with_dynamic_turbo"}};
const WordPair kDaylightRead[] = {{"1", "Enable"}, {"0", "Disable"}};
const WordPair kDaylightWrite[] = {{"Enable", "1"}};

// The longest WEP display key of a 64-bit key (5 groups of 2 and 4 blanks)
// and of a 128-bit key (13 groups and 12 blanks), in characters.
constexpr size_t kWep64DisplayMax = 14;
constexpr size_t kWep128DisplayMax = 38;

}  // namespace

// Narrows the range [b, e) from both ends and copies what is left. A text of blanks only moves b
// up to e, so the second loop does nothing and the result is "". The casts to unsigned char matter
// where char is signed: a byte such as 0xE9 would otherwise be negative and be trimmed as a
// control character.
std::string TrimConfigText(std::string_view text) {
  size_t b = 0;
  size_t e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  return std::string(text.substr(b, e - b));
}

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

std::string LowerAscii(std::string_view text) { return AsciiLowerCase(text); }

ConfigLine SplitConfigLine(std::string_view line) {
  // Only the first "=" separates, so a value may hold more of them: "key = a=b" gives the name
  // "key" and the value "a=b". With "=" as the last character, eq + 1 equals the length, which
  // substr accepts, and the value is "".
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return {"", TrimConfigText(line)};
  return {TrimConfigText(line.substr(0, eq)), TrimConfigText(line.substr(eq + 1))};
}

std::string ReadWord(ConfigWords table, std::string_view value) {
  // The switch has no default, so a compiler can warn when a new ConfigWords entry lacks its case.
  // The return after it covers a value outside the enumeration.
  switch (table) {
    case ConfigWords::StrictEnable:
      // No pass-through here: whatever is not exactly "enable", an empty value or "Enable"
      // included, is shown as "Disable".
      return value == "enable" ? "Enable" : "Disable";
    case ConfigWords::EnableDisable:
      return Map(kEnableDisableRead, value);
    case ConfigWords::TelnetTimeout:
      return Map(kTelnetRead, value);
    case ConfigWords::BgMode:
      return Map(kBgModeRead, value);
    case ConfigWords::Preamble:
      return Map(kPreambleRead, value);
    case ConfigWords::Rate:
      return Map(kRateRead, value);
    case ConfigWords::TxPower:
      return Map(kTxPowerRead, value);
    case ConfigWords::AclMode:
      return Map(kAclRead, value);
    case ConfigWords::AuthType:
      return Map(kAuthRead, value);
    case ConfigWords::ApMode:
      return Map(kApModeRead, value);
    case ConfigWords::Super:
      return Map(kSuperRead, value);
    case ConfigWords::DaylightSaving:
      return Map(kDaylightRead, value);
  }
  return std::string(value);
}

std::string WriteWord(ConfigWords table, std::string_view value) {
  switch (table) {
    case ConfigWords::StrictEnable:
      return value == "Enable" ? "enable" : "disable";
    case ConfigWords::EnableDisable:
      // Lower-cases any value, not just the two words, so an unknown word loses its capitals here,
      // whereas Map would keep them.
      return LowerAscii(value);
    case ConfigWords::TelnetTimeout:
      return Map(kTelnetWrite, value);
    case ConfigWords::BgMode:
      return Map(kBgModeWrite, value);
    case ConfigWords::Preamble:
      return Map(kPreambleWrite, value);
    case ConfigWords::Rate:
      return Map(kRateWrite, value);
    case ConfigWords::TxPower:
      return Map(kTxPowerWrite, value);
    case ConfigWords::AclMode:
      return Map(kAclWrite, value);
    case ConfigWords::AuthType: {
      // This display word has to be replaced before the lower-casing, since kAuthWrite has no pair
      // for it. "Open" and "Shared" need no pair either, because their lower-case forms already
      // are the device words. "WPA2-Personal" becomes "wpa2-personal" and then "wpa2-psk".
      const std::string both = value == "Open System/Shared Key" ? "both" : std::string(value);
      return Map(kAuthWrite, LowerAscii(both));
    }
    case ConfigWords::ApMode:
      return Map(kApModeWrite, value);
    case ConfigWords::Super:
      return Map(kSuperWrite, value);
    case ConfigWords::DaylightSaving:
      // Writing knows only two results: any word but "Enable" gives "0". Reading, by contrast,
      // passes a value other than "1" and "0" through.
      return value == "Enable" ? "1" : "0";
  }
  return std::string(value);
}

// Applying it twice gives the first value back, so one function serves reading and writing. It
// works on device words, in lower case; "Enable" is returned unchanged.
std::string InvertEnable(std::string_view value) {
  if (value == "enable") return "disable";
  if (value == "disable") return "enable";
  return std::string(value);
}

std::string ReadFreeText(std::string_view value, bool useAscii) {
  std::string text;
  // The quotes must go before the decoding: an opening quote would shift the groups of four
  // characters that DecodeDecimalCodes counts off. A quote that belongs to the text survives,
  // because at this point it is still the code "034 ".
  for (char c : value) {
    if (c != '"') text += c;
  }
  return useAscii ? DecodeDecimalCodes(text) : text;
}

std::string WriteFreeText(std::string_view text, bool useAscii) {
  const std::string coded = useAscii ? EncodeDecimalCodes(text) : std::string(text);
  // Under USEASCII "ab" becomes "097 098 " between quotes. An empty text stays empty and gets no
  // pair of quotes. Nothing is escaped, so an uncoded text should pass IsQuotableConfigText first.
  return coded.empty() ? coded : "\"" + coded + "\"";
}

std::string WithoutLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Breaks are removed, not replaced by a blank: "a", CR, LF, "b" becomes "ab".
    if (c != '\r' && c != '\n') out += c;
  }
  return out;
}

std::string SuperItemsForTurbo(bool band11a, std::string_view capability) {
  // The bands differ in more than the letter: for "no_turbo" band 11a offers a plain "Enable",
  // while 11g offers "Super G without Turbo". The comma separates the items, so no item text may
  // contain one.
  if (band11a) {
    if (capability == "all_supported") {
      return "Disable,Super A without Turbo,Super A with Static Turbo,Super A with Dynamic Turbo";
    }
    if (capability == "no_turbo") return "Disable,Enable";
    if (capability == "dynamic_only") return "Disable,Super A with Dynamic Turbo";
    return "";
  }
  if (capability == "all_supported") {
    return "Disable,Super G without Turbo,Super G with Static Turbo,Super G with Dynamic Turbo";
  }
  if (capability == "no_turbo") return "Disable,Super G without Turbo";
  if (capability == "dynamic_only") {
    return "Disable,Super G without Turbo,Super G with Dynamic Turbo";
  }
  return "";
}

int WepKeyLengthIndex(std::string_view displayKey) {
  if (displayKey.empty()) return 0;
  // Has to come before the length checks, which would take these five characters for a short key
  // and return 0.
  if (displayKey == "empty") return 3;
  // The larger limit is tested first, since a longer key exceeds both. Sixteen groups take 16 * 2
  // + 15 = 47 characters and give 2; thirteen groups take 38, which is not above the limit, and
  // give 1.
  if (displayKey.size() > kWep128DisplayMax) return 2;
  if (displayKey.size() > kWep64DisplayMax) return 1;
  return 0;
}

std::string WepKeyFileName(bool band11a, std::string_view displayKey) {
  // The size stays "64" for any text of up to 14 characters, including "" and "empty", which get
  // no special treatment here as they do in WepKeyLengthIndex.
  const char* size = "64";
  if (displayKey.size() > kWep128DisplayMax) {
    size = "152";
  } else if (displayKey.size() > kWep64DisplayMax) {
    size = "128";
  }
  // The first operand must be a std::string, because two plain character pointers cannot be added.
  return std::string(band11a ? "80211a_wep" : "80211g_wep") + size + "_key";
}

int SecondaryIndex(std::string_view upperName) {
  int found = 0;
  // The loop does not stop at a match, so the highest number found wins: a name with both
  // SECONDARY2 and SECONDARY5 gives 5. Only one digit is compared, so "SECONDARY12" counts as 1.
  // The name must already be upper-cased, since the search is case-sensitive.
  for (int n = 1; n <= 7; ++n) {
    const std::string mark = "SECONDARY" + std::to_string(n);
    if (upperName.find(mark) != std::string_view::npos) found = n;
  }
  return found;
}
