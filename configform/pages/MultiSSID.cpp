// The "Multi-SSID" page: the secondary SSIDs of both radios, the editor of
// one SSID, its Save and the switches of the page. The rules over the rows
// themselves are widget-free (mssid/MssidRows.h); here the list views are
// read into rows and written back, and the controls are kept in step.
#include "common/TextUtil.h"
#include "config/Convert.h"
#include "configform/FormLayout.h"
#include "configform/KXR_3460.h"
#include "configform/MssidListRows.h"
#include "mssid/MssidRows.h"
#include "mssid/MssidValue.h"
#include "ui/Prompter.h"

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

// Some controls share a place on purpose. LVMultiSSID (top 32, height 100) covers both band lists,
// which fill 32 to 92 and 92 to 132. EdWepKey and EdWepKeytoUser have equal bounds, and so do
// GBkeysetting and GBWPA11g, which CBoxMSecruChange shows in turn.
std::span<const ControlRow> MultiSSIDPageControls() { return kControls; }

namespace {

using F = TConfig_KXR_3460;

// Where the group box of the WPA settings stands when it is shown, in
// pixels inside the editor: the place of the key settings it replaces.
constexpr int kWpaGroupLeft = 10;
// Left and top repeat the bounds of GBWPA11g and GBkeysetting in the control table, so a moved
// group box needs both places changed.
constexpr int kWpaGroupTop = 75;

// The upper limit has seven digits, which is also the maxLength of the interval's edit; the label
// beside the edit repeats the range as text.
constexpr int kMinGroupKeyInterval = 300;      // seconds
constexpr int kMaxGroupKeyInterval = 9999999;  // seconds
// VLAN IDs have 12 bits, and 802.1Q reserves 0 and 4095, which leaves 1 to 4094. The message in
// EdGroupIDExit spells out the same range.
constexpr int kMinVlanId = 1;
constexpr int kMaxVlanId = 4094;

// The list views' rows: mssidlist (configform/MssidListRows.h).
using namespace mssidlist;

// kPrimaryIndex is the wording of the index combo, while rows of the lists are recognised by
// kPrimaryCaption. The two must not be swapped in comparisons.
bool PrimaryShown(const F& f) { return f.CBoxMIndex->Text() == kPrimaryIndex; }
// Any text other than "802.11a", an empty one included, makes the editor work on 802.11g.
bool Editor11a(const F& f) { return f.CBoxBand->Text() == "802.11a"; }
// Turns the combo's wording into the short word that the Band column of the lists holds, so
// "802.11a" becomes "11a".
std::string EditorBand(const F& f) { return Editor11a(f) ? "11a" : "11g"; }

// Selects the text, or the first item when the list lacks it.
void SelectOrFirst(TComboBox* box, const std::string& text) {
  // Needed after a list of choices was replaced: if "3" was chosen and the list now holds "1" and
  // "4", the combo ends at "1" instead of without a choice.
  if (!box->SelectByText(text)) box->SetItemIndex(0);
}

void Enable(std::initializer_list<TControl*> controls, bool on) {
  for (TControl* c : controls) c->SetEnabled(on);
}

// One radio's controls and stored values that the editor shows and the
// rules change.
struct Band {
  // RefreshRows relies on this flag: the 802.11a refresh is the one that empties the visible list.
  bool is11a;
  // Compared with the Band column of the rows, so it has to keep the exact spelling used there.
  const char* word;
  TComboBox* auth;
  TComboBox* wep;
  TComboBox* keyIdx;
  TEdit* ssid;
  TComboBox* suppress;
  TComboBox* cipher;
  TEdit* groupKey;
  TComboBox* wmm;
  // The four arrays are indexed by key slot minus one: slot "3" is element 2.
  TComboBox* keyLen[4];
  TComboBox* keyType[4];
  TMaskEdit* key[4];
  TEdit* typedKey[4];
  // This and the five members after it are references into the form's Captured state. Writing
  // through them changes the form at once, even through a const Band, so an old value must be
  // compared before the new one is stored.
  std::string& passPhrase;
  std::string& masterVlan;
  std::string& ssidBroadcast;
  std::string& groupKeyInterval;
  // Indexed by the number of the secondary SSID, 1 to 7; the Primary's state is taken from the
  // page's own controls instead.
  CapturedConfigState::SecondaryStates& accounting;
  CapturedConfigState::SecondaryStates& wmmStates;
  // The band's own list, which keeps its rows while the visible list shows another choice or is
  // empty.
  TListView* table;
  // The page's own handlers, kept so that the rules can run them explicitly after setting a combo
  // from code.
  void (F::*authChange)(TControl*);
  void (F::*keyIdxChange)(TControl*);
  void (F::*keyLenChange)(TControl*);
  void (F::*keyTypeChange)(TControl*);
};

// The values are matched to the members by position. Many neighbours have the same type, so two
// swapped lines would still compile and quietly connect the wrong control; keep the order of the
// struct. The result refers to the form and must not outlive it.
Band Band11a(F& f) {
  CapturedConfigState& s = f.Captured;
  return {true,
          "11a",
          f.CBox11aAuthType,
          f.CBox11aWepStatus,
          f.CBox11aKeyIdx,
          f.Ed11aSSid,
          f.CBox11aSSIDSuppress,
          f.CBox11aCipherType,
          f.Ed11aGrpKeyUpdInteval,
          f.CBoxWMM11a,
          {f.CBox11aWepKeyLen1, f.CBox11aWepKeyLen2, f.CBox11aWepKeyLen3, f.CBox11aWepKeyLen4},
          {f.CBox11aWepKeyAH1, f.CBox11aWepKeyAH2, f.CBox11aWepKeyAH3, f.CBox11aWepKeyAH4},
          {f.Ed11aWepKey1, f.Ed11aWepKey2, f.Ed11aWepKey3, f.Ed11aWepKey4},
          {f.Ed11aWepKey1toUser, f.Ed11aWepKey2toUser, f.Ed11aWepKey3toUser, f.Ed11aWepKey4toUser},
          s.PassPhrase11a,
          s.MasterVlanId11a,
          s.SsidBroadcast11a,
          s.GroupKeyInterval11a,
          s.AccountingState11a,
          s.WmmState11a,
          f.LVMultiSSID11a,
          &F::CBox11aAuthTypeChange,
          &F::CBox11aKeyIdxChange,
          &F::CBox11aWepKeyLenChange,
          &F::CBox11aWepKeyAH1Change};
}

// Same order as Band11a. The SSID edit of this radio is named Ed11bSSid, unlike the other controls
// in the list.
Band Band11g(F& f) {
  CapturedConfigState& s = f.Captured;
  return {false,
          "11g",
          f.CBox11gAuthType,
          f.CBox11gWepStatus,
          f.CBox11gKeyIdx,
          f.Ed11bSSid,
          f.CBox11gSSIDSuppress,
          f.CBox11gCipherType,
          f.Ed11gGrpKeyUpdInteval,
          f.CBoxWMM11g,
          {f.CBox11gWepKeyLen1, f.CBox11gWepKeyLen2, f.CBox11gWepKeyLen3, f.CBox11gWepKeyLen4},
          {f.CBox11gWepKeyAH1, f.CBox11gWepKeyAH2, f.CBox11gWepKeyAH3, f.CBox11gWepKeyAH4},
          {f.Ed11gWepKey1, f.Ed11gWepKey2, f.Ed11gWepKey3, f.Ed11gWepKey4},
          {f.Ed11gWepKey1toUser, f.Ed11gWepKey2toUser, f.Ed11gWepKey3toUser, f.Ed11gWepKey4toUser},
          s.PassPhrase11g,
          s.MasterVlanId11g,
          s.SsidBroadcast11g,
          s.GroupKeyInterval11g,
          s.AccountingState11g,
          s.WmmState11g,
          f.LVMultiSSID11g,
          &F::CBox11gAuthTypeChange,
          &F::CBox11gKeyIdxChange,
          &F::CBox11gWepKeyLenChange,
          &F::CBox11gWepKeyAH1Change};
}

// The band is read at the moment of the call. A Band taken before CBoxBand changes goes on
// referring to the former radio.
Band EditorBandOf(F& f) { return Editor11a(f) ? Band11a(f) : Band11g(f); }

// The Primary's security as the lists show it: "None" for "Open" without WEP.
std::string PrimarySecurity(const Band& b) {
  // "Open" with WEP at "Disable" gives "None"; "Open" with WEP at "Enable" stays "Open", and
  // "Shared" stays "Shared" whatever the WEP combo says.
  const std::string auth = b.auth->Text();
  return (auth == "Open" && b.wep->Text() == "Disable") ? "None" : auth;
}

// Builds the band's Primary row from the Security page, puts it into the band's hidden table and
// then appends that table to the visible list. The secondary rows of the table are passed on
// unchanged.
void RefreshRows(F& f, const Band& b) {
  MssidRow primary;
  primary.caption = kPrimaryCaption;
  primary.ssid = b.ssid->Text();
  primary.band = b.word;
  primary.security = PrimarySecurity(b);
  primary.vlanId = b.masterVlan;
  // A disabled key index combo means that no WEP slot is in use, which the row shows as "0".
  primary.keyIndex = b.keyIdx->Enabled() ? b.keyIdx->Text() : "0";
  primary.ethernet = "LAN1";
  primary.broadcast = b.suppress->Text();
  // The 802.11g refresh adds below what is there. When both bands are shown, 802.11a must
  // therefore be refreshed first, or the 802.11g rows would be lost.
  if (b.is11a) f.LVMultiSSID->Clear();
  TListItem* row = nullptr;
  for (int i = 0; i < b.table->ItemCount() && !row; ++i) {
    if (b.table->Item(i)->Caption() == kPrimaryCaption) row = b.table->Item(i);
  }
  if (row) {
    // A Value column the row may have is left as it is.
    for (int c = kSsid; c <= kBroadcast; ++c) {
      // The loop uses the column number directly as index, so this order must follow the columns
      // from kSsid to kBroadcast, with kSsid being 0.
      const std::string* texts[] = {&primary.ssid,     &primary.band,     &primary.security,
                                    &primary.vlanId,   &primary.keyIndex, &primary.ethernet,
                                    &primary.broadcast};
      row->SetSubItem(c, *texts[c]);
    }
  } else {
    // The Primary goes to the top of its table. BtnDeleteMSSIDClick depends on that, as it looks
    // for 802.11g secondaries below the Primary.
    SetRow(b.table->InsertItem(0), primary);
  }
  // The 802.11g table may be refreshed while the page shows 802.11a alone; its Primary row is then
  // brought up to date without its rows entering the visible list.
  if (b.is11a || f.R11g->Checked() || f.Rboth->Checked()) AppendRows(f.LVMultiSSID, b.table);
}

// The visible list of the bands the radio buttons choose.
void RebuildVisibleList(F& f) {
  // The order of the two calls matters: the first one empties the visible list and the second one
  // appends to it.
  if (f.Rboth->Checked()) {
    f.Refresh11aMultiSSIDRows();
    f.Refresh11gMultiSSIDRows();
  } else if (f.R11a->Checked()) {
    f.Refresh11aMultiSSIDRows();
  } else if (f.R11g->Checked()) {
    // With 802.11g alone nobody else clears the visible list, and without this each rebuild would
    // add the rows once more.
    f.LVMultiSSID->Clear();
    f.Refresh11gMultiSSIDRows();
  }
}

void RadioClick(F& f, TRadioButton* self, const char* bandItem, bool bandOpen) {
  // A button that is not checked has nothing to show, so a handler run for a button just switched
  // off ends here.
  if (!self->Checked()) return;
  for (TRadioButton* r : {f.Rboth, f.R11a, f.R11g}) {
    if (r != self) r->SetChecked(false);
  }
  // The band is set before the list and the editor are rebuilt, because CBoxMIndexChange reads it
  // from this combo to choose the row and the radio's controls.
  f.CBoxBand->SelectByText(bandItem);
  // The combo stays open for "Both" alone; with a single band shown, an editor on the other band
  // would find no rows.
  f.CBoxBand->SetEnabled(bandOpen);
  // The list first, then the editor: the editor looks the chosen index up
  // in the list, which must already hold the rows of the band now shown.
  RebuildVisibleList(f);
  f.CBoxMIndexChange(f.CBoxMIndex);
}

// The key index choices of the editor and both Security pages: "1" and "4"
// alone for a band where WPA takes the slots 2 and 3. The editor's own row
// is passed over while it is being edited (its saved security is about to
// change), but not right after Save stored it.
void RestrictKeyIndexes(F& f, bool countEditorRow) {
  const MssidRows rows = ReadRows(f.LVMultiSSID);
  const std::string skip = countEditorRow ? "" : f.CBoxMIndex->Text();
  const std::string editorBand = EditorBand(f);
  // One WPA user is enough to restrict a band, be it the Primary or a secondary. The bands are
  // judged apart, so WPA on 802.11a leaves all four slots to 802.11g.
  auto restricted = [&](const Band& b) {
    return IsWpaWord(b.auth->Text()) || SecondaryUsesWpa(rows, b.word, skip, editorBand);
  };
  const Band a = Band11a(f);
  const Band g = Band11g(f);
  const bool restrictedA = restricted(a);
  const bool restrictedG = restricted(g);
  auto items = [](bool r) {
    return r ? std::vector<std::string>{"1", "4"} : std::vector<std::string>{"1", "2", "3", "4"};
  };
  // The three choices are read before SetItems replaces the lists, and selected again afterwards.
  const std::string editorText = f.CBoxKeyIndex->Text();
  const std::string textA = a.keyIdx->Text();
  const std::string textG = g.keyIdx->Text();
  f.CBoxKeyIndex->SetItems(items(editorBand == "11g" ? restrictedG : restrictedA));
  a.keyIdx->SetItems(items(restrictedA));
  g.keyIdx->SetItems(items(restrictedG));
  // A slot that is no longer offered falls back to the first: in a restricted band "2" becomes
  // "1", while "4" stays.
  SelectOrFirst(f.CBoxKeyIndex, editorText);
  SelectOrFirst(g.keyIdx, textG);
  // The page's handler is called explicitly so that the Security page follows the slot now
  // selected, which may differ from the one before.
  f.CBox11gKeyIdxChange(g.keyIdx);
  SelectOrFirst(a.keyIdx, textA);
  f.CBox11aKeyIdxChange(a.keyIdx);
}

// The key editor's shape for its type and size: the byte groups of the
// mask edit and the typed key's maximum length.
void SetTypedKeyLength(F& f) {
  // WepKeyLength gives no value for a type and size it does not know; the edit then keeps the
  // maximum it had.
  const std::optional<int> length = WepKeyLength(f.CBoxKeyType->Text(), f.CBoxKeySize->Text());
  if (length) f.EdWepKeytoUser->SetMaxLength(*length);
}

// The WPA key-slot rule: a WPA SSID takes the key slots 2 and 3 of its band
// from the others, the band's Primary included.
void WpaKeySlotRule(F& f, const Band& b) {
  // Asks for the security chosen in the editor, so saving a WEP or open SSID takes no slot away
  // from the others.
  if (!IsWpaWord(f.CBoxMSecru->Text())) return;
  MssidRows rows = ReadRows(f.LVMultiSSID);
  // Works on a copy of the rows and reports whether a row was changed, so the visible list is
  // rewritten only when needed.
  bool changed = ClearWpaKeySlots(rows, b.word);
  if (changed) WriteRows(f.LVMultiSSID, rows);
  const std::string auth = b.auth->Text();
  // While the WEP combo is open its own text decides. When it is locked, the authentication tells
  // instead: "Shared" and "Open System/Shared Key" imply WEP.
  const bool primaryWep = b.wep->Enabled() ? b.wep->Text() == "Enable"
                                           : (auth == "Shared" || auth == "Open System/Shared Key");
  const std::string slot = b.keyIdx->Text();
  // A Primary with WEP on slot 2 is set to "Open" without WEP, which PrimarySecurity shows as
  // "None"; one on slot 4 keeps its key. Both combos are set before the page's handler runs, so
  // that it sees the final pair.
  if (primaryWep && (slot == "2" || slot == "3")) {
    b.auth->SelectByText("Open");
    b.wep->SelectByText("Disable");
    (f.*b.authChange)(b.auth);
    changed = true;
  }
  // One message covers the secondaries and the Primary, and none appears if no slot was taken.
  if (changed) {
    ShowMessage(
        "WPA or PSK will use key slot 2 and 3.Other Multiple SSID which uses WEP key 2 and 3 "
        "will be set to no security");
  }
}

// The group key rule's value: the editor's interval, taken only while its
// edit is open (a Personal secondary); otherwise there is none.
std::optional<std::string> EditorGroupKey(const F& f) {
  // CBoxMSecruChange opens this edit for a Personal security and closes it again for the Primary.
  // Having no value differs from an empty text: BtnAddMSSIDClick then leaves the band's interval
  // alone.
  if (!f.Ed11gMGrpKeyUpdInteval->Enabled()) return std::nullopt;
  return f.Ed11gMGrpKeyUpdInteval->Text();
}

// One set of RADIUS settings serves the form. If the editor's server, port or secret differs from
// the captured one, all three are stored and copied to the Security page, so that both places show
// the same server.
void RadiusRule(F& f) {
  CapturedConfigState& s = f.Captured;
  const std::string server = f.Ed11gMRadiusServer->Text();
  const std::string port = f.Ed11gMRadiusPort->Text();
  const std::string secret = f.Ed11gMRadiusSecret->Text();
  if (server == s.RadiusServer && port == s.RadiusPort && secret == s.RadiusSecret) return;
  s.RadiusServer = server;
  s.RadiusPort = port;
  s.RadiusSecret = secret;
  f.EditConstraints->SetPanelAddress(f.Ed11gRadiusServer, server);
  f.Ed11gRadiusPort->SetText(port);
  f.Ed11gRadiusSecret->SetText(secret);
}

// The shared WEP key rule: the other SSIDs of the band on the same key slot,
// and that slot of the band's Security page, take the saved key.
void SharedWepKeyRule(F& f, const Band& b) {
  // The other securities have no WEP key to share, so nothing is read or written for them.
  const std::string security = f.CBoxMSecru->Text();
  if (security != "Open" && security != "Shared") return;
  const std::string k = f.CBoxKeyIndex->Text();
  const std::string size = f.CBoxKeySize->Text();
  const std::string type = f.CBoxKeyType->Text();
  const std::string groups = f.EdWepKey->Text();
  MssidRows rows = ReadRows(f.LVMultiSSID);
  const SharedKeyOutcome out =
      ShareWepKey(rows, b.word, f.CBoxMIndex->Text(), k, size, WepKeyDeviceForm(groups, type));
  if (out.rowsChanged) WriteRows(f.LVMultiSSID, rows);
  bool due = out.rowsChanged;
  // A text that is no number gives 0, which the range test below rejects before it can become an
  // array index.
  const int slot = ConfigStrToIntDef(k, 0);
  // The Security page is touched only if its open key index combo stands on the very slot that was
  // saved. With "2" saved and the page on "1", the page keeps its key.
  if (out.bandRowMet && slot >= 1 && slot <= 4 && k == b.keyIdx->Text() && b.keyIdx->Enabled()) {
    const int i = slot - 1;
    // The slot's own rules shape its edits for the new size and type first,
    // so the old mask never cuts the new key.
    b.keyLen[i]->SelectByText(size);
    (f.*b.keyLenChange)(b.keyLen[i]);
    b.keyType[i]->SelectByText(type);
    (f.*b.keyTypeChange)(b.keyType[i]);
    // The mask edit takes the key in groups and the typed edit takes it without blanks: "01 AB"
    // goes into the second as "01AB".
    b.key[i]->SetText(Trim(groups));
    b.typedKey[i]->SetText(ReplaceAll(groups, " ", ""));
    due = true;
  }
  // Shown once, after the rows and the page have been updated, however many SSIDs took the key.
  if (due) ShowMessage("Key value is used by SSID!Change key value affects other SSID setting!");
}

// The hidden band tables of the bands shown take the visible list's rows.
void CopyBackBandTables(F& f) {
  const MssidRows rows = ReadRows(f.LVMultiSSID);
  // FirstPrimaryRow returns the row count when there is no Primary. An emptied visible list
  // therefore cannot wipe the hidden tables.
  if (FirstPrimaryRow(rows) == rows.size()) return;
  const bool a = f.Rboth->Checked() || f.R11a->Checked();
  const bool g = f.Rboth->Checked() || f.R11g->Checked();
  // Only the bands on display are copied back. The visible list has no rows of a band not shown,
  // so copying that one would empty its table.
  if (a) WriteRows(f.LVMultiSSID11a, BandRows(rows, "11a"));
  if (g) WriteRows(f.LVMultiSSID11g, BandRows(rows, "11g"));
}

// Collects the editor's state into a plain structure, so that CheckMssidSave can judge it without
// knowing a widget.
MssidSaveInput SaveInput(const F& f) {
  MssidSaveInput in;
  in.index = f.CBoxMIndex->Text();
  in.bandText = f.CBoxBand->Text();
  in.ssid = f.EdSSID->Text();
  in.ssidEnabled = f.EdSSID->Enabled();
  in.security = f.CBoxMSecru->Text();
  in.vlanOn = f.ChkVLANState->Checked();
  in.vlanId = f.EdGroupID->Text();
  in.ethernet = f.CBoxEthernet->Text();
  in.keyType = f.CBoxKeyType->Text();
  in.keySize = f.CBoxKeySize->Text();
  // The key is handed over in both forms: as typed, and as the groups of the mask edit in the next
  // line.
  in.typedKey = f.EdWepKeytoUser->Text();
  in.keyMask = f.EdWepKey->Text();
  in.keyLength = f.EdWepKeytoUser->MaxLength();
  in.passPhrase = f.Ed11gMPassPhrase->Text();
  in.useAscii = f.Captured.UseAsciiEncoding;
  return in;
}

}  // namespace

// "Both" starts the editor on 802.11a but leaves the band combo open; the two single-band handlers
// lock it to their band.
void F::RbothClick(TControl*) { RadioClick(*this, Rboth, "802.11a", true); }
void F::R11aClick(TControl*) { RadioClick(*this, R11a, "802.11a", false); }
void F::R11gClick(TControl*) { RadioClick(*this, R11g, "802.11g", false); }

void F::Refresh11aMultiSSIDRows() { RefreshRows(*this, Band11a(*this)); }
void F::Refresh11gMultiSSIDRows() { RefreshRows(*this, Band11g(*this)); }

void F::BtnDeleteMSSIDClick(TControl*) {
  const std::vector<TListItem*> selected = LVMultiSSID->SelectedItems();
  // Works on the first selected row alone. The Primary SSID cannot be deleted, and a selection
  // that starts with it ends the handler.
  if (selected.empty() || selected.front()->Caption() == kPrimaryCaption) return;
  TListItem* row = selected.front();
  int position = -1;
  for (int i = 0; i < LVMultiSSID->ItemCount(); ++i) {
    // Looks the row up by its pointer, since captions such as "MSSID1" can occur once for each
    // band.
    if (LVMultiSSID->Item(i) == row) position = i;
  }
  const std::string band = row->SubItem(kBand);
  if (band == "11a") {
    // The visible list begins with the whole 11a table whenever it shows an
    // 11a row.
    if (position < LVMultiSSID11a->ItemCount()) LVMultiSSID11a->DeleteItem(position);
  } else if (band == "11g") {
    // The place in the visible list is of no use for 802.11g, as 802.11a rows may stand above. The
    // row is found by its caption, below the Primary.
    bool pastPrimary = false;
    for (int i = 0; i < LVMultiSSID11g->ItemCount(); ++i) {
      const std::string caption = LVMultiSSID11g->Item(i)->Caption();
      if (caption == kPrimaryCaption) {
        pastPrimary = true;
      } else if (pastPrimary && caption == row->Caption()) {
        LVMultiSSID11g->DeleteItem(i);
        // Deleting moves the rows below up by one, so the loop must not go on with its old index.
        break;
      }
    }
  }
  // The visible row goes last, because the search in the hidden table still reads its caption.
  LVMultiSSID->DeleteItem(row);
  // If the deleted SSID was the band's last WPA user, this brings the slots 2 and 3 back into the
  // key index combos.
  RestrictWepKeyIndexes();
}

// The variant for a security still being edited: the editor's own row does not count. Save calls
// RestrictKeyIndexes with true instead.
void F::RestrictWepKeyIndexes() { RestrictKeyIndexes(*this, false); }

// Gathers the editor's fields into the one text that the row's Value column keeps. LoadMSSIDEditor
// reads it back, with the same UseAsciiEncoding flag, so both sides have to agree on it.
std::string F::BuildMSSIDValue() {
  MssidEditorValues e;
  e.ssid = EdSSID->Text();
  e.security = CBoxMSecru->Text();
  e.keyIndex = CBoxKeyIndex->Text();
  e.keyType = CBoxKeyType->Text();
  e.keySize = CBoxKeySize->Text();
  e.keyGroups = Trim(EdWepKey->Text());
  e.cipher = CBox11gMCipherType->Text();
  e.passPhrase = Ed11gMPassPhrase->Text();
  // With the VLAN switch off, the text in the VLAN edit is ignored and "1" is stored.
  e.vlanId = ChkVLANState->Checked() ? EdGroupID->Text() : "1";
  // "LAN1" gives "1" and any other text gives "2".
  e.port = CBoxEthernet->Text() == "LAN1" ? "1" : "2";
  e.broadcast = CBSSIDbroadcast->Text() == "Enable" ? "1" : "0";
  return BuildMssidValue(e, Captured.UseAsciiEncoding);
}

// Fills the editor for the chosen index and band. A secondary with a row is read from its Value
// column, one without a row gets defaults, and the Primary is shown from the Security page.
// CBoxMSecruChange comes last, so that the enabled fields match the security just loaded.
void F::LoadMSSIDEditor() {
  const Band b = EditorBandOf(*this);
  const std::string index = CBoxMIndex->Text();
  const TListItem* entry = nullptr;
  for (int i = 0; i < LVMultiSSID->ItemCount() && !entry; ++i) {
    const TListItem* row = LVMultiSSID->Item(i);
    if (row->Caption() == kPrimaryCaption) continue;
    // Caption and band must both match, since "MSSID1" may exist for 802.11a and for 802.11g.
    if (row->Caption() == index && row->SubItem(kBand) == b.word) entry = row;
  }
  if (entry) {
    const MssidValue v = ParseMssidValue(entry->SubItem(kValue), Captured.UseAsciiEncoding);
    const std::string security = v.Security();
    const bool wep = security == "Open" || security == "Shared";
    CBoxMSecru->SelectByText(security);
    EdGroupID->SetText(v.vlanId);
    EdSSID->SetText(v.ssid);
    // The stored slot may be missing from a restricted list, in which case the first one is
    // selected.
    SelectOrFirst(CBoxKeyIndex, v.keyIndex);
    // Type and size come before the key, because CBoxKeySizeChange shapes the mask of EdWepKey
    // from them; the key text is set into the finished mask.
    CBoxKeyType->SelectByText("HEX");
    // A security without a WEP key has no size to show, so the combo rests at "64".
    CBoxKeySize->SelectByText(wep ? v.keySize : "64");
    CBoxKeySizeChange(CBoxKeySize);
    if (!v.key.empty()) EdWepKey->SetText(WepKeyFromDevice(v.key));
    const std::string cipher = AsciiLowerCase(v.cipher);
    // The stored word is compared in lower case, and one other than "aes" or "tkip" is shown as
    // "Auto".
    CBox11gMCipherType->SelectByText(cipher == "aes" || cipher == "tkip" ? cipher : "Auto");
    Ed11gMPassPhrase->SetText(v.passPhrase);
    CBoxEthernet->SelectByText(v.PortWord());
    CBSSIDbroadcast->SelectByText(v.BroadcastWord());
  } else if (index != kPrimaryIndex) {
    // This index has no row in the chosen band yet, so the editor starts a new SSID with defaults
    // instead of keeping the fields of the one shown before.
    EdGroupID->SetText("1");
    EdSSID->SetText("tarvel");
    for (TComboBox* box : {CBoxMSecru, CBoxKeyIndex, CBoxKeyType, CBoxKeySize}) {
      box->SetItemIndex(0);
    }
    CBoxKeySizeChange(CBoxKeySize);
    CBoxKeyTypeChange(CBoxKeyType);
    CBox11gMCipherType->SetItemIndex(0);
    CBoxEthernet->SetItemIndex(0);
  }
  // The interval belongs to the band and not to a single SSID, so it comes from the captured state
  // for stored and new rows alike. For a WPA Primary the next step replaces it with the text of
  // the Security page.
  Ed11gMGrpKeyUpdInteval->SetText(b.groupKeyInterval);
  if (index == kPrimaryIndex) ShowPrimarySecurityInEditor();
  CBoxMSecruChange(CBoxMSecru);
}

void F::CBoxMIndexChange(TControl*) {
  // The choices depend on the band and on whether the Primary is shown. They are filled first, as
  // a security can only be selected if the list has it.
  FillMSSIDSecurityChoices();
  const Band b = EditorBandOf(*this);
  const bool primary = PrimaryShown(*this);
  if (primary) {
    EdSSID->SetText(b.ssid->Text());
    // The Primary is edited on its own pages; here its SSID, security and Ethernet port are for
    // reading.
    EdSSID->SetEnabled(false);
    CBoxMSecru->SelectByText(PrimarySecurity(b));
    Enable({CBoxMSecru, CBoxEthernet}, false);
  } else {
    Enable({EdSSID, CBoxMSecru, CBoxEthernet}, true);
    // Opens the port for a secondary but takes SSID and security back while Multi-SSID is switched
    // off.
    if (!ChkMultiSSIDver->Checked()) Enable({CBoxMSecru, EdSSID}, false);
  }
  // The band's captured setting is the starting value; LoadMSSIDEditor replaces it if the chosen
  // secondary has a row of its own.
  CBSSIDbroadcast->SelectByText(b.ssidBroadcast);
  CBoxMSecruChange(CBoxMSecru);
  LoadMSSIDEditor();
  const std::string index = CBoxMIndex->Text();
  // Takes the digit behind "MSSID": "MSSID3" has '3' at position 5 and gives 3. "Primary SSID" has
  // an 'r' there and gives 0, which selects none of the stored states.
  const int n = index.size() > 5 && index[5] >= '1' && index[5] <= '7' ? index[5] - '0' : 0;
  if (primary) {
    // Copied by position, so both accounting combos must list their items in the same order; the
    // same holds for the WMM combos in the next line.
    Ed11gMAccMode->SetItemIndex(Ed11gAccMode->ItemIndex());
    CBWMM->SetItemIndex(b.wmm->ItemIndex());
  } else if (n > 0) {
    Ed11gMAccMode->SelectByText(b.accounting[static_cast<size_t>(n)]);
    CBWMM->SelectByText(b.wmmStates[static_cast<size_t>(n)]);
  }
}

// A new band means other rows, choices and stored states, so the whole editor is loaded again for
// the same index.
void F::CBoxBandChange(TControl*) { CBoxMIndexChange(CBoxMIndex); }

// Sets the editor's visible group and open fields for the chosen security. The steps build on each
// other: general rules by security come first, and the rules for Primary and secondary further
// down override them, so the order must be kept.
void F::CBoxMSecruChange(TControl*) {
  const std::string s = CBoxMSecru->Text();
  const bool personal = IsPersonalWord(s);
  const bool enterprise = IsEnterpriseWord(s);
  TControl* const keyFields[] = {CBoxKeyIndex, CBoxKeyType, CBoxKeySize, EdWepKey, EdWepKeytoUser};
  TControl* const radius[] = {Ed11gMRadiusServer, Ed11gMRadiusPort, Ed11gMRadiusSecret};
  auto enableAll = [](auto& controls, bool on) {
    for (TControl* c : controls) c->SetEnabled(on);
  };
  if (!ChkMultiSSIDver->Checked()) {
    enableAll(keyFields, false);
    Enable({CBox11gMCipherType, Ed11gMGrpKeyUpdInteval, Ed11gMPassPhrase}, false);
    enableAll(radius, false);
  }
  // Exactly one of the two group boxes is visible after this, as they occupy the same place.
  if (IsWepFamilyWord(s)) {
    GBWPA11g->SetVisible(false);
    GBkeysetting->SetVisible(true);
  } else {
    GBWPA11g->SetLeft(kWpaGroupLeft);
    GBWPA11g->SetTop(kWpaGroupTop);
    GBWPA11g->SetVisible(true);
    GBkeysetting->SetVisible(false);
  }
  if (personal) GBWPA11g->SetCaption("PassPhrase Setting");
  if (enterprise) GBWPA11g->SetCaption("Radius Server Setting");
  if (personal || enterprise) enableAll(radius, false);
  if (enterprise) {
    // An Enterprise SSID shows the captured RADIUS settings, whatever the fields held before.
    EditConstraints->SetPanelAddress(Ed11gMRadiusServer, Captured.RadiusServer);
    Ed11gMRadiusPort->SetText(Captured.RadiusPort);
    Ed11gMRadiusSecret->SetText(Captured.RadiusSecret);
  }
  if (personal) Ed11gMPassPhrase->SetEnabled(true);
  if (enterprise) Ed11gMPassPhrase->SetEnabled(false);
  if (personal || enterprise) CBox11gMCipherType->SetEnabled(true);
  Ed11gMGrpKeyUpdInteval->SetEnabled(personal);
  if (s == "None") enableAll(keyFields, false);
  if (s == "Open" || s == "Shared" || s == "Open System/Shared Key") enableAll(keyFields, true);
  // The Ethernet and key index choices follow from the security, so both lists are renewed before
  // the rules for Primary and secondary are applied.
  FillMSSIDEthernetChoices();
  RestrictWepKeyIndexes();
  const bool primary = PrimaryShown(*this);
  if (!primary) {
    if (personal || enterprise) {
      // An Enterprise secondary has neither a passphrase nor an interval of its own, and its
      // RADIUS fields are for reading; the next step opens the first two again for a Personal one.
      Enable({Ed11gMGrpKeyUpdInteval, Ed11gMPassPhrase}, false);
      enableAll(radius, false);
    }
    if (personal) Enable({Ed11gMGrpKeyUpdInteval, Ed11gMPassPhrase}, true);
    CBSSIDbroadcast->SetEnabled(true);
  } else {
    // Takes back what the security opened above: the Primary's key, WPA and RADIUS fields are
    // shown but not edited here.
    enableAll(keyFields, false);
    Enable({CBox11gMCipherType, Ed11gMGrpKeyUpdInteval, Ed11gMPassPhrase}, false);
    enableAll(radius, false);
    CBSSIDbroadcast->SetEnabled(false);
  }
  // All three accounting fields are closed first, and the mode alone is opened again for an
  // Enterprise secondary.
  Enable({Ed11gMAccMode, Ed11gMAccServer, Ed11gMAccPort}, false);
  if (!primary && enterprise) Ed11gMAccMode->SetEnabled(true);
  CBWMM->SetEnabled(!primary);
}

void F::FillMSSIDSecurityChoices() {
  const std::string old = CBoxMSecru->Text();
  const std::string bandText = CBoxBand->Text();
  // Without a band there is no Primary to derive the choices from, so the list stays as it is.
  if (bandText != "802.11a" && bandText != "802.11g") return;
  const std::string auth = EditorBandOf(*this).auth->Text();
  std::vector<std::string> items;
  if (PrimaryShown(*this)) {
    // The Primary's security is only displayed, so the list must hold every wording that
    // PrimarySecurity may return, "Open System/Shared Key" included.
    items = {"None",
             "Open",
             "Shared",
             "Open System/Shared Key",
             "WPA-Personal",
             "WPA-Enterprise",
             "WPA2-Personal",
             "WPA2-Enterprise",
             "WPA-Auto-Personal",
             "WPA-Auto-Enterprise"};
  } else if (IsEnterpriseWord(auth)) {
    // Secondaries are offered the Enterprise kinds only when the band's Primary uses one itself.
    items = {"None",
             "Open",
             "Shared",
             "WPA-Personal",
             "WPA-Enterprise",
             "WPA2-Personal",
             "WPA2-Enterprise",
             "WPA-Auto-Personal",
             "WPA-Auto-Enterprise"};
  } else if (auth == "Open" || auth == "Shared" || auth == "Open System/Shared Key" ||
             IsPersonalWord(auth)) {
    items = {"None", "Open", "Shared", "WPA-Personal", "WPA2-Personal", "WPA-Auto-Personal"};
  } else {
    // An authentication that fits none of the groups leaves the former choices in place.
    return;
  }
  CBoxMSecru->SetItems(items);
  // A security no longer offered falls back to the first item: "WPA-Enterprise" becomes "None"
  // once the Primary is "Open".
  SelectOrFirst(CBoxMSecru, old);
}

void F::FillMSSIDEthernetChoices() {
  if (PrimaryShown(*this)) return;
  const std::string old = CBoxEthernet->Text();
  if (IsEnterpriseWord(CBoxMSecru->Text())) {
    // An Enterprise SSID is bound to LAN1, so a former "LAN2" falls back to it in SelectOrFirst
    // below.
    CBoxEthernet->SetItems({"LAN1"});
  } else {
    CBoxEthernet->SetItems({"LAN1", "LAN2"});
  }
  SelectOrFirst(CBoxEthernet, old);
}

void F::ShowPrimarySecurityInEditor() {
  if (!PrimaryShown(*this)) return;
  const Band b = EditorBandOf(*this);
  const std::string s = CBoxMSecru->Text();
  const std::initializer_list<TControl*> keyFields = {CBoxKeyIndex, CBoxKeyType, CBoxKeySize,
                                                      EdWepKey, EdWepKeytoUser};
  if (s == "None") {
    Enable(keyFields, false);
  } else if (s == "Open" || s == "Shared" || s == "Open System/Shared Key") {
    // Sets the slot and the size first; the handlers called below then shape the mask and the
    // typed length from them.
    ShowBandWepKeyInEditor();
    Enable(keyFields, false);
    CBoxKeyTypeChange(CBoxKeyType);
    CBoxKeySizeChange(CBoxKeySize);
  } else if (IsWpaWord(s)) {
    CBox11gMCipherType->SelectByText(b.cipher->Text());
    Ed11gMGrpKeyUpdInteval->SetText(b.groupKey->Text());
    if (IsPersonalWord(s)) {
      // The passphrase comes from the captured state, while cipher, interval and RADIUS fields are
      // read from the controls of the Security page.
      Ed11gMPassPhrase->SetText(b.passPhrase);
    } else {
      EditConstraints->SetPanelAddress(Ed11gMRadiusServer, Ed11gRadiusServer->Text());
      Ed11gMRadiusPort->SetText(Ed11gRadiusPort->Text());
      Ed11gMRadiusSecret->SetText(Ed11gRadiusSecret->Text());
    }
    Enable({CBox11gMCipherType, Ed11gMGrpKeyUpdInteval, Ed11gMPassPhrase, Ed11gMRadiusServer,
            Ed11gMRadiusPort, Ed11gMRadiusSecret},
           false);
  }
  // Done for every security, since the Primary has a VLAN ID even without encryption.
  EdGroupID->SetText(b.masterVlan);
}

void F::ShowBandWepKeyInEditor() {
  if (!CBox11aKeyIdx->Enabled() && !CBox11gKeyIdx->Enabled()) return;
  const Band b = EditorBandOf(*this);
  const int k = ConfigStrToIntDef(b.keyIdx->Text(), 0);
  // Copying the position works because RestrictKeyIndexes gives both combos the same items. In a
  // restricted band position 1 is slot "4" in either of them.
  CBoxKeyIndex->SetItemIndex(b.keyIdx->ItemIndex());
  // The size is looked up by the slot's number and not by the position, as the sizes of all four
  // slots are kept.
  if (k >= 1 && k <= 4) CBoxKeySize->SelectByText(b.keyLen[k - 1]->Text());
}

void F::LVMultiSSIDSelectItem(TControl*, TListItem*, bool) {}

// Saves the editor's SSID. The input is checked before anything is changed; then come the states
// kept by number, the rules that affect other SSIDs, the row itself, and last the key index
// choices and the hidden tables.
void F::BtnAddMSSIDClick(TControl*) {
  const MssidSaveInput in = SaveInput(*this);
  int keyLength = in.keyLength;
  const std::optional<MssidSaveStop> stop = CheckMssidSave(ReadRows(LVMultiSSID), in, &keyLength);
  // The check may change the key length, and the edit takes it over even if the save is stopped.
  EdWepKeytoUser->SetMaxLength(keyLength);
  if (stop) {
    ShowMessage(stop->message);
    // If the key is at fault, its edit is emptied and gets the focus; for other reasons the user's
    // input stays.
    if (stop->keyEdit) {
      EdWepKeytoUser->SetText("");
      EdWepKeytoUser->SetFocus();
    }
    return;
  }
  const Band b = EditorBandOf(*this);
  const int n = CaptionNumber(in.index, -1);
  const std::string vlan = in.vlanOn ? in.vlanId : "1";
  const bool wep = in.security == "Open" || in.security == "Shared";
  if (in.Primary()) {
    // The VLAN ID is all that can be saved for the Primary here, so with VLAN off there is nothing
    // to do and the rules below are skipped.
    if (!in.vlanOn) return;
    // Both radios' Primaries share one VLAN ID: saving 20 with the editor on 802.11a sets it for
    // 802.11g too.
    Captured.MasterVlanId11a = in.vlanId;
    Captured.MasterVlanId11g = in.vlanId;
    for (int i = 0; i < LVMultiSSID->ItemCount(); ++i) {
      TListItem* row = LVMultiSSID->Item(i);
      if (row->Caption() != kPrimaryCaption) continue;
      row->SetSubItem(kVlanId, row->SubItem(kBand) == "11a" ? Captured.MasterVlanId11a
                                                            : Captured.MasterVlanId11g);
    }
  } else if (n >= 1 && n <= kSecondarySsidCount) {
    // The accounting mode is open for Enterprise alone; for another security the stored state is
    // kept rather than overwritten.
    if (IsEnterpriseWord(in.security)) {
      b.accounting[static_cast<size_t>(n)] = Ed11gMAccMode->Text();
    }
    b.wmmStates[static_cast<size_t>(n)] = CBWMM->Text();
  }
  WpaKeySlotRule(*this, b);
  const std::optional<std::string> groupKey = EditorGroupKey(*this);
  // Decided before the new interval is stored. b.groupKeyInterval refers to the captured value, so
  // after the assignment below the two texts would be equal and the message would be lost.
  const bool groupKeyMessage = groupKey && *groupKey != b.groupKeyInterval &&
                               GroupKeyInUse(ReadRows(LVMultiSSID), b.word, in.index);
  RadiusRule(*this);
  if (groupKey) {
    // The interval counts for the whole band, so it goes into the captured state and onto the
    // Security page as well.
    b.groupKeyInterval = *groupKey;
    b.groupKey->SetText(*groupKey);
  }
  if (groupKeyMessage) {
    ShowMessage(
        "Group Key Update Interval is used by SSID!To change Group Key Update Interval affects "
        "other SSID settings.");
  }
  if (!in.Primary()) {
    MssidRow saved;
    saved.caption = in.index;
    saved.ssid = in.ssid;
    saved.band = b.word;
    saved.security = in.security;
    saved.vlanId = vlan;
    // Slot "0" marks a row that uses no WEP key.
    saved.keyIndex = wep ? CBoxKeyIndex->Text() : "0";
    saved.ethernet = in.ethernet;
    saved.broadcast = CBSSIDbroadcast->Text();
    saved.value = BuildMSSIDValue();
    saved.hasValue = true;
    // The rows are read again here, because WpaKeySlotRule may have rewritten the list in the
    // meantime.
    MssidRows rows = ReadRows(LVMultiSSID);
    StoreSecondaryRow(rows, saved);
    WriteRows(LVMultiSSID, rows);
  }
  // Runs after the row is stored, so that the shared key is compared with the list in its new
  // state.
  SharedWepKeyRule(*this, b);
  // The saved row now counts: if it uses WPA, the slots 2 and 3 disappear from the choices of its
  // band at once.
  RestrictKeyIndexes(*this, true);
  // Comes last, so that the hidden tables receive the rows with every rule applied.
  CopyBackBandTables(*this);
}

void F::ChkMultiSSIDverClick(TControl*) {
  const bool on = ChkMultiSSIDver->Checked();
  Enable(
      {CBoxBand, EdSSID, CBoxMIndex, CBoxEthernet, CBoxMSecru, CBSSIDbroadcast, Rboth, R11a, R11g},
      on);
  if (on) {
    // The step above opened both single-band buttons; with VLAN on they have to be closed again,
    // since VLAN works on both bands.
    if (ChkVLANState->Checked()) Enable({R11a, R11g}, false);
    if (Rboth->Checked()) {
      // Calling the handler of the checked button rebuilds the visible list and loads the editor.
      RbothClick(Rboth);
    } else if (R11a->Checked()) {
      R11aClick(R11a);
    } else if (R11g->Checked()) {
      R11gClick(R11g);
    }
  } else {
    Rboth->SetChecked(true);
    R11a->SetChecked(false);
    R11g->SetChecked(false);
    // Only the visible list is emptied. The hidden band tables keep their rows, and switching
    // Multi-SSID on again brings them back.
    LVMultiSSID->Clear();
  }
  Enable({BtnAddMSSID, BtnDeleteMSSID}, on);
}

void F::ChkVLANStateClick(TControl*) {
  if (ChkVLANState->Checked()) {
    // VLAN needs Multi-SSID, so it is switched on and locked for as long as VLAN stays on.
    ChkMultiSSIDver->SetChecked(true);
    ChkMultiSSIDver->SetEnabled(false);
    EdGroupID->SetEnabled(true);
    Enable({R11a, R11g}, false);
    // VLAN covers both bands, so the choice goes to "Both" while the single-band buttons are
    // closed.
    Rboth->SetChecked(true);
  } else {
    ChkMultiSSIDver->SetEnabled(true);
    EdGroupID->SetEnabled(false);
    Enable({R11a, R11g}, true);
  }
}

// Brings the Multi-SSID switches in line with the radio modes. A band can have secondaries only as
// "Access Point" and without a Super mode; bands that cannot are dropped from the choice, and with
// none left Multi-SSID and VLAN go off.
void F::CheckMSSIDModes() {
  if (!ChkMultiSSIDver->Checked()) return;
  // A Super mode box without a choice stands for a device that reported no
  // Super mode: that band runs none.
  auto blocked = [](const TComboBox* apMode, const TComboBox* superMode) {
    const std::string s = superMode->Text();
    return apMode->Text() != "Access Point" || (s != "Disable" && !s.empty());
  };
  const bool blocked11a = blocked(CBox11aAPMode, CBox11aSuperA);
  const bool blocked11g = blocked(CBox11gAPMode, CBox11gSuperG);
  auto switchOff = [this] {
    Rboth->SetChecked(true);
    ChkMultiSSIDver->SetChecked(false);
    ChkVLANState->SetChecked(false);
  };
  if (Rboth->Checked()) {
    // With "Both" chosen and only 802.11a blocked, the choice moves to 802.11g. VLAN is then
    // switched off, as it needs both bands.
    if (blocked11a && blocked11g) {
      switchOff();
    } else if (blocked11a || blocked11g) {
      (blocked11a ? R11g : R11a)->SetChecked(true);
      ChkVLANState->SetChecked(false);
    }
  } else if ((R11a->Checked() && blocked11a) || (R11g->Checked() && blocked11g)) {
    switchOff();
  }
}

void F::EdSSIDChange(TControl*) {
  const std::string text = EdSSID->Text();
  // The test for an empty text protects text[0], and it also lets the emptied edit pass without a
  // second message.
  if (!text.empty() && text[0] == ' ') {
    ShowMessage("The first character of SSID can't be blank.");
    EdSSID->SetText("");
  }
}

// Repeats the test for a leading blank, and adds the one for plain ASCII, which EdSSIDChange does
// not make while the user types.
void F::EdSSIDExit(TControl*) {
  const std::string text = EdSSID->Text();
  if (!text.empty() && text[0] == ' ') {
    ShowMessage("The first character of SSID can't be blank.");
    EdSSID->SetText("");
  } else if (!IsPlainAscii(text)) {
    ShowMessage("Invalid valud in secondary SSID.");
    EdSSID->SetText("");
  }
}

void F::EdGroupIDExit(TControl*) {
  // Without VLAN, or on a device that does not support the IDs, the field has no effect and may
  // hold anything.
  if (!Captured.MssidVlanIdSupported || !ChkVLANState->Checked()) return;
  const std::string text = EdGroupID->Text();
  const char* message = nullptr;
  if (text.empty()) {
    message = "Please input value in VLAN ID.";
  } else {
    // A text that is no number becomes -1 and so fails the same range test as "0" or "4095".
    const int vlan = ConfigStrToIntDef(text, -1);
    if (vlan < kMinVlanId || vlan > kMaxVlanId) {
      message = "The VLAN ID is invalid!The range of group id is 1 to 4094.";
    }
  }
  if (!message) return;
  ShowMessage(message);
  // An empty or refused ID is replaced by the lowest valid one, so the field holds a usable value
  // even if the user moves on.
  EdGroupID->SetText("1");
  EdGroupID->SetFocus();
}

void F::Ed11gMGrpKeyUpdIntevalExit(TControl*) {
  // An empty interval is handled apart from a wrong one: the field stays empty and asks for a
  // value.
  if (Trim(Ed11gMGrpKeyUpdInteval->Text()).empty()) {
    ShowMessage("Please input value in Group Key Update Interval.");
    Ed11gMGrpKeyUpdInteval->SetFocus();
    return;
  }
  if (CheckRange(kMinGroupKeyInterval, kMaxGroupKeyInterval, Ed11gMGrpKeyUpdInteval->Text())) {
    return;
  }
  // A refused interval goes back to the band's own, which Save may store.
  Ed11gMGrpKeyUpdInteval->SetText(EditorBandOf(*this).groupKeyInterval);
  Ed11gMGrpKeyUpdInteval->SetFocus();
}

void F::Ed11gMRadiusPortExit(TControl*) {
  if (Trim(Ed11gMRadiusPort->Text()).empty()) {
    ShowMessage("Please input value in Radius Port.");
    Ed11gMRadiusPort->SetFocus();
    return;
  }
  // The valid range of port numbers, without 0. A refused port is replaced by "1" and the focus
  // returns to the field.
  if (CheckRange(1, 65535, Ed11gMRadiusPort->Text())) return;
  Ed11gMRadiusPort->SetText("1");
  Ed11gMRadiusPort->SetFocus();
}

void F::CBoxKeySizeChange(TControl*) {
  // The shared mode follows this key's type, so the mask has its form.
  const std::string type = CBoxKeyType->Text();
  if (type == "HEX" || type == "ASCII") EditConstraints->SetHexMode(type == "HEX");
  // A size without a known group count gives a mask of 0 groups.
  EditConstraints->SetByteMask(EdWepKey, ' ', WepKeyGroups(CBoxKeySize->Text()).value_or(0));
  // A larger size may make an ASCII key too short, so the check made on leaving the field is
  // repeated here, once the new mask is set.
  EdWepKeyExit(EdWepKey);
  SetTypedKeyLength(*this);
}

void F::CBoxKeyTypeChange(TControl*) {
  const std::string size = CBoxKeySize->Text();
  // For a size that WepKeyGroups does not know, its number itself serves as the group count, and 0
  // if it is no number.
  const int groups = WepKeyGroups(size).value_or(ConfigStrToIntDef(size, 0));
  const std::string type = CBoxKeyType->Text();
  if (type == "HEX" || type == "ASCII") {
    // The mode is set before the mask, so that the groups are built for the new type.
    EditConstraints->SetHexMode(type == "HEX");
    EditConstraints->SetByteMask(EdWepKey, ' ', groups);
  }
  SetTypedKeyLength(*this);
}

void F::EdWepKeyChange(TControl*) {
  // Keeps the typed form equal to the grouped one: "01 AB" becomes "01AB". EdWepKeytoUserExit does
  // the opposite way.
  EdWepKeytoUser->SetText(ReplaceAll(EdWepKey->Text(), " ", ""));
}

void F::EdWepKeyExit(TControl*) {
  if (CBoxKeyType->Text() != "ASCII") return;
  const std::optional<int> groups = WepKeyGroups(CBoxKeySize->Text());
  if (!groups) return;
  // Counts the characters without the blanks between the groups; an ASCII key needs at least one
  // for each group.
  if (static_cast<int>(ReplaceAll(EdWepKey->Text(), " ", "").size()) < *groups) {
    ShowMessage("Input char isn't enough,Try again");
    EdWepKey->SetFocus();
  }
}

void F::EdWepKeytoUserKeyPress(TControl*, char& key) {
  if (CBoxKeyType->Text() != "HEX") return;
  const bool hex =
      (key >= '0' && key <= '9') || (key >= 'A' && key <= 'F') || (key >= 'a' && key <= 'f');
  // Backspace arrives as a character too and must pass, or the user could not correct the key.
  if (key == '\b' || hex) return;
  // The parameter is a reference, so setting it to 0 takes the refused character back from the
  // caller.
  key = 0;
  ShowMessage("Please input hexadecimal digitals.");
}

void F::EdWepKeytoUserExit(TControl*) {
  // The maximum length is brought up to date first, because it serves below as the exact length
  // the key must have.
  SetTypedKeyLength(*this);
  const std::string text = EdWepKeytoUser->Text();
  const int length = EdWepKeytoUser->MaxLength();
  if (text == " ") {
    ShowMessage("No key value in " + CBoxKeyIndex->Text() + "th Key.");
    EdWepKeytoUser->SetFocus();
    return;
  }
  // A key that is too short is refused as well, so the splitting below gets a key of full length.
  if (static_cast<int>(text.size()) != length) {
    ShowMessage("Please input " + std::to_string(length) + " characters.");
    EdWepKeytoUser->SetFocus();
    return;
  }
  const size_t width = CBoxKeyType->Text() == "HEX" ? 2 : 1;
  std::string grouped;
  // Cuts the key into groups of two characters for HEX and one for ASCII: "01AB" becomes "01 AB "
  // and "abc" becomes "a b c ". Trim then removes the last blank before the text goes into the
  // mask edit.
  for (size_t i = 0; i < text.size(); i += width) grouped += text.substr(i, width) + " ";
  EdWepKey->SetText(Trim(grouped));
}

void F::CBoxSecurityChange(TControl*) {
  Enable({CBoxKeyType, CBoxKeySize, CBoxKeyIndex, EdWepKey}, CBoxMSecru->Text() != "None");
}

void F::CBoxKeyIndexChange(TControl*) {}

void F::ChkMultiSSIDClick(TControl*) {}
