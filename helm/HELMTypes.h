#pragma once
// The vocabulary of HELM values: the value type and access mode codes, and
// the small value classes for byte strings, dotted identifiers and time
// spans in hundredths of a second. Inside the console every value is text;
// these classes give the exact text forms.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// HELM value type codes (one byte on the wire and in the variable tables).
// Multi-byte integers travel big-endian. `double` is a keyword, hence double_.
namespace HelmType {
enum : uint8_t {
  none = 0,  // a variable made of sub-variables; never encoded or decoded itself
  bool8 = 1,
  int8 = 2,
  uint8 = 3,
  bool16 = 4,
  int16 = 5,
  uint16 = 6,
  bool32 = 7,
  int32 = 8,
  uint32 = 9,
  double_ = 10,
  timeticks = 11,
  datetime = 12,
  ipaddress = 13,
  macaddress = 14,
  bitstr = 15,
  octetstr = 16,
  displaystr = 17,
  composite = 18,  // the 58-byte record; only ever decoded
};
}  // namespace HelmType

// Access modes: bit 0 = read by a get request, bit 1 = sent by a set request.
namespace HelmAccess {
enum : uint8_t { readonly = 1, writeonly = 2, readwrite = 3 };
constexpr bool Readable(uint8_t access) { return (access & 1) != 0; }
constexpr bool Writable(uint8_t access) { return (access & 2) != 0; }
}  // namespace HelmAccess

// The names of the value types 1 to 17 and of the access modes 1 to 3;
// null outside those ranges.
const char* HelmTypeName(uint8_t type);
const char* HelmAccessName(uint8_t access);

// A byte string.
class OctetStr {
 public:
  OctetStr() = default;
  OctetStr(const char* text);  // NOLINT: the bytes of a text, without its terminator
  OctetStr(const std::string& bytes) : bytes_(bytes) {}  // NOLINT
  OctetStr(const OctetStr& other) : bytes_(other.bytes_) {}
  OctetStr& operator=(const OctetStr& other);
  OctetStr& operator=(const char* text);

  // The content becomes count bytes from data; null or 0 gives an empty string.
  void set_data(const uint8_t* data, size_t count);
  OctetStr& operator+=(uint8_t byte);

  size_t len() const { return bytes_.size(); }
  uint8_t operator[](size_t i) const { return static_cast<uint8_t>(bytes_[i]); }
  const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(bytes_.data()); }
  const std::string& bytes() const { return bytes_; }

  // The bytes as a text; taken as a C text it ends at the first zero byte.
  // The result stays valid until the next get_printable* call.
  const char* get_printable();
  // Two upper-case hex digits per byte, no separators ("" when empty).
  const std::string& get_printable_hex();

  // Blanks (' ' only) are removed; an odd count makes the first character a
  // byte of its own; then pairs, high digit first. A non-hex character
  // counts as the digit 0. So "00 1a2B" -> 00 1A 2B and "ABC" -> 0A BC.
  static OctetStr from_hex_string(const std::string& text);

 private:
  std::string bytes_;
  std::string printable_;
};

// Upper-case hex of a byte buffer, no separators.
std::string HexUpper(const uint8_t* data, size_t len);
inline std::string HexUpper(const std::string& bytes) {
  return HexUpper(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// A dotted identifier: a sequence of unsigned 32-bit numbers.
class Oid {
 public:
  Oid() = default;
  explicit Oid(const std::string& text) { *this = text; }
  // Reads the dotted text (see the .cpp for the exact rules); an invalid
  // text leaves no numbers.
  Oid& operator=(const std::string& text);
  size_t len() const { return ids_.size(); }
  uint32_t operator[](size_t i) const { return ids_[i]; }
  const std::vector<uint32_t>& ids() const { return ids_; }
  // The numbers in decimal joined by ".".
  const std::string& get_printable();

 private:
  std::vector<uint32_t> ids_;
  std::string printable_;
};

// A time span in hundredths of a second.
class TimeTicks {
 public:
  static constexpr uint32_t kPerDay = 8640000;  // hundredths of a second
  static constexpr uint32_t kPerHour = 360000;
  static constexpr uint32_t kPerMinute = 6000;
  static constexpr uint32_t kPerSecond = 100;

  TimeTicks() = default;
  explicit TimeTicks(uint32_t count) : count_(count) {}
  TimeTicks& operator=(uint32_t count) {
    count_ = count;
    return *this;
  }
  // Reads "[N day(s)][,] H:MM:SS.hh"; missing parts add nothing; wraps in 32 bits.
  TimeTicks& operator=(const std::string& text);
  uint32_t count() const { return count_; }
  operator uint32_t() const { return count_; }  // NOLINT

  // "1:02:03.04", "1 day 0:00:00.00", "3 days, 4:05:06.07".
  std::string get_printable() const;

 private:
  uint32_t count_ = 0;
};
