// Fuzzes the configuration text's line rules and value parsers: the reader's
// pass over any lines, the pool entries, the Multi-SSID value text and the
// writer's text built back from what was read. None reads outside its
// input, the reader keeps one line per input line, and no written line
// holds a line break.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "config/ConfigTextReader.h"
#include "config/ConfigTextWriter.h"
#include "config/Envelope.h"
#include "config/PoolEntries.h"
#include "mssid/MssidValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string in(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = SplitTextLines(in);

  CapturedConfigState state;
  ResetCapturedForLoad(state);
  const ConfigTextLoad load = ReadConfigText(lines, state);
  if (load.lines.size() != lines.size()) __builtin_trap();
  for (const SecondaryLoad& s : load.secondaries) {
    if (s.index < 1 || s.index > 7) __builtin_trap();
    (void)ParseMssidValue(s.value, state.UseAsciiEncoding).Security();
  }
  for (size_t i : load.staticEntryLines) {
    if (i >= load.lines.size()) __builtin_trap();
  }
  for (const WepSlotLoad& w : load.wepSlots) {
    if (w.slot < 1 || w.slot > 4) __builtin_trap();
  }

  // Every line's value through the entry parsers, both text forms.
  for (const std::string& line : lines) {
    for (bool ascii : {false, true}) {
      (void)ParseMssidValue(line, ascii);
      StaticPoolEntry e;
      ParseStaticPoolEntry(line, ascii, &e);
      (void)FormatStaticPoolEntry(e, ascii);
      (void)ParseDynamicPoolEntry(line, ascii);
    }
  }

  // The read lines as binding lines, with every optional line switched on.
  ConfigWriteInputs w;
  w.modelName = lines.empty() ? std::string("KXR") : lines.front();
  w.staticPoolEnabled = true;
  // A few of the lines stand for the list texts the form would give.
  const std::vector<std::string> some(lines.begin(),
                                      lines.begin() + std::min<size_t>(lines.size(), 3));
  w.staticEntries = some;
  w.secondaryLines = some;
  w.multiSsidChecked = true;
  w.radioBoth = true;
  w.consoleChecked = true;
  w.consoleProtocol = "SSH";
  w.aclMacs11a = {true, some};
  w.apMode11g = "AP Client";
  w.rootSsid11g = in;
  state.AccountingSupported = state.MultiWmmSupported = true;
  for (const std::string& out : BuildConfigText(load.lines, state, w)) {
    if (out.find('\r') != std::string::npos || out.find('\n') != std::string::npos) {
      __builtin_trap();
    }
  }
  return 0;
}
