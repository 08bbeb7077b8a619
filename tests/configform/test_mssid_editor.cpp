// The Multi-SSID page of the configuration form on the offscreen platform,
// after loads by the real configuration reader: the secondary SSID lines
// the writer gets, what the editor opens for each security, Save's stops
// and its rules over the other SSIDs of a band, and the page's switches.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/DeviceRows.h"
#include "config/Envelope.h"
#include "configform/KXR_3460.h"
#include "platform/Paths.h"
#include "support/Fixtures.h"
#include "support/RecordingConfigHost.h"
#include "support/RecordingPrompter.h"
#include "ui/Controls.h"

namespace {

using Lines = std::vector<std::string>;

// A device text: both radios in "Access Point" mode with their own SSIDs,
// the 802.11a one Open without WEP unless the extra lines, which come
// first (the first line of a key counts), say otherwise.
std::string DeviceText(const std::string& extra, const std::string& mssidA = "enable",
                       const std::string& mssidG = "enable", const std::string& vlan = "disable",
                       const std::string& head = "") {
  // The head goes straight behind the model line, ahead of the extra lines; the ASCII test puts
  // its USEASCII line there. Nothing is inserted between the pieces, so a non-empty head or extra
  // must end with a newline, or its last line runs into the text that follows.
  return "KXR-5640AP\n" + head + extra +
         "Country=us\n"
         "mssid_vlanid_supported=enable\n"
         "Accounting_supported=enable\n"
         "Multi_WMM_supported=enable\n"
         "80211a_ap_mode=normal\n"
         "80211g_ap_mode=normal\n"
         "80211a_supera=disable\n"
         "80211g_superg=disable\n"
         "80211a_ssid=\"main-a\"\n"
         "80211g_ssid=\"main-g\"\n"
         "80211a_auth_type=open\n"
         "80211a_wep_status=disable\n"
         "80211a_active_key_index=1\n"
         "80211a_ssid_suppress=disable\n"
         "80211g_ssid_suppress=enable\n"
         "80211a_group_key_update_interval=1800\n"
         "80211g_group_key_update_interval=1800\n"
         "80211g_radius_server=10.0.0.5\n"
         "80211g_radius_port=1812\n"
         "80211g_radius_secret=s3\n"
         "80211a_master_vlan_id=1\n"
         "80211g_master_vlan_id=1\n"
         "80211a_multiple_ssid_state=" +
         mssidA + "\n80211g_multiple_ssid_state=" + mssidG + "\n80211g_vlan_state=" + vlan + "\n";
}

// Read against the row it loads into: SSID "two", Open with encryption on, Ethernet port 2 (LAN2),
// VLAN ID 1, key index 2, key size 64, the five key bytes, and a last 1 for broadcast enabled.
// With encryption off or WPA the key fields are absent, so what follows the VLAN ID depends on the
// security.
const char* const kOpenKey2 = "enable \"two\" open enable 2 1 2 64 0x01 0x02 0x03 0x04 0x05 1";

// The tests drive the form's controls and handlers directly and read the results from its lists,
// its captured settings and the messages the prompter recorded. Members are built in declaration
// order and destroyed in reverse, so the form is created after the host and the prompter and goes
// away before them.
class MssidEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both globals outlive a test, so they are set here to keep one test's load from affecting the
    // next.
    CurrentCountryId = "";
    LastLoadDeciphered = false;
    host.exeDir = dir.Path();
  }
  void TearDown() override { CurrentCountryId = ""; }

  // May be called again within a test to load another text into the same form.
  void Load(const std::string& text) {
    const std::string path = dir.File("00A0C5000001.RD");
    WriteText(path, text);
    // A failed ASSERT leaves this helper only; the test body goes on and its later checks then
    // fail as well.
    ASSERT_EQ(form.LoadConfigFile(path), 0);
    // Messages raised by the load itself are dropped, so a later check sees only what the step
    // under test said.
    prompter.Clear();
  }
  // The rows of a list: caption and columns, joined by "|".
  Lines Rows(const TListView* view) {
    // Column n of the result is SubItem(n-1): SSID 0, band 1, security 2, VLAN ID 3, key index 4,
    // Ethernet port 5, broadcast 6 and the device value 7. The numbers passed to SubItem in the
    // tests follow this order.
    Lines out;
    for (int i = 0; i < view->ItemCount(); ++i) {
      std::string row = view->Item(i)->Caption();
      for (const std::string& c : view->Item(i)->SubItems()) row += "|" + c;
      out.push_back(row);
    }
    return out;
  }
  // The caption alone is not unique, since both bands can have an MSSID2, so the band column is
  // compared too. Returns null when there is no such row. The item belongs to the list, so tests
  // look it up again after a step that changes the rows.
  const TListItem* Row(const std::string& band, const std::string& caption) {
    for (int i = 0; i < form.LVMultiSSID->ItemCount(); ++i) {
      const TListItem* r = form.LVMultiSSID->Item(i);
      if (r->Caption() == caption && r->SubItem(1) == band) return r;
    }
    return nullptr;
  }
  Lines SecondaryLines() {
    // The writer appends to this box, so without the clear a second call would return the earlier
    // lines too. With both bands shown, 11a index n lands at position n-1 and 11g index n at n+6,
    // so position 7 is the first 11g line.
    form.LBoxCfgFile->Clear();
    form.AppendMSSIDLines();
    return form.LBoxCfgFile->Items();
  }
  // Chooses as the user does: the combo's change handler runs.
  void Choose(TComboBox* box, const std::string& item) {
    // A missing item gives a negative index, which is reported with the combo's name before
    // anything is chosen. This too leaves only the helper, not the test.
    const int i = box->IndexOf(item);
    ASSERT_GE(i, 0) << box->Name() << " lacks " << item;
    box->ChooseByUser(i);
  }
  void Edit(const std::string& band, const std::string& index) {
    // The band is chosen first so that the index is then picked for that band. Any band text other
    // than "11a" selects 802.11g.
    Choose(form.CBoxBand, band == "11a" ? "802.11a" : "802.11g");
    Choose(form.CBoxMIndex, index);
  }
  // Types a whole key and leaves the typed key edit.
  void TypeKey(const std::string& key) {
    // Setting the text does not stand for leaving the edit, so the exit handler is called by hand;
    // it checks the length and fills the byte groups.
    form.EdWepKeytoUser->SetText(key);
    form.EdWepKeytoUserExit(form.EdWepKeytoUser);
  }
  void Save() { form.BtnAddMSSIDClick(form.BtnAddMSSID); }

  TempDir dir;
  RecordingConfigHost host;
  RecordingPrompter prompter;
  TConfig_KXR_3460 form;
};

TEST_F(MssidEditor, LoadedRowsAndTheirLines) {
  Load(
      DeviceText("80211a_mssid_secondary5_para=enable \"five\" open disable 1 1 0\n"
                 "80211a_mssid_secondary2_para=" +
                 std::string(kOpenKey2) +
                 "\n"
                 "80211a_mssid_secondary2_para=enable \"again\" open disable 1 1 1\n"
                 "80211g_mssid_secondary1_para=enable \"g one\" wpa2-psk enable 2 1 aes "
                 "\"a b c d e\" 0\n"));
  // In index order whatever the file's order; of two lines of one index the
  // first counts.
  Lines rows = Rows(form.LVMultiSSID);
  // Two Primary rows and three secondaries: indexes 2 and 5 on 11a, index 1 on 11g. The repeated
  // index 2 line adds no row.
  ASSERT_EQ(rows.size(), 5u);
  // Open without WEP is shown as None, and the 1 is the master VLAN ID. Only the first 25
  // characters, up to that ID, are compared.
  EXPECT_EQ(rows[0].substr(0, 25), "Primary|main-a|11a|None|1");
  EXPECT_EQ(rows[3].substr(0, 19), "Primary|main-g|11g|");
  // The later Primary goes first; erasing the front row before it would shift the second Primary
  // from position 3 to 2.
  rows.erase(rows.begin() + 3);
  rows.erase(rows.begin());
  // A row without a WEP key shows key index 0, as for "five" and "g one", while "two" shows its
  // index 2. The last column holds the device value itself, which is what the writer puts behind
  // "_para=".
  EXPECT_EQ(rows,
            (Lines{"MSSID2|two|11a|Open|1|2|LAN2|Enable|" + std::string(kOpenKey2),
                   "MSSID5|five|11a|None|1|0|LAN1|Disable|enable \"five\" open disable 1 1 0",
                   "MSSID1|g one|11g|WPA2-Personal|1|0|LAN2|Disable|enable \"g one\" wpa2-psk "
                   "enable 2 1 aes \"a b c d e\" 0"}));
  // Multi-SSID is enabled for both bands in the text, which selects "Both".
  EXPECT_TRUE(form.Rboth->Checked());
  const Lines lines = SecondaryLines();
  // Seven indexes for each of two bands; an index without a row is written as "disable".
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0], "80211a_mssid_secondary1_para=disable");
  EXPECT_EQ(lines[1], "80211a_mssid_secondary2_para=" + std::string(kOpenKey2));
  EXPECT_EQ(lines[4], "80211a_mssid_secondary5_para=enable \"five\" open disable 1 1 0");
  EXPECT_EQ(
      lines[7],
      "80211g_mssid_secondary1_para=enable \"g one\" wpa2-psk enable 2 1 aes \"a b c d e\" 0");
  EXPECT_EQ(lines[13], "80211g_mssid_secondary7_para=disable");

  // "11a" alone: seven lines, the 11g band's none.
  form.R11a->SetChecked(true);
  EXPECT_EQ(
      SecondaryLines(),
      (Lines{"80211a_mssid_secondary1_para=disable",
             "80211a_mssid_secondary2_para=" + std::string(kOpenKey2),
             "80211a_mssid_secondary3_para=disable", "80211a_mssid_secondary4_para=disable",
             "80211a_mssid_secondary5_para=enable \"five\" open disable 1 1 0",
             "80211a_mssid_secondary6_para=disable", "80211a_mssid_secondary7_para=disable"}));

  // Rows out of order in the list (6 before 2) and an index twice: seven
  // lines in index order, the first row of an index written.
  form.LVMultiSSID->Clear();
  // The secondaries carry just caption, SSID, band and value, the columns between left blank. The
  // Primary row ends at its band and has no value column at all, so the writer has to pass over it
  // without reading one.
  const std::vector<Lines> handRows = {{"Primary", "main-a", "11a"},
                                       {"MSSID6", "six", "11a", "", "", "", "", "", "v6"},
                                       {"MSSID2", "two", "11a", "", "", "", "", "", "v2"},
                                       {"MSSID2", "dup", "11a", "", "", "", "", "", "v2 again"}};
  for (const Lines& r : handRows) {
    TListItem* item = form.LVMultiSSID->AddItem();
    item->SetCaption(r[0]);
    // The first entry is the caption; the rest become the sub-items, which puts "v6" at
    // SubItem(7).
    item->SetSubItems(Lines(r.begin() + 1, r.end()));
  }
  const Lines outOfOrder = SecondaryLines();
  ASSERT_EQ(outOfOrder.size(), 7u);
  // Index 2 sits at position 1 although its row comes after index 6, and it holds "v2", not "v2
  // again".
  EXPECT_EQ(outOfOrder[1], "80211a_mssid_secondary2_para=v2");
  EXPECT_EQ(outOfOrder[5], "80211a_mssid_secondary6_para=v6");
  EXPECT_EQ(outOfOrder[6], "80211a_mssid_secondary7_para=disable");
}

TEST_F(MssidEditor, BothWithoutSecondariesAndVlanWithAnEmptyList) {
  Load(DeviceText(""));
  Lines lines = SecondaryLines();
  ASSERT_EQ(lines.size(), 14u);
  // The failing line is printed, since the loop otherwise would not tell which index went wrong.
  for (const std::string& l : lines) EXPECT_NE(l.find("_para=disable"), std::string::npos) << l;

  // VLAN on with Multi-SSID off in the file: the writer still sends seven
  // "disable" lines per band.
  Load(DeviceText("", "disable", "disable", "enable"));
  EXPECT_TRUE(form.ChkVLANState->Checked());
  EXPECT_TRUE(form.ChkMultiSSIDver->Checked()) << "VLAN State switches Multi-SSID on";
  const std::string path = dir.File("out.WR");
  // This goes through the whole file writer and not just the secondary lines, so the count below
  // is taken from the text that reached the disk.
  ASSERT_EQ(form.WriteConfigFile(nullptr, path), 0);
  // A plain load is saved plain.
  const std::string text = ReadText(path);
  // Both the key part and the "disable" value must match, so other disabled settings in the file
  // are not counted; 7 for each band gives 14.
  int disabled = 0;
  for (const std::string& l : SplitTextLines(text)) {
    if (l.find("_mssid_secondary") != std::string::npos &&
        l.find("_para=disable") != std::string::npos)
      ++disabled;
  }
  EXPECT_EQ(disabled, 14);
}

TEST_F(MssidEditor, WhatTheEditorOpensForEachSecurity) {
  // The 11g band's own type must be Enterprise here, because the Enterprise choices for a
  // secondary are offered only then.
  Load(DeviceText("80211g_auth_type=wpa2-eap\n"));
  // The text has no 11g index 3, so the editor works on a new secondary and not on a loaded row.
  Edit("11g", "MSSID3");
  struct Expect {
    const char* security;
    const char* group;  // the group shown, with the WPA group's caption
    bool key, cipher, groupKey, passPhrase, radius, broadcast, accounting, wmm;
    std::vector<std::string> ethernet;
  };
  // The flags run in the order key, cipher, group key, pass phrase, RADIUS, broadcast, accounting,
  // WMM. For Personal the cipher, group key interval and pass phrase are open. For Enterprise the
  // cipher and accounting mode are open, the RADIUS port stays shut, and LAN1 is the only Ethernet
  // port on offer.
  const Expect table[] = {
      {"None",
       "Key Setting",
       false,
       false,
       false,
       false,
       false,
       true,
       false,
       true,
       {"LAN1", "LAN2"}},
      {"Open",
       "Key Setting",
       true,
       false,
       false,
       false,
       false,
       true,
       false,
       true,
       {"LAN1", "LAN2"}},
      {"Shared",
       "Key Setting",
       true,
       false,
       false,
       false,
       false,
       true,
       false,
       true,
       {"LAN1", "LAN2"}},
      {"WPA2-Personal",
       "PassPhrase Setting",
       false,
       true,
       true,
       true,
       false,
       true,
       false,
       true,
       {"LAN1", "LAN2"}},
      {"WPA-Enterprise",
       "Radius Server Setting",
       false,
       true,
       false,
       false,
       false,
       true,
       true,
       true,
       {"LAN1"}},
  };
  for (const Expect& e : table) {
    SCOPED_TRACE(e.security);
    Choose(form.CBoxMSecru, e.security);
    const bool wpa = std::string(e.group) != "Key Setting";
    // The two groups take turns: exactly one of them is visible for each security in the table.
    EXPECT_EQ(form.GBWPA11g->Visible(), wpa);
    EXPECT_EQ(form.GBkeysetting->Visible(), !wpa);
    if (wpa) {
      // Personal and Enterprise use the same group box under different captions, so the caption is
      // what tells them apart.
      EXPECT_EQ(form.GBWPA11g->Caption(), e.group);
      // The WPA group must sit at this fixed place whichever of the two captions it carries.
      EXPECT_EQ(form.GBWPA11g->Left(), 10);
      EXPECT_EQ(form.GBWPA11g->Top(), 75);
    }
    for (TControl* c :
         std::initializer_list<TControl*>{form.CBoxKeyIndex, form.CBoxKeyType, form.CBoxKeySize,
                                          form.EdWepKey, form.EdWepKeytoUser}) {
      if (!wpa) {
        EXPECT_EQ(c->Enabled(), e.key) << c->Name();  // hidden under WPA
      }
    }
    // The table's cipher, group key and pass phrase flags are compared only while the WPA group is
    // visible; for None, Open and Shared they are not checked.
    if (wpa) {
      EXPECT_EQ(form.CBox11gMCipherType->Enabled(), e.cipher);
      EXPECT_EQ(form.Ed11gMGrpKeyUpdInteval->Enabled(), e.groupKey);
      EXPECT_EQ(form.Ed11gMPassPhrase->Enabled(), e.passPhrase);
    }
    EXPECT_EQ(form.Ed11gMRadiusPort->Enabled(), e.radius);
    EXPECT_EQ(form.CBSSIDbroadcast->Enabled(), e.broadcast);
    EXPECT_EQ(form.Ed11gMAccMode->Enabled(), e.accounting);
    // The accounting server stays shut in each case, even for Enterprise where the accounting mode
    // opens.
    EXPECT_FALSE(form.Ed11gMAccServer->Enabled());
    EXPECT_EQ(form.CBWMM->Enabled(), e.wmm);
    EXPECT_EQ(form.CBoxEthernet->Items(), e.ethernet);
  }
  // The Enterprise secondary shows the shared security server.
  EXPECT_EQ(form.Ed11gMRadiusServer->Text(), "10.0.0.5");
  EXPECT_EQ(form.Ed11gMRadiusSecret->Text(), "s3");

  // The Primary: everything shut, its SSID and broadcast shown.
  Choose(form.CBoxMIndex, "Primary SSID");
  EXPECT_EQ(form.EdSSID->Text(), "main-g");
  EXPECT_FALSE(form.EdSSID->Enabled());
  EXPECT_EQ(form.CBoxMSecru->Text(), "WPA2-Enterprise");
  EXPECT_FALSE(form.CBoxMSecru->Enabled());
  EXPECT_FALSE(form.CBSSIDbroadcast->Enabled());
  // The file holds the opposite sense: 80211g_ssid_suppress=enable means the SSID is hidden, so
  // broadcast reads "Disable".
  EXPECT_EQ(form.CBSSIDbroadcast->Text(), "Disable");
  EXPECT_FALSE(form.CBox11gMCipherType->Enabled());
  EXPECT_FALSE(form.CBWMM->Enabled());
  // With an Enterprise band the combo holds ten entries, against the six listed below for 11a.
  EXPECT_EQ(form.CBoxMSecru->Count(), 10);

  // An 802.11a secondary while 11a is Open: no Enterprise choice.
  Edit("11a", "MSSID2");
  EXPECT_EQ(form.CBoxMSecru->Items(), (Lines{"None", "Open", "Shared", "WPA-Personal",
                                             "WPA2-Personal", "WPA-Auto-Personal"}));
  // A new secondary's defaults.
  EXPECT_EQ(form.EdSSID->Text(), "tarvel");
  EXPECT_EQ(form.EdGroupID->Text(), "1");
  EXPECT_EQ(form.CBoxMSecru->Text(), "None");
}

TEST_F(MssidEditor, ChoicesFollowTheBandsOwnSecurity) {
  // The 11a band is WPA-Personal yet its secondary 2 is Enterprise, a pair the combo cannot show.
  // The 11g band is Shared with active key 2 and has both a 64 and a 152 key line.
  Load(
      DeviceText("80211a_auth_type=wpa-psk\n"
                 "80211a_mssid_secondary2_para=enable \"e\" wpa-eap enable 1 1 aes 1\n"
                 "80211g_auth_type=shared\n80211g_wep_status=enable\n"
                 "80211g_active_key_index=2\n"
                 "80211g_wep64_key=0x01 0x02 0x03 0x04 0x05\n"
                 "80211g_wep152_key=0xa0 0xa1 0xa2 0xa3 0xa4 0xa5 0xa6 0xa7 0xa8 0xa9 0xaa 0xab "
                 "0xac 0xad 0xae 0xaf\n"));
  // An Enterprise secondary on a band whose own type is Personal: no such
  // choice, so none is selected.
  Edit("11a", "MSSID2");
  EXPECT_EQ(form.CBoxMSecru->Items(), (Lines{"None", "Open", "Shared", "WPA-Personal",
                                             "WPA2-Personal", "WPA-Auto-Personal"}));
  // Having no matching choice does not stop the rest of the row from loading: the SSID is still
  // filled in.
  EXPECT_EQ(form.CBoxMSecru->Text(), "");
  EXPECT_EQ(form.EdSSID->Text(), "e");
  // A WEP Primary shows its band's active key index and that key's size.
  Edit("11g", "Primary SSID");
  EXPECT_EQ(form.CBoxMSecru->Text(), "Shared");
  // Active index 2 selects the 152 key here, not the 64 one. The controls show these values but
  // stay shut for the Primary.
  EXPECT_EQ(form.CBoxKeyIndex->Text(), "2");
  EXPECT_EQ(form.CBoxKeySize->Text(), "152");
  EXPECT_FALSE(form.CBoxKeyIndex->Enabled());
}

TEST_F(MssidEditor, EditorLoadsEachFormUnderUseAscii) {
  // In this form the SSID and pass phrase are decimal character codes, three digits and a space
  // each: "120 032 121 " is "x y". The space inside the SSID is the code 032, so the blanks
  // between codes are never part of the text.
  const std::string psk = "enable \"120 032 121 \" wpa-psk enable 2 7 tkip \"" +
                          std::string("112 097 115 115 032 119 111 114 100 ") + "\" 0";
  Load(DeviceText("80211a_mssid_secondary3_para=" + psk +
                      "\n80211a_mssid_secondary4_para=enable \"120 \" shared enable 1 "
                      "1 4 128 0X0a 0X0b 0X0c 0X0d 0X0e 0X0f 0X10 0X11 0X12 0X13 0X14 "
                      "0X15 0X16 1\n"
                      "80211a_mssid_secondary5_para=enable \"110 \" wpa-psk enable 1 "
                      "1 aes \"\" 1\n",
                  "enable", "enable", "disable", "USEASCII\n"));
  // From the value "2 7 tkip ... 0": port 2 gives LAN2, 7 is the VLAN ID, and the closing 0 turns
  // broadcast off.
  Edit("11a", "MSSID3");
  EXPECT_EQ(form.EdSSID->Text(), "x y");
  EXPECT_EQ(form.CBoxMSecru->Text(), "WPA-Personal");
  EXPECT_EQ(form.Ed11gMPassPhrase->Text(), "pass word");
  EXPECT_EQ(form.CBox11gMCipherType->Text(), "TKIP");
  EXPECT_EQ(form.CBoxEthernet->Text(), "LAN2");
  EXPECT_EQ(form.EdGroupID->Text(), "7");
  EXPECT_EQ(form.CBSSIDbroadcast->Text(), "Disable");
  Edit("11a", "MSSID4");
  EXPECT_EQ(form.EdSSID->Text(), "x");
  EXPECT_EQ(form.CBoxMSecru->Text(), "Shared");
  EXPECT_EQ(form.CBoxKeyIndex->Text(), "4");
  EXPECT_EQ(form.CBoxKeySize->Text(), "128");
  // The same 13 bytes appear twice, as groups split by blanks and as one run of 26 digits, both in
  // upper case whatever the file used.
  EXPECT_EQ(form.EdWepKey->Text(), "0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 16");
  EXPECT_EQ(form.EdWepKeytoUser->Text(), "0A0B0C0D0E0F10111213141516");
  EXPECT_EQ(form.CBSSIDbroadcast->Text(), "Enable");
  Edit("11a", "MSSID5");
  // An empty pass phrase still counts as a field, so the broadcast flag behind it is read from its
  // right place.
  EXPECT_EQ(form.Ed11gMPassPhrase->Text(), "");
  EXPECT_EQ(form.CBSSIDbroadcast->Text(), "Enable");
  // Saving the loaded Shared secondary unchanged gives back its value in
  // the device's own form, decimal codes included.
  Edit("11a", "MSSID4");
  Save();
  EXPECT_EQ(prompter.Texts(), Lines{});
  // The key bytes are rebuilt and not copied: "0X0a" in the file comes back as "0x0A". The SSID
  // goes back to its code form "120 ".
  EXPECT_EQ(Row("11a", "MSSID4")->SubItem(7),
            "enable \"120 \" shared enable 1 1 4 128 0x0A 0x0B 0x0C 0x0D 0x0E 0x0F 0x10 0x11 "
            "0x12 0x13 0x14 0x15 0x16 1");
}

TEST_F(MssidEditor, SaveStopsWithItsMessages) {
  // VLAN is on, so the VLAN ID checks apply. "taken" uses LAN2 with ID 20, while a new secondary
  // starts on LAN1; giving it 20 as well puts one tag on both ports.
  Load(
      DeviceText("80211g_auth_type=open\n80211g_wep_status=disable\n"
                 "80211g_mssid_secondary1_para=enable \"taken\" open disable 2 20 1\n",
                 "enable", "enable", "enable"));
  // Taken before the refused saves, to show that a stop leaves the rows exactly as they were.
  const Lines before = Rows(form.LVMultiSSID);
  struct Case {
    const char* what;
    std::function<void()> setUp;
    const char* message;
  };
  // Each case spoils one entry of an otherwise acceptable secondary and expects one message. An
  // empty pass phrase and one of 7 characters get different texts. A 64 key needs 10 digits, so
  // both the 9 typed ones and an untouched key are refused.
  const Case cases[] = {
      {"no SSID", [&] { form.EdSSID->SetText(""); }, "Please input SSID."},
      {"Primary's SSID", [&] { form.EdSSID->SetText("main-g"); },
       "The 11g MSSID2's SSID is same as Primary SSID!"},
      {"other secondary", [&] { form.EdSSID->SetText("taken"); },
       "The 802.11g MSSID2's SSID is same as MSSID1"},
      {"no VLAN ID", [&] { form.EdGroupID->SetText(""); }, "Please input VLAN ID."},
      {"VLAN range", [&] { form.EdGroupID->SetText("4095"); },
       "The VLAN ID is invalid!The range of group id is 1 to 4094."},
      {"VLAN tag", [&] { form.EdGroupID->SetText("20"); },
       "The VLAN Tag of PRIMARY_PORT can't be the same as the VLAN Tag of SECONDARY_PORT."},
      {"no pass phrase", [&] { Choose(form.CBoxMSecru, "WPA-Personal"); },
       "The length of 'passphrase' must be 8 to 63. "},
      {"short pass phrase",
       [&] {
         Choose(form.CBoxMSecru, "WPA-Personal");
         form.Ed11gMPassPhrase->SetText("1234567");
       },
       "Valid pass phrase length is 8~63"},
      {"incomplete key",
       [&] {
         Choose(form.CBoxMSecru, "Open");
         form.EdWepKeytoUser->SetText("012345678");
       },
       "Please input 10 HEX digitals in MSSID2"},
      {"untouched key", [&] { Choose(form.CBoxMSecru, "Shared"); },
       "Please input 10 HEX digitals in MSSID2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Choosing the index again must bring back the new secondary's defaults; otherwise the ID 20
    // left by the VLAN tag case would still be in the edit during the pass phrase and key cases.
    Edit("11g", "MSSID2");
    form.EdSSID->SetText("new");
    c.setUp();
    // Cleared after the entries are made, so only messages from Save are compared.
    prompter.Clear();
    Save();
    EXPECT_EQ(prompter.Texts(), Lines{c.message});
    EXPECT_EQ(Rows(form.LVMultiSSID), before);
  }
  EXPECT_EQ(form.EdWepKeytoUser->Text(), "") << "the key message empties the typed key";
  // The same SSID on the other band, and a None secondary with any key.
  Edit("11a", "MSSID1");
  form.EdSSID->SetText("taken");
  prompter.Clear();
  Save();
  EXPECT_EQ(prompter.Texts(), Lines{});
  ASSERT_NE(Row("11a", "MSSID1"), nullptr);
  // A None secondary stores key index 0.
  EXPECT_EQ(Row("11a", "MSSID1")->SubItem(4), "0");
  // The Primary with VLAN on: both master VLAN IDs.
  Edit("11a", "Primary SSID");
  form.EdGroupID->SetText("7");
  Save();
  EXPECT_EQ(form.Captured.MasterVlanId11a, "7");
  EXPECT_EQ(form.Captured.MasterVlanId11g, "7");
  EXPECT_EQ(Row("11g", "Primary")->SubItem(3), "7");
}

TEST_F(MssidEditor, SaveInsertsInIndexOrderAndCopiesBack) {
  Load(
      DeviceText("80211a_mssid_secondary2_para=enable \"two\" open disable 1 1 1\n"
                 "80211a_mssid_secondary6_para=enable \"six\" open disable 1 1 1\n"
                 "80211g_mssid_secondary2_para=enable \"g2\" open disable 1 1 1\n",
                 "enable", "disable"));
  EXPECT_TRUE(form.R11a->Checked());
  // Kept for comparison after the save, since 11g is not in the shown list while 11a alone is
  // selected.
  const Lines tableG = Rows(form.LVMultiSSID11g);
  Edit("11a", "MSSID5");
  form.EdSSID->SetText("five");
  Choose(form.CBoxMSecru, "WPA2-Personal");
  form.Ed11gMPassPhrase->SetText("pass phrase 5");
  Choose(form.CBox11gMCipherType, "AES");
  Save();
  EXPECT_EQ(prompter.Texts(), Lines{});
  Lines captions;
  for (const std::string& r : Rows(form.LVMultiSSID)) captions.push_back(r.substr(0, r.find('|')));
  // Index 5 is put between 2 and 6 and not at the end, so the list stays in index order.
  EXPECT_EQ(captions, (Lines{"Primary", "MSSID2", "MSSID5", "MSSID6"}));
  EXPECT_EQ(Row("11a", "MSSID5")->SubItem(7),
            "enable \"five\" wpa2-psk enable 1 1 aes \"pass phrase 5\" 1");
  // The shown list is a working copy; Save has to carry it back to the band's own table, or the
  // new row would be lost when the selection changes.
  EXPECT_EQ(Rows(form.LVMultiSSID11a), Rows(form.LVMultiSSID));
  EXPECT_EQ(Rows(form.LVMultiSSID11g), tableG) << "the band not shown keeps its table";

  // Delete: only the 11a row of that caption goes.
  form.Rboth->SetChecked(true);
  form.LVMultiSSID->ClearSelection();
  // The helper returns a const item, but the list itself is not const, so the row can be selected
  // through the cast.
  const_cast<TListItem*>(Row("11a", "MSSID2"))->SetSelected(true);
  form.BtnDeleteMSSIDClick(form.BtnDeleteMSSID);
  // Both bands show an MSSID2 at this point, so a delete going by caption alone would take both.
  // What remains is Primary, 5 and 6 on 11a, and Primary and 2 on 11g.
  EXPECT_EQ(Row("11a", "MSSID2"), nullptr);
  EXPECT_NE(Row("11g", "MSSID2"), nullptr);
  EXPECT_EQ(form.LVMultiSSID11a->ItemCount(), 3);
  EXPECT_EQ(form.LVMultiSSID11g->ItemCount(), 2);
}

TEST_F(MssidEditor, WpaKeySlotRule) {
  // On 11g the Primary uses slot 3, "two" slot 2 and "four" slot 4, so a WPA secondary collides
  // with the first two but not the third. The 11a secondary also uses slot 2, to show that slots
  // belong to a band.
  Load(
      DeviceText("80211g_auth_type=shared\n80211g_wep_status=enable\n"
                 "80211g_active_key_index=3\n"
                 "80211g_mssid_secondary2_para=enable \"two\" open enable 2 5 2 64 0x01 0x02 "
                 "0x03 0x04 0x05 0\n"
                 "80211g_mssid_secondary4_para=enable \"four\" shared enable 1 1 4 64 0x01 0x02 "
                 "0x03 0x04 0x05 1\n"
                 "80211a_mssid_secondary2_para=" +
                 std::string(kOpenKey2) + "\n"));
  Edit("11g", "MSSID3");
  form.EdSSID->SetText("wpa");
  Choose(form.CBoxMSecru, "WPA2-Personal");
  form.Ed11gMPassPhrase->SetText("pass phrase");
  Save();
  EXPECT_EQ(prompter.Texts(),
            Lines{"WPA or PSK will use key slot 2 and 3.Other Multiple SSID which uses WEP key 2 "
                  "and 3 will be set to no security"});
  const TListItem* two = Row("11g", "MSSID2");
  EXPECT_EQ(two->SubItem(2), "None");
  EXPECT_EQ(two->SubItem(4), "0");
  // Only the encryption is taken away: port 2, VLAN ID 5 and broadcast 0 survive, while key index,
  // size and bytes are gone.
  EXPECT_EQ(two->SubItem(7), "enable \"two\" open disable 2 5 0");
  EXPECT_EQ(Row("11g", "MSSID4")->SubItem(2), "Shared");
  EXPECT_EQ(Row("11a", "MSSID2")->SubItem(2), "Open") << "the other band is untouched";
  // The Primary used slot 3, so it loses its WEP as well and becomes Open without encryption.
  EXPECT_EQ(form.CBox11gAuthType->Text(), "Open");
  EXPECT_EQ(form.CBox11gWepStatus->Text(), "Disable");
  // Right after the save the band's key index offers 1 and 4 alone.
  EXPECT_EQ(form.CBox11gKeyIdx->Items(), (Lines{"1", "4"}));
  EXPECT_EQ(form.CBox11aKeyIdx->Items(), (Lines{"1", "2", "3", "4"}));
}

TEST_F(MssidEditor, GroupKeyAndRadiusRules) {
  // A Personal secondary already depends on the band's interval of 1800, so saving another one
  // with a different interval has someone to affect.
  Load(
      DeviceText("80211a_mssid_secondary1_para=enable \"p\" wpa-psk enable 1 1 aes "
                 "\"pass phrase\" 1\n"));
  // Enters and saves a Personal secondary that differs only in its index and interval. Earlier
  // messages are cleared just before Save.
  auto savePersonal = [&](const std::string& index, const std::string& interval) {
    Edit("11a", index);
    form.EdSSID->SetText("s" + index);
    Choose(form.CBoxMSecru, "WPA-Personal");
    form.Ed11gMPassPhrase->SetText("pass phrase");
    form.Ed11gMGrpKeyUpdInteval->SetText(interval);
    prompter.Clear();
    Save();
  };
  savePersonal("MSSID2", "3600");
  EXPECT_EQ(prompter.Texts(),
            Lines{"Group Key Update Interval is used by SSID!To change Group Key Update Interval "
                  "affects other SSID settings."});
  // The interval is kept per band: 11a moves to 3600 in both the captured settings and the band's
  // own edit, while 11g keeps 1800.
  EXPECT_EQ(form.Captured.GroupKeyInterval11a, "3600");
  EXPECT_EQ(form.Ed11aGrpKeyUpdInteval->Text(), "3600");
  EXPECT_EQ(form.Captured.GroupKeyInterval11g, "1800");
  savePersonal("MSSID2", "3600");
  EXPECT_EQ(prompter.Texts(), Lines{}) << "the same interval again";

  // A None secondary: its interval edit is shut, so the band's stays; its
  // RADIUS texts still replace the stored ones, silently.
  Edit("11a", "MSSID3");
  form.EdSSID->SetText("none");
  form.Ed11gMGrpKeyUpdInteval->SetText("0");
  form.Ed11gMRadiusPort->SetText("1645");
  prompter.Clear();
  Save();
  EXPECT_EQ(prompter.Texts(), Lines{});
  EXPECT_EQ(form.Captured.GroupKeyInterval11a, "3600");
  EXPECT_EQ(form.Captured.RadiusPort, "1645");
  EXPECT_EQ(form.Ed11gRadiusPort->Text(), "1645");
  EXPECT_EQ(form.Captured.RadiusServer, "10.0.0.5");

  // A refused interval goes back to the band's.
  Edit("11a", "MSSID2");
  // 299 is refused on leaving the edit and replaced by 3600, the value saved earlier in this test,
  // not the 1800 that was loaded.
  form.Ed11gMGrpKeyUpdInteval->SetText("299");
  form.Ed11gMGrpKeyUpdIntevalExit(form.Ed11gMGrpKeyUpdInteval);
  EXPECT_EQ(form.Ed11gMGrpKeyUpdInteval->Text(), "3600");
}

TEST_F(MssidEditor, SharedWepKeyRule) {
  // The 11a Primary and secondary "three" both use slot 2, so a new key saved for that slot
  // changes what they use.
  Load(
      DeviceText("80211a_auth_type=shared\n80211a_wep_status=enable\n"
                 "80211a_active_key_index=2\n"
                 "80211a_mssid_secondary3_para=enable \"three\" open enable 1 1 2 64 0x01 0x02 "
                 "0x03 0x04 0x05 1\n"));
  Edit("11a", "MSSID1");
  form.EdSSID->SetText("one");
  Choose(form.CBoxMSecru, "Shared");
  // The slot and size are set before the key is typed, because a change of size empties the typed
  // key. Size 128 takes 26 digits, or 13 bytes.
  Choose(form.CBoxKeyIndex, "2");
  Choose(form.CBoxKeySize, "128");
  TypeKey("A1A2A3A4A5A6A7A8A9AAABACAD");
  prompter.Clear();
  Save();
  EXPECT_EQ(prompter.Texts(),
            Lines{"Key value is used by SSID!Change key value affects other SSID setting!"});
  // Only the size and bytes are replaced in the other secondary; its SSID, security, port, VLAN
  // ID, slot and broadcast stay.
  EXPECT_EQ(Row("11a", "MSSID3")->SubItem(7),
            "enable \"three\" open enable 1 1 2 128 0xA1 0xA2 0xA3 0xA4 0xA5 0xA6 0xA7 0xA8 0xA9 "
            "0xAA 0xAB 0xAC 0xAD 1");
  EXPECT_EQ(form.CBox11aWepKeyLen2->Text(), "128");
  EXPECT_EQ(form.CBox11aWepKeyAH2->Text(), "HEX");
  EXPECT_EQ(form.Ed11aWepKey2toUser->Text(), "A1A2A3A4A5A6A7A8A9AAABACAD");

  // An ASCII key reaches the others in device form, the slot as typed.
  Edit("11a", "MSSID1");
  // Type and size again come before the key. "abcde" is five characters, which fills a 64 key as
  // 0x61 to 0x65.
  Choose(form.CBoxKeyType, "ASCII");
  Choose(form.CBoxKeySize, "64");
  prompter.Clear();
  TypeKey("abcde");
  Save();
  EXPECT_EQ(Row("11a", "MSSID3")->SubItem(7),
            "enable \"three\" open enable 1 1 2 64 0x61 0x62 0x63 0x64 0x65 1");
  EXPECT_EQ(form.CBox11aWepKeyAH2->Text(), "ASCII");
  EXPECT_EQ(form.Ed11aWepKey2toUser->Text(), "abcde");
}

TEST_F(MssidEditor, SwitchesAndBandRules) {
  // Multi-SSID is on for 11g only, so that band alone is selected at first.
  Load(DeviceText("80211g_mssid_secondary2_para=enable \"g2\" open disable 1 1 1\n", "disable",
                  "enable"));
  EXPECT_TRUE(form.R11g->Checked());
  // VLAN State: both bands, Multi-SSID locked on.
  form.ChkVLANState->SetChecked(true);
  EXPECT_TRUE(form.Rboth->Checked());
  EXPECT_TRUE(form.ChkMultiSSIDver->Checked());
  EXPECT_FALSE(form.ChkMultiSSIDver->Enabled());
  EXPECT_FALSE(form.R11a->Enabled());
  form.ChkVLANState->SetChecked(false);
  EXPECT_TRUE(form.ChkMultiSSIDver->Enabled());
  EXPECT_TRUE(form.ChkMultiSSIDver->Checked());

  // The editor follows the rebuilt list: 11g's MSSID2 loads from its row
  // when "Both" shows it.
  Choose(form.CBoxBand, "802.11g");
  Choose(form.CBoxMIndex, "MSSID2");
  // Showing 11a alone takes the 11g rows out of the list and the next switch brings them back; the
  // editor must then show the row's SSID again.
  form.R11a->SetChecked(true);
  form.R11g->SetChecked(true);
  EXPECT_EQ(form.EdSSID->Text(), "g2");

  // A band that cannot carry Multi-SSID.
  form.Rboth->SetChecked(true);
  // The mode check is called by hand after the combos are set. With 11g as a bridge only 11a is
  // left, so the selection falls back to it and VLAN, which needs both bands, goes off. Multi-SSID
  // stays on for 11a.
  form.CBox11gAPMode->SelectByText("PtP Bridge");
  form.ChkVLANState->SetChecked(true);
  form.CheckMSSIDModes();
  EXPECT_TRUE(form.R11a->Checked());
  EXPECT_FALSE(form.ChkVLANState->Checked());
  EXPECT_TRUE(form.ChkMultiSSIDver->Checked());
  // 11g can carry Multi-SSID again, but by now only 11a is selected and its static turbo rules it
  // out. Multi-SSID goes off, the selection returns to "Both", the list is emptied and adding is
  // shut.
  form.CBox11gAPMode->SelectByText("Access Point");
  form.CBox11aSuperA->SelectByText("Super A with Static Turbo");
  form.CheckMSSIDModes();
  EXPECT_FALSE(form.ChkMultiSSIDver->Checked());
  EXPECT_TRUE(form.Rboth->Checked());
  EXPECT_EQ(form.LVMultiSSID->ItemCount(), 0);
  EXPECT_FALSE(form.BtnAddMSSID->Enabled());
}

TEST_F(MssidEditor, EntryChecks) {
  Load(DeviceText("", "enable", "enable", "enable"));
  Edit("11a", "MSSID1");
  // The values just outside 1 to 4094, a text that is no number, and an empty edit, which has its
  // own message. After each one the edit returns to 1.
  for (const char* bad : {"0", "4095", "abc", ""}) {
    SCOPED_TRACE(bad);
    form.EdGroupID->SetText(bad);
    prompter.Clear();
    form.EdGroupIDExit(form.EdGroupID);
    EXPECT_EQ(prompter.Texts(),
              Lines{*bad ? "The VLAN ID is invalid!The range of group id is 1 to 4094."
                         : "Please input value in VLAN ID."});
    EXPECT_EQ(form.EdGroupID->Text(), "1");
  }
  // The upper end of the range itself is accepted without a message.
  form.EdGroupID->SetText("4094");
  prompter.Clear();
  form.EdGroupIDExit(form.EdGroupID);
  EXPECT_EQ(prompter.Texts(), Lines{});

  // The leading blank is caught as soon as the text changes, with no exit call, and the whole text
  // is emptied. The character outside ASCII below is caught only on leaving the edit.
  form.EdSSID->SetText(" lead");
  EXPECT_EQ(prompter.Texts(), Lines{"The first character of SSID can't be blank."});
  EXPECT_EQ(form.EdSSID->Text(), "");
  prompter.Clear();
  form.EdSSID->SetText("caf\xE9");
  form.EdSSIDExit(form.EdSSID);
  EXPECT_EQ(prompter.Texts(), Lines{"Invalid valud in secondary SSID."});
  EXPECT_EQ(form.EdSSID->Text(), "");

  // The nearest values outside the port range 1 to 65535; either one is replaced by 1.
  for (const char* port : {"0", "65536"}) {
    form.Ed11gMRadiusPort->SetText(port);
    form.Ed11gMRadiusPortExit(form.Ed11gMRadiusPort);
    EXPECT_EQ(form.Ed11gMRadiusPort->Text(), "1") << port;
  }

  // The key editor: HEX refuses other letters; a whole typed key fills the
  // byte groups; a change of size clears the key.
  Choose(form.CBoxMSecru, "Open");
  Choose(form.CBoxKeySize, "128");
  prompter.Clear();
  char key = 'g';
  // The handler receives the character by reference and sets it to 0, which drops the keystroke.
  form.EdWepKeytoUserKeyPress(form.EdWepKeytoUser, key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(prompter.Texts(), Lines{"Please input hexadecimal digitals."});
  prompter.Clear();
  // One digit short of the 26 a 128 key needs.
  TypeKey(std::string(25, 'A'));
  EXPECT_EQ(prompter.Texts(), Lines{"Please input 26 characters."});
  TypeKey("0102030405060708090A0B0C0D");
  EXPECT_EQ(form.EdWepKey->Text(), "01 02 03 04 05 06 07 08 09 0A 0B 0C 0D");
  Choose(form.CBoxKeySize, "64");
  EXPECT_EQ(form.EdWepKeytoUser->Text(), "");
}

}  // namespace
