/*
 * Walks the system's interface list and turns each IPv4 entry into a record of dotted texts and
 * flags. The records hold their own strings, so the system's list can be freed before returning.
 */
#include "platform/NetInterfaces.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

#include "platform/UdpSocket.h"

namespace {

// Expects an AF_INET address; the copy avoids reading it through a pointer of another type.
uint32_t HostOrderAddress(const sockaddr* sa) {
  sockaddr_in in{};
  std::memcpy(&in, sa, sizeof in);
  return ntohl(in.sin_addr.s_addr);
}

}  // namespace

std::vector<TvNetInterface> GetNetInterfaces() {
  std::vector<TvNetInterface> list;
  ifaddrs* head = nullptr;
  if (::getifaddrs(&head) != 0) return list;
  for (const ifaddrs* p = head; p; p = p->ifa_next) {
    // An interface without an address has a null ifa_addr, so that test must come first.
    if (!p->ifa_addr || p->ifa_addr->sa_family != AF_INET) continue;
    TvNetInterface item;
    item.Address = FormatIPv4(HostOrderAddress(p->ifa_addr));
    item.Netmask = p->ifa_netmask ? FormatIPv4(HostOrderAddress(p->ifa_netmask)) : "0.0.0.0";
    item.Up = (p->ifa_flags & IFF_UP) != 0;
    item.BroadcastSupported = (p->ifa_flags & IFF_BROADCAST) != 0;
    item.Loopback = (p->ifa_flags & IFF_LOOPBACK) != 0;
    item.PointToPoint = (p->ifa_flags & IFF_POINTOPOINT) != 0;
    item.MulticastSupported = (p->ifa_flags & IFF_MULTICAST) != 0;
    list.push_back(std::move(item));
  }
  ::freeifaddrs(head);
  return list;
}
