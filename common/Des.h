#pragma once
// DES (FIPS 46-3) in cipher-block-chaining mode (FIPS 81) with zero padding
// of the last block. The configuration file envelope enciphers its body with
// it. Parity bits of the key are ignored.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Enciphers `length` bytes of `data` under the 8-byte key and initialisation
// vector. On return `length` holds the padded length (rounded up to a
// multiple of 8; a multiple of 8 gets no extra block). The buffer holds the
// padded length plus one zero byte. The caller's vector is not changed.
// Null when key, data or vector is missing, or memory runs out.
std::unique_ptr<uint8_t[]> DesCbcEncrypt(const uint8_t* key, const uint8_t* data, size_t& length,
                                         const uint8_t* iv);

// Deciphers `length` bytes; the buffer holds them followed by one zero byte.
// Padding stays: callers that stored text take it up to its first zero byte.
// Null when key, data or vector is missing, `length` is not a multiple of 8,
// or memory runs out.
std::unique_ptr<uint8_t[]> DesCbcDecrypt(const uint8_t* key, const uint8_t* data, size_t length,
                                         const uint8_t* iv);

// The same over byte strings; key and iv must hold 8 bytes each. The result
// has the padded length (no trailing zero byte). DesCbcDecryptBytes returns
// false, leaving *plain empty, when the sizes do not fit.
bool DesCbcEncryptBytes(const std::string& key, const std::string& data, const std::string& iv,
                        std::string* cipher);
bool DesCbcDecryptBytes(const std::string& key, const std::string& cipher, const std::string& iv,
                        std::string* plain);
