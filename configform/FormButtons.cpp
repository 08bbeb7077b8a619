// The buttons below the pages, but Apply: the configuration text to and
// from a file the user picks, leaving the form, checking or clearing every
// setting box at once, and the device read again.
#include "config/ConfigHost.h"
#include "config/Envelope.h"
#include "configform/KXR_3460.h"
#include "platform/Paths.h"
#include "ui/Prompter.h"

namespace {

using F = TConfig_KXR_3460;

// Where the dialogs open the first time: the program folder's "Config".
std::string DialogFolder() {
  return (ConfigHost() ? ConfigHost()->ExeDir() : ProgramDir()) + "Config";
}

// The confirmed dialog hands its folder and chosen file to the other one.
void ShareChoice(const TFileDialogState& chosen, TFileDialogState* other) {
  other->InitialDir = chosen.InitialDir;
  other->FileName = chosen.FileName;
}

// Runs one of the form's file dialogs; false when the user cancels.
bool RunDialog(TFileDialogState* dialog, bool save) {
  if (dialog->InitialDir.empty()) dialog->InitialDir = DialogFolder();
  std::string path = dialog->FileName;
  const bool chosen = save ? CurrentPrompter().SaveFileDialog(dialog->Title, dialog->Filter,
                                                              dialog->InitialDir, "", &path)
                           : CurrentPrompter().OpenFileDialog(dialog->Title, dialog->Filter,
                                                              dialog->InitialDir, &path);
  if (!chosen) return false;
  dialog->FileName = path;
  return true;
}

}  // namespace

int F::SaveConfigFile(const std::string& fileName) {
  // Written as the envelope at once, never as plain text first: the file
  // holds keys and pass phrases.
  return WriteProtectedLines(fileName, BuildOutgoingText(nullptr)) ? 0 : -1;
}

void F::ConfigButtonsBtnOpenConfigClick(TControl*) {
  if (!RunDialog(&OpenDialog, false)) return;
  ShareChoice(OpenDialog, &SaveDialog);
  const bool loaded = OpenConfigFile(OpenDialog.FileName) == 0;
  // A failed open leaves the form reset: nothing a device should get.
  BtnWriteConfig->SetEnabled(loaded);
  if (!loaded) ShowMessage("Cannot open the configuration file " + OpenDialog.FileName);
}

void F::ConfigButtonsBtnSaveConfigClick(TControl*) {
  if (!RunDialog(&SaveDialog, true)) return;
  ShareChoice(SaveDialog, &OpenDialog);
  if (SaveConfigFile(SaveDialog.FileName) != 0) {
    ShowMessage("Cannot save the configuration file " + SaveDialog.FileName);
  }
}

// The button's cancel result closes the form once this handler (and a read
// running below it) has returned.
void F::ConfigButtonsBtnExitClick(TControl*) {
  ++QueueClears;
  if (ConfigHost()) ConfigHost()->ClearQueue();
}

void F::BtnReadConfigClick(TControl*) {
  if (ConfigHost() && ConfigHost()->OperationRunning()) return;
  RefreshFromDevice();
}

void F::Button1Click(TControl*) {
  CheckAllGroups();
  ChkConsoleStatus->SetChecked(true);
  CBoxSNMPStatus->SetEnabled(true);
  CBoxSNMPStatusChange(CBoxSNMPStatus);
  RBtnBoth->SetChecked(true);
  for (TCheckBox* box : {ChkBand11a, ChkBand11b, ChkBand11g}) box->SetChecked(true);
  for (TCheckBox* box : RogueSecurityBoxes()) box->SetChecked(true);
  Chk11gAuthType->SetChecked(true);
  Chk11gAuthTypeClick(Chk11gAuthType);
  Chk11aAuthType->SetChecked(true);
  Chk11aAuthTypeClick(Chk11aAuthType);
  CBoxWMM11a->SetEnabled(true);
  CBoxAutoDiver11a->SetEnabled(true);
  RefreshDependentControls();
}

// The BSS type radio buttons stay as they are, and no dependent rule runs:
// the 802.11a channel scan combo comes back with its AP mode rule.
void F::Button2Click(TControl*) {
  ClearAllGroups();
  ChkConsoleStatus->SetChecked(false);
  CBoxSNMPStatus->SetEnabled(false);
  CBoxSNMPStatusChange(CBoxSNMPStatus);
  for (TCheckBox* box : {ChkBand11a, ChkBand11b, ChkBand11g}) box->SetChecked(false);
  for (TCheckBox* box : RogueSecurityBoxes()) box->SetChecked(false);
  Chk11gAuthType->SetChecked(false);
  Chk11gAuthTypeClick(Chk11gAuthType);
  Chk11aAuthType->SetChecked(false);
  Chk11aAuthTypeClick(Chk11aAuthType);
  CBoxWMM11a->SetEnabled(false);
  CBoxAutoDiver11a->SetEnabled(false);
  CBox11aAutoChannelScan->SetEnabled(false);
}
