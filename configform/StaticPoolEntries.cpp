#include "configform/StaticPoolEntries.h"

#include "config/PoolEntries.h"

bool ReadStaticPoolEntry(const std::string& value, bool useAscii, StaticPoolRow* row) {
  StaticPoolEntry entry;
  ParseStaticPoolEntry(value, useAscii, &entry);
  row->mac = entry.mac;
  row->ip = entry.ip;
  row->status = entry.status;
  row->entry = FormatStaticPoolEntry(entry, useAscii);
  return !row->entry.empty();
}
