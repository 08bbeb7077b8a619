// The "Client Info" page: client and WDS lists.
#include "configform/FormLayout.h"
#include "configform/KXR_3460.h"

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

}  // namespace

std::span<const ControlRow> ClientInfoPageControls() { return kControls; }
