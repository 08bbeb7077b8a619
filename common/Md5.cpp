#include "common/Md5.h"

#include <openssl/evp.h>

#include <memory>
#include <new>

namespace {

struct MdFree {
  void operator()(EVP_MD* m) const { EVP_MD_free(m); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// Fetched once for the program: an implicit fetch (EVP_md5() at every
// initialisation) and a fresh context per call cost several times the digest
// of a datagram itself.
const EVP_MD* Md5Algorithm() {
  static const std::unique_ptr<EVP_MD, MdFree> md(EVP_MD_fetch(nullptr, "MD5", nullptr));
  return md.get();
}

// One context per thread, initialised again for every digest.
EVP_MD_CTX* Md5Context() {
  thread_local const std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
  return ctx.get();
}

}  // namespace

void Md5Digest(uint8_t* digest, const void* data, size_t length) {
  Md5DigestPair(digest, data, length, nullptr, 0);
}

void Md5DigestPair(uint8_t* digest, const void* first, size_t firstLength, const void* second,
                   size_t secondLength) {
  const EVP_MD* md = Md5Algorithm();
  EVP_MD_CTX* ctx = Md5Context();
  unsigned int outLen = 0;
  if (md == nullptr || ctx == nullptr || EVP_DigestInit_ex2(ctx, md, nullptr) != 1 ||
      (first != nullptr && EVP_DigestUpdate(ctx, first, firstLength) != 1) ||
      (second != nullptr && EVP_DigestUpdate(ctx, second, secondLength) != 1) ||
      EVP_DigestFinal_ex(ctx, digest, &outLen) != 1 || outLen != kMd5DigestSize) {
    // Only memory exhaustion or a crippled OpenSSL build can get here.
    throw std::bad_alloc();
  }
}

Md5Bytes Md5Of(const void* data, size_t length) {
  Md5Bytes out{};
  Md5Digest(out.data(), data, length);
  return out;
}

Md5Bytes Md5Of(const std::string& bytes) { return Md5Of(bytes.data(), bytes.size()); }
