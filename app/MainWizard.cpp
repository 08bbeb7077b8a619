// The Wizard tool button: starts the setup wizard on the first selected row.
#include "app/CmdExec.h"
#include "app/CmdQueue.h"
#include "app/Main.h"
#include "ui/Prompter.h"
#include "wizard/wizard.h"

void TMainForm::TB_WizardClick() {
  if (OperationRunning() || WizardForm1930 == nullptr) return;
  TListItem* row = DeviceListView->Selected();
  if (row == nullptr) {
    ShowMessage("No device selected!");
    return;
  }
  if (AnyRowAbsent({row})) {
    AppMessageBox("Current APs isn't  exist", "Configure", MB_OK);
    return;
  }
  // The MAC text names the device's file: one that is no device address
  // cannot be read.
  if (!IsDeviceMacText(GetRowField(row, "Mac Address"))) {
    SetRowStatus(row, kStatusUnsuccess);
    return;
  }
  TWizardForm1930* wizard = WizardForm1930;
  WizardForm = wizard;
  RewindWizard(wizard);
  const RowHandle read(row);
  StartWizard(wizard);
  // Only lists the wizard took from this device are ever offered: after a
  // failed read the wizard does not open, and one still open from an
  // earlier run closes.
  if (read.Get() == nullptr || GetRowField(read.Get(), "Status") != kStatusOk) {
    if (wizard->Visible()) wizard->Close();
    return;
  }
  ShowStartedWizard(wizard);
}
