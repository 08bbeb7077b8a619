// The "DHCP Server" page: DHCP server, dynamic pool and static pool.
#include "configform/FormLayout.h"
#include "configform/KXR_3460.h"

namespace {

// clang-format off
const ControlRow kControls[] = {
    {CONTROL(TabShtDHCP), .parent = "PageConfig", .caption = "DHCP Server"},
    {CONTROL(ChkDHCPSvrControl), .parent = "TabShtDHCP", .bounds = {10, 12, 110, 17}, .caption = "DHCP Server"},
    {CONTROL(CBoxDHCPSvrControl), .parent = "TabShtDHCP", .bounds = {150, 10, 100, 21}, .items = "Enable,Disable", .onChange = "CBoxDHCPSvrControlChange"},
    {PLAIN(TGroupBox, "GBoxDynaPool"), .parent = "TabShtDHCP", .bounds = {5, 38, 538, 175}, .caption = ""},
    {CONTROL(ChkDynaPool), .parent = "GBoxDynaPool", .bounds = {10, 0, 160, 17}, .caption = "Dynamic Pool Settings"},
    {PLAIN(TLabel, "LbDynaIP"), .parent = "GBoxDynaPool", .bounds = {10, 25, 115, 17}, .caption = "IP Address"},
    {CONTROL(DynaIP), .parent = "GBoxDynaPool", .bounds = {130, 22, 140, 21}, .onExit = "DynaPollExit"},
    {PLAIN(TLabel, "LbEdDynaRange"), .parent = "GBoxDynaPool", .bounds = {10, 53, 115, 17}, .caption = "Range of Pool (1~255)"},
    {CONTROL(EdDynaRange), .parent = "GBoxDynaPool", .bounds = {130, 50, 60, 21}, .maxLength = 3, .onExit = "DynaPollExit", .onEnter = "EdDynaRangeEnter"},
    {PLAIN(TLabel, "LbDynaSubMask"), .parent = "GBoxDynaPool", .bounds = {10, 81, 115, 17}, .caption = "Subnet Mask"},
    {CONTROL(DynaSubMask), .parent = "GBoxDynaPool", .bounds = {130, 78, 140, 21}, .onExit = "DynaPollExit"},
    {PLAIN(TLabel, "LbDynaGateway"), .parent = "GBoxDynaPool", .bounds = {10, 109, 115, 17}, .caption = "Gateway"},
    {CONTROL(DynaGateway), .parent = "GBoxDynaPool", .bounds = {130, 106, 140, 21}, .onExit = "DynaPollExit"},
    {PLAIN(TLabel, "LbDynaWins"), .parent = "GBoxDynaPool", .bounds = {10, 137, 115, 17}, .caption = "WINS"},
    {CONTROL(DynaWins), .parent = "GBoxDynaPool", .bounds = {130, 134, 140, 21}, .onExit = "DynaPollExit"},
    {PLAIN(TLabel, "LbDynaDNS"), .parent = "GBoxDynaPool", .bounds = {278, 25, 115, 17}, .caption = "DNS"},
    {CONTROL(DynaDNS), .parent = "GBoxDynaPool", .bounds = {398, 22, 140, 21}, .onExit = "DynaPollExit"},
    {PLAIN(TLabel, "LbEdDynaDomainName"), .parent = "GBoxDynaPool", .bounds = {278, 53, 115, 17}, .caption = "Domain Name"},
    {CONTROL(EdDynaDomainName), .parent = "GBoxDynaPool", .bounds = {398, 50, 140, 21}, .maxLength = 63, .onExit = "DynaPollExit"},
    {PLAIN(TLabel, "LbEdLeaseTime"), .parent = "GBoxDynaPool", .bounds = {278, 81, 115, 17}, .caption = "Lease Time(60~31536000 sec)"},
    {CONTROL(EdLeaseTime), .parent = "GBoxDynaPool", .bounds = {398, 78, 80, 21}, .text = "60", .maxLength = 8, .onExit = "DynaPollExit", .onEnter = "EdLeaseTimeEnter"},
    {PLAIN(TLabel, "LbCBoxDynaStatus"), .parent = "GBoxDynaPool", .bounds = {278, 109, 115, 17}, .caption = "Status"},
    {CONTROL(CBoxDynaStatus), .parent = "GBoxDynaPool", .bounds = {398, 106, 60, 21}, .items = "ON,OFF", .onExit = "DynaPollExit"},
    {CONTROL(EdDynaPool), .parent = "GBoxDynaPool", .bounds = {10, 150, 250, 21}, .text = " 0.0.0.0 0.0.0.0 0.0.0.0 0 60 0.0.0.0 0.0.0.0 \"\" disable", .flags = kHidden},
    {PLAIN(TGroupBox, "GBoxStaticPool"), .parent = "TabShtDHCP", .bounds = {5, 218, 538, 212}, .caption = ""},
    {CONTROL(ChkStaticPool), .parent = "GBoxStaticPool", .bounds = {10, 0, 160, 17}, .caption = "Static Pool Settings"},
    {CONTROL(StaticPoolPanel), .parent = "GBoxStaticPool", .bounds = {450, 20, 80, 100}},
    {CONTROL(BtnStaticPoolAdd), .parent = "StaticPoolPanel", .bounds = {5, 5, 70, 25}, .caption = "Add", .onClick = "BtnStaticPoolAddClick"},
    {CONTROL(BtnStaticPoolEdit), .parent = "StaticPoolPanel", .bounds = {5, 37, 70, 25}, .caption = "Edit", .onClick = "BtnStaticPoolEditClick"},
    {CONTROL(BtnStaticPoolDel), .parent = "StaticPoolPanel", .bounds = {5, 69, 70, 25}, .caption = "Del", .onClick = "BtnStaticPoolDelClick"},
    {CONTROL(LVStaticPool), .parent = "GBoxStaticPool", .bounds = {10, 20, 432, 185}, .columns = "Mac Address:130,IP Address:120,Status:60,Value:0"},
};
// clang-format on

}  // namespace

std::span<const ControlRow> DHCPPageControls() { return kControls; }
