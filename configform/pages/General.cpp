// The "General" page: device name, LAN address, DHCP client, grouping, console, SNMP.
#include "configform/FormLayout.h"
#include "configform/GroupBoxes.h"
#include "configform/KXR_3460.h"

namespace {

// Stations per radio that the user limit admits.
constexpr int kUserLimitMin = 0;
constexpr int kUserLimitMax = 64;

// clang-format off
const ControlRow kControls[] = {
    {CONTROL(TabShtComm), .parent = "PageConfig", .caption = "General"},
    {CONTROL(ChkDeviceName), .parent = "TabShtComm", .bounds = {10, 14, 120, 17}, .caption = "Device Name"},
    {CONTROL(EdDeviceName), .parent = "TabShtComm", .bounds = {150, 12, 200, 21}},
    {CONTROL(ChkIP), .parent = "TabShtComm", .bounds = {10, 41, 120, 17}, .caption = "IP Address"},
    {CONTROL(PanelIP), .parent = "TabShtComm", .bounds = {150, 39, 140, 21}},
    {CONTROL(CheIPMask), .parent = "TabShtComm", .bounds = {10, 68, 120, 17}, .caption = "Subnet Mask"},
    {CONTROL(PanelMask), .parent = "TabShtComm", .bounds = {150, 66, 140, 21}},
    {CONTROL(ChkGateway), .parent = "TabShtComm", .bounds = {10, 95, 120, 17}, .caption = "Gateway"},
    {CONTROL(PanelGateway), .parent = "TabShtComm", .bounds = {150, 93, 140, 21}},
    {CONTROL(ChkDhcpCliStatus), .parent = "TabShtComm", .bounds = {10, 122, 120, 17}, .caption = "DHCP client"},
    {CONTROL(CBoxDhcpCliStatus), .parent = "TabShtComm", .bounds = {150, 120, 140, 21}, .items = "Enable,Disable", .onChange = "CBoxDhcpCliStatusChange"},
    {CONTROL(Chk11a11bConnection), .parent = "TabShtComm", .bounds = {10, 149, 135, 17}, .caption = "11a-11g Connection"},
    {CONTROL(CBox11a11bConnection), .parent = "TabShtComm", .bounds = {150, 147, 140, 21}, .items = "Enable,Disable"},
    {CONTROL(ChkLoadBalance), .parent = "TabShtComm", .bounds = {10, 176, 120, 17}, .caption = "Load Balance"},
    {CONTROL(CBoxLoadBalance), .parent = "TabShtComm", .bounds = {150, 174, 140, 21}, .items = "Enable,Disable", .onChange = "CBoxLoadBalanceChange"},
    {CONTROL(ChkUserLimit), .parent = "TabShtComm", .bounds = {10, 203, 135, 17}, .caption = "User Limit (0-64)"},
    {CONTROL(EdUserLimit), .parent = "TabShtComm", .bounds = {150, 201, 60, 21}, .onExit = "EdUserLimitExit"},
    {CONTROL(ChkLinkIntegrity), .parent = "TabShtComm", .bounds = {10, 230, 120, 17}, .caption = "Link Integrity", .flags = kHidden},
    {CONTROL(CBoxLinkIntegrity), .parent = "TabShtComm", .bounds = {150, 228, 140, 21}, .items = "Enable,Disable", .flags = kHidden},
    {CONTROL(ChkConsoleStatus), .parent = "TabShtComm", .bounds = {10, 257, 120, 17}, .caption = "Console Setting", .onClick = "ChkConsoleStatusClick"},
    {CONTROL(CBoxConsoleProtocol), .parent = "TabShtComm", .bounds = {150, 255, 80, 21}, .items = "Telnet,SSH"},
    {PLAIN(TLabel, "LbTelnetTimeout"), .parent = "TabShtComm", .bounds = {240, 258, 50, 17}, .caption = "Timeout"},
    {CONTROL(CBoxTelnetTimeout), .parent = "TabShtComm", .bounds = {295, 255, 70, 21}, .items = "1,3,5,10,15,Never"},
    {PLAIN(TLabel, "LbSNMPStatus"), .parent = "TabShtComm", .bounds = {28, 285, 110, 17}, .caption = "SNMP"},
    {CONTROL(CBoxSNMPStatus), .parent = "TabShtComm", .bounds = {150, 282, 140, 21}, .items = "Disable,Enable", .onChange = "CBoxSNMPStatusChange"},
    {PLAIN(TLabel, "LbPublicstream"), .parent = "TabShtComm", .bounds = {28, 312, 110, 17}, .caption = "Public Community"},
    {CONTROL(EdPublicstream), .parent = "TabShtComm", .bounds = {150, 309, 140, 21}},
    {PLAIN(TLabel, "LbPivatestream"), .parent = "TabShtComm", .bounds = {28, 339, 110, 17}, .caption = "Private Community"},
    {CONTROL(EdPivatestream), .parent = "TabShtComm", .bounds = {150, 336, 140, 21}},
};
// clang-format on

}  // namespace

std::span<const ControlRow> GeneralPageControls() { return kControls; }

// User limit (0-64): an empty text asks for a value, a value out of range is
// reported and emptied; either way the focus goes back and the binding keeps
// its value. An accepted value goes into the 802.11a key's line; the writer
// gives the 802.11g key the same value.
void TConfig_KXR_3460::EdUserLimitExit(TControl* sender) {
  NumberFieldExit(sender, kUserLimitMin, kUserLimitMax, "Please input Value.");
}

// A device that takes its LAN address from a DHCP server has none to set:
// "Enable" turns the address, mask and gateway boxes off and locks their
// panels; anything else frees boxes and panels, leaving the boxes
// unchecked.
void TConfig_KXR_3460::CBoxDhcpCliStatusChange(TControl*) {
  const bool client = CBoxDhcpCliStatus->Text() == "Enable";
  for (TCheckBox* box : {ChkIP, CheIPMask, ChkGateway}) {
    box->SetEnabled(!client);
    if (client) box->SetChecked(false);
  }
  for (TPanel* panel : {PanelIP, PanelMask, PanelGateway}) panel->SetEnabled(!client);
}

// The user limit only counts while load balancing is on.
void TConfig_KXR_3460::CBoxLoadBalanceChange(TControl*) {
  SetGroupBox(*CheckGroups, ChkUserLimit, CBoxLoadBalance->Text() != "Disable");
}

// Off: no console, and the protocol back at "Telnet".
void TConfig_KXR_3460::ChkConsoleStatusClick(TControl*) {
  const bool on = ChkConsoleStatus->Checked();
  if (!on) CBoxConsoleProtocol->SelectByText("Telnet");
  CBoxConsoleProtocol->SetEnabled(on);
  CBoxTelnetTimeout->SetEnabled(on);
}

// The communities are editable only while SNMP itself is offered (the
// combo's own Enabled flag) and switched on.
void TConfig_KXR_3460::CBoxSNMPStatusChange(TControl*) {
  const bool on = CBoxSNMPStatus->Enabled() && CBoxSNMPStatus->Text() == "Enable";
  EdPublicstream->SetEnabled(on);
  EdPivatestream->SetEnabled(on);
}
