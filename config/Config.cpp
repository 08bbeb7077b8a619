/*
 * Ties form controls to "key=value" lines and moves values both ways: the exit handler copies a
 * control's content into its line, and ShowBoundValue copies a line's value back. The typed
 * binding methods go through Bind, which stores the line and hooks the handler, before they set up
 * the control. The constructor and destructor keep the global list of live forms up to date.
 * ReadFileValue stands apart from all this and searches a file directly.
 */
#include "config/Config.h"

#include <algorithm>
#include <typeinfo>

#include "config/ConfigWords.h"
#include "config/Envelope.h"
#include "platform/Exception.h"
#include "platform/Paths.h"

std::vector<TConfig_Form*>* ConfigForms = nullptr;

namespace {

constexpr const char* kUnknownControlClass = "Unknown Control class!";

template <class T>
bool IsExactly(const TControl* control) {
  // Compares the dynamic class exactly, unlike dynamic_cast: an object of a class derived from T
  // does not match. The control must not be null, because typeid of a dereferenced null pointer
  // throws std::bad_typeid.
  return typeid(*control) == typeid(T);
}

// The configuration file's lines: an envelope's plain lines, else the
// file's own.
bool ReadConfigLines(const std::string& fileName, std::vector<std::string>* lines) {
  std::string bytes;
  if (!ReadFile(fileName, &bytes)) return false;
  std::string plain;
  *lines = SplitTextLines(OpenEnvelope(bytes, &plain) ? plain : bytes);
  return true;
}

}  // namespace

void AddConfigForm(TConfig_Form* form) {
  // Made on first use, so a form created after FreeConfigForms starts a new list.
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
  // Null again, so that a form destroyed later gets -1 from RemoveConfigForm instead of reaching
  // into freed memory.
  ConfigForms = nullptr;
}

TConfig_Form::TConfig_Form(QWidget* owner, const std::string& name) : TForm(owner, name) {
  AddConfigForm(this);
  EditConstraints = new TvEditConstraintExt(this, true);
  MacConstraints = new TvEditConstraintExt(this, true);
  CheckGroups = new TvChkGroupsList;
  BindingList = new TBindingList;
}

TConfig_Form::~TConfig_Form() {
  RemoveConfigForm(this);
  delete CheckGroups;
  CheckGroups = nullptr;
  delete BindingList;
  // ExitControl, ShowBoundValue and BoundCombos test this pointer and return early once it is
  // null.
  BindingList = nullptr;
  delete EditConstraints;
  EditConstraints = nullptr;
  delete MacConstraints;
  MacConstraints = nullptr;
}

void TConfig_Form::Bind(const std::string& key, TControl* control) {
  // The lambda holds the plain form pointer, so the control must not raise OnExit after the form
  // is gone.
  if (!control->OnExit) {
    control->OnExit = [this](TControl* sender) { ExitControl(sender); };
  }
  // Bound with "device_name=", the line starts as a name with an empty value; a key without "="
  // would make a line that IndexOfName never finds.
  BindingList->Add(key, control);
}

void TConfig_Form::BindEdit(const std::string& key, TEdit* edit, int maxLength) {
  Bind(key, edit);
  edit->SetMaxLength(maxLength);
}

void TConfig_Form::BindMaskEdit(const std::string& key, TMaskEdit* edit, char separator,
                                int groups) {
  Bind(key, edit);
  EditConstraints->SetByteMask(edit, separator, groups);
}

void TConfig_Form::BindComboBox(const std::string& key, TComboBox* box) {
  Bind(key, box);
  box->SetStyle(csDropDownList);
}

void TConfig_Form::BindAddressPanel(const std::string& key, TPanel* panel) {
  Bind(key, panel);
  EditConstraints->BuildAddressPanel(panel);
}

void TConfig_Form::BindMaskPanel(const std::string& key, TPanel* panel) {
  Bind(key, panel);
  EditConstraints->BuildMaskPanel(panel);
}

void TConfig_Form::ExitControl(TControl* sender) {
  if (!BindingList || !sender) return;
  const int index = BindingList->IndexOfObject(sender);
  if (index < 0) return;
  std::string value;
  if (IsExactly<TEdit>(sender)) {
    value = static_cast<TEdit*>(sender)->Text();
  } else if (IsExactly<TMaskEdit>(sender)) {
    value = static_cast<TMaskEdit*>(sender)->EditText();
  } else if (IsExactly<TComboBox>(sender)) {
    value = static_cast<TComboBox*>(sender)->Text();
  } else if (IsExactly<TPanel>(sender)) {
    value = static_cast<TPanel*>(sender)->Text();
  } else {
    throw Exception(kUnknownControlClass);
  }
  // The name is taken from the line being replaced: "device_name=old" with the text "new" becomes
  // "device_name=new".
  BindingList->SetStrings(index, TBindingList::NameOf(BindingList->Strings(index)) + "=" + value);
}

void TConfig_Form::ShowBoundValue(TControl* control) {
  if (!BindingList || !control) return;
  const int index = BindingList->IndexOfObject(control);
  if (index < 0) return;
  // Goes through the name, not the index: when two controls share a key, both show the value of
  // the first line, while ExitControl writes to the sender's own line.
  const std::string value = BindingList->Values(BindingList->Names(index));
  if (IsExactly<TEdit>(control)) {
    static_cast<TEdit*>(control)->SetText(value);
  } else if (IsExactly<TComboBox>(control)) {
    static_cast<TComboBox*>(control)->SetText(value);
  } else if (IsExactly<TMaskEdit>(control)) {
    static_cast<TMaskEdit*>(control)->SetText(value);
  } else if (IsExactly<TPanel>(control)) {
    EditConstraints->SetPanelAddress(static_cast<TPanel*>(control), value);
  } else {
    throw Exception(kUnknownControlClass);
  }
}

std::vector<TComboBox*> TConfig_Form::BoundCombos() const {
  std::vector<TComboBox*> out;
  if (!BindingList) return out;
  for (const TBindingList::Line& line : BindingList->Lines()) {
    // The cast also accepts classes derived from TComboBox, and it yields null for lines without a
    // control, which are skipped.
    if (auto* box = dynamic_cast<TComboBox*>(line.object)) out.push_back(box);
  }
  return out;
}

void TConfig_Form::MakeCombosEditable() {
  for (TComboBox* box : BoundCombos()) box->SetStyle(csDropDown);
}

void TConfig_Form::RestoreComboLists() {
  for (TComboBox* box : BoundCombos()) {
    // The item is looked up from the current text before the style changes.
    box->SetItemIndex(box->IndexOf(box->Text()));
    box->SetStyle(csDropDownList);
  }
}

void TConfig_Form::CheckAllGroups() { CheckGroups->CheckAll(); }
void TConfig_Form::ClearAllGroups() { CheckGroups->ClearAll(); }

std::string TConfig_Form::ReadFileValue(const std::string& fileName, const std::string& key) {
  std::vector<std::string> lines;
  if (!ReadConfigLines(fileName, &lines)) return "";
  const std::string wanted = UpperAscii(TrimConfigText(key));
  for (const std::string& line : lines) {
    const size_t eq = line.find('=');
    // A line without "=" gets an empty name, so it can match only a key that trims to nothing, and
    // then the result is "".
    const std::string name = eq == std::string::npos ? std::string() : line.substr(0, eq);
    if (UpperAscii(TrimConfigText(name)) != wanted) continue;
    std::string value = eq == std::string::npos ? std::string() : TrimConfigText(line.substr(eq + 1));
    if (!value.empty() && value.front() == '"') value.erase(0, 1);
    // Emptiness is tested again because a value of one lone quote is already empty here, and
    // back() on an empty string is undefined. Blanks inside the quotes survive, since trimming
    // came first.
    if (!value.empty() && value.back() == '"') value.pop_back();
    return value;
  }
  return "";
}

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
