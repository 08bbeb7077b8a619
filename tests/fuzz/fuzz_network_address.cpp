// NetworkAddress on arbitrary address and mask texts (device rows carry what
// devices and the saved list gave them): it must never read past its input
// and must always give four dotted decimal octets.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "config/DeviceRows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t cut = input.find('\n');
  std::string address = input.substr(0, cut);
  std::string mask = cut == std::string::npos ? std::string() : input.substr(cut + 1);
  std::string net = NetworkAddress(address, mask);
  int dots = 0;
  unsigned octet = 0;
  for (char c : net) {
    if (c == '.') {
      ++dots;
      octet = 0;
    } else if (c >= '0' && c <= '9') {
      octet = octet * 10 + static_cast<unsigned>(c - '0');
      if (octet > 255) std::abort();
    } else {
      std::abort();
    }
  }
  if (dots != 3) std::abort();
  return 0;
}
