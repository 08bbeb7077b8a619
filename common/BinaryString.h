#pragma once
// A byte buffer that converts to and from hexadecimal text. The enciphered
// access password is kept in the settings file in this form.
#include <cstddef>
#include <cstdint>
#include <string>

class TvBinaryString {
 public:
  TvBinaryString() = default;
  // Decodes hex text: byte i comes from characters 2i and 2i+1 (high half
  // first); a trailing odd character is ignored. Characters are not checked:
  // valid hex in either letter case decodes exactly, anything else yields
  // some byte and no error.
  explicit TvBinaryString(const std::string& hex);
  // Copies length bytes from data (nothing when data is null).
  TvBinaryString(const void* data, size_t length);

  // Two upper-case hex digits per byte, high half first, no separators.
  std::string ToHex() const;

  uint32_t Length() const { return static_cast<uint32_t>(bytes_.size()); }
  const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(bytes_.data()); }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// The value of one hex character as the decoder above reads it ('0'-'9',
// 'A'-'F' and 'a'-'f' exactly; other characters give some value).
int HexCharValue(char c);
