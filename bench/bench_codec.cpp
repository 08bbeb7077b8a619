// HELM codec cost against MD5 of the same bytes, measured side by side in
// one run: building and signing a discovery request (36 bytes, one MD5
// inside) and decoding a seven-variable discovery reply. The ratios printed
// at the end are codec time / MD5 time; the goal is within 2x.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/RatioReporter.h"
#include "common/Md5.h"
#include "helm/HELMCodec.h"
#include "helm/HELMTypes.h"

namespace {

const HelmMac kBroadcast = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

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
    BuildHelmRequest(HelmCommand::Discover, seq++, kBroadcast, "password", list, &d);
    benchmark::DoNotOptimize(d.data());
  }
}
BENCHMARK(BM_EncodeSignDiscover);

void BM_Md5DiscoverBytes(benchmark::State& state) {
  // The same number of bytes the discover digest covers: 36 + the password.
  const std::string bytes(36 + 8, 'x');
  uint8_t out[16];
  for (auto _ : state) {
    Md5Digest(out, bytes.data(), bytes.size());
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_Md5DiscoverBytes);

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

void BM_Md5ReplyBytes(benchmark::State& state) {
  const std::string bytes(DiscoveryReply().size(), 'x');
  uint8_t out[16];
  for (auto _ : state) {
    Md5Digest(out, bytes.data(), bytes.size());
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_Md5ReplyBytes);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter(" one MD5 of the same bytes");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("encode+sign discover", "BM_EncodeSignDiscover", "BM_Md5DiscoverBytes");
  reporter.PrintRatio("decode 7-variable reply", "BM_DecodeDiscoveryReply", "BM_Md5ReplyBytes");
  benchmark::Shutdown();
  return 0;
}
