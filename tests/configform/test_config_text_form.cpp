// The configuration form reads a device's configuration text into its
// controls and writes it back: a hand-written device text (USEASCII, WEP
// keep, empty, 128- and 152-bit keys, both pools, MAC lists, secondaries on
// both bands, turbo before and after Super, every fixed-line key) against
// the controls it must fill and the text that must come back, byte for
// byte; then the edge cases and the mended faults, on the real form on the
// offscreen platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/Ini.h"
#include "config/DeviceRows.h"
#include "config/Envelope.h"
#include "configform/KXR_3460.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "FormFileFixture.h"
#include "support/Fixtures.h"
#include "ui/Controls.h"

namespace {

using Lines = std::vector<std::string>;

// The data texts are read straight from the source tree, so the expected bytes are the ones kept
// beside the tests.
std::string DataFile(const std::string& name) {
  return SourceDir() + "/tests/configform/data/" + name;
}

// Splits expected bytes into lines, the shape in which LBoxCfgFile holds a text, so a whole file
// can be compared with the list box.
Lines TextLines(const std::string& bytes) { return SplitTextLines(bytes); }

// The form, the selected row, the temporary folder and the host come from the base. It is given
// the model name that also heads the device texts loaded below.
class ConfigTextForm : public FormFileTest {
 protected:
  ConfigTextForm() : FormFileTest("KXR-5640AP") {}
  void SetUp() override {
    FormFileTest::SetUp();
    // Reset before each test, so that a check of this flag sees the loads of its own test and
    // nothing left by an earlier one.
    LastLoadDeciphered = false;
  }
  // Writes the form's settings for a device row and returns the lines. The name is fixed, so each
  // call overwrites the text of the one before; the read-write-read test relies on it when it
  // loads out.WR again.
  Lines Written(TListItem* deviceRow) { return WrittenTo(deviceRow, "out.WR"); }
  // Opens system.ini anew on each call, so it sees what the form has stored by then. The fallback
  // "(none)" keeps a missing key apart from an empty value.
  std::string Ini(const char* key) {
    return TvIni(dir.File("system.ini")).ReadString("System", key, "(none)");
  }
};

TEST_F(ConfigTextForm, DeviceTextFillsTheForm) {
  const std::string path = DeviceFile(ReadText(DataFile("device_text.txt")));
  ASSERT_EQ(form.LoadConfigFile(path), 0);
  // The text went in plain, yet the same path now opens as an envelope: the load replaced the
  // file's content. LastLoadDeciphered tells how the text came in, not how the file was left, so
  // it stays false.
  std::string plain;
  EXPECT_TRUE(OpenEnvelope(ReadText(path), &plain)) << "a loaded device file is enciphered";
  EXPECT_FALSE(LastLoadDeciphered);
  const CapturedConfigState& s = form.Captured;
  EXPECT_TRUE(s.UseAsciiEncoding);

  // Free text, decoded; words shown as display words.
  EXPECT_EQ(form.EdDeviceName->Text(), "hall");
  EXPECT_EQ(form.Ed11aSSid->Text(), "lab");
  EXPECT_EQ(form.Ed11bSSid->Text(), "office");
  EXPECT_EQ(form.EdPublicstream->Text(), "pub");
  EXPECT_EQ(form.PanelIP->Text(), "192.168.10.2");
  EXPECT_EQ(form.CBoxDhcpCliStatus->Text(), "Disable");
  EXPECT_EQ(form.CBoxTelnetTimeout->Text(), "Never");
  EXPECT_EQ(form.CBox11aAuthType->Text(), "Shared");
  EXPECT_EQ(form.CBox11gAuthType->Text(), "WPA2-Personal");
  EXPECT_EQ(form.CBox11aTxPower->Text(), "Half(-3dB)");
  EXPECT_EQ(form.CBox11aSSIDSuppress->Text(), "Enable") << "broadcast on: suppression off";
  EXPECT_EQ(form.CBox11gSSIDSuppress->Text(), "Disable");
  EXPECT_EQ(form.CBoxbgMode11g->Text(), "11g only");
  EXPECT_EQ(form.CBoxpreamble11g->Text(), "Short and Long");
  EXPECT_EQ(form.CBox11aAclMode->Text(), "Accept");
  EXPECT_EQ(form.CBox11bAclMode->Text(), "Reject");
  EXPECT_EQ(form.CBox11aAPMode->Text(), "Access Point");
  EXPECT_EQ(form.Ed11gAccMode->Text(), "Enable");
  // After the load the boxes are fixed lists again. AnExceptionInALoadStillRestoresTheComboLists
  // holds a load that breaks off to the same rule.
  for (TComboBox* box : {form.CBoxDhcpCliStatus, form.CBox11aAPMode, form.CBox11gSuperG}) {
    EXPECT_EQ(box->Style(), csDropDownList) << box->Name();
  }

  // Turbo: "no_turbo" before the Super A line makes it "Enable"; after the
  // Super G line it changes the items and the flag, not the value.
  EXPECT_EQ(form.CBox11aSuperA->Items(), (Lines{"Disable", "Enable"}));
  EXPECT_EQ(form.CBox11aSuperA->Text(), "Enable");
  EXPECT_EQ(form.CBox11gSuperG->Items(), (Lines{"Disable", "Super G without Turbo"}));
  // The binding keeps the device word because the turbo line comes after the Super G line here. In
  // OneWayWordsAreTheDifferences the turbo line comes first, and the binding then reads "Super G
  // without Turbo".
  EXPECT_EQ(form.BindingList->Values("80211g_superg"), "enable");
  EXPECT_TRUE(s.No11aTurbo);
  EXPECT_TRUE(s.No11gTurbo);

  // WEP slots: keep, empty, 128-bit, 152-bit; the 11g band's one key.
  // A visible key edit shows its key field without the blanks once the
  // bindings are shown: a kept key as its unfilled positions, an "empty"
  // one (no size, so no positions) as nothing.
  EXPECT_EQ(form.CBox11aWepKeyLen1->Text(), "64");
  // A 64-bit key has 5 bytes in the text, the other 24 bits being no part of it, so a kept key
  // shows 5 x 2 = 10 zeros.
  EXPECT_EQ(form.Ed11aWepKey1toUser->Text(), "0000000000");
  EXPECT_EQ(form.CBox11aWepKeyLen2->ItemIndex(), -1) << "an empty key shows no size";
  EXPECT_EQ(form.Ed11aWepKey2toUser->Text(), "");
  EXPECT_EQ(form.CBox11aWepKeyLen3->Text(), "128");
  // The length follows from the size: 128 - 24 = 104 bits are 13 bytes, or 26 digits. The 152-bit
  // key below has 16 bytes, or 32 digits.
  EXPECT_EQ(form.Ed11aWepKey3toUser->Text(), "0102030405060708090A0B0C0D");
  EXPECT_EQ(form.CBox11aWepKeyLen4->Text(), "152");
  EXPECT_EQ(form.Ed11aWepKey4toUser->Text(), "A0A1A2A3A4A5A6A7A8A9AAABACADAEAF");
  EXPECT_EQ(form.CBox11gWepKeyLen1->Text(), "64");
  EXPECT_EQ(form.Ed11gWepKey1toUser->Text(), "1122334455");
  for (TComboBox* box : {form.CBox11aWepKeyAH1, form.CBox11aWepKeyAH4, form.CBox11gWepKeyAH2}) {
    EXPECT_EQ(box->Text(), "HEX");
  }
  // The edit of this slot shows nothing, while the binding keeps the word "empty". The writer must
  // be able to give that word back to the device, as AnEmptyKeyNeverEndsTheLoad checks.
  EXPECT_EQ(form.BindingList->Values("80211a_wep_key2"), "empty");
  EXPECT_EQ(form.BindingList->Values("80211a_wep_key3"), "01 02 03 04 05 06 07 08 09 0A 0B 0C 0D");

  // Lists and pools.
  EXPECT_EQ(form.LB11aAclMac->Items(), (Lines{"00:11:22:33:44:55", "00:11:22:33:44:66"}));
  EXPECT_EQ(form.LB11bAclMac->Items(), Lines{"00:AA:BB:CC:DD:EE"});
  EXPECT_EQ(form.LB11aRemoteAPMac->Items(), Lines{"00:0A:0B:0C:0D:01"});
  EXPECT_EQ(form.LB11gRemoteAPMac->Items(), Lines{"00:0A:0B:0C:0D:02"});
  // The list is disabled although the load has just filled it, so entries in a list are no sign
  // that the list is in use.
  EXPECT_FALSE(form.LB11aRemoteAPMac->Enabled());
  ASSERT_EQ(form.LVStaticPool->ItemCount(), 1) << "the all-zero MAC is no entry";
  TListItem* entry = form.LVStaticPool->Item(0);
  EXPECT_EQ(entry->Caption(), "00:11:22:33:44:77");
  // The last cell is the entry's whole value as the device sent it. With USEASCII, free text
  // stands there as decimal character codes of three digits: "112 099 " is 112 = p and 099 = c, so
  // "pc".
  EXPECT_EQ(entry->SubItems(),
            (Lines{"192.168.10.20", "ON",
                   "192.168.10.20 255.255.255.0 192.168.10.1 192.168.10.5 0.0.0.0 \"112 099 \" "
                   "00:11:22:33:44:77 enable"}));
  EXPECT_EQ(form.DynaIP->Text(), "192.168.10.100");
  EXPECT_EQ(form.DynaSubMask->Text(), "255.255.255.0");
  EXPECT_EQ(form.DynaGateway->Text(), "192.168.10.1");
  EXPECT_EQ(form.EdDynaRange->Text(), "50");
  EXPECT_EQ(form.EdLeaseTime->Text(), "60");
  EXPECT_EQ(form.DynaDNS->Text(), "192.168.10.5");
  EXPECT_EQ(form.DynaWins->Text(), "0.0.0.0");
  EXPECT_EQ(form.EdDynaDomainName->Text(), "home");
  EXPECT_EQ(form.CBoxDynaStatus->Text(), "ON");

  // Secondaries of both bands; "disable" adds no row; a pass phrase with a
  // blank leaves the broadcast word where it is.
  const struct {
    TListView* table;
    // Counts from the Primary at row 0, so the first secondary of a band is row 1.
    int row;
    // The first seven cells. The eighth holds the raw value and is dropped before the comparison.
    Lines cells;
  } secondaries[] = {
      {form.LVMultiSSID11a, 1, {"guest", "11a", "None", "1", "0", "LAN1", "Enable"}},
      {form.LVMultiSSID11a, 2, {"lab2", "11a", "Open", "1", "2", "LAN2", "Disable"}},
      {form.LVMultiSSID11g, 1, {"cafe", "11g", "WPA2-Personal", "1", "0", "LAN2", "Enable"}},
      {form.LVMultiSSID11g, 2, {"ent", "11g", "WPA-Enterprise", "1", "0", "LAN1", "Disable"}},
  };
  // The check of "Both" at the end of the load put each band's Primary on top.
  ASSERT_EQ(form.LVMultiSSID11a->ItemCount(), 3);
  ASSERT_EQ(form.LVMultiSSID11g->ItemCount(), 3);
  EXPECT_EQ(form.LVMultiSSID11a->Item(0)->Caption(), "Primary");
  EXPECT_EQ(form.LVMultiSSID11a->Item(1)->Caption(), "MSSID1");
  // MSSID3 directly follows MSSID1 because the disabled second secondary has no row. A row's
  // position is therefore not the secondary's number; the caption carries that.
  EXPECT_EQ(form.LVMultiSSID11a->Item(2)->Caption(), "MSSID3");
  EXPECT_EQ(form.LVMultiSSID11g->Item(2)->Caption(), "MSSID2");
  for (const auto& c : secondaries) {
    SCOPED_TRACE(c.cells[0]);
    // A copy, so dropping its last cell leaves the row itself whole for the check of cell 7 after
    // the loop.
    Lines cells = c.table->Item(c.row)->SubItems();
    ASSERT_EQ(cells.size(), 8u);
    cells.pop_back();  // the value as read
    EXPECT_EQ(cells, c.cells);
  }
  // The raw value keeps the codes and the device words: 099 097 102 101 is "cafe", wpa2-psk is
  // what the table shows as "WPA2-Personal", and 032 is the blank within the pass phrase.
  EXPECT_EQ(form.LVMultiSSID11g->Item(1)->SubItem(7),
            "enable \"099 097 102 101 \" wpa2-psk enable 2 1 aes \"115 101 099 114 101 116 032 "
            "111 110 101 \" 1");
  // The arrays are indexed by the secondary's own number, 1 to 7. One number is off in each array,
  // and the bands differ for either setting, so a swapped band or an index off by one would show.
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE(n);
    const size_t i = static_cast<size_t>(n);
    EXPECT_EQ(s.AccountingState11a[i], n == 2 ? "Disable" : "Enable");
    EXPECT_EQ(s.AccountingState11g[i], n == 1 ? "Disable" : "Enable");
    EXPECT_EQ(s.WmmState11g[i], n == 2 ? "Disable" : "Enable");
    EXPECT_EQ(s.WmmState11a[i], n == 7 ? "Disable" : "Enable");
  }
  // Multi-SSID off on both bands: "Both" and the primary's settings.
  EXPECT_TRUE(form.Rboth->Checked());
  EXPECT_FALSE(form.R11a->Checked());
  EXPECT_FALSE(form.ChkMultiSSIDver->Checked());
  EXPECT_FALSE(form.ChkVLANState->Checked());
  EXPECT_EQ(form.EdGroupID->Text(), "1");
  // With "Both" checked the primary shown is the 802.11a one: "lab" and "Shared", not the other
  // band's "office" and "WPA2-Personal".
  EXPECT_EQ(form.EdSSID->Text(), "lab");
  EXPECT_EQ(form.CBoxMSecru->Text(), "Shared");

  // Captured values, secrets in their edits.
  EXPECT_EQ(s.FileCountry, "us");
  EXPECT_EQ(s.ChannelList11a, "36,40,44,48");
  EXPECT_EQ(s.PassPhrase11g, "my pass phrase");
  EXPECT_EQ(form.Ed11gPassPhrase->Text(), "my pass phrase");
  EXPECT_EQ(form.Ed11aPassPhrase->Text(), "p1");
  EXPECT_EQ(form.Ed11gRadiusSecret->Text(), "sec");
  // The 802.11g secret has two edits, and both must be filled. KeysBoundTwiceAndKeysTheTextLacks
  // checks the same for the accounting server.
  EXPECT_EQ(form.Ed11gMRadiusSecret->Text(), "sec");
  EXPECT_EQ(form.Ed11gMRadiusServer->Text(), "192.168.10.6");
  EXPECT_EQ(form.Ed11gMRadiusPort->Text(), "1812");
  EXPECT_EQ(s.GroupKeyInterval11a, "3600");
  EXPECT_EQ(s.Channel11g, "6");
  EXPECT_EQ(s.RogueBssType, "any_bss");

  // SNTP, console, log and the layout of the pages.
  EXPECT_EQ(form.EdSNTPip->Text(), "192.168.10.8");
  EXPECT_EQ(form.PanelSNTPip->Text(), "192.168.10.8");
  EXPECT_EQ(form.EdSNTPltime->Text(), "2026/12/26 17:00:00");
  EXPECT_EQ(form.CBoxDaySave->Text(), "Enable");
  EXPECT_TRUE(form.ChkConsoleStatus->Checked());
  EXPECT_EQ(form.CBoxConsoleProtocol->Text(), "Telnet");
  EXPECT_TRUE(form.ChkRemoteSyslogStatus->Checked());
  EXPECT_TRUE(form.ChkSMTPstatus->Checked());
  EXPECT_EQ(form.EdtSMTPsender->Text(), "WDS");
  EXPECT_TRUE(form.PL_Account->Visible());
  EXPECT_TRUE(form.PL_MAccount->Visible());
  EXPECT_TRUE(form.LbWMM->Visible());
  EXPECT_EQ(form.LVLog->Height(), 105);
  EXPECT_EQ(form.BT_Log->Top(), 235);
  EXPECT_EQ(form.LVClientInfo->Height(), 145);
  EXPECT_TRUE(form.LabelWDSClient->Visible());
  EXPECT_TRUE(form.LVWDS->Visible());
  EXPECT_TRUE(form.LbaXR->Visible()) << "the device reports its XR settings";
  EXPECT_TRUE(form.CBox11aXR->Visible());
  EXPECT_TRUE(form.LbgXR->Visible());

  // The country step: a device row is selected.
  EXPECT_EQ(CurrentCountryId, "us");
  // The country is stored as well as changed in memory. Without a selected row neither happens,
  // and the text's country is still found in Captured.FileCountry.
  EXPECT_EQ(Ini("CountryId"), "us");
  EXPECT_EQ(form.CBox11aAPMode->Items(), (Lines{"Access Point", "WDS with AP", "WDS"}));
  EXPECT_TRUE(form.CBox11aAutoChannelScan->Enabled());

  // The list box holds the text in display words, the WEP lines by slot.
  const Lines cfg = form.LBoxCfgFile->Items();
  // Stops the test before the indexing below could run past the end of a short list.
  ASSERT_GE(cfg.size(), 3u);
  // The list box holds key=value lines, so a bare word of the device text, such as the model or
  // USEASCII, becomes a value with no key in front of the equals sign.
  EXPECT_EQ(cfg[0], "=KXR-5640AP");
  EXPECT_EQ(cfg[1], "=USEASCII");
  EXPECT_TRUE(Has(cfg, "device_name=hall"));
  // A kept key has no value in the list, so the line ends at the equals sign, although the edit
  // shows ten zeros for the same slot.
  EXPECT_TRUE(Has(cfg, "80211a_wep_key1="));
  // The device text names a WEP key by its size, as in 80211a_wep128_key; the list names it by its
  // slot, and a key takes the next slot in the order of the lines.
  EXPECT_TRUE(Has(cfg, "80211a_wep_key4=A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF"));
  // A pointer to the form's own list box and not a copy of the lines, so it is good only as long
  // as the form lives.
  EXPECT_EQ(CurrentConfigList, form.LBoxCfgFile);
}

// One loaded form is written twice: first with a device row, then with nullptr, which means Save.
// The two texts share their settings and differ in the lines that make sense for a device alone.
TEST_F(ConfigTextForm, WrittenTextForADeviceAndForSave) {
  ASSERT_EQ(Load(ReadText(DataFile("device_text.txt"))), 0);
  const std::string expected = ReadText(DataFile("written_for_device.txt"));
  const std::string wr = dir.File("00A0C5000001.WR");
  ASSERT_EQ(form.WriteConfigFile(row, wr), 0);
  EXPECT_EQ(ReadText(wr), expected);
  // Writing also changes the list box: the display words that the load put there give way to the
  // lines just written.
  EXPECT_EQ(form.LBoxCfgFile->Items(), TextLines(expected));

  // Save: no model line and no line that clears the device's static pool.
  Lines saved = TextLines(expected);
  saved.erase(saved.begin());
  std::erase(saved, "dhcps_static_entry =clear 0 0 0 0 0 0 0");
  const std::string cfg = dir.File("Config/saved.cfg");
  // The folder must exist beforehand. The writer makes none, which is why the last call of this
  // test returns -1.
  ASSERT_TRUE(MakeDirs(dir.File("Config")));
  ASSERT_EQ(form.WriteConfigFile(nullptr, cfg), 0);
  EXPECT_EQ(ReadText(cfg), JoinTextLines(saved)) << "plain after loading a plain file";
  EXPECT_EQ(form.WriteConfigFile(nullptr, dir.File("no/such/folder/x.cfg")), -1);
}

// Load, write, load the result and write again. The bindings after the second load must match
// those after the first, apart from the one word explained below, and both written texts must be
// equal.
TEST_F(ConfigTextForm, ReadWriteReadKeepsEveryBoundValue) {
  ASSERT_EQ(Load(ReadText(DataFile("device_text.txt"))), 0);
  const Lines bound = form.BindingList->Texts();
  // A copy, not a reference: the second load writes into Captured, and a reference would compare
  // the new state with itself.
  const CapturedConfigState first = form.Captured;
  // Has to come before the next load, because this call creates the out.WR which that load reads.
  const Lines written = Written(row);
  ASSERT_EQ(form.LoadConfigFile(dir.File("out.WR")), 0);
  // The written text carries no turbo capability, so the plain Super A mode
  // that "no_turbo" showed as "Enable" reads back as the device word.
  Lines want = bound;
  std::replace(want.begin(), want.end(), std::string("80211a_supera=Enable"),
               std::string("80211a_supera=enable"));
  EXPECT_EQ(form.BindingList->Texts(), want);
  EXPECT_EQ(form.Captured.PassPhrase11g, first.PassPhrase11g);
  EXPECT_EQ(form.Captured.AccountingState11a, first.AccountingState11a);
  EXPECT_EQ(form.Captured.WmmState11a, first.WmmState11a);
  // The lists must be filled afresh and not added to. A load that appended would leave this MAC
  // twice and two entries in the static pool.
  EXPECT_EQ(form.LB11bAclMac->Items(), Lines{"00:AA:BB:CC:DD:EE"});
  EXPECT_EQ(form.LVStaticPool->ItemCount(), 1);
  EXPECT_EQ(Written(row), written);
}

// Some device words do not come back as they were read, because several words share one display
// word. "bridge" and "mbridge" both belong to "WDS with AP", for instance, and the writer has to
// settle on one of them.
TEST_F(ConfigTextForm, OneWayWordsAreTheDifferences) {
  ASSERT_EQ(Load("KXR-5640AP\n80211a_turbo_allowed=no_turbo\n80211a_supera=enable\n"
                 "80211g_turbo_allowed=no_turbo\n80211g_superg=enable\n80211a_ap_mode=bridge\n"
                 "80211g_ap_mode=bridge_without_ap\n80211a_wep64_key=0xa 0xb 0xc 0xd 0xe\n"),
            0);
  EXPECT_EQ(form.BindingList->Values("80211g_superg"), "Super G without Turbo");
  EXPECT_EQ(form.BindingList->Values("80211a_ap_mode"), "WDS with AP");
  const Lines w = Written(row);
  EXPECT_TRUE(Has(w, "80211a_supera =enable"));
  EXPECT_TRUE(Has(w, "80211g_superg =enable")) << "no turbo: the plain Super G mode";
  EXPECT_TRUE(Has(w, "80211a_ap_mode =mbridge")) << "\"bridge\" comes back as \"mbridge\"";
  EXPECT_TRUE(Has(w, "80211g_ap_mode =mbridge_without_ap"));
  // Each key byte is written with two upper-case digits, so 0xa comes back as 0x0A. The value is
  // the same, the text is not.
  EXPECT_TRUE(Has(w, "80211a_wep64_key =0x0A 0x0B 0x0C 0x0D 0x0E"));
}

// The first line says "empty" but still carries five zero bytes. It must neither count as a 64-bit
// key of zeros nor stop the lines after it, which is why a second key and a device name follow.
TEST_F(ConfigTextForm, AnEmptyKeyNeverEndsTheLoad) {
  ASSERT_EQ(Load("KXR-5640AP\n80211a_wep64_key=empty 0x00 0x00 0x00 0x00\n"
                 "80211a_wep128_key=0x01 0x02 0x03 0x04 0x05 0x06 0x07 0x08 0x09 0x0a 0x0b 0x0c "
                 "0x0d\ndevice_name=\"after\"\n"),
            0);
  EXPECT_EQ(form.CBox11aWepKeyLen1->ItemIndex(), -1);
  EXPECT_EQ(form.Ed11aWepKey1toUser->Text(), "");
  // The empty key has used up slot 1, so the 128-bit key lands in slot 2. Skipping the empty line
  // would move the later keys up by one.
  EXPECT_EQ(form.CBox11aWepKeyLen2->Text(), "128");
  EXPECT_EQ(form.Ed11aWepKey2toUser->Text(), "0102030405060708090A0B0C0D");
  EXPECT_EQ(form.EdDeviceName->Text(), "after");
  EXPECT_TRUE(Has(Written(row), "80211a_wep64_key =empty 0x00 0x00 0x00 0x00"));
}

// A band has four WEP slots, and secondaries are numbered 1 to 7. A fifth key and secondaries
// numbered 0, 8, 9 or not at all have no place and must be dropped without touching a neighbour.
TEST_F(ConfigTextForm, FifthKeyAndSecondariesWithoutAnIndexChangeNothing) {
  ASSERT_EQ(
      Load("KXR-5640AP\n80211g_wep64_key=0x01 0x01 0x01 0x01 0x01\n"
           "80211g_wep64_key=0x02 0x02 0x02 0x02 0x02\n"
           "80211g_wep64_key=0x03 0x03 0x03 0x03 0x03\n"
           "80211g_wep64_key=0x04 0x04 0x04 0x04 0x04\n"
           "80211g_wep128_key=0x05 0x05 0x05 0x05 0x05 0x05 0x05 0x05 0x05 0x05 0x05 0x05 0x05\n"
           "80211a_mssid_secondary0_para=enable \"zero\" open disable 1 1 1\n"
           "80211g_mssid_secondary8_para=enable \"eight\" open disable 1 1 1\n"
           "80211a_mssid_secondary_account_setting = disable 1.1.1.1 1813\n"
           "80211g_mssid_secondary9_account_setting = disable 1.1.1.1 1813\n"),
      0);
  // Slot 4 keeps the fourth key and its size of 64. Had the fifth line got in, its 05 bytes or its
  // size of 128 would show here.
  EXPECT_EQ(form.Ed11gWepKey4toUser->Text(), "0404040404");
  EXPECT_EQ(form.CBox11gWepKeyLen4->Text(), "64");
  EXPECT_EQ(form.BindingList->Values("80211g_wep_key4"), "04 04 04 04 04");
  // Each band table holds its Primary alone.
  EXPECT_EQ(form.LVMultiSSID11a->ItemCount(), 1);
  EXPECT_EQ(form.LVMultiSSID11g->ItemCount(), 1);
  // Starts at 0, unlike the loop over a normal load, because a line without a usable number could
  // end up in element 0.
  for (int n = 0; n <= 7; ++n) {
    EXPECT_EQ(form.Captured.AccountingState11a[static_cast<size_t>(n)], "Enable") << n;
    EXPECT_EQ(form.Captured.AccountingState11g[static_cast<size_t>(n)], "Enable") << n;
  }
}

TEST_F(ConfigTextForm, CountryStepWithAndWithoutASelectedRow) {
  // A selected row: the device's country becomes the program's.
  form.CBox11aAPMode->SetText("AP client");
  ASSERT_EQ(Load("KXR-5640AP\nCountry=eu\n"), 0);
  EXPECT_EQ(CurrentCountryId, "eu");
  EXPECT_EQ(Ini("CountryId"), "eu");
  // The country step disables the 802.11a channel scan for "eu"; the AP
  // mode rule that the load runs afterwards gives it back in Access Point
  // mode.
  EXPECT_TRUE(form.CBox11aAutoChannelScan->Enabled());
  EXPECT_EQ(form.CBox11aAPMode->Items(), (Lines{"Access Point", "WDS with AP", "WDS"}));
  // "AP client", set before the load, is not among the items for this country, so the box must end
  // on one that is.
  EXPECT_EQ(form.CBox11aAPMode->Text(), "Access Point");

  // The clearing call, a missing file and a text without a country leave
  // the program's country and the stored one alone.
  EXPECT_EQ(form.LoadConfigFile(""), -1);
  EXPECT_EQ(form.LoadConfigFile(dir.File("missing.RD")), -1);
  ASSERT_EQ(Load("KXR-5640AP\ndevice_name=\"x\"\n"), 0);
  EXPECT_EQ(CurrentCountryId, "eu");
  EXPECT_EQ(Ini("CountryId"), "eu");
  ASSERT_EQ(Load("KXR-5640AP\nCountry=GB\n"), 0);
  EXPECT_EQ(CurrentCountryId, "GB");
  // For "GB" the scan stays off after the load, whereas for "eu" it was given back. The two
  // countries must not be treated as one case.
  EXPECT_FALSE(form.CBox11aAutoChannelScan->Enabled());
  ASSERT_EQ(Load("KXR-5640AP\nCountry=tw\n"), 0);
  // The next country turns the scan on again, so a load sets the state both ways and does not
  // merely switch it off.
  EXPECT_TRUE(form.CBox11aAutoChannelScan->Enabled());

  // No selected row: nothing of the country step.
  host.firstSelectedRow = nullptr;
  TConfig_KXR_3460 other;
  // Read from a new form and before its load: the country step has already changed the items of
  // the fixture's form, and this load must leave the design items alone.
  const Lines designItems = other.CBox11aAPMode->Items();
  ASSERT_EQ(other.LoadConfigFile(DeviceFile("KXR-5640AP\nCountry=us\n80211a_ap_mode=normal\n")), 0);
  // Still the country of the last load that had a selected row.
  EXPECT_EQ(CurrentCountryId, "tw");
  EXPECT_EQ(Ini("CountryId"), "tw");
  EXPECT_EQ(other.CBox11aAPMode->Items(), designItems);
  EXPECT_EQ(other.Captured.FileCountry, "us");
}

// What is written depends on the target and on the last load. A device gets plain text even after
// an enciphered load, while Save follows LastLoadDeciphered, which OpenConfigFile leaves false.
TEST_F(ConfigTextForm, EncipheredLoadStillWritesPlainForADevice) {
  const std::string path = DeviceFile(SealEnvelope("KXR-5640AP\r\ndevice_name=\"x\"\r\n"));
  ASSERT_EQ(form.LoadConfigFile(path), 0);
  EXPECT_TRUE(LastLoadDeciphered);
  EXPECT_EQ(form.EdDeviceName->Text(), "x");
  const std::string wr = dir.File("dev.WR");
  ASSERT_EQ(form.WriteConfigFile(row, wr), 0);
  const std::string device = ReadText(wr);
  // A result of 0 from rfind with start 0 means that the text begins with the model line.
  EXPECT_EQ(device.rfind("KXR-5640AP\r\n", 0), 0u) << "a device reads plain";
  // The line breaks belong to the search, so a whole line must match and not just a part of one.
  EXPECT_NE(device.find("\r\ndevice_name =\"x\"\r\n"), std::string::npos);
  const std::string cfg = dir.File("saved.cfg");
  ASSERT_EQ(form.WriteConfigFile(nullptr, cfg), 0);
  std::string plain;
  ASSERT_TRUE(OpenEnvelope(ReadText(cfg), &plain)) << "Save follows the enciphered load";
  EXPECT_NE(plain.find("\r\ndevice_name =\"x\"\r\n"), std::string::npos);
  // After the Open button's loader the writer writes plain text.
  ASSERT_EQ(form.OpenConfigFile(path), 0);
  // The path is the one loaded at the top, where it set the flag. This loader leaves it false, and
  // the Save below turns plain.
  EXPECT_FALSE(LastLoadDeciphered);
  ASSERT_EQ(form.WriteConfigFile(nullptr, cfg), 0);
  EXPECT_NE(ReadText(cfg).find("\r\ndevice_name =\"x\"\r\n"), std::string::npos);
}

// A setting takes one line. A break left inside a value would end the line early, and a reader
// would take the rest for a setting of its own.
TEST_F(ConfigTextForm, LineBreaksTypedIntoAValueAddNoLine) {
  ASSERT_EQ(Load("KXR-5640AP\ndevice_name=\"x\"\n"), 0);
  form.EdDeviceName->SetText("hall\r\nsmtp_status=disable");
  // Plays the user leaving the edit, after which the typed value must appear in the written lines.
  form.ExitControl(form.EdDeviceName);
  const Lines w = Written(row);
  // Only the two break characters go; the text on either side is joined, "hall" and
  // "smtp_status=disable" becoming one device name.
  EXPECT_TRUE(Has(w, "device_name =\"hallsmtp_status=disable\""));
  EXPECT_FALSE(Has(w, "smtp_status=disable"));
}

// Daylight saving has a binding, but the writer gives it as a fixed line with 0 or 1. A second
// line from the binding would name the same setting twice.
TEST_F(ConfigTextForm, DaySavingBindingIsNeverWritten) {
  ASSERT_EQ(Load("KXR-5640AP\nsntp_daylight_saving=0\n"), 0);
  EXPECT_EQ(form.CBoxDaySave->Text(), "Disable");
  form.CBoxDaySave->SelectByText("Enable");
  form.ExitControl(form.CBoxDaySave);
  const Lines w = Written(row);
  EXPECT_TRUE(Has(w, "sntp_daylight_saving=1"));
  // A line made from a binding has a blank before the equals sign and a fixed line has none, so
  // the key followed by a blank finds just the unwanted kind.
  for (const std::string& l : w) EXPECT_NE(l.rfind("sntp_daylight_saving ", 0), 0u) << l;
}

TEST_F(ConfigTextForm, TimeZoneIndexAndXrVisibility) {
  const Lines zones = {"(GMT-12:00)", "(GMT-11:00)", "(GMT-10:00)",
                       "(GMT-09:00)", "(GMT-08:00)", "(GMT-07:00)"};
  form.CBoxSNTPtime->SetItems(zones);
  form.CBoxSNTPtimetoUser->SetItems(zones);
  ASSERT_EQ(Load("KXR-5640AP\nsntp_tzone_idx=5\n"), 0);
  // The device counts zones from 1 and the boxes from 0: 5 selects item 4, "(GMT-08:00)", and the
  // writer adds the one again.
  EXPECT_EQ(form.CBoxSNTPtime->ItemIndex(), 4);
  EXPECT_EQ(form.CBoxSNTPtimetoUser->ItemIndex(), 4);
  EXPECT_EQ(form.EdSNTPtzone->Text(), "(GMT-08:00)");
  EXPECT_TRUE(Has(Written(row), "sntp_tzone_idx =5"));
  EXPECT_FALSE(form.LbaXR->Visible()) << "no XR setting in the text";
  EXPECT_FALSE(form.CBox11gXR->Visible());
  // "none" is no number and must clear the choice of the load before. This text names the XR
  // setting of 802.11g alone, so visibility is decided per band and anew for each load.
  ASSERT_EQ(Load("KXR-5640AP\nsntp_tzone_idx=none\n80211g_xr=disable\n"), 0);
  EXPECT_EQ(form.CBoxSNTPtime->ItemIndex(), -1);
  EXPECT_TRUE(form.LbgXR->Visible());
  EXPECT_FALSE(form.LbaXR->Visible());
}

TEST_F(ConfigTextForm, AnExceptionInALoadStillRestoresTheComboLists) {
  TLabel stray(&form, "stray");
  // Binds a key to a label, a class the load cannot fill, so that the load throws in the midst of
  // its work.
  form.BindingList->Add("stray=", &stray);
  // Caught by hand because the message is checked too; ADD_FAILURE is reached only if nothing was
  // thrown.
  try {
    Load("KXR-5640AP\nstray=1\n");
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Unknown Control class!");
  }
  for (TComboBox* box : {form.CBoxDhcpCliStatus, form.CBox11aAPMode, form.CBoxSNTPtime}) {
    EXPECT_EQ(box->Style(), csDropDownList) << box->Name();
  }
}

TEST_F(ConfigTextForm, SecondaryLinesOfTheBandsShown) {
  ASSERT_EQ(Load("KXR-5640AP\n80211a_multiple_ssid_state=enable\n"
                 "80211g_multiple_ssid_state=disable\n"),
            0);
  EXPECT_TRUE(form.R11a->Checked());
  EXPECT_TRUE(form.ChkMultiSSIDver->Checked());
  // Rows as the Multi-SSID editor puts them into the visible list.
  for (const char* caption : {"Primary", "MSSID2", "MSSID5"}) {
    // The rows skip numbers on purpose: the row at position 2 is MSSID5, so the line's number must
    // come from the caption.
    TListItem* item = form.LVMultiSSID->AddItem();
    item->SetCaption(caption);
    item->SetSubItems({"s", "11a", "None", "1", "0", "LAN1", "Enable",
                       std::string("enable \"") + caption + "\" open disable 1 1 1"});
  }
  // Emptied first, so that the comparison sees nothing but the lines AppendMSSIDLines adds.
  form.LBoxCfgFile->Clear();
  form.AppendMSSIDLines();
  // A line is written for each number from 1 to 7, "disable" standing in for those without a row.
  // The Primary gets none, and an existing row gives its last cell unchanged.
  const Lines want = {"80211a_mssid_secondary1_para=disable",
                      "80211a_mssid_secondary2_para=enable \"MSSID2\" open disable 1 1 1",
                      "80211a_mssid_secondary3_para=disable",
                      "80211a_mssid_secondary4_para=disable",
                      "80211a_mssid_secondary5_para=enable \"MSSID5\" open disable 1 1 1",
                      "80211a_mssid_secondary6_para=disable",
                      "80211a_mssid_secondary7_para=disable"};
  EXPECT_EQ(form.LBoxCfgFile->Items(), want);
  const Lines w = Written(row);
  auto at = std::find(w.begin(), w.end(), want[0]);
  ASSERT_NE(at, w.end());
  EXPECT_EQ(Lines(at, at + 7), want);
  // The place in the text is checked as well as the lines. There is a line before, since a text
  // for a device starts with the model.
  EXPECT_EQ((at - 1)->rfind("log_server_ip=", 0), 0u) << "after the remote log lines";
  EXPECT_TRUE(Has(w, "80211a_multiple_ssid_state=enable"));
  EXPECT_TRUE(Has(w, "80211g_multiple_ssid_state=disable"));
  form.LVMultiSSID->SetEnabled(false);
  EXPECT_FALSE(Has(Written(row), want[0])) << "the list disabled and VLAN off";
}

}  // namespace

namespace {

TEST_F(ConfigTextForm, KeysBoundTwiceAndKeysTheTextLacks) {
  // The first line of a key fills every binding of it, so both lines of the
  // written text carry one value.
  ASSERT_EQ(Load("KXR-5640AP\nauto_diversity=disable\nauto_diversity=enable\n"
                 "80211g_account_server=10.0.0.1\n80211g_account_server=10.0.0.2\n"
                 "80211a_ssid=\"first\"\n"),
            0);
  EXPECT_EQ(form.CBoxAutoDiver11a->Text(), "Disable");
  EXPECT_EQ(form.CBoxAutoDiver11g->Text(), "Disable");
  EXPECT_EQ(form.Ed11gMAccServer->Text(), "10.0.0.1");
  EXPECT_EQ(form.Ed11gAccServer->Text(), "10.0.0.1");
  Lines w = Written(row);
  EXPECT_EQ(std::count(w.begin(), w.end(), "auto_diversity =disable"), 2);
  EXPECT_EQ(std::count(w.begin(), w.end(), "80211g_account_server =10.0.0.1"), 2);
  // A second text without the SSID keeps the first one's.
  ASSERT_EQ(Load("KXR-5640AP\ndevice_name=\"second\"\n"), 0);
  // A load changes what its text names and does not reset the rest, so settings of an earlier
  // device can stay in the form and are written with the next text.
  EXPECT_EQ(form.Ed11aSSid->Text(), "first");
  EXPECT_EQ(form.EdDeviceName->Text(), "second");
  EXPECT_TRUE(Has(Written(row), "80211a_ssid =\"first\""));
}

}  // namespace
