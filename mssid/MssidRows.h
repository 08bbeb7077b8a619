#pragma once
// The rows of the Multi-SSID lists and the rules over them, widget-free: the
// value text a secondary's editor gives, the checks Save runs before it
// changes anything, where Save stores a row, and the rules that keep the
// other SSIDs of a band consistent with a saved one (the WPA key slots, the
// group key and the shared WEP keys). The form reads its list views into
// MssidRows, runs these and writes the rows back.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One row of a Multi-SSID list: the caption ("Primary", "MSSID1" ...
// "MSSID7") and its eight columns. A Primary row has no Value column.
struct MssidRow {
  std::string caption;
  std::string ssid;
  std::string band;      // "11a" or "11g"
  std::string security;  // display word
  std::string vlanId;
  std::string keyIndex;   // "1" to "4", "0" for no WEP key
  std::string ethernet;   // "LAN1" or "LAN2"
  std::string broadcast;  // "Enable" or "Disable"
  std::string value;      // the value text of a secondary
  bool hasValue = false;  // the row has the Value column
};
using MssidRows = std::vector<MssidRow>;

inline constexpr const char* kPrimaryCaption = "Primary";
inline constexpr const char* kPrimaryIndex = "Primary SSID";

// The security words.
bool IsPersonalWord(std::string_view security);
bool IsEnterpriseWord(std::string_view security);
bool IsWpaWord(std::string_view security);  // Personal or Enterprise
// "None", "Open", "Shared", "Open System/Shared Key".
bool IsWepFamilyWord(std::string_view security);
// The nine words a secondary's value text can carry.
bool IsSecondarySecurityWord(std::string_view security);

// The last character of a caption as a number; `none` when it is no digit.
int CaptionNumber(std::string_view caption, int none);

// The position of the first row captioned "Primary", or rows.size().
size_t FirstPrimaryRow(const MssidRows& rows);

// The typed key's length for a key type ("HEX", "ASCII") and size ("64",
// "128", "152"): 10, 26 or 32 hex digits, 5, 13 or 16 characters; nullopt
// for any other type or size.
std::optional<int> WepKeyLength(std::string_view keyType, std::string_view keySize);
// The byte groups of a key size: 5, 13, 16; nullopt for another size.
std::optional<int> WepKeyGroups(std::string_view keySize);

// A key as the editor's byte-group edit shows it (groups separated by one
// blank; two hex digits or one character each) in device form: "0x" and
// two hex digits per byte, separated by blanks.
std::string WepKeyDeviceForm(std::string_view keyGroups, std::string_view keyType);

// What the editor shows for a secondary, as the value text needs it.
struct MssidEditorValues {
  std::string ssid;
  std::string security;
  std::string vlanId;      // "1" when VLAN State is off
  std::string port;        // "1" for LAN1, "2" for LAN2
  std::string keyIndex;    // Open and Shared
  std::string keySize;     // Open and Shared
  std::string keyType;     // "HEX" or "ASCII"
  std::string keyGroups;   // the byte-group edit's text, trimmed
  std::string cipher;      // the WPA forms: as the combo shows it
  std::string passPhrase;  // the Personal forms
  std::string broadcast;   // "1" on, "0" off
};

// The value text of the secondary; under USEASCII the SSID (trimmed) and
// the pass phrase in the decimal-code form. A security outside the nine
// words gives "enable" alone.
std::string BuildMssidValue(const MssidEditorValues& e, bool useAscii);

// The value of a row that loses its security: the None form with the old
// value's SSID (as stored), port, VLAN ID and broadcast.
std::string NoSecurityValue(std::string_view oldValue);
// The value of an Open or Shared row whose key slot takes another key: its
// own SSID, security, port, VLAN ID, key index and broadcast, the new size
// and the key in device form.
std::string SharedKeyValue(std::string_view oldValue, std::string_view keySize,
                           std::string_view deviceKey);

// What Save reads of the editor and the form.
struct MssidSaveInput {
  std::string index;     // "Primary SSID" or "MSSID1" ... "MSSID7"
  std::string bandText;  // "802.11a" or "802.11g"
  std::string ssid;
  bool ssidEnabled = true;
  std::string security;
  bool vlanOn = false;
  std::string vlanId;
  std::string ethernet;
  std::string keyType;
  std::string keySize;
  std::string typedKey;  // the typed key edit's text
  std::string keyMask;   // the byte-group edit's text, unfilled positions blank
  int keyLength = 0;     // the typed key edit's maximum length
  std::string passPhrase;
  bool useAscii = false;

  bool Primary() const { return index == kPrimaryIndex; }
  // "11g" for "802.11g", else "11a".
  std::string BandWord() const { return bandText == "802.11g" ? "11g" : "11a"; }
};

struct MssidSaveStop {
  std::string message;
  bool keyEdit = false;  // the typed key edit is emptied and focused
};

// The checks that come before Save changes anything, in their order; the
// first that fails. `keyLength` receives the key length Save sets on the
// typed key edit.
std::optional<MssidSaveStop> CheckMssidSave(const MssidRows& rows, const MssidSaveInput& in,
                                            int* keyLength);

// Stores the saved secondary: the row of its band and caption takes the
// columns, or a new row goes after the band's last row of a lower number
// (after its Primary when there is none).
void StoreSecondaryRow(MssidRows& rows, const MssidRow& saved);

// The rows a band table keeps of the visible list: from the first Primary
// row on, the rows of that band.
MssidRows BandRows(const MssidRows& visible, std::string_view band);

// Whether the band is restricted to the key indexes 1 and 4 by its
// secondaries: a row of the band, past the first Primary row, whose
// Security holds "WPA". A row captioned `skipCaption` of the band
// `skipBand` is passed over (the editor's own row while it is being
// edited); an empty skipCaption passes over none.
bool SecondaryUsesWpa(const MssidRows& rows, std::string_view band, std::string_view skipCaption,
                      std::string_view skipBand);

// The WPA key-slot rule over the rows: every secondary of the band on key
// index 2 or 3 loses its security. True when a row changed.
bool ClearWpaKeySlots(MssidRows& rows, std::string_view band);

// The group key rule's walk: whether another SSID of the band uses the
// group key (a secondary other than `index` with a Personal security, or
// the band's Primary with a WPA security).
bool GroupKeyInUse(const MssidRows& rows, std::string_view band, std::string_view index);

// The shared WEP key rule over the rows: every other Open or Shared
// secondary of the band on key slot `keyIndex` takes the key size and the
// device key. Returns whether a row of the band on that slot (the saved one
// included) was met, so that the Security page's slot takes the key.
struct SharedKeyOutcome {
  bool rowsChanged = false;
  bool bandRowMet = false;
};
SharedKeyOutcome ShareWepKey(MssidRows& rows, std::string_view band, std::string_view index,
                             std::string_view keyIndex, std::string_view keySize,
                             std::string_view deviceKey);
