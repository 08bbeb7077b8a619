#pragma once
// The base of every configuration form. It gives its descendants:
// - the binding list: one "key=value" line per bound control, in the
//   device's key names, with the control attached; what the user enters in
//   a bound control is copied into its line when the control loses the
//   focus, and a line's value can be shown in its control; the
//   configuration text reader and writer work on this list;
// - two input-constraint objects (octet panels and byte-group fields; MAC
//   address edits) and the form's check groups;
// - the operations through which the main window, the command queue and
//   the write driver reach a configuration form without knowing its class.
//   A form implements those it supports; the others keep the defaults here
//   (nothing done, -1 for those with a result).
#include <string>
#include <vector>

#include "config/BindingList.h"
#include "config/EditConstraintExt.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/ListView.h"

class TConfig_Form : public TForm {
 public:
  // Registers the form in ConfigForms, then makes the constraint objects,
  // the check groups and the binding list. A descendant makes its bindings
  // in its OnCreate handler, which runs once construction is complete.
  explicit TConfig_Form(QWidget* owner = nullptr, const std::string& name = "");
  // Removes the form from ConfigForms and frees the four objects.
  ~TConfig_Form() override;

  // The four objects the form owns for its whole life.
  TBindingList* BindingList;
  // Octet panels and every byte-group field; its hex mode follows the WEP
  // key type.
  TvEditConstraintExt* EditConstraints;
  // The MAC address edits, whose hex filter stays on.
  TvEditConstraintExt* MacConstraints;
  TvChkGroupsList* CheckGroups;

  // Binding; key is the device key followed by "=", such as "device_name=".
  // Each appends the line key with the control as its object and gives the
  // control ExitControl as its exit handler unless it has one already (such
  // a handler calls ExitControl itself when it accepts the value).
  void BindEdit(const std::string& key, TEdit* edit, int maxLength);
  // Also masks the edit through EditConstraints (SetByteMask).
  void BindMaskEdit(const std::string& key, TMaskEdit* edit, char separator, int groups);
  // Also makes the box a drop-down list.
  void BindComboBox(const std::string& key, TComboBox* box);
  // Also turns the panel into a host address or netmask octet panel.
  void BindAddressPanel(const std::string& key, TPanel* panel);
  void BindMaskPanel(const std::string& key, TPanel* panel);

  // The exit handler of bound controls: the first line whose object is the
  // sender becomes its key, "=" and the sender's value (an edit's or combo
  // box's text, a mask edit's displayed text with literals and '0' for
  // unfilled positions, a panel's dotted text). An unbound control: nothing
  // happens. A control of another class raises "Unknown Control class!".
  void ExitControl(TControl* sender);
  // Shows in the control the value of the first line of its key (keys
  // compared without regard to case); an octet panel's edits get their
  // pieces. Unbound: nothing; another class raises "Unknown Control class!".
  void ShowBoundValue(TControl* control);
  // Every bound combo box becomes editable, so that a load can put any text
  // into it; RestoreComboLists selects the item equal to its text (none when
  // absent, which empties it) and makes it a drop-down list again.
  void MakeCombosEditable();
  void RestoreComboLists();
  void CheckAllGroups();
  void ClearAllGroups();

  // The value of one key in a configuration file on disk, or "": the first
  // line whose name (before its first "=") equals the key, both upper-cased
  // and trimmed of blanks and control characters; the value trimmed and
  // stripped of one leading and one trailing double quote. An enciphered
  // file is read through its envelope. Never fails; needs no form.
  static std::string ReadFileValue(const std::string& fileName, const std::string& key);

  // Form modes: one device, several devices.
  virtual void ShowAsDeviceConfiguration();
  virtual void ShowAsMultipleDeviceConfiguration();
  virtual void ShowAsReadConfigurations();
  virtual void ShowAsEditConfigurations();
  // Reads the first selected device's configuration into the form through
  // the command queue; returns when the queue has run empty.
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

 private:
  // Appends the line and installs ExitControl where the control has no exit
  // handler yet.
  void Bind(const std::string& key, TControl* control);
  std::vector<TComboBox*> BoundCombos() const;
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
