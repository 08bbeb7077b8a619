// The access-password cipher over OpenSSL's DES_encrypt3/DES_decrypt3, which
// OpenSSL 3 marks deprecated; this file alone opts out of those warnings.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "common/PasswordCipher.h"

#include <openssl/crypto.h>
#include <openssl/des.h>

#include <cstring>
#include <vector>

#include "common/BinaryString.h"
#include "common/ErrorTexts.h"

namespace {

constexpr size_t kBlock = 8;       // bytes per DES block
constexpr size_t kLengthSize = 4;  // bytes of the trailing plain length
constexpr int kUndersize = 13;     // "Destination buffer is undersize!"
constexpr int kNotEncrypted = 14;  // "The source to dncrypt is not encrypted!"

uint32_t ReadLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void WriteLe32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

// A schedule structure filled word by word from raw bytes, so the stored form
// does not depend on the host's byte order.
struct Schedule {
  explicit Schedule(const uint8_t* bytes) {
    for (int round = 0; round < 16; ++round)
      for (int half = 0; half < 2; ++half)
        ks.ks[round].deslong[half] = ReadLe32(bytes + round * kBlock + half * 4);
  }
  ~Schedule() { OPENSSL_cleanse(&ks, sizeof ks); }
  Schedule(const Schedule&) = delete;
  Schedule& operator=(const Schedule&) = delete;
  DES_key_schedule ks;
};
static_assert(sizeof(DES_key_schedule) == kKeyScheduleSize);

// Schedules 2 and 3 add a small amount, chosen by the byte's index, to each
// byte of the key table (modulo 256).
uint8_t Offset2(size_t i) { return static_cast<uint8_t>(i % 7 + 1); }
uint8_t Offset3(size_t i) { return static_cast<uint8_t>(i * 5 % 11 + 2); }

struct DerivedSchedules {
  explicit DerivedSchedules(const PasswordKeyTable& table) {
    for (size_t i = 0; i < kKeyScheduleSize; ++i) {
      second[i] = static_cast<uint8_t>(table[i] + Offset2(i));
      third[i] = static_cast<uint8_t>(table[i] + Offset3(i));
    }
  }
  ~DerivedSchedules() {
    OPENSSL_cleanse(second, sizeof second);
    OPENSSL_cleanse(third, sizeof third);
  }
  DerivedSchedules(const DerivedSchedules&) = delete;
  DerivedSchedules& operator=(const DerivedSchedules&) = delete;
  uint8_t second[kKeyScheduleSize];
  uint8_t third[kKeyScheduleSize];
};

void LoadBlock(const uint8_t* block, DES_LONG* words) {
  words[0] = ReadLe32(block);
  words[1] = ReadLe32(block + 4);
}

void StoreBlock(const DES_LONG* words, uint8_t* block) {
  WriteLe32(block, static_cast<uint32_t>(words[0]));
  WriteLe32(block + 4, static_cast<uint32_t>(words[1]));
}

}  // namespace

size_t PasswordCipherLength(size_t count) {
  return (count + kBlock - 1) / kBlock * kBlock + kLengthSize;
}

void Encrypt3(uint8_t* output, size_t& capacity, const uint8_t* plain, size_t count,
              const uint8_t* schedule1, const uint8_t* schedule2, const uint8_t* schedule3) {
  const size_t needed = PasswordCipherLength(count);
  // The length field is a signed 32-bit integer; a longer text cannot be stored.
  if (capacity < needed || count > 0x7FFFFFFF) RaiseCommonError(kUndersize);
  Schedule ks1(schedule1), ks2(schedule2), ks3(schedule3);
  size_t out = 0;
  for (size_t at = 0; at < count; at += kBlock) {
    uint8_t block[kBlock] = {};
    std::memcpy(block, plain + at, count - at < kBlock ? count - at : kBlock);
    DES_LONG words[2];
    LoadBlock(block, words);
    DES_encrypt3(words, &ks1.ks, &ks2.ks, &ks3.ks);
    StoreBlock(words, output + out);
    out += kBlock;
    OPENSSL_cleanse(block, sizeof block);
  }
  WriteLe32(output + out, static_cast<uint32_t>(count));
  capacity = needed;
}

void Decrypt3(uint8_t* output, size_t& capacity, const uint8_t* cipher, size_t count,
              const uint8_t* schedule1, const uint8_t* schedule2, const uint8_t* schedule3) {
  if (count < kLengthSize) RaiseCommonError(kNotEncrypted);
  const size_t blockPart = count - kLengthSize;
  const int32_t stored = static_cast<int32_t>(ReadLe32(cipher + blockPart));
  if (stored < 0 || static_cast<size_t>(stored) > blockPart) RaiseCommonError(kNotEncrypted);
  const size_t length = static_cast<size_t>(stored);
  if (length > capacity) RaiseCommonError(kUndersize);
  Schedule ks1(schedule1), ks2(schedule2), ks3(schedule3);
  for (size_t at = 0; at < length; at += kBlock) {
    // A last piece shorter than a block is completed with zero bytes.
    uint8_t block[kBlock] = {};
    std::memcpy(block, cipher + at, blockPart - at < kBlock ? blockPart - at : kBlock);
    DES_LONG words[2];
    LoadBlock(block, words);
    DES_decrypt3(words, &ks1.ks, &ks2.ks, &ks3.ks);
    StoreBlock(words, block);
    std::memcpy(output + at, block, length - at < kBlock ? length - at : kBlock);
    OPENSSL_cleanse(block, sizeof block);
  }
  capacity = length;
}

std::string EncryptToHex(const std::string& plain, const PasswordKeyTable& keyTable) {
  DerivedSchedules derived(keyTable);
  // Blocks round up by at most 7 bytes and 4 length bytes follow: 12 spare
  // bytes are always enough.
  std::vector<uint8_t> out(plain.size() + 12);
  size_t length = out.size();
  Encrypt3(out.data(), length, reinterpret_cast<const uint8_t*>(plain.data()), plain.size(),
           keyTable.data(), derived.second, derived.third);
  std::string hex = TvBinaryString(out.data(), length).ToHex();
  OPENSSL_cleanse(out.data(), out.size());
  return hex;
}

std::string DecryptFromHex(const std::string& hex, const PasswordKeyTable& keyTable) {
  DerivedSchedules derived(keyTable);
  const TvBinaryString cipher(hex);
  std::vector<uint8_t> out(cipher.Length());
  size_t length = out.size();
  Decrypt3(out.data(), length, cipher.Data(), cipher.Length(), keyTable.data(), derived.second,
           derived.third);
  // The text ends at the stored length or at its first zero byte.
  std::string plain(reinterpret_cast<const char*>(out.data()), length);
  plain.resize(std::strlen(plain.c_str()));
  OPENSSL_cleanse(out.data(), out.size());
  return plain;
}
