/*
 * Converts between value texts and integers, doubles and date-times. Each reader trims blanks,
 * parses a copy and requires the parse to use up the whole text; Fail then quotes the untrimmed
 * original and never returns. Date-times pass through a pair of inverse integer day-count
 * functions, shifted by kEpochFromUnix, with the time of day handled in whole milliseconds. The
 * functions keep no state between calls.
 */
#include "helm/HELMConvert.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

[[noreturn]] void Fail(const std::string& text, const char* what) {
  throw ConvertError("'" + text + "' is not a valid " + what);
}

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years start in March here so that the leap day comes last; January and February count as part
  // of the previous year.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted by 399 to round down: y = -1
  // gives era -1 and a year of era of 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year, starting at 0. For 1899-12-30 this is 275 + 29 = 304, doe becomes
  // 109511, and the result is -25569, the value of kEpochFromUnix.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t* y, unsigned* m, unsigned* d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Leap days are taken out before dividing by 365. The last day of an era, 146096, becomes 146096
  // - 100 + 4 - 1 = 145999 and gives year 399, not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = static_cast<int64_t>(yoe) + era * 400 + (*m <= 2);
}

// 1899-12-30 is day 0 of the date-time scale.
const int64_t kEpochFromUnix = DaysFromCivil(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
unsigned DaysInMonth(int64_t y, unsigned m) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // m must be 1 to 12, because it indexes the table unchecked; callers test the month first.
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads an unsigned decimal number of 1 to maxDigits digits at text[*i].
bool ReadNumber(const std::string& text, size_t* i, int maxDigits, int64_t* out) {
  int64_t v = 0;
  int n = 0;
  // The digit limit keeps v from overflowing and leaves surplus digits unread: with a limit of 4,
  // "12345/" stops before the 5 and the caller's separator check fails.
  while (*i < text.size() && text[*i] >= '0' && text[*i] <= '9' && n < maxDigits) {
    v = v * 10 + (text[*i] - '0');
    ++*i;
    ++n;
  }
  *out = v;
  return n > 0;
}

}  // namespace

int32_t HelmStrToInt(const std::string& text) {
  const std::string t = Trim(text);
  const char* b = t.data();
  const char* e = b + t.size();
  // from_chars accepts a leading minus but no plus, so the plus is skipped by hand.
  if (b != e && *b == '+') ++b;
  int64_t v = 0;
  auto [p, ec] = std::from_chars(b, e, v);
  // Parsing into 64 bits lets 2147483648 be read and then refused by the range test. The test p !=
  // e refuses trailing characters, as in "12x".
  if (b == e || ec != std::errc() || p != e || v < INT32_MIN || v > INT32_MAX)
    Fail(text, "integer value");
  return static_cast<int32_t>(v);
}

std::string HelmFloatToStr(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", value);
  std::string s(buf);
  // "%G" writes "1E+20" and "1.5E-07"; the general form here is "1E20", "1.5E-7".
  const size_t ePos = s.find('E');
  // Without an exponent the text is already final, as for "0.5".
  if (ePos == std::string::npos) return s;
  std::string mant = s.substr(0, ePos);
  std::string exp = s.substr(ePos + 1);
  std::string sign;
  // Splits the exponent so that a plus and leading zeros can go: "1.5E-07" leaves the mantissa
  // "1.5", sign "-" and digits "07", which shrink to "7".
  if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
    if (exp[0] == '-') sign = "-";
    exp.erase(0, 1);
  }
  while (exp.size() > 1 && exp[0] == '0') exp.erase(0, 1);
  return mant + "E" + sign + exp;
}

double HelmStrToFloat(const std::string& text) {
  const std::string t = Trim(text);
  if (t == "NAN") return std::nan("");
  if (t == "INF") return INFINITY;
  if (t == "-INF") return -INFINITY;
  const char* b = t.data();
  const char* e = b + t.size();
  if (b != e && *b == '+') ++b;
  double v = 0;
  auto [p, ec] = std::from_chars(b, e, v, std::chars_format::general);
  // A number beyond the range of double, such as "1E999", sets ec and is refused like malformed
  // text.
  if (b == e || ec != std::errc() || p != e) Fail(text, "floating point value");
  return v;
}

std::string HelmDateTimeToStr(double dateTime) {
  if (!std::isfinite(dateTime) || std::fabs(dateTime) > 3.0e6) {
    // Beyond the years 1 to 9999 no calendar text exists.
    throw ConvertError("Invalid argument to date encode");
  }
  // Truncation goes toward zero, so -1.25 splits into day -1 and a quarter day: 1899/12/29
  // 06:00:00 am.
  double whole = std::trunc(dateTime);
  // The time of day is the fraction's magnitude, also before the epoch.
  auto ms = static_cast<int64_t>(std::llround(std::fabs(dateTime - whole) * kMsPerDay));
  // Rounding can reach a full 86400000 ms for a fraction just below 1. The cap keeps the hour at
  // 23 without moving the date.
  if (ms >= static_cast<int64_t>(kMsPerDay)) ms = static_cast<int64_t>(kMsPerDay) - 1;
  int64_t y;
  unsigned m, d;
  CivilFromDays(static_cast<int64_t>(whole) + kEpochFromUnix, &y, &m, &d);
  const int64_t secs = ms / 1000;
  const int hour = static_cast<int>(secs / 3600);
  const int minute = static_cast<int>((secs / 60) % 60);
  const int second = static_cast<int>(secs % 60);
  // Hours 0 and 12 both show as 12; the marker tells them apart. Hour 13 shows as 1 pm.
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld/%02u/%02u %02d:%02d:%02d %s", static_cast<long long>(y), m,
                d, hour12, minute, second, hour < 12 ? "am" : "pm");
  return buf;
}

double HelmStrToDateTime(const std::string& text) {
  const std::string t = Trim(text);
  size_t i = 0;
  int64_t y, mo, d, h = 0, mi = 0, s = 0;
  auto expect = [&](char c) {
    if (i >= t.size() || t[i] != c) Fail(text, "date and time");
    ++i;
  };
  if (!ReadNumber(t, &i, 4, &y)) Fail(text, "date and time");
  expect('/');
  if (!ReadNumber(t, &i, 2, &mo)) Fail(text, "date and time");
  expect('/');
  if (!ReadNumber(t, &i, 2, &d)) Fail(text, "date and time");
  // The order matters: the month is known to be 1 to 12 before DaysInMonth uses it as an index.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, static_cast<unsigned>(mo)))
    Fail(text, "date and time");
  bool hasTime = false;
  while (i < t.size() && t[i] == ' ') ++i;
  if (i < t.size() && t[i] >= '0' && t[i] <= '9') {
    hasTime = true;
    // The result needs no check, since the condition above has already seen a digit.
    ReadNumber(t, &i, 2, &h);
    expect(':');
    if (!ReadNumber(t, &i, 2, &mi)) Fail(text, "date and time");
    if (i < t.size() && t[i] == ':') {
      ++i;
      if (!ReadNumber(t, &i, 2, &s)) Fail(text, "date and time");
    }
    while (i < t.size() && t[i] == ' ') ++i;
  }
  // A marker counts only when exactly two characters remain. Setting bit 0x20 folds ASCII capitals
  // to small letters.
  if (hasTime && i + 2 == t.size()) {
    const char a = static_cast<char>(t[i] | 0x20), b = static_cast<char>(t[i + 1] | 0x20);
    if ((a != 'a' && a != 'p') || b != 'm' || h < 1 || h > 12) Fail(text, "date and time");
    // 12 am becomes 0, 12 pm stays 12 and 1 pm becomes 13.
    h = h % 12 + (a == 'p' ? 12 : 0);
    i += 2;
  }
  // Catches leftover characters of any kind and, for times without a marker, hours above 23.
  if (i != t.size() || h > 23 || mi > 59 || s > 59) Fail(text, "date and time");
  const double days = static_cast<double>(
      DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) - kEpochFromUnix);
  // "1899/12/29 06:00:00 am" gives days = -1 and time = 0.25, hence -1.25, which HelmDateTimeToStr
  // turns back into the same text.
  const double time = static_cast<double>((h * 3600 + mi * 60 + s) * 1000) / kMsPerDay;
  // Before the epoch the time of day counts away from zero, as it is read.
  return days < 0 ? days - time : days + time;
}
