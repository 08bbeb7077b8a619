#pragma once
// The vocabulary of the configuration text: the line grammar, device words
// and display words, and the small value forms shared by the reader and the
// writer. Values in a file are device words ("enable", "wpa-psk",
// "normal"); the controls show display words ("Enable", "WPA-Personal",
// "Access Point"). Widget-free; texts are byte strings and letter case is
// folded for ASCII only.
#include <string>
#include <string_view>

// One line of a configuration text: the name before the first "=" and the
// value after it, both trimmed of blanks and control characters. A line
// without "=" has an empty name and its whole trimmed text as its value.
struct ConfigLine {
  std::string name;
  std::string value;
};
ConfigLine SplitConfigLine(std::string_view line);

// Blanks and control characters (every byte up to 0x20) removed at both ends.
std::string TrimConfigText(std::string_view text);
std::string UpperAscii(std::string_view text);
std::string LowerAscii(std::string_view text);

// The word tables. Each names the keys it serves; a value that no rule of a
// table names passes unchanged unless the table says otherwise.
enum class ConfigWords {
  // dhcp_client_status, dhcps_status, auto_diversity, 11a_11b_connection,
  // 80211a_unipkt_sta2sta, 80211a_broadpkt_ap2sta: two words only.
  StrictEnable,
  // 80211g_account_mode, the radio wave, channel scan and WMM keys.
  EnableDisable,
  TelnetTimeout,
  BgMode,
  Preamble,
  Rate,
  TxPower,
  AclMode,
  AuthType,
  ApMode,
  Super,
  DaylightSaving,
};

// Device word -> display word.
std::string ReadWord(ConfigWords table, std::string_view value);
// Display word -> device word.
std::string WriteWord(ConfigWords table, std::string_view value);

// "enable" <-> "disable"; any other value unchanged. The SSID suppression
// keys travel inverted, since the form shows them as SSID broadcast.
std::string InvertEnable(std::string_view value);

// The free-text value form: the text between double quotes. Reading drops
// every double quote and, under USEASCII, decodes the decimal codes;
// writing encodes under USEASCII and quotes a text that is not empty.
std::string ReadFreeText(std::string_view value, bool useAscii);
std::string WriteFreeText(std::string_view text, bool useAscii);

// The text without CR and LF: a value put into a configuration line can
// never add a line of its own.
std::string WithoutLineBreaks(std::string_view text);

// What the device's turbo capability ("80211a_turbo_allowed",
// "80211g_turbo_allowed") makes of its band's Super mode box: the items as a
// comma text, empty for a capability word that changes nothing.
std::string SuperItemsForTurbo(bool band11a, std::string_view capability);

// The index of a WEP key's length box (0 "64", 1 "128", 2 "152") for a key in
// display form: the empty text (keep) 0, "empty" 3 (one past the sizes, so
// the box shows no size), longer than 38 characters 2, 15 to 38 characters 1,
// else 0.
int WepKeyLengthIndex(std::string_view displayKey);
// The device key name of a key in display form: "80211a_wep152_key" for more
// than 38 characters, "80211a_wep128_key" for 15 to 38, else
// "80211a_wep64_key" (band 11g likewise).
std::string WepKeyFileName(bool band11a, std::string_view displayKey);

// The secondary SSID's number n (1 to 7) in a Multi-SSID key name: the last
// n for which the upper-cased name holds "SECONDARY" followed by n; 0 when
// there is none.
int SecondaryIndex(std::string_view upperName);
