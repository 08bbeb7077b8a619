#include "configform/KXR_3460.h"

TConfig_KXR_3460* Config_KXR_3460 = nullptr;

TConfig_KXR_3460::TConfig_KXR_3460(QWidget* owner) : TConfig_Form(owner, "Config_KXR_3460") {
  SetCaption("Device Configuration");
}

void TConfig_KXR_3460::ShowAsDeviceConfiguration() {
  Record("ShowAsDeviceConfiguration");
  SetCaption("Device Configuration");
}

void TConfig_KXR_3460::ShowAsMultipleDeviceConfiguration() {
  Record("ShowAsMultipleDeviceConfiguration");
  SetCaption("Mutilple Device Configuration");
}

void TConfig_KXR_3460::RefreshFromDevice() { Record("RefreshFromDevice"); }

int TConfig_KXR_3460::LoadConfigFile(const std::string& fileName) {
  Record("LoadConfigFile " + fileName);
  return -1;
}

int TConfig_KXR_3460::WriteConfigFile(TListItem*, const std::string& fileName) {
  Record("WriteConfigFile " + fileName);
  return -1;
}

void TConfig_KXR_3460::CopyConfiguration(TListItem*, TListItem*) { Record("CopyConfiguration"); }

int TConfig_KXR_3460::LoadSurveyFile(const std::string& fileName) {
  Record("LoadSurveyFile " + fileName);
  return -1;
}

int TConfig_KXR_3460::LoadLogFile(const std::string& fileName) {
  Record("LoadLogFile " + fileName);
  return -1;
}

int TConfig_KXR_3460::LoadClientInfoFile(const std::string& fileName) {
  Record("LoadClientInfoFile " + fileName);
  return -1;
}

int TConfig_KXR_3460::LoadWdsClientInfoFile(const std::string& fileName) {
  Record("LoadWdsClientInfoFile " + fileName);
  return -1;
}

int TConfig_KXR_3460::LoadSntpZoneFile(const std::string& fileName) {
  Record("LoadSntpZoneFile " + fileName);
  return -1;
}
