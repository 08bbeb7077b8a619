// The "AP Mode" page: AP mode, remote AP lists and WDS site survey of both bands.
#include "common/TextUtil.h"
#include "config/ConfigHost.h"
#include "configform/DeviceOperation.h"
#include "configform/FormLayout.h"
#include "configform/KXR_3460.h"

namespace {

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

std::span<const ControlRow> APModePageControls() { return kControls; }

namespace {

// The WDS site survey's fixed pause before its load, in ticks of 10 ms
// (40 s).
constexpr int32_t kSurveyPauseTicks = 4000;

void FetchSiteSurvey(TConfig_KXR_3460& form, uint8_t request, const char* file, TListView* view,
                     const char* caption) {
  TListItem* row = DataOperationRow();
  if (!row) return;
  const std::string path = DeviceResultFolder() + file;
  view->Clear();
  RunDataOperation(&form, row,
                   {
                       {request, true, 0, {ConfigHost()->AccessPassword(), path}},
                       {formop::kDelay, false, kSurveyPauseTicks, {}},
                       {formop::kLoadSiteSurvey, true, 0, {path}},
                   },
                   {caption, "Get sitesurvey...", true, true});
}

// A survey row names its access point's BSSID in its first sub-item.
void TakeSurveyBssid(TListItem* item, TMaskEdit* remoteMac) {
  if (item) remoteMac->SetEditText(Trim(item->SubItem(0)));
}

}  // namespace

void TConfig_KXR_3460::Btn11aSitesurveyClick(TControl*) {
  FetchSiteSurvey(*this, formop::kPutWDSSiteSurvey11a, "aWdsSitesurvey", LVSiteSurvey11a,
                  "Get 11a WDS site survey");
}

void TConfig_KXR_3460::Btn11gSitesurveyClick(TControl*) {
  FetchSiteSurvey(*this, formop::kPutWDSSiteSurvey11g, "gWdsSitesurvey", LVSiteSurvey11g,
                  "Get 11g WDS site survey");
}

// Selected or deselected alike.
void TConfig_KXR_3460::LVSiteSurvey11aSelectItem(TControl*, TListItem* item, bool) {
  TakeSurveyBssid(item, Ed11aRemoteAPMac);
}

void TConfig_KXR_3460::LVSiteSurvey11gSelectItem(TControl*, TListItem* item, bool) {
  TakeSurveyBssid(item, Ed11gRemoteAPMac);
}
