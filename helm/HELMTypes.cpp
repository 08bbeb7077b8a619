/*
 * Converts HELM values between raw form and console text, in both directions. Readers take loose
 * text: a bad hex character counts as 0, an identifier that breaks the syntax ends up empty, and a
 * time span adds up the parts it finds. OctetStr and Oid keep their last printed text in a member,
 * so the result belongs to the object and the next print overwrites it, while TimeTicks returns a
 * fresh string.
 */
#include "helm/HELMTypes.h"

#include <cstdio>
#include <cstring>

const char* HelmTypeName(uint8_t type) {
  // The type code is the index, so the order must match the HelmType codes; slot 0 is null for
  // none, and composite (18) falls past the end and also gives null.
  static const char* const kNames[] = {
      nullptr,    "bool8",     "int8",       "uint8",  "bool16",   "int16",
      "uint16",   "bool32",    "int32",      "uint32", "double",   "timeticks",
      "datetime", "ipaddress", "macaddress", "bitstr", "octetstr", "displaystr"};
  return type < sizeof kNames / sizeof kNames[0] ? kNames[type] : nullptr;
}

const char* HelmAccessName(uint8_t access) {
  static const char* const kNames[] = {nullptr, "readonly", "writeonly", "readwrite"};
  return access < 4 ? kNames[access] : nullptr;
}

// ---- OctetStr ----

OctetStr::OctetStr(const char* text) {
  if (text != nullptr) bytes_ = text;
}

// Only the bytes are copied. The target's printed text stays, so a pointer it got from
// get_printable survives the assignment.
OctetStr& OctetStr::operator=(const OctetStr& other) {
  if (this != &other) bytes_ = other.bytes_;
  return *this;
}

OctetStr& OctetStr::operator=(const char* text) {
  bytes_ = text != nullptr ? text : "";
  return *this;
}

void OctetStr::set_data(const uint8_t* data, size_t count) {
  if (data == nullptr || count == 0)
    bytes_.clear();
  else
    bytes_.assign(reinterpret_cast<const char*>(data), count);
}

OctetStr& OctetStr::operator+=(uint8_t byte) {
  bytes_ += static_cast<char>(byte);
  return *this;
}

// Prints from a copy, so later changes to the bytes leave the returned text alone; the hex form
// uses the same buffer and replaces it.
const char* OctetStr::get_printable() {
  printable_ = bytes_;  // c_str() supplies the trailing zero byte
  return printable_.c_str();
}

const std::string& OctetStr::get_printable_hex() {
  printable_ = HexUpper(bytes_);
  return printable_;
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}
}  // namespace

OctetStr OctetStr::from_hex_string(const std::string& text) {
  std::string digits;
  digits.reserve(text.size());
  for (char c : text)
    if (c != ' ') digits += c;
  OctetStr out;
  size_t i = 0;
  // An odd count means there is at least one digit, so digits[0] exists; starting at 1 then leaves
  // an even rest, and i + 1 stays inside the text.
  if (digits.size() % 2 != 0) {
    out += static_cast<uint8_t>(HexDigit(digits[0]));
    i = 1;
  }
  for (; i < digits.size(); i += 2)
    out += static_cast<uint8_t>(HexDigit(digits[i]) * 16 + HexDigit(digits[i + 1]));
  return out;
}

std::string HexUpper(const uint8_t* data, size_t len) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(len * 2);
  for (size_t i = 0; i < len; ++i) {
    out += kDigits[data[i] >> 4];
    out += kDigits[data[i] & 0x0F];
  }
  return out;
}

// ---- Oid ----

Oid& Oid::operator=(const std::string& text) {
  // Components: an optional leading '.', a run of digits (empty = 0), then
  // '.', the end, or "$chars$" whose characters become numbers of their own
  // (the digits just read are then dropped). Anything else voids the text.
  ids_.clear();
  // Numbers collect here and reach ids_ only when the whole text has been read, so an error
  // halfway leaves the identifier empty. "1..2" gives 1, 0, 2; a trailing dot adds a 0; "3$A$.7"
  // gives 65, 7.
  std::vector<uint32_t> ids;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    if (text[i] == '.') ++i;
    uint32_t num = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
      num = num * 10 + static_cast<uint32_t>(text[i] - '0');
      ++i;
    }
    if (i == n || text[i] == '.') {
      ids.push_back(num);
    } else if (text[i] == '$') {
      ++i;
      while (i < n && text[i] != '$') ids.push_back(static_cast<unsigned char>(text[i++]));
      if (i < n) ++i;  // the closing '$'
    } else {
      return *this;
    }
  }
  ids_ = std::move(ids);
  return *this;
}

const std::string& Oid::get_printable() {
  printable_.clear();
  for (size_t i = 0; i < ids_.size(); ++i) {
    if (i) printable_ += '.';
    printable_ += std::to_string(ids_[i]);
  }
  return printable_;
}

// ---- TimeTicks ----

namespace {
// The C library's reading of a long (blanks, a sign, digits), kept to
// 32 bits with wrap-around.
uint32_t ReadLong(const std::string& s, size_t from) {
  size_t i = from;
  while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  uint32_t v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9')
    v = v * 10u + static_cast<uint32_t>(s[i++] - '0');
  // Negation wraps too: "-1" gives 4294967295, which takes one off when added to a total.
  return neg ? 0u - v : v;
}
}  // namespace

TimeTicks& TimeTicks::operator=(const std::string& text) {
  uint32_t total = 0;
  size_t pos = 0;
  // "days" is tried first because "day" also matches inside it and would leave an "s" in front of
  // the hours, which ReadLong would read as 0.
  size_t found = text.find("days");
  size_t wordLen = 4;
  if (found == std::string::npos) {
    found = text.find("day");
    wordLen = 3;
  }
  if (found != std::string::npos) {
    total = ReadLong(text, 0) * kPerDay;
    pos = found + wordLen;
  }
  size_t p = text.find(',', pos);
  if (p != std::string::npos) pos = p + 1;
  // Each part is read from pos, and ReadLong stops at the separator. "3 days, 4:05:06.07" adds
  // 25920000 + 1440000 + 30000 + 600 + 7 = 27390607.
  p = text.find(':', pos);
  if (p != std::string::npos) {
    total += ReadLong(text, pos) * kPerHour;
    pos = p + 1;
    p = text.find(':', pos);
    if (p != std::string::npos) {
      total += ReadLong(text, pos) * kPerMinute;
      pos = p + 1;
    }
  }
  p = text.find('.', pos);
  if (p != std::string::npos) total += ReadLong(text, pos) * kPerSecond + ReadLong(text, p + 1);
  count_ = total;
  return *this;
}

// Peels off the largest unit first and carries the remainder down: 372304 leaves 12304 after 1
// hour, 304 after 2 minutes, then 3 seconds and 4 hundredths, giving "1:02:03.04".
std::string TimeTicks::get_printable() const {
  const unsigned long days = count_ / kPerDay;
  unsigned long rest = count_ % kPerDay;
  const unsigned long hours = rest / kPerHour;
  rest %= kPerHour;
  const unsigned long minutes = rest / kPerMinute;
  rest %= kPerMinute;
  const unsigned long seconds = rest / kPerSecond;
  const unsigned long hundredths = rest % kPerSecond;
  char buf[80];
  if (days == 0)
    std::snprintf(buf, sizeof buf, "%lu:%02lu:%02lu.%02lu", hours, minutes, seconds, hundredths);
  else if (days == 1)
    std::snprintf(buf, sizeof buf, "1 day %lu:%02lu:%02lu.%02lu", hours, minutes, seconds,
                  hundredths);
  else
    std::snprintf(buf, sizeof buf, "%lu days, %lu:%02lu:%02lu.%02lu", days, hours, minutes, seconds,
                  hundredths);
  return buf;
}
