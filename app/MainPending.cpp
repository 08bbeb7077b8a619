// Temporary empty definitions of the main window's operations that other
// units build. Whoever defines one in its own file deletes its stub here.
#include "app/Main.h"

// Configuration button: the read driver.
void TMainForm::TB_ConfigUpdateClick() {}
// Double click: the read driver.
void TMainForm::DeviceListViewDblClick() {}
// CopyCFG: remembers the copy source.
void TMainForm::CopyCFG1Click() {}
// PasteCFG: the paste driver.
void TMainForm::PasteCFG1Click() {}
// The write driver.
void TMainForm::WriteConfigToDevices(const std::string&) {}
