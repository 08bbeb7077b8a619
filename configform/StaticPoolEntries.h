#pragma once
// How the configuration reader takes a static pool line: the entry as the
// static pool dialog parses it (over its default entry) and formats it back,
// with the list row it makes. One function, so that the dialog's own
// parsing can stand behind it without the reader keeping a dialog of its
// own.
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
