/*
 * Takes the one-line text of a secondary SSID apart, gives display words for its fields and writes
 * the configuration lines for the Multi-SSID rows. The parser moves one position, pos, through the
 * text, so the reads must stay in the order of the grammar. The authentication and WEP words pick
 * the layout of the rest. SecondarySsidLines works on whole row values and does not parse them.
 */
#include "mssid/MssidValue.h"

#include "config/Convert.h"

namespace {

bool IsPersonal(std::string_view auth) {
  return auth == "wpa-psk" || auth == "wpa2-psk" || auth == "wpa-auto-psk";
}

bool IsEnterprise(std::string_view auth) {
  return auth == "wpa-eap" || auth == "wpa2-eap" || auth == "wpa-auto-eap";
}

// "shared" with "disable" fits neither this test nor the open layout, so such a value is read only
// as far as the VLAN and its broadcast stays empty.
bool UsesWepKey(const MssidValue& v) {
  return (v.authWord == "open" || v.authWord == "shared") && v.wepWord == "enable";
}

// "wpa-psk" -> "WPA-" + family, "wpa2-psk" -> "WPA2-" + family.
std::string WpaWord(std::string_view auth, const char* family) {
  // Must come before the loop, which stops at the first hyphen and would turn "wpa-auto-psk" into
  // "WPA-Personal".
  if (auth == "wpa-auto-psk" || auth == "wpa-auto-eap") return std::string("WPA-Auto-") + family;
  std::string out;
  // "wpa2-eap" is copied as "WPA2-" up to the hyphen, and the family "Enterprise" replaces the
  // rest.
  for (char c : auth) {
    out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (c == '-') break;
  }
  return out + family;
}

}  // namespace

std::string MssidValue::Security() const {
  if (authWord == "open" && wepWord == "disable") return "None";
  if (authWord == "open" && wepWord == "enable") return "Open";
  if (authWord == "shared" && wepWord == "enable") return "Shared";
  if (IsPersonal(authWord)) return WpaWord(authWord, "Personal");
  if (IsEnterprise(authWord)) return WpaWord(authWord, "Enterprise");
  return authWord;
}

std::string MssidValue::PortWord() const {
  if (port == "1") return "LAN1";
  if (port == "2") return "LAN2";
  return port;
}

std::string MssidValue::BroadcastWord() const {
  if (broadcast == "1") return "Enable";
  if (broadcast == "0") return "Disable";
  return broadcast;
}

MssidValue ParseMssidValue(std::string_view value, bool useAscii) {
  MssidValue v;
  const int length = static_cast<int>(value.size());
  int pos = 0;
  v.state = NextToken(value, pos, ' ');
  ++pos;  // the SSID's opening double quote
  v.ssid = NextToken(value, pos, '"');
  // Decoded only after the closing quote is found, so a quote that comes out of the decoding
  // cannot end the field early.
  if (useAscii) v.ssid = DecodeDecimalCodes(v.ssid);
  v.authWord = NextToken(value, pos, ' ');
  v.wepWord = NextToken(value, pos, ' ');
  v.port = NextToken(value, pos, ' ');
  v.vlanId = NextToken(value, pos, ' ');

  if (v.authWord == "open" && v.wepWord == "disable") {
    v.broadcast = NextToken(value, pos, ' ');
  } else if (UsesWepKey(v)) {
    v.keyIndex = NextToken(value, pos, ' ');
    v.keySize = NextToken(value, pos, ' ');
    // The key bytes run up to the value's last blank; the broadcast word
    // follows it.
    const size_t lastBlank = value.rfind(' ');
    // With "0x12 0x34 1" left, the key is "0x12 0x34" and the broadcast "1". A last blank before
    // pos belongs to words already read, and both fields then stay empty.
    if (lastBlank != std::string_view::npos && static_cast<int>(lastBlank) >= pos &&
        pos <= length) {
      v.key = std::string(value.substr(static_cast<size_t>(pos), lastBlank - pos));
      v.broadcast = std::string(value.substr(lastBlank + 1));
    }
  } else if (IsPersonal(v.authWord)) {
    v.cipher = NextToken(value, pos, ' ');
    ++pos;  // the pass phrase's opening double quote
    // A start beyond the end would make substr throw; a start equal to length is allowed and gives
    // an empty text.
    if (pos <= length) {
      // The pass phrase is the last quoted field: it ends at the value's
      // last double quote, so blanks and quotes inside it stay in it.
      const size_t close = value.rfind('"');
      const size_t start = static_cast<size_t>(pos);
      // If the last quote lies before start, the phrase has no closing quote: the rest of the
      // value is taken, and pos goes past the end so that the broadcast is empty.
      if (close != std::string_view::npos && close >= start) {
        v.passPhrase = std::string(value.substr(start, close - start));
        pos = static_cast<int>(close) + 1;
      } else {
        v.passPhrase = std::string(value.substr(start));
        pos = length + 1;
      }
      if (useAscii) v.passPhrase = DecodeDecimalCodes(v.passPhrase);
      v.broadcast = NextToken(value, pos, ' ');
    }
  } else if (IsEnterprise(v.authWord)) {
    v.cipher = NextToken(value, pos, ' ');
    v.broadcast = NextToken(value, pos, ' ');
  }
  return v;
}

std::vector<std::string> SecondarySsidLines(const std::vector<MssidRowText>& rows, bool show11a,
                                            bool show11g) {
  std::vector<std::string> lines;
  for (const char* band : {"11a", "11g"}) {
    // The third character of the band, 'a' or 'g', selects the flag.
    if (!(band[2] == 'a' ? show11a : show11g)) continue;
    for (int n = 1; n <= 7; ++n) {
      const std::string caption = "MSSID" + std::to_string(n);
      std::string value = "disable";
      // The first row with this caption and band wins; later duplicates are ignored.
      for (const MssidRowText& r : rows) {
        if (r.caption == caption && r.band == band) {
          value = r.value;
          break;
        }
      }
      lines.push_back(std::string("802") + band + "_mssid_secondary" + std::to_string(n) +
                      "_para=" + value);
    }
  }
  return lines;
}
