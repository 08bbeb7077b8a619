#include "common/Ini.h"

#include <optional>

#include "common/ErrorTexts.h"
#include "common/TextUtil.h"
#include "platform/ProfileFile.h"

namespace {
constexpr int kIniWriteFailed = 17;  // "Fail to write value in ini file([FILENAME])!"
}

std::string TvIni::ReadString(std::string_view section, std::string_view key,
                              std::string_view defaultValue) const {
  // The profile read hands back the value, or the default when the key is
  // absent; an empty result means "keep the caller's default as given".
  std::optional<std::string> value = ReadProfileString(path_, section, key);
  std::string text;
  if (value) {
    text = *value;
  } else {
    text = defaultValue;  // the profile read drops the default's trailing blanks
    while (!text.empty() && text.back() == ' ') text.pop_back();
  }
  if (text.empty()) return std::string(defaultValue);
  return Trim(text);
}

void TvIni::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  if (!WriteProfileString(path_, section, key, value))
    RaiseCommonError(kIniWriteFailed, {{"[FILENAME]", path_}});
}
