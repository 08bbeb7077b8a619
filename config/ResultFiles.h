#pragma once
// The result files that an access point uploads for the configuration
// form's data pages (site surveys, client and WDS lists, rogue AP and AP
// lists, the system log, the SNTP time-zone list), read line by line into
// the cells of one list row. Widget-free: the form's fillers put the cells
// into their list views.
//
// Every line comes from the device, so nothing here trusts it: no read goes
// past the line's end (or its first zero byte), a field the line does not
// reach reads as empty and gives an empty cell, and a line of any bytes
// gives a row or is skipped, never a failure.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One list row: the caption (first column), then the sub-items in column
// order.
using ResultRow = std::vector<std::string>;

// Fields other than the BSSID are read from at most this many characters at
// the start of a line.
inline constexpr size_t kResultFieldSpan = 256;

// Site survey line ("aWdsSitesurvey", "gWdsSitesurvey"): double quote, SSID
// in decimal-code form, double quote, blank, BSSID (17 characters), blank,
// RSSI, security code, channel, BSS type. Cells: "SSID", "BSSID" (18
// characters cut as they stand, trailing blank included), "RSSI" (with
// "%"), "Security", "Channel", "BSS Type". A line without a double quote is
// no access point: nullopt. An SSID whose closing quote never comes runs to
// the end of the line, and the fields after it are empty.
std::optional<ResultRow> SiteSurveyRow(std::string_view line);

// Rogue AP and AP list line ("rogueAP", "addfromrougeap", "delfromrogueap",
// "addtoroguelist", "delfromaplist"): SSID and BSSID as in a site survey,
// then encryption, channel, BSS type, band, security code. Cells: "SSID",
// "BSSID", "Encryption", "Channel" (or "CH"), "BSS Type", "Mode",
// "Security". nullopt for a line without a double quote.
std::optional<ResultRow> RogueApRow(std::string_view line);

// Client information line ("clieninfo"): MAC, band code, authentication
// code, RSSI, power mode, then the SSID as two fields joined. Cells: "MAC
// Address", "Band", "Authentication", "RSSI", "Power Mode", "SSID". nullopt
// for a line holding "802.11" (a header) and for a line without any field.
std::optional<ResultRow> ClientInfoRow(std::string_view line);

// WDS information line ("WdsClientinfo"): as a client line with the channel
// in place of the power mode. Cells: "MAC Address", "Band",
// "Authentication", "RSSI", "Channel", "SSID".
std::optional<ResultRow> WdsRow(std::string_view line);

// System log line ("Log"): time before the first "[" (trimmed), type up to
// the next "]" (as it stands), message after it (a leading blank kept).
// Cells: "Time", "Type", "Message". Every line makes a row.
ResultRow LogRow(std::string_view line);

// SNTP time-zone list ("Sntplist"): each line whole (for CBoxSNTPtime) and
// without its first character, the daylight saving flag (for
// CBoxSNTPtimetoUser); item i of one belongs to item i of the other.
struct SntpZoneItems {
  std::vector<std::string> whole;
  std::vector<std::string> forUser;
};
SntpZoneItems SntpZoneLists(const std::vector<std::string>& lines);

// The words of the security codes of site survey and rogue lists ("0" to
// "7"), and of the authentication codes of client and WDS lists ("0" to
// "8"); null for any other code.
const char* SecurityCodeWord(std::string_view code);
const char* AuthenticationCodeWord(std::string_view code);
