// The "Filters" page: WLAN partition and the access control lists of both bands.
#include "configform/FormLayout.h"
#include "configform/KXR_3460.h"
#include "configform/MacListRules.h"

namespace {

using F = TConfig_KXR_3460;

// Stations an access control list of one radio holds.
constexpr int kMaxAclEntries = 256;
// MacListAdd gets this text together with kMaxAclEntries. The 256 is spelled out here as well, so
// a changed limit has to be changed in both places.
constexpr const char* kAclFull = "Only 256 Mac addresses are available!";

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

// The span views the static table without copying it, so it stays valid for the whole run. A
// parent other than "PageConfig" stands above its children in the table; keep that order when
// adding rows. Both ACL panels start hidden and appear through ShowAclForMode.
std::span<const ControlRow> FiltersPageControls() { return kControls; }

namespace {

// Pairs the address edit with the list it feeds, so that the handlers of both radios can share the
// MacList functions. The pair holds pointers to the form's controls and is built anew for each
// event.
MacListControls Acl11a(const F& f) { return {f.Ed11aAclMac, f.LB11aAclMac}; }
// The 802.11g radio's edit and list carry "11b" in their names while their panel carries "11g";
// all of them belong to the "IEEE802.11g" group box.
MacListControls Acl11g(const F& f) { return {f.Ed11bAclMac, f.LB11bAclMac}; }

// The list is edited, and written, only while the mode names it: "Accept"
// or "Reject".
void ShowAclForMode(TComboBox* mode, TPanel* panel, TListBox* list) {
  // The comparison is exact, so "Disable", an empty combo or any other wording counts as not used.
  const std::string m = mode->Text();
  const bool used = m == "Accept" || m == "Reject";
  // Hiding the panel takes the edit, both buttons and the list away together, since all of them
  // are its children.
  panel->SetVisible(used);
  // The list gets its own Enabled flag besides the panel's visibility, as the mark that its
  // entries count. The entries themselves are not cleared here: going from "Accept" to "Disable"
  // and back to "Reject" brings the same addresses up again.
  list->SetEnabled(used);
}

}  // namespace

// Each radio is checked against the limit with its own list, so 256 entries for 802.11a leave the
// room of 802.11g untouched.
void F::Btn11aAclMacAddClick(TControl*) { MacListAdd(Acl11a(*this), kMaxAclEntries, kAclFull); }
void F::Btn11bAclMacAddClick(TControl*) { MacListAdd(Acl11g(*this), kMaxAclEntries, kAclFull); }
void F::Btn11aAclMacDelClick(TControl*) { MacListDel(Acl11a(*this)); }
void F::Btn11bAclMacDelClick(TControl*) { MacListDel(Acl11g(*this)); }
void F::Ed11aAclMacChange(TControl*) { MacListEditChange(Acl11a(*this)); }
void F::Ed11bAclMacChange(TControl*) { MacListEditChange(Acl11g(*this)); }
void F::LB11aAclMacClick(TControl*) { MacListClick(Acl11a(*this)); }
void F::LB11bAclMacClick(TControl*) { MacListClick(Acl11g(*this)); }

// Reads the mode from the combo and not from the sender, so the handler can also be called from
// code once the combo has its text.
void F::CBox11aAclModeChange(TControl*) {
  ShowAclForMode(CBox11aAclMode, Panel11aAclMac, LB11aAclMac);
}
// Passes the "11b" combo and list with the "11g" panel; mixing in an 802.11a control here would
// show or lock the other radio's list.
void F::CBox11bAclModeChange(TControl*) {
  ShowAclForMode(CBox11bAclMode, Panel11gAclMac, LB11bAclMac);
}
