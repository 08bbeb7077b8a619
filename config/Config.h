#pragma once
// The base of every configuration form: the operations through which the
// main window, the command queue and the write driver reach a configuration
// form without knowing its class. A form implements those it supports; the
// others keep the defaults here (nothing done, -1 for those with a result).
#include <string>
#include <vector>

#include "ui/Form.h"
#include "ui/ListView.h"

class TConfig_Form : public TForm {
 public:
  // Registers the form in ConfigForms.
  explicit TConfig_Form(QWidget* owner = nullptr, const std::string& name = "");
  // Removes the form from ConfigForms.
  ~TConfig_Form() override;

  // Form modes: one device, several devices.
  virtual void ShowAsDeviceConfiguration();
  virtual void ShowAsMultipleDeviceConfiguration();
  virtual void ShowAsReadConfigurations();
  virtual void ShowAsEditConfigurations();
  // Reads the first selected device's configuration into the form through the
  // command queue; returns when the queue has run empty.
  virtual void RefreshFromDevice();
  // 0 loaded, -1 missing or unreadable.
  virtual int LoadConfigFile(const std::string& fileName);
  // The form's configuration for a device row (null: the form's own Save);
  // 0 written, -1 failed.
  virtual int WriteConfigFile(TListItem* deviceRow, const std::string& fileName);
  // Reads the source device's configuration into the form on behalf of the
  // target; the target's Status reads "OK" when that worked.
  virtual void CopyConfiguration(TListItem* sourceRow, TListItem* targetRow);
  // Result files that a device has sent; 0 loaded, -1 missing or unreadable.
  virtual int LoadSurveyFile(const std::string& fileName);
  virtual int LoadLogFile(const std::string& fileName);
  virtual int LoadClientInfoFile(const std::string& fileName);
  virtual int LoadWdsClientInfoFile(const std::string& fileName);
  virtual int LoadSntpZoneFile(const std::string& fileName);
};

// The live configuration forms, in creation order; null until the first form
// is made and after FreeConfigForms.
extern std::vector<TConfig_Form*>* ConfigForms;
void AddConfigForm(TConfig_Form* form);
// 0, or -1 when the form is not in the list.
int RemoveConfigForm(TConfig_Form* form);
// Frees the list itself (not the forms); the main window calls it when it is
// destroyed, after the configuration forms are gone.
void FreeConfigForms();
