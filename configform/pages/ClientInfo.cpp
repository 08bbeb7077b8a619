// The "Client Info" page: client and WDS lists.
#include "config/ConfigHost.h"
#include "config/DeviceRows.h"
#include "configform/DeviceOperation.h"
#include "configform/FormLayout.h"
#include "configform/KXR_3460.h"
#include "platform/Icmp.h"
#include "platform/UdpSocket.h"

namespace {

// clang-format off
const ControlRow kControls[] = {
    {CONTROL(TabShtClientInfo), .parent = "PageConfig", .caption = "Client Info"},
    {CONTROL(LBClientInfo), .parent = "TabShtClientInfo", .bounds = {5, 5, 538, 145}, .flags = kHidden},
    {CONTROL(LVClientInfo), .parent = "TabShtClientInfo", .bounds = {5, 5, 538, 145}, .columns = "MAC Address:120,Band:50,Authentication:100,RSSI:50,Power Mode:80,SSID:120"},
    {CONTROL(LabelWDSClient), .parent = "TabShtClientInfo", .bounds = {5, 158, 200, 17}, .caption = "WDS Information:"},
    {CONTROL(LBWDS), .parent = "TabShtClientInfo", .bounds = {5, 177, 538, 145}, .flags = kHidden},
    {CONTROL(LVWDS), .parent = "TabShtClientInfo", .bounds = {5, 177, 538, 145}, .columns = "MAC Address:120,Band:50,Authentication:100,RSSI:50,Channel:60,SSID:120"},
    {CONTROL(BT_Client), .parent = "TabShtClientInfo", .bounds = {455, 395, 85, 25}, .caption = "Client Info", .onClick = "BT_ClientClick"},
};
// clang-format on

// The WDS request's acknowledgement is awaited at most this long, in ticks
// of 10 ms (30 s).
constexpr int32_t kWdsAckTicks = 3000;
// Beyond the device's own client-list time, in ticks (20 s).
constexpr int32_t kClientListExtraTicks = 2000;

// The presence test: every selected row is pinged, in list order, also
// after one has answered. An "IP Address" text that is no dotted address is
// not looked up as a name: it counts as no answer.
bool AnySelectedRowAnswers(const TConfigHost& host) {
  bool answered = false;
  for (TListItem* row : host.SelectedRows()) {
    uint32_t address = 0;
    if (ParseIPv4(GetRowField(row, "IP Address"), &address) && PingAddress(address)) {
      answered = true;
    }
  }
  return answered;
}

// The client and WDS lists of the device row.
void FetchClientInfo(TConfig_KXR_3460& form) {
  TListItem* row = DataOperationRow();
  if (!row) return;
  TConfigHost& host = *ConfigHost();
  const std::string wds = DeviceResultFile("WdsClientinfo");
  const std::string clients = DeviceResultFile("clieninfo");
  const std::string password = host.AccessPassword();
  form.LVClientInfo->Clear();
  form.LBClientInfo->Clear();
  const std::vector<DeviceStep> steps = {
      {opPutWDSInfo, true, 0, {password, wds}},
      {opWaitStatus, false, kWdsAckTicks, {kStatusSent}},
      {opPutClientInfo, true, 0, {password, clients}},
      {opDelay, false, host.ClinetInfoTime() + kClientListExtraTicks, {}},
      {opLoadWDSInfo, true, 0, {wds}},
      {opLoadClientInfo, true, 0, {clients}},
  };
  // Without any answering device the same commands run, with no dialog to
  // abort them.
  const bool progress = AnySelectedRowAnswers(host);
  RunDataOperation(&form, row, steps, {"Get Client Info", "Get Client Info...", progress, true});
}

}  // namespace

void TConfig_KXR_3460::BT_ClientClick(TControl*) { FetchClientInfo(*this); }

// Each tick fetches the lists again, while the timer is on and the form is
// shown; a tick while another operation runs starts nothing.
void TConfig_KXR_3460::Timer2Timer(TControl*) {
  if (!Timer2->Enabled() || !isVisible()) return;
  FetchClientInfo(*this);
}

std::span<const ControlRow> ClientInfoPageControls() { return kControls; }
