#pragma once
// The entries of a device's discovery reply, for tests that play the device.
// Only HELM tests include this (it needs the helm library).
#include <string>

#include "helm/HELMTypes.h"

// Entries 235 (product code 0x1234), 1 (model), 2 (MAC, 12 hex digits),
// 3 (192.168.0.50), 4 (255.255.255.0), 12 and 251 (both empty).
inline std::string DiscoveryEntries(const std::string& model, const std::string& macHex) {
  auto unhex = [](const std::string& hex) { return OctetStr::from_hex_string(hex).bytes(); };
  std::string e = unhex("EB00051234");
  e += '\x01';
  e += '\x00';
  e += static_cast<char>(model.size() + 3);
  e += model;
  e += unhex("020009" + macHex +
             "030007C0A80032040007FFFFFF00"
             "0C0003"
             "FB0003");
  return e;
}
