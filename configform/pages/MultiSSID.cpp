// The "Multi-SSID" page: the Multi-SSID editor.
#include "configform/FormLayout.h"
#include "configform/KXR_3460.h"

namespace {

// clang-format off
const ControlRow kControls[] = {
    {CONTROL(TabShtMultiSSID), .parent = "PageConfig", .caption = "Multi-SSID"},
    {CONTROL(ChkMultiSSIDver), .parent = "TabShtMultiSSID", .bounds = {10, 10, 130, 17}, .caption = "Enable Multi-SSID", .onClick = "ChkMultiSSIDverClick"},
    {CONTROL(ChkVLANState), .parent = "TabShtMultiSSID", .bounds = {150, 10, 130, 17}, .caption = "Enable VLAN State", .onClick = "ChkVLANStateClick"},
    {CONTROL(Rboth), .parent = "TabShtMultiSSID", .bounds = {300, 10, 60, 17}, .caption = "Both", .onClick = "RbothClick"},
    {CONTROL(R11a), .parent = "TabShtMultiSSID", .bounds = {365, 10, 50, 17}, .caption = "11a", .onClick = "R11aClick"},
    {CONTROL(R11g), .parent = "TabShtMultiSSID", .bounds = {420, 10, 50, 17}, .caption = "11g", .onClick = "R11gClick"},
    {CONTROL(LVMultiSSID11a), .parent = "TabShtMultiSSID", .bounds = {5, 32, 455, 60}, .columns = "MSSID Index:100,SSID:150,Band:70,Encryption:120,VLAN ID:85,Index:50,Ethernet:60,Broadcast:60,Value:100"},
    {CONTROL(LVMultiSSID11g), .parent = "TabShtMultiSSID", .bounds = {5, 92, 455, 40}, .columns = "MSSID Index:100,SSID:150,Band:70,Encryption:120,VLAN ID:85,Index:50,Ethernet:60,Broadcast:60,Value:100"},
    {CONTROL(LVMultiSSID), .parent = "TabShtMultiSSID", .bounds = {5, 32, 455, 100}, .columns = "MSSID Index:100,SSID:150,Band:70,Encryption:120,VLAN ID:85,Wep Index:0,Ethernet:-1,Broadcast:0,Value:0", .onSelectItem = "LVMultiSSIDSelectItem"},
    {CONTROL(BtnDeleteMSSID), .parent = "TabShtMultiSSID", .bounds = {468, 107, 75, 25}, .caption = "Delete", .onClick = "BtnDeleteMSSIDClick"},
    {PLAIN(TGroupBox, "GBoxMSSIDSetting"), .parent = "TabShtMultiSSID", .bounds = {5, 137, 538, 293}, .caption = "Multi-SSID Setting"},
    {PLAIN(TLabel, "LbBand"), .parent = "GBoxMSSIDSetting", .bounds = {10, 23, 45, 17}, .caption = "Band"},
    {CONTROL(CBoxBand), .parent = "GBoxMSSIDSetting", .bounds = {55, 20, 80, 21}, .items = "802.11a,802.11g", .onChange = "CBoxBandChange"},
    {PLAIN(TLabel, "LbMIndex"), .parent = "GBoxMSSIDSetting", .bounds = {145, 23, 40, 17}, .caption = "Index"},
    {CONTROL(CBoxMIndex), .parent = "GBoxMSSIDSetting", .bounds = {185, 20, 100, 21}, .items = "Primary SSID,MSSID1,MSSID2,MSSID3,MSSID4,MSSID5,MSSID6,MSSID7", .onChange = "CBoxMIndexChange"},
    {PLAIN(TLabel, "LbSSID"), .parent = "GBoxMSSIDSetting", .bounds = {295, 23, 35, 17}, .caption = "SSID"},
    {CONTROL(EdSSID), .parent = "GBoxMSSIDSetting", .bounds = {330, 20, 200, 21}, .maxLength = 32, .onChange = "EdSSIDChange", .onExit = "EdSSIDExit"},
    {PLAIN(TLabel, "LbGroupID"), .parent = "GBoxMSSIDSetting", .bounds = {10, 50, 45, 17}, .caption = "VLAN ID"},
    {CONTROL(EdGroupID), .parent = "GBoxMSSIDSetting", .bounds = {55, 47, 50, 21}, .maxLength = 4, .onExit = "EdGroupIDExit"},
    {PLAIN(TLabel, "LbMSecru"), .parent = "GBoxMSSIDSetting", .bounds = {110, 50, 50, 17}, .caption = "Security"},
    {CONTROL(CBoxMSecru), .parent = "GBoxMSSIDSetting", .bounds = {160, 47, 130, 21}, .items = "None,Open,Shared,WPA-Personal,WPA2-Personal,WPA-Auto-Personal,WPA-Enterprise,WPA2-Enterprise,WPA-Auto-Enterprise", .onChange = "CBoxMSecruChange"},
    {PLAIN(TLabel, "LbEthernet"), .parent = "GBoxMSSIDSetting", .bounds = {295, 50, 45, 17}, .caption = "Ethernet"},
    {CONTROL(CBoxEthernet), .parent = "GBoxMSSIDSetting", .bounds = {340, 47, 60, 21}, .items = "LAN1,LAN2"},
    {PLAIN(TLabel, "LbBroadcast"), .parent = "GBoxMSSIDSetting", .bounds = {405, 50, 55, 17}, .caption = "Broadcast"},
    {CONTROL(CBSSIDbroadcast), .parent = "GBoxMSSIDSetting", .bounds = {460, 47, 70, 21}, .items = "Enable,Disable"},
    {CONTROL(GBkeysetting), .parent = "GBoxMSSIDSetting", .bounds = {10, 75, 518, 180}, .caption = "Key Setting"},
    {PLAIN(TLabel, "LbKeyIndex"), .parent = "GBkeysetting", .bounds = {10, 25, 70, 17}, .caption = "Key Index"},
    {CONTROL(CBoxKeyIndex), .parent = "GBkeysetting", .bounds = {85, 22, 50, 21}, .items = "1,2,3,4", .onChange = "CBoxKeyIndexChange"},
    {PLAIN(TLabel, "LbKeyType"), .parent = "GBkeysetting", .bounds = {145, 25, 60, 17}, .caption = "Key Type"},
    {CONTROL(CBoxKeyType), .parent = "GBkeysetting", .bounds = {205, 22, 70, 21}, .items = "HEX,ASCII", .onChange = "CBoxKeyTypeChange"},
    {PLAIN(TLabel, "LbKeySize"), .parent = "GBkeysetting", .bounds = {285, 25, 55, 17}, .caption = "Key Size"},
    {CONTROL(CBoxKeySize), .parent = "GBkeysetting", .bounds = {340, 22, 60, 21}, .items = "64,128,152", .onChange = "CBoxKeySizeChange"},
    {PLAIN(TLabel, "LbWepKey"), .parent = "GBkeysetting", .bounds = {10, 57, 70, 17}, .caption = "Key"},
    {CONTROL(EdWepKey), .parent = "GBkeysetting", .bounds = {85, 54, 420, 21}, .onChange = "EdWepKeyChange", .onExit = "EdWepKeyExit"},
    {CONTROL(EdWepKeytoUser), .parent = "GBkeysetting", .bounds = {85, 54, 420, 21}, .flags = kPassword, .onExit = "EdWepKeytoUserExit", .onKeyPress = "EdWepKeytoUserKeyPress"},
    {CONTROL(GBWPA11g), .parent = "GBoxMSSIDSetting", .bounds = {10, 75, 518, 180}, .caption = "PassPhrase Setting", .flags = kHidden},
    {PLAIN(TLabel, "LbMCipherType"), .parent = "GBWPA11g", .bounds = {10, 23, 95, 17}, .caption = "Cipher Type"},
    {CONTROL(CBox11gMCipherType), .parent = "GBWPA11g", .bounds = {105, 20, 80, 21}, .items = "Auto,AES,TKIP"},
    {PLAIN(TLabel, "LbMGrpKey"), .parent = "GBWPA11g", .bounds = {10, 50, 95, 17}, .caption = "Group Key Interval"},
    {CONTROL(Ed11gMGrpKeyUpdInteval), .parent = "GBWPA11g", .bounds = {105, 47, 80, 21}, .maxLength = 7, .onExit = "Ed11gMGrpKeyUpdIntevalExit"},
    {PLAIN(TLabel, "LbMGrpKeyRange"), .parent = "GBWPA11g", .bounds = {190, 50, 90, 17}, .caption = "(300- 9999999)"},
    {PLAIN(TLabel, "LbMPassPhrase"), .parent = "GBWPA11g", .bounds = {10, 77, 95, 17}, .caption = "PassPhrase"},
    {CONTROL(Ed11gMPassPhrase), .parent = "GBWPA11g", .bounds = {105, 74, 150, 21}, .maxLength = 63, .flags = kPassword, .onExit = "EdPassPhraseExit"},
    {PLAIN(TLabel, "LbMPassPhraseRange"), .parent = "GBWPA11g", .bounds = {260, 77, 80, 17}, .caption = "(8 - 63 chars)"},
    {PLAIN(TLabel, "LbMRadiusServer"), .parent = "GBWPA11g", .bounds = {10, 104, 95, 17}, .caption = "RADIUS Server"},
    {CONTROL(Ed11gMRadiusServer), .parent = "GBWPA11g", .bounds = {105, 101, 140, 21}},
    {PLAIN(TLabel, "LbMRadiusPort"), .parent = "GBWPA11g", .bounds = {255, 104, 30, 17}, .caption = "Port"},
    {CONTROL(Ed11gMRadiusPort), .parent = "GBWPA11g", .bounds = {285, 101, 50, 21}, .maxLength = 5, .onExit = "Ed11gMRadiusPortExit"},
    {PLAIN(TLabel, "LbMRadiusSecret"), .parent = "GBWPA11g", .bounds = {345, 104, 40, 17}, .caption = "Secret"},
    {CONTROL(Ed11gMRadiusSecret), .parent = "GBWPA11g", .bounds = {385, 101, 125, 21}, .maxLength = 32, .flags = kPassword},
    {CONTROL(PL_MAccount), .parent = "GBWPA11g", .bounds = {5, 128, 508, 47}},
    {PLAIN(TLabel, "LbMAccMode"), .parent = "PL_MAccount", .bounds = {5, 14, 65, 17}, .caption = "Accounting"},
    {CONTROL(Ed11gMAccMode), .parent = "PL_MAccount", .bounds = {70, 11, 75, 21}, .items = "Enable,Disable"},
    {CONTROL(Ed11gMAccServer), .parent = "PL_MAccount", .bounds = {150, 11, 140, 21}, .onExit = "ExitControl"},
    {CONTROL(Ed11gMAccPort), .parent = "PL_MAccount", .bounds = {295, 11, 60, 21}, .onExit = "ExitControl"},
    {CONTROL(LbWMM), .parent = "GBoxMSSIDSetting", .bounds = {10, 265, 40, 17}, .caption = "WMM"},
    {CONTROL(CBWMM), .parent = "GBoxMSSIDSetting", .bounds = {55, 262, 75, 21}, .items = "Enable,Disable"},
    {CONTROL(BtnAddMSSID), .parent = "GBoxMSSIDSetting", .bounds = {453, 260, 75, 25}, .caption = "Save", .onClick = "BtnAddMSSIDClick"},
};
// clang-format on

}  // namespace

std::span<const ControlRow> MultiSSIDPageControls() { return kControls; }
