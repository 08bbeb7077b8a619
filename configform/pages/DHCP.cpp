// The "DHCP Server" page: DHCP server, dynamic pool and static pool.
#include <string>

#include "common/Ping.h"
#include "common/TextUtil.h"
#include "config/ConfigHost.h"
#include "config/Convert.h"
#include "config/DeviceRows.h"
#include "config/PoolChecks.h"
#include "configform/FormLayout.h"
#include "configform/GroupBoxes.h"
#include "configform/KXR_3460.h"
#include "configform/StaticPool.h"
#include "ui/Prompter.h"

namespace {

using F = TConfig_KXR_3460;


// The columns of LVStaticPool after its caption (the MAC address): the
// address, the status ("ON", "OFF") and the whole entry.
constexpr int kPoolIpColumn = 0;
constexpr int kPoolValueColumn = 2;

constexpr const char* kNoAddress = "0.0.0.0";
constexpr const char* kAllOnes = "255.255.255.255";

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

namespace {

// The panel's dotted text; an empty panel is set to "0.0.0.0" first.
std::string PanelOrZero(F& f, TPanel* panel) {
  if (panel->Text().empty()) f.EditConstraints->SetPanelAddress(panel, kNoAddress);
  return panel->Text();
}

// The dynamic pool entry from the controls: first address, mask, gateway,
// range, lease time, DNS, WINS (DNS before WINS, unlike the page), the
// domain name between double quotes, and the status word.
std::string DynamicPoolEntryText(F& f) {
  const std::string domain = f.EdDynaDomainName->Text();
  return f.DynaIP->Text() + " " + PanelOrZero(f, f.DynaSubMask) + " " +
         PanelOrZero(f, f.DynaGateway) + " " +
         std::to_string(ConfigStrToIntDef(f.EdDynaRange->Text(), 0)) + " " +
         std::to_string(ConfigStrToIntDef(f.EdLeaseTime->Text(), 0)) + " " +
         PanelOrZero(f, f.DynaDNS) + " " + PanelOrZero(f, f.DynaWins) + " \"" +
         (f.Captured.UseAsciiEncoding ? EncodeDecimalCodes(domain) : domain) + "\" " +
         (f.CBoxDynaStatus->Text() == "ON" ? "enable" : "disable");
}

// The access point's own address: the first selected device row's; none
// for a configuration opened from a file.
std::string DeviceAddress() {
  TConfigHost* host = ConfigHost();
  TListItem* row = host ? host->FirstSelectedRow() : nullptr;
  return row ? GetRowField(row, "IP Address") : std::string();
}

// The dynamic pool against the access point's address and the static pool,
// after the first address or the range was left; false stops the exit with
// the binding unchanged.
bool DynamicPoolClear(F& f) {
  const std::string first = f.DynaIP->Text();
  if (f.ChkDynaPool->Checked() && !first.empty()) {
    const int count = ConfigStrToIntDef(f.EdDynaRange->Text(), 0);
    // No range yet: nothing to store.
    if (count == 0) return false;
    const std::string device = DeviceAddress();
    if (!device.empty() && PoolHoldsAddress(first, count, device)) {
      ShowMessage("The range of Dynamic IP Address included AP's IP. Please input afresh!");
      return false;
    }
  }
  const int count = ConfigStrToIntDef(f.EdDynaRange->Text(), 0);
  for (int i = 0; i < f.LVStaticPool->ItemCount(); ++i) {
    if (PoolHoldsAddress(first, count, f.LVStaticPool->Item(i)->SubItem(kPoolIpColumn))) {
      ShowMessage("The range of Dynamic IP Address shoulen't included Static IP Address");
      return false;
    }
  }
  return true;
}

// A number field refused: the message, the field reset, the focus back.
void RefuseField(TEdit* edit, const char* message, const char* reset) {
  ShowMessage(message);
  edit->SetText(reset);
  PostFocus(edit);
}

}  // namespace

// Only while the server's box is checked: "Disable" turns both pool boxes
// off (their groups disable the pools), anything else turns them on.
void TConfig_KXR_3460::CBoxDHCPSvrControlChange(TControl*) {
  if (!ChkDHCPSvrControl->Checked()) return;
  const bool on = CBoxDHCPSvrControl->Text() != "Disable";
  for (TCheckBox* box : {ChkDynaPool, ChkStaticPool}) SetGroupBox(*CheckGroups, box, on);
}

// Leaving any dynamic pool field: the entry is rebuilt first, then the field
// that was left is checked, and only an entry that passes reaches the
// binding. An address panel is left as a whole: moving between its octets
// is no exit of the panel.
void TConfig_KXR_3460::DynaPollExit(TControl* sender) {
  EdDynaPool->SetText(DynamicPoolEntryText(*this));
  if (sender == EdDynaRange) {
    const int range = ConfigStrToIntDef(EdDynaRange->Text(), -1);
    if (range < kMinPoolRange || range > kMaxPoolRange) {
      RefuseField(EdDynaRange, "Valid value: 1 ~ 255", "1");
      return;
    }
  }
  if (sender == EdDynaDomainName &&
      !DomainNameFitsEntry(EdDynaDomainName->Text(), Captured.UseAsciiEncoding)) {
    RefuseField(EdDynaDomainName, "Invalid value in Domain Name.", "");
    return;
  }
  // The overlap checks leave the focus where the user put it: the fix may
  // lie in the other field.
  if ((sender == EdDynaRange || sender == DynaIP) && !DynamicPoolClear(*this)) return;
  if (sender == EdLeaseTime) {
    const int lease = ConfigStrToIntDef(EdLeaseTime->Text(), 0);
    if (lease < kMinLeaseSeconds || lease > kMaxLeaseSeconds) {
      RefuseField(EdLeaseTime, "Valid value: 60 ~ 31536000", "60");
      return;
    }
  }
  ExitControl(EdDynaPool);
}

// Entering the range or the lease time: no value (or 0) becomes the least
// one the field takes.
void TConfig_KXR_3460::EdDynaRangeEnter(TControl*) {
  if (ConfigStrToIntDef(EdDynaRange->Text(), 0) == 0) EdDynaRange->SetText("1");
}

void TConfig_KXR_3460::EdLeaseTimeEnter(TControl*) {
  if (ConfigStrToIntDef(EdLeaseTime->Text(), 0) == 0) EdLeaseTime->SetText("60");
}

namespace {

// The checks that Add and Edit share, on the dialog's fields, in order:
// the mask, the domain name, then WINS, DNS and gateway (none may be the
// all-ones address). False after the message of the first that fails.
bool StaticFieldsAcceptable(const TStaticPoolForm& d, bool decimalCodes) {
  if (!IsValidSubnetMask(d.SubMask->Text())) {
    ShowMessage("Mask is invalid. Please try again!");
    return false;
  }
  if (!DomainNameFitsEntry(d.DomainName->Text(), decimalCodes)) {
    ShowMessage("Invalid value in Domain Name.");
    return false;
  }
  for (const TPanel* panel : {d.Wins, d.DNS, d.Gateway}) {
    if (panel->Text() == kAllOnes) {
      ShowMessage("Wrong Format!! Currect input like:xxx.xxx.xxx.xxx(xxx=0~255)");
      return false;
    }
  }
  return true;
}

// The first row (other than `except`) whose cell or caption satisfies
// `holds`, or null.
template <class Holds>
TListItem* FindPoolRow(const TListView* list, const TListItem* except, Holds holds) {
  for (int i = 0; i < list->ItemCount(); ++i) {
    TListItem* row = list->Item(i);
    if (row != except && holds(row)) return row;
  }
  return nullptr;
}

void ShowPoolRow(TListItem* row, const TStaticPoolForm& d, const std::string& entry) {
  row->SetCaption(d.MacText());
  row->SetSubItems({d.IP->Text(), d.CBoxStatus->Text(), entry});
}

}  // namespace

// A new entry, or a new address for a MAC address the pool holds already.
void TConfig_KXR_3460::BtnStaticPoolAddClick(TControl*) {
  TStaticPoolForm dialog(this, "", Captured.UseAsciiEncoding);
  if (dialog.ShowModal() != mrOk) return;
  const std::string address = dialog.IP->Text();
  if (!StaticFieldsAcceptable(dialog, Captured.UseAsciiEncoding)) return;
  const char* taken = "This IP address exist. Please choose another!";
  if (Ping(address)) {
    ShowMessage(taken);
    return;
  }
  auto sameAddress = [&](const TListItem* row) { return row->SubItem(kPoolIpColumn) == address; };
  if (FindPoolRow(LVStaticPool, nullptr, sameAddress)) {
    ShowMessage(taken);
    return;
  }
  if (ChkDynaPool->Checked() && !DynaIP->Text().empty()) {
    // A range that is no number is a conversion error and adds nothing.
    const int range = ConfigStrToInt(EdDynaRange->Text());
    if (PoolHoldsAddress(DynaIP->Text(), range, address)) {
      ShowMessage("The static pool range should out of dynanic pool range!");
      return;
    }
  }
  const std::string entry = dialog.FormatEntry();
  if (entry.empty()) {
    ShowMessage("Mac Address should not be 00:00:00:00:00:00!");
    return;
  }
  const std::string mac = dialog.MacText();
  TListItem* row = FindPoolRow(
      LVStaticPool, nullptr, [&](const TListItem* r) { return SameTextAscii(r->Caption(), mac); });
  ShowPoolRow(row ? row : LVStaticPool->AddItem(), dialog, entry);
}

// The selected entry changed in place. A client answering at the entry's
// own address is that entry's client, no conflict; another row's address or
// MAC address is refused, as the pool keeps one row per address and per MAC.
void TConfig_KXR_3460::BtnStaticPoolEditClick(TControl*) {
  TListItem* selected = LVStaticPool->Selected();
  if (!selected) return;
  TStaticPoolForm dialog(this, selected->SubItem(kPoolValueColumn), Captured.UseAsciiEncoding);
  if (dialog.ShowModal() != mrOk) return;
  if (!StaticFieldsAcceptable(dialog, Captured.UseAsciiEncoding)) return;
  const std::string address = dialog.IP->Text();
  const bool ownAddress = selected->SubItem(kPoolIpColumn) == address;
  if (!ownAddress && Ping(address)) {
    ShowMessage("This IP Address is exist. Please chooce another!");
    return;
  }
  auto sameAddress = [&](const TListItem* row) { return row->SubItem(kPoolIpColumn) == address; };
  if (!ownAddress && FindPoolRow(LVStaticPool, selected, sameAddress)) {
    ShowMessage("This IP Address is exist. Please input afresh!");
    return;
  }
  const std::string mac = dialog.MacText();
  if (FindPoolRow(LVStaticPool, selected,
                  [&](const TListItem* r) { return SameTextAscii(r->Caption(), mac); })) {
    ShowMessage("This MAC address belongs to another entry. Please choose another!");
    return;
  }
  // A range that is no number lets the entry pass.
  if (ChkDynaPool->Checked() &&
      PoolHoldsAddress(DynaIP->Text(), ConfigStrToIntDef(EdDynaRange->Text(), -1), address)) {
    ShowMessage("Static IP should be out of the Dynamic IP range  !");
    return;
  }
  const std::string entry = dialog.FormatEntry();
  if (entry.empty()) {
    ShowMessage("Mac Address should not be 00:00:00:00:00:00!");
    return;
  }
  ShowPoolRow(selected, dialog, entry);
}

// At once, without a question.
void TConfig_KXR_3460::BtnStaticPoolDelClick(TControl*) {
  if (TListItem* row = LVStaticPool->Selected()) LVStaticPool->DeleteItem(row);
}
