// Temporary empty definitions of the main window's operations that other
// units build. Whoever defines one in its own file deletes its stub here.
#include "app/Main.h"

// Configuration button: the read driver.
void TMainForm::TB_ConfigUpdateClick() {}
// Wizard button: starts the setup wizard on the first selected row.
void TMainForm::TB_WizardClick() {}
// One-model selection rule and the reboot-time rule.
void TMainForm::DeviceListViewSelectItem(TListItem*, bool) {}
// Blanks the row's caption before it is drawn.
void TMainForm::DeviceListViewCustomDrawItem(TListItem*, TCustomDraw&) {}
// Double click: the read driver.
void TMainForm::DeviceListViewDblClick() {}
// Right click on a row: the popup menu.
void TMainForm::DeviceListViewMouseDown(TMouseButton, int, int) {}
// CopyCFG: remembers the copy source.
void TMainForm::CopyCFG1Click() {}
// PasteCFG: the paste driver.
void TMainForm::PasteCFG1Click() {}
// Delete: removes the first selected row after asking.
void TMainForm::Delete1Click() {}
// TFTP status records into the action log.
void TMainForm::OnTftpEvent(const TvTFTPMsg*, bool*) {}
// The write driver.
void TMainForm::WriteConfigToDevices(const std::string&) {}
