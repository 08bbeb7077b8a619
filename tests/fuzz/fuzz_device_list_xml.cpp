// Fuzzes the reader of the saved device list: any bytes give a count or a
// failure, and every entry of a count can be read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/DeviceListXml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DeviceListXml xml;
  const int count = xml.ReadDocument(std::string(reinterpret_cast<const char*>(data), size));
  DeviceListEntry e;
  for (int i = 1; i <= count; ++i) {
    if (!xml.GetDeviceValue(i, &e)) __builtin_trap();
  }
  return 0;
}
