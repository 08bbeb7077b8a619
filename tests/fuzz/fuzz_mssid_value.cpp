// Fuzzes the Multi-SSID value text: the one parser with and without the
// decimal-code form, the values the cross-SSID rules rebuild from an old
// value, and the value built back from what was read. None reads outside
// its input, and a value without security whose words hold no double
// quote reads back to the same SSID, port, VLAN ID and broadcast.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "mssid/MssidRows.h"
#include "mssid/MssidValue.h"

namespace {

bool Plain(const std::string& word) {
  return !word.empty() && word.find('"') == std::string::npos &&
         word.find(' ') == std::string::npos && word.find('\0') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string value(reinterpret_cast<const char*>(data), size);
  for (bool ascii : {false, true}) {
    const MssidValue v = ParseMssidValue(value, ascii);
    (void)v.Security();
    (void)v.PortWord();
    (void)v.BroadcastWord();
    MssidEditorValues e;
    e.ssid = v.ssid;
    e.security = v.Security();
    e.vlanId = v.vlanId;
    e.port = v.port;
    e.keyIndex = v.keyIndex;
    e.keySize = v.keySize;
    e.keyType = "HEX";
    e.keyGroups = v.key;
    e.cipher = v.cipher;
    e.passPhrase = v.passPhrase;
    e.broadcast = v.broadcast;
    const std::string built = BuildMssidValue(e, ascii);
    const MssidValue back = ParseMssidValue(built, ascii);
    if (!ascii && e.security == "None" && v.ssid.find('\0') == std::string::npos && Plain(v.port) &&
        Plain(v.vlanId) && Plain(v.broadcast)) {
      if (back.ssid != v.ssid || back.port != v.port || back.vlanId != v.vlanId ||
          back.broadcast != v.broadcast) {
        std::abort();
      }
    }
  }
  (void)NoSecurityValue(value);
  (void)SharedKeyValue(value, "128", "0x01 0x02");
  return 0;
}
