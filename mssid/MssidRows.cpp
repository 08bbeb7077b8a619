/*
 * Turns the editor's fields into the blank-separated value text of a secondary SSID, checks them
 * against the listed rows, and edits those rows in place. No state is kept between calls; the
 * caller owns the MssidRows vector. The checks take the rows as const and report the first
 * failure, while the storing and band rules change rows directly. When a rule alters a row that
 * already has a value, the text is parsed and rebuilt with the fields that stay, so columns and
 * value agree. Walks that start at FirstPrimaryRow pass over the rows above it and meet nothing
 * when no Primary is listed.
 */
#include "mssid/MssidRows.h"

#include "common/TextUtil.h"
#include "config/Convert.h"
#include "mssid/MssidValue.h"

namespace {

constexpr int kMinVlanId = 1;
constexpr int kMaxVlanId = 4094;
constexpr size_t kMinPassPhrase = 8;
constexpr size_t kMaxPassPhrase = 63;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// An empty word still adds its separator: {"a", "", "b"} gives "a", two blanks and "b". Only the
// first word gets none.
std::string Joined(std::initializer_list<std::string_view> words) {
  std::string out;
  for (std::string_view w : words) {
    if (!out.empty()) out += ' ';
    out += w;
  }
  return out;
}

// "WPA2-Personal" -> "wpa2-" + suffix: the word in lower case cut after its
// last hyphen.
std::string AuthWord(std::string_view security, const char* suffix) {
  // "WPA-Auto-Personal" with "psk" gives "wpa-auto-psk", since only the last hyphen counts.
  // Without a hyphen, rfind gives npos, npos + 1 wraps to 0 and the suffix stands alone.
  const size_t hyphen = security.rfind('-');
  return AsciiLowerCase(security.substr(0, hyphen + 1)) + suffix;
}

// A text the value carries between double quotes: plain ASCII without
// control characters, and without a double quote unless it travels in the
// decimal-code form (the quoted fields have no escape).
bool QuotableText(std::string_view text, bool useAscii) {
  for (char c : text) {
    // Where char is signed, a byte such as 0xE9 would be negative and the 0x80 test could never
    // hold, hence the cast.
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 || b < 0x20 || b == 0x7F) return false;
    if (c == '"' && !useAscii) return false;
  }
  return true;
}

}  // namespace

bool IsPersonalWord(std::string_view s) {
  return s == "WPA-Personal" || s == "WPA2-Personal" || s == "WPA-Auto-Personal";
}

bool IsEnterpriseWord(std::string_view s) {
  return s == "WPA-Enterprise" || s == "WPA2-Enterprise" || s == "WPA-Auto-Enterprise";
}

bool IsWpaWord(std::string_view s) { return IsPersonalWord(s) || IsEnterpriseWord(s); }

bool IsWepFamilyWord(std::string_view s) {
  return s == "None" || s == "Open" || s == "Shared" || s == "Open System/Shared Key";
}

bool IsSecondarySecurityWord(std::string_view s) {
  return s == "None" || s == "Open" || s == "Shared" || IsWpaWord(s);
}

int CaptionNumber(std::string_view caption, int none) {
  // back() on an empty string is undefined, so this test has to come first. Only one digit is
  // read: "MSSID7" gives 7 and "Primary" gives `none`.
  if (caption.empty()) return none;
  const char c = caption.back();
  return (c >= '0' && c <= '9') ? c - '0' : none;
}

size_t FirstPrimaryRow(const MssidRows& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].caption == kPrimaryCaption) return i;
  }
  // The size serves as "not found", so a loop starting here simply does not run and callers need
  // no separate test.
  return rows.size();
}

std::optional<int> WepKeyGroups(std::string_view keySize) {
  if (keySize == "64") return 5;
  if (keySize == "128") return 13;
  if (keySize == "152") return 16;
  return std::nullopt;
}

std::optional<int> WepKeyLength(std::string_view keyType, std::string_view keySize) {
  const std::optional<int> groups = WepKeyGroups(keySize);
  if (!groups) return std::nullopt;
  // A hex key takes two digits per byte group, an ASCII key one character: size "64" has 5 groups,
  // so 10 digits or 5 characters.
  if (keyType == "HEX") return *groups * 2;
  if (keyType == "ASCII") return *groups;
  return std::nullopt;
}

std::string WepKeyDeviceForm(std::string_view keyGroups, std::string_view keyType) {
  const std::string key = Trim(keyGroups);
  // ASCII groups become hex first, because WepKeyToDevice is given hex groups in either case.
  if (keyType == "ASCII") return WepKeyToDevice(Trim(AsciiKeyToHex(key)));
  return WepKeyToDevice(key);
}

std::string BuildMssidValue(const MssidEditorValues& e, bool useAscii) {
  // The order of the words is the format, so each branch must keep its own sequence. With SSID
  // lab, port 1, VLAN 1 and broadcast 1, the None form reads: enable "lab" open disable 1 1 1. The
  // SSID is trimmed only on the encoded path; otherwise its outer blanks are kept.
  const std::string ssid = Quoted(useAscii ? EncodeDecimalCodes(Trim(e.ssid)) : e.ssid);
  const std::string& s = e.security;
  if (s == "None")
    return Joined({"enable", ssid, "open", "disable", e.port, e.vlanId, e.broadcast});
  if (s == "Open" || s == "Shared") {
    return Joined({"enable", ssid, s == "Open" ? "open" : "shared", "enable", e.port, e.vlanId,
                   e.keyIndex, e.keySize, WepKeyDeviceForm(e.keyGroups, e.keyType), e.broadcast});
  }
  const std::string cipher = AsciiLowerCase(e.cipher);
  if (IsPersonalWord(s)) {
    const std::string pass = Quoted(useAscii ? EncodeDecimalCodes(e.passPhrase) : e.passPhrase);
    return Joined({"enable", ssid, AuthWord(s, "psk"), "enable", e.port, e.vlanId, cipher, pass,
                   e.broadcast});
  }
  if (IsEnterpriseWord(s)) {
    return Joined(
        {"enable", ssid, AuthWord(s, "eap"), "enable", e.port, e.vlanId, cipher, e.broadcast});
  }
  return "enable";
}

std::string NoSecurityValue(std::string_view oldValue) {
  const MssidValue v = ParseMssidValue(oldValue, false);
  return Joined({"enable", Quoted(v.ssid), "open", "disable", v.port, v.vlanId, v.broadcast});
}

std::string SharedKeyValue(std::string_view oldValue, std::string_view keySize,
                           std::string_view deviceKey) {
  const MssidValue v = ParseMssidValue(oldValue, false);
  return Joined({"enable", Quoted(v.ssid), v.authWord, "enable", v.port, v.vlanId, v.keyIndex,
                 keySize, deviceKey, v.broadcast});
}

// The order decides which message the user sees when several fields are wrong. Nothing is written
// except *keyLength, and that only once the SSID, VLAN, security and pass phrase checks have
// passed; a caller must not rely on it after an earlier stop. A null keyLength is allowed.
std::optional<MssidSaveStop> CheckMssidSave(const MssidRows& rows, const MssidSaveInput& in,
                                            int* keyLength) {
  const std::string band = in.BandWord();
  const size_t first = FirstPrimaryRow(rows);
  if (in.ssidEnabled && in.ssid.empty()) return MssidSaveStop{"Please input SSID."};
  if (!in.Primary()) {
    // The SSID travels between double quotes.
    if (!QuotableText(in.ssid, in.useAscii))
      return MssidSaveStop{"Invalid valud in secondary SSID."};
    for (size_t i = first; i < rows.size(); ++i) {
      const MssidRow& r = rows[i];
      // The row with the editor's own caption is passed over, or saving a secondary again under an
      // unchanged SSID would be refused. The same SSID on the other band is no clash.
      if (r.band != band || r.ssid != in.ssid || r.caption == in.index) continue;
      if (r.caption == kPrimaryCaption) {
        return MssidSaveStop{"The " + r.band + " " + in.index + "'s SSID is same as Primary SSID!"};
      }
      return MssidSaveStop{"The " + in.bandText + " " + in.index + "'s SSID is same as " +
                           r.caption};
    }
  }
  if (in.vlanOn) {
    if (in.vlanId.empty()) return MssidSaveStop{"Please input VLAN ID."};
    // The default -1 lies below the range, so text that is no number fails the same test as 0 or
    // 4095.
    const int vlan = ConfigStrToIntDef(in.vlanId, -1);
    if (vlan < kMinVlanId || vlan > kMaxVlanId) {
      return MssidSaveStop{"The VLAN ID is invalid!The range of group id is 1 to 4094."};
    }
    const std::string otherPort = in.ethernet == "LAN1" ? "LAN2" : "LAN1";
    for (size_t i = first; i < rows.size(); ++i) {
      const MssidRow& r = rows[i];
      if (r.caption == kPrimaryCaption || r.band != band) continue;
      if (r.ethernet != otherPort || r.vlanId != in.vlanId) continue;
      return MssidSaveStop{in.ethernet == "LAN1"
                               ? "The VLAN Tag of PRIMARY_PORT can't be the same as the VLAN Tag "
                                 "of SECONDARY_PORT."
                               : "The VLAN Tag of SECONDARY_PORT can't be the same as the VLAN "
                                 "Tag of PRIMARY_PORT."};
    }
  }
  // This must precede the key and pass phrase checks, which pick their rules by the security word
  // and would let an unknown one through for a secondary.
  if (!in.Primary() && !IsSecondarySecurityWord(in.security)) {
    return MssidSaveStop{"Please choose the security of the SSID."};
  }
  if (IsPersonalWord(in.security)) {
    if (in.passPhrase.empty()) {
      return MssidSaveStop{"The length of 'passphrase' must be 8 to 63. "};
    }
    if (!in.Primary()) {
      if (in.passPhrase.size() < kMinPassPhrase || in.passPhrase.size() > kMaxPassPhrase) {
        return MssidSaveStop{"Valid pass phrase length is 8~63"};
      }
      if (!QuotableText(in.passPhrase, in.useAscii)) {
        return MssidSaveStop{"Invalid value in passphrase."};
      }
    }
  }
  // An unknown key type or size has no length of its own, so the edit's present maximum stays in
  // force.
  const int length = WepKeyLength(in.keyType, in.keySize).value_or(in.keyLength);
  if (keyLength) *keyLength = length;
  // Only the WEP forms carry the key; every position must have been typed
  // or loaded, as an unfilled one would read as the digit 0.
  if (!in.Primary() && (in.security == "Open" || in.security == "Shared")) {
    // Both texts must be full. For a 64-bit HEX key the length is 10: a mask of "12 34 56 78 9"
    // strips to 9 characters and stops the save, while "12 34 56 78 90" strips to 10 and passes.
    const bool typedWhole = static_cast<int>(in.typedKey.size()) == length;
    const bool maskWhole = static_cast<int>(ReplaceAll(in.keyMask, " ", "").size()) == length;
    if (!typedWhole || !maskWhole) {
      return MssidSaveStop{
          "Please input " + std::to_string(length) + " " + in.keyType + " digitals in " + in.index,
          true};
    }
  }
  return std::nullopt;
}

void StoreSecondaryRow(MssidRows& rows, const MssidRow& saved) {
  const int n = CaptionNumber(saved.caption, -1);
  const size_t first = FirstPrimaryRow(rows);
  // rows.size() means no lower-numbered row of the band has been met. The walk goes on to the end,
  // as the row with the same caption may come later and is then replaced instead of inserted.
  size_t after = rows.size();
  for (size_t i = first; i < rows.size(); ++i) {
    MssidRow& r = rows[i];
    if (r.band != saved.band) continue;
    if (r.caption == saved.caption) {
      const std::string caption = r.caption;
      r = saved;
      r.caption = caption;
      return;
    }
    // "Primary" counts as -1, below any secondary, so it is the fallback position. With Primary,
    // MSSID1 and MSSID3 at 0, 1 and 2, saving MSSID2 leaves `after` at 1 and inserts at 2.
    if (CaptionNumber(r.caption, -1) < n) after = i;
  }
  // A band is always shown with its Primary; without one the row goes last.
  const size_t at = after < rows.size() ? after + 1 : rows.size();
  rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), saved);
}

MssidRows BandRows(const MssidRows& visible, std::string_view band) {
  MssidRows out;
  for (size_t i = FirstPrimaryRow(visible); i < visible.size(); ++i) {
    if (visible[i].band == band) out.push_back(visible[i]);
  }
  return out;
}

bool SecondaryUsesWpa(const MssidRows& rows, std::string_view band, std::string_view skipCaption,
                      std::string_view skipBand) {
  for (const MssidRow& r : rows) {
    if (r.caption == kPrimaryCaption || r.band != band) continue;
    if (r.security.find("WPA") == std::string::npos) continue;
    // Caption and band must both match, because the same caption can occur in each band and the
    // other band's row is a different SSID.
    if (!skipCaption.empty() && r.caption == skipCaption && r.band == skipBand) continue;
    return true;
  }
  return false;
}

bool ClearWpaKeySlots(MssidRows& rows, std::string_view band) {
  bool changed = false;
  for (size_t i = FirstPrimaryRow(rows); i < rows.size(); ++i) {
    MssidRow& r = rows[i];
    if (r.caption == kPrimaryCaption || r.band != band) continue;
    // Key indexes are compared as text. Rows changed here end on "0", so a second run finds
    // nothing left to do and returns false.
    if (r.keyIndex != "2" && r.keyIndex != "3") continue;
    r.security = "None";
    r.keyIndex = "0";
    r.value = NoSecurityValue(r.value);
    r.hasValue = true;
    changed = true;
  }
  return changed;
}

bool GroupKeyInUse(const MssidRows& rows, std::string_view band, std::string_view index) {
  for (size_t i = FirstPrimaryRow(rows); i < rows.size(); ++i) {
    const MssidRow& r = rows[i];
    if (r.band != band) continue;
    if (r.caption == kPrimaryCaption) {
      // The Primary counts for any word outside the WEP family, Enterprise included, while a
      // secondary counts only with a Personal word.
      if (!IsWepFamilyWord(r.security)) return true;
    } else if (r.caption != index && IsPersonalWord(r.security)) {
      return true;
    }
  }
  return false;
}

SharedKeyOutcome ShareWepKey(MssidRows& rows, std::string_view band, std::string_view index,
                             std::string_view keyIndex, std::string_view keySize,
                             std::string_view deviceKey) {
  SharedKeyOutcome out;
  // A saved Primary leaves the rows untouched and both flags false.
  if (index == kPrimaryIndex) return out;
  for (size_t i = FirstPrimaryRow(rows); i < rows.size(); ++i) {
    MssidRow& r = rows[i];
    if (r.caption == kPrimaryCaption || r.band != band) continue;
    out.bandRowMet = true;
    if (r.caption == index || (r.security != "Open" && r.security != "Shared")) continue;
    // "0" stands for no WEP key; without this test a keyIndex of "0" would match rows that hold no
    // slot and give them a key.
    if (r.keyIndex == "0" || r.keyIndex != keyIndex) continue;
    if (!r.value.empty()) r.value = SharedKeyValue(r.value, keySize, deviceKey);
    out.rowsChanged = true;
  }
  return out;
}
