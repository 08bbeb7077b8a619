// Temporary empty definitions of the main window's operations that other
// units build. Whoever defines one in its own file deletes its stub here.
#include "app/Main.h"

// Wizard button: starts the setup wizard on the first selected row.
void TMainForm::TB_WizardClick() {}
// One-model selection rule and the reboot-time rule.
void TMainForm::DeviceListViewSelectItem(TListItem*, bool) {}
// Blanks the row's caption before it is drawn.
void TMainForm::DeviceListViewCustomDrawItem(TListItem*, TCustomDraw&) {}
// Right click on a row: the popup menu.
void TMainForm::DeviceListViewMouseDown(TMouseButton, int, int) {}
// Delete: removes the first selected row after asking.
void TMainForm::Delete1Click() {}
// TFTP status records into the action log.
void TMainForm::OnTftpEvent(const TvTFTPMsg*, bool*) {}
