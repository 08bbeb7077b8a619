/*
 * Turns the text values of the "System" section into a SystemSettings, and holds the number
 * parsing and formatting that the settings dialog shares. SectionReader fetches each key with its
 * default, converts it and notes what it could not use, so one bad value does not stop the rest
 * from loading. The country is read before the restart times because their defaults depend on it.
 */
#include "app/SystemSettings.h"

#include <charconv>

#include "platform/Exception.h"

namespace {

// Reads the keys of one section, converting and reporting as it goes.
class SectionReader {
 public:
  SectionReader(const TvIni& ini, std::vector<std::string>* notes) : ini_(ini), notes_(notes) {}

  std::string Text(const char* key, const std::string& defaultValue) const {
    return ini_.ReadString(kSystemSection, key, defaultValue);
  }

  // The default is passed to the lookup as text, so a missing key parses cleanly and adds no note;
  // only text that is present but unusable is reported.
  int Number(const char* key, int defaultValue) const {
    const std::string text = Text(key, std::to_string(defaultValue));
    int value = 0;
    if (ParseWholeNumber(text, &value)) return value;
    Note(std::string("[System] ") + key + ": \"" + text + "\" is not a whole number; the default " +
         std::to_string(defaultValue) + " is used.");
    return defaultValue;
  }

  float Ticks(const char* key, int defaultSeconds) const {
    return static_cast<float>(Number(key, defaultSeconds)) * kTicksPerSecond;
  }

  void Note(const std::string& line) const {
    // A caller that wants no reports may pass null.
    if (notes_) notes_->push_back(line);
  }

 private:
  // Held by reference, so the reader must not outlive the file object it was given.
  const TvIni& ini_;
  std::vector<std::string>* notes_;
};

std::string DecipherPassword(const SectionReader& r, const PasswordKeyTable& keyTable) {
  const std::string stored = r.Text("HelmWirelessAP", "");
  // No stored password is a normal state, so it returns before deciphering and leaves no note.
  if (stored.empty()) return "";
  try {
    return DecryptFromHex(stored, keyTable);
  } catch (const Exception&) {
    r.Note("[System] HelmWirelessAP does not decipher; the access password is empty.");
    return "";
  }
}

}  // namespace

SystemSettings ReadSystemSettings(const TvIni& ini, const PasswordKeyTable& keyTable,
                                  std::vector<std::string>* notes) {
  const SectionReader r(ini, notes);
  SystemSettings s;
  s.DebugMode = r.Text("quarnvek", "0") == kDebugKeyValue;
  s.Filter = r.Number("Filter", 1) != 0;
  s.Verify = r.Number("Verify", 1) != 0;
  s.ApplyReset = r.Number("ApplyReset", 1) != 0;
  s.CurrentCountryId = r.Text("CountryId", "");
  s.HelmSetTimeout = r.Ticks("HelmSetTimeout", 5);
  // Devices of the "eu" country take longer to restart; there the file's
  // DefRebootTime is not consulted.
  const bool eu = s.CurrentCountryId == "eu";
  s.DefRebootTime = eu ? 180 : static_cast<float>(r.Number("DefRebootTime", 50));
  s.DefFactoryResetTime = eu ? 180 : 60;
  // Uses the default worked out above: for "eu" without a RebootTime key this gives 180 * 100 =
  // 18000 ticks.
  s.RebootTime = r.Ticks("RebootTime", static_cast<int>(s.DefRebootTime));
  s.ConfigUploadTime = r.Ticks("ConfigUploadTime", 30);
  s.ConfigDownloadTime = r.Ticks("ConfigDownloadTime", 30);
  s.ConfigFlashUpdateTime = r.Ticks("ConfigFlashUpdateTime", 60);
  s.FactoryResetTime = r.Ticks("FactoryResetTime", 60);
  s.FWDownloadTime = r.Ticks("FWDownloadTime", 60);
  s.FWFlashUpdateTime = r.Ticks("FWFlashUpdateTime", 70);
  s.TimingTolerance = r.Ticks("TimingTolerance", 5);
  s.DiscoveryTimeout = r.Ticks("DiscoveryTimeout", 5);
  s.DiscoveryRetry = r.Number("DiscoveryRetry", 1);
  s.ClinetInfoTime = r.Ticks("ClinetInfoTime", 6);
  s.SiteSurveyTime = r.Ticks("SiteSurveyTime", 8);
  s.AutoRefresh = r.Number("AutoRefresh", 1);
  s.RefreshInterval = r.Number("RefreshInterval", 1);
  s.AccessPassword = DecipherPassword(r, keyTable);
  return s;
}

// Writes *value only on success, so a caller's preset survives a failure.
bool ParseWholeNumber(const std::string& text, int* value) {
  const char* first = text.data();
  const char* last = first + text.size();
  const bool plus = first != last && *first == '+';  // from_chars takes only '-'
  if (plus) ++first;
  // Refuses "", a lone "+", and "+-5", which would otherwise pass as -5 once the plus is skipped.
  if (first == last || (plus && *first == '-')) return false;
  int parsed = 0;
  const auto [end, ec] = std::from_chars(first, last, parsed, 10);
  // Checking the end refuses trailing characters, as in "12.5" or "7s"; the error code covers
  // overflow and text without digits.
  if (ec != std::errc() || end != last) return false;
  *value = parsed;
  return true;
}

std::string NotWholeNumberMessage(const std::string& text) {
  return "'" + text + "' is not a valid integer value";
}

// Fixed notation keeps exponents out of the edits. A value too long for the buffer comes out as
// "0".
std::string FormatNumber(float value) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}
