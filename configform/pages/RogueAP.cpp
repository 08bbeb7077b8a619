// The "Rogue AP" page: rogue AP detection filter and the rogue and AP lists.
//
// The filter travels as three configuration keys: the BSS type as a word,
// the bands and the security types as decimal sums of bits. The page shows
// the loaded values, keeps the WPA choices away from Ad Hoc networks, and
// ties the band boxes and Detect to the two radio switches.
#include "config/Convert.h"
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

}  // namespace

std::array<TCheckBox*, 8> F::RogueSecurityBoxes() const {
  return {ChkSecurityOff,     ChkSecurityWep,        ChkSecurityWPAenter,   ChkSecurityWPAperson,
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
