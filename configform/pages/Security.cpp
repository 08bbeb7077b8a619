// The "Security" page: WEP keys, WPA of both bands and the security server,
// on inner pages; and its rules: the authentication types of both radios
// (which fields each type lets the administrator edit, the cipher choices,
// the security server, the downgrade of Enterprise secondary SSIDs), the WEP
// key entry (key sizes, HEX/ASCII, the hidden byte-group field behind each
// visible key edit, which key controls are editable) and the exit checks of
// the pass phrases, group key intervals, RADIUS and accounting fields.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/TextUtil.h"
#include "config/Convert.h"
#include "configform/FormLayout.h"
#include "configform/KXR_3460.h"
#include "mssid/MssidValue.h"
#include "platform/Exception.h"
#include "ui/Prompter.h"

namespace {

// clang-format off
const ControlRow kControls[] = {
    {CONTROL(TabShtSecurity), .parent = "PageConfig", .caption = "Security"},
    {CONTROL(PageControl1), .parent = "TabShtSecurity", .bounds = {3, 3, 542, 427}, .onExit = "EdGrpKeyUpdIntevalExit"},
    {PLAIN(TTabSheet, "TabShtWepKey"), .parent = "PageControl1", .caption = "WEP Key"},
    {CONTROL(TabShtWPA11a), .parent = "PageControl1", .caption = "IEEE802.11a WPA"},
    {CONTROL(TabShtWPA11g), .parent = "PageControl1", .caption = "IEEE802.11g WPA"},
    {CONTROL(TabSecServer), .parent = "PageControl1", .caption = "Security Server"},
    {PLAIN(TGroupBox, "GBox11aWepKey"), .parent = "TabShtWepKey", .bounds = {3, 3, 528, 192}, .caption = "IEEE802.11a"},
    {CONTROL(Chk11aAuthType), .parent = "GBox11aWepKey", .bounds = {10, 20, 105, 17}, .caption = "Authentication", .onClick = "Chk11aAuthTypeClick"},
    {CONTROL(CBox11aAuthType), .parent = "GBox11aWepKey", .bounds = {120, 18, 170, 21}, .items = "Open,Shared,Open System/Shared Key,WPA-Enterprise,WPA-Personal,WPA2-Enterprise,WPA2-Personal,WPA-Auto-Enterprise,WPA-Auto-Personal", .onChange = "CBox11aAuthTypeChange"},
    {PLAIN(TLabel, "Lb11aWepStatus"), .parent = "GBox11aWepKey", .bounds = {300, 21, 40, 17}, .caption = "WEP"},
    {CONTROL(CBox11aWepStatus), .parent = "GBox11aWepKey", .bounds = {345, 18, 70, 21}, .items = "Enable,Disable", .onChange = "CBox11aWepStatusChange"},
    {PLAIN(TLabel, "Lb11aKeyIdx"), .parent = "GBox11aWepKey", .bounds = {10, 47, 105, 17}, .caption = "Key Index"},
    {CONTROL(CBox11aKeyIdx), .parent = "GBox11aWepKey", .bounds = {120, 44, 50, 21}, .items = "1,2,3,4", .onChange = "CBox11aKeyIdxChange"},
    {PLAIN(TLabel, "Lb11aWepKey1"), .parent = "GBox11aWepKey", .bounds = {10, 74, 50, 17}, .caption = "Key 1"},
    {CONTROL(CBox11aWepKeyLen1), .parent = "GBox11aWepKey", .bounds = {60, 71, 55, 21}, .items = "64,128,152", .tag = 1, .onChange = "CBox11aWepKeyLenChange"},
    {CONTROL(CBox11aWepKeyAH1), .parent = "GBox11aWepKey", .bounds = {120, 71, 60, 21}, .items = "HEX,ASCII", .tag = 1, .onChange = "CBox11aWepKeyAH1Change"},
    {CONTROL(Ed11aWepKey1), .parent = "GBox11aWepKey", .bounds = {185, 71, 335, 21}, .onChange = "Ed11aWepKey1Change"},
    {CONTROL(Ed11aWepKey1toUser), .parent = "GBox11aWepKey", .bounds = {185, 71, 335, 21}, .flags = kPassword, .onExit = "Ed96sIezBga0mfKgmsDlcs", .onKeyPress = "Ed41kFkqRkl5ylPyacHlsZiobi"},
    {PLAIN(TLabel, "Lb11aWepKey2"), .parent = "GBox11aWepKey", .bounds = {10, 101, 50, 17}, .caption = "Key 2"},
    {CONTROL(CBox11aWepKeyLen2), .parent = "GBox11aWepKey", .bounds = {60, 98, 55, 21}, .items = "64,128,152", .tag = 2, .onChange = "CBox11aWepKeyLenChange"},
    {CONTROL(CBox11aWepKeyAH2), .parent = "GBox11aWepKey", .bounds = {120, 98, 60, 21}, .items = "HEX,ASCII", .tag = 2, .onChange = "CBox11aWepKeyAH1Change"},
    {CONTROL(Ed11aWepKey2), .parent = "GBox11aWepKey", .bounds = {185, 98, 335, 21}, .onChange = "Ed11aWepKey1Change"},
    {CONTROL(Ed11aWepKey2toUser), .parent = "GBox11aWepKey", .bounds = {185, 98, 335, 21}, .flags = kPassword, .onExit = "Ed96sIezBga0mfKgmsDlcs", .onKeyPress = "Ed41kFkqRkl5ylPyacHlsZiobi"},
    {PLAIN(TLabel, "Lb11aWepKey3"), .parent = "GBox11aWepKey", .bounds = {10, 128, 50, 17}, .caption = "Key 3"},
    {CONTROL(CBox11aWepKeyLen3), .parent = "GBox11aWepKey", .bounds = {60, 125, 55, 21}, .items = "64,128,152", .tag = 3, .onChange = "CBox11aWepKeyLenChange"},
    {CONTROL(CBox11aWepKeyAH3), .parent = "GBox11aWepKey", .bounds = {120, 125, 60, 21}, .items = "HEX,ASCII", .tag = 3, .onChange = "CBox11aWepKeyAH1Change"},
    {CONTROL(Ed11aWepKey3), .parent = "GBox11aWepKey", .bounds = {185, 125, 335, 21}, .onChange = "Ed11aWepKey1Change"},
    {CONTROL(Ed11aWepKey3toUser), .parent = "GBox11aWepKey", .bounds = {185, 125, 335, 21}, .flags = kPassword, .onExit = "Ed96sIezBga0mfKgmsDlcs", .onKeyPress = "Ed41kFkqRkl5ylPyacHlsZiobi"},
    {PLAIN(TLabel, "Lb11aWepKey4"), .parent = "GBox11aWepKey", .bounds = {10, 155, 50, 17}, .caption = "Key 4"},
    {CONTROL(CBox11aWepKeyLen4), .parent = "GBox11aWepKey", .bounds = {60, 152, 55, 21}, .items = "64,128,152", .tag = 4, .onChange = "CBox11aWepKeyLenChange"},
    {CONTROL(CBox11aWepKeyAH4), .parent = "GBox11aWepKey", .bounds = {120, 152, 60, 21}, .items = "HEX,ASCII", .tag = 4, .onChange = "CBox11aWepKeyAH1Change"},
    {CONTROL(Ed11aWepKey4), .parent = "GBox11aWepKey", .bounds = {185, 152, 335, 21}, .onChange = "Ed11aWepKey1Change"},
    {CONTROL(Ed11aWepKey4toUser), .parent = "GBox11aWepKey", .bounds = {185, 152, 335, 21}, .flags = kPassword, .onExit = "Ed96sIezBga0mfKgmsDlcs", .onKeyPress = "Ed41kFkqRkl5ylPyacHlsZiobi"},
    {PLAIN(TGroupBox, "GBox11gWepKey"), .parent = "TabShtWepKey", .bounds = {3, 200, 528, 192}, .caption = "IEEE802.11g"},
    {CONTROL(Chk11gAuthType), .parent = "GBox11gWepKey", .bounds = {10, 20, 105, 17}, .caption = "Authentication", .onClick = "Chk11gAuthTypeClick"},
    {CONTROL(CBox11gAuthType), .parent = "GBox11gWepKey", .bounds = {120, 18, 170, 21}, .items = "Open,Shared,Open System/Shared Key,WPA-Enterprise,WPA-Personal,WPA2-Enterprise,WPA2-Personal,WPA-Auto-Enterprise,WPA-Auto-Personal", .onChange = "CBox11gAuthTypeChange"},
    {PLAIN(TLabel, "Lb11gWepStatus"), .parent = "GBox11gWepKey", .bounds = {300, 21, 40, 17}, .caption = "WEP"},
    {CONTROL(CBox11gWepStatus), .parent = "GBox11gWepKey", .bounds = {345, 18, 70, 21}, .items = "Enable,Disable", .onChange = "CBox11gWepStatusChange"},
    {PLAIN(TLabel, "Lb11gKeyIdx"), .parent = "GBox11gWepKey", .bounds = {10, 47, 105, 17}, .caption = "Key Index"},
    {CONTROL(CBox11gKeyIdx), .parent = "GBox11gWepKey", .bounds = {120, 44, 50, 21}, .items = "1,2,3,4", .onChange = "CBox11gKeyIdxChange"},
    {PLAIN(TLabel, "Lb11gWepKey1"), .parent = "GBox11gWepKey", .bounds = {10, 74, 50, 17}, .caption = "Key 1"},
    {CONTROL(CBox11gWepKeyLen1), .parent = "GBox11gWepKey", .bounds = {60, 71, 55, 21}, .items = "64,128,152", .tag = 1, .onChange = "CBox11gWepKeyLenChange"},
    {CONTROL(CBox11gWepKeyAH1), .parent = "GBox11gWepKey", .bounds = {120, 71, 60, 21}, .items = "HEX,ASCII", .tag = 1, .onChange = "CBox11gWepKeyAH1Change"},
    {CONTROL(Ed11gWepKey1), .parent = "GBox11gWepKey", .bounds = {185, 71, 335, 21}, .onChange = "Ed11gWepKey1Change"},
    {CONTROL(Ed11gWepKey1toUser), .parent = "GBox11gWepKey", .bounds = {185, 71, 335, 21}, .flags = kPassword, .onExit = "Ed31zIgqBrq3neHtlkXrmf", .onKeyPress = "Ed36iNwaKtv6yqMinhMvjVngwo"},
    {PLAIN(TLabel, "Lb11gWepKey2"), .parent = "GBox11gWepKey", .bounds = {10, 101, 50, 17}, .caption = "Key 2"},
    {CONTROL(CBox11gWepKeyLen2), .parent = "GBox11gWepKey", .bounds = {60, 98, 55, 21}, .items = "64,128,152", .tag = 2, .onChange = "CBox11gWepKeyLenChange"},
    {CONTROL(CBox11gWepKeyAH2), .parent = "GBox11gWepKey", .bounds = {120, 98, 60, 21}, .items = "HEX,ASCII", .tag = 2, .onChange = "CBox11gWepKeyAH1Change"},
    {CONTROL(Ed11gWepKey2), .parent = "GBox11gWepKey", .bounds = {185, 98, 335, 21}, .onChange = "Ed11gWepKey1Change"},
    {CONTROL(Ed11gWepKey2toUser), .parent = "GBox11gWepKey", .bounds = {185, 98, 335, 21}, .flags = kPassword, .onExit = "Ed31zIgqBrq3neHtlkXrmf", .onKeyPress = "Ed36iNwaKtv6yqMinhMvjVngwo"},
    {PLAIN(TLabel, "Lb11gWepKey3"), .parent = "GBox11gWepKey", .bounds = {10, 128, 50, 17}, .caption = "Key 3"},
    {CONTROL(CBox11gWepKeyLen3), .parent = "GBox11gWepKey", .bounds = {60, 125, 55, 21}, .items = "64,128,152", .tag = 3, .onChange = "CBox11gWepKeyLenChange"},
    {CONTROL(CBox11gWepKeyAH3), .parent = "GBox11gWepKey", .bounds = {120, 125, 60, 21}, .items = "HEX,ASCII", .tag = 3, .onChange = "CBox11gWepKeyAH1Change"},
    {CONTROL(Ed11gWepKey3), .parent = "GBox11gWepKey", .bounds = {185, 125, 335, 21}, .onChange = "Ed11gWepKey1Change"},
    {CONTROL(Ed11gWepKey3toUser), .parent = "GBox11gWepKey", .bounds = {185, 125, 335, 21}, .flags = kPassword, .onExit = "Ed31zIgqBrq3neHtlkXrmf", .onKeyPress = "Ed36iNwaKtv6yqMinhMvjVngwo"},
    {PLAIN(TLabel, "Lb11gWepKey4"), .parent = "GBox11gWepKey", .bounds = {10, 155, 50, 17}, .caption = "Key 4"},
    {CONTROL(CBox11gWepKeyLen4), .parent = "GBox11gWepKey", .bounds = {60, 152, 55, 21}, .items = "64,128,152", .tag = 4, .onChange = "CBox11gWepKeyLenChange"},
    {CONTROL(CBox11gWepKeyAH4), .parent = "GBox11gWepKey", .bounds = {120, 152, 60, 21}, .items = "HEX,ASCII", .tag = 4, .onChange = "CBox11gWepKeyAH1Change"},
    {CONTROL(Ed11gWepKey4), .parent = "GBox11gWepKey", .bounds = {185, 152, 335, 21}, .onChange = "Ed11gWepKey1Change"},
    {CONTROL(Ed11gWepKey4toUser), .parent = "GBox11gWepKey", .bounds = {185, 152, 335, 21}, .flags = kPassword, .onExit = "Ed31zIgqBrq3neHtlkXrmf", .onKeyPress = "Ed36iNwaKtv6yqMinhMvjVngwo"},
    {CONTROL(Chk11aWPA), .parent = "TabShtWPA11a", .bounds = {10, 12, 20, 17}, .caption = ""},
    {CONTROL(Label11aPassPhrase), .parent = "TabShtWPA11a", .bounds = {35, 40, 140, 17}, .caption = "PassPhrase"},
    {CONTROL(Ed11aPassPhrase), .parent = "TabShtWPA11a", .bounds = {180, 37, 250, 21}, .flags = kPassword, .onExit = "EdPassPhraseExit"},
    {PLAIN(TLabel, "Lb11aCipherType"), .parent = "TabShtWPA11a", .bounds = {35, 67, 140, 17}, .caption = "Cipher Type"},
    {CONTROL(CBox11aCipherType), .parent = "TabShtWPA11a", .bounds = {180, 64, 100, 21}, .items = "Auto,AES,TKIP"},
    {PLAIN(TLabel, "Lb11aGrpKeyUpdInteval"), .parent = "TabShtWPA11a", .bounds = {35, 94, 140, 17}, .caption = "Group Key Update Interval"},
    {CONTROL(Ed11aGrpKeyUpdInteval), .parent = "TabShtWPA11a", .bounds = {180, 91, 100, 21}, .onExit = "EdGrpKeyUpdIntevalExit"},
    {PLAIN(TLabel, "Lb11aGrpKeyRange"), .parent = "TabShtWPA11a", .bounds = {290, 94, 120, 17}, .caption = "(300 - 9999999)"},
    {CONTROL(Chk11gWPA), .parent = "TabShtWPA11g", .bounds = {10, 12, 20, 17}, .caption = ""},
    {CONTROL(Label11gPassPhrase), .parent = "TabShtWPA11g", .bounds = {35, 40, 140, 17}, .caption = "PassPhrase"},
    {CONTROL(Ed11gPassPhrase), .parent = "TabShtWPA11g", .bounds = {180, 37, 250, 21}, .flags = kPassword, .onExit = "EdPassPhraseExit"},
    {PLAIN(TLabel, "Lb11gCipherType"), .parent = "TabShtWPA11g", .bounds = {35, 67, 140, 17}, .caption = "Cipher Type"},
    {CONTROL(CBox11gCipherType), .parent = "TabShtWPA11g", .bounds = {180, 64, 100, 21}, .items = "Auto,AES,TKIP"},
    {PLAIN(TLabel, "Lb11gGrpKeyUpdInteval"), .parent = "TabShtWPA11g", .bounds = {35, 94, 140, 17}, .caption = "Group Key Update Interval"},
    {CONTROL(Ed11gGrpKeyUpdInteval), .parent = "TabShtWPA11g", .bounds = {180, 91, 100, 21}, .onExit = "EdGrpKeyUpdIntevalExit"},
    {PLAIN(TLabel, "Lb11gGrpKeyRange"), .parent = "TabShtWPA11g", .bounds = {290, 94, 120, 17}, .caption = "(300 - 9999999)"},
    {CONTROL(GBox11gSecurityServer), .parent = "TabSecServer", .bounds = {3, 3, 528, 250}, .caption = "Security Server"},
    {PLAIN(TLabel, "LbRadiusServer"), .parent = "GBox11gSecurityServer", .bounds = {10, 25, 150, 17}, .caption = "RADIUS Server"},
    {CONTROL(Ed11gRadiusServer), .parent = "GBox11gSecurityServer", .bounds = {170, 22, 140, 21}},
    {PLAIN(TLabel, "LbRadiusPort"), .parent = "GBox11gSecurityServer", .bounds = {10, 52, 150, 17}, .caption = "RADIUS Port  (1 - 65535)"},
    {CONTROL(Ed11gRadiusPort), .parent = "GBox11gSecurityServer", .bounds = {170, 49, 80, 21}, .onExit = "EdRadiusPortExit"},
    {PLAIN(TLabel, "LbRadiusSecret"), .parent = "GBox11gSecurityServer", .bounds = {10, 79, 150, 17}, .caption = "RADIUS Secret"},
    {CONTROL(Ed11gRadiusSecret), .parent = "GBox11gSecurityServer", .bounds = {170, 76, 250, 21}, .flags = kPassword, .onExit = "Ed11gRadiusSecretExit"},
    {CONTROL(PL_Account), .parent = "GBox11gSecurityServer", .bounds = {5, 105, 518, 90}},
    {PLAIN(TLabel, "LbAccMode"), .parent = "PL_Account", .bounds = {5, 8, 150, 17}, .caption = "Accounting"},
    {CONTROL(Ed11gAccMode), .parent = "PL_Account", .bounds = {165, 5, 80, 21}, .items = "Enable,Disable", .onChange = "Ed11gAccModeChange"},
    {PLAIN(TLabel, "LbAccServer"), .parent = "PL_Account", .bounds = {5, 35, 150, 17}, .caption = "Accounting Server"},
    {CONTROL(Ed11gAccServer), .parent = "PL_Account", .bounds = {165, 32, 140, 21}, .onExit = "ExitControl"},
    {PLAIN(TLabel, "LbAccPort"), .parent = "PL_Account", .bounds = {5, 62, 150, 17}, .caption = "Accounting Port"},
    {CONTROL(Ed11gAccPort), .parent = "PL_Account", .bounds = {165, 59, 80, 21}, .onExit = "Ed11gAccPortExit"},
    {PLAIN(TLabel, "LbDNSIP"), .parent = "TabSecServer", .bounds = {13, 268, 150, 17}, .caption = "DNS Server IP"},
    {CONTROL(Panel11gDNSIP), .parent = "TabSecServer", .bounds = {173, 265, 140, 21}},
    {PLAIN(TLabel, "LbDNS"), .parent = "TabSecServer", .bounds = {13, 295, 150, 17}, .caption = "Domain Name Server"},
    {CONTROL(Ed11gDNS), .parent = "TabSecServer", .bounds = {173, 292, 250, 21}},
};
// clang-format on

}  // namespace

// The span views a table with static storage, so it stays valid for the whole run. In the table,
// the two edits of a WEP key share the same bounds and lie on top of each other. The tags 1 to 4
// on the size and type combos are what KeySlot later turns into an array slot, so a row's tag must
// match its place in the SecurityRadio arrays.
std::span<const ControlRow> SecurityPageControls() { return kControls; }

namespace {

using F = TConfig_KXR_3460;

// ---- Authentication type classes (texts compared exactly).

bool IsPersonalType(const std::string& t) {
  // The page's combos offer the "-Personal" spellings; the "-PSK" spellings name the same types
  // and are accepted too. Letter case and blanks count, so "wpa-personal" is not matched.
  return t == "WPA-Personal" || t == "WPA2-Personal" || t == "WPA-Auto-Personal" ||
         t == "WPA-PSK" || t == "WPA2-PSK" || t == "WPA-Auto-PSK";
}

// The Enterprise counterpart takes both the "-Enterprise" and the "-EAP" spellings. No text is in
// both this class and the Personal one, so the order in which callers test them does not matter.
bool IsEnterpriseType(const std::string& t) {
  return t == "WPA-Enterprise" || t == "WPA2-Enterprise" || t == "WPA-Auto-Enterprise" ||
         t == "WPA-EAP" || t == "WPA2-EAP" || t == "WPA-Auto-EAP";
}

// An empty or unknown text is neither WPA nor WEP. AuthTypeRule then keeps the cipher items as
// they are and locks the WEP status.
bool IsWpaType(const std::string& t) { return IsPersonalType(t) || IsEnterpriseType(t); }

bool IsWepType(const std::string& t) {
  // These are the first three items of both authentication combos. "Shared" alone gets a locked
  // WEP status in AuthTypeRule; the other two leave the choice to the administrator.
  return t == "Open" || t == "Shared" || t == "Open System/Shared Key";
}

// The types that make the RADIUS server necessary.
bool NeedsSecurityServer(const std::string& t) {
  // AuthTypeRule asks this for both radios, because they share one security server page.
  return t == "WPA-Enterprise" || t == "WPA2-Enterprise" || t == "WPA-Auto-Enterprise";
}

// The primary types under which no secondary SSID may keep Enterprise.
bool DowngradesEnterpriseSecondaries(const std::string& t) {
  // With such a primary type the radio's secondary rows that hold an Enterprise type are rewritten
  // to "None". Under an Enterprise primary they stay as they are.
  return IsWepType(t) || t == "WPA-Personal" || t == "WPA2-Personal" || t == "WPA-Auto-Personal";
}

// The cipher items a type offers under the radio's AP mode; none where the
// items stay as they are.
std::optional<std::vector<std::string>> CipherItems(const std::string& type,
                                                    const std::string& apMode) {
  // Only the Personal types depend on the AP mode. For example, WPA2-Personal under "WDS" offers
  // just "AES", while under "WDS with AP" it offers "Auto" and "AES".
  if (IsPersonalType(type)) {
    if (apMode == "Access Point") return std::vector<std::string>{"Auto", "AES", "TKIP"};
    if (apMode == "WDS with AP") return std::vector<std::string>{"Auto", "AES"};
    if (apMode == "WDS") return std::vector<std::string>{"AES"};
    if (apMode == "AP Client") return std::vector<std::string>{"AES", "TKIP"};
    // The bridge modes offer the Personal types too; they get the access
    // point's items rather than whatever a previous type left ("WEP").
    if (apMode == "PtP Bridge" || apMode == "PtMP Bridge") {
      return std::vector<std::string>{"Auto", "AES", "TKIP"};
    }
    // An AP mode not listed above, an empty text included, gives no list, and the caller then
    // leaves the combo's items alone. An empty vector would instead wipe them.
    return std::nullopt;
  }
  // Enterprise types get the full list whatever the AP mode is.
  if (IsEnterpriseType(type)) return std::vector<std::string>{"Auto", "AES", "TKIP"};
  // With a WEP type the combo holds the single item "WEP", so a cipher left from a WPA type cannot
  // stay selected.
  if (IsWepType(type)) return std::vector<std::string>{"WEP"};
  return std::nullopt;
}

// ---- Key sizes: the length item, its byte groups and the characters its
// visible edit takes in HEX and in ASCII.
struct KeySize {
  // Must equal an item of the key length combos, since FindKeySize compares the texts exactly.
  const char* item;
  // Number of key bytes, which is also the number of space-separated groups in the masked key
  // field.
  int groups;
  // Two hexadecimal digits per byte, so always twice the groups.
  int hexChars;
  // One character per byte, so always equal to the groups.
  int asciiChars;
};

// The nominal WEP sizes count the 24-bit initialization vector, which is not typed in: 64 - 24 =
// 40 bits = 5 bytes, 128 - 24 = 104 bits = 13 bytes, 152 - 24 = 128 bits = 16 bytes. A new size
// needs a row here and an item in each length combo.
constexpr KeySize kKeySizes[] = {
    {"64", 5, 10, 5},
    {"128", 13, 26, 13},
    {"152", 16, 32, 16},
};

// Returns a pointer into the static table, so the caller owns nothing and may keep it.
const KeySize* FindKeySize(const std::string& item) {
  for (const KeySize& k : kKeySizes) {
    if (item == k.item) return &k;
  }
  // Reached for an empty text as well, the state of a length box without a choice. Callers must
  // test for null before they read the groups or the character counts.
  return nullptr;
}

// The key index combo's text as a key number 1 to 4, or 0.
int KeyNumber(const TComboBox* keyIndex) {
  // The default -1 lies outside 1 to 4, so a text that is no number ends as 0, just like "0" or
  // "5". Callers must test for 0 before they use the result minus 1 as an array index.
  const int n = ConfigStrToIntDef(keyIndex->Text(), -1);
  return n >= 1 && n <= 4 ? n : 0;
}

// The notice of the Enterprise downgrade.
constexpr const char* kDowngradeNotice =
    "To change authentication type of Primary SSID will change WPA-Enterprise of Secondary SSID "
    "to non security.";

// The None form of a secondary SSID's value: the SSID (as it stands, decimal
// codes included), the port, the VLAN ID and the broadcast flag kept, the
// authentication word and the cipher dropped.
std::string NoneFormOf(const std::string& value) {
  // The value is taken apart and put together again instead of being patched in place, so nothing
  // of the old authentication part can remain.
  const MssidValue v = ParseMssidValue(value, false);
  // The fields are in the order of the value line. With SSID Guest, port 2, VLAN ID 5 and
  // broadcast flag 1 the result is: enable "Guest" open disable 2 5 1. The quotes keep an SSID
  // with blanks in one piece.
  return "enable \"" + v.ssid + "\" open disable " + v.port + " " + v.vlanId + " " + v.broadcast;
}

// Columns of a Multi-SSID row after its caption (the Index).
constexpr int kBandColumn = 1;
// Holds the row's authentication type as text. The downgrade looks for "Enterprise" in it and
// replaces it with "None".
constexpr int kSecurityColumn = 2;
// Holds the row's whole value line, the one NoneFormOf rewrites. It has to change together with
// the security column, or the row would show one type and carry another.
constexpr int kValueColumn = 7;

// The first row whose Index is "Primary", letter case aside; -1 when none.
int PrimaryRow(const TListView* list) {
  // Searches from the top, so the first of several matches wins. Callers treat -1 as "no rows to
  // work on" and leave their lists untouched.
  for (int i = 0; i < list->ItemCount(); ++i) {
    if (SameTextNoCase(list->Item(i)->Caption(), "Primary")) return i;
  }
  return -1;
}

// Carries over the caption and the sub-item texts and nothing else. The source row stays in its
// own list, and the copy goes to the end of the target, so the order of the calls is the order of
// the rows.
void AppendCopy(TListView* list, const TListItem* row) {
  TListItem* copy = list->AddItem();
  copy->SetCaption(row->Caption());
  copy->SetSubItems(row->SubItems());
}

}  // namespace

// The controls of one radio that the security rules work on.
struct TConfig_KXR_3460::SecurityRadio {
  // Picks the few steps in which the two radios differ: the order of the AP mode locking and
  // whether a cleared key is stored at once.
  bool is11a;
  TCheckBox* authBox;
  TComboBox* authType;
  // The other radio's type, only read here, to decide whether the shared security server page is
  // still needed.
  TComboBox* otherAuthType;
  TComboBox* wepStatus;
  TComboBox* keyIndex;
  std::array<TComboBox*, 4> keyLength;
  std::array<TComboBox*, 4> keyType;
  // The masked fields that hold the key in byte groups separated by spaces, such as "AB CD EF 01
  // 23". Slot 0 is key 1 in all four key arrays.
  std::array<TMaskEdit*, 4> keyField;
  // The edits the administrator types in. They show the same key without the spaces; KeyFieldRule
  // and VisibleKeyExitRule translate between the two forms.
  std::array<TEdit*, 4> keyVisible;
  TTabSheet* wpaPage;
  TCheckBox* wpaBox;
  TComboBox* cipher;
  TEdit* passPhrase;
  TLabel* passLabel;
  TCheckBox* apModeBox;
  TComboBox* apMode;
  TRadioButton* bandRadio;
  // The list with this radio's own Multi-SSID rows, as opposed to the visible LVMultiSSID, which
  // can mix both bands.
  TListView* bandList;
  // Compared exactly with the band column of the Multi-SSID rows.
  const char* band;
  // Text of the exception KeySlot throws when a sender has no usable tag.
  const char* mappingError;
};

// The members are filled by position, so this list and the one for 802.11g must follow the
// struct's order exactly. Several neighbours have the same type, and swapping two of them would
// still compile. The result only borrows the form's controls and is built anew for each event.
TConfig_KXR_3460::SecurityRadio TConfig_KXR_3460::SecurityRadio11a() {
  return {true,
          Chk11aAuthType,
          CBox11aAuthType,
          CBox11gAuthType,
          CBox11aWepStatus,
          CBox11aKeyIdx,
          {CBox11aWepKeyLen1, CBox11aWepKeyLen2, CBox11aWepKeyLen3, CBox11aWepKeyLen4},
          {CBox11aWepKeyAH1, CBox11aWepKeyAH2, CBox11aWepKeyAH3, CBox11aWepKeyAH4},
          {Ed11aWepKey1, Ed11aWepKey2, Ed11aWepKey3, Ed11aWepKey4},
          {Ed11aWepKey1toUser, Ed11aWepKey2toUser, Ed11aWepKey3toUser, Ed11aWepKey4toUser},
          TabShtWPA11a,
          Chk11aWPA,
          CBox11aCipherType,
          Ed11aPassPhrase,
          Label11aPassPhrase,
          Chk11aAPMode,
          CBox11aAPMode,
          R11a,
          LVMultiSSID11a,
          "11a",
          "Wrong mapping of CBox11aWepKeyLen!"};
}

// The mirror of the 802.11a set. The two authentication combos change places, so that
// otherAuthType again names the opposite radio.
TConfig_KXR_3460::SecurityRadio TConfig_KXR_3460::SecurityRadio11g() {
  return {false,
          Chk11gAuthType,
          CBox11gAuthType,
          CBox11aAuthType,
          CBox11gWepStatus,
          CBox11gKeyIdx,
          {CBox11gWepKeyLen1, CBox11gWepKeyLen2, CBox11gWepKeyLen3, CBox11gWepKeyLen4},
          {CBox11gWepKeyAH1, CBox11gWepKeyAH2, CBox11gWepKeyAH3, CBox11gWepKeyAH4},
          {Ed11gWepKey1, Ed11gWepKey2, Ed11gWepKey3, Ed11gWepKey4},
          {Ed11gWepKey1toUser, Ed11gWepKey2toUser, Ed11gWepKey3toUser, Ed11gWepKey4toUser},
          TabShtWPA11g,
          Chk11gWPA,
          CBox11gCipherType,
          Ed11gPassPhrase,
          Label11gPassPhrase,
          Chk11gAPMode,
          CBox11gAPMode,
          R11g,
          LVMultiSSID11g,
          "11g",
          "Wrong mapping of CBox11gWepKeyLen!"};
}

// ---- Authentication types.

void TConfig_KXR_3460::AuthTypeRule(const SecurityRadio& r) {
  // With the box off, AuthBoxRule has locked the radio's fields, and a type change must not unlock
  // them.
  if (!r.authBox->Checked()) return;
  auto type = [&r] { return r.authType->Text(); };

  // The WPA sub-page and its fields.
  const bool wpa = IsWpaType(type());
  // The sub-page, its check box and the box's group all follow the type. The box gets its new
  // state before the group's click rule is run for it by hand.
  r.wpaPage->SetTabVisible(wpa);
  r.wpaBox->SetChecked(wpa);
  CheckGroups->GroupClick(r.wpaBox);

  // Enterprise needs the access point's own mode: the AP mode is locked.
  const std::string apMode = r.apMode->Text();
  // Locking does not choose a mode: the box is switched on and both controls are disabled, while
  // the mode's text, saved just above, is selected again after the branches.
  if (IsEnterpriseType(type())) {
    if (r.is11a) {
      r.apMode->SetEnabled(false);
      r.apModeBox->SetChecked(true);
      r.apModeBox->SetEnabled(false);
    } else {
      r.apModeBox->SetChecked(true);
      r.apModeBox->SetEnabled(false);
      r.apMode->SetEnabled(false);
    }
  } else {
    r.apModeBox->SetEnabled(true);
    r.apMode->SetEnabled(true);
  }
  // If the saved text is not among the items, the first item is taken, so the combo is not left
  // without a choice. This has to come before the cipher items are chosen, because they depend on
  // the AP mode.
  if (!r.apMode->SelectByText(apMode)) r.apMode->SetItemIndex(0);

  // WEP keys are for the WEP types only.
  const bool wepKeys = !IsWpaType(type());
  // This is a first, coarse pass over all four keys. For a WPA type the locking stands, because
  // WepStatusRule returns early. For a WEP type WepStatusRule runs further down and narrows the
  // editable keys to the chosen one.
  r.keyIndex->SetEnabled(wepKeys);
  for (int k = 0; k < 4; ++k) {
    r.keyLength[k]->SetEnabled(wepKeys);
    r.keyField[k]->SetEnabled(wepKeys);
    r.keyType[k]->SetEnabled(wepKeys);
  }

  // The choice is saved because the items may be replaced. Going from WPA-Personal with "AES" to
  // WPA2-Personal keeps "AES"; going on to "Open" leaves only "WEP", so the first item is taken;
  // going back finds no "WEP" and falls to the first item again.
  const std::string cipher = r.cipher->Text();
  if (auto items = CipherItems(type(), r.apMode->Text())) r.cipher->SetItems(*items);
  if (!r.cipher->SelectByText(cipher)) r.cipher->SetItemIndex(0);

  // The WEP status: free for "Open" types, always on for "Shared".
  r.wepStatus->SetEnabled(true);
  // The text is set to "Enable" as well as locked, because WepStatusRule reads the text to decide
  // whether the keys are on.
  if (type() == "Shared") {
    r.wepStatus->SelectByText("Enable");
    r.wepStatus->SetEnabled(false);
  } else if (type() != "Open" && type() != "Open System/Shared Key") {
    // WPA types end here with the status locked and its text unchanged. That locked state is what
    // makes WepStatusRule leave the key controls alone.
    r.wepStatus->SetEnabled(false);
  }

  // Enterprise gets its keys through the RADIUS server, so the pass phrase is locked. A WEP type
  // matches neither branch and leaves the edit as it was; its WPA sub-page is hidden anyway.
  if (IsEnterpriseType(type())) {
    r.passPhrase->SetEnabled(false);
    r.passLabel->SetEnabled(false);
  } else if (IsPersonalType(type())) {
    r.passPhrase->SetEnabled(true);
    r.passLabel->SetEnabled(true);
  }

  // One radio is enough to keep the page: with 802.11a on "Open" and 802.11g on "WPA2-Enterprise"
  // it stays visible when the 802.11a type changes.
  ShowSecurityServer(NeedsSecurityServer(type()) || NeedsSecurityServer(r.otherAuthType->Text()));

  // Must follow the status block above, since it reads both the enabled state and the text that
  // block has just set.
  WepStatusRule(r);

  // Without Multi-SSID and VLAN there are no secondary rows to keep in step, so the rule ends
  // after the key index restriction.
  if (!ChkMultiSSIDver->Checked() && !ChkVLANState->Checked()) {
    RestrictWepKeyIndexes();
    return;
  }
  CopyBackMultiSsidRows();
  if (DowngradesEnterpriseSecondaries(type()) && DowngradeEnterpriseSecondaries(r) > 0) {
    // Shown whatever band the list shows: the rows have changed either way,
    // and a later "Both" would send them.
    ShowMessage(kDowngradeNotice);
  }
  // Called by hand, after the rows and the primary type have their final state, so that the
  // Multi-SSID security choice is worked out against the new type.
  CBoxMSecruChange(CBoxMSecru);
  // The visible list is filled again from the band lists, which by now hold both the copied edits
  // and the downgraded rows. With both bands shown, the 802.11a rows are refreshed before the
  // 802.11g ones.
  if (Rboth->Checked()) {
    Refresh11aMultiSSIDRows();
    Refresh11gMultiSSIDRows();
  } else if (R11a->Checked()) {
    Refresh11aMultiSSIDRows();
  } else if (R11g->Checked()) {
    LVMultiSSID->Clear();
    Refresh11gMultiSSIDRows();
  }
}

// Hides or shows the page and its group box together, and also switches the three RADIUS edits, so
// that hidden fields are disabled too.
void TConfig_KXR_3460::ShowSecurityServer(bool shown) {
  TabSecServer->SetTabVisible(shown);
  GBox11gSecurityServer->SetVisible(shown);
  for (TControl* c :
       std::initializer_list<TControl*>{Ed11gRadiusServer, Ed11gRadiusPort, Ed11gRadiusSecret}) {
    c->SetEnabled(shown);
  }
  // The accounting panel appears only if the captured device data says accounting is supported.
  // When the page is being hidden the panel needs no change, as it lies inside the hidden group
  // box.
  if (shown) PL_Account->SetVisible(Captured.AccountingSupported);
}

// The visible list is the working copy: the hidden lists of the bands shown
// take its rows again, from its Primary on.
void TConfig_KXR_3460::CopyBackMultiSsidRows() {
  // This test has to come before the clearing: without a Primary row the loop would copy nothing,
  // and the band lists would end up empty.
  const int primary = PrimaryRow(LVMultiSSID);
  if (primary < 0) return;
  const bool show11a = R11a->Checked() || Rboth->Checked();
  const bool show11g = R11g->Checked() || Rboth->Checked();
  // Only a band that is shown may be cleared. With R11a checked, the visible list is not a source
  // for 802.11g rows, so clearing that list would lose them for good.
  if (show11a) LVMultiSSID11a->Clear();
  if (show11g) LVMultiSSID11g->Clear();
  for (int i = primary; i < LVMultiSSID->ItemCount(); ++i) {
    const TListItem* row = LVMultiSSID->Item(i);
    const std::string band = row->SubItem(kBandColumn);
    // The row goes to the list its band column names, and only if that list was cleared above;
    // otherwise its rows would be there twice. Rows with another band text are skipped.
    if (band == "11a" && show11a) AppendCopy(LVMultiSSID11a, row);
    if (band == "11g" && show11g) AppendCopy(LVMultiSSID11g, row);
  }
}

// Works on the band's own list, not on the visible one, so AuthTypeRule must copy the visible rows
// back before and refresh the visible list after. The result is the number of rows changed, and 0
// means that no notice is needed.
int TConfig_KXR_3460::DowngradeEnterpriseSecondaries(const SecurityRadio& r) {
  const int primary = PrimaryRow(r.bandList);
  if (primary < 0) return 0;
  int rewritten = 0;
  for (int i = primary; i < r.bandList->ItemCount(); ++i) {
    TListItem* row = r.bandList->Item(i);
    if (SameTextNoCase(row->Caption(), "Primary")) continue;
    // A substring test, so "WPA-Enterprise", "WPA2-Enterprise" and "WPA-Auto-Enterprise" all
    // match. A row already set to "None" no longer does, so a second run changes nothing and gives
    // no second notice.
    if (row->SubItem(kSecurityColumn).find("Enterprise") == std::string::npos) continue;
    if (row->SubItem(kBandColumn) != r.band) continue;
    row->SetSubItem(kSecurityColumn, "None");
    // The new line is built from the old one in the same column, so the SSID, port, VLAN ID and
    // broadcast flag survive the change.
    row->SetSubItem(kValueColumn, NoneFormOf(row->SubItem(kValueColumn)));
    ++rewritten;
  }
  return rewritten;
}

// Switching the box on runs the whole type rule, because the type may have been changed or loaded
// while the box was off and AuthTypeRule ignored it.
void TConfig_KXR_3460::AuthBoxRule(const SecurityRadio& r) {
  if (r.authBox->Checked()) {
    r.authType->SetEnabled(true);
    AuthTypeRule(r);
    return;
  }
  r.authType->SetEnabled(false);
  r.wepStatus->SetEnabled(false);
  // Must be done before KeyIndexRule is called below. That rule first locks all the key controls,
  // the two key edits included, and then stops because the index combo is disabled.
  r.keyIndex->SetEnabled(false);
  for (int k = 0; k < 4; ++k) {
    r.keyLength[k]->SetEnabled(false);
    r.keyType[k]->SetEnabled(false);
  }
  KeyIndexRule(r);
}

void TConfig_KXR_3460::CBox11aAuthTypeChange(TControl*) { AuthTypeRule(SecurityRadio11a()); }
void TConfig_KXR_3460::CBox11gAuthTypeChange(TControl*) { AuthTypeRule(SecurityRadio11g()); }
void TConfig_KXR_3460::Chk11aAuthTypeClick(TControl*) { AuthBoxRule(SecurityRadio11a()); }
void TConfig_KXR_3460::Chk11gAuthTypeClick(TControl*) { AuthBoxRule(SecurityRadio11g()); }

// ---- WEP keys.

void TConfig_KXR_3460::KeyIndexRule(const SecurityRadio& r) {
  // Everything is locked first and at most one key is opened again, so no key chosen earlier stays
  // editable. Index "3" opens slot 2 of each array.
  for (int k = 0; k < 4; ++k) {
    r.keyLength[k]->SetEnabled(false);
    r.keyType[k]->SetEnabled(false);
    r.keyField[k]->SetEnabled(false);
    r.keyVisible[k]->SetEnabled(false);
  }
  // A disabled index combo means that WEP keys are off for this radio, so all four keys stay
  // locked whatever number it shows.
  if (!r.keyIndex->Enabled()) return;
  const int n = KeyNumber(r.keyIndex);
  if (n == 0) return;
  r.keyLength[n - 1]->SetEnabled(true);
  r.keyType[n - 1]->SetEnabled(true);
  r.keyField[n - 1]->SetEnabled(true);
  r.keyVisible[n - 1]->SetEnabled(true);
}

void TConfig_KXR_3460::WepStatusRule(const SecurityRadio& r) {
  // "Shared" keeps its keys editable although its WEP status is locked on.
  if (!r.wepStatus->Enabled() && r.authType->Text() != "Shared") return;
  // Any text but "Disable" counts as on, an empty one included.
  const bool on = r.wepStatus->Text() != "Disable";
  // The index combo's state carries the decision on to KeyIndexRule, which has the last word on
  // the four keys: with WEP off all stay locked, with WEP on only the chosen one opens.
  r.keyIndex->SetEnabled(on);
  for (int k = 0; k < 4; ++k) {
    r.keyLength[k]->SetEnabled(on);
    r.keyField[k]->SetEnabled(on);
    r.keyType[k]->SetEnabled(on);
  }
  KeyIndexRule(r);
}

// Turns the sender's tag 1 to 4 into a slot 0 to 3. Code that runs a length or type handler by
// hand must pass the combo itself, since a null sender or a control without a tag ends in the
// exception.
int TConfig_KXR_3460::KeySlot(const SecurityRadio& r, const TControl* sender) {
  const int tag = sender ? sender->Tag : 0;
  if (tag < 1 || tag > 4) throw Exception(r.mappingError);
  return tag - 1;
}

// The visible edit of key k takes as many characters as its size and type
// give; an unknown size or type leaves its limit as it is.
void TConfig_KXR_3460::SetVisibleKeyLength(const SecurityRadio& r, int k) {
  // For example, "128" gives a limit of 26 characters with "HEX" and 13 with "ASCII".
  // VisibleKeyExitRule later reads this limit back as the exact length it demands.
  const KeySize* size = FindKeySize(r.keyLength[k]->Text());
  const std::string type = r.keyType[k]->Text();
  if (!size) return;
  if (type == "HEX") {
    r.keyVisible[k]->SetMaxLength(size->hexChars);
  } else if (type == "ASCII") {
    r.keyVisible[k]->SetMaxLength(size->asciiChars);
  }
}

void TConfig_KXR_3460::KeyLengthRule(const SecurityRadio& r, TControl* sender) {
  const int k = KeySlot(r, sender);
  const std::string type = r.keyType[k]->Text();
  // The hex mode is set before the byte mask, so that the mask is built for the right kind of
  // character. A type that is neither leaves the mode as it was.
  if (type == "ASCII") {
    EditConstraints->SetHexMode(false);
  } else if (type == "HEX") {
    EditConstraints->SetHexMode(true);
  }
  const KeySize* size = FindKeySize(r.keyLength[k]->Text());
  // "64" shapes the field into 5 groups and "152" into 16; an unknown or empty size gives 0
  // groups.
  EditConstraints->SetByteMask(r.keyField[k], ' ', size ? size->groups : 0);
  // The 802.11g binding takes the cleared key at once; the 802.11a one keeps
  // the old key until Apply stores every key field.
  if (!r.is11a && r.keyField[k]->OnExit) r.keyField[k]->OnExit(r.keyField[k]);
  // Comes last, to bring the visible edit's limit in line with the size just applied to the masked
  // field.
  SetVisibleKeyLength(r, k);
}

void TConfig_KXR_3460::KeyTypeRule(const SecurityRadio& r, TControl* sender) {
  const int k = KeySlot(r, sender);
  const std::string length = r.keyLength[k]->Text();
  // No size chosen (the size boxes start so, and a key the device reports
  // "empty" leaves its box so): nothing to shape. The reader runs this rule
  // for every key line, so a failure here would end a load half-way.
  if (length.empty()) return;
  // The text is turned into a number and back, so the lookup sees it in plain decimal form.
  const KeySize* size = FindKeySize(std::to_string(ConfigStrToInt(length)));
  const int groups = size ? size->groups : 0;
  const std::string type = r.keyType[k]->Text();
  // Mode and mask change only together and only for a known type. With another text the masked
  // field keeps its shape, and SetVisibleKeyLength leaves the limit alone as well.
  if (type == "ASCII" || type == "HEX") {
    EditConstraints->SetHexMode(type == "HEX");
    EditConstraints->SetByteMask(r.keyField[k], ' ', groups);
  }
  SetVisibleKeyLength(r, k);
}

// Refreshes all four visible edits whichever field changed, so the sender is not needed. The group
// spaces are removed: "AB CD EF 01 23" is shown as "ABCDEF0123".
void TConfig_KXR_3460::KeyFieldRule(const SecurityRadio& r) {
  for (int k = 0; k < 4; ++k) {
    std::string shown = r.keyField[k]->EditText();
    std::erase(shown, ' ');
    r.keyVisible[k]->SetText(shown);
  }
}

void TConfig_KXR_3460::VisibleKeyPressRule(const SecurityRadio& r, char& key) {
  // The key is found through the index combo, not the sender, which works because KeyIndexRule
  // leaves only the indexed key editable. ASCII keys take any character here.
  const int n = KeyNumber(r.keyIndex);
  if (n == 0 || r.keyType[n - 1]->Text() != "HEX") return;
  // Backspace arrives as a character too and has to pass, or a typing error could not be deleted.
  const bool hex = (key >= '0' && key <= '9') || (key >= 'A' && key <= 'F') ||
                   (key >= 'a' && key <= 'f') || key == '\b';
  if (hex) return;
  // The key is passed by reference, and setting it to 0 makes the edit drop the character. It is
  // done before the message, so the key is already cancelled while the notice is open.
  key = 0;
  ShowMessage("Please input hexadecimal digitals.");
}

void TConfig_KXR_3460::VisibleKeyExitRule(const SecurityRadio& r) {
  const int n = KeyNumber(r.keyIndex);
  if (n == 0) return;
  const int k = n - 1;
  TEdit* visible = r.keyVisible[k];
  // Brings the limit up to date first, because the next line reads it back as the required length.
  // With an unknown size or type the last limit still applies.
  SetVisibleKeyLength(r, k);
  const int required = visible->MaxLength();
  const std::string text = visible->Text();
  if (text == " ") {
    ShowMessage("No key value in " + r.keyIndex->Text() + "th Key.");
    PostFocus(visible);
    return;
  }
  // The length must match exactly, not just stay within the limit: a 64-bit HEX key with 9 digits
  // is refused, as 10 are needed. The text stays as typed, the focus goes back to the edit, and
  // the masked field keeps its old key.
  if (static_cast<int>(text.size()) != required) {
    ShowMessage("Please input " + std::to_string(required) + " characters.");
    PostFocus(visible);
    return;
  }
  const std::string type = r.keyType[k]->Text();
  // Characters per byte group: two digits for HEX, one character for ASCII.
  const size_t per = type == "HEX" ? 2 : type == "ASCII" ? 1 : 0;
  std::string grouped;
  // The guard is needed because a step of 0 would never move the loop forward.
  if (per > 0) {
    // Cuts the text into groups with one space between them: "ABCDEF0123" becomes "AB CD EF 01
    // 23", and the ASCII key "hello" becomes "h e l l o".
    for (size_t i = 0; i < text.size(); i += per) {
      if (i > 0) grouped += ' ';
      grouped += text.substr(i, per);
    }
  }
  // The field's own change rule shows the key again in the visible edits;
  // Apply stores it in the binding.
  r.keyField[k]->SetEditText(Trim(grouped));
}

void TConfig_KXR_3460::CBox11aKeyIdxChange(TControl*) { KeyIndexRule(SecurityRadio11a()); }
void TConfig_KXR_3460::CBox11gKeyIdxChange(TControl*) { KeyIndexRule(SecurityRadio11g()); }
void TConfig_KXR_3460::CBox11aWepStatusChange(TControl*) { WepStatusRule(SecurityRadio11a()); }
void TConfig_KXR_3460::CBox11gWepStatusChange(TControl*) { WepStatusRule(SecurityRadio11g()); }
// The length and type handlers serve all four keys of a radio, so they pass the sender on: its tag
// tells which key is meant.
void TConfig_KXR_3460::CBox11aWepKeyLenChange(TControl* sender) {
  KeyLengthRule(SecurityRadio11a(), sender);
}
void TConfig_KXR_3460::CBox11gWepKeyLenChange(TControl* sender) {
  KeyLengthRule(SecurityRadio11g(), sender);
}
void TConfig_KXR_3460::CBox11aWepKeyAH1Change(TControl* sender) {
  KeyTypeRule(SecurityRadio11a(), sender);
}
void TConfig_KXR_3460::CBox11gWepKeyAH1Change(TControl* sender) {
  KeyTypeRule(SecurityRadio11g(), sender);
}
void TConfig_KXR_3460::Ed11aWepKey1Change(TControl*) { KeyFieldRule(SecurityRadio11a()); }
void TConfig_KXR_3460::Ed11gWepKey1Change(TControl*) { KeyFieldRule(SecurityRadio11g()); }
// The reference is handed through to the rule, so that a key it sets to 0 is also cancelled for
// the edit.
void TConfig_KXR_3460::Ed11aWepKey1toUserKeyPress(TControl*, char& key) {
  VisibleKeyPressRule(SecurityRadio11a(), key);
}
void TConfig_KXR_3460::Ed11gWepKey1toUserKeyPress(TControl*, char& key) {
  VisibleKeyPressRule(SecurityRadio11g(), key);
}
void TConfig_KXR_3460::Ed11aWepKey1toUserExit(TControl*) { VisibleKeyExitRule(SecurityRadio11a()); }
void TConfig_KXR_3460::Ed11gWepKey1toUserExit(TControl*) { VisibleKeyExitRule(SecurityRadio11g()); }

// ---- Field exits.

namespace {

// Pass phrases: 8 to 63 characters of 7-bit text.
constexpr size_t kPassPhraseMin = 8;
// These are the limits WPA sets for an ASCII pass phrase; the message in EdPassPhraseExit repeats
// them as text and has to change with them.
constexpr size_t kPassPhraseMax = 63;
// Seconds between group key updates.
constexpr int kGroupKeyIntervalMin = 300;
// The labels beside both interval edits show this range as fixed text, so a change here needs one
// there too.
constexpr int kGroupKeyIntervalMax = 9999999;
// UDP ports.
constexpr int kPortMin = 1;
// Used for the RADIUS and the accounting port. 0 is refused, and 65535 is the largest 16-bit port
// number; the RADIUS port label shows the same range.
constexpr int kPortMax = 65535;

}  // namespace

// Nothing is stored until both checks have passed. A refused phrase stays in the edit as typed,
// and the focus is sent back to it. The sender must be a TEdit, since the cast is not checked.
void TConfig_KXR_3460::EdPassPhraseExit(TControl* sender) {
  auto* edit = static_cast<TEdit*>(sender);
  const std::string text = edit->Text();
  // An empty phrase is refused as well, as its length 0 is below the minimum.
  if (text.size() < kPassPhraseMin || text.size() > kPassPhraseMax) {
    ShowMessage("Valid pass phrase length is 8~63");
    PostFocus(edit);
    return;
  }
  if (!IsPlainAscii(text)) {
    ShowMessage("Invalid value in passphrase.");
    PostFocus(edit);
    return;
  }
  // The writer sends these, not the bindings; the Multi-SSID editor's edit
  // belongs to the secondary SSID it shows.
  if (edit == Ed11aPassPhrase) Captured.PassPhrase11a = text;
  // The edits are told apart by pointer. An edit that is neither of the two skips both captures
  // and goes only through ExitControl.
  if (edit == Ed11gPassPhrase) Captured.PassPhrase11g = text;
  ExitControl(edit);
}

// A number field: empty is left alone, a value out of range (or no number)
// is reported and reset to the given text, which is checked when the field
// is left again; an accepted value is stored.
void TConfig_KXR_3460::NumberExit(TEdit* edit, int minimum, int maximum, const char* reset) {
  // Leaving the port edit with 70000 puts "1" there, returns the focus and stores nothing. The
  // reset text must itself lie within the range, or the field could not be left without a further
  // correction.
  if (!CheckRange(minimum, maximum, edit->Text())) {
    edit->SetText(reset);
    PostFocus(edit);
    return;
  }
  // Reached only by a value within the range; this is the step that stores it.
  ExitControl(edit);
}

void TConfig_KXR_3460::EdGrpKeyUpdIntevalExit(TControl* sender) {
  // Also the exit of the Security page's inner page control, which has no
  // text: leaving it does nothing.
  auto* edit = dynamic_cast<TEdit*>(sender);
  // The null test has to come first, as the page control gives a null edit here. Text made only of
  // blanks counts as empty and is left alone.
  if (!edit || Trim(edit->Text()).empty()) return;
  // An entry of 200 is below 300 and is replaced by 1800, half an hour, which passes the check on
  // the next exit.
  NumberExit(edit, kGroupKeyIntervalMin, kGroupKeyIntervalMax, "1800");
}

void TConfig_KXR_3460::EdRadiusPortExit(TControl* sender) {
  auto* edit = static_cast<TEdit*>(sender);
  // The RADIUS port may be left empty without a message, unlike the accounting port below.
  if (Trim(edit->Text()).empty()) return;
  NumberExit(edit, kPortMin, kPortMax, "1");
}

void TConfig_KXR_3460::Ed11gAccPortExit(TControl* sender) {
  auto* edit = static_cast<TEdit*>(sender);
  // An empty accounting port is reported here, before the range check, and the edit stays empty
  // instead of being reset to "1".
  if (Trim(edit->Text()).empty()) {
    ShowMessage("Please input value in Accounting Port.");
    PostFocus(edit);
    return;
  }
  NumberExit(edit, kPortMin, kPortMax, "1");
}

void TConfig_KXR_3460::Ed11gAccModeChange(TControl*) {
  // Only the exact text "Enable" opens the accounting fields; an empty combo counts as off.
  const bool on = Ed11gAccMode->Text() == "Enable";
  // Both fields are locked first and opened again only when accounting is on, so each run ends in
  // a definite state whatever it was before.
  Ed11gAccServer->SetEnabled(false);
  Ed11gAccPort->SetEnabled(false);
  if (on) {
    Ed11gAccServer->SetEnabled(true);
    Ed11gAccPort->SetEnabled(true);
  }
}

// The secret is checked, never stored here: Apply takes it from the edit.
void TConfig_KXR_3460::Ed11gRadiusSecretExit(TControl* sender) {
  auto* edit = static_cast<TEdit*>(sender);
  // Text outside 7-bit ASCII is reported and the focus sent back. Unlike NumberExit, nothing is
  // reset, so the administrator can correct the secret as typed.
  if (IsPlainAscii(edit->Text())) return;
  ShowMessage("Invalid value in Radius Secret.");
  PostFocus(edit);
}
