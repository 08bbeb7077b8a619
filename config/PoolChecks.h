#pragma once
// Checks of the DHCP server's address pools and of the domain names that
// travel inside their entries. Widget-free.
//
// A pool is written as its first address and a count: the addresses that
// share the first address's text up to its last dot, with last octets from
// the first's to the first's plus count - 1.
#include <cstdint>
#include <string>
#include <string_view>

// The dynamic pool's number of addresses and its lease time, in seconds.
inline constexpr int kMinPoolRange = 1;
inline constexpr int kMaxPoolRange = 255;
inline constexpr int kMinLeaseSeconds = 60;
inline constexpr int kMaxLeaseSeconds = 31536000;

// An address split at its last dot: the prefix up to and including that
// dot, and the text after it. Without a dot the prefix is empty and the
// whole text is the last part.
struct AddressTail {
  std::string prefix;
  std::string last;
};
AddressTail SplitAtLastDot(std::string_view address);

// Whether address lies in the pool of count addresses that begins at first:
// the prefixes are equal as texts and address's last octet, read as a
// number, lies from first's last octet to that plus count - 1. A last octet
// that is no number lies in no pool, and a count below 1 makes an empty
// pool, so a pool without a first address or a range holds nothing.
bool PoolHoldsAddress(std::string_view first, int64_t count, std::string_view address);

// Whether a domain name can stand between the double quotes of a pool
// entry: every byte is 7-bit (the device takes nothing else), none is a
// control character (a line break would end the entry's configuration line
// and begin another), and, unless the entry carries the name in the
// decimal-code form, none is a double quote (the quotes have no escape).
bool DomainNameFitsEntry(std::string_view name, bool decimalCodes);
