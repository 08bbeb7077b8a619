/*
 * Builds a settings window from static tables and ties its controls to keys of a configuration
 * text. The constructor makes each control from its row, applies the design state and wires the
 * handlers; FormCreate then registers bindings and check groups by row number, sets starting
 * values and runs the rules that depend on several controls. That order matters: lookups by name
 * need built controls, and groups need panels whose octet edits exist. A bad table entry throws
 * instead of leaving a control half wired. Afterwards the show modes switch buttons and boxes, and
 * ExitControl keeps lines that share a key equal.
 */
#include "configform/KXR_3460.h"

#include <QApplication>
#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/FormTexts.h"
#include "config/ConfigHost.h"
#include "configform/FormLayout.h"
#include "configform/Handlers.h"
#include "platform/Exception.h"
#include "platform/Paths.h"

TConfig_KXR_3460* Config_KXR_3460 = nullptr;

namespace {

using F = TConfig_KXR_3460;

// Window design: client area in pixels.
constexpr int kClientWidth = 558;
// The pages end at 462 and the button row spans 469 to 494, which leaves 6 pixels below it. A
// taller page control needs the button tops and this value moved along with it.
constexpr int kClientHeight = 500;
// Timer2 repeats the client-list fetch at this interval, in milliseconds.
constexpr int kClientInfoIntervalMs = 20000;

// The page control and the buttons below it.
// clang-format off
const ControlRow kPageControl[] = {
    {CONTROL(PageConfig), .bounds = {0, 0, 558, 462}, .onChange = "PageConfigChange"},
};
// Laid out left to right with a margin of 5 on both sides: Button1 starts at 5, and BtnExit ends
// at 488 + 65 = 553 of 558. ShowModeButtons hides some of these without moving the others, so a
// hidden button leaves a gap.
const ControlRow kButtons[] = {
    {CONTROL(Button1), .bounds = {5, 469, 70, 25}, .caption = "Check All", .onClick = "Button1Click"},
    {CONTROL(Button2), .bounds = {80, 469, 80, 25}, .caption = "Clear Checks", .onClick = "Button2Click"},
    {CONTROL(BtnReadConfig), .bounds = {205, 469, 65, 25}, .caption = "Refresh", .onClick = "BtnReadConfigClick"},
    {CONTROL(BtnWriteConfig), .bounds = {275, 469, 65, 25}, .caption = "Apply", .onClick = "BtnWriteConfigClick"},
    {CONTROL(BtnOpenConfig), .bounds = {345, 469, 65, 25}, .caption = "Open", .onClick = "ConfigButtonsBtnOpenConfigClick"},
    {CONTROL(BtnSaveConfig), .bounds = {415, 469, 65, 25}, .caption = "Save", .onClick = "ConfigButtonsBtnSaveConfigClick"},
    {CONTROL(BtnExit), .bounds = {488, 469, 65, 25}, .caption = "Exit", .onClick = "ConfigButtonsBtnExitClick"},
};
// clang-format on

// The pages of PageConfig in index order; index 8 is "Client Info".
std::span<const ControlRow> (*const kPages[])() = {
    GeneralPageControls,    FileViewPageControls,   WirelessPageControls, SecurityPageControls,
    FiltersPageControls,    APModePageControls,     DHCPPageControls,     ConstPageControls,
    ClientInfoPageControls, SiteSurveyPageControls, RogueAPPageControls,  LogPageControls,
    SNTPPageControls,       MultiSSIDPageControls,
};

// How a binding ties its key to its control.
enum class BindKind {
  // The one kind for which BindRows reads maxLength; the other kinds leave it at 0.
  kEdit,          // BindEdit with the maximum length
  kMaskEdit,      // BindMaskEdit, blank separator and no groups: the key rules shape it later
  kCombo,         // BindComboBox
  kAddressPanel,  // BindAddressPanel: first octet 1 to 223, last 1 to 255
  kMaskPanel,     // BindMaskPanel: every octet 0 to 255
};

// Neither column is unique. Two rows may share a control, as CBoxLoadBalance serves an 802.11a and
// an 802.11g key, and two rows may share a key, as "auto_diversity=" does; ExitControl keeps the
// lines of a shared key equal.
struct BindingRow {
  // Taken literally, so spacing counts: "sntp_daylight_saving =" has a blank before its "=".
  const char* key;  // as registered, "=" and blanks included
  const char* control;
  BindKind kind;
  // In characters, for kEdit rows; for example 32 for an SSID edit.
  int maxLength = 0;
};

using K = BindKind;

// The binding list, in registration order: kBindings[n - 1] is binding n.
// clang-format off
const BindingRow kBindings[] = {
    {"ip=", "PanelIP", K::kAddressPanel},
    {"mask=", "PanelMask", K::kMaskPanel},
    {"gateway=", "PanelGateway", K::kAddressPanel},
    {"dhcp_client_status=", "CBoxDhcpCliStatus", K::kCombo},
    {"device_name=", "EdDeviceName", K::kEdit, 42},
    {"11a_11b_connection=", "CBox11a11bConnection", K::kCombo},
    {"telnet_timeout=", "CBoxTelnetTimeout", K::kCombo},
    {"80211a_iapp_status=", "CBoxLoadBalance", K::kCombo},
    {"80211g_iapp_status=", "CBoxLoadBalance", K::kCombo},
    {"80211a_iapp_stano=", "EdUserLimit", K::kEdit, 2},
    {"80211g_iapp_stano=", "EdUserLimit", K::kEdit, 2},
    {"ikcp_status=", "CBoxLinkIntegrity", K::kCombo},
    {"80211a_auth_type=", "CBox11aAuthType", K::kCombo},
    {"80211a_wep_status=", "CBox11aWepStatus", K::kCombo},
    {"80211a_channel=", "CBox11aChannel", K::kCombo},
    {"80211a_rate=", "CBox11aRate", K::kCombo},
    {"80211a_tx_power=", "CBox11aTxPower", K::kCombo},
    {"80211a_ssid=", "Ed11aSSid", K::kEdit, 32},
    {"80211a_beacon_interval=", "Ed11aBconInterval", K::kEdit, 4},
    {"80211a_dtim=", "Ed11aDtim", K::kEdit, 3},
    {"80211a_frag_threshold=", "Ed11aFragThreshold", K::kEdit, 4},
    {"80211a_rts_threshold=", "Ed11aRtsThreshold", K::kEdit, 4},
    {"80211a_unipkt_sta2sta=", "CBox11aUnipkt_sta2sta", K::kCombo},
    {"80211a_broadpkt_ap2sta=", "CBox11aBroadpkt_ap2sta", K::kCombo},
    {"80211a_active_key_index=", "CBox11aKeyIdx", K::kCombo},
    {"80211a_ssid_suppress=", "CBox11aSSIDSuppress", K::kCombo},
    {"80211a_radio_wave=", "CBox11aRadioWave", K::kCombo},
    {"80211a_xr=", "CBox11aXR", K::kCombo},
    {"80211a_channel_scan=", "CBox11aAutoChannelScan", K::kCombo},
    {"80211a_wep_key1=", "Ed11aWepKey1", K::kMaskEdit},
    {"80211a_wep_key2=", "Ed11aWepKey2", K::kMaskEdit},
    {"80211a_wep_key3=", "Ed11aWepKey3", K::kMaskEdit},
    {"80211a_wep_key4=", "Ed11aWepKey4", K::kMaskEdit},
    {"80211a_acl_mode=", "CBox11aAclMode", K::kCombo},
    {"80211a_ap_mode=", "CBox11aAPMode", K::kCombo},
    {"80211a_supera=", "CBox11aSuperA", K::kCombo},
    {"80211a_root_mac_set=", "Ed11aRootMac", K::kMaskEdit},  // MAC mask set later
    {"80211a_passphrase=", "Ed11aPassPhrase", K::kEdit, 63},
    {"80211a_cipher_type=", "CBox11aCipherType", K::kCombo},
    {"80211a_group_key_update_interval=", "Ed86cPduLfsYbwLjbjqhf", K::kEdit, 7},
    {"80211g_bg_mode=", "CBoxbgMode11g", K::kCombo},
    {"80211g_channel=", "CBox11bChannel", K::kCombo},
    {"80211g_rate=", "CBox11bRate", K::kCombo},
    {"80211g_tx_power=", "CBox11bTxPower", K::kCombo},
    {"80211g_ssid=", "Ed11bSSid", K::kEdit, 32},
    {"80211g_beacon_interval=", "Ed11bBconInterval", K::kEdit, 4},
    {"80211g_dtim=", "Ed11bDtim", K::kEdit, 3},
    {"80211g_frag_threshold=", "Ed11bFragThreshold", K::kEdit, 4},
    {"80211g_rts_threshold=", "Ed11bRtsThreshold", K::kEdit, 4},
    {"80211g_unipkt_sta2sta=", "CBox11bUnipkt_sta2sta", K::kCombo},
    {"80211g_broadpkt_ap2sta=", "CBox11bBroadpkt_ap2sta", K::kCombo},
    {"80211g_active_key_index=", "CBox11gKeyIdx", K::kCombo},
    {"80211g_ssid_suppress=", "CBox11gSSIDSuppress", K::kCombo},
    {"80211g_superg=", "CBox11gSuperG", K::kCombo},
    {"80211g_radio_wave=", "CBox11gRadioWave", K::kCombo},
    {"80211g_xr=", "CBox11gXR", K::kCombo},
    {"80211g_channel_scan=", "CBox11gAutoChannelScan", K::kCombo},
    {"80211g_auth_type=", "CBox11gAuthType", K::kCombo},
    {"80211g_wep_status=", "CBox11gWepStatus", K::kCombo},
    {"80211g_wep_key1=", "Ed11gWepKey1", K::kMaskEdit},
    {"80211g_wep_key2=", "Ed11gWepKey2", K::kMaskEdit},
    {"80211g_wep_key3=", "Ed11gWepKey3", K::kMaskEdit},
    {"80211g_wep_key4=", "Ed11gWepKey4", K::kMaskEdit},
    {"80211g_acl_mode=", "CBox11bAclMode", K::kCombo},
    {"80211g_ap_mode=", "CBox11gAPMode", K::kCombo},
    {"80211g_root_mac_set=", "Ed11gRootMac", K::kMaskEdit},  // MAC mask set later
    {"80211g_passphrase=", "Ed11gPassPhrase", K::kEdit, 63},
    {"80211g_cipher_type=", "CBox11gCipherType", K::kCombo},
    {"80211g_group_key_update_interval=", "Ed70bBkpIrqGfjWdoqtub", K::kEdit, 7},
    {"80211g_domain_name_server_ip_address=", "Panel11gDNSIP", K::kAddressPanel},
    {"80211g_domain_name_server=", "Ed11gDNS", K::kEdit, 32},
    {"80211g_radius_server=", "Ed11gRadiusServer", K::kAddressPanel},
    {"80211g_radius_port=", "Ed11gRadiusPort", K::kEdit, 5},
    {"80211g_radius_secret=", "Ed11gRadiusSecret", K::kEdit, 64},
    {"dhcps_status=", "CBoxDHCPSvrControl", K::kCombo},
    {"dhcps_dynamic_entry=", "EdDynaPool", K::kEdit, 256},
    {"sys_log_sys_level=", "CBoxSystem", K::kCombo},
    {"sys_log_wireless_level=", "CBoxWireless", K::kCombo},
    {"sys_log_notice_level=", "CBoxNotice", K::kCombo},
    // One set of octets, 0 to 255 each: an unset server reads "0.0.0.0" and
    // must survive being tabbed through.
    {"log_server_ip=", "PSyslogIP", K::kMaskPanel},
    {"snmp_status=", "CBoxSNMPStatus", K::kCombo},
    {"snmp_public_community=", "EdPublicstream", K::kEdit, 10},
    {"snmp_private_community=", "EdPivatestream", K::kEdit, 10},
    {"auto_diversity=", "CBoxAutoDiver11a", K::kCombo},
    {"auto_diversity=", "CBoxAutoDiver11g", K::kCombo},
    // Shows "0.0.0.0" from the start, so its octets take 0 to 255 as well.
    {"sntp_server_ip=", "PanelSNTPip", K::kMaskPanel},
    {"sntp_daylight_saving =", "CBoxDaySave", K::kCombo},
    {"sntp_tzone_idx=", "CBoxSNTPtime", K::kCombo},
    {"sntp_local_time=", "EdSNTPltime", K::kEdit, 60},
    {"80211a_wmm=", "CBoxWMM11a", K::kCombo},
    {"80211g_wmm=", "CBoxWMM11g", K::kCombo},
    {"80211g_preamble=", "CBoxpreamble11g", K::kCombo},
    {"80211g_account_mode=", "Ed11gAccMode", K::kCombo},
    {"80211g_account_server=", "Ed11gMAccServer", K::kAddressPanel},
    {"80211g_account_port=", "Ed11gMAccPort", K::kEdit, 5},
    {"80211g_account_server=", "Ed11gAccServer", K::kAddressPanel},
    {"80211g_account_port=", "Ed11gAccPort", K::kEdit, 5},
    {"smtp_server_ip=", "PSMTPserverIP", K::kMaskPanel},
    {"smtp_sender=", "EdtSMTPsender", K::kEdit, 63},
    {"smtp_recipient=", "EdtSMTPrecipient", K::kEdit, 63},
};
// clang-format on

// The check groups in registration order, kGroups[n - 1] being group n: the box,
// then the controls it enables; a panel brings its child controls.
struct GroupRow {
  // Must name a TCheckBox; AddGroups throws for a control of another class.
  const char* box;
  // An initializer_list only refers to its array. Here the array lives as long as the row, because
  // the rows are aggregate-initialized at namespace scope; a GroupRow filled by assignment from a
  // temporary list would be left dangling.
  std::initializer_list<const char*> members;
};

// FormCreate picks these rows by number, as kBindings is picked too. A row inserted in the middle
// shifts the number of each row after it, so the ranges in FormCreate have to be changed together
// with the table. Appending a row does nothing until a range covers it.
const GroupRow kGroups[] = {
    {"Chk11aWireless",
     {"CBox11aRate", "CBox11aTxPower", "Ed11aBconInterval", "Ed11aDtim", "Ed11aFragThreshold",
      "Ed11aRtsThreshold", "CBox11aSSIDSuppress", "CBox11aSuperA", "CBox11aRadioWave"}},
    {"Chk11gWireless",
     {"CBox11bRate", "CBox11bTxPower", "Ed11bBconInterval", "Ed11bDtim", "Ed11bFragThreshold",
      "Ed11bRtsThreshold", "CBox11gSSIDSuppress", "CBox11gSuperG", "CBox11gRadioWave",
      "CBoxbgMode11g", "CBoxWMM11g", "CBoxAutoDiver11g", "CBox11gAutoChannelScan",
      "CBoxpreamble11g"}},
    {"ChkRemoteSyslogStatus", {"PSyslogIP"}},
    {"ChkDHCPSvrControl", {"CBoxDHCPSvrControl"}},
    {"ChkDynaPool",
     {"DynaIP", "EdDynaRange", "DynaSubMask", "DynaGateway", "DynaWins", "DynaDNS",
      "EdDynaDomainName", "EdLeaseTime", "CBoxDynaStatus", "EdDynaPool"}},
    {"ChkStaticPool", {"StaticPoolPanel", "LVStaticPool"}},
    {"ChkDeviceName", {"EdDeviceName"}},
    {"ChkIP", {"PanelIP"}},
    {"CheIPMask", {"PanelMask"}},
    {"CheaSSID", {"Ed11aSSid"}},
    {"ChegSSID", {"Ed11bSSid"}},
    {"CheaChannel", {"CBox11aChannel"}},
    {"ChegChannel", {"CBox11bChannel"}},
    {"ChkGateway", {"PanelGateway"}},
    {"ChkDhcpCliStatus", {"CBoxDhcpCliStatus"}},
    {"Chk11a11bConnection", {"CBox11a11bConnection"}},
    {"ChkLoadBalance", {"CBoxLoadBalance"}},
    {"ChkUserLimit", {"EdUserLimit"}},
    {"ChkLinkIntegrity", {"CBoxLinkIntegrity"}},
    {"Chk11aUnipkt_sta2sta", {"CBox11aUnipkt_sta2sta"}},
    {"Chk11aBroadpkt_ap2sta", {"CBox11aBroadpkt_ap2sta"}},
    {"Chk11aAclMode",
     {"CBox11aAclMode", "Ed11aAclMac", "LB11aAclMac", "Btn11aAclMacAdd", "Btn11aAclMacDel"}},
    {"Chk11aAPMode",
     {"CBox11aAPMode", "Ed11aRemoteAPMac", "LB11aRemoteAPMac", "Btn11aRemoteAPMacAdd",
      "Btn11aRemoteAPMacDel", "Ed11aRootMac"}},
    {"Chk11aWPA", {"Ed11aPassPhrase", "CBox11aCipherType", "Ed86cPduLfsYbwLjbjqhf"}},
    {"Chk11bUnipkt_sta2sta", {"CBox11bUnipkt_sta2sta"}},
    {"Chk11bBroadpkt_ap2sta", {"CBox11bBroadpkt_ap2sta"}},
    {"Chk11bAclMode",
     {"CBox11bAclMode", "Ed11bAclMac", "LB11bAclMac", "Btn11bAclMacAdd", "Btn11bAclMacDel"}},
    {"Chk11gAPMode",
     {"CBox11gAPMode", "Ed11gRemoteAPMac", "LB11gRemoteAPMac", "Btn11gRemoteAPMacAdd",
      "Btn11gRemoteAPMacDel", "Ed11gRootMac"}},
    {"Chk11gWPA", {"Ed11gPassPhrase", "CBox11gCipherType", "Ed70bBkpIrqGfjWdoqtub"}},
    {"ChkSMTPstatus", {"PSMTPserverIP", "EdtSMTPsender", "EdtSMTPrecipient"}},
};

// MAC address edits: six groups of two hex digits joined by ':'.
constexpr char kMacSeparator = ':';
constexpr int kMacGroups = 6;

// Throws and never returns, so code after a failed check may use the checked pointer without
// testing it again.
[[noreturn]] void WiringFault(const std::string& what) { throw Exception(what); }

// Splits at each comma and keeps empty pieces: "a,,b" gives "a", "" and "b", a trailing comma adds
// an empty last item, and an empty text gives one empty item. There is no escape, so an item
// cannot contain a comma, and blanks are kept. The text must not be null.
std::vector<std::string> SplitItems(const char* text) {
  std::vector<std::string> items;
  std::string item;
  for (const char* p = text; *p; ++p) {
    if (*p == ',') {
      items.push_back(item);
      item.clear();
    } else {
      item += *p;
    }
  }
  items.push_back(item);
  return items;
}

// Each column is written as caption:width, so "Name:80,Type:60" makes two columns.
void AddColumns(TListView* list, const char* columns) {
  for (const std::string& column : SplitItems(columns)) {
    // Searching from the right lets the caption itself hold a colon: "A:B:80" gives the caption
    // "A:B" and the width 80.
    const size_t colon = column.rfind(':');
    if (colon == std::string::npos) WiringFault("Bad column " + column);
    // A width that does not start with a number makes std::stoi throw its own exception, not the
    // Exception of WiringFault.
    list->AddColumn(column.substr(0, colon), std::stoi(column.substr(colon + 1)));
  }
}

// The row's design state, before any handler is wired.
void ApplyDesign(TControl* control, const ControlRow& row) {
  // A tab sheet skips the row's bounds and caption; the rest of the row still applies to it.
  const bool sheet = dynamic_cast<TTabSheet*>(control) != nullptr;
  if (!sheet) {
    const ControlBounds& b = row.bounds;
    control->SetBounds(b.left, b.top, b.width, b.height);
    if (row.caption) control->SetCaption(row.caption);
  }
  // Null for a control that is not an edit. The text, length and password settings below each test
  // it, so such a setting on the wrong class stops the build.
  auto* edit = dynamic_cast<TCustomEdit*>(control);
  if (row.text) {
    if (!edit) WiringFault(std::string("No text for ") + row.name);
    edit->SetText(row.text);
  }
  if (row.items) {
    // Combo boxes and list boxes have no shared base used here, so each is tried in turn.
    // DesignItems splits the same string, so both give the same items.
    if (auto* box = dynamic_cast<TComboBox*>(control)) {
      box->SetItems(SplitItems(row.items));
    } else if (auto* list = dynamic_cast<TListBox*>(control)) {
      list->SetItems(SplitItems(row.items));
    } else {
      WiringFault(std::string("No items for ") + row.name);
    }
  }
  if (auto* list = dynamic_cast<TListView*>(control)) {
    if (row.columns) AddColumns(list, row.columns);
    // Set for each list view, with or without columns in its row.
    list->SetRowSelect(true);
  }
  control->Tag = row.tag;
  if (row.maxLength) {
    if (!edit) WiringFault(std::string("No length for ") + row.name);
    edit->SetMaxLength(row.maxLength);
  }
  if (row.flags & kPassword) {
    if (!edit) WiringFault(std::string("No password character for ") + row.name);
    edit->SetPasswordChar('*');
  }
  // Setting the check here, before WireHandlers has run, means no click handler of the form can
  // react while later controls are still missing.
  if (row.flags & kChecked) {
    if (auto* box = dynamic_cast<TCheckBox*>(control)) {
      box->SetChecked(true);
    } else if (auto* radio = dynamic_cast<TRadioButton*>(control)) {
      radio->SetChecked(true);
    }
  }
  if (row.flags & kDisabled) control->SetEnabled(false);
  if (row.flags & kHidden) control->SetVisible(false);
}

// Looks the name up and reports a misspelled one together with the control that asked for it, so
// the faulty table row can be found from the message. Whether the handler has the right shape is
// left to the caller.
const FormHandler& Handler(const char* name, const char* control) {
  const FormHandler* h = FindFormHandler(name);
  if (!h) WiringFault(std::string("Unknown handler ") + name + " of " + control);
  return *h;
}

std::function<void(TControl*)> SenderHandler(F* form, const char* name, const char* control) {
  const FormHandler& h = Handler(name, control);
  // The name exists but belongs to a key press or row selection handler, whose signature does not
  // fit a plain event.
  if (!h.onSender) WiringFault(std::string("Wrong handler kind ") + name + " of " + control);
  // The member pointer is copied out, so the callback does not depend on the table entry. The form
  // is captured as a bare pointer, so the callback must not run once the form is gone.
  auto member = h.onSender;
  return [form, member](TControl* sender) { (form->*member)(sender); };
}

// Wires the row's handlers; an event the control does not have is a wiring
// fault.
void WireHandlers(F* form, TControl* control, const ControlRow& row) {
  // Throws through WiringFault. The uses below of a pointer that was just tested for null rely on
  // it not returning.
  auto noEvent = [&](const char* event) {
    WiringFault(std::string("No ") + event + " on " + row.name);
  };
  if (row.onClick) {
    // Resolved before the control's class is looked at, so an unknown name is reported first even
    // when the control has no such event.
    auto handler = SenderHandler(form, row.onClick, row.name);
    if (auto* c = dynamic_cast<TButton*>(control)) {
      c->OnClick = handler;
    } else if (auto* box = dynamic_cast<TCheckBox*>(control)) {
      box->OnClick = handler;
    } else if (auto* radio = dynamic_cast<TRadioButton*>(control)) {
      radio->OnClick = handler;
    } else if (auto* list = dynamic_cast<TListBox*>(control)) {
      list->OnClick = handler;
    } else {
      noEvent("OnClick");
    }
  }
  if (row.onChange) {
    auto handler = SenderHandler(form, row.onChange, row.name);
    if (auto* edit = dynamic_cast<TCustomEdit*>(control)) {
      edit->OnChange = handler;
    } else if (auto* box = dynamic_cast<TComboBox*>(control)) {
      box->OnChange = handler;
    } else if (auto* pages = dynamic_cast<TPageControl*>(control)) {
      pages->OnChange = handler;
    } else {
      noEvent("OnChange");
    }
  }
  // Exit and enter belong to TControl itself, so these two need no cast and cannot meet a control
  // without the event.
  if (row.onExit) control->OnExit = SenderHandler(form, row.onExit, row.name);
  if (row.onEnter) control->OnEnter = SenderHandler(form, row.onEnter, row.name);
  if (row.onMouseUp) {
    auto* box = dynamic_cast<TCheckBox*>(control);
    if (!box) noEvent("OnMouseUp");
    box->OnMouseUp = SenderHandler(form, row.onMouseUp, row.name);
  }
  if (row.onKeyPress) {
    // Goes through Handler directly, not SenderHandler, because the handler also takes the
    // character. It gets it by reference, so it can change the key for the edit.
    const FormHandler& h = Handler(row.onKeyPress, row.name);
    auto* edit = dynamic_cast<TCustomEdit*>(control);
    if (!edit) noEvent("OnKeyPress");
    if (!h.onKey) WiringFault(std::string("Wrong handler kind ") + h.name);
    auto member = h.onKey;
    edit->OnKeyPress = [form, member](TControl* sender, char& key) {
      (form->*member)(sender, key);
    };
  }
  if (row.onSelectItem) {
    const FormHandler& h = Handler(row.onSelectItem, row.name);
    auto* list = dynamic_cast<TListView*>(control);
    if (!list) noEvent("OnSelectItem");
    // Checks that the entry really is a row selection handler; calling through a null member
    // pointer would be undefined behaviour.
    if (!h.onSelect) WiringFault(std::string("Wrong handler kind ") + h.name);
    auto member = h.onSelect;
    list->OnSelectItem = [form, member](TControl* sender, TListItem* item, bool selected) {
      (form->*member)(sender, item, selected);
    };
  }
}

template <class T>
T* Named(const TForm* form, const char* name) {
  // The name must belong to a control that is already built and is a T. With T = TControl, as for
  // group members, the class is left open.
  T* control = form->Find<T>(name);
  // A bound or grouped control of an unexpected class is a wiring fault of
  // the same kind the base reports for it.
  if (!control) WiringFault("Unknown Control class!");
  return control;
}

// The program folder: the main window's, or this program's own while no
// main window is installed (a form made on its own).
std::string ProgramFolder() { return ConfigHost() ? ConfigHost()->ExeDir() : ProgramDir(); }

// Checks or unchecks the box (its click runs when the state changes), then
// runs the handler as the rules ask.
void SetCheckedThenRun(TCheckBox* box, bool checked, const std::function<void()>& run) {
  // If the state changes, the box's own click handler runs and then the passed one as well; if the
  // box already has that state, only the passed one runs. The handler must therefore give the same
  // result when it runs twice in a row.
  box->SetChecked(checked);
  run();
}

}  // namespace

// Reads the items from the tables, so it needs no form and shows the design list even after rules
// have changed a combo box. The name must match exactly. An unknown name and a row without items
// both give an empty list.
std::vector<std::string> DesignItems(const std::string& name) {
  auto find = [&](std::span<const ControlRow> rows) -> const ControlRow* {
    // Returns a pointer into the rows, which is used after the span is gone; the page functions
    // must therefore return rows that stay in memory.
    for (const ControlRow& row : rows)
      if (name == row.name) return &row;
    return nullptr;
  };
  const ControlRow* row = find(kPageControl);
  for (auto page : kPages)
    if (!row) row = find(page());
  if (!row) row = find(kButtons);
  return row && row->items ? SplitItems(row->items) : std::vector<std::string>();
}

// The order of the steps counts. Timer2 must exist before the controls, because PageConfigChange
// uses it without a null test. The controls must exist before DoCreate, because FormCreate looks
// them up by name, and OnCreate must be set before DoCreate for FormCreate to be reached.
TConfig_KXR_3460::TConfig_KXR_3460(QWidget* owner) : TConfig_Form(owner, "Config_KXR_3460") {
  SetCaption("KXR-3460AP");
  SetClientSize(kClientWidth, kClientHeight);
  SetBorderStyle(bsSingle);
  SetBorderIcons(true, false, false);
  Timer2 = std::make_unique<Timer>();
  Timer2->SetInterval(kClientInfoIntervalMs);
  // Stays off until PageConfigChange finds the "Client Info" page active.
  Timer2->SetEnabled(false);
  Timer2->OnTimer = [this] { Timer2Timer(nullptr); };
  BuildControls();
  OnCreate = [this](TControl* sender) { FormCreate(sender); };
  OnCloseQuery = [this](TControl* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
  // Whenever the form hides (Apply hides it before the write), the client
  // list fetch stops: a tick during the write would mark the row again.
  OnHide = [this](TControl*) { Timer2->SetEnabled(false); };
  // Centred on the window that opens it (the main window), else the screen.
  OnShow = [this](TControl*) {
    // May be null when no window of the program is active. If this form is itself the active
    // window, null is passed on, since it cannot be centred on itself.
    QWidget* opener = QApplication::activeWindow();
    CenterOver(opener != this ? opener : nullptr);
  };
  DoCreate();
}

// Stops the timer in the body, while the members its tick works on still exist; they are destroyed
// after the body ends.
TConfig_KXR_3460::~TConfig_KXR_3460() {
  DoDestroy();
  if (Timer2) Timer2->SetEnabled(false);
}

// Makes the controls table by table. One name map spans all tables, so a row may sit on a control
// from an earlier table, but a parent must come before its children. This is why the page control
// is built first, then the pages, then the buttons.
void TConfig_KXR_3460::BuildControls() {
  std::unordered_map<std::string, QWidget*> widgets;
  auto build = [&](std::span<const ControlRow> rows) {
    for (const ControlRow& row : rows) {
      QWidget* parent = this;
      // An empty parent name puts the control directly on the form; the pointer itself must not be
      // null.
      if (*row.parent) {
        auto it = widgets.find(row.parent);
        if (it == widgets.end()) WiringFault(std::string("Unknown parent of ") + row.name);
        parent = it->second;
      }
      TControl* control = row.make(*this, parent, row);
      if (!control) WiringFault(std::string("Cannot make ") + row.name);
      // emplace leaves an existing entry alone and reports false. Names must be unique across the
      // whole form, because bindings, groups and DesignItems find controls by name alone.
      if (!widgets.emplace(row.name, control->Widget()).second) {
        WiringFault(std::string("Two controls named ") + row.name);
      }
      // Design state first, handlers second: the other order would let the starting text or check
      // fire rules on a form that is only partly built.
      ApplyDesign(control, row);
      WireHandlers(this, control, row);
    }
  };
  build(kPageControl);
  for (auto page : kPages) build(page());
  build(kButtons);
  // Needs the button that the last build call has just made.
  BtnExit->Cancel = true;
  BtnExit->ModalResult = mrCancel;
}

// Registers bindings first to last, counted from 1 with both ends included: BindRows(30, 57) takes
// kBindings[29] to kBindings[56]. The range is not checked, so it must stay within 1 to 100. Each
// control must already be built and be of the class its kind asks for.
void TConfig_KXR_3460::BindRows(int first, int last) {
  for (int n = first; n <= last; ++n) {
    const BindingRow& b = kBindings[n - 1];
    switch (b.kind) {
      case K::kEdit:
        BindEdit(b.key, Named<TEdit>(this, b.control), b.maxLength);
        break;
      case K::kMaskEdit:
        BindMaskEdit(b.key, Named<TMaskEdit>(this, b.control), ' ', 0);
        break;
      case K::kCombo:
        BindComboBox(b.key, Named<TComboBox>(this, b.control));
        break;
      case K::kAddressPanel:
        BindAddressPanel(b.key, Named<TPanel>(this, b.control));
        break;
      case K::kMaskPanel:
        BindMaskPanel(b.key, Named<TPanel>(this, b.control));
        break;
    }
  }
}

// Counts like BindRows, from 1 with both ends included; AddGroups(1, 1) registers one group. Valid
// numbers are 1 to 30. An unknown member name throws before the group is added.
void TConfig_KXR_3460::AddGroups(int first, int last) {
  for (int n = first; n <= last; ++n) {
    const GroupRow& g = kGroups[n - 1];
    std::vector<TControl*> members;
    for (const char* name : g.members) members.push_back(Named<TControl>(this, name));
    CheckGroups->AddGroup(Named<TCheckBox>(this, g.box), members);
  }
}

// Gives the edit the form of six byte groups with colons, such as 00:11:22:33:44:55. FormCreate
// also applies it to the two root MAC edits, after their bindings have set a plain mask.
void TConfig_KXR_3460::MacMask(TMaskEdit* edit) {
  MacConstraints->SetByteMask(edit, kMacSeparator, kMacGroups);
}

// Runs once, after the controls are built. Bindings and groups are registered in alternating
// ranges that together cover 1 to 100 and 1 to 30 without gaps or repeats. A changed range must
// keep that cover and the order, because the groups' starting states depend on it.
void TConfig_KXR_3460::FormCreate(TControl*) {
  PageConfig->SetActivePage(TabShtComm);
  const std::string folder = ProgramFolder();
  std::vector<std::string> notes;
  // The file names are appended directly, so the folder must end with a separator. Problems are
  // collected as notes and reach the log only if a main window is installed; without one they are
  // dropped.
  LoadFormTexts(this, folder + "system.ini", "Config_KXR_3460", folder + "bmp", &notes);
  if (ConfigHost()) {
    for (const std::string& note : notes) ConfigHost()->LogMessage(note);
  }

  BindRows(1, 29);
  AddGroups(1, 1);
  BindRows(30, 57);
  AddGroups(2, 2);
  BindRows(58, 80);
  AddGroups(3, 3);
  BindRows(81, 83);
  // No binding covers these five panels, so their octets are made here directly. It happens before
  // AddGroups(4, 6) so that they are in place when group 5, ChkDynaPool, takes the panels as
  // members.
  EditConstraints->BuildAddressPanel(DynaIP);
  EditConstraints->BuildMaskPanel(DynaSubMask);
  EditConstraints->BuildAddressPanel(DynaGateway);
  EditConstraints->BuildMaskPanel(DynaWins);
  EditConstraints->BuildMaskPanel(DynaDNS);
  AddGroups(4, 6);
  // Every MAC edit, the root MAC edits included, is shaped by the MAC
  // constraint object, whose hex filter no WEP key setting switches off.
  for (TMaskEdit* mac :
       {Ed11aAclMac, Ed11bAclMac, Ed11aRemoteAPMac, Ed11gRemoteAPMac, Ed11aRootMac, Ed11gRootMac}) {
    MacMask(mac);
  }
  AddGroups(7, 29);
  BindRows(84, 86);
  // Binding 86 in the call above sets up this panel, so the address can be set only after it.
  EditConstraints->SetPanelAddress(PanelSNTPip, "0.0.0.0");
  BindRows(87, 92);

  // The Multi-SSID editor's start.
  CBoxEthernet->SetItemIndex(0);
  // Starts each choice at its first item. The key type rule is run by hand further down, after the
  // groups are checked, and so does not depend on SetItemIndex raising an event.
  CBoxMIndex->SetItemIndex(0);
  EditConstraints->BuildAddressPanel(Ed11gMRadiusServer);
  CBoxMSecru->SetItemIndex(0);
  CBoxKeyType->SetItemIndex(0);
  CBoxKeySize->SetItemIndex(0);
  CBoxKeyIndex->SetItemIndex(0);
  EdSSID->SetText("");
  EdGroupID->SetText("");

  // Reaches groups 1 to 29, the ones registered so far. The Multi-SSID box is cleared straight
  // after it, and the IP box near the end, so moving this call later would undo both.
  CheckAllGroups();
  ChkMultiSSIDver->SetChecked(false);
  CBoxKeyTypeChange(CBoxKeyType);

  // Registered after CheckAllGroups: "SMTP" keeps its design state
  // (unchecked) while its members stay enabled.
  BindRows(93, 100);
  // Follows its bindings because PSMTPserverIP, a member of this group, is set up by binding 98.
  AddGroups(30, 30);

  // Comes after the last binding and group, since the rules it runs read and switch controls from
  // several pages.
  RefreshDependentControls();

  // CheckAllGroups has run before this, so the box is cleared here and its group applied, which
  // makes PanelIP follow. A disabled box is left as it is.
  if (ChkIP->Enabled()) {
    SetCheckedThenRun(ChkIP, false, [this] { CheckGroups->GroupClick(ChkIP); });
  }
  // Hides three tabs but does not remove their controls, so code can go on using them;
  // LBoxCfgFile, for one, holds the outgoing text.
  PageConfig->SetTabVisible(TabShtConst, false);
  PageConfig->SetTabVisible(TabFileView, false);
  PageConfig->SetTabVisible(TabShtSiteSurvey, false);
}

// Calls the handlers directly with their own controls as sender, so the rules run even when no
// value has changed. It also checks both authentication boxes, whatever state they had before.
void TConfig_KXR_3460::RefreshDependentControls() {
  CBox11aAPModeChange(CBox11aAPMode);
  CBox11gAPModeChange(CBox11gAPMode);
  SetCheckedThenRun(Chk11aAuthType, true, [this] { Chk11aAuthTypeClick(Chk11aAuthType); });
  SetCheckedThenRun(Chk11gAuthType, true, [this] { Chk11gAuthTypeClick(Chk11gAuthType); });
  CBox11aAuthTypeChange(CBox11aAuthType);
  CBox11gAuthTypeChange(CBox11gAuthType);
  CBox11aAclModeChange(CBox11aAclMode);
  CBox11bAclModeChange(CBox11bAclMode);
  // The Super mode combo is a member of this box's group, so its rule is skipped while the group
  // is switched off.
  if (Chk11aWireless->Checked()) CBox11aSuperAChange(CBox11aSuperA);
  if (Chk11gWireless->Checked()) CBox11gSuperGChange(CBox11gSuperG);
}

// Save is shown in each mode, so it has no parameter. Exit and the two check buttons are not
// touched here and keep their state.
void TConfig_KXR_3460::ShowModeButtons(bool apply, bool refresh, bool open) {
  BtnWriteConfig->SetVisible(apply);
  BtnReadConfig->SetVisible(refresh);
  BtnOpenConfig->SetVisible(open);
  BtnSaveConfig->SetVisible(true);
}

// The mode for one device, with Apply, Refresh and Open all shown. The name and IP boxes become
// available again after the mode for several devices, but their checks are not restored.
void TConfig_KXR_3460::ShowAsDeviceConfiguration() {
  Record("ShowAsDeviceConfiguration");
  SetCaption("Device Configuration");
  ShowModeButtons(true, true, true);
  ChkDeviceName->SetEnabled(true);
  ChkIP->SetEnabled(true);
}

// The mode for several devices at once: Apply and Open without Refresh.
void TConfig_KXR_3460::ShowAsMultipleDeviceConfiguration() {
  Record("ShowAsMultipleDeviceConfiguration");
  SetCaption("Mutilple Device Configuration");
  ShowModeButtons(true, false, true);
  // One name and one address cannot serve several devices.
  for (TCheckBox* box : {ChkDeviceName, ChkIP}) {
    // Each box is enabled while it is cleared and its group applied, and disabled again after the
    // loop. The user then cannot check it, and the device name and address edits follow the
    // cleared box even if it was already unchecked.
    box->SetEnabled(true);
    SetCheckedThenRun(box, false, [this, box] { CheckGroups->GroupClick(box); });
  }
  ChkDeviceName->SetEnabled(false);
  ChkIP->SetEnabled(false);
  CheIPMask->SetEnabled(false);
}

// Offers Refresh and Save, without Apply or Open. Enabling the three boxes lifts the lock set by
// the mode for several devices; their checks stay as they are.
void TConfig_KXR_3460::ShowAsReadConfigurations() {
  Record("ShowAsReadConfigurations");
  SetCaption("Read Configurations");
  ShowModeButtons(false, true, false);
  for (TCheckBox* box : {ChkDeviceName, ChkIP, CheIPMask}) box->SetEnabled(true);
}

// Offers Open and Save, without Apply or Refresh, and frees the same three boxes.
void TConfig_KXR_3460::ShowAsEditConfigurations() {
  Record("ShowAsEditConfigurations");
  SetCaption("Edit Configurations");
  ShowModeButtons(false, false, true);
  for (TCheckBox* box : {ChkDeviceName, ChkIP, CheIPMask}) box->SetEnabled(true);
}

void TConfig_KXR_3460::PageConfigChange(TControl*) {
  // Also switches the timer off when the user moves to another page, so the fetch repeats only
  // while the client lists are in view.
  Timer2->SetEnabled(PageConfig->ActivePage() == TabShtClientInfo);
  // The tick runs once at once: on "Client Info" the lists come now, not in
  // 20 s; on any other page the tick does nothing.
  if (Timer2->OnTimer) Timer2->OnTimer();
}

// Never refuses to close; it only makes sure that no further fetch starts.
void TConfig_KXR_3460::FormCloseQuery(TControl*, bool& canClose) {
  Timer2->SetEnabled(false);
  canClose = true;
}

// The base stores the control's value first; the copy below depends on that, as it takes the
// finished line. Leaving CBoxAutoDiver11g, for example, updates its own "auto_diversity" line and
// then the one of CBoxAutoDiver11a. The text shown in the other control is not changed here.
void TConfig_KXR_3460::ExitControl(TControl* sender) {
  TConfig_Form::ExitControl(sender);
  const int index = BindingList->IndexOfObject(sender);
  // The sender has no binding, so there is no line to copy.
  if (index < 0) return;
  const std::string name = BindingList->Names(index);
  const std::string line = BindingList->Strings(index);
  for (int i = 0; i < BindingList->Count(); ++i) {
    // Compares names without regard to ASCII case and copies the whole line, name included. For a
    // key with a single binding nothing matches and the list stays as it is.
    if (i != index && SameTextAscii(BindingList->Names(i), name)) BindingList->SetStrings(i, line);
  }
}
