// The "Rogue AP" page: rogue AP detection filter and the rogue and AP lists.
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
