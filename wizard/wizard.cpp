#include "wizard/wizard.h"

#include "config/Envelope.h"
#include "platform/Paths.h"

TWizardForm1930* WizardForm1930 = nullptr;

namespace {

TRadioButton* Radio(QWidget* parent, const std::string& name, const std::string& caption, int top) {
  auto* radio = new TRadioButton(parent, name);
  radio->SetCaption(caption);
  radio->SetBounds(8, top, 160, 20);
  return radio;
}

}  // namespace

TWizardForm1930::TWizardForm1930(QWidget* owner) : TConfig_Form(owner, "WizardForm1930") {
  SetCaption("Setup Wizard");
  SetClientSize(420, 320);
  WizardControl = new TPageControl(this, "WizardControl");
  WizardControl->SetBounds(0, 0, 420, 270);
  TTabSheet* security = WizardControl->AddPage("Security", "TabSecurity");
  Group11g = new TGroupBox(security, "Group11g");
  Group11g->SetCaption("802.11g");
  Group11g->SetBounds(8, 8, 190, 100);
  RB_nosecurity11g = Radio(Group11g, "RB_nosecurity11g", "No security", 20);
  RB_wep11g = Radio(Group11g, "RB_wep11g", "WEP", 44);
  RB_wpapsk11g = Radio(Group11g, "RB_wpapsk11g", "WPA-PSK", 68);
  Group11a = new TGroupBox(security, "Group11a");
  Group11a->SetCaption("802.11a");
  Group11a->SetBounds(210, 8, 190, 100);
  RB_nosecurity11a = Radio(Group11a, "RB_nosecurity11a", "No security", 20);
  RB_wep11a = Radio(Group11a, "RB_wep11a", "WEP", 44);
  RB_wpapsk11a = Radio(Group11a, "RB_wpapsk11a", "WPA-PSK", 68);
  EdPassword = new TEdit(security, "EdPassword");
  EdPassword->SetBounds(8, 120, 190, 22);
  EdVfPassword = new TEdit(security, "EdVfPassword");
  EdVfPassword->SetBounds(8, 150, 190, 22);
  LBoxCfgFile = new TListBox(this, "LBoxCfgFile");
  LBoxCfgFile->SetVisible(false);
  btPrev = new TButton(this, "btPrev");
  btPrev->SetCaption("< &Prev");
  btPrev->SetBounds(240, 285, 80, 25);
  btNext = new TButton(this, "btNext");
  btNext->SetCaption("&Next");
  btNext->SetBounds(330, 285, 80, 25);
}

int TWizardForm1930::LoadWizardConfigFile(const std::string& fileName) {
  Calls.push_back("LoadWizardConfigFile " + fileName);
  if (!FileExists(fileName)) return -1;
  return OpenProtectedFile(LBoxCfgFile, fileName);
}

int TWizardForm1930::WriteWizardConfigFile(TListItem*, const std::string& fileName) {
  Calls.push_back("WriteWizardConfigFile " + fileName);
  CurrentConfigList = LBoxCfgFile;
  return WriteFileAtomic(fileName, JoinTextLines(LBoxCfgFile->Items())) ? 0 : -1;
}

void StartWizard(TWizardForm1930* form) {
  if (form) form->Calls.push_back("StartWizard");
}
