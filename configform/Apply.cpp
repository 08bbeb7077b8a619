// Apply: the form's settings checked in a fixed order, then handed to the
// main window's write driver. The first check that fails shows one message
// and ends Apply with the form open; a warning shows and Apply goes on.
// What the steps before a stop changed stays (the rewritten bound lines,
// the rogue security bits, keys converted to hex, the Multi-SSID step's
// changes). Only a run that passes every step writes anything.
#include <QApplication>
#include <QWidget>
#include <initializer_list>
#include <string>
#include <vector>

#include "config/ConfigHost.h"
#include "config/ConfigWords.h"
#include "config/Convert.h"
#include "config/DeviceRows.h"
#include "config/EditConstraintExt.h"
#include "config/PoolChecks.h"
#include "configform/KXR_3460.h"
#include "ui/Prompter.h"

namespace {

using F = TConfig_KXR_3460;

// "DHCP Server" in PageConfig's page order.
constexpr int kDhcpServerPage = 6;
// What a refused lease time is reset to, in seconds.
constexpr const char* kLeaseReset = "60";
// UDP ports of the RADIUS and accounting servers.
constexpr int kMinPort = 1;
constexpr int kMaxPort = 65535;
// WPA pass phrase length, in bytes.
constexpr size_t kMinPassPhrase = 8;
constexpr size_t kMaxPassPhrase = 63;

constexpr const char* kBroadcastAddress = "255.255.255.255";
constexpr const char* kNoAddress = "0.0.0.0";

bool Stop(const std::string& message) {
  ShowMessage(message);
  return false;
}

bool IsPersonal(const std::string& auth) {
  return auth == "WPA-Personal" || auth == "WPA2-Personal" || auth == "WPA-Auto-Personal";
}

bool IsEnterprise(const std::string& auth) {
  return auth == "WPA-Enterprise" || auth == "WPA2-Enterprise" || auth == "WPA-Auto-Enterprise";
}

bool IsWds(const std::string& apMode) { return apMode == "WDS" || apMode == "WDS with AP"; }

// A whole number from minimum to maximum; anything else, the empty text
// included, is outside.
bool InRange(const std::string& text, int minimum, int maximum) {
  const int v = ConfigStrToIntDef(text, minimum - 1);
  return v >= minimum && v <= maximum;
}

// An accelerator clicks Apply without moving the focus, so the control
// being edited has not been left: its exit rule runs here as leaving it for
// the Apply button would run it (the control, then each container the
// button lies outside of). A rule that refuses the value has said so and
// asked for the focus back; Apply then goes no further.
bool LeaveFocusedControl(F& f) {
  QWidget* window = &f;
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr || focus->window() != window) return true;
  if (!focus->isVisible() || !focus->isEnabled()) return true;
  QWidget* target = f.BtnWriteConfig;
  for (TControl* c = TControl::Of(focus); c != nullptr && c->Widget() != window;
       c = c->ParentControl()) {
    if (c->Widget() == target || c->Widget()->isAncestorOf(target)) break;
    if (!c->OnExit) continue;
    const bool pendingBefore = RefocusPending();
    c->OnExit(c);
    if (!pendingBefore && RefocusPending()) return false;
  }
  return true;
}

// Steps 1 to 4. These texts travel as one quoted value each, so beyond
// plain ASCII they may hold no control character, nor a double quote unless
// the text travels as decimal codes.
bool FreeTextsPass(const F& f) {
  const bool coded = f.Captured.UseAsciiEncoding;
  const bool snmp = f.CBoxSNMPStatus->Text() == "Enable";
  const bool smtp = f.ChkSMTPstatus->Checked();
  const struct {
    bool checked;
    const TEdit* edit;
    const char* message;
  } checks[] = {
      {true, f.EdDeviceName, "Invalid value in Device name."},
      {snmp, f.EdPublicstream, "Invalid value in Public stream."},
      {snmp, f.EdPivatestream, "Invalid value in Private stream."},
      {true, f.Ed11aSSid, "Invalid value in 802.11a SSID."},
      {true, f.Ed11bSSid, "Invalid value in 802.11g SSID."},
      {smtp, f.EdtSMTPsender, "Invalid value in SMTP Sender."},
      {smtp, f.EdtSMTPrecipient, "Invalid value in SMTP recipient."},
  };
  for (const auto& c : checks) {
    if (c.checked && !IsQuotableConfigText(c.edit->Text(), coded)) return Stop(c.message);
  }
  return true;
}

// Steps 5 and 6, one band. The writer sends the band's captured pass
// phrase, so a Personal band's phrase as shown becomes the captured one:
// typed and never left, it still reaches the device.
bool PassPhrasePasses(const F& f, const TComboBox* auth, const TEdit* edit, std::string& captured) {
  if (!IsPersonal(auth->Text())) return true;
  const std::string text = edit->Text();
  if (text.size() < kMinPassPhrase || text.size() > kMaxPassPhrase) {
    return Stop("Valid pass phrase length is 8~63");
  }
  if (!IsQuotableConfigText(text, f.Captured.UseAsciiEncoding)) {
    return Stop("Invalid value in passphrase.");
  }
  captured = text;
  return true;
}

// Step 7: the one RADIUS configuration of both bands, on the 11g page. The
// secret is checked whatever the bands' types, as the Multi-SSID step
// captures it in every case.
bool SecurityServerPasses(const F& f) {
  if (IsEnterprise(f.CBox11aAuthType->Text()) || IsEnterprise(f.CBox11gAuthType->Text())) {
    if (!IsValidHostAddress(f.Ed11gRadiusServer->Text())) {
      return Stop("The Radius Server's IP is illegal.");
    }
    const bool accounting = f.Captured.AccountingSupported;
    const bool accountingOn = f.Ed11gAccMode->Text() == "Enable";
    if (accounting && accountingOn && !IsValidHostAddress(f.Ed11gAccServer->Text())) {
      return Stop("The Accounting server's IP is illegal.");
    }
    if (accounting) {
      const std::string port = f.Ed11gAccPort->Text();
      // Accounting in use needs a real port; otherwise only "0" is refused.
      if (accountingOn ? !InRange(port, kMinPort, kMaxPort) : port == "0") {
        return Stop("The range of Accounting Port is 1-65535.");
      }
    }
    if (!InRange(f.Ed11gRadiusPort->Text(), kMinPort, kMaxPort)) {
      return Stop("The range of Radius Port is (1-65535)");
    }
  }
  if (!IsQuotableConfigText(f.Ed11gRadiusSecret->Text(), f.Captured.UseAsciiEncoding)) {
    return Stop("Invalid value in Radius Secret.");
  }
  return true;
}

// Step 8: a WDS band needs its remote access points.
bool RemoteApListsPass(const F& f) {
  constexpr const char* kNeedMac = "Please input MAC Address.Format xx:xx:xx:xx:xx:xx(x:0-9;A-f)";
  if (IsWds(f.CBox11aAPMode->Text()) && f.LB11aRemoteAPMac->Count() == 0) return Stop(kNeedMac);
  if (IsWds(f.CBox11gAPMode->Text()) && f.LB11gRemoteAPMac->Count() == 0) return Stop(kNeedMac);
  return true;
}

// Step 9.
bool SmtpPasses(const F& f) {
  if (!f.Captured.SmtpSupported || !f.ChkSMTPstatus->Checked()) return true;
  if (!IsValidHostAddress(f.PSMTPserverIP->Text())) {
    return Stop("Invalid IP address in SMTP Server IP.");
  }
  if (f.EdtSMTPsender->Text().empty()) return Stop("You must input SMTP Sender!");
  if (f.EdtSMTPrecipient->Text().empty()) return Stop("You must input SMTP Recipient!");
  return true;
}

// Step 10: these bound lines take their controls' current texts.
void RewriteBoundLines(F& f) {
  const struct {
    const char* key;
    std::string text;
  } lines[] = {
      {"80211g_passphrase", f.Ed11gPassPhrase->Text()},
      {"80211a_channel", f.CBox11aChannel->Text()},
      {"80211a_supera", f.CBox11aSuperA->Text()},
      {"80211g_superg", f.CBox11gSuperG->Text()},
      {"80211a_ap_mode", f.CBox11aAPMode->Text()},
      {"80211g_ap_mode", f.CBox11gAPMode->Text()},
      {"80211g_xr", f.CBox11gXR->Text()},
      {"80211a_xr", f.CBox11aXR->Text()},
  };
  for (const auto& line : lines) {
    const int index = f.BindingList->IndexOfName(line.key);
    if (index >= 0) f.BindingList->SetStrings(index, std::string(line.key) + "=" + line.text);
  }
}

// The dynamic pool: the addresses prefix + first to prefix + first+range-1.
struct DynamicPool {
  std::string prefix;
  int first = 0;
  int range = 0;

  // A last octet that is no number, in an address of the pool's network,
  // raises the conversion error; an address of another network (or no
  // dotted address at all) is never in the pool.
  bool Holds(const std::string& address) const {
    const AddressTail tail = SplitAtLastDot(address);
    if (tail.prefix != prefix) return false;
    const int octet = ConfigStrToInt(tail.last);
    return octet >= first && octet < first + range;
  }
};

void ShowOnDhcpPage(F& f, TControl* control) {
  f.PageConfig->SetPageIndex(kDhcpServerPage);
  if (auto* panel = dynamic_cast<TPanel*>(control)) {
    const std::vector<TEdit*> octets = PanelOctets(panel);
    if (!octets.empty()) control = octets.front();
  }
  control->SetFocus();
}

// Step 11, only while the dynamic pool is on. Once every check passed, the
// entry is built again from the controls and stored, so the text written
// carries what the pool's controls show even when no pool field was left.
bool DynamicPoolPasses(F& f) {
  if (!f.ChkDynaPool->Checked()) return true;
  if (f.DynaIP->Text() == kNoAddress) return Stop("Invalid IP Address in Dynamic Pool Settings!");
  if (f.DynaSubMask->Text() == kNoAddress) return Stop("Invalid SubMask in Dynamic Pool Settings!");
  const int lease = ConfigStrToIntDef(f.EdLeaseTime->Text(), 0);
  if (lease < kMinLeaseSeconds || lease > kMaxLeaseSeconds) {
    ShowMessage("Valid value: 60 ~ 31536000");
    f.EdLeaseTime->SetText(kLeaseReset);
    ShowOnDhcpPage(f, f.EdLeaseTime);
    return false;
  }
  const int range = ConfigStrToIntDef(f.EdDynaRange->Text(), 0);
  if (range < kMinPoolRange || range > kMaxPoolRange) {
    ShowMessage("Valid value: 1 ~ 255");
    ShowOnDhcpPage(f, f.EdDynaRange);
    return false;
  }
  const AddressTail first = SplitAtLastDot(f.DynaIP->Text());
  const DynamicPool pool{first.prefix, ConfigStrToInt(first.last), range};
  // The pool goes to every selected device, so none of their own addresses
  // may lie in it.
  const std::vector<TListItem*> devices =
      ConfigHost() ? ConfigHost()->SelectedRows() : std::vector<TListItem*>();
  for (TListItem* row : devices) {
    if (pool.Holds(GetRowField(row, "IP Address"))) {
      ShowMessage("The range of Dynamic IP Address cover AP's IP");
      ShowOnDhcpPage(f, f.DynaIP);
      return false;
    }
  }
  for (int i = 0; i < f.LVStaticPool->ItemCount(); ++i) {
    if (pool.Holds(f.LVStaticPool->Item(i)->SubItem(0))) {
      return Stop("The range of Dynamic IP Address shoulen't included Static IP Address!");
    }
  }
  // The pool rule rebuilds the entry on leaving any pool control and, for
  // the hidden entry edit itself, stores it without a check of its own.
  f.DynaPollExit(f.EdDynaPool);
  return true;
}

// Steps 12 to 15.
bool DhcpAndLanPass(F& f) {
  constexpr const char* kBadFormat = "Wrong Format!! Currect input like:xxx.xxx.xxx.xxx(xxx=0~255)";
  for (const TPanel* panel : {f.DynaGateway, f.DynaWins, f.DynaDNS}) {
    if (panel->Enabled() && panel->Text() == kBroadcastAddress) return Stop(kBadFormat);
  }
  if (f.DynaSubMask->Enabled() && !IsValidSubnetMask(f.DynaSubMask->Text())) {
    return Stop("Invalid SubMask in Dynamic Pool Settings!");
  }
  if (f.CheIPMask->Checked() && !IsValidSubnetMask(f.PanelMask->Text())) {
    return Stop("Invalid SubMask in LAN !");
  }
  if (f.EdLeaseTime->Enabled()) {
    const int lease = ConfigStrToIntDef(f.EdLeaseTime->Text(), 0);
    if (lease < kMinLeaseSeconds || lease > kMaxLeaseSeconds) {
      ShowMessage("Valid value: 60 ~ 31536000");
      f.EdLeaseTime->SetText(kLeaseReset);
      return false;
    }
  }
  return true;
}

// Step 16: a radio turned off blinds the rogue AP detection on its band.
void WarnAboutRadios(const F& f) {
  const std::string a = f.CBox11aRadioWave->Text();
  const std::string g = f.CBox11gRadioWave->Text();
  if (a == "Disable" && g == "Disable") {
    ShowMessage("11a and 11g Radio have been turned off,the Rogue AP Detection will be invalid!");
  } else if (a == "Enable" && g == "Disable") {
    ShowMessage("11g Radio have been turned off,the Rogue AP Detection will be invalid!");
  } else if (a == "Disable" && g == "Enable") {
    ShowMessage("11a Radio have been turned off,the Rogue AP Detection will be invalid!");
  }
}

// Step 17: one bit per security box of the Rogue AP page.
void TakeRogueSecurityBits(F& f) { f.Captured.RogueSecurityBits = f.RogueSecurityBitsShown(); }

struct KeySlot {
  TComboBox* type;
  TComboBox* size;
  TMaskEdit* key;
};

// The eight WEP key slots in the order Apply checks them: 11g 1 to 4, then
// 11a 1 to 4.
std::vector<KeySlot> KeySlots(const F& f) {
  return {{f.CBox11gWepKeyAH1, f.CBox11gWepKeyLen1, f.Ed11gWepKey1},
          {f.CBox11gWepKeyAH2, f.CBox11gWepKeyLen2, f.Ed11gWepKey2},
          {f.CBox11gWepKeyAH3, f.CBox11gWepKeyLen3, f.Ed11gWepKey3},
          {f.CBox11gWepKeyAH4, f.CBox11gWepKeyLen4, f.Ed11gWepKey4},
          {f.CBox11aWepKeyAH1, f.CBox11aWepKeyLen1, f.Ed11aWepKey1},
          {f.CBox11aWepKeyAH2, f.CBox11aWepKeyLen2, f.Ed11aWepKey2},
          {f.CBox11aWepKeyAH3, f.CBox11aWepKeyLen3, f.Ed11aWepKey3},
          {f.CBox11aWepKeyAH4, f.CBox11aWepKeyLen4, f.Ed11aWepKey4}};
}

// Step 18: ASCII keys become hex; a short one stops Apply. A slot kept as
// the device reported it has no key here to check or convert.
bool WepKeysPass(const F& f) {
  for (const KeySlot& slot : KeySlots(f)) {
    if (f.WepKeySlotKept(slot.key)) continue;
    if (!CheckAsciiWepKey(slot.type, slot.size, slot.key)) return false;
  }
  return true;
}

// Step 20.1: the controls whose values only reach the binding list here. A
// kept key slot keeps its line, which the writer sends back as it came.
void FlushControls(F& f) {
  std::vector<TControl*> controls = {f.CBox11gKeyIdx, f.CBox11gWepStatus, f.CBox11aKeyIdx,
                                     f.CBox11aWepStatus};
  for (TMaskEdit* key : {f.Ed11gWepKey1, f.Ed11gWepKey2, f.Ed11gWepKey3, f.Ed11gWepKey4,
                         f.Ed11aWepKey1, f.Ed11aWepKey2, f.Ed11aWepKey3, f.Ed11aWepKey4}) {
    if (!f.WepKeySlotKept(key)) controls.push_back(key);
  }
  for (TControl* c : std::initializer_list<TControl*>{
           f.PanelSNTPip, f.CBoxAutoDiver11a, f.CBoxAutoDiver11g, f.CBox11bRate, f.CBox11aRate,
           f.CBox11aCipherType, f.CBox11gCipherType}) {
    controls.push_back(c);
  }
  for (TControl* c : controls) f.ExitControl(c);
}

}  // namespace

void TConfig_KXR_3460::RewriteApplyBoundLines() { RewriteBoundLines(*this); }

bool TConfig_KXR_3460::WepKeySlotKept(const TMaskEdit* keyField) const {
  const int index = BindingList->IndexOfObject(keyField);
  if (index < 0) return false;
  const std::string bound = TrimConfigText(BindingList->ValueFromIndex(index));
  if (!bound.empty() && bound != "empty") return false;
  for (char c : keyField->Text()) {
    if (c != ' ' && c != '0') return false;
  }
  return true;
}

void TConfig_KXR_3460::BtnWriteConfigClick(TControl*) {
  if (!LeaveFocusedControl(*this)) return;
  if (!FreeTextsPass(*this)) return;
  if (!PassPhrasePasses(*this, CBox11aAuthType, Ed11aPassPhrase, Captured.PassPhrase11a)) return;
  if (!PassPhrasePasses(*this, CBox11gAuthType, Ed11gPassPhrase, Captured.PassPhrase11g)) return;
  if (!SecurityServerPasses(*this)) return;
  if (!RemoteApListsPass(*this)) return;
  if (!SmtpPasses(*this)) return;
  RewriteBoundLines(*this);
  if (!DynamicPoolPasses(*this)) return;
  if (!DhcpAndLanPass(*this)) return;
  WarnAboutRadios(*this);
  TakeRogueSecurityBits(*this);
  if (!WepKeysPass(*this)) return;
  if (!ReconcileMultiSsid()) return;

  FlushControls(*this);
  Hide();
  // The client-list refresh would fetch from a device in the middle of its
  // write; the close below stops the timer anyway.
  Timer2->SetEnabled(false);
  // The write driver pumps messages while its queue runs; the form, hidden
  // inside its own handler, keeps the main window blocked until it returns.
  if (ConfigHost()) ConfigHost()->WriteConfigToDevices("upconfig");
  Close();
}
