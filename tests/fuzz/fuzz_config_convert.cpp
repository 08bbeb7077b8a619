// Fuzzes the configuration value converters and the file envelope: none
// reads outside its input, the decimal-code form of any bytes decodes back
// to them, and an envelope of any text opens back to that text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/InstallSettings.h"
#include "config/Convert.h"
#include "config/Envelope.h"
#include "platform/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool keysSet = [] {
    SetEnvelopeKeys(DefaultInstallKeys().envelopeKey, DefaultInstallKeys().envelopeIv);
    return true;
  }();
  (void)keysSet;
  const std::string in(reinterpret_cast<const char*>(data), size);

  if (DecodeDecimalCodes(EncodeDecimalCodes(in)) != in) __builtin_trap();
  (void)DecodeDecimalCodes(in);
  const char delimiter = size > 0 ? in[0] : ' ';
  int pos = 0;
  for (size_t i = 0; i <= size + 1 && pos <= static_cast<int>(size); ++i) {
    (void)NextToken(in, pos, delimiter);
  }
  (void)WepKeyFromDevice(in);
  (void)WepKeyToDevice(in);
  (void)AsciiKeyToHex(in);
  (void)IsValidHostAddress(in);
  try {
    (void)IsValidSubnetMask(in);
  } catch (const Exception&) {
  }

  std::string plain;
  (void)OpenEnvelope(in, &plain);
  if (!OpenEnvelope(SealEnvelope(in), &plain) || plain != in) __builtin_trap();
  (void)SplitTextLines(in);
  return 0;
}
