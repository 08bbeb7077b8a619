/*
 * Provides stateless text helpers and a wrapping integer power. Letter case and white space are
 * decided by explicit ASCII ranges, so the locale has no influence and bytes above 0x7F match only
 * themselves. The whole-text and prefix comparisons fold case byte by byte through the same
 * function.
 */
#include "common/TextUtil.h"

std::string ReplaceAll(std::string_view source, std::string_view find,
                       std::string_view replacement) {
  // An empty search text would be found at the same position again and again, and the loop would
  // not end.
  if (find.empty()) return std::string(source);
  std::string out;
  out.reserve(source.size());
  size_t pos = 0;
  for (;;) {
    size_t hit = source.find(find, pos);
    if (hit == std::string_view::npos) break;
    out.append(source.substr(pos, hit - pos));
    out.append(replacement);
    // The search resumes behind the hit in the source, so inserted text is not searched: replacing
    // "a" by "aa" in "aa" gives "aaaa".
    pos = hit + find.size();
  }
  out.append(source.substr(pos));
  return out;
}

// Positions count from 1, and the result is the position of the run's last character, not its
// length: "ab12c" from 3 with the digits as set gives 4. A start outside the text or on a
// character not in the set gives 0.
int SpanOfChars(std::string_view text, int start, std::string_view set) {
  if (start < 1 || static_cast<size_t>(start) > text.size()) return 0;
  size_t i = static_cast<size_t>(start) - 1;
  if (set.find(text[i]) == std::string_view::npos) return 0;
  while (i + 1 < text.size() && set.find(text[i + 1]) != std::string_view::npos) ++i;
  return static_cast<int>(i + 1);
}

// Pieces are appended to what the list already holds. Empty pieces count: "a,,b" adds three and
// "a," adds "a" and an empty text, but an empty text adds nothing.
void SplitText(std::string_view text, char delimiter, std::vector<std::string>& list) {
  if (text.empty()) return;
  size_t pos = 0;
  for (;;) {
    size_t hit = text.find(delimiter, pos);
    if (hit == std::string_view::npos) {
      list.emplace_back(text.substr(pos));
      return;
    }
    list.emplace_back(text.substr(pos, hit - pos));
    pos = hit + 1;
  }
}

// The array must end with a null pointer, which is what stops the search.
int IndexOfString(const char* const* array, std::string_view text, bool caseSensitive) {
  if (!array) return -1;
  for (int i = 0; array[i]; ++i) {
    std::string_view entry(array[i]);
    if (caseSensitive ? entry == text : SameTextNoCase(entry, text)) return i;
  }
  return -1;
}

int32_t IntPower(int32_t base, uint32_t exponent) {
  // Square and multiply in unsigned arithmetic: the same wrapped result as
  // repeated multiplication, in at most 32 steps.
  uint32_t result = 1;
  uint32_t b = static_cast<uint32_t>(base);
  while (exponent) {
    // For 3 to the power 5 (binary 101) the result takes 3, skips 9, then takes 81, giving 243.
    // Exponent 0 gives 1 for any base.
    if (exponent & 1u) result *= b;
    b *= b;
    exponent >>= 1;
  }
  return static_cast<int32_t>(result);
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string AsciiLowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

bool SameTextNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

bool StartsWithText(std::string_view text, std::string_view prefix, bool caseSensitive) {
  if (prefix.size() > text.size()) return false;
  std::string_view head = text.substr(0, prefix.size());
  return caseSensitive ? head == prefix : SameTextNoCase(head, prefix);
}

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The view points into the caller's characters and must not outlive them; Trim returns a copy
// instead.
std::string_view TrimView(std::string_view s) {
  while (!s.empty() && IsWhiteSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhiteSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

std::string EscapeControlChars(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Plain char may be signed; without this, bytes from 0x80 up could be negative and break the
    // range tests and the table index.
    const auto b = static_cast<unsigned char>(c);
    // The backslash is doubled so that a literal backslash followed by n stays distinct from an
    // escaped line feed.
    const char* named = c == '\r'   ? "\\r"
                        : c == '\n' ? "\\n"
                        : c == '\t' ? "\\t"
                        : c == '\\' ? "\\\\"
                                    : nullptr;
    if (named != nullptr) {
      out += named;
    } else if (b < 0x20 || b == 0x7F || (b >= 0x80 && b <= 0x9F)) {
      // Two digits are written even for small values: 0x07 becomes \x07.
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}
