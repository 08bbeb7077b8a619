// Fuzzes the readers of the result files a device uploads: each line of any
// bytes gives a row of the layout's width or is skipped, and no reader goes
// past the line (the sanitizers see any read outside it).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/Envelope.h"
#include "config/ResultFiles.h"

namespace {

void Check(const std::optional<ResultRow>& row, size_t width) {
  if (row && row->size() != width) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The line on a buffer of its own size, so a read past it is caught.
  const std::string_view whole(reinterpret_cast<const char*>(data), size);
  Check(SiteSurveyRow(whole), 6);
  Check(RogueApRow(whole), 7);
  Check(ClientInfoRow(whole), 6);
  Check(WdsRow(whole), 6);
  if (LogRow(whole).size() != 3) __builtin_trap();
  // And as the fillers see it: the file split into lines.
  const std::vector<std::string> lines = SplitTextLines(whole);
  for (const std::string& line : lines) {
    Check(SiteSurveyRow(line), 6);
    Check(RogueApRow(line), 7);
    Check(ClientInfoRow(line), 6);
  }
  const SntpZoneItems zones = SntpZoneLists(lines);
  if (zones.whole.size() != lines.size() || zones.forUser.size() != lines.size()) __builtin_trap();
  return 0;
}
