#include "config/ResultFiles.h"

#include <algorithm>
#include <charconv>

#include "common/TextUtil.h"
#include "config/Convert.h"

namespace {

// The BSSID: the 17-character MAC address and the blank after it.
constexpr size_t kBssidLength = 18;
// It begins this many characters after the SSID's closing quote.
constexpr size_t kBssidOffset = 2;

constexpr const char* kSecurityWords[] = {
    "OFF",
    "WEP",
    "WPA-Enterprise",
    "WPA-Personal",
    "WPA2-Enterprise",
    "WPA2-Personal",
    "WPA-Auto-Enterprise",
    "WPA-Auto-Personal",
};
constexpr const char* kAuthenticationWords[] = {
    "Open",
    "Shared",
    "WPA-Enterprise",
    "WPA-Personal",
    "Both",
    "WPA2-Enterprise",
    "WPA2-Personal",
    "WPA-Auto-Enterprise",
    "WPA-Auto-Personal",
};

// The line up to its first zero byte: what a list box holds of it.
std::string_view UpToZero(std::string_view line) {
  const size_t zero = line.find('\0');
  return zero == std::string_view::npos ? line : line.substr(0, zero);
}

// The one-digit code's word in the table, or null.
template <size_t N>
const char* CodeWord(std::string_view code, const char* const (&words)[N]) {
  if (code.size() != 1 || code[0] < '0' || code[0] >= static_cast<char>('0' + N)) return nullptr;
  return words[code[0] - '0'];
}

// The whole field as a signed decimal number.
std::optional<int> WholeNumber(std::string_view field) {
  if (field.empty()) return std::nullopt;
  const char* first = field.data();
  const char* last = first + field.size();
  if (*first == '+') ++first;  // a sign is part of a decimal number
  int value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

// Reads blank-separated fields from the first kResultFieldSpan characters.
class FieldReader {
 public:
  explicit FieldReader(std::string_view line, size_t start = 0)
      : span_(line.substr(0, std::min(line.size(), kResultFieldSpan))),
        position_(start > span_.size() ? static_cast<int>(span_.size()) + 1
                                       : static_cast<int>(start)) {}
  // The next field; "" once the line has none left.
  std::string Next() { return NextToken(span_, position_, ' '); }

 private:
  std::string_view span_;
  int position_;
};

// "1" and "2" as the BSS type words; another number, or a text that is no
// number, as it stands.
std::string BssTypeCell(const std::string& field) {
  const std::optional<int> n = WholeNumber(field);
  if (n == 1) return "Infrastructure";
  if (n == 2) return "Ad-Hoc";
  return field;
}

std::string PercentCell(const std::string& field) { return field.empty() ? field : field + "%"; }

// The SSID between the first two double quotes (decoded from the
// decimal-code form) and the 18 BSSID characters after it; the reading of
// the other fields goes on after the BSSID. nullopt: no double quote.
struct SsidAndBssid {
  std::string ssid;
  std::string bssid;
  size_t rest;  // where the fields after the BSSID begin
};

std::optional<SsidAndBssid> ReadSsidAndBssid(std::string_view line) {
  if (line.find('"') == std::string_view::npos) return std::nullopt;
  SsidAndBssid out{};
  const std::string_view span = line.substr(0, std::min(line.size(), kResultFieldSpan));
  const size_t open = span.find('"');
  if (open == std::string_view::npos) {
    // The quote lies past the fields' span: no field of the line is read.
    out.rest = line.size();
    return out;
  }
  const size_t close = span.find('"', open + 1);
  if (close == std::string_view::npos) {
    // Never closed: the SSID runs to the end of what is read.
    out.ssid = DecodeDecimalCodes(span.substr(open + 1));
    out.rest = line.size();
    return out;
  }
  out.ssid = DecodeDecimalCodes(span.substr(open + 1, close - open - 1));
  const size_t bssid = close + kBssidOffset;
  if (bssid < line.size()) out.bssid = std::string(line.substr(bssid, kBssidLength));
  out.rest = bssid + kBssidLength;
  return out;
}

// Client and WDS lines: the same fields but the fifth.
std::optional<ResultRow> StationRow(std::string_view line, bool powerMode) {
  line = UpToZero(line);
  if (line.find("802.11") != std::string_view::npos) return std::nullopt;
  FieldReader fields(line);
  const std::string mac = fields.Next();
  if (mac.empty()) return std::nullopt;
  ResultRow row{mac};
  const std::string band = fields.Next();
  if (band.empty()) {
    row.emplace_back();
  } else {
    static constexpr const char* kBands[] = {"802.11a", "802.11b", "802.11g"};
    const int n = WholeNumber(band).value_or(-1);
    row.emplace_back(n >= 0 && n <= 2 ? kBands[n] : "Unknown");
  }
  const std::string auth = fields.Next();
  const char* authWord = AuthenticationCodeWord(auth);
  row.emplace_back(auth.empty() ? "" : authWord ? authWord : "Unknown Encryption");
  row.push_back(PercentCell(fields.Next()));
  const std::string fifth = fields.Next();
  if (!powerMode || fifth.empty()) {
    row.push_back(fifth);
  } else {
    const std::optional<int> n = WholeNumber(fifth);
    row.emplace_back(n == 0 ? "Disabled" : n == 1 ? "Enabled" : "Unknown");
  }
  // An SSID with one blank arrives as two fields; a third word is not read.
  const std::string first = fields.Next();
  row.push_back(first + fields.Next());
  return row;
}

}  // namespace

const char* SecurityCodeWord(std::string_view code) { return CodeWord(code, kSecurityWords); }

const char* AuthenticationCodeWord(std::string_view code) {
  return CodeWord(code, kAuthenticationWords);
}

std::optional<ResultRow> SiteSurveyRow(std::string_view line) {
  line = UpToZero(line);
  const std::optional<SsidAndBssid> head = ReadSsidAndBssid(line);
  if (!head) return std::nullopt;
  FieldReader fields(line, head->rest);
  ResultRow row{head->ssid, head->bssid};
  row.push_back(PercentCell(fields.Next()));
  const std::string security = fields.Next();
  const char* word = SecurityCodeWord(security);
  row.emplace_back(security.empty() ? "" : word ? word : "Unknown");
  row.push_back(fields.Next());  // channel
  row.push_back(BssTypeCell(fields.Next()));
  return row;
}

std::optional<ResultRow> RogueApRow(std::string_view line) {
  line = UpToZero(line);
  const std::optional<SsidAndBssid> head = ReadSsidAndBssid(line);
  if (!head) return std::nullopt;
  FieldReader fields(line, head->rest);
  ResultRow row{head->ssid, head->bssid};
  row.push_back(fields.Next());  // encryption
  row.push_back(fields.Next());  // channel
  row.push_back(BssTypeCell(fields.Next()));
  const std::string band = fields.Next();
  row.emplace_back(band == "0"   ? "802.11a"
                   : band == "2" ? "802.11b"
                   : band == "3" ? "802.11g"
                                 : band);
  const std::string security = fields.Next();
  const char* word = SecurityCodeWord(security);
  row.emplace_back(word ? word : security);
  return row;
}

std::optional<ResultRow> ClientInfoRow(std::string_view line) { return StationRow(line, true); }

std::optional<ResultRow> WdsRow(std::string_view line) { return StationRow(line, false); }

ResultRow LogRow(std::string_view line) {
  line = UpToZero(line);
  std::string_view rest = line;
  std::string time;
  const size_t open = rest.find('[');
  if (open != std::string_view::npos) {
    time = Trim(rest.substr(0, open));
    rest.remove_prefix(open + 1);
  }
  std::string type;
  const size_t close = rest.find(']');
  if (close != std::string_view::npos) {
    type = std::string(rest.substr(0, close));
    rest.remove_prefix(close + 1);
  }
  return {time, type, std::string(rest)};
}

SntpZoneItems SntpZoneLists(const std::vector<std::string>& lines) {
  SntpZoneItems items;
  for (const std::string& line : lines) {
    items.whole.push_back(line);
    items.forUser.push_back(line.empty() ? line : line.substr(1));
  }
  return items;
}
