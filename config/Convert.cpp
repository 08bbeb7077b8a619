/*
 * Converts between the text forms of a configuration and plain values, and checks addresses and
 * free text. ParseInt is the common base: ConfigStrToInt turns its failure into an exception,
 * ConfigStrToIntDef into a fallback, and DecodeDecimalCodes into an empty result. The netmask
 * check uses the strict form and so can raise, while the host address check uses the fallback form
 * and just answers true or false. No state is kept here; NextToken leaves its place in the
 * caller's position variable.
 */
#include "config/Convert.h"

#include <charconv>
#include <cstdio>
#include <system_error>

#include "common/TextUtil.h"
#include "platform/Exception.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Parses optional leading blanks, an optional sign and decimal digits that
// fill the rest of the text; false when the text is anything else or does
// not fit in 32 bits.
bool ParseInt(std::string_view text, int* value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Rejects "", blanks only and a lone sign. Trailing blanks fail too, at the digit check below,
  // so callers have to trim the end themselves.
  if (i == text.size()) return false;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return false;
    v = v * 10 + (text[i] - '0');
    // Checking after each digit keeps v small enough that the next multiplication by ten cannot
    // overflow 64 bits, however long the text. 2147483648 itself is let through because it is
    // valid after a minus sign; the check after the loop refuses it as a positive number.
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  if (v > 2147483647LL) return false;
  *value = static_cast<int>(v);
  return true;
}

// The length of the text up to its first zero byte.
size_t CLength(std::string_view text) {
  size_t n = text.find('\0');
  return n == std::string_view::npos ? text.size() : n;
}

// The pieces of a dotted text before its first, second and third dot, and
// the text after the last dot found (the whole text when it has none).
struct DottedPieces {
  // The last piece is always in part[3], even when there are fewer than three dots: "1.2" gives
  // "1", "", "", "2". With more than three dots the rest stays together, so "1.2.3.4.5" ends in
  // "4.5", which is no integer.
  std::string part[4];
};

DottedPieces SplitDotted(std::string_view text) {
  DottedPieces p;
  size_t start = 0;
  int found = 0;
  for (; found < 3; ++found) {
    size_t dot = text.find('.', start);
    if (dot == std::string_view::npos) break;
    p.part[found] = std::string(text.substr(start, dot - start));
    start = dot + 1;
  }
  p.part[3] = std::string(text.substr(start));
  return p;
}

bool OneOf(int v, std::initializer_list<int> set) {
  for (int s : set) {
    if (v == s) return true;
  }
  return false;
}

}  // namespace

int ConfigStrToInt(const std::string& text) {
  int v = 0;
  if (!ParseInt(text, &v)) throw Exception("'" + text + "' is not a valid integer value");
  return v;
}

int ConfigStrToIntDef(const std::string& text, int fallback) {
  int v = 0;
  return ParseInt(text, &v) ? v : fallback;
}

std::string EncodeDecimalCodes(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 4);
  char buf[8];
  for (char c : text) {
    // The cast to signed char gives the same codes whether or not the platform's char is signed.
    // The longest result, "-128 ", takes six bytes with its end mark and fits the buffer.
    std::snprintf(buf, sizeof buf, "%03d ", static_cast<int>(static_cast<signed char>(c)));
    out += buf;
  }
  return out;
}

std::string DecodeDecimalCodes(std::string_view text) {
  std::string padded(text);
  // Makes up for a final blank that was trimmed away: "097 098" grows to eight characters, two
  // full groups. If the blank was still there, one extra character is left over and the loop
  // ignores it.
  padded += ' ';
  std::string out;
  size_t pos = 0;
  while (padded.size() - pos >= 4) {
    // The codes -100 to -128 take four characters before their blank.
    size_t width = 4;
    // A digit in the fourth place tells "-128 " from "-23 ", whose fourth character is the blank.
    if (padded[pos] == '-' && padded.size() - pos >= 5 && IsDigit(padded[pos + 1]) &&
        IsDigit(padded[pos + 2]) && IsDigit(padded[pos + 3])) {
      width = 5;
    }
    int v = 0;
    if (!ParseInt(Trim(std::string_view(padded).substr(pos, width)), &v)) return "";
    // The mask turns negative codes back into bytes: -23 gives 0xE9.
    out += static_cast<char>(static_cast<unsigned char>(v & 0xFF));
    pos += width;
  }
  return out;
}

std::string NextToken(std::string_view text, int& position, char delimiter) {
  // Everything from the first zero byte on is treated as not there.
  const size_t length = CLength(text);
  if (position < 0 || static_cast<size_t>(position) > length) return "";
  size_t pos = static_cast<size_t>(position);
  // For "a,,b" and a comma the calls give "a" and then "b", so empty fields vanish. With the
  // double quote nothing is skipped, so an empty text between two quotes is still returned as a
  // field of its own.
  if (delimiter != '"') {
    while (pos < length && text[pos] == delimiter) ++pos;
  }
  size_t end = pos;
  while (end < length && text[end] != delimiter) ++end;
  // After the last field the position is length + 1, which the check at the top refuses, so
  // further calls give "" and leave it there.
  position = static_cast<int>(end + 1);
  return std::string(text.substr(pos, end - pos));
}

bool IsPlainAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

bool HasControlChar(std::string_view text) {
  for (char c : text) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
    // control characters.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return true;
  }
  return false;
}

bool IsQuotableConfigText(std::string_view text, bool decimalCoded) {
  if (!IsPlainAscii(text) || HasControlChar(text)) return false;
  // Decimal coding lifts only the ban on the double quote, which then travels as "034 "; the two
  // checks above hold in both forms.
  return decimalCoded || text.find('"') == std::string_view::npos;
}

std::string AsciiKeyToHex(std::string_view text) {
  std::string out;
  // Suits a text with one separator between the characters: "a b c" has five, so 5 / 2 + 1 = 3
  // codes and the result "61 62 63 ". An even length reaches one position past the end, where the
  // check below supplies 0 instead of reading it.
  const size_t count = text.size() / 2 + 1;
  char buf[8];
  for (size_t i = 0; i < count; ++i) {
    const size_t at = 2 * i;
    const unsigned code = at < text.size() ? static_cast<unsigned char>(text[at]) : 0u;
    std::snprintf(buf, sizeof buf, "%X ", code);
    out += buf;
  }
  return out;
}

// Expects groups joined by single blanks, as WepKeyFromDevice returns them, because each blank
// starts another "0x". The words "empty" and "" get no special treatment.
std::string WepKeyToDevice(std::string_view text) {
  std::string out = "0x";
  for (char c : text) {
    out += c;
    if (c == ' ') out += "0x";
  }
  return out;
}

std::string WepKeyFromDevice(std::string_view text) {
  std::string rest;
  // Upper-casing first lets one search each find EMPTY, KEEP and the prefix in any letter case.
  for (char c : text) rest += AsciiUpper(c);
  rest = Trim(rest);
  if (rest.find("EMPTY") != std::string::npos) return "empty";
  if (rest.find("KEEP") != std::string::npos) return "";
  std::string out;
  // Each pass takes one group off the front. "0xab 0xc" first yields "AB", then "C", which is
  // padded to "0C", and the result is "AB 0C".
  while (!rest.empty()) {
    size_t tokenEnd = rest.find(' ');
    if (tokenEnd == std::string::npos) tokenEnd = rest.size();
    std::string digits;
    const size_t prefix = rest.find("0X");
    if (prefix == std::string::npos) {
      digits = rest.substr(0, tokenEnd);
    } else if (prefix + 2 <= tokenEnd) {
      digits = rest.substr(prefix + 2, tokenEnd - prefix - 2);
    }  // a prefix only in a later group leaves this one without digits
    while (digits.size() < 2) digits.insert(digits.begin(), '0');
    if (!out.empty()) out += ' ';
    out += digits;
    rest = Trim(std::string_view(rest).substr(tokenEnd));
  }
  return out;
}

bool IsValidSubnetMask(const std::string& text) {
  if (text == "0.0.0.0") return false;
  DottedPieces p = SplitDotted(text);
  // All four pieces are converted before any rule is tried, so a bad last piece raises even when
  // the first octet already rules the mask out.
  const int a = ConfigStrToInt(p.part[0]);
  const int b = ConfigStrToInt(p.part[1]);
  const int c = ConfigStrToInt(p.part[2]);
  const int d = ConfigStrToInt(p.part[3]);
  const std::initializer_list<int> steps = {0, 128, 192, 224, 240, 248, 252, 254, 255};
  if (OneOf(a, {192, 224, 240, 248, 252, 254, 255}) && b == 0 && c == 0 && d == 0) return true;
  if (a == 255 && OneOf(b, steps) && c == 0 && d == 0) return true;
  if (a == 255 && b == 255 && OneOf(c, steps) && d == 0) return true;
  return a == 255 && b == 255 && c == 255 && OneOf(d, {0, 128, 192, 224, 240, 248, 252, 254});
}

bool IsValidHostAddress(const std::string& text) {
  if (text == "0.0.0.0" || text == "255.255.255.255") return false;
  DottedPieces p = SplitDotted(text);
  const int a = ConfigStrToIntDef(p.part[0], 0);
  const int b = ConfigStrToIntDef(p.part[1], 0);
  const int c = ConfigStrToIntDef(p.part[2], 0);
  const int d = ConfigStrToIntDef(p.part[3], 0);
  // The fallback 0 for an unreadable first or last piece is caught here, since both must be at
  // least 1. The limit 223 keeps out multicast and the reserved range above it.
  if (a < 1 || a > 223 || b < 0 || b > 255 || c < 0 || c > 255 || d < 1 || d > 255) return false;
  // Loopback, then the fixed set of network and classful broadcast forms
  // that the devices refuse as their own address, in this order.
  if (a == 127) return false;
  if (a == 128 && b == 0) return false;
  if (a == 129 && b == 255) return false;
  if (a >= 64 && a <= 127 && b == 255 && c == 255 && d == 255) return false;
  if (a >= 128 && a <= 191 && c == 255 && d == 255) return false;
  if (a >= 192 && a <= 223 && d == 255) return false;
  if (a == 11 && b == 127 && c == 255 && d == 255) return false;
  if (a == 11 && b == 255 && c == 255 && d == 255) return false;
  return true;
}
