// The authentication type rules of both radios on the real form (offscreen):
// the states each type gives the WPA page, the AP mode, the WEP key
// controls, the cipher choices, the WEP status and the pass phrase; the AP
// mode lock of Enterprise types; the security server shared by both radios;
// the "Authentication" boxes; and the downgrade of Enterprise secondary
// SSIDs on the lists the Multi-SSID page keeps. Expected values come from
// the written rules, never from the form's own tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "configform/KXR_3460.h"
#include "configform/RadioTestSupport.h"
#include "platform/Guard.h"
#include "support/RecordingConfigHost.h"
#include "support/RecordingPrompter.h"
#include "ui/Controls.h"

namespace {

using Items = std::vector<std::string>;

// One radio's controls, as the tests read them.
struct Radio {
  const char* name;
  TCheckBox* authBox;
  TComboBox* authType;
  TComboBox* wepStatus;
  TComboBox* keyIndex;
  std::vector<TComboBox*> lengths;
  std::vector<TComboBox*> types;
  std::vector<TMaskEdit*> fields;
  std::vector<TEdit*> visibles;
  TTabSheet* wpaPage;
  TCheckBox* wpaBox;
  TComboBox* cipher;
  TEdit* passPhrase;
  TLabel* passLabel;
  TCheckBox* apModeBox;
  TComboBox* apMode;
};

Radio Radio11a(TConfig_KXR_3460& f) {
  return {"11a",
          f.Chk11aAuthType,
          f.CBox11aAuthType,
          f.CBox11aWepStatus,
          f.CBox11aKeyIdx,
          {f.CBox11aWepKeyLen1, f.CBox11aWepKeyLen2, f.CBox11aWepKeyLen3, f.CBox11aWepKeyLen4},
          {f.CBox11aWepKeyAH1, f.CBox11aWepKeyAH2, f.CBox11aWepKeyAH3, f.CBox11aWepKeyAH4},
          {f.Ed11aWepKey1, f.Ed11aWepKey2, f.Ed11aWepKey3, f.Ed11aWepKey4},
          {f.Ed11aWepKey1toUser, f.Ed11aWepKey2toUser, f.Ed11aWepKey3toUser, f.Ed11aWepKey4toUser},
          f.TabShtWPA11a,
          f.Chk11aWPA,
          f.CBox11aCipherType,
          f.Ed11aPassPhrase,
          f.Label11aPassPhrase,
          f.Chk11aAPMode,
          f.CBox11aAPMode};
}

Radio Radio11g(TConfig_KXR_3460& f) {
  return {"11g",
          f.Chk11gAuthType,
          f.CBox11gAuthType,
          f.CBox11gWepStatus,
          f.CBox11gKeyIdx,
          {f.CBox11gWepKeyLen1, f.CBox11gWepKeyLen2, f.CBox11gWepKeyLen3, f.CBox11gWepKeyLen4},
          {f.CBox11gWepKeyAH1, f.CBox11gWepKeyAH2, f.CBox11gWepKeyAH3, f.CBox11gWepKeyAH4},
          {f.Ed11gWepKey1, f.Ed11gWepKey2, f.Ed11gWepKey3, f.Ed11gWepKey4},
          {f.Ed11gWepKey1toUser, f.Ed11gWepKey2toUser, f.Ed11gWepKey3toUser, f.Ed11gWepKey4toUser},
          f.TabShtWPA11g,
          f.Chk11gWPA,
          f.CBox11gCipherType,
          f.Ed11gPassPhrase,
          f.Label11gPassPhrase,
          f.Chk11gAPMode,
          f.CBox11gAPMode};
}

class SecurityAuthTest : public ::testing::Test {
 protected:
  Radio R(bool is11a) { return is11a ? Radio11a(form) : Radio11g(form); }

  // The type as the user picks it; a type outside the combo's items is
  // put in as the only item first (the AP mode rules set the items).
  void PickType(const Radio& r, const std::string& type) {
    if (r.authType->IndexOf(type) < 0 || type.empty()) r.authType->SetItems({type});
    r.authType->ChooseByUser(r.authType->IndexOf(type) < 0 ? 0 : r.authType->IndexOf(type));
  }
  std::vector<std::string> Notices() { return prompter.Texts(); }

  // A handler's exception fails the test instead of going to stderr.
  ExceptionDisplay previousDisplay =
      SetExceptionDisplay([](const std::string& m) { ADD_FAILURE() << "a handler raised: " << m; });
  ~SecurityAuthTest() override { SetExceptionDisplay(previousDisplay); }
  RecordingPrompter prompter;
  RecordingConfigHost host;
  TConfig_KXR_3460 form;
};

// What a radio shows after its authentication rule, WEP status rule
// included; "keys" tells which of the key index, the key sizes, key types
// and key fields are editable: "active" the key index and key 1 only (WEP
// status "Enable", key index "1"), "all" every one of them, "none" none.
struct StateCase {
  bool is11a;
  const char* apMode;
  const char* type;
  const char* cipherBefore;
  const char* wepStatusBefore;
  bool wpaShown;
  bool apModeBoxEnabled;
  bool apModeEnabled;
  const char* keys;
  Items cipherItems;
  const char* cipher;
  bool wepStatusEnabled;
  const char* wepStatus;
  bool passEnabled;
  bool labelEnabled;  // the label starts enabled
};

const Items kDesignCiphers{"Auto", "AES", "TKIP"};

// clang-format off
const StateCase kStateCases[] = {
    // WEP types: WPA hidden, ciphers "WEP", keys by the WEP status.
    {true, "Access Point", "Open", "AES", "Enable", false, true, true, "active", {"WEP"}, "WEP", true, "Enable", false, true},
    {false, "Access Point", "Open", "AES", "Disable", false, true, true, "none", {"WEP"}, "WEP", true, "Disable", false, true},
    {true, "WDS", "Open System/Shared Key", "Auto", "Enable", false, true, true, "active", {"WEP"}, "WEP", true, "Enable", false, true},
    {false, "AP Client", "Shared", "Auto", "Disable", false, true, true, "active", {"WEP"}, "WEP", false, "Enable", false, true},
    {true, "Access Point", "Shared", "Auto", "Disable", false, true, true, "active", {"WEP"}, "WEP", false, "Enable", false, true},
    // Personal: ciphers by the AP mode, the choice kept letter case aside.
    {true, "Access Point", "WPA-Personal", "Aes", "Enable", true, true, true, "none", {"Auto", "AES", "TKIP"}, "AES", false, "Enable", true, true},
    {false, "Access Point", "WPA2-Personal", "TKIP", "Enable", true, true, true, "none", {"Auto", "AES", "TKIP"}, "TKIP", false, "Enable", true, true},
    {true, "WDS with AP", "WPA2-Personal", "TKIP", "Enable", true, true, true, "none", {"Auto", "AES"}, "Auto", false, "Enable", true, true},
    {true, "WDS", "WPA-Auto-Personal", "Auto", "Enable", true, true, true, "none", {"AES"}, "AES", false, "Enable", true, true},
    {false, "AP Client", "WPA2-PSK", "Auto", "Enable", true, true, true, "none", {"AES", "TKIP"}, "AES", false, "Enable", true, true},
    {false, "AP Client", "WPA-Auto-PSK", "TKIP", "Enable", true, true, true, "none", {"AES", "TKIP"}, "TKIP", false, "Enable", true, true},
    // Bridge modes: the access point's ciphers, not the "WEP" left before.
    {false, "PtP Bridge", "WPA-Personal", "WEP", "Enable", true, true, true, "none", {"Auto", "AES", "TKIP"}, "Auto", false, "Enable", true, true},
    {false, "PtMP Bridge", "WPA2-Personal", "WEP", "Enable", true, true, true, "none", {"Auto", "AES", "TKIP"}, "Auto", false, "Enable", true, true},
    // A mode the table does not name (the 11a design list's "AP client").
    {true, "AP client", "WPA-PSK", "TKIP", "Enable", true, true, true, "none", {"Auto", "AES", "TKIP"}, "TKIP", false, "Enable", true, true},
    // Enterprise: AP mode locked (box checked before), RADIUS server shown.
    {true, "Access Point", "WPA-Enterprise", "TKIP", "Enable", true, false, false, "none", {"Auto", "AES", "TKIP"}, "TKIP", false, "Enable", false, false},
    {false, "Access Point", "WPA-Auto-Enterprise", "Aes", "Disable", true, false, false, "none", {"Auto", "AES", "TKIP"}, "AES", false, "Disable", false, false},
    {false, "AP Repeater", "WPA2-EAP", "Auto", "Enable", true, false, false, "none", {"Auto", "AES", "TKIP"}, "Auto", false, "Enable", false, false},
    // Other types: keys open, WEP status locked, ciphers left alone; the key
    // index restriction that ends the rule runs the key index rule, which
    // leaves the active key alone open.
    {true, "AP Repeter", "Both", "TKIP", "Enable", false, true, true, "active", {"Auto", "AES", "TKIP"}, "TKIP", false, "Enable", false, true},
    {false, "Access Point", "", "AES", "Disable", false, true, true, "active", {"Auto", "AES", "TKIP"}, "AES", false, "Disable", false, true},
};
// clang-format on

TEST_F(SecurityAuthTest, ResultingStatesOfEachTypeOnBothRadios) {
  for (const StateCase& c : kStateCases) {
    const Radio r = R(c.is11a);
    SCOPED_TRACE(std::string(r.name) + " " + c.apMode + " \"" + c.type + "\"");
    // The radio as a previous rule left it.
    r.apMode->SelectByText(c.apMode);
    ASSERT_EQ(r.apMode->Text(), c.apMode);
    r.apModeBox->SetChecked(true);
    r.cipher->SetItems(kDesignCiphers);
    form.MakeCombosEditable();  // as during a load: the cipher may read "Aes"
    r.cipher->SetText(c.cipherBefore);
    r.wepStatus->SelectByText(c.wepStatusBefore);
    r.keyIndex->SelectByText("1");
    r.passLabel->SetEnabled(true);
    r.authType->SetItems(radiotest::kApAuth);

    PickType(r, c.type);
    form.RestoreComboLists();

    EXPECT_EQ(r.wpaPage->TabVisible(), c.wpaShown);
    EXPECT_EQ(r.wpaBox->Checked(), c.wpaShown);
    EXPECT_TRUE(r.apModeBox->Checked());
    EXPECT_EQ(r.apModeBox->Enabled(), c.apModeBoxEnabled);
    EXPECT_EQ(r.apMode->Enabled(), c.apModeEnabled);
    EXPECT_EQ(r.apMode->Text(), c.apMode) << "the AP mode is kept";
    const std::string keys = c.keys;
    EXPECT_EQ(r.keyIndex->Enabled(), keys != "none");
    for (int k = 0; k < 4; ++k) {
      const bool on = keys == "all" || (keys == "active" && k == 0);
      EXPECT_EQ(r.lengths[k]->Enabled(), on) << "key " << k + 1;
      EXPECT_EQ(r.types[k]->Enabled(), on) << "key " << k + 1;
      EXPECT_EQ(r.fields[k]->Enabled(), on) << "key " << k + 1;
    }
    EXPECT_EQ(r.cipher->Items(), c.cipherItems);
    EXPECT_EQ(r.cipher->Text(), c.cipher);
    EXPECT_EQ(r.wepStatus->Enabled(), c.wepStatusEnabled);
    EXPECT_EQ(r.wepStatus->Text(), c.wepStatus);
    EXPECT_EQ(r.passPhrase->Enabled(), c.passEnabled);
    EXPECT_EQ(r.passLabel->Enabled(), c.labelEnabled);
  }
  EXPECT_EQ(Notices(), Items{});
}

TEST_F(SecurityAuthTest, WepTypesLeaveThePassPhraseLabelAsItWas) {
  for (bool is11a : {true, false}) {
    const Radio r = R(is11a);
    r.passLabel->SetEnabled(false);
    PickType(r, "WPA-Personal");
    EXPECT_TRUE(r.passLabel->Enabled()) << r.name;
    r.passLabel->SetEnabled(false);
    PickType(r, "Open");
    EXPECT_FALSE(r.passLabel->Enabled()) << r.name;
    EXPECT_FALSE(r.passPhrase->Enabled()) << r.name << ": the WPA box's group";
  }
}

TEST_F(SecurityAuthTest, AnApModeTheListLacksFallsBackToItsFirstItem) {
  form.CBox11aAPMode->SetItemIndex(-1);  // an empty 11a text
  PickType(Radio11a(form), "Open");
  EXPECT_EQ(form.CBox11aAPMode->Text(), "Access Point");
  // The 11g list holds an empty item: an empty text stays.
  form.CBox11gAPMode->SetItemIndex(-1);
  PickType(Radio11g(form), "Open");
  EXPECT_EQ(form.CBox11gAPMode->Text(), "");
}

TEST_F(SecurityAuthTest, EnterpriseLocksTheApMode) {
  struct Case {
    bool is11a;
    bool boxCheckedBefore;
    bool comboEnabledAfter;
  };
  // 11a disables the combo before checking the box, whose group then
  // enables it again; 11g disables the combo last.
  const Case cases[] = {
      {true, false, true},
      {true, true, false},
      {false, false, false},
      {false, true, false},
  };
  for (const Case& c : cases) {
    const Radio r = R(c.is11a);
    SCOPED_TRACE(std::string(r.name) + (c.boxCheckedBefore ? " box checked" : " box unchecked"));
    PickType(r, "Open");
    r.apModeBox->SetChecked(c.boxCheckedBefore);
    PickType(r, "WPA2-Enterprise");
    EXPECT_TRUE(r.apModeBox->Checked());
    EXPECT_FALSE(r.apModeBox->Enabled());
    EXPECT_EQ(r.apMode->Enabled(), c.comboEnabledAfter);
    // Any other type frees it again.
    PickType(r, "WPA-Personal");
    EXPECT_TRUE(r.apModeBox->Enabled());
    EXPECT_TRUE(r.apMode->Enabled());
  }
}

TEST_F(SecurityAuthTest, SecurityServerFollowsEitherRadio) {
  auto shown = [&] {
    const bool tab = form.TabSecServer->TabVisible();
    EXPECT_EQ(form.GBox11gSecurityServer->Visible(), tab);
    for (TControl* c : std::initializer_list<TControl*>{
             form.Ed11gRadiusServer, form.Ed11gRadiusPort, form.Ed11gRadiusSecret}) {
      EXPECT_EQ(c->Enabled(), tab) << c->Name();
    }
    return tab;
  };
  EXPECT_FALSE(shown()) << "no type chosen at creation";
  PickType(Radio11g(form), "WPA-Personal");
  PickType(Radio11a(form), "WPA-Enterprise");
  EXPECT_TRUE(shown());
  EXPECT_FALSE(form.PL_Account->Visible()) << "accounting only where the device offers it";
  PickType(Radio11a(form), "Open");
  EXPECT_FALSE(shown());

  form.Captured.AccountingSupported = true;
  PickType(Radio11g(form), "WPA2-Enterprise");
  EXPECT_TRUE(shown());
  EXPECT_TRUE(form.PL_Account->Visible());
  PickType(Radio11a(form), "Shared");
  EXPECT_TRUE(shown()) << "the 802.11g radio still needs it";
  PickType(Radio11a(form), "WPA-Auto-Enterprise");
  PickType(Radio11g(form), "WPA-EAP");
  EXPECT_TRUE(shown());
  PickType(Radio11a(form), "WPA-Auto-Personal");
  EXPECT_FALSE(shown()) << "\"WPA-EAP\" is of the AP Client words, which need no server";
}

TEST_F(SecurityAuthTest, AnUncheckedAuthenticationBoxFreezesItsRadio) {
  for (bool is11a : {true, false}) {
    const Radio r = R(is11a);
    SCOPED_TRACE(r.name);
    r.keyIndex->SelectByText("1");
    r.wepStatus->SelectByText("Enable");
    PickType(r, "WPA-Enterprise");
    r.authBox->SetChecked(false);  // its click runs the box rule
    EXPECT_FALSE(r.authType->Enabled());
    EXPECT_FALSE(r.wepStatus->Enabled());
    EXPECT_FALSE(r.keyIndex->Enabled());
    for (int k = 0; k < 4; ++k) {
      EXPECT_FALSE(r.lengths[k]->Enabled());
      EXPECT_FALSE(r.types[k]->Enabled());
      EXPECT_FALSE(r.fields[k]->Enabled());
      EXPECT_FALSE(r.visibles[k]->Enabled());
    }
    // What the box does not govern stays as the type left it.
    EXPECT_TRUE(r.wpaPage->TabVisible());
    EXPECT_TRUE(form.TabSecServer->TabVisible());
    EXPECT_FALSE(r.apModeBox->Enabled());

    // Frozen: a type changed from code runs the rule to no effect; "Open"
    // with WEP status "Enable" leaves the keys off as well.
    r.authType->SelectByText("Open");
    r.wepStatus->SelectByText("Enable");
    r.authType->OnChange(r.authType);
    r.wepStatus->OnChange(r.wepStatus);
    EXPECT_TRUE(r.wpaPage->TabVisible());
    EXPECT_FALSE(r.keyIndex->Enabled());
    EXPECT_FALSE(r.fields[0]->Enabled());

    // Checked again: the rule runs for the type shown.
    r.authBox->SetChecked(true);
    EXPECT_TRUE(r.authType->Enabled());
    EXPECT_FALSE(r.wpaPage->TabVisible());
    EXPECT_TRUE(r.keyIndex->Enabled());
    EXPECT_TRUE(r.visibles[0]->Enabled());
    EXPECT_EQ(r.cipher->Items(), Items{"WEP"});
  }
}

// ---- Downgrade of Enterprise secondaries.

struct Row {
  std::string index, ssid, band, security, vlan, keyIndex, port, broadcast, value;
};

void AddRow(TListView* list, const Row& r) {
  TListItem* item = list->AddItem();
  item->SetCaption(r.index);
  std::vector<std::string> sub{r.ssid, r.band, r.security, r.vlan, r.keyIndex, r.port, r.broadcast};
  if (r.index != "Primary") sub.push_back(r.value);
  item->SetSubItems(sub);
}

std::vector<std::string> RowText(const TListView* list, int i) {
  const TListItem* item = list->Item(i);
  std::vector<std::string> out{item->Caption()};
  for (const std::string& s : item->SubItems()) out.push_back(s);
  return out;
}

const char* const kNotice =
    "To change authentication type of Primary SSID will change WPA-Enterprise of Secondary SSID "
    "to non security.";

class SecurityDowngradeTest : public SecurityAuthTest {
 protected:
  // The lists as the Multi-SSID refresh leaves them for the band radio
  // given: each hidden list its Primary then its secondaries, the visible
  // list the rows of the bands shown.
  void Lists(TRadioButton* band, const std::string& guestSsid = "guest") {
    const Row a{"Primary", "lab", "11a", "Open", "1", "1", "LAN1", "Enable", ""};
    const Row g{"Primary", "office", "11g", "WPA-Enterprise", "1", "0", "LAN1", "Enable", ""};
    const Row m2{"MSSID2",
                 guestSsid,
                 "11g",
                 "WPA2-Enterprise",
                 "20",
                 "0",
                 "LAN2",
                 "Disable",
                 "enable \"" + guestSsid + "\" wpa2-eap enable 2 20 aes 0"};
    const Row m3{
        "MSSID3",       "staff",  "11g",
        "WPA-Personal", "30",     "0",
        "LAN1",         "Enable", "enable \"staff\" wpa-psk enable 1 30 tkip \"secret12\" 1"};
    for (TListView* l : {form.LVMultiSSID11a, form.LVMultiSSID11g, form.LVMultiSSID}) l->Clear();
    AddRow(form.LVMultiSSID11a, a);
    for (const Row& r : {g, m2, m3}) AddRow(form.LVMultiSSID11g, r);
    if (band != form.R11g) AddRow(form.LVMultiSSID, a);
    if (band != form.R11a) {
      for (const Row& r : {g, m2, m3}) AddRow(form.LVMultiSSID, r);
    }
    band->SetChecked(true);
    for (TRadioButton* other : {form.Rboth, form.R11a, form.R11g}) {
      if (other != band) other->SetChecked(false);
    }
    form.ChkMultiSSIDver->SetChecked(true);
    // The primary of 11g starts as Enterprise.
    form.CBox11gAuthType->SelectByText("WPA-Enterprise");
    prompter.Clear();
  }
};

TEST_F(SecurityDowngradeTest, PrimaryFromEnterpriseToPersonalDowngradesItsSecondaries) {
  Lists(form.Rboth);
  PickType(Radio11g(form), "WPA-Personal");
  ASSERT_EQ(form.LVMultiSSID11g->ItemCount(), 3);
  EXPECT_EQ(RowText(form.LVMultiSSID11g, 1),
            (std::vector<std::string>{"MSSID2", "guest", "11g", "None", "20", "0", "LAN2",
                                      "Disable", "enable \"guest\" open disable 2 20 0"}));
  EXPECT_EQ(RowText(form.LVMultiSSID11g, 2)[3], "WPA-Personal") << "a Personal row stays";
  EXPECT_EQ(Notices(), std::vector<std::string>{kNotice});
  // The 11a table took the visible list's 11a rows and nothing else.
  ASSERT_EQ(form.LVMultiSSID11a->ItemCount(), 1);
  EXPECT_EQ(RowText(form.LVMultiSSID11a, 0)[0], "Primary");
}

TEST_F(SecurityDowngradeTest, ADecimalCodedSsidIsKeptAsItStands) {
  form.Captured.UseAsciiEncoding = true;
  Lists(form.Rboth, "103 117 101 115 116 ");
  PickType(Radio11g(form), "Open");
  EXPECT_EQ(RowText(form.LVMultiSSID11g, 1)[8],
            "enable \"103 117 101 115 116 \" open disable 2 20 0");
}

TEST_F(SecurityDowngradeTest, OneNoticeForManyRows) {
  Lists(form.Rboth);
  AddRow(form.LVMultiSSID, {"MSSID5", "lab2", "11g", "WPA-Auto-Enterprise", "50", "0", "LAN1",
                            "Enable", "enable \"lab2\" wpa-auto-eap enable 1 50 auto 1"});
  PickType(Radio11g(form), "Shared");
  ASSERT_EQ(form.LVMultiSSID11g->ItemCount(), 4);
  EXPECT_EQ(RowText(form.LVMultiSSID11g, 3)[8], "enable \"lab2\" open disable 1 50 1");
  EXPECT_EQ(Notices(), std::vector<std::string>{kNotice});
}

TEST_F(SecurityDowngradeTest, BandRadio11aStillDowngradesAndNotifies) {
  Lists(form.R11a);
  PickType(Radio11g(form), "WPA2-Personal");
  // The 11g table is not rebuilt from the visible list (which shows 11a),
  // yet its Enterprise row is rewritten: say so.
  ASSERT_EQ(form.LVMultiSSID11g->ItemCount(), 3);
  EXPECT_EQ(RowText(form.LVMultiSSID11g, 1)[3], "None");
  EXPECT_EQ(Notices(), std::vector<std::string>{kNotice});
}

TEST_F(SecurityDowngradeTest, PskAndEnterprisePrimariesDowngradeNothing) {
  for (const char* type : {"WPA-PSK", "WPA2-Enterprise", "WPA-Auto-Enterprise", "Both"}) {
    SCOPED_TRACE(type);
    Lists(form.Rboth);
    PickType(Radio11g(form), type);
    EXPECT_EQ(RowText(form.LVMultiSSID11g, 1)[3], "WPA2-Enterprise");
    EXPECT_EQ(RowText(form.LVMultiSSID11g, 1)[8], "enable \"guest\" wpa2-eap enable 2 20 aes 0");
    EXPECT_EQ(Notices(), std::vector<std::string>{});
  }
}

TEST_F(SecurityDowngradeTest, OnlyTheRadiosOwnBandIsDowngraded) {
  Lists(form.Rboth);
  PickType(Radio11a(form), "WPA-Personal");
  EXPECT_EQ(RowText(form.LVMultiSSID11g, 1)[3], "WPA2-Enterprise");
  EXPECT_EQ(Notices(), std::vector<std::string>{});
}

TEST_F(SecurityDowngradeTest, VlanAloneAlsoDowngrades) {
  Lists(form.Rboth);
  form.ChkMultiSSIDver->SetChecked(false);
  form.ChkVLANState->SetChecked(true);
  PickType(Radio11g(form), "WPA-Personal");
  EXPECT_EQ(RowText(form.LVMultiSSID11g, 1)[3], "None");
  EXPECT_EQ(Notices(), std::vector<std::string>{kNotice});
}

TEST_F(SecurityDowngradeTest, MultiSsidAndVlanOffTouchNoList) {
  Lists(form.Rboth);
  form.ChkMultiSSIDver->SetChecked(false);
  form.ChkVLANState->SetChecked(false);
  // The visible list differs from the tables: a copy back would show.
  form.LVMultiSSID->Clear();
  PickType(Radio11g(form), "WPA-Personal");
  EXPECT_EQ(form.LVMultiSSID11a->ItemCount(), 1);
  ASSERT_EQ(form.LVMultiSSID11g->ItemCount(), 3);
  EXPECT_EQ(RowText(form.LVMultiSSID11g, 1)[3], "WPA2-Enterprise");
  EXPECT_EQ(Notices(), std::vector<std::string>{});
}

TEST_F(SecurityDowngradeTest, NoPrimaryInTheVisibleListCopiesNothing) {
  Lists(form.Rboth);
  form.LVMultiSSID->Clear();
  AddRow(form.LVMultiSSID, {"MSSID4", "x", "11g", "None", "4", "0", "LAN1", "Enable",
                            "enable \"x\" open disable 1 4 1"});
  PickType(Radio11g(form), "WPA-Personal");
  // The tables keep their rows; the 11g one is still downgraded.
  EXPECT_EQ(form.LVMultiSSID11a->ItemCount(), 1);
  ASSERT_EQ(form.LVMultiSSID11g->ItemCount(), 3);
  EXPECT_EQ(RowText(form.LVMultiSSID11g, 1)[3], "None");
}

}  // namespace
