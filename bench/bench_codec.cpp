// HELM codec cost against one plain MD5 of the same bytes, measured side by
// side in one run: building and signing a discovery request (36 bytes and the
// password under one MD5) and decoding a seven-variable discovery reply. The
// baselines are OpenSSL's own one-shot digests, never our wrapper: the
// low-level MD5() and EVP_Digest() with a fetched MD5. The ratios printed at
// the end are codec time / baseline time; the goal is within 2x.

// MD5() is deprecated in OpenSSL 3 for new code; here it is the baseline.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/md5.h>

#include <cstdio>
#include <string>

#include "bench/RatioReporter.h"
#include "common/Md5.h"
#include "helm/HELMCodec.h"
#include "helm/HELMTypes.h"

namespace {

const HelmMac kBroadcast = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
const std::string kPassword = "password";

std::string DiscoveryReply() {
  std::string e = OctetStr::from_hex_string("EB00051234").bytes();
  const std::string model = "KXR-5640AP";
  e += '\x01';
  e += '\x00';
  e += static_cast<char>(model.size() + 3);
  e += model;
  e += OctetStr::from_hex_string("02000900A0B1C2D3E4030007C0A80032040007FFFFFF00").bytes();
  e += OctetStr::from_hex_string("0C000B").bytes() + "v1.2.03";
  e += OctetStr::from_hex_string("FB0009").bytes() + "AP-one";
  std::string d = BuildHelmHeader(HelmCommand::Discover, 1, kBroadcast) + e;
  SignHelmDatagram(d, "");
  return d;
}

void BM_EncodeSignDiscover(benchmark::State& state) {
  const TvHELMVarList list(DiscoveryVars);
  std::string d;
  uint8_t seq = 0;
  for (auto _ : state) {
    BuildHelmRequest(HelmCommand::Discover, seq++, kBroadcast, kPassword, list, &d);
    benchmark::DoNotOptimize(d.data());
  }
}
BENCHMARK(BM_EncodeSignDiscover);

// The bytes one discover digest covers: the 36-byte header and the password.
size_t DiscoverDigestBytes() { return kHelmHeaderSize + kPassword.size(); }

void Md5LowLevel(benchmark::State& state, size_t n) {
  const std::string bytes(n, 'x');
  unsigned char out[MD5_DIGEST_LENGTH];
  for (auto _ : state) {
    MD5(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out);
    benchmark::DoNotOptimize(out);
  }
}

void Md5EvpOneShot(benchmark::State& state, size_t n) {
  const std::string bytes(n, 'x');
  EVP_MD* md = EVP_MD_fetch(nullptr, "MD5", nullptr);
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  for (auto _ : state) {
    EVP_Digest(bytes.data(), bytes.size(), out, &len, md, nullptr);
    benchmark::DoNotOptimize(out);
  }
  EVP_MD_free(md);
}

void BM_Md5DiscoverBytes(benchmark::State& state) { Md5LowLevel(state, DiscoverDigestBytes()); }
BENCHMARK(BM_Md5DiscoverBytes);
void BM_EvpDigestDiscoverBytes(benchmark::State& state) {
  Md5EvpOneShot(state, DiscoverDigestBytes());
}
BENCHMARK(BM_EvpDigestDiscoverBytes);

void BM_DecodeDiscoveryReply(benchmark::State& state) {
  const std::string reply = DiscoveryReply();
  TvHELMVarList list(DiscoveryVars);
  const auto* p = reinterpret_cast<const uint8_t*>(reply.data());
  for (auto _ : state) {
    HelmHeader h;
    ReadHelmHeader(p, reply.size(), &h);
    const int r = ParseReply(list, HelmCommand::Discover, p + kHelmHeaderSize,
                             reply.size() - kHelmHeaderSize);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_DecodeDiscoveryReply);

void BM_Md5ReplyBytes(benchmark::State& state) { Md5LowLevel(state, DiscoveryReply().size()); }
BENCHMARK(BM_Md5ReplyBytes);
void BM_EvpDigestReplyBytes(benchmark::State& state) {
  Md5EvpOneShot(state, DiscoveryReply().size());
}
BENCHMARK(BM_EvpDigestReplyBytes);

}  // namespace

int main(int argc, char** argv) {
  std::printf(
      "method: real time per call of the codec and of OpenSSL's one-shot MD5 (MD5() and "
      "EVP_Digest with a fetched MD5) over as many bytes, in one run; ratio = codec / MD5\n");
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("%-24s %14s %14s\n", "", "/ MD5()", "/ EVP_Digest");
  reporter.PrintRatioRow("encode+sign discover", "BM_EncodeSignDiscover",
                         {"BM_Md5DiscoverBytes", "BM_EvpDigestDiscoverBytes"});
  reporter.PrintRatioRow("decode 7-variable reply", "BM_DecodeDiscoveryReply",
                         {"BM_Md5ReplyBytes", "BM_EvpDigestReplyBytes"});
  benchmark::Shutdown();
  return 0;
}
