#include "common/Md5.h"

#include <openssl/evp.h>

#include <memory>
#include <new>

namespace {
struct MdCtxFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
}  // namespace

void Md5Digest(uint8_t* digest, const void* data, size_t length) {
  std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
  unsigned int outLen = 0;
  static const unsigned char kEmpty = 0;
  const void* in = data != nullptr ? data : &kEmpty;
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), in, data != nullptr ? length : 0) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), digest, &outLen) != 1 || outLen != kMd5DigestSize) {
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
