// The "Filters" page: WLAN partition and the access control lists of both bands.
#include "configform/FormLayout.h"
#include "configform/KXR_3460.h"

namespace {

// clang-format off
const ControlRow kControls[] = {
    {CONTROL(TabShtFilters), .parent = "PageConfig", .caption = "Filters"},
    {PLAIN(TGroupBox, "GBoxPartition"), .parent = "TabShtFilters", .bounds = {5, 5, 538, 105}, .caption = "WLAN Partition"},
    {CONTROL(Chk11aUnipkt_sta2sta), .parent = "GBoxPartition", .bounds = {10, 22, 200, 17}, .caption = "802.11a Station to Station"},
    {CONTROL(CBox11aUnipkt_sta2sta), .parent = "GBoxPartition", .bounds = {215, 20, 80, 21}, .items = "Enable,Disable"},
    {CONTROL(Chk11aBroadpkt_ap2sta), .parent = "GBoxPartition", .bounds = {10, 43, 200, 17}, .caption = "802.11a AP to Station"},
    {CONTROL(CBox11aBroadpkt_ap2sta), .parent = "GBoxPartition", .bounds = {215, 41, 80, 21}, .items = "Enable,Disable"},
    {CONTROL(Chk11bUnipkt_sta2sta), .parent = "GBoxPartition", .bounds = {10, 64, 200, 17}, .caption = "802.11g Station to Station"},
    {CONTROL(CBox11bUnipkt_sta2sta), .parent = "GBoxPartition", .bounds = {215, 62, 80, 21}, .items = "Enable,Disable"},
    {CONTROL(Chk11bBroadpkt_ap2sta), .parent = "GBoxPartition", .bounds = {10, 85, 200, 17}, .caption = "802.11g AP to Station"},
    {CONTROL(CBox11bBroadpkt_ap2sta), .parent = "GBoxPartition", .bounds = {215, 83, 80, 21}, .items = "Enable,Disable"},
    {PLAIN(TGroupBox, "GBox11aAcl"), .parent = "TabShtFilters", .bounds = {5, 115, 267, 315}, .caption = "IEEE802.11a"},
    {CONTROL(Chk11aAclMode), .parent = "GBox11aAcl", .bounds = {10, 22, 110, 17}, .caption = "Access Control"},
    {CONTROL(CBox11aAclMode), .parent = "GBox11aAcl", .bounds = {125, 20, 100, 21}, .items = "Disable,Accept,Reject", .onChange = "CBox11aAclModeChange"},
    {CONTROL(Panel11aAclMac), .parent = "GBox11aAcl", .bounds = {5, 48, 257, 260}, .flags = kHidden},
    {PLAIN(TLabel, "Lb11aAclMac"), .parent = "Panel11aAclMac", .bounds = {5, 8, 120, 17}, .caption = "ACL Mac Address"},
    {CONTROL(Ed11aAclMac), .parent = "Panel11aAclMac", .bounds = {5, 28, 130, 21}, .onChange = "Ed11aAclMacChange"},
    {CONTROL(Btn11aAclMacAdd), .parent = "Panel11aAclMac", .bounds = {145, 26, 50, 25}, .caption = "Add", .onClick = "Btn11aAclMacAddClick"},
    {CONTROL(Btn11aAclMacDel), .parent = "Panel11aAclMac", .bounds = {200, 26, 50, 25}, .caption = "Del", .onClick = "Btn11aAclMacDelClick"},
    {CONTROL(LB11aAclMac), .parent = "Panel11aAclMac", .bounds = {5, 55, 245, 198}, .onClick = "LB11aAclMacClick"},
    {PLAIN(TGroupBox, "GBox11bAcl"), .parent = "TabShtFilters", .bounds = {276, 115, 267, 315}, .caption = "IEEE802.11g"},
    {CONTROL(Chk11bAclMode), .parent = "GBox11bAcl", .bounds = {10, 22, 110, 17}, .caption = "Access Control"},
    {CONTROL(CBox11bAclMode), .parent = "GBox11bAcl", .bounds = {125, 20, 100, 21}, .items = "Disable,Accept,Reject", .onChange = "CBox11bAclModeChange"},
    {CONTROL(Panel11gAclMac), .parent = "GBox11bAcl", .bounds = {5, 48, 257, 260}, .flags = kHidden},
    {PLAIN(TLabel, "Lb11bAclMac"), .parent = "Panel11gAclMac", .bounds = {5, 8, 120, 17}, .caption = "ACL Mac Address"},
    {CONTROL(Ed11bAclMac), .parent = "Panel11gAclMac", .bounds = {5, 28, 130, 21}, .onChange = "Ed11bAclMacChange"},
    {CONTROL(Btn11bAclMacAdd), .parent = "Panel11gAclMac", .bounds = {145, 26, 50, 25}, .caption = "Add", .onClick = "Btn11bAclMacAddClick"},
    {CONTROL(Btn11bAclMacDel), .parent = "Panel11gAclMac", .bounds = {200, 26, 50, 25}, .caption = "Del", .onClick = "Btn11bAclMacDelClick"},
    {CONTROL(LB11bAclMac), .parent = "Panel11gAclMac", .bounds = {5, 55, 245, 198}, .onClick = "LB11bAclMacClick"},
};
// clang-format on

}  // namespace

std::span<const ControlRow> FiltersPageControls() { return kControls; }
