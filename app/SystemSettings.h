#pragma once
// Section "System" of "system.ini": timing settings, discovery options,
// switches, the country of the configuration read last and the enciphered
// access password. Times are whole seconds in the file and ticks of 10 ms
// here; the refresh interval is in minutes.
#include <string>
#include <vector>

#include "common/Ini.h"
#include "common/PasswordCipher.h"

inline constexpr const char* kSystemSection = "System";
inline constexpr float kTicksPerSecond = 100;  // ticks of 10 ms per second

// The value of `quarnvek` that switches debug mode on (letter case counts).
inline constexpr const char* kDebugKeyValue = "R-Vemo";

struct SystemSettings {
  bool DebugMode = false;
  bool Filter = true;
  bool Verify = true;
  bool ApplyReset = true;
  std::string CurrentCountryId;
  float HelmSetTimeout = 500;          // ticks
  float DefRebootTime = 50;            // seconds
  float RebootTime = 5000;             // ticks
  float ConfigUploadTime = 3000;       // ticks
  float ConfigDownloadTime = 3000;     // ticks
  float ConfigFlashUpdateTime = 6000;  // ticks
  float DefFactoryResetTime = 60;      // seconds
  float FactoryResetTime = 6000;       // ticks
  float FWDownloadTime = 6000;         // ticks
  float FWFlashUpdateTime = 7000;      // ticks
  float TimingTolerance = 500;         // ticks
  float DiscoveryTimeout = 500;        // ticks
  int DiscoveryRetry = 1;              // sends per time slice
  float ClinetInfoTime = 600;          // ticks
  float SiteSurveyTime = 800;          // ticks
  int AutoRefresh = 1;                 // 0 off, 1 on, other: timer left alone
  int RefreshInterval = 1;             // minutes
  std::string AccessPassword;          // clear text; never logged
};

// Reads the section. A value that is no whole number keeps its default, and a
// stored password that does not decipher gives the empty password; each such
// case adds one line to *notes (naming the key, never the password).
SystemSettings ReadSystemSettings(const TvIni& ini, const PasswordKeyTable& keyTable,
                                  std::vector<std::string>* notes);

// A whole number as the settings take it: an optional sign and decimal
// digits, in the range of a 32-bit integer, nothing else.
bool ParseWholeNumber(const std::string& text, int* value);

// The conversion failure's message for a text that is no whole number.
std::string NotWholeNumberMessage(const std::string& text);

// A number as the dialog shows it: the shortest text that reads back the
// same ("5", "12.5").
std::string FormatNumber(float value);
