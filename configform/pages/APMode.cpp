// The "AP Mode" page: AP mode, remote AP lists and WDS site survey of both
// bands, and the AP mode rule that decides what each mode offers: the remote
// fields, the authentication types, XR, the automatic channel scan, load
// balancing and the Multi-SSID warning.
#include "common/TextUtil.h"
#include "config/ConfigHost.h"
#include "configform/DeviceOperation.h"
#include "configform/FormLayout.h"
#include "configform/KXR_3460.h"
#include "configform/MacListRules.h"
#include "configform/RadioRules.h"
#include "ui/Prompter.h"

namespace {

using F = TConfig_KXR_3460;

// A radio holds at most this many remote APs; "PtP Bridge" one.
constexpr int kMaxRemoteAPs = 8;
// Checked when an address is added, and again in ShowModeFields when the mode changes, because a
// list filled in another mode may already hold more than one.
constexpr int kMaxRemoteAPsPtP = 1;

// The controls and flags the AP mode rule of one radio works on.
struct Radio {
  // Besides choosing the band's rules in SetAutoScan, this makes ApModeChange refill the channel
  // list, which it does for 802.11a only.
  bool is11a;
  TComboBox* mode;
  TComboBox* xr;
  TComboBox* auth;
  TLabel* label;
  TPanel* remotePanel;
  TMaskEdit* remoteEdit;
  TListBox* remoteList;
  TMaskEdit* rootMac;
  TEdit* rootSsid;
  TGroupBox* survey;
  TComboBox* autoScan;
  TRadioButton* bandRadio;
  // Two separate flags: this one decides the survey box in the WDS class of modes, surveySupported
  // in the repeater and client modes.
  bool wdsSurveySupported;
  bool surveySupported;
  // Pointers to the form's own handlers, so that the shared rule can run the right band's handler
  // after it has changed the selection itself.
  void (F::*authChange)(TControl*);
  void (F::*autoScanChange)(TControl*);
  const char* mssidMessage;
};

// The values are matched to the fields by position alone. mode, xr and auth have the same type, as
// have the two survey flags, so a swapped pair would still compile and drive the wrong control.
// The flags are copied from Captured at each call, so a Radio is built for one event and not kept.
Radio Radio11a(F& f) {
  return {true,
          f.CBox11aAPMode,
          f.CBox11aXR,
          f.CBox11aAuthType,
          f.Label11aAPModeMacAddress,
          f.RemoteAPMacPanel11a,
          f.Ed11aRemoteAPMac,
          f.LB11aRemoteAPMac,
          f.Ed11aRootMac,
          f.Ed11aRootSSID,
          f.GBox11aSiteSurvey,
          f.CBox11aAutoChannelScan,
          f.R11a,
          f.Captured.WdsSiteSurvey11aSupported,
          f.Captured.SiteSurvey11aSupported,
          &F::CBox11aAuthTypeChange,
          &F::CBox11aAutoChannelScanChange,
          "If you enable AP Mode,IEEE802.11a MSSID will be disabled! "};
}

// Must list its values in the same order as Radio11a. The false in front skips the "GB" rule and
// the channel list refill.
Radio Radio11g(F& f) {
  return {false,
          f.CBox11gAPMode,
          f.CBox11gXR,
          f.CBox11gAuthType,
          f.Label11gAPModeMacAddress,
          f.RemoteAPMacPanel11g,
          f.Ed11gRemoteAPMac,
          f.LB11gRemoteAPMac,
          f.Ed11gRootMac,
          f.Ed11gRootSSID,
          f.GBox11gSiteSurvey,
          f.CBox11gAutoChannelScan,
          f.R11g,
          f.Captured.WdsSiteSurvey11gSupported,
          f.Captured.SiteSurvey11gSupported,
          &F::CBox11gAuthTypeChange,
          &F::CBox11gAutoChannelScanChange,
          "If you enable AP Mode,IEEE802.11g MSSID will be disabled! "};
}

// Visibility and enabling go together here. The root MAC and root SSID fields share one position
// on the page, so whoever shows one has to hide the other.
void Show(TControl* c, bool on) {
  c->SetVisible(on);
  c->SetEnabled(on);
}

// The remote fields of the mode's class, and its authentication types.
void ShowModeFields(const Radio& r) {
  // The class is worked out from the mode's text, so the combo box must already hold the new
  // choice when this runs.
  const ApModeClass modeClass = ClassOfApMode(r.mode->Text());
  switch (modeClass) {
    case ApModeClass::kWds:
      r.label->SetCaption("Remote AP Mac Address");
      r.label->SetVisible(true);
      r.remotePanel->SetVisible(true);
      r.remoteList->SetEnabled(true);
      // Both root fields start at (10, 73), inside the remote panel's area, which spans 5 to 245
      // across and 68 to 203 down. They must be hidden while the panel is shown.
      Show(r.rootMac, false);
      Show(r.rootSsid, false);
      r.survey->SetVisible(r.wdsSurveySupported);
      if (r.mode->Text() == "PtP Bridge") {
        // Deletes from the end, so the entry at the top survives: with three addresses, index 2
        // goes, then index 1, and index 0 stays. An empty list is left as it is.
        while (r.remoteList->Count() > kMaxRemoteAPsPtP) {
          r.remoteList->DeleteItem(r.remoteList->Count() - 1);
        }
      }
      break;
    case ApModeClass::kRepeater:
    case ApModeClass::kClient: {
      // Both modes have a single remote access point and share this layout. A repeater names it by
      // MAC address, a client by SSID, and the label's caption follows.
      const bool repeater = modeClass == ApModeClass::kRepeater;
      r.label->SetCaption(repeater ? "Remote AP Mac Address" : "Remote AP SSID");
      r.label->SetVisible(true);
      Show(r.rootMac, repeater);
      Show(r.rootSsid, !repeater);
      // Hiding the panel also hides the edit, the list and the Add and Del buttons, which are its
      // children.
      r.remotePanel->SetVisible(false);
      // The list is disabled but not emptied, so its addresses are still there when the user goes
      // back to a WDS or bridge mode.
      r.remoteList->SetEnabled(false);
      if (r.surveySupported) r.survey->SetVisible(true);
      break;
    }
    case ApModeClass::kAccessPoint:
      // The element type is spelled out because the three pointers have different types, from
      // which a plain braced list could not deduce one.
      for (TControl* c : std::initializer_list<TControl*>{r.label, r.remotePanel, r.survey}) {
        c->SetVisible(false);
      }
      r.remoteList->SetEnabled(false);
      Show(r.rootMac, false);
      Show(r.rootSsid, false);
      break;
  }
  // Replaces the whole list of choices. ApModeChange therefore reads the selected text before
  // calling this function and selects an item again afterwards.
  r.auth->SetItems(AuthTypesFor(modeClass));
}

// The automatic channel scan is the user's choice in "Access Point" mode
// only. 802.11a devices for "GB" scan in that mode and never in the others.
void SetAutoScan(const F& f, const Radio& r) {
  // Compares the text itself and not the mode's class, so it depends on the exact wording of the
  // combo box item.
  const bool ap = r.mode->Text() == "Access Point";
  if (r.is11a && SameTextAscii(f.Captured.FileCountry, "GB")) {
    // The selection is forced and the box locked in both cases, so with this country the user
    // cannot change the scan in any mode.
    r.autoScan->SelectByText(ap ? "Enable" : "Disable");
    r.autoScan->SetEnabled(false);
  } else if (ap) {
    // Only unlocks the box. After a change from "WDS" to "Access Point" the scan still reads
    // "Disable" until the user picks something else.
    r.autoScan->SetEnabled(true);
  } else {
    r.autoScan->SelectByText("Disable");
    r.autoScan->SetEnabled(false);
  }
}

// Load balancing works between access points, not over a WDS link.
void SetLoadBalance(F& f) {
  // Looks at both bands whichever one changed, as there is one load balancing setting for the two.
  // If 802.11a returns to "Access Point" while 802.11g still has a WDS mode, load balancing stays
  // off. The search matches "WDS" as well as "WDS with AP".
  const bool wds = f.CBox11aAPMode->Text().find("WDS") != std::string::npos ||
                   f.CBox11gAPMode->Text().find("WDS") != std::string::npos;
  if (wds) {
    f.CBoxLoadBalance->SelectByText("Disable");
    f.CBoxLoadBalance->SetEnabled(false);
    f.ChkLoadBalance->SetChecked(false);
    f.ChkLoadBalance->SetEnabled(false);
  } else {
    f.ChkLoadBalance->SetEnabled(true);
  }
  // Called in both cases, once the selection is settled, so that the box's own handler works on
  // the final value.
  f.CBoxLoadBalanceChange(f.CBoxLoadBalance);
}

// The order matters: the authentication text is saved, the fields and lists are rebuilt, a
// selection is made in the new list, and only then do the band's handlers run on it. The checks
// that span both bands come last, when this radio's controls are settled.
void ApModeChange(F& f, const Radio& r) {
  // Any mode but "Access Point" turns XR off. InXRChange holds this back, so the XR choice is left
  // alone while that flag is set.
  if (r.mode->Text() != "Access Point" && !f.InXRChange) r.xr->SetItemIndex(kXrDisableItem);
  // Copied before ShowModeFields replaces the items, since the index of the old choice may mean
  // another type in the new list.
  const std::string auth = r.auth->Text();
  ShowModeFields(r);
  r.auth->SetItemIndex(KeptAuthTypeIndex(r.auth->Items(), auth));
  (f.*r.authChange)(r.auth);
  // Comes before SetAutoScan and the scan handler, so these run with the channel list already
  // refilled.
  if (r.is11a) f.Fill11aChannelList();
  SetAutoScan(f, r);
  (f.*r.autoScanChange)(r.autoScan);
  const std::string mode = r.mode->Text();
  // Only these two exact texts lead to the warning; choosing "PtP Bridge" does not, although it
  // shows the same remote fields.
  if (mode == "WDS" || mode == "WDS with AP") f.WarnMultiSsidBand(r.bandRadio, r.mssidMessage);
  f.CheckMSSIDModes();
  SetLoadBalance(f);
}

// The remote AP list: one entry in "PtP Bridge", up to eight otherwise.
void RemoteAPAdd(const Radio& r) {
  // The mode is read at each click, so the limit and its message follow the current choice: in
  // "PtP Bridge" a list with one address is full, in "WDS" there is room for seven more.
  const bool ptp = r.mode->Text() == "PtP Bridge";
  MacListAdd({r.remoteEdit, r.remoteList}, ptp ? kMaxRemoteAPsPtP : kMaxRemoteAPs,
             ptp ? "Only one Remote AP MAC address is available in bridge mode!"
                 : "Only 8 Remote AP MAC addresses is available in WDS or WDS with AP mode!");
}

// These three hand the band's edit and list to the shared MAC list rules as a pair. The edit comes
// first, as in RemoteAPAdd.
void RemoteAPDel(const Radio& r) { MacListDel({r.remoteEdit, r.remoteList}); }
void RemoteAPEditChange(const Radio& r) { MacListEditChange({r.remoteEdit, r.remoteList}); }
void RemoteAPListClick(const Radio& r) { MacListClick({r.remoteEdit, r.remoteList}); }

// clang-format off
const ControlRow kControls[] = {
    {CONTROL(TabShtAPMode), .parent = "PageConfig", .caption = "AP Mode"},
    {PLAIN(TGroupBox, "GBox11aAPMode"), .parent = "TabShtAPMode", .bounds = {5, 5, 538, 208}, .caption = "IEEE802.11a"},
    {CONTROL(Chk11aAPMode), .parent = "GBox11aAPMode", .bounds = {10, 22, 80, 17}, .caption = "AP mode"},
    {CONTROL(CBox11aAPMode), .parent = "GBox11aAPMode", .bounds = {95, 20, 130, 21}, .items = "Access Point,WDS with AP,WDS,AP Repeter,AP client", .onChange = "CBox11aAPModeChange"},
    {CONTROL(Label11aAPModeMacAddress), .parent = "GBox11aAPMode", .bounds = {10, 50, 200, 17}, .caption = "Remote AP Mac Address", .flags = kHidden},
    {CONTROL(RemoteAPMacPanel11a), .parent = "GBox11aAPMode", .bounds = {5, 68, 240, 135}, .flags = kHidden},
    {CONTROL(Ed11aRemoteAPMac), .parent = "RemoteAPMacPanel11a", .bounds = {5, 5, 120, 21}, .onChange = "Ed11aRemoteAPMacChange"},
    {CONTROL(Btn11aRemoteAPMacAdd), .parent = "RemoteAPMacPanel11a", .bounds = {130, 3, 50, 25}, .caption = "Add", .onClick = "Btn11aRemoteAPMacAddClick"},
    {CONTROL(Btn11aRemoteAPMacDel), .parent = "RemoteAPMacPanel11a", .bounds = {185, 3, 50, 25}, .caption = "Del", .onClick = "Btn11aRemoteAPMacDelClick"},
    {CONTROL(LB11aRemoteAPMac), .parent = "RemoteAPMacPanel11a", .bounds = {5, 32, 230, 98}, .flags = kDisabled, .onClick = "LB11aRemoteAPMacClick"},
    {CONTROL(Ed11aRootMac), .parent = "GBox11aAPMode", .bounds = {10, 73, 120, 21}, .flags = kHidden | kDisabled},
    {CONTROL(Ed11aRootSSID), .parent = "GBox11aAPMode", .bounds = {10, 73, 200, 21}, .maxLength = 32, .flags = kHidden | kDisabled},
    {CONTROL(GBox11aSiteSurvey), .parent = "GBox11aAPMode", .bounds = {250, 12, 283, 191}, .caption = "Site Survey", .flags = kHidden},
    {CONTROL(LBSiteSurey11a), .parent = "GBox11aSiteSurvey", .bounds = {5, 18, 273, 135}, .flags = kHidden},
    {CONTROL(LVSiteSurvey11a), .parent = "GBox11aSiteSurvey", .bounds = {5, 18, 273, 135}, .columns = "SSID:90,BSSID:110,RSSI:40,Security:60,Channel:50,BSS Type:60", .onSelectItem = "LVSiteSurvey11aSelectItem"},
    {CONTROL(Btn11aSitesurvey), .parent = "GBox11aSiteSurvey", .bounds = {198, 158, 80, 25}, .caption = "Site  Survey", .onClick = "Btn11aSitesurveyClick"},
    {PLAIN(TGroupBox, "GBox11gAPMode"), .parent = "TabShtAPMode", .bounds = {5, 218, 538, 208}, .caption = "IEEE802.11g"},
    {CONTROL(Chk11gAPMode), .parent = "GBox11gAPMode", .bounds = {10, 22, 80, 17}, .caption = "AP mode"},
    {CONTROL(CBox11gAPMode), .parent = "GBox11gAPMode", .bounds = {95, 20, 130, 21}, .items = "Access Point,PtP Bridge,PtMP Bridge,AP Repeater,AP Client,", .onChange = "CBox11gAPModeChange"},
    {CONTROL(Label11gAPModeMacAddress), .parent = "GBox11gAPMode", .bounds = {10, 50, 200, 17}, .caption = "Remote AP Mac Address", .flags = kHidden},
    {CONTROL(RemoteAPMacPanel11g), .parent = "GBox11gAPMode", .bounds = {5, 68, 240, 135}, .flags = kHidden},
    {CONTROL(Ed11gRemoteAPMac), .parent = "RemoteAPMacPanel11g", .bounds = {5, 5, 120, 21}, .onChange = "Ed11gRemoteAPMacChange"},
    {CONTROL(Btn11gRemoteAPMacAdd), .parent = "RemoteAPMacPanel11g", .bounds = {130, 3, 50, 25}, .caption = "Add", .onClick = "Btn11gRemoteAPMacAddClick"},
    {CONTROL(Btn11gRemoteAPMacDel), .parent = "RemoteAPMacPanel11g", .bounds = {185, 3, 50, 25}, .caption = "Del", .onClick = "Btn11gRemoteAPMacDelClick"},
    {CONTROL(LB11gRemoteAPMac), .parent = "RemoteAPMacPanel11g", .bounds = {5, 32, 230, 98}, .flags = kDisabled, .onClick = "LB11gRemoteAPMacClick"},
    {CONTROL(Ed11gRootMac), .parent = "GBox11gAPMode", .bounds = {10, 73, 120, 21}, .flags = kHidden | kDisabled},
    {CONTROL(Ed11gRootSSID), .parent = "GBox11gAPMode", .bounds = {10, 73, 200, 21}, .maxLength = 32, .flags = kHidden | kDisabled},
    {CONTROL(GBox11gSiteSurvey), .parent = "GBox11gAPMode", .bounds = {250, 12, 283, 191}, .caption = "Site Survey", .flags = kHidden},
    {CONTROL(LBSiteSurey11g), .parent = "GBox11gSiteSurvey", .bounds = {5, 18, 273, 135}, .flags = kHidden},
    {CONTROL(LVSiteSurvey11g), .parent = "GBox11gSiteSurvey", .bounds = {5, 18, 273, 135}, .columns = "SSID:90,BSSID:110,RSSI:40,Security:60,Channel:50,BSS Type:60", .onSelectItem = "LVSiteSurvey11gSelectItem"},
    {CONTROL(Btn11gSitesurvey), .parent = "GBox11gSiteSurvey", .bounds = {198, 158, 80, 25}, .caption = "Site  Survey", .onClick = "Btn11gSitesurveyClick"},
};
// clang-format on

}  // namespace

// The span refers to a constant table with static storage, so it stays valid for the whole run and
// the caller has nothing to free.
std::span<const ControlRow> APModePageControls() { return kControls; }

// Each handler below builds its band's Radio anew and passes it to the shared rule, so no state is
// kept between events. The control table refers to the handlers by name as strings, so a renamed
// handler needs its row changed too.
void F::CBox11aAPModeChange(TControl*) { ApModeChange(*this, Radio11a(*this)); }
void F::CBox11gAPModeChange(TControl*) { ApModeChange(*this, Radio11g(*this)); }
void F::Btn11aRemoteAPMacAddClick(TControl*) { RemoteAPAdd(Radio11a(*this)); }
void F::Btn11gRemoteAPMacAddClick(TControl*) { RemoteAPAdd(Radio11g(*this)); }
void F::Btn11aRemoteAPMacDelClick(TControl*) { RemoteAPDel(Radio11a(*this)); }
void F::Btn11gRemoteAPMacDelClick(TControl*) { RemoteAPDel(Radio11g(*this)); }
void F::Ed11aRemoteAPMacChange(TControl*) { RemoteAPEditChange(Radio11a(*this)); }
void F::Ed11gRemoteAPMacChange(TControl*) { RemoteAPEditChange(Radio11g(*this)); }
void F::LB11aRemoteAPMacClick(TControl*) { RemoteAPListClick(Radio11a(*this)); }
void F::LB11gRemoteAPMacClick(TControl*) { RemoteAPListClick(Radio11g(*this)); }
// Published, named by no event.
void F::Chk11aRemoteAPMacMouseUp(TControl*) {}
void F::Chk11gRemoteAPMacMouseUp(TControl*) {}

namespace {

// The WDS site survey's fixed pause before its load, in ticks of 10 ms
// (40 s).
constexpr int32_t kSurveyPauseTicks = 4000;

// Runs one survey as three steps: the request, which carries the access password and a result
// path, then the fixed pause, then the load of that path. The caller supplies the band's request
// code, file name, list and caption.
void FetchSiteSurvey(TConfig_KXR_3460& form, uint8_t request, const char* file, TListView* view,
                     const char* caption) {
  // Without a device row nothing starts, and because this comes before the clearing, the results
  // of an earlier survey stay in the list.
  TListItem* row = DataOperationRow();
  if (!row) return;
  // The request and the load step must get the same path, as it is the only link between them.
  const std::string path = DeviceResultFile(file);
  // Emptied before the operation starts, so old rows are not taken for new results during the 40
  // seconds of waiting.
  view->Clear();
  RunDataOperation(&form, row,
                   {
                       {request, true, 0, {ConfigHost()->AccessPassword(), path}},
                       {opDelay, false, kSurveyPauseTicks, {}},
                       {opLoadSiteSurvey, true, 0, {path}},
                   },
                   {caption, "Get sitesurvey...", true, true});
}

// A survey row names its access point's BSSID in its first sub-item.
void TakeSurveyBssid(TListItem* item, TMaskEdit* remoteMac) {
  // Without an item the edit keeps its text. The address only lands in the edit; it joins the
  // remote AP list when the user clicks Add.
  if (item) remoteMac->SetEditText(Trim(item->SubItem(0)));
}

}  // namespace

void TConfig_KXR_3460::Btn11aSitesurveyClick(TControl*) {
  // The request code, file name and list all belong to 802.11a. Each band has its own file name,
  // so one survey's result does not replace the other's.
  FetchSiteSurvey(*this, opPutWDSSiteSurvey11a, "aWdsSitesurvey", LVSiteSurvey11a,
                  "Get 11a WDS site survey");
}

void TConfig_KXR_3460::Btn11gSitesurveyClick(TControl*) {
  // The four arguments must change together: the 802.11g request with another band's list would
  // show the results in the wrong box.
  FetchSiteSurvey(*this, opPutWDSSiteSurvey11g, "gWdsSitesurvey", LVSiteSurvey11g,
                  "Get 11g WDS site survey");
}

// Selected or deselected alike.
void TConfig_KXR_3460::LVSiteSurvey11aSelectItem(TControl*, TListItem* item, bool) {
  // Fills the same edit that the user types into, so a surveyed address then goes through the same
  // Add rules as a typed one.
  TakeSurveyBssid(item, Ed11aRemoteAPMac);
}

void TConfig_KXR_3460::LVSiteSurvey11gSelectItem(TControl*, TListItem* item, bool) {
  // The 802.11g list fills only its own band's edit and leaves the 802.11a one untouched.
  TakeSurveyBssid(item, Ed11gRemoteAPMac);
}
