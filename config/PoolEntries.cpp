#include "config/PoolEntries.h"

#include <span>

#include "config/ConfigWords.h"
#include "config/Convert.h"

namespace {

// The text between the first and the last double quote of rest, less one
// quote at each end; false when rest holds no double quote. *after is the
// position of the character that follows the last quote.
bool QuotedField(std::string_view rest, bool useAscii, std::string* text, size_t* after) {
  const size_t last = rest.rfind('"');
  if (last == std::string_view::npos) return false;
  std::string_view t = rest.substr(0, last);
  if (!t.empty() && t.front() == '"') t.remove_prefix(1);
  if (!t.empty() && t.back() == '"') t.remove_suffix(1);
  *text = useAscii ? DecodeDecimalCodes(t) : std::string(t);
  *after = last + 1;
  return true;
}

}  // namespace

void ParseStaticPoolEntry(std::string_view text, bool useAscii, StaticPoolEntry* entry) {
  std::string_view rest = text;
  std::string* addresses[] = {&entry->ip, &entry->mask, &entry->gateway, &entry->dns, &entry->wins};
  for (std::string* field : addresses) {
    const size_t blank = rest.find(' ');
    if (blank == std::string_view::npos) return;
    *field = std::string(rest.substr(0, blank));
    rest.remove_prefix(blank + 1);
  }
  std::string domain;
  size_t after = 0;
  if (!QuotedField(rest, useAscii, &domain, &after)) return;
  entry->domainName = domain;
  // The blank after the closing quote goes with it.
  rest.remove_prefix(after < rest.size() ? after + 1 : rest.size());
  const size_t blank = rest.find(' ');
  if (blank == std::string_view::npos) return;
  entry->mac = std::string(rest.substr(0, blank));
  rest.remove_prefix(blank + 1);
  entry->status = rest == "enable" ? "ON" : "OFF";
}

std::string FormatStaticPoolEntry(const StaticPoolEntry& entry, bool useAscii) {
  if (entry.mac == kNoMacAddress) return "";
  const std::string domain = useAscii ? EncodeDecimalCodes(entry.domainName) : entry.domainName;
  return entry.ip + " " + entry.mask + " " + entry.gateway + " " + entry.dns + " " + entry.wins +
         " \"" + domain + "\" " + entry.mac + (entry.status == "ON" ? " enable" : " disable");
}

namespace {

// The blank-separated fields before the first double quote; -1 without a
// quote.
int FieldsBeforeQuote(std::string_view value) {
  const size_t quote = value.find('"');
  if (quote == std::string_view::npos) return -1;
  int count = 0;
  bool inField = false;
  for (const char c : value.substr(0, quote)) {
    if (c != ' ' && !inField) ++count;
    inField = c != ' ';
  }
  return count;
}

// The address, mask, gateway, range, lease time, DNS and WINS fields.
constexpr int kDynamicNumberFields = 7;

}  // namespace

DynamicPoolEntry ParseDynamicPoolEntry(std::string_view value, bool useAscii) {
  DynamicPoolEntry e;
  std::string* fields[] = {&e.ip, &e.mask, &e.gateway, &e.range, &e.leaseTime, &e.dns, &e.wins};
  std::string_view rest = value;
  size_t first = 0;
  // A pool without a first address is written with an empty first field,
  // and the line's value arrives trimmed: one field short before the
  // domain's quote, it is the address that is missing.
  if (FieldsBeforeQuote(value) == kDynamicNumberFields - 1) {
    e.ip.clear();
    ++e.count;
    first = 1;
  }
  for (std::string* field : std::span(fields).subspan(first)) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    const size_t blank = rest.find(' ');
    if (blank == std::string_view::npos) return e;
    *field = std::string(rest.substr(0, blank));
    rest.remove_prefix(blank + 1);
    ++e.count;
  }
  size_t after = 0;
  if (!QuotedField(rest, useAscii, &e.domainName, &after)) return e;
  ++e.count;
  e.status = TrimConfigText(rest.substr(after)) == "enable" ? "ON" : "OFF";
  ++e.count;
  return e;
}
