// Temporary empty definitions of the main window's operations that other
// units build. Whoever defines one in its own file deletes its stub here.
#include "app/Main.h"

// Form texts of section "Main Form" of system.ini with pictures from bmp/.
void TMainForm::LoadMainFormTexts() {}
// Form texts of section "About Form" applied to AboutForm.
void TMainForm::LoadAboutFormTexts() {}
// DiscoveryClient, the HELM client of discovery.
void TMainForm::CreateDiscovery() {}
// DiscoveryTable bound to DeviceListView, logging to StatusBar.
void TMainForm::CreateDiscoveryTable() {}
// deviceinfo.xml into the device list; each device pinged and probed.
void TMainForm::LoadDeviceList() {}
// The device list into deviceinfo.xml (an empty list deletes the file).
void TMainForm::SaveDeviceList() {}
// Discover button.
void TMainForm::TB_DiscoverClick() {}
// Configuration button: the read driver.
void TMainForm::TB_ConfigUpdateClick() {}
// Wizard button: starts the setup wizard on the first selected row.
void TMainForm::TB_WizardClick() {}
// Refresh button: ping and probe every row.
void TMainForm::TB_RefreshClick() {}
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
// A presence-probe reply.
void TMainForm::NMUDP1DataReceived(const UdpDatagram&) {}
// Auto refresh tick.
void TMainForm::Timer1Timer() {}
// TFTP status records into the action log.
void TMainForm::OnTftpEvent(const TvTFTPMsg*, bool*) {}
