// The configuration text reader of the form: LoadConfigFile (a file a device
// sent) and OpenConfigFile (a file the user picked) make the whole form show
// one configuration text. The text's own rules run widget-free
// (config/ConfigTextReader.h); here the form is reset, the file opened, the
// pass's findings put into the controls, the bound keys shown, and the
// dependent rules run in their fixed order.
#include <QWidget>
#include <functional>

#include "common/Ini.h"
#include "common/TextUtil.h"
#include "config/ConfigHost.h"
#include "config/ConfigTextReader.h"
#include "config/ConfigWords.h"
#include "config/Convert.h"
#include "config/DeviceRows.h"
#include "config/Envelope.h"
#include "configform/KXR_3460.h"
#include "configform/StaticPoolEntries.h"
#include "mssid/MssidRows.h"
#include "mssid/MssidValue.h"
#include "platform/Paths.h"

namespace {

using F = TConfig_KXR_3460;
using Opener = int (*)(TListBox*, const std::string&);

// The page whose activity drives the client-list timer.
constexpr int kClientInfoPage = 8;

// The heights and tops of the Client Info and Log pages' lists and buttons,
// in pixels, with and without the WDS list and the SMTP settings.
constexpr int kClientListWithWds = 145;
constexpr int kClientListAlone = 320;
constexpr int kLogListWithSmtp = 105;
constexpr int kLogButtonsWithSmtp = 235;
constexpr int kLogListAlone = 250;
constexpr int kLogButtonsAlone = 371;

std::vector<std::string> SplitComma(const std::string& text) {
  std::vector<std::string> items;
  SplitText(text, ',', items);
  return items;
}

// The controls of one WEP key slot (1 to 4) of a band: its key-length box,
// its HEX/ASCII box and its plain-text key edit.
struct KeySlot {
  TComboBox* length;
  TComboBox* type;
  TEdit* plain;
};

KeySlot Slot(F& f, bool band11a, int slot) {
  const KeySlot a[] = {{f.CBox11aWepKeyLen1, f.CBox11aWepKeyAH1, f.Ed11aWepKey1toUser},
                       {f.CBox11aWepKeyLen2, f.CBox11aWepKeyAH2, f.Ed11aWepKey2toUser},
                       {f.CBox11aWepKeyLen3, f.CBox11aWepKeyAH3, f.Ed11aWepKey3toUser},
                       {f.CBox11aWepKeyLen4, f.CBox11aWepKeyAH4, f.Ed11aWepKey4toUser}};
  const KeySlot g[] = {{f.CBox11gWepKeyLen1, f.CBox11gWepKeyAH1, f.Ed11gWepKey1toUser},
                       {f.CBox11gWepKeyLen2, f.CBox11gWepKeyAH2, f.Ed11gWepKey2toUser},
                       {f.CBox11gWepKeyLen3, f.CBox11gWepKeyAH3, f.Ed11gWepKey3toUser},
                       {f.CBox11gWepKeyLen4, f.CBox11gWepKeyAH4, f.Ed11gWepKey4toUser}};
  return (band11a ? a : g)[slot - 1];
}

// Reset, before the file is read.
void ResetForm(F& f) {
  CurrentConfigList = f.LBoxCfgFile;
  ResetCapturedForLoad(f.Captured);
  // Keys read from a device are in hex: the key rules that run for each
  // key line see HEX in every slot's key type box.
  for (bool band11a : {true, false}) {
    for (int slot = 1; slot <= 4; ++slot) Slot(f, band11a, slot).type->SetItemIndex(0);
  }
  f.EditConstraints->SetHexMode(true);
  f.MakeCombosEditable();
  for (TListBox* list :
       {f.LBoxCfgFile, f.LB11aAclMac, f.LB11bAclMac, f.LB11aRemoteAPMac, f.LB11gRemoteAPMac}) {
    list->Clear();
  }
  f.LVStaticPool->Clear();
  for (TMaskEdit* root : {f.Ed11aRootMac, f.Ed11gRootMac}) {
    root->SetVisible(false);
    root->SetEnabled(false);
  }
  for (TControl* c :
       std::initializer_list<TControl*>{f.Label11aAPModeMacAddress, f.Label11gAPModeMacAddress,
                                        f.RemoteAPMacPanel11a, f.RemoteAPMacPanel11g}) {
    c->SetVisible(false);
  }
  f.LB11aRemoteAPMac->SetEnabled(false);
  f.LB11gRemoteAPMac->SetEnabled(false);
  f.CBoxSNTPtime->SetItemIndex(0);
  for (TListView* view : {f.LVRogueAPList, f.LVAPList, f.LVLog}) view->Clear();
  f.EdSNTPip->SetText("");
  f.CBoxBand->SelectByText("802.11a");
  f.CBoxMIndex->SetItemIndex(0);
  f.CBoxEthernet->SetItemIndex(0);
  for (TListView* view :
       {f.LVMultiSSID, f.LVMultiSSID11g, f.LVMultiSSID11a, f.LVSiteSurvey11a, f.LVSiteSurvey11g}) {
    view->Clear();
  }
  f.EdtSMTPsender->SetText("");
  f.EdtSMTPrecipient->SetText("");
}

// A band table holds its secondaries in index order, each index once: a
// line read out of order goes to its place, and of two lines of one index
// the first counts, as it does for a bound key.
void AddSecondaryRow(F& f, const SecondaryLoad& s) {
  const MssidValue v = ParseMssidValue(s.value, f.Captured.UseAsciiEncoding);
  if (v.state != "enable") return;
  TListView* table = s.band11a ? f.LVMultiSSID11a : f.LVMultiSSID11g;
  int at = table->ItemCount();
  for (int i = 0; i < table->ItemCount(); ++i) {
    const int n = CaptionNumber(table->Item(i)->Caption(), 0);
    if (n == s.index) return;
    if (n > s.index) {
      at = i;
      break;
    }
  }
  TListItem* row = table->InsertItem(at);
  row->SetCaption("MSSID" + std::to_string(s.index));
  row->SetSubItems({v.ssid, s.band11a ? "11a" : "11g", v.Security(), v.vlanId, v.keyIndex,
                    v.PortWord(), v.BroadcastWord(), s.value});
}

void ShowDynamicPool(F& f, const DynamicPoolEntry& e) {
  TvEditConstraintExt* c = f.EditConstraints;
  const std::function<void()> fields[] = {
      [&] { c->SetPanelAddress(f.DynaIP, e.ip); },
      [&] { c->SetPanelAddress(f.DynaSubMask, e.mask); },
      [&] { c->SetPanelAddress(f.DynaGateway, e.gateway); },
      [&] { f.EdDynaRange->SetText(e.range); },
      [&] { f.EdLeaseTime->SetText(e.leaseTime); },
      [&] { c->SetPanelAddress(f.DynaDNS, e.dns); },
      [&] { c->SetPanelAddress(f.DynaWins, e.wins); },
      [&] { f.EdDynaDomainName->SetText(e.domainName); },
      [&] { f.CBoxDynaStatus->SelectByText(e.status); },
  };
  for (int i = 0; i < e.count; ++i) fields[i]();
}

// The pass's findings into the controls, in the order the lines gave them.
void ShowLoadedLines(F& f, ConfigTextLoad& load) {
  if (!load.superItems11a.empty()) f.CBox11aSuperA->SetItems(SplitComma(load.superItems11a));
  if (!load.superItems11g.empty()) f.CBox11gSuperG->SetItems(SplitComma(load.superItems11g));
  for (const WepSlotLoad& w : load.wepSlots) {
    const KeySlot slot = Slot(f, w.band11a, w.slot);
    // An index past the three sizes ("empty") selects no size.
    slot.length->SetItemIndex(w.lengthIndex);
    if (w.band11a) {
      f.CBox11aWepKeyLenChange(slot.length);
      f.CBox11aWepKeyAH1Change(slot.type);
    } else {
      f.CBox11gWepKeyLenChange(slot.length);
      f.CBox11gWepKeyAH1Change(slot.type);
    }
    slot.plain->SetText(w.plainKey);
  }
  if (load.ssidBroadcastChoice) f.CBSSIDbroadcast->SelectByText(*load.ssidBroadcastChoice);
  if (load.wmmChoice) f.CBWMM->SelectByText(*load.wmmChoice);
  for (const std::string& mac : load.aclMacs11a) f.LB11aAclMac->AddItem(mac);
  for (const std::string& mac : load.aclMacs11g) f.LB11bAclMac->AddItem(mac);
  for (const std::string& mac : load.remoteMacs11a) f.LB11aRemoteAPMac->AddItem(mac);
  for (const std::string& mac : load.remoteMacs11g) f.LB11gRemoteAPMac->AddItem(mac);
  for (size_t index : load.staticEntryLines) {
    std::string& line = load.lines[index];
    const std::string name = TBindingList::NameOf(line);
    StaticPoolRow row;
    if (ReadStaticPoolEntry(TBindingList::ValueOf(line), f.Captured.UseAsciiEncoding, &row)) {
      TListItem* item = f.LVStaticPool->AddItem();
      item->SetCaption(row.mac);
      item->SetSubItems({row.ip, row.status, row.entry});
    }
    line = name + "=" + row.entry;
  }
  for (const DynamicPoolEntry& e : load.dynamicEntries) ShowDynamicPool(f, e);
  if (load.radiusServer)
    f.EditConstraints->SetPanelAddress(f.Ed11gMRadiusServer, *load.radiusServer);
  if (load.radiusPort) f.Ed11gMRadiusPort->SetText(*load.radiusPort);
  if (load.radiusSecret) f.Ed11gMRadiusSecret->SetText(*load.radiusSecret);
  for (const SecondaryLoad& s : load.secondaries) AddSecondaryRow(f, s);
  if (load.sntpServer) {
    f.EdSNTPip->SetText(*load.sntpServer);
    f.EditConstraints->SetPanelAddress(f.PanelSNTPip, *load.sntpServer);
  }
  if (load.sntpLocalTime) f.EdSNTPltime->SetText(*load.sntpLocalTime);
}

// Each binding takes the first line of the text whose name equals its key,
// letter case aside but blanks included (so the day-saving binding, whose
// key ends in a blank, never takes one), and shows it in its control. A key
// bound to two controls shows that one line in both. The binding keeps its
// own key; a binding without such a line keeps its line.
void ShowBindings(F& f, const std::vector<std::string>& lines) {
  TBindingList& b = *f.BindingList;
  for (int i = 0; i < b.Count(); ++i) {
    const std::string key = b.Names(i);
    for (const std::string& line : lines) {
      if (!SameTextNoCase(TBindingList::NameOf(line), key)) continue;
      b.SetStrings(i, key + "=" + TBindingList::ValueOf(line));
      f.ShowBoundValue(b.Objects(i));
      break;
    }
  }
}

// The device's country becomes the program's, while a device row is
// selected and only when the text was read and names one: the clearing call
// and a file that could not be read leave the program's country alone.
void TakeCountry(F& f, int result) {
  TConfigHost* host = ConfigHost();
  if (!host || !host->FirstSelectedRow()) return;
  if (result == 0 && !f.Captured.FileCountry.empty()) {
    CurrentCountryId = f.Captured.FileCountry;
    TvIni(host->ExeDir() + "system.ini").WriteString("System", "CountryId", CurrentCountryId);
  }
  const std::string mode = f.CBox11aAPMode->Text();
  f.CBox11aAPMode->SetItems({"Access Point", "WDS with AP", "WDS"});
  f.CBox11aAutoChannelScan->SetEnabled(!(CurrentCountryId == "eu" || CurrentCountryId == "GB"));
  if (!f.CBox11aAPMode->SelectByText(mode)) f.CBox11aAPMode->SelectByText("Access Point");
}

std::string BoundValue(const F& f, const char* key) {
  return TrimConfigText(f.BindingList->Values(key));
}

void ShowMultiSsidState(F& f, const ConfigTextLoad& load) {
  f.ChkVLANState->SetChecked(load.vlanState == "enable");
  const std::string& a = load.mssidState11a;
  const std::string& g = load.mssidState11g;
  TRadioButton* chosen = nullptr;
  bool on = true;
  if (a == "enable" && g == "enable") {
    chosen = f.Rboth;
  } else if (a == "disable" && g == "enable") {
    chosen = f.R11g;
  } else if (a == "enable" && g == "disable") {
    chosen = f.R11a;
  } else if (a == "disable" && g == "disable") {
    chosen = f.Rboth;
    on = false;
  }
  if (chosen) {
    chosen->SetChecked(true);
    for (TRadioButton* r : {f.Rboth, f.R11a, f.R11g}) {
      if (r != chosen) r->SetChecked(false);
    }
    f.ChkMultiSSIDver->SetChecked(on);
  }
  f.ChkVLANStateClick(f.ChkVLANState);
  f.ChkMultiSSIDverClick(f.ChkMultiSSIDver);
  if (!f.ChkMultiSSIDver->Checked() && !f.ChkVLANState->Checked()) {
    f.EdGroupID->SetText(f.Captured.MasterVlanId11a);
    f.EdSSID->SetText(f.Captured.Ssid11a);
    f.CBoxMSecru->SelectByText(f.Captured.AuthType11a);
    f.FillMSSIDSecurityChoices();
    f.CBoxMSecruChange(f.CBoxMSecru);
    f.ShowPrimarySecurityInEditor();
  }
}

// The rules that make every page agree with the loaded text, in order.
void FinalSteps(F& f, const std::string& fileName, const ConfigTextLoad& load) {
  CapturedConfigState& s = f.Captured;
  f.CBox11aSuperAChange(f.CBox11aSuperA);
  f.CBox11gSuperGChange(f.CBox11gSuperG);
  f.CBox11aChannel->SelectByText(BoundValue(f, "80211a_channel"));
  s.Channel11g = BoundValue(f, "80211g_channel");
  f.CBox11bChannel->SelectByText(s.Channel11g);
  f.CBox11aXR->SelectByText(BoundValue(f, "80211a_xr"));
  f.CBox11gXR->SelectByText(BoundValue(f, "80211g_xr"));
  f.Ed11gPassPhrase->SetText(BoundValue(f, "80211g_passphrase"));
  f.Ed11aPassPhrase->SetText(BoundValue(f, "80211a_passphrase"));
  // The XR settings are shown when the device reports them; the file is
  // read through its envelope, as the opener has enciphered it by now.
  const bool xr11g = !TConfig_Form::ReadFileValue(fileName, "80211g_xr").empty();
  f.LbgXR->SetVisible(xr11g);
  f.CBox11gXR->SetVisible(xr11g);
  const bool xr11a = !TConfig_Form::ReadFileValue(fileName, "80211a_xr").empty();
  f.LbaXR->SetVisible(xr11a);
  f.CBox11aXR->SetVisible(xr11a);
  if (f.CBox11gAPMode->Text() == "AP Client")
    f.Ed11gRootSSID->SetText(BoundValue(f, "80211g_ssid"));
  if (f.CBox11aAPMode->Text() == "AP Client")
    f.Ed11aRootSSID->SetText(BoundValue(f, "80211a_ssid"));
  f.CBoxDhcpCliStatusChange(f.CBoxDhcpCliStatus);
  f.CBoxLoadBalanceChange(f.CBoxLoadBalance);
  f.CBox11aAutoChannelScanChange(f.CBox11aAutoChannelScan);
  f.CBox11gAutoChannelScanChange(f.CBox11gAutoChannelScan);
  f.CBox11aWepStatusChange(f.CBox11aWepStatus);
  f.CBox11gWepStatusChange(f.CBox11gWepStatus);
  f.CBoxDHCPSvrControlChange(f.CBoxDHCPSvrControl);
  f.ShowRogueDetectSettings();
  if (s.WdsClientSupported) {
    f.LVClientInfo->SetHeight(kClientListWithWds);
    f.LabelWDSClient->SetVisible(true);
    f.LVWDS->SetVisible(true);
    f.LVWDS->Widget()->raise();
  } else {
    f.LabelWDSClient->SetVisible(false);
    f.LVWDS->SetVisible(false);
    f.LVWDS->Widget()->lower();
    f.LVClientInfo->SetHeight(kClientListAlone);
    f.LBWDS->Widget()->lower();
  }
  const int zone = ConfigStrToIntDef(load.timeZoneIndex, 0) - 1;
  f.CBoxSNTPtime->SetItemIndex(zone);
  f.CBoxSNTPtimetoUser->SetItemIndex(zone);
  f.CBoxSNTPtimetoUserChange(f.CBoxSNTPtimetoUser);
  f.EdSNTPtzone->SetText(f.CBoxSNTPtimetoUser->Text());
  f.CBoxDaySave->SelectByText(load.daySaving);
  if (load.sshOption == "disable" && load.telnetOption == "disable") {
    f.ChkConsoleStatus->SetChecked(false);
  } else if (load.sshOption == "disable" && load.telnetOption == "enable") {
    f.ChkConsoleStatus->SetChecked(true);
    f.CBoxConsoleProtocol->SelectByText("Telnet");
  } else if (load.sshOption == "enable" && load.telnetOption == "disable") {
    f.ChkConsoleStatus->SetChecked(true);
    f.CBoxConsoleProtocol->SelectByText("SSH");
  }
  f.ChkConsoleStatusClick(f.ChkConsoleStatus);
  if (s.RemoteLogState == "disable") f.ChkRemoteSyslogStatus->SetChecked(false);
  if (s.RemoteLogState == "enable") f.ChkRemoteSyslogStatus->SetChecked(true);
  if ((f.DynaIP->Text() == "0.0.0.0" || f.DynaSubMask->Text() == "0.0.0.0") &&
      f.CBoxDHCPSvrControl->Text() == "Enable") {
    f.ChkDynaPool->SetChecked(false);
  }
  f.LVLog->SetHeight(s.SmtpSupported ? kLogListWithSmtp : kLogListAlone);
  f.BT_Log->SetTop(s.SmtpSupported ? kLogButtonsWithSmtp : kLogButtonsAlone);
  f.BT_LogClear->SetTop(s.SmtpSupported ? kLogButtonsWithSmtp : kLogButtonsAlone);
  f.ChkSMTPstatus->SetChecked(s.SmtpStatus != "disable");
  f.PL_Account->SetVisible(s.AccountingSupported);
  f.PL_MAccount->SetVisible(s.AccountingSupported);
  f.LbWMM->SetVisible(s.MultiWmmSupported);
  f.CBWMM->SetVisible(s.MultiWmmSupported);
  ShowMultiSsidState(f, load);
  f.CBoxSNMPStatusChange(f.CBoxSNMPStatus);
  f.CBoxbgMode11gChange(f.CBoxbgMode11g);
  f.CBox11aRadioWaveChange(f.CBox11aRadioWave);
  f.CBox11gRadioWaveChange(f.CBox11gRadioWave);
  if (!fileName.empty()) f.Timer2->SetEnabled(f.PageConfig->PageIndex() == kClientInfoPage);
  f.Ed11gPassPhrase->SetText(s.PassPhrase11g);
  f.Ed11aPassPhrase->SetText(s.PassPhrase11a);
  f.Ed11gRadiusSecret->SetText(s.RadiusSecret);
  f.Ed11gAccModeChange(f.Ed11gAccMode);
}

int ReadConfiguration(F& f, const std::string& fileName, Opener open) {
  // The rules' warnings wait until the whole text is shown.
  f.LoadInProgress = true;
  struct EndLoad {
    F& f;
    ~EndLoad() { f.LoadInProgress = false; }
  } endLoad{f};
  ResetForm(f);
  try {
    int result = -1;
    if (!fileName.empty() && FileExists(fileName)) result = open(f.LBoxCfgFile, fileName);
    ConfigTextLoad load = ReadConfigText(f.LBoxCfgFile->Items(), f.Captured);
    ShowLoadedLines(f, load);
    f.LBoxCfgFile->SetItems(load.lines);
    ShowBindings(f, load.lines);
    TakeCountry(f, result);
    f.RefreshDependentControls();
    f.RestoreComboLists();
    FinalSteps(f, fileName, load);
    return result;
  } catch (...) {
    // Combo boxes are editable only while a load runs.
    f.RestoreComboLists();
    throw;
  }
}

}  // namespace

int TConfig_KXR_3460::LoadConfigFile(const std::string& fileName) {
  return ReadConfiguration(*this, fileName, &OpenProtectedFile);
}

int TConfig_KXR_3460::OpenConfigFile(const std::string& fileName) {
  return ReadConfiguration(*this, fileName, &OpenProtectedFileUnmarked);
}
