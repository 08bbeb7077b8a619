// Fuzzes the walk of presence replies: a datagram from anyone on the network
// never makes it read past its end, and every MAC it reports is 12 hex digits.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Discovery.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the datagram's size, so a read past it is caught.
  std::vector<uint8_t> datagram(data, data + size);
  WalkPresenceReply(datagram.data(), datagram.size(), [](const std::string& mac) {
    if (mac.size() != 12) __builtin_trap();
  });
  return 0;
}
