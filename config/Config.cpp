#include "config/Config.h"

#include <algorithm>

std::vector<TConfig_Form*>* ConfigForms = nullptr;

void AddConfigForm(TConfig_Form* form) {
  if (!ConfigForms) ConfigForms = new std::vector<TConfig_Form*>;
  ConfigForms->push_back(form);
}

int RemoveConfigForm(TConfig_Form* form) {
  if (!ConfigForms) return -1;
  auto it = std::find(ConfigForms->begin(), ConfigForms->end(), form);
  if (it == ConfigForms->end()) return -1;
  ConfigForms->erase(it);
  return 0;
}

void FreeConfigForms() {
  delete ConfigForms;
  ConfigForms = nullptr;
}

TConfig_Form::TConfig_Form(QWidget* owner, const std::string& name) : TForm(owner, name) {
  AddConfigForm(this);
}

TConfig_Form::~TConfig_Form() { RemoveConfigForm(this); }

void TConfig_Form::ShowAsDeviceConfiguration() {}
void TConfig_Form::ShowAsMultipleDeviceConfiguration() {}
void TConfig_Form::ShowAsReadConfigurations() {}
void TConfig_Form::ShowAsEditConfigurations() {}
void TConfig_Form::RefreshFromDevice() {}
int TConfig_Form::LoadConfigFile(const std::string&) { return -1; }
int TConfig_Form::WriteConfigFile(TListItem*, const std::string&) { return -1; }
void TConfig_Form::CopyConfiguration(TListItem*, TListItem*) {}
int TConfig_Form::LoadSurveyFile(const std::string&) { return -1; }
int TConfig_Form::LoadLogFile(const std::string&) { return -1; }
int TConfig_Form::LoadClientInfoFile(const std::string&) { return -1; }
int TConfig_Form::LoadWdsClientInfoFile(const std::string&) { return -1; }
int TConfig_Form::LoadSntpZoneFile(const std::string&) { return -1; }
