#pragma once
// The text conversions behind the HELM value texts: signed 32-bit integers,
// doubles and date-times. A text that does not convert raises ConvertError,
// which the senders let through so nothing is sent.
#include <cstdint>
#include <string>

#include "platform/Exception.h"

class ConvertError : public Exception {
 public:
  explicit ConvertError(std::string message) : Exception(std::move(message), 0) {}
};

// Decimal text to a signed 32-bit integer. Blanks around the number and one
// sign are allowed; anything else (the empty text included) or a value
// outside the 32-bit range raises ConvertError.
int32_t HelmStrToInt(const std::string& text);

// Shortest general form with up to 15 significant digits, '.' as the
// decimal point, exponent as "E" followed by the signed power ("1E20",
// "1.5E-7"); "NAN", "INF" and "-INF" for the special values.
std::string HelmFloatToStr(double value);
// Reads what HelmFloatToStr writes, and plain decimal or exponent forms.
double HelmStrToFloat(const std::string& text);

// Date-times are day counts since 30 December 1899, the fraction being the
// time of day. Text form "yyyy/mm/dd hh:nn:ss am" (12-hour clock).
std::string HelmDateTimeToStr(double dateTime);
// Reads "yyyy/mm/dd", optionally followed by "hh:nn[:ss]" and optionally by
// "am" or "pm" (any letter case); without a marker the hour is 0 to 23.
double HelmStrToDateTime(const std::string& text);
