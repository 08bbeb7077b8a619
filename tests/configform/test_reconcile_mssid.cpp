// Apply's Multi-SSID and band step over configurations loaded through the
// real reader: the mode messages by their flags, the SSID clash naming the
// secondary, shared RADIUS and group keys, the shared WEP key slots, the WPA
// key slots, and the modes it changes reaching the written text (with the
// authentication type kept under its Access Point word). Expected texts come
// from the written rules.
#include <gtest/gtest.h>

#include <algorithm>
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

// The prompter's texts are compared whole, so the odd spacing in these messages matters, including
// the blank at the end of kApOnly. The first three exclude each other: one message covers both
// changes when AP mode and Super Mode are affected together.
const char kApAndSuper[] =
    "If MSSID is enable ,after reboot,AP mode will be set 'Access Point'and Super Mode will be "
    "set 'Disable'.";
const char kSuperOnly[] = "If MSSID is enable ,after reboot,Super Mode will be set 'Disable'.";
const char kApOnly[] = "If MSSID is enable ,after reboot,AP mode will be set 'Access Point'. ";
const char kKeyShared[] = "Key value is used by SSID!Change key value affects other SSID setting!";
const char kSlots23[] =
    "WPA or PSK will use key slot 2 and 3.Other Multiple SSID which uses WEP key 2 and 3 will be "
    "set to no security";
const char kGroupKey[] =
    "Group Key Update Interval is used by SSID!To change Group Key Update Interval affects other "
    "SSID settings.";

// Both radios plain access points with WEP on key 1, Multi-SSID on both
// bands unless `mssid` says otherwise; `extra` lines come first.
std::string DeviceText(const std::string& extra, const std::string& mssidA = "enable",
                       const std::string& mssidG = "enable") {
  // The order of the lines matters. Where `extra` repeats a key set below, such as 80211g_ap_mode,
  // the earlier line is the one that counts, which lets a test override a default. The repeated
  // wep64_key lines fill the key slots in turn, so 802.11g slots 1, 2 and 3 hold bytes of 0x01,
  // 0x02 and 0x03; the secondaries in the tests are written to match.
  return "KXR-5640AP\n" + extra +
         "80211a_ap_mode=normal\n"
         "80211g_ap_mode=normal\n"
         "80211a_supera=disable\n"
         "80211g_superg=disable\n"
         "80211a_ssid=\"main-a\"\n"
         "80211g_ssid=\"main-g\"\n"
         "80211a_auth_type=open\n"
         "80211a_wep_status=enable\n"
         "80211a_active_key_index=1\n"
         "80211g_auth_type=open\n"
         "80211g_wep_status=enable\n"
         "80211g_active_key_index=1\n"
         "80211a_wep64_key=0x0A 0x0A 0x0A 0x0A 0x0A\n"
         "80211a_wep64_key=0x0B 0x0B 0x0B 0x0B 0x0B\n"
         "80211g_wep64_key=0x01 0x01 0x01 0x01 0x01\n"
         "80211g_wep64_key=0x02 0x02 0x02 0x02 0x02\n"
         "80211g_wep64_key=0x03 0x03 0x03 0x03 0x03\n"
         "80211a_group_key_update_interval=1800\n"
         "80211g_group_key_update_interval=1800\n"
         "80211g_radius_server=10.0.0.5\n"
         "80211g_radius_port=1812\n"
         "80211g_radius_secret=s3\n"
         "80211a_multiple_ssid_state=" +
         mssidA + "\n80211g_multiple_ssid_state=" + mssidG + "\n80211g_vlan_state=disable\n";
}

// A test loads text, edits controls as the form's pages would, calls ReconcileMultiSsid and then
// looks at four things: its result, the messages, the controls or table rows, and the written
// file. A false result means the step stopped, as it does on an SSID clash; true means Apply may
// go on.
class ReconcileMssid : public ::testing::Test {
 protected:
  void SetUp() override {
    // These are globals that outlive the form, so a value left by another test would carry over
    // into this one. TearDown clears the country again for the tests that follow.
    CurrentCountryId = "";
    LastLoadDeciphered = false;
    host.exeDir = dir.Path();
  }
  void TearDown() override { CurrentCountryId = ""; }

  // Messages raised by the load itself are dropped at the end, so later checks see what follows
  // it. A failed ASSERT leaves only this helper, not the calling test.
  void Load(const std::string& text) {
    const std::string path = dir.File("00A0C5000001.RD");
    WriteText(path, text);
    ASSERT_EQ(form.LoadConfigFile(path), 0);
    prompter.Clear();
  }
  // The Value column of the visible row with this caption and band.
  std::string Value(const std::string& caption, const std::string& band) {
    const TListItem* row = Row(caption, band);
    // The placeholder differs from each value the tests expect, so a missing row fails the
    // comparison with a readable text instead of dereferencing null.
    return row ? row->SubItem(7) : "(no row)";
  }
  // The band is needed as well as the caption, because both bands can have an MSSID1. The list
  // view keeps ownership of the returned row, and null means there is no such row.
  const TListItem* Row(const std::string& caption, const std::string& band) {
    for (int i = 0; i < form.LVMultiSSID->ItemCount(); ++i) {
      const TListItem* r = form.LVMultiSSID->Item(i);
      if (r->Caption() == caption && r->SubItem(1) == band) return r;
    }
    return nullptr;
  }
  Lines Written() {
    const std::string path = dir.File("out.txt");
    // EXPECT rather than ASSERT, because the ASSERT macros need a function returning void. After a
    // failed write the test goes on and compares whatever the file holds.
    EXPECT_EQ(form.WriteConfigFile(nullptr, path), 0);
    return SplitTextLines(ReadText(path));
  }
  // Compares whole lines, so the blank before the equals sign counts: mode lines are written as
  // "key =value", but the secondary lines as "key=value".
  static bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  // Declaration order is construction order: the directory, prompter and host exist before the
  // form is built, and they outlive it because members are destroyed in reverse.
  TempDir dir;
  RecordingPrompter prompter;
  RecordingConfigHost host;
  TConfig_KXR_3460 form;
};

// The radio button limits both the changes and the message to the bands shown. In "11g only, 11g
// AP Repeater", 802.11a is on WDS with Super A, yet the message speaks of the AP mode alone and
// both 802.11a settings stay as they were.
TEST_F(ReconcileMssid, ModeMessagesByTheFlagsOfTheBandsShown) {
  const struct {
    const char* name;
    TRadioButton* TConfig_KXR_3460::*shown;
    const char* superA;
    const char* superG;
    const char* apModeA;
    const char* apModeG;
    const char* message;  // empty: none
    bool changes11a;
  } cases[] = {
      {"both, Super G and AP mode", &TConfig_KXR_3460::Rboth, "Disable", "Super G without Turbo",
       "Access Point", "PtMP Bridge", kApAndSuper, true},
      {"both, Super A only", &TConfig_KXR_3460::Rboth, "Super A with Static Turbo", "Disable",
       "Access Point", "Access Point", kSuperOnly, true},
      {"both, AP mode only", &TConfig_KXR_3460::Rboth, "Disable", "Disable", "WDS with AP",
       "Access Point", kApOnly, true},
      {"both, plain", &TConfig_KXR_3460::Rboth, "Disable", "Disable", "Access Point",
       "Access Point", "", true},
      {"11g only, 11g AP Repeater", &TConfig_KXR_3460::R11g, "Super A without Turbo", "Disable",
       "WDS", "AP Repeater", kApOnly, false},
      {"11a only, 11a Super", &TConfig_KXR_3460::R11a, "Super A without Turbo", "Disable",
       "Access Point", "PtMP Bridge", kSuperOnly, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load(DeviceText(""));
    (form.*c.shown)->SetChecked(true);
    ASSERT_TRUE(form.ChkMultiSSIDver->Checked());
    // The settings are changed after the load, because DeviceText starts both radios as plain
    // access points with Multi-SSID allowed; the step must find the conflict in the controls.
    form.CBox11aSuperA->SelectByText(c.superA);
    form.CBox11gSuperG->SelectByText(c.superG);
    form.CBox11aAPMode->SelectByText(c.apModeA);
    form.CBox11gAPMode->SelectByText(c.apModeG);
    // Drops anything recorded while the controls were being set, so the comparison below sees the
    // step's own message only.
    prompter.Clear();
    EXPECT_TRUE(form.ReconcileMultiSsid());
    EXPECT_EQ(prompter.Texts(), c.message[0] ? Lines{c.message} : Lines{});
    // The 802.11g side is changed unless only 802.11a is shown. The table carries a flag for
    // 802.11a, and the 802.11g expectation is derived here.
    const bool g = c.shown != &TConfig_KXR_3460::R11a;
    EXPECT_EQ(form.CBox11gAPMode->Text(), g ? "Access Point" : c.apModeG);
    EXPECT_EQ(form.CBox11gSuperG->Text(), g ? "Disable" : c.superG);
    EXPECT_EQ(form.CBox11aAPMode->Text(), c.changes11a ? "Access Point" : c.apModeA);
    EXPECT_EQ(form.CBox11aSuperA->Text(), c.changes11a ? "Disable" : c.superA);
  }
}

// With Multi-SSID off on both bands the mode rules are skipped, so PtMP Bridge and Super G survive
// without a message. The SSID comparison does not depend on that box and still stops the step.
TEST_F(ReconcileMssid, MultiSsidAndVlanOffChangeNoModeButTheRowsStillCount) {
  Load(DeviceText("80211g_mssid_secondary1_para=enable \"main-a\" open disable 1 1 1\n", "disable",
                  "disable"));
  ASSERT_FALSE(form.ChkMultiSSIDver->Checked());
  form.CBox11gSuperG->SelectByText("Super G without Turbo");
  form.CBox11gAPMode->SelectByText("PtMP Bridge");
  // Rows in the table are still compared with the primaries.
  form.LVMultiSSID->Clear();
  // The rows are built by hand so that the table's contents do not depend on how the load treats
  // secondaries while Multi-SSID is off. The sub-items are positional: 0 is the SSID, 1 the band,
  // 2 the security, 4 the key index and 7 the raw value, which the primary row leaves out.
  TListItem* primary = form.LVMultiSSID->AddItem();
  primary->SetCaption("Primary");
  primary->SetSubItems({"main-g", "11g", "Open", "1", "1", "LAN1", "Enable"});
  TListItem* second = form.LVMultiSSID->AddItem();
  second->SetCaption("MSSID1");
  second->SetSubItems({"main-a", "11g", "None", "1", "0", "LAN1", "Enable",
                       "enable \"main-a\" open disable 1 1 1"});
  // The clash crosses bands: the secondary is an 802.11g row, but "main-a" is the primary SSID of
  // 802.11a. Comparing a row with its own band's primary alone would miss it.
  EXPECT_FALSE(form.ReconcileMultiSsid());
  EXPECT_EQ(prompter.Texts(), Lines{"The 11a Primary SSID is same as MSSID1's SSID."});
  EXPECT_EQ(form.CBox11gAPMode->Text(), "PtMP Bridge");
  EXPECT_EQ(form.CBox11gSuperG->Text(), "Super G without Turbo");
}

TEST_F(ReconcileMssid, ASecondaryWithAPrimarysSsidStopsNamingItsCaptionAfterTheModes) {
  Load(DeviceText("80211a_mssid_secondary2_para=enable \"main-g\" open disable 1 1 1\n"));
  form.CBox11gAPMode->SelectByText("PtMP Bridge");
  prompter.Clear();
  EXPECT_FALSE(form.ReconcileMultiSsid());
  // The order shows the sequence of the step: modes are reconciled and reported first, then the
  // SSIDs are compared. A false result therefore does not mean that nothing was changed.
  EXPECT_EQ(prompter.Texts(), (Lines{kApOnly, "The 11g Primary SSID is same as MSSID2's SSID."}));
  EXPECT_EQ(form.CBox11gAPMode->Text(), "Access Point") << "R1's change stays";
}

// A secondary on WEP keeps its own copy of the key, so a changed key slot must be copied into each
// value that names it. Slot 2 typed as "12 34 56 78 9A" turns the five 0x02 bytes into 0x12 0x34
// 0x56 0x78 0x9A and leaves the rest of the value alone. The slot named by the secondary decides,
// not the primary's active one. An empty slot, a missing size, a partly typed key or a value
// without key bytes changes nothing, and the step still succeeds.
TEST_F(ReconcileMssid, SharedWepKeySlots) {
  // After the SSID, type and WEP flag, the third number is the key slot (2), followed by the key
  // size, the five key bytes and one last field. The bytes equal slot 2 of DeviceText, so without
  // an edit there is nothing to copy.
  const char kOld2[] = "enable \"g1\" open enable 2 1 2 64 0x02 0x02 0x02 0x02 0x02 0";
  const struct {
    const char* name;
    const char* value;       // the secondary's value as loaded
    const char* activeSlot;  // the primary's key index
    // Null and "" differ here: null leaves the control as loaded, while "" empties it. slot2Size
    // works the same way, with "" meaning that no size is selected.
    const char* slot2Key;    // typed into the Security page's key slot 2; null: unchanged
    const char* slot2Size;
    const char* want;  // the value afterwards
    bool message;
  } cases[] = {
      {"slot 2 changed", kOld2, "2", "12 34 56 78 9A", "64",
       "enable \"g1\" open enable 2 1 2 64 0x12 0x34 0x56 0x78 0x9A 0", true},
      {"slot 2 changed, primary on slot 1", kOld2, "1", "12 34 56 78 9A", "64",
       "enable \"g1\" open enable 2 1 2 64 0x12 0x34 0x56 0x78 0x9A 0", true},
      {"slot 2 unchanged", kOld2, "2", nullptr, nullptr, kOld2, false},
      {"an SSID with x in it", "enable \"x0x1\" shared enable 1 3 2 64 0x02 0x02 0x02 0x02 0x02 1",
       "2", "AB AB AB AB AB", "64",
       "enable \"x0x1\" shared enable 1 3 2 64 0xAB 0xAB 0xAB 0xAB 0xAB 1", true},
      {"an empty key field", "enable \"g1\" open enable 2 1 2 64 0", "2", "12 34 56 78 9A", "64",
       "enable \"g1\" open enable 2 1 2 64 0", false},
      {"an empty key slot", kOld2, "2", "", "64", kOld2, false},
      {"a slot without a size", kOld2, "2", "12 34 56 78 9A", "", kOld2, false},
      {"a partly typed key", kOld2, "2", "12 34 5", "64", kOld2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load(DeviceText("80211g_mssid_secondary1_para=" + std::string(c.value) + "\n"));
    // Checks that the load kept the value word for word. Otherwise a difference found after the
    // step could have come from the reader.
    ASSERT_EQ(Value("MSSID1", "11g"), c.value);
    form.CBox11gKeyIdx->SelectByText(c.activeSlot);
    if (c.slot2Size) {
      if (c.slot2Size[0]) {
        form.CBox11gWepKeyLen2->SelectByText(c.slot2Size);
      } else {
        // The size combo has no empty item to select by text, so "no size" is expressed by
        // clearing the selection.
        form.CBox11gWepKeyLen2->SetItemIndex(-1);
      }
    }
    if (c.slot2Key) form.Ed11gWepKey2->SetText(c.slot2Key);
    ASSERT_TRUE(form.CBox11gKeyIdx->Enabled());
    EXPECT_TRUE(form.ReconcileMultiSsid());
    EXPECT_EQ(Value("MSSID1", "11g"), c.want);
    // The message goes with an actual rewrite: cases whose value stays the same expect none.
    EXPECT_EQ(prompter.Texts(), c.message ? Lines{kKeyShared} : Lines{});
  }
}

// Only a secondary that is on the WPA band and uses WEP slot 2 or 3 loses its security. Here g1
// uses slot 3 and is reset, g2 uses slot 1 and stays, and a1 uses slot 2 but belongs to 802.11a,
// whose primary is still on WEP.
TEST_F(ReconcileMssid, WpaTakesKeySlotsTwoAndThreeOnItsOwnBandOnly) {
  Load(
      DeviceText("80211g_mssid_secondary1_para=enable \"g1\" open enable 1 7 3 64 0x03 0x03 "
                 "0x03 0x03 0x03 1\n"
                 "80211g_mssid_secondary2_para=enable \"g2\" open enable 1 7 1 64 0x01 0x01 "
                 "0x01 0x01 0x01 1\n"
                 "80211a_mssid_secondary1_para=enable \"a1\" shared enable 2 5 2 64 0x0B 0x0B "
                 "0x0B 0x0B 0x0B 0\n"));
  form.CBox11gAuthType->SelectByText("WPA2-Personal");
  prompter.Clear();
  EXPECT_TRUE(form.ReconcileMultiSsid());
  EXPECT_EQ(prompter.Texts(), Lines{kSlots23});
  const TListItem* g1 = Row("MSSID1", "11g");
  ASSERT_TRUE(g1);
  EXPECT_EQ(g1->SubItem(2), "None");
  EXPECT_EQ(g1->SubItem(4), "0");
  // Traced from "enable 1 7 3 64 0x03 ... 1": the flag becomes disable, and the slot, the size and
  // the key bytes are dropped, while 1, 7 and the last 1 remain. The security and key columns
  // change with it, so the table and the raw value agree.
  EXPECT_EQ(g1->SubItem(7), "enable \"g1\" open disable 1 7 1");
  EXPECT_EQ(Value("MSSID2", "11g"),
            "enable \"g2\" open enable 1 7 1 64 0x01 0x01 0x01 0x01 0x01 1");
  EXPECT_EQ(Value("MSSID1", "11a"),
            "enable \"a1\" shared enable 2 5 2 64 0x0B 0x0B 0x0B 0x0B 0x0B 0");
  // What the device gets.
  EXPECT_TRUE(Has(Written(), "80211g_mssid_secondary1_para=enable \"g1\" open disable 1 7 1"));
}

// RADIUS settings and group key intervals exist once per device or band but are shown on two
// pages. The step takes the Security page's values into Captured and into the Multi-SSID page's
// fields. A changed interval is announced only when a WPA secondary on that band uses it.
TEST_F(ReconcileMssid, RadiusAndGroupKeysBecomeTheSharedValues) {
  Load(DeviceText(
      "80211g_mssid_secondary1_para=enable \"g1\" wpa2-psk enable 1 7 aes \"pass phrase\" 1\n"));
  // The server address goes through EditConstraints, while the port and secret are set as ordinary
  // text.
  form.EditConstraints->SetPanelAddress(form.Ed11gRadiusServer, "10.0.0.9");
  form.Ed11gRadiusPort->SetText("1645");
  form.Ed11gRadiusSecret->SetText("new secret");
  form.Ed11aGrpKeyUpdInteval->SetText("3600");
  EXPECT_TRUE(form.ReconcileMultiSsid());
  EXPECT_EQ(form.Captured.RadiusServer, "10.0.0.9");
  EXPECT_EQ(form.Captured.RadiusPort, "1645");
  EXPECT_EQ(form.Captured.RadiusSecret, "new secret");
  EXPECT_EQ(form.Ed11gMRadiusServer->Text(), "10.0.0.9");
  EXPECT_EQ(form.Ed11gMRadiusPort->Text(), "1645");
  EXPECT_EQ(form.Ed11gMRadiusSecret->Text(), "new secret");
  EXPECT_EQ(form.Captured.GroupKeyInterval11a, "3600");
  EXPECT_EQ(prompter.Texts(), Lines{}) << "no WPA secondary on 11a uses the changed interval";

  // Now the band that has the secondary: g1 runs wpa2-psk on 802.11g, so going from 1800 to 900
  // affects it and the message is due.
  form.Ed11gGrpKeyUpdInteval->SetText("900");
  form.CBoxBand->SelectByText("802.11g");
  EXPECT_TRUE(form.ReconcileMultiSsid());
  EXPECT_EQ(form.Captured.GroupKeyInterval11g, "900");
  EXPECT_EQ(form.Ed11gMGrpKeyUpdInteval->Text(), "900");
  // The prompter was not cleared between the two steps. As the first left it empty, one entry here
  // also shows that the unchanged RADIUS values and 802.11a interval raise nothing the second
  // time.
  EXPECT_EQ(prompter.Texts(), Lines{kGroupKey});
}

// Moving to Access Point replaces the authentication items, and the client or repeater wording is
// not among the new ones. The step must land on the item with the same device word: WPA2-PSK
// becomes WPA2-Personal and is still written as wpa2-psk. Falling back to the first item would
// silently open the network.
TEST_F(ReconcileMssid, ChangedModesReachTheFileWithTheirSecurityKept) {
  const struct {
    const char* name;
    const char* mode;
    const char* auth;
    const char* shownAuth;    // after the load
    const char* keptAuth;     // after the step
    const char* writtenAuth;  // the device word
  } cases[] = {
      {"AP Client on WPA2-PSK", "apclient", "wpa2-psk", "WPA2-PSK", "WPA2-Personal", "wpa2-psk"},
      {"AP Repeater on Both", "repeater", "both", "Both", "Open System/Shared Key", "both"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // These lines come ahead of DeviceText's own normal and open, and the assertion on the shown
    // type confirms that they are the ones in force.
    Load(DeviceText(std::string("80211g_ap_mode=") + c.mode + "\n80211g_auth_type=" + c.auth +
                        "\n80211g_cipher_type=aes\n",
                    "disable", "enable"));
    ASSERT_EQ(form.CBox11gAuthType->Text(), c.shownAuth);
    form.R11g->SetChecked(true);
    // Set by hand so that the step has Multi-SSID on for 802.11g, whatever the load made of the
    // box in a client or repeater mode.
    form.ChkMultiSSIDver->SetChecked(true);
    prompter.Clear();
    EXPECT_TRUE(form.ReconcileMultiSsid());
    EXPECT_EQ(form.CBox11gAPMode->Text(), "Access Point");
    EXPECT_EQ(form.CBox11gAuthType->Text(), c.keptAuth);
    const Lines out = Written();
    EXPECT_TRUE(Has(out, "80211g_ap_mode =normal"));
    EXPECT_TRUE(Has(out, std::string("80211g_auth_type =") + c.writtenAuth));
  }
}

}  // namespace
