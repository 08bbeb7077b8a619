/*
 * Normalises one static pool line by passing it through an unshown dialog.
 */
#include "configform/StaticPoolEntries.h"

#include "configform/StaticPool.h"

bool ReadStaticPoolEntry(const std::string& value, bool useAscii, StaticPoolRow* row) {
  TStaticPoolForm dialog(nullptr, "", useAscii);
  // The dialog already holds the default entry, which supplies the fields a short value lacks.
  dialog.ParseEntry(value);
  row->entry = dialog.FormatEntry();
  row->mac = dialog.MacText();
  row->ip = dialog.IP->Text();
  row->status = dialog.CBoxStatus->Text();
  return !row->entry.empty();
}
