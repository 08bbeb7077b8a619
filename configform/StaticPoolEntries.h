#pragma once
// How the configuration reader takes a static pool line: through the static
// pool dialog, never shown, made with the default entry, which parses the
// line's value and formats it back (StaticPool.h). The reader calls only
// this function, so it keeps no dialog of its own.
#include <string>

struct StaticPoolRow {
  std::string mac;     // the row's caption
  std::string ip;      // "IP Address"
  std::string status;  // "ON" or "OFF"
  std::string entry;   // the formatted entry ("Value")
};

// The row of one static pool line's value; false (with *row's entry empty)
// when the value names no entry (its MAC address is all zeros, or it ends
// before the MAC address).
bool ReadStaticPoolEntry(const std::string& value, bool useAscii, StaticPoolRow* row);
