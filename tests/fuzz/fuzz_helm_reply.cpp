// Fuzzes the HELM reply decoder: the first byte picks the request list the
// reply is decoded into, the rest is the reply datagram. The decoder must
// never read past the bytes it is given, whatever they hold.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "helm/HELMCodec.h"
#include "helm/HELMPending.h"
#include "helm/HELMVarList.h"
#include "platform/Clock.h"

namespace {

// A list with one variable of every type, so each value decoder is reached.
const _HELMVar_s kEveryType[] = {
    {1, "b8", 1, 3, nullptr, nullptr, nullptr},     {2, "i8", 2, 3, nullptr, nullptr, nullptr},
    {3, "u8", 3, 3, nullptr, nullptr, nullptr},     {4, "b16", 4, 3, nullptr, nullptr, nullptr},
    {5, "i16", 5, 3, nullptr, nullptr, nullptr},    {6, "u16", 6, 3, nullptr, nullptr, nullptr},
    {7, "b32", 7, 3, nullptr, nullptr, nullptr},    {8, "i32", 8, 3, nullptr, nullptr, nullptr},
    {9, "u32", 9, 3, nullptr, nullptr, nullptr},    {10, "dbl", 10, 3, nullptr, nullptr, nullptr},
    {11, "tt", 11, 3, nullptr, nullptr, nullptr},   {12, "dt", 12, 3, nullptr, nullptr, nullptr},
    {13, "ip", 13, 3, nullptr, nullptr, nullptr},   {14, "mac", 14, 3, nullptr, nullptr, nullptr},
    {15, "bits", 15, 3, nullptr, nullptr, nullptr}, {16, "oct", 16, 3, nullptr, nullptr, nullptr},
    {17, "str", 17, 3, nullptr, nullptr, nullptr},  {18, "rec", 18, 3, nullptr, nullptr, nullptr},
    {0, nullptr, 0, 0, nullptr, nullptr, nullptr},
};

const _HELMVarEx_s kEveryTypeEx[] = {
    {1, 0x0102, "i8", 2, 3, nullptr, nullptr, nullptr},
    {0, 5, "plain", 2, 3, nullptr, nullptr, nullptr},
    {2, 0xFFFF, "dt", 12, 3, nullptr, nullptr, nullptr},
    {7, 18, "rec", 18, 3, nullptr, nullptr, nullptr},
    {1, 3, "str", 17, 3, nullptr, nullptr, nullptr},
    {0, 0, nullptr, 0, 0, nullptr, nullptr, nullptr},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t pick = data[0];
  // An exactly sized heap copy, so any read past the end is caught.
  const size_t n = size - 1;
  std::unique_ptr<uint8_t[]> buf(new uint8_t[n ? n : 1]);
  if (n) std::memcpy(buf.get(), data + 1, n);

  // The entries start after the header when the input holds one.
  HelmHeader h;
  const uint8_t* entries = buf.get();
  size_t avail = n;
  if (ReadHelmHeader(buf.get(), n, &h)) {
    entries += kHelmHeaderSize;
    avail -= kHelmHeaderSize;
  }
  if (pick >= 0xF0) {
    // The whole datagram through the client's acceptance checks, with a
    // discovery and a get pending under the sequence numbers 0 and 1.
    ManualClock clock;
    HELMPendingRequests pending([](const std::string&) { return true; }, clock);
    pending.SendRequest("FFFFFFFFFFFF", "", TvHELMVarList(DiscoveryVars), HelmCommand::Discover,
                        nullptr, 100);
    pending.SendRequestEx("00A0B1C2D3E4", "", TvHELMVarListEx(RogueSettingVars), HelmCommand::Get,
                          nullptr, 100);
    pending.OnDatagram(buf.get(), n, kHelmPort);
    return 0;
  }
  switch (pick % 5) {
    case 0: {
      TvHELMVarList l(DiscoveryVars);
      ParseReply(l, HelmCommand::Discover, entries, avail);
      break;
    }
    case 1: {
      TvHELMVarList l(SetIpVars);
      l.Append(VersionVars);
      ParseReply(l, HelmCommand::Get, entries, avail);
      break;
    }
    case 2: {
      TvHELMVarList l(kEveryType);
      ParseReply(l, HelmCommand::Get, entries, avail);
      break;
    }
    case 3: {
      TvHELMVarListEx l(RogueDetectVars);
      ParseReplyEx(l, HelmCommand::Get, entries, avail);
      break;
    }
    default: {
      TvHELMVarListEx l(kEveryTypeEx);
      ParseReplyEx(l, HelmCommand::Get, entries, avail);
      break;
    }
  }
  return 0;
}
