// The main window's settings: section "System" of system.ini into its fields,
// and the System button.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "app/Main.h"
#include "app/System.h"
#include "app/SystemSettings.h"
#include "common/Ini.h"
#include "common/InstallSettings.h"
#include "config/DeviceRows.h"
#include "platform/Timer.h"
#include "ui/ListView.h"

namespace {

constexpr int kRetryColumn = 9;          // "Retry", the tenth column
constexpr int kRetryColumnWidth = 20;    // pixels, shown in debug mode only
constexpr int64_t kMsPerMinute = 60000;  // refresh interval unit

void CopyFields(const SystemSettings& s, TMainForm& m) {
  m.DebugMode = s.DebugMode;
  m.Filter = s.Filter;
  m.Verify = s.Verify;
  m.ApplyReset = s.ApplyReset;
  CurrentCountryId = s.CurrentCountryId;
  m.HelmSetTimeout = s.HelmSetTimeout;
  m.DefRebootTime = s.DefRebootTime;
  m.DefFactoryResetTime = s.DefFactoryResetTime;
  m.RebootTime = s.RebootTime;
  m.ConfigUploadTime = s.ConfigUploadTime;
  m.ConfigDownloadTime = s.ConfigDownloadTime;
  m.ConfigFlashUpdateTime = s.ConfigFlashUpdateTime;
  m.FactoryResetTime = s.FactoryResetTime;
  m.FWDownloadTime = s.FWDownloadTime;
  m.FWFlashUpdateTime = s.FWFlashUpdateTime;
  m.TimingTolerance = s.TimingTolerance;
  m.DiscoveryTimeout = s.DiscoveryTimeout;
  m.DiscoveryRetry = s.DiscoveryRetry;
  m.ClinetInfoTime = s.ClinetInfoTime;
  m.SiteSurveyTime = s.SiteSurveyTime;
  m.AutoRefresh = s.AutoRefresh;
  m.RefreshInterval = s.RefreshInterval;
  m.AccessPassword = s.AccessPassword;
}

// AutoRefresh 0 stops the refresh timer, 1 arms it every RefreshInterval
// minutes; any other value leaves it as it is. An interval of 0 or less
// never fires.
void ArmRefreshTimer(TMainForm& m) {
  if (m.AutoRefresh == 0) {
    m.Timer1->SetEnabled(false);
  } else if (m.AutoRefresh == 1) {
    const int64_t ms = std::clamp<int64_t>(m.RefreshInterval * kMsPerMinute, 0, INT_MAX);
    m.Timer1->SetInterval(static_cast<int>(ms));
    m.Timer1->SetEnabled(true);
  }
}

}  // namespace

// A value that cannot be read does not stop start-up: it keeps its default
// and the action log says so.
void TMainForm::LoadSettings() {
  std::vector<std::string> notes;
  const InstallKeys keys = LoadInstallKeys(&notes);
  const SystemSettings settings =
      ReadSystemSettings(TvIni(ExeDir + "system.ini"), keys.passwordKeyTable, &notes);
  CopyFields(settings, *this);
  DeviceListView->SetColumnWidth(kRetryColumn, DebugMode ? kRetryColumnWidth : 0);
  ArmRefreshTimer(*this);
  for (const std::string& note : notes) LogMessage(this, note);
}

void TMainForm::TB_SystemClick() {
  if (SystemForm == nullptr) SystemForm = new TSystemForm(this);
  SystemForm->ShowModal();
}
