#pragma once
// The DHCP server's pool entries inside a configuration text. Widget-free.
//
// Static pool entry (key "dhcps_static_entry", one line per entry): eight
// fields joined by single blanks: address, netmask, gateway, DNS, WINS, the
// domain name between double quotes (decimal codes under USEASCII), the MAC
// address ("00:11:22:33:44:55") and "enable" or "disable". An entry whose
// MAC address is "00:00:00:00:00:00" is no entry.
//
// Dynamic pool entry (key "dhcps_dynamic_entry"): address, netmask, gateway,
// range, lease time, DNS, WINS, the domain name between double quotes and
// the status word.
#include <string>
#include <string_view>

inline constexpr const char* kNoMacAddress = "00:00:00:00:00:00";

// The fields of one static pool entry as the static pool dialog holds them;
// a default-constructed entry is the dialog's default entry.
struct StaticPoolEntry {
  std::string ip = "1.0.0.0";
  std::string mask = "0.0.0.0";
  std::string gateway = "0.0.0.0";
  std::string dns = "0.0.0.0";
  std::string wins = "0.0.0.0";
  std::string domainName;  // plain text
  std::string mac = kNoMacAddress;
  std::string status = "OFF";  // "ON" or "OFF"
};

// Takes the entry text apart from the left into *entry: the five addresses
// each up to the next blank, the domain name up to the last double quote
// (one quote removed at each end, decoded under USEASCII) and the blank
// after it, the MAC address up to the next blank, and "ON" when the rest is
// exactly "enable", else "OFF". A missing blank or double quote ends the
// parsing there; the fields after it keep their values.
void ParseStaticPoolEntry(std::string_view text, bool useAscii, StaticPoolEntry* entry);
// The entry text, "" when the MAC address is "00:00:00:00:00:00".
std::string FormatStaticPoolEntry(const StaticPoolEntry& entry, bool useAscii);

// The fields of a dynamic pool entry, as far as the value held them: `count`
// tells how many of the nine (address ... WINS, domain name, status) were
// found before a missing blank or double quote ended the parsing.
struct DynamicPoolEntry {
  std::string ip, mask, gateway, range, leaseTime, dns, wins;
  std::string domainName;  // decoded under USEASCII
  std::string status;      // "ON" for "enable", else "OFF"
  int count = 0;
};
DynamicPoolEntry ParseDynamicPoolEntry(std::string_view value, bool useAscii);
