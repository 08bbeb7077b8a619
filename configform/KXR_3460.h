#pragma once
// The configuration form of the dual-band models. For now it carries only
// what the main window and the command queue call on it; each call is
// recorded so that the callers' order can be checked.
#include <string>
#include <vector>

#include "config/CapturedConfigState.h"
#include "config/Config.h"

class TConfig_KXR_3460 : public TConfig_Form {
 public:
  explicit TConfig_KXR_3460(QWidget* owner = nullptr);

  void ShowAsDeviceConfiguration() override;
  void ShowAsMultipleDeviceConfiguration() override;
  void RefreshFromDevice() override;
  int LoadConfigFile(const std::string& fileName) override;
  int WriteConfigFile(TListItem* deviceRow, const std::string& fileName) override;
  void CopyConfiguration(TListItem* sourceRow, TListItem* targetRow) override;
  int LoadSurveyFile(const std::string& fileName) override;
  int LoadLogFile(const std::string& fileName) override;
  int LoadClientInfoFile(const std::string& fileName) override;
  int LoadWdsClientInfoFile(const std::string& fileName) override;
  int LoadSntpZoneFile(const std::string& fileName) override;

  // The values of the last loaded configuration that have no control.
  CapturedConfigState Captured;

  // The operations called so far, each as its name and its text arguments
  // joined by blanks.
  std::vector<std::string> Calls;

 private:
  void Record(const std::string& call) { Calls.push_back(call); }
};

// The single instance; null until the program entry creates it.
extern TConfig_KXR_3460* Config_KXR_3460;
