// The "Wireless" page: the radio settings of both bands, and the rules that
// tie them together: the channel items by country and by the device's own
// lists, the Super mode, XR, B/G mode, channel and auto channel scan rules,
// the field checks and antenna diversity.
#include "config/DeviceRows.h"
#include "configform/FormLayout.h"
#include "configform/KXR_3460.h"
#include "configform/RadioRules.h"
#include "ui/Prompter.h"

namespace {

using F = TConfig_KXR_3460;

// The ranges of the radio fields.
constexpr int kBeaconIntervalMin = 20;  // time units of 1024 us
// At 1024 us a unit, 20 is 20.48 ms between beacons and 1000 is 1.024 s.
constexpr int kBeaconIntervalMax = 1000;
// The DTIM period counts beacons, so the real time depends on the beacon interval too: a DTIM of 3
// at an interval of 100 is 3 x 102.4 ms, about 307 ms.
constexpr int kDtimMin = 1;  // beacons
constexpr int kDtimMax = 255;
// One pair of bounds serves both the fragment and the RTS threshold. At the upper end, 2346,
// fragmentation and RTS are in effect switched off.
constexpr int kThresholdMin = 256;  // bytes
constexpr int kThresholdMax = 2346;

// The one channel of the 802.11g static and dynamic turbo modes.
constexpr const char* kTurboChannel11g = "6";

// These texts are matched by spelling when the B/G mode changes, so a rate that both lists offer
// must be written the same in both. "5.5" and "11" survive a switch; "54" has no match here and
// falls back to "Auto".
const std::vector<std::string> kRates11b = {"Auto", "1", "2", "5.5", "11"};
const std::vector<std::string> kRates11g = {"Auto", "1",  "2",  "5.5", "6",  "9", "11",
                                            "12",   "18", "24", "36",  "48", "54"};

// Selects the item of that text, else the first item.
void SelectOrFirst(TComboBox* box, const std::string& text) {
  // The fallback is why "Auto" must stay first in the rate lists: a rate that the new list lacks
  // then becomes "Auto" instead of some fixed rate.
  if (!box->SelectByText(text)) box->SetItemIndex(0);
}

// The two modes bound to channel 6. "Super G without Turbo" is left out on purpose, since it works
// on every listed channel. The texts must equal the items of CBox11gSuperG in the table below.
bool IsTurboOnChannel6(const std::string& superG) {
  return superG == "Super G with Static Turbo" || superG == "Super G with Dynamic Turbo";
}

// XR on: the band must serve as a plain access point. The band's AP mode
// rule runs with InXRChange set, so that it leaves the XR choice alone.
void XrChange(F& f, TComboBox* xr, TComboBox* apMode, void (F::*apModeChange)(TControl*)) {
  // Only switching XR on has consequences. The Super mode rules set XR to its disable item and
  // then call the XR handler, and that call ends here without touching the AP mode.
  if (xr->Text() != "Enable") return;
  apMode->SetItemIndex(0);  // "Access Point"
  f.InXRChange = 1;
  // The flag is cleared by a destructor so that it also falls when the AP mode rule throws; left
  // at 1, it would make later AP mode changes look like part of an XR change. It is set to 0, not
  // to its former value, so calls must not be nested.
  struct Clear {
    F& f;
    ~Clear() { f.InXRChange = 0; }
  } clear{f};
  (f.*apModeChange)(apMode);
}

// The channel check box and combo are the user's only while the band does
// not scan for a channel itself.
void AutoChannelScanChange(TComboBox* scan, TCheckBox* channelBox, TComboBox* channel) {
  // Any other text, such as that of a combo with no choice yet, leaves both controls as they are.
  const std::string text = scan->Text();
  if (text != "Enable" && text != "Disable") return;
  channelBox->SetEnabled(text == "Disable");
  channel->SetEnabled(text == "Disable");
}

// Shared by the SSID fields of both bands. Only an empty text and a leading blank are refused: "my
// net" passes, " net" does not. ExitControl runs for an accepted text only, so a refused one never
// reaches the common exit handling.
void SsidExit(F& f, TControl* sender) {
  auto* edit = dynamic_cast<TEdit*>(sender);
  if (!edit) return;
  const std::string text = edit->Text();
  if (text.empty() || text[0] == ' ') {
    ShowMessage(text.empty() ? "Please input SSID" : "The first character can't be blank");
    // The focus goes back to the field, so the user stays there until the SSID is acceptable or is
    // changed.
    PostFocus(edit);
    return;
  }
  f.ExitControl(edit);
}

// clang-format off
const ControlRow kControls[] = {
    {CONTROL(TabShtWireless), .parent = "PageConfig", .caption = "Wireless"},
    {CONTROL(GBox11aWireless), .parent = "TabShtWireless", .bounds = {5, 5, 268, 425}, .caption = "IEEE802.11a"},
    {CONTROL(GBox11gWireless), .parent = "TabShtWireless", .bounds = {278, 5, 268, 425}, .caption = "IEEE802.11g"},
    {CONTROL(Chk11aWireless), .parent = "GBox11aWireless", .bounds = {10, 20, 240, 17}, .caption = "Wireless setting", .onMouseUp = "Chk11aWirelessMouseUp"},
    {CONTROL(CheaSSID), .parent = "GBox11aWireless", .bounds = {10, 44, 105, 17}, .caption = "SSID"},
    {CONTROL(Ed11aSSid), .parent = "GBox11aWireless", .bounds = {120, 42, 135, 21}, .onExit = "Ed11aSSidExit"},
    {CONTROL(CheaChannel), .parent = "GBox11aWireless", .bounds = {10, 66, 105, 17}, .caption = "Channel"},
    {CONTROL(CBox11aChannel), .parent = "GBox11aWireless", .bounds = {120, 64, 135, 21}},
    {PLAIN(TLabel, "LbCBox11aRate"), .parent = "GBox11aWireless", .bounds = {10, 89, 105, 17}, .caption = "Rate"},
    {CONTROL(CBox11aRate), .parent = "GBox11aWireless", .bounds = {120, 86, 135, 21}, .items = "Auto,6,9,12,18,24,36,48,54"},
    {PLAIN(TLabel, "LbCBox11aTxPower"), .parent = "GBox11aWireless", .bounds = {10, 111, 105, 17}, .caption = "Tx Power"},
    {CONTROL(CBox11aTxPower), .parent = "GBox11aWireless", .bounds = {120, 108, 135, 21}, .items = "Full,Half(-3dB),Quarter(-6dB),Eighth(-9dB),Min"},
    {PLAIN(TLabel, "LbEd11aBconInterval"), .parent = "GBox11aWireless", .bounds = {10, 133, 105, 17}, .caption = "Beacon Interval"},
    {CONTROL(Ed11aBconInterval), .parent = "GBox11aWireless", .bounds = {120, 130, 135, 21}, .onExit = "EdBconIntervalExit"},
    {PLAIN(TLabel, "LbEd11aDtim"), .parent = "GBox11aWireless", .bounds = {10, 155, 105, 17}, .caption = "DTIM"},
    {CONTROL(Ed11aDtim), .parent = "GBox11aWireless", .bounds = {120, 152, 135, 21}, .onExit = "EdDtimExit"},
    {PLAIN(TLabel, "LbEd11aFragThreshold"), .parent = "GBox11aWireless", .bounds = {10, 177, 105, 17}, .caption = "Fragment Threshold"},
    {CONTROL(Ed11aFragThreshold), .parent = "GBox11aWireless", .bounds = {120, 174, 135, 21}, .onExit = "EdThresholdExit"},
    {PLAIN(TLabel, "LbEd11aRtsThreshold"), .parent = "GBox11aWireless", .bounds = {10, 199, 105, 17}, .caption = "RTS Threshold"},
    {CONTROL(Ed11aRtsThreshold), .parent = "GBox11aWireless", .bounds = {120, 196, 135, 21}, .onExit = "EdThresholdExit"},
    {PLAIN(TLabel, "LbCBox11aSSIDSuppress"), .parent = "GBox11aWireless", .bounds = {10, 221, 105, 17}, .caption = "SSID Broadcast"},
    {CONTROL(CBox11aSSIDSuppress), .parent = "GBox11aWireless", .bounds = {120, 218, 135, 21}, .items = "Enable,Disable"},
    {PLAIN(TLabel, "LbCBox11aSuperA"), .parent = "GBox11aWireless", .bounds = {10, 243, 105, 17}, .caption = "Super A"},
    {CONTROL(CBox11aSuperA), .parent = "GBox11aWireless", .bounds = {120, 240, 135, 21}, .items = "Disable,Super A without Turbo,Super A with Static Turbo,Super A with Dynamic Turbo", .onChange = "CBox11aSuperAChange"},
    {PLAIN(TLabel, "LbCBox11aRadioWave"), .parent = "GBox11aWireless", .bounds = {10, 265, 105, 17}, .caption = "Radio"},
    {CONTROL(CBox11aRadioWave), .parent = "GBox11aWireless", .bounds = {120, 262, 135, 21}, .items = "Enable,Disable", .onChange = "CBox11aRadioWaveChange"},
    {CONTROL(LbaXR), .parent = "GBox11aWireless", .bounds = {10, 287, 105, 17}, .caption = "XR"},
    {CONTROL(CBox11aXR), .parent = "GBox11aWireless", .bounds = {120, 284, 135, 21}, .items = "Enable,Disable", .onChange = "CBox11aXRChange"},
    {PLAIN(TLabel, "LbCBox11aAutoChannelScan"), .parent = "GBox11aWireless", .bounds = {10, 309, 105, 17}, .caption = "Auto Channel Scan"},
    {CONTROL(CBox11aAutoChannelScan), .parent = "GBox11aWireless", .bounds = {120, 306, 135, 21}, .items = "Disable,Enable", .onChange = "CBox11aAutoChannelScanChange"},
    {PLAIN(TLabel, "LbCBoxWMM11a"), .parent = "GBox11aWireless", .bounds = {10, 331, 105, 17}, .caption = "WMM"},
    {CONTROL(CBoxWMM11a), .parent = "GBox11aWireless", .bounds = {120, 328, 135, 21}, .items = "Enable,Disable"},
    {PLAIN(TLabel, "LbCBoxAutoDiver11a"), .parent = "GBox11aWireless", .bounds = {10, 353, 105, 17}, .caption = "Antenna Diversity"},
    {CONTROL(CBoxAutoDiver11a), .parent = "GBox11aWireless", .bounds = {120, 350, 135, 21}, .items = "Enable,Disable", .onChange = "CBoxAutoDiver11aChange", .onExit = "ExitControl"},
    {CONTROL(Chk11gWireless), .parent = "GBox11gWireless", .bounds = {10, 20, 240, 17}, .caption = "Wireless setting", .onMouseUp = "Chk11gWirelessMouseUp"},
    {CONTROL(ChegSSID), .parent = "GBox11gWireless", .bounds = {10, 44, 105, 17}, .caption = "SSID"},
    {CONTROL(Ed11bSSid), .parent = "GBox11gWireless", .bounds = {120, 42, 135, 21}, .onExit = "Ed11bSSidExit"},
    {CONTROL(ChegChannel), .parent = "GBox11gWireless", .bounds = {10, 66, 105, 17}, .caption = "Channel"},
    {CONTROL(CBox11bChannel), .parent = "GBox11gWireless", .bounds = {120, 64, 135, 21}, .onChange = "CBox11bChannelChange"},
    {PLAIN(TLabel, "LbCBox11bRate"), .parent = "GBox11gWireless", .bounds = {10, 89, 105, 17}, .caption = "Rate"},
    {CONTROL(CBox11bRate), .parent = "GBox11gWireless", .bounds = {120, 86, 135, 21}, .items = "Auto,1,2,5.5,6,9,11,12,18,24,36,48,54"},
    {PLAIN(TLabel, "LbCBox11bTxPower"), .parent = "GBox11gWireless", .bounds = {10, 111, 105, 17}, .caption = "Tx Power"},
    {CONTROL(CBox11bTxPower), .parent = "GBox11gWireless", .bounds = {120, 108, 135, 21}, .items = "Full,Half(-3dB),Quarter(-6dB),Eighth(-9dB),Min"},
    {PLAIN(TLabel, "LbEd11bBconInterval"), .parent = "GBox11gWireless", .bounds = {10, 133, 105, 17}, .caption = "Beacon Interval"},
    {CONTROL(Ed11bBconInterval), .parent = "GBox11gWireless", .bounds = {120, 130, 135, 21}, .onExit = "EdBconIntervalExit"},
    {PLAIN(TLabel, "LbEd11bDtim"), .parent = "GBox11gWireless", .bounds = {10, 155, 105, 17}, .caption = "DTIM"},
    {CONTROL(Ed11bDtim), .parent = "GBox11gWireless", .bounds = {120, 152, 135, 21}, .onExit = "EdDtimExit"},
    {PLAIN(TLabel, "LbEd11bFragThreshold"), .parent = "GBox11gWireless", .bounds = {10, 177, 105, 17}, .caption = "Fragment Threshold"},
    {CONTROL(Ed11bFragThreshold), .parent = "GBox11gWireless", .bounds = {120, 174, 135, 21}, .onExit = "EdThresholdExit"},
    {PLAIN(TLabel, "LbEd11bRtsThreshold"), .parent = "GBox11gWireless", .bounds = {10, 199, 105, 17}, .caption = "RTS Threshold"},
    {CONTROL(Ed11bRtsThreshold), .parent = "GBox11gWireless", .bounds = {120, 196, 135, 21}, .onExit = "EdThresholdExit"},
    {PLAIN(TLabel, "LbCBox11gSSIDSuppress"), .parent = "GBox11gWireless", .bounds = {10, 221, 105, 17}, .caption = "SSID Broadcast"},
    {CONTROL(CBox11gSSIDSuppress), .parent = "GBox11gWireless", .bounds = {120, 218, 135, 21}, .items = "Enable,Disable"},
    {PLAIN(TLabel, "LbCBox11gSuperG"), .parent = "GBox11gWireless", .bounds = {10, 243, 105, 17}, .caption = "Super G"},
    {CONTROL(CBox11gSuperG), .parent = "GBox11gWireless", .bounds = {120, 240, 135, 21}, .items = "Disable,Super G without Turbo,Super G with Static Turbo,Super G with Dynamic Turbo", .onChange = "CBox11gSuperGChange"},
    {PLAIN(TLabel, "LbCBox11gRadioWave"), .parent = "GBox11gWireless", .bounds = {10, 265, 105, 17}, .caption = "Radio"},
    {CONTROL(CBox11gRadioWave), .parent = "GBox11gWireless", .bounds = {120, 262, 135, 21}, .items = "Enable,Disable", .onChange = "CBox11gRadioWaveChange"},
    {CONTROL(LbgXR), .parent = "GBox11gWireless", .bounds = {10, 287, 105, 17}, .caption = "XR"},
    {CONTROL(CBox11gXR), .parent = "GBox11gWireless", .bounds = {120, 284, 135, 21}, .items = "Enable,Disable", .onChange = "CBox11gXRChange"},
    {PLAIN(TLabel, "LbCBox11gAutoChannelScan"), .parent = "GBox11gWireless", .bounds = {10, 309, 105, 17}, .caption = "Auto Channel Scan"},
    {CONTROL(CBox11gAutoChannelScan), .parent = "GBox11gWireless", .bounds = {120, 306, 135, 21}, .items = "Disable,Enable", .onChange = "CBox11gAutoChannelScanChange"},
    {PLAIN(TLabel, "LbCBoxbgMode11g"), .parent = "GBox11gWireless", .bounds = {10, 331, 105, 17}, .caption = "B/G Mode"},
    {CONTROL(CBoxbgMode11g), .parent = "GBox11gWireless", .bounds = {120, 328, 135, 21}, .items = "Mixed,11g only,11b only", .onChange = "CBoxbgMode11gChange"},
    {PLAIN(TLabel, "LbCBoxpreamble11g"), .parent = "GBox11gWireless", .bounds = {10, 353, 105, 17}, .caption = "Preamble"},
    {CONTROL(CBoxpreamble11g), .parent = "GBox11gWireless", .bounds = {120, 350, 135, 21}, .items = "Long Only,Short and Long"},
    {PLAIN(TLabel, "LbCBoxWMM11g"), .parent = "GBox11gWireless", .bounds = {10, 375, 105, 17}, .caption = "WMM"},
    {CONTROL(CBoxWMM11g), .parent = "GBox11gWireless", .bounds = {120, 372, 135, 21}, .items = "Enable,Disable"},
    {PLAIN(TLabel, "LbCBoxAutoDiver11g"), .parent = "GBox11gWireless", .bounds = {10, 397, 105, 17}, .caption = "Antenna Diversity"},
    {CONTROL(CBoxAutoDiver11g), .parent = "GBox11gWireless", .bounds = {120, 394, 135, 21}, .items = "Enable,Disable", .onChange = "CBoxAutoDiver11gChange", .onExit = "ExitControl"},
};
// clang-format on

}  // namespace

// The span points into the static table, so it stays valid for the whole run. The handlers below
// compare the item texts of the table literally, so an item can't be reworded without changing the
// comparisons too. The channel combos have no items in the table because their lists depend on the
// country, the device and the Super mode.
std::span<const ControlRow> WirelessPageControls() { return kControls; }

// Chooses the text from which the 802.11g channel items are made. The device's own list wins over
// the one for the country. If neither exists, ChannelListText11g keeps its value, and callers must
// cope with it still being empty.
void F::LoadCountryChannelLists() {
  if (!Captured.ChannelList11g.empty()) {
    Captured.ChannelListText11g = Captured.ChannelList11g;
  } else if (auto channels = CountryChannels11g(CurrentCountryId)) {
    Captured.ChannelListText11g = *channels;
  }
}

// Rebuilds the 802.11a channel items from one of six lists: plain, static turbo or dynamic turbo,
// each for access point or WDS use. The chosen channel is kept if the new list has it, else the
// first item is taken. With "Super A with Static Turbo" outside access point mode, for example,
// the items come from WdsStaticChannelList11a.
void F::Fill11aChannelList() {
  CapturedConfigState& s = Captured;
  // Read before SetItems replaces the items, because the selection has to be restored by its text
  // afterwards.
  const std::string channel = CBox11aChannel->Text();
  // A device without WDS lists offers the same channels in WDS modes.
  if (s.WdsChannelList11a.empty()) s.WdsChannelList11a = s.ChannelList11a;
  // Each turbo kind falls back on its own access point list, not on the plain one, so a WDS mode
  // is never offered plain channels in place of turbo channels. The copies stay in Captured for
  // later calls.
  if (s.WdsStaticChannelList11a.empty()) s.WdsStaticChannelList11a = s.StaticChannelList11a;
  if (s.WdsDynamicChannelList11a.empty()) s.WdsDynamicChannelList11a = s.DynamicChannelList11a;
  // Every other text, the empty one included, counts as a WDS mode.
  const bool ap = CBox11aAPMode->Text() == "Access Point";
  const std::string* list = nullptr;
  switch (ChannelsForSuperA(CBox11aSuperA->Text())) {
    case SuperAChannels::kPlain:
      list = ap ? &s.ChannelList11a : &s.WdsChannelList11a;
      break;
    case SuperAChannels::kStatic:
      list = ap ? &s.StaticChannelList11a : &s.WdsStaticChannelList11a;
      break;
    case SuperAChannels::kDynamic:
      list = ap ? &s.DynamicChannelList11a : &s.WdsDynamicChannelList11a;
      break;
    // The list pointer stays null, so the present items are kept and only the selection is made
    // again.
    case SuperAChannels::kUnchanged:
      break;
  }
  if (list) CBox11aChannel->SetItems(ChannelItems(*list));
  SelectOrFirst(CBox11aChannel, channel);
}

// Applies the chosen Super A mode to the rest of the band. XR is switched off first, then the
// multiple SSID rules run, then the rate is locked or freed, and at last the channels are rebuilt.
// With "Super A with Static Turbo" the rate becomes "Auto" and is locked; with "Disable" the rate
// is freed and XR is left alone.
void F::CBox11aSuperAChange(TControl*) {
  const std::string superA = CBox11aSuperA->Text();
  // Super mode and XR exclude each other. An empty text is no choice yet and must not cost the
  // user the XR setting.
  if (superA != "Disable" && !superA.empty()) {
    CBox11aXR->SetItemIndex(kXrDisableItem);
    CBox11aXRChange(CBox11aXR);
  }
  if (superA != "Disable") {
    WarnMultiSsidBand(R11a, "If you enable Super Mode,IEEE802.11a MSSID will be disabled!");
  }
  CheckMSSIDModes();
  // The turbo modes choose their own rate.
  const bool turbo = superA == "Super A with Static Turbo" ||
                     superA == "Super A with Dynamic Turbo" || superA == "Super A without Turbo" ||
                     superA == "Enable";
  if (turbo) CBox11aRate->SelectByText("Auto");
  // Freeing the box does not bring back the rate chosen before the Super mode; it stays on "Auto"
  // until the user picks another.
  CBox11aRate->SetEnabled(!turbo);
  // Needed for each choice, "Disable" too, because the plain and the turbo modes offer different
  // channels.
  Fill11aChannelList();
}

// The 802.11g counterpart of the Super A rule. The channel and rate boxes of this band carry 11b
// in their names but sit in the IEEE802.11g group. Unlike 802.11a, there is one channel list for
// all modes, and the turbo modes are held to channel 6 by selection.
void F::CBox11gSuperGChange(TControl*) {
  const std::string superG = CBox11gSuperG->Text();
  // Taken before the items are replaced below, so that a mode without a fixed channel can return
  // to it.
  const std::string channel = CBox11bChannel->Text();
  if (superG != "Disable") {
    CBox11gXR->SetItemIndex(kXrDisableItem);
    CBox11gXRChange(CBox11gXR);
    WarnMultiSsidBand(R11g, "If you enable Super Mode,IEEE802.11g MSSID will be disabled!");
  }
  CheckMSSIDModes();
  // Loaded on first need only; a text already present is used again, even if the country has
  // changed since.
  if (Captured.ChannelListText11g.empty()) LoadCountryChannelLists();
  CBox11bChannel->SetItems(ChannelItems(Captured.ChannelListText11g));
  // With no Super G choice there is no rule to apply, so both boxes are left open to the user.
  if (superG.empty()) {
    CBox11bChannel->SetEnabled(true);
    CBox11bRate->SetEnabled(true);
    return;
  }
  const bool turbo = superG != "Disable";
  if (turbo) CBox11bRate->SelectByText("Auto");
  // The rate is locked for all three Super G modes, also for the one without turbo.
  CBox11bRate->SetEnabled(!turbo);
  // The static and dynamic turbo modes work on one channel only.
  const bool channel6 = turbo && superG != "Super G without Turbo";
  // From channel 11, "Super G with Dynamic Turbo" moves to 6, while "Super G without Turbo" and
  // "Disable" stay on 11. The channel box is not locked: leaving channel 6 by hand is handled by
  // CBox11bChannelChange.
  SelectOrFirst(CBox11bChannel, channel6 ? std::string(kTurboChannel11g) : channel);
}

// Both bands share one rule and hand it their own AP mode handler, so each band changes only its
// own AP mode.
void F::CBox11aXRChange(TControl*) {
  XrChange(*this, CBox11aXR, CBox11aAPMode, &F::CBox11aAPModeChange);
}

void F::CBox11gXRChange(TControl*) {
  XrChange(*this, CBox11gXR, CBox11gAPMode, &F::CBox11gAPModeChange);
}

// The user's channel wins over the turbo mode. With static turbo on channel 6, picking 11 falls
// back to "Super G without Turbo", which is still a Super mode, so the "Auto" rate and its lock
// remain right.
void F::CBox11bChannelChange(TControl*) {
  if (IsTurboOnChannel6(CBox11gSuperG->Text()) && CBox11bChannel->Text() != "6") {
    CBox11gSuperG->SelectByText("Super G without Turbo");
  }
}

void F::CBox11aAutoChannelScanChange(TControl*) {
  AutoChannelScanChange(CBox11aAutoChannelScan, CheaChannel, CBox11aChannel);
}

void F::CBox11gAutoChannelScanChange(TControl*) {
  AutoChannelScanChange(CBox11gAutoChannelScan, ChegChannel, CBox11bChannel);
}

// Fits the rates, the preamble and the Super G mode to the stations the band serves. The Super G
// rule must come last, since it works from the Super G text and settles the lock of the rate box.
void F::CBoxbgMode11gChange(TControl*) {
  // Saved first, because replacing the items below loses the selection.
  const std::string rate = CBox11bRate->Text();
  const bool only11b = CBoxbgMode11g->Text() == "11b only";
  if (only11b) {
    // No turbo and no short preamble for 802.11b stations.
    CBox11gSuperG->SelectByText("disable");
    CBoxpreamble11g->SelectByText("Long Only");
    CBox11bRate->SetItems(kRates11b);
    CBox11bRate->SelectByText("Auto");
  } else {
    CBox11bRate->SetItems(kRates11g);
  }
  // Leaving "11b only" opens both boxes again but does not restore what was chosen in them before.
  CBox11gSuperG->SetEnabled(!only11b);
  CBoxpreamble11g->SetEnabled(!only11b);
  // Going from "Mixed" to "11b only", a rate of 11 is kept, while 54 is not in the shorter list
  // and becomes "Auto".
  SelectOrFirst(CBox11bRate, rate);
  // A Super mode that is still chosen now puts the rate restored above back to "Auto" and locks
  // it.
  CBox11gSuperGChange(CBox11gSuperG);
}

// One handler for the beacon interval of both bands; the sender tells which field is checked.
void F::EdBconIntervalExit(TControl* sender) {
  NumberFieldExit(sender, kBeaconIntervalMin, kBeaconIntervalMax, "Please input Value.");
}

void F::EdDtimExit(TControl* sender) {
  NumberFieldExit(sender, kDtimMin, kDtimMax, "Please input Value.");
}

// Serves four fields, the fragment and the RTS threshold of each band, so a change of the bounds
// or the message affects them all.
void F::EdThresholdExit(TControl* sender) {
  NumberFieldExit(sender, kThresholdMin, kThresholdMax, "Please input value!");
}

void F::Ed11aSSidExit(TControl* sender) { SsidExit(*this, sender); }
void F::Ed11bSSidExit(TControl* sender) { SsidExit(*this, sender); }

// A mouse click on "Wireless setting" has just enabled the band's fields
// through the check group; the Super mode rule takes back what the chosen
// Super mode does not allow.
void F::Chk11aWirelessMouseUp(TControl*) {
  // Without this call the click would leave the rate box open although a Super mode is chosen. A
  // cleared check box needs nothing, as no field was enabled.
  if (Chk11aWireless->Checked()) CBox11aSuperAChange(CBox11aSuperA);
}

// For this band the rule also selects channel 6 again if a static or dynamic turbo mode is chosen.
void F::Chk11gWirelessMouseUp(TControl*) {
  if (Chk11gWireless->Checked()) CBox11gSuperGChange(CBox11gSuperG);
}

// The device has one antenna diversity setting, shown on both bands.
void F::CBoxAutoDiver11aChange(TControl*) {
  // Copying by text works because both combos have the same items, "Enable" and "Disable"; they
  // must be kept alike.
  CBoxAutoDiver11g->SelectByText(CBoxAutoDiver11a->Text());
}

// The opposite direction, so whichever band the user edits, both show the same value.
void F::CBoxAutoDiver11gChange(TControl*) {
  CBoxAutoDiver11a->SelectByText(CBoxAutoDiver11g->Text());
}
