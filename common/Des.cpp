// DES-CBC over OpenSSL's DES primitives. They are marked deprecated in
// OpenSSL 3 in favour of the EVP interface, whose DES lives in the legacy
// provider that an installation may not load; the low-level calls are always
// in libcrypto, so this file alone opts out of the deprecation warnings.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "common/Des.h"

#include <openssl/crypto.h>
#include <openssl/des.h>

#include <cstring>
#include <new>

namespace {

constexpr size_t kBlock = 8;  // bytes per DES block

size_t PaddedLength(size_t length) { return (length + kBlock - 1) / kBlock * kBlock; }

void MakeSchedule(const uint8_t* key, DES_key_schedule* schedule) {
  DES_cblock k;
  std::memcpy(k, key, kBlock);
  DES_set_key_unchecked(&k, schedule);  // parity is not checked
}

// Runs CBC over `length` bytes (a multiple of 8) from `in` into `out`.
void RunCbc(const uint8_t* key, const uint8_t* in, uint8_t* out, size_t length, const uint8_t* iv,
            int direction) {
  DES_key_schedule schedule;
  MakeSchedule(key, &schedule);
  DES_cblock chain;
  std::memcpy(chain, iv, kBlock);  // the caller's vector stays as it was
  if (length > 0)
    DES_ncbc_encrypt(in, out, static_cast<long>(length), &schedule, &chain, direction);
  OPENSSL_cleanse(&schedule, sizeof schedule);
}

}  // namespace

std::unique_ptr<uint8_t[]> DesCbcEncrypt(const uint8_t* key, const uint8_t* data, size_t& length,
                                         const uint8_t* iv) {
  if (!key || !data || !iv) return nullptr;
  const size_t padded = PaddedLength(length);
  // The plain text completed with zero bytes; one more zero byte at the end.
  std::unique_ptr<uint8_t[]> out(new (std::nothrow) uint8_t[padded + 1]());
  if (!out) return nullptr;
  std::memcpy(out.get(), data, length);
  RunCbc(key, out.get(), out.get(), padded, iv, DES_ENCRYPT);
  out[padded] = 0;
  length = padded;
  return out;
}

std::unique_ptr<uint8_t[]> DesCbcDecrypt(const uint8_t* key, const uint8_t* data, size_t length,
                                         const uint8_t* iv) {
  if (!key || !data || !iv || length % kBlock != 0) return nullptr;
  std::unique_ptr<uint8_t[]> out(new (std::nothrow) uint8_t[length + 1]());
  if (!out) return nullptr;
  RunCbc(key, data, out.get(), length, iv, DES_DECRYPT);
  out[length] = 0;
  return out;
}

namespace {
const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }
}  // namespace

bool DesCbcEncryptBytes(const std::string& key, const std::string& data, const std::string& iv,
                        std::string* cipher) {
  cipher->clear();
  if (key.size() != kBlock || iv.size() != kBlock) return false;
  size_t length = data.size();
  auto out = DesCbcEncrypt(Bytes(key), Bytes(data), length, Bytes(iv));
  if (!out) return false;
  cipher->assign(reinterpret_cast<const char*>(out.get()), length);
  return true;
}

bool DesCbcDecryptBytes(const std::string& key, const std::string& cipher, const std::string& iv,
                        std::string* plain) {
  plain->clear();
  if (key.size() != kBlock || iv.size() != kBlock) return false;
  auto out = DesCbcDecrypt(Bytes(key), Bytes(cipher), cipher.size(), Bytes(iv));
  if (!out) return false;
  plain->assign(reinterpret_cast<const char*>(out.get()), cipher.size());
  return true;
}
