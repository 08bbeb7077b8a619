// Fuzzes the profile-file reader and writer: the input is a section name, a
// key and the file's bytes, separated by NUL bytes. Reading never goes past
// the bytes, and a write that is accepted is read back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ProfileFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  size_t a = in.find('\0');
  if (a == std::string_view::npos) return 0;
  size_t b = in.find('\0', a + 1);
  if (b == std::string_view::npos) return 0;
  std::string_view section = in.substr(0, a), key = in.substr(a + 1, b - a - 1);
  ProfileFile file{std::string(in.substr(b + 1))};
  (void)file.Get(section, key);
  (void)file.Get("System", "AccessPassword");
  if (file.Set(section, key, "1") && file.Get(section, key) != "1") __builtin_trap();
  return 0;
}
