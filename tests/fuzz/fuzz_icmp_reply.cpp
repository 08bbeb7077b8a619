// Fuzzes the matching of received ICMP packets: a raw socket hands over
// whatever IP packet arrives, and the match never reads past it. The first
// four bytes choose the identifier and sequence number looked for.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Icmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  EchoId want{static_cast<uint16_t>(data[0] | (data[1] << 8)),
              static_cast<uint16_t>(data[2] | (data[3] << 8))};
  // A copy of exactly the packet's size, so a read past it is caught.
  std::vector<uint8_t> packet(data + 4, data + size);
  if (IsEchoReply(packet.data(), packet.size())) {
    size_t header = static_cast<size_t>(packet[0] & 0x0F) * 4;
    (void)IsEchoReplyTo(packet.data() + header, packet.size() - header, want);
  }
  (void)IsEchoReplyTo(packet.data(), packet.size(), want);
  (void)InternetChecksum(packet.data(), packet.size());
  return 0;
}
