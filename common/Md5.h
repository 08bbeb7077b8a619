#pragma once
// The MD5 message digest (RFC 1321) of a byte buffer, through OpenSSL's EVP
// interface. Each call is one complete digest; the algorithm is fetched once
// and each thread reuses one context, so a call costs little more than the
// digest itself.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t kMd5DigestSize = 16;  // bytes
using Md5Bytes = std::array<uint8_t, kMd5DigestSize>;

// Writes the 16 digest bytes of length bytes at data to digest, in the byte
// order RFC 1321 section 3.5 gives for the output.
void Md5Digest(uint8_t* digest, const void* data, size_t length);

// The digest of one message made of firstLength bytes at first followed by
// secondLength bytes at second (a null pointer counts as no bytes), without
// joining them in memory.
void Md5DigestPair(uint8_t* digest, const void* first, size_t firstLength, const void* second,
                   size_t secondLength);

// The same as Md5Digest, returned by value.
Md5Bytes Md5Of(const void* data, size_t length);
Md5Bytes Md5Of(const std::string& bytes);
