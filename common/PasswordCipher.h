#pragma once
// The cipher that keeps the HELM access password in "system.ini": triple DES
// (encipher, decipher, encipher) in ECB mode on 8-byte blocks under three raw
// 128-byte key schedules, followed by the plain length as a 32-bit
// little-endian integer; stored as upper-case hex text.
//
// The schedules are used as OpenSSL key-schedule structures just as they
// are, without key setup: 16 round keys of two 32-bit words each, every word
// filled from four bytes in little-endian order. Schedule 1 is the key table;
// schedules 2 and 3 are derived from it for every call and never stored.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t kKeyScheduleSize = 128;  // bytes: 16 round keys of 8 bytes
using PasswordKeyTable = std::array<uint8_t, kKeyScheduleSize>;

// Length of the cipher text of `count` plain bytes: whole blocks plus 4.
size_t PasswordCipherLength(size_t count);

// Writes the cipher text of `count` plain bytes to `output` and sets
// `capacity` to its length. Raises error text 13 (code -13) when the capacity
// given is smaller than that length.
void Encrypt3(uint8_t* output, size_t& capacity, const uint8_t* plain, size_t count,
              const uint8_t* schedule1, const uint8_t* schedule2, const uint8_t* schedule3);

// Deciphers a cipher text of `count` bytes into `output` and sets `capacity`
// to the stored plain length. Raises error text 14 (code -14) for fewer than
// 4 bytes or a stored length outside 0 to the length of the block part, and
// error text 13 (code -13) when the stored length exceeds the capacity.
void Decrypt3(uint8_t* output, size_t& capacity, const uint8_t* cipher, size_t count,
              const uint8_t* schedule1, const uint8_t* schedule2, const uint8_t* schedule3);

// The stored form of a password, and back (up to the first zero byte).
// DecryptFromHex raises as Decrypt3 does.
std::string EncryptToHex(const std::string& plain, const PasswordKeyTable& keyTable);
std::string DecryptFromHex(const std::string& hex, const PasswordKeyTable& keyTable);
