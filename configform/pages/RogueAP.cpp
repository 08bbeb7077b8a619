// The "Rogue AP" page: rogue AP detection filter and the rogue and AP lists.
//
// The filter travels as three configuration keys: the BSS type as a word,
// the bands and the security types as decimal sums of bits. The page shows
// the loaded values, keeps the WPA choices away from Ad Hoc networks, and
// ties the band boxes and Detect to the two radio switches.
#include <numeric>

#include "config/ConfigHost.h"
#include "config/Convert.h"
#include "configform/DeviceOperation.h"
#include "configform/FormLayout.h"
#include "configform/KXR_3460.h"

namespace {

// clang-format off
const ControlRow kControls[] = {
    {CONTROL(TabShtRogueAP), .parent = "PageConfig", .caption = "Rogue AP"},
    {PLAIN(TGroupBox, "GBoxRogueDetect"), .parent = "TabShtRogueAP", .bounds = {5, 5, 538, 165}, .caption = "Rogue AP Detection"},
    {PLAIN(TLabel, "LbBssType"), .parent = "GBoxRogueDetect", .bounds = {10, 22, 70, 17}, .caption = "BSS Type"},
    {CONTROL(RBtnAPBss), .parent = "GBoxRogueDetect", .bounds = {90, 21, 80, 17}, .caption = "AP BSS ", .onClick = "RBtnAPBssClick"},
    {CONTROL(RBtnAPHoc), .parent = "GBoxRogueDetect", .bounds = {175, 21, 80, 17}, .caption = "Ad Hoc", .onClick = "RBtnAPHocClick"},
    {CONTROL(RBtnBoth), .parent = "GBoxRogueDetect", .bounds = {260, 21, 80, 17}, .caption = "Both", .onClick = "RBtnBothClick"},
    {PLAIN(TLabel, "LbRogueBand"), .parent = "GBoxRogueDetect", .bounds = {10, 47, 70, 17}, .caption = "Band"},
    {CONTROL(ChkBand11a), .parent = "GBoxRogueDetect", .bounds = {90, 46, 60, 17}, .caption = "11a"},
    {CONTROL(ChkBand11b), .parent = "GBoxRogueDetect", .bounds = {175, 46, 60, 17}, .caption = "11b"},
    {CONTROL(ChkBand11g), .parent = "GBoxRogueDetect", .bounds = {260, 46, 60, 17}, .caption = "11g"},
    {PLAIN(TLabel, "LbRogueSecurity"), .parent = "GBoxRogueDetect", .bounds = {10, 72, 70, 17}, .caption = "Security"},
    {CONTROL(ChkSecurityOff), .parent = "GBoxRogueDetect", .bounds = {90, 71, 140, 17}, .caption = "OFF"},
    {CONTROL(ChkSecurityWep), .parent = "GBoxRogueDetect", .bounds = {235, 71, 140, 17}, .caption = "WEP"},
    {CONTROL(ChkSecurityWPAenter), .parent = "GBoxRogueDetect", .bounds = {380, 71, 140, 17}, .caption = "WPA-Enterprise"},
    {CONTROL(ChkSecurityWPAperson), .parent = "GBoxRogueDetect", .bounds = {90, 93, 140, 17}, .caption = "WPA-Personal"},
    {CONTROL(ChkSecuritywpa2eap), .parent = "GBoxRogueDetect", .bounds = {235, 93, 140, 17}, .caption = "WPA2-Enterprise"},
    {CONTROL(ChkSecuritywpa2psk), .parent = "GBoxRogueDetect", .bounds = {380, 93, 140, 17}, .caption = "WPA2-Personal"},
    {CONTROL(ChkSecuritywpaautoeap), .parent = "GBoxRogueDetect", .bounds = {90, 115, 140, 17}, .caption = "WPA-Auto-Enterprise"},
    {CONTROL(ChkSecuritywpaautopsk), .parent = "GBoxRogueDetect", .bounds = {235, 115, 140, 17}, .caption = "WPA-Auto-Personal"},
    {CONTROL(BtnRogueAPDetect), .parent = "GBoxRogueDetect", .bounds = {450, 132, 80, 25}, .caption = "Detect", .onClick = "BtnRogueAPDetectClick"},
    {PLAIN(TLabel, "LbRogueAPList"), .parent = "TabShtRogueAP", .bounds = {5, 175, 150, 17}, .caption = "Rogue AP List:"},
    {CONTROL(LBRogueAPList), .parent = "TabShtRogueAP", .bounds = {5, 193, 250, 235}, .flags = kHidden},
    {CONTROL(LVRogueAPList), .parent = "TabShtRogueAP", .bounds = {5, 193, 250, 235}, .columns = "SSID:70,BSSID:100,Encryption:0,Channel:50,BSS Type:60,Mode:40,Security:60", .onExit = "LVRogueAPListExit"},
    {CONTROL(BtnRogueAPAdd), .parent = "TabShtRogueAP", .bounds = {262, 260, 25, 25}, .caption = ">", .onClick = "BtnRogueAPAddClick"},
    {CONTROL(BtnRogueAPDel), .parent = "TabShtRogueAP", .bounds = {262, 300, 25, 25}, .caption = "&Del", .onClick = "BtnRogueAPDelClick"},
    {PLAIN(TLabel, "LbAPList"), .parent = "TabShtRogueAP", .bounds = {293, 175, 150, 17}, .caption = "AP List:"},
    {CONTROL(LBAPList), .parent = "TabShtRogueAP", .bounds = {293, 193, 250, 235}, .flags = kHidden},
    {CONTROL(LVAPList), .parent = "TabShtRogueAP", .bounds = {293, 193, 250, 235}, .columns = "SSID:70,BSSID:100,Encryption:0,CH:50,BSS Type:60,Mode:40,Security:60", .onExit = "LVRogueAPListExit"},
};
// clang-format on

}  // namespace

std::span<const ControlRow> RogueAPPageControls() { return kControls; }

using F = TConfig_KXR_3460;

namespace {

// Rogue band bits: there is no bit 2.
constexpr int kBand11a = 1;
constexpr int kBand11b = 4;
constexpr int kBand11g = 8;

// The loaded band texts the page knows; any other text checks no box.
constexpr struct {
  const char* text;
  int bands;
} kBandTexts[] = {
    {"1", kBand11a},
    {"4", kBand11b},
    {"8", kBand11g},
    {"5", kBand11a | kBand11b},
    {"9", kBand11a | kBand11g},
    {"12", kBand11b | kBand11g},
    {"13", kBand11a | kBand11b | kBand11g},
};

// How long the detection holds the queue for the device's answer, in ticks
// of 10 ms (120 s); the device gets the upload time on top to answer.
constexpr int32_t kDetectTicks = 12000;
// How long Add and Del wait for their acknowledgement, in ticks of 10 ms.
constexpr int32_t kAddWaitTicks = 2000;
constexpr int32_t kDelWaitTicks = 1500;

// The BSS type a detection asks for: 1 AP BSS, 2 Ad Hoc, 3 both (also when
// no radio is checked).
int DetectBssType(const F& f) {
  if (f.RBtnAPBss->Checked()) return 1;
  if (f.RBtnAPHoc->Checked()) return 2;
  return 3;
}

// The 1-based entry number of the list's selected row, as the device counts
// its entries: the list holds them in the order of the uploaded file.
std::string EntryNumber(const TListView* view) {
  const TListItem* selected = view->Selected();
  for (int i = 0; i < view->ItemCount(); ++i)
    if (view->Item(i) == selected) return std::to_string(i + 1);
  return {};
}

// One list's deletion: the entry goes on the device, which uploads the list
// as it is then.
struct ListDeletion {
  TListView* F::*view;
  uint8_t request;
  uint8_t load;
  const char* file;
  const char* caption;
};

const ListDeletion kRogueListDeletion{&F::LVRogueAPList, opDeleteRogueAP, opLoadRogueList,
                                      "delfromrogueap", "Delect from Rogue AP"};
const ListDeletion kApListDeletion{&F::LVAPList, opDeleteFromAPList, opLoadAPList, "delfromaplist",
                                   "Delect form AP List"};

void DeleteEntry(F& f, const ListDeletion& d) {
  TListItem* row = DataOperationRow();
  if (!row) return;
  TListView* view = f.*d.view;
  const std::string n = EntryNumber(view);
  const std::string path = DeviceResultFile(d.file);
  view->Clear();
  RunDataOperation(&f, row,
                   {
                       {d.request, true, 0, {ConfigHost()->AccessPassword(), n, path}},
                       {opWaitStatus, false, kDelWaitTicks, {".."}},
                       {d.load, true, 0, {path}},
                   },
                   {d.caption, std::string(d.caption) + "...", true, true});
}

}  // namespace

int LastRogueListUsed = 0;

std::array<TCheckBox*, 8> F::RogueSecurityBoxes() const {
  return {ChkSecurityOff,     ChkSecurityWep,     ChkSecurityWPAenter,   ChkSecurityWPAperson,
          ChkSecuritywpa2eap, ChkSecuritywpa2psk, ChkSecuritywpaautoeap, ChkSecuritywpaautopsk};
}

std::array<int, 8> F::RogueSecurityBitsShown() const {
  std::array<int, 8> bits{};
  const std::array<TCheckBox*, 8> boxes = RogueSecurityBoxes();
  for (size_t i = 0; i < boxes.size(); ++i) bits[i] = boxes[i]->Checked() ? 1 << i : 0;
  return bits;
}

int F::RogueBandBitsShown() const {
  return (ChkBand11a->Checked() ? kBand11a : 0) + (ChkBand11b->Checked() ? kBand11b : 0) +
         (ChkBand11g->Checked() ? kBand11g : 0);
}

void F::ShowRogueDetectSettings() {
  for (TRadioButton* r : {RBtnAPBss, RBtnAPHoc, RBtnBoth}) r->SetChecked(false);
  for (TCheckBox* b : {ChkBand11a, ChkBand11b, ChkBand11g}) b->SetChecked(false);
  const std::array<TCheckBox*, 8> security = RogueSecurityBoxes();
  for (TCheckBox* b : security) b->SetChecked(false);

  const std::string& bss = Captured.RogueBssType;
  if (bss == "infrastructure") {
    RBtnAPBss->SetChecked(true);
  } else if (bss == "ad_hoc") {
    RBtnAPHoc->SetChecked(true);
  } else if (bss == "any_bss") {
    RBtnBoth->SetChecked(true);
  }

  for (const auto& band : kBandTexts) {
    if (Captured.RogueBand != band.text) continue;
    ChkBand11a->SetChecked((band.bands & kBand11a) != 0);
    ChkBand11b->SetChecked((band.bands & kBand11b) != 0);
    ChkBand11g->SetChecked((band.bands & kBand11g) != 0);
  }

  // A text that is no decimal number shows no security type, like an empty
  // one, and the load goes on: the page cannot tell what the device meant.
  const int bits = ConfigStrToIntDef(Captured.RogueSecurity, 0);
  for (size_t i = 0; i < security.size(); ++i)
    if (bits > 0 && (bits & (1 << i)) != 0) security[i]->SetChecked(true);

  // Each rule as if its radio had been clicked; a rule whose radio is not
  // checked leaves the boxes to the others.
  RBtnAPHocClick(RBtnAPHoc);
  RBtnBothClick(RBtnBoth);
  RBtnAPBssClick(RBtnAPBss);
}

// WPA needs an access point: an Ad Hoc network offers none of the six.
void F::RBtnAPHocClick(TControl*) {
  const std::array<TCheckBox*, 8> security = RogueSecurityBoxes();
  // The six WPA boxes follow OFF and WEP.
  for (size_t i = 2; i < security.size(); ++i) {
    if (RBtnAPHoc->Checked()) {
      security[i]->SetChecked(false);
      security[i]->SetEnabled(false);
    } else {
      security[i]->SetEnabled(true);
    }
  }
}

void F::RBtnAPBssClick(TControl*) {
  if (!RBtnAPBss->Checked()) return;
  const std::array<TCheckBox*, 8> security = RogueSecurityBoxes();
  for (size_t i = 2; i < security.size(); ++i) security[i]->SetEnabled(true);
}

void F::RBtnBothClick(TControl*) {
  if (!RBtnBoth->Checked()) return;
  const std::array<TCheckBox*, 8> security = RogueSecurityBoxes();
  for (size_t i = 2; i < security.size(); ++i) security[i]->SetEnabled(true);
}

// A radio that is off cannot look for rogue access points on its bands; with
// both off there is nothing to detect with.
void F::CBox11aRadioWaveChange(TControl*) {
  BtnRogueAPDetect->SetEnabled(true);
  if (CBox11aRadioWave->Text() == "Enable") {
    ChkBand11a->SetEnabled(true);
    return;
  }
  ChkBand11a->SetEnabled(false);
  ChkBand11a->SetChecked(false);
  if (CBox11gRadioWave->Text() == "Disable") BtnRogueAPDetect->SetEnabled(false);
}

void F::CBox11gRadioWaveChange(TControl*) {
  BtnRogueAPDetect->SetEnabled(true);
  if (CBox11gRadioWave->Text() == "Enable") {
    ChkBand11b->SetEnabled(true);
    ChkBand11g->SetEnabled(true);
    return;
  }
  ChkBand11g->SetEnabled(false);
  ChkBand11g->SetChecked(false);
  ChkBand11b->SetEnabled(false);
  ChkBand11b->SetChecked(false);
  if (CBox11aRadioWave->Text() == "Disable") BtnRogueAPDetect->SetEnabled(false);
}

void F::BtnRogueAPDetectClick(TControl*) {
  TListItem* row = DataOperationRow();
  if (!row) return;
  const std::array<int, 8> bits = RogueSecurityBitsShown();
  const int security = std::accumulate(bits.begin(), bits.end(), 0);
  const std::string path = DeviceResultFile("rogueAP");
  LVRogueAPList->Clear();
  // The device's filter order: BSS type, security, band. Its earlier list
  // is deleted before the request, so a device that uploads nothing never
  // shows the old one as this detection's.
  RunDataOperation(this, row,
                   {
                       {opDetectRogueAP,
                        true,
                        kDetectTicks,
                        {ConfigHost()->AccessPassword(), std::to_string(DetectBssType(*this)),
                         std::to_string(security), std::to_string(RogueBandBitsShown()), path}},
                       {opLoadDetectList, true, 0, {path}},
                   },
                   {"Rogue AP", "Rogue AP...", true, true});
}

void F::BtnRogueAPAddClick(TControl*) {
  if (!LVRogueAPList->Selected()) return;
  TListItem* row = DataOperationRow();
  if (!row) return;
  const std::string n = EntryNumber(LVRogueAPList);
  const std::string rogue = DeviceResultFile("addfromrougeap");
  const std::string aps = DeviceResultFile("addtoroguelist");
  // The AP list keeps its rows until the device's new one arrives.
  LVRogueAPList->Clear();
  RunDataOperation(this, row,
                   {
                       {opAddRogueAP, true, 0, {ConfigHost()->AccessPassword(), n, rogue, aps}},
                       {opWaitStatus, false, kAddWaitTicks, {".."}},
                       {opLoadRogueFiles, true, 0, {rogue, aps}},
                   },
                   {"Add to Rogue AP", "Add to Rogue AP...", true, true});
}

// The list the user chose a row in and left last is the one Del acts on.
// With a row selected in both lists that is still the list left last.
void F::BtnRogueAPDelClick(TControl*) {
  const bool rogue = LVRogueAPList->Selected() != nullptr;
  const bool aps = LVAPList->Selected() != nullptr;
  if (rogue && LastRogueListUsed == 1) {
    DeleteEntry(*this, kRogueListDeletion);
  } else if (aps && LastRogueListUsed == 2) {
    DeleteEntry(*this, kApListDeletion);
  }
}

void F::LVRogueAPListExit(TControl* sender) {
  if (sender == LVRogueAPList) {
    if (LVRogueAPList->Selected()) LastRogueListUsed = 1;
  } else if (sender == LVAPList) {
    if (LVAPList->Selected()) LastRogueListUsed = 2;
  } else {
    LastRogueListUsed = 0;
  }
}
