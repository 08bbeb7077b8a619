#pragma once
// The local IPv4 interfaces with their addresses and netmasks. The command
// executor tells a device which local address to fetch files from: the first
// interface whose network equals the device's.
#include <string>
#include <vector>

struct TvNetInterface {
  std::string Address;  // dotted decimal, e.g. "192.168.1.10"
  std::string Netmask;  // dotted decimal, e.g. "255.255.255.0"
  bool Up = false;
  bool BroadcastSupported = false;
  bool Loopback = false;
  bool PointToPoint = false;
  bool MulticastSupported = false;
};

// Every IPv4 address of every interface, in the kernel's order (the order
// `ip -4 addr` shows). An interface with several addresses gives one record
// per address. Empty when the list cannot be read. There is no upper bound:
// a host with many interfaces gets all of them.
std::vector<TvNetInterface> GetNetInterfaces();
