/*
 * Converts between bytes and hex text, by arithmetic on character codes when decoding and by a
 * digit table when encoding.
 */
#include "common/BinaryString.h"

int HexCharValue(char c) {
  const int code = static_cast<unsigned char>(c);
  if (code < 'A') return code - '0';
  if (code < 'a') return code - 55;  // 'A' is 65 and stands for 10
  return code - 87;                  // 'a' is 97 and stands for 10
}

TvBinaryString::TvBinaryString(const std::string& hex) {
  const size_t n = hex.size() / 2;
  bytes_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // "4F" gives 4 * 16 + 15 = 79; the mask below keeps the low byte when other characters give
    // more.
    const int v = HexCharValue(hex[2 * i]) * 16 + HexCharValue(hex[2 * i + 1]);
    bytes_[i] = static_cast<char>(static_cast<uint8_t>(v & 0xFF));
  }
}

TvBinaryString::TvBinaryString(const void* data, size_t length) {
  if (data != nullptr && length > 0) bytes_.assign(static_cast<const char*>(data), length);
}

std::string TvBinaryString::ToHex() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes_.size() * 2);
  for (char ch : bytes_) {
    // Unsigned, so bytes from 0x80 up index the table at 8 to 15 instead of below zero.
    const auto b = static_cast<uint8_t>(ch);
    out += kDigits[b >> 4];
    out += kDigits[b & 0x0F];
  }
  return out;
}
