/*
 * Resolves the host, then returns the ping result; an unresolved host skips the ping.
 */
#include "common/Ping.h"

#include <cstdint>

#include "platform/Icmp.h"
#include "ui/Prompter.h"

bool Ping(const std::string& host) {
  uint32_t addr = 0;
  if (!ResolveHostIPv4(host, &addr)) {
    ShowMessage("Unable to resolve ");
    return false;
  }
  return PingAddress(addr);
}
