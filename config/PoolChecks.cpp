/*
 * Tests whether an address falls in a pool by comparing the text up to the last dot and the number
 * after it, so prefixes written differently, such as "10.0.0." and "10.0.00.", do not match.
 */
#include "config/PoolChecks.h"

#include <charconv>

#include "config/Convert.h"

namespace {

// The text as a whole decimal number; false for anything else.
bool WholeNumber(std::string_view text, int32_t* value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  // The conversion stops at the first character that does not fit, so "12a" leaves ptr short of
  // the end; a value beyond 32 bits sets ec.
  const auto [ptr, ec] = std::from_chars(text.data(), end, *value);
  return ec == std::errc() && ptr == end;
}

}  // namespace

AddressTail SplitAtLastDot(std::string_view address) {
  const size_t dot = address.rfind('.');
  if (dot == std::string_view::npos) return {"", std::string(address)};
  return {std::string(address.substr(0, dot + 1)), std::string(address.substr(dot + 1))};
}

bool PoolHoldsAddress(std::string_view first, int64_t count, std::string_view address) {
  if (count < 1) return false;
  const AddressTail pool = SplitAtLastDot(first);
  const AddressTail candidate = SplitAtLastDot(address);
  if (pool.prefix != candidate.prefix) return false;
  int32_t start = 0, octet = 0;
  if (!WholeNumber(pool.last, &start) || !WholeNumber(candidate.last, &octet)) return false;
  // Two 32-bit values differ by less than 2^33: no overflow in 64 bits.
  const int64_t offset = int64_t{octet} - int64_t{start};
  // With a first octet of 100 and a count of 50, 149 has offset 49 and is in, while 150 has offset
  // 50 and is out.
  return offset >= 0 && offset < count;
}

bool DomainNameFitsEntry(std::string_view name, bool decimalCodes) {
  return IsQuotableConfigText(name, decimalCodes);
}
