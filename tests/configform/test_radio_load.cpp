// The radio rules as a load runs them, through the real configuration text
// reader and writer: a client or repeater device keeps its authentication
// type, the channel items follow the file's lists and the country ("GB" in
// any letter case), a WDS device's remote APs are listed, and no Multi-SSID
// warning judges the previous device while a load runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/DeviceRows.h"
#include "config/Envelope.h"
#include "configform/KXR_3460.h"
#include "platform/Paths.h"
#include "FormFileFixture.h"
#include "support/Fixtures.h"
#include "support/RecordingPrompter.h"
#include "ui/Controls.h"

namespace {

// Each test loads device text into one form and reads the controls or the rewritten file. Several
// tests load more than once without a new form, so what the previous device left behind is part of
// what they check: items, selections and enabled states have to follow the newest text.
class RadioLoad : public FormFileTest {
 protected:
  RadioLoad() : FormFileTest("KXR-3460AP") {}
  // The file read back holds these settings as "key =value" with a blank before the equals sign,
  // while the loaded text uses "key=value". Expected lines must use the written form or they are
  // not found.
  Lines Written() { return WrittenTo(row, "00A0C5000001.WR"); }

  RecordingPrompter prompter;
};

// The AP mode decides which authentication items the combo offers, so the mode must take effect
// before the type from the file is selected. Otherwise a word that exists in only one mode's list
// would be lost on the load and then missing from the written file.
TEST_F(RadioLoad, ClientAndRepeaterDevicesKeepTheirAuthenticationType) {
  ASSERT_EQ(Load("KXR-3460AP\n"
                 "80211g_ap_mode=apclient\n"
                 "80211g_auth_type=wpa2-psk\n"
                 "80211g_cipher_type=aes\n"
                 "80211g_ssid=\"root\"\n"
                 "80211a_ap_mode=normal\n"
                 "80211a_auth_type=wpa-psk\n"),
            0);
  EXPECT_EQ(form.CBox11gAPMode->Text(), "AP Client");
  EXPECT_EQ(form.CBox11gAuthType->Items(),
            (Lines{"Open", "Shared", "WPA-PSK", "WPA2-PSK", "WPA-Auto-PSK"}));
  EXPECT_EQ(form.CBox11gAuthType->Text(), "WPA2-PSK");
  EXPECT_EQ(form.Ed11gRootSSID->Text(), "root");
  EXPECT_TRUE(form.Ed11gRootSSID->Visible());
  // The same device word family reads differently by mode: wpa-psk on an access point shows as
  // WPA-Personal, while a client's list calls it WPA-PSK. Both go back to the file as wpa-psk.
  EXPECT_EQ(form.CBox11aAuthType->Text(), "WPA-Personal");
  Lines out = Written();
  EXPECT_TRUE(Has(out, "80211g_ap_mode =apclient"));
  EXPECT_TRUE(Has(out, "80211g_auth_type =wpa2-psk"));
  EXPECT_TRUE(Has(out, "80211g_cipher_type =aes"));
  EXPECT_TRUE(Has(out, "80211a_auth_type =wpa-psk"));

  // "Both" is offered by the repeater items but not by the client items of the load before, so
  // this passes only if the list is rebuilt.
  ASSERT_EQ(Load("KXR-3460AP\n80211g_ap_mode=repeater\n80211g_auth_type=both\n"), 0);
  EXPECT_EQ(form.CBox11gAPMode->Text(), "AP Repeater");
  EXPECT_EQ(form.CBox11gAuthType->Items(), (Lines{"Open", "Shared", "Both"}));
  EXPECT_EQ(form.CBox11gAuthType->Text(), "Both");
  EXPECT_TRUE(form.Ed11gRootMac->Visible());
  out = Written();
  EXPECT_TRUE(Has(out, "80211g_ap_mode =repeater"));
  EXPECT_TRUE(Has(out, "80211g_auth_type =both"));

  // A client device read after a repeater: the type of the new text counts.
  ASSERT_EQ(Load("KXR-3460AP\n80211g_ap_mode=apclient\n80211g_auth_type=wpa-auto-psk\n"), 0);
  EXPECT_EQ(form.CBox11gAuthType->Text(), "WPA-Auto-PSK");
}

// The loads run on one form and go from thirteen 802.11g channels to eleven to three, so items of
// an earlier device that were left in place would show up as extra entries.
TEST_F(RadioLoad, ChannelItemsFollowTheFileAndTheCountry) {
  // No 802.11a channel list: no 802.11a channels in Access Point mode.
  ASSERT_EQ(Load("KXR-5640AP\nCountry=eu\n80211a_ap_mode=normal\n80211a_supera=disable\n"
                 "80211g_superg=disable\n80211g_channel=13\n"),
            0);
  EXPECT_EQ(form.CBox11aChannel->Count(), 0);
  // Unlike 802.11a, 802.11g has a fallback when the file gives no list: the country's channels.
  // "eu" gives thirteen, which is what makes the stored channel 13 selectable.
  EXPECT_EQ(form.CBox11bChannel->Items(),
            (Lines{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"}));
  EXPECT_EQ(form.CBox11bChannel->Text(), "13");

  ASSERT_EQ(Load("KXR-5640AP\nCountry=us\n80211a_ap_mode=mbridge\n80211a_supera=disable\n"
                 "80211a_channellist=36 40,44\n80211a_channel=44\n"),
            0);
  EXPECT_EQ(form.CBox11aChannel->Items(), (Lines{"36", "40", "44"})) << "WDS falls back";
  EXPECT_EQ(form.CBox11aChannel->Text(), "44");
  EXPECT_EQ(form.CBox11bChannel->Items(),
            (Lines{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));

  ASSERT_EQ(Load("KXR-5640AP\nCountry=us\n80211g_superg=disable\n80211g_channellist=1,6,11\n"
                 "80211g_channel=6\n"),
            0);
  // A channel list in the file takes precedence over the country: "us" alone would give eleven
  // items, but "1,6,11" leaves three.
  EXPECT_EQ(form.CBox11bChannel->Items(), (Lines{"1", "6", "11"}));
  EXPECT_EQ(form.CBox11bChannel->Text(), "6");
}

TEST_F(RadioLoad, CountryGBInAnyLetterCase) {
  for (const char* country : {"GB", "gb"}) {
    SCOPED_TRACE(country);
    ASSERT_EQ(Load(std::string("KXR-5640AP\nCountry=") + country +
                   "\n80211a_ap_mode=normal\n80211a_channel_scan=disable\n"),
              0);
    // The file says disable, yet the combo shows Enable and is locked: for this country the rule
    // overrides the stored value.
    EXPECT_EQ(form.CBox11aAutoChannelScan->Text(), "Enable");
    EXPECT_FALSE(form.CBox11aAutoChannelScan->Enabled());
  }
  // Loaded after the two GB devices to show that the lock is released and the file's own value
  // counts again.
  ASSERT_EQ(Load("KXR-5640AP\nCountry=us\n80211a_ap_mode=normal\n80211a_channel_scan=disable\n"),
            0);
  EXPECT_EQ(form.CBox11aAutoChannelScan->Text(), "Disable");
  EXPECT_TRUE(form.CBox11aAutoChannelScan->Enabled());
}

// The key repeats once per remote AP, so the reader has to collect the lines rather than keep one
// of them. The list shows the entries in file order.
TEST_F(RadioLoad, AWdsDevicesRemoteAPsAreListedAndWritten) {
  ASSERT_EQ(Load("KXR-5640AP\n80211a_ap_mode=mbridge_without_ap\n"
                 "80211a_remote_mac_add=00:A0:C5:00:00:01\n"
                 "80211a_remote_mac_add=00:A0:C5:00:00:02\n"),
            0);
  EXPECT_EQ(form.CBox11aAPMode->Text(), "WDS");
  EXPECT_TRUE(form.LB11aRemoteAPMac->Enabled());
  EXPECT_TRUE(form.RemoteAPMacPanel11a->Visible());
  EXPECT_EQ(form.LB11aRemoteAPMac->Items(), (Lines{"00:A0:C5:00:00:01", "00:A0:C5:00:00:02"}));
  EXPECT_FALSE(form.ChkLoadBalance->Enabled());
  const Lines out = Written();
  EXPECT_TRUE(Has(out, "80211a_remote_mac_clr ="));
  EXPECT_TRUE(Has(out, "80211a_remote_mac_add =00:A0:C5:00:00:02"));
  EXPECT_FALSE(Has(out, "80211g_remote_mac_clr =")) << "the 802.11g list is disabled";
}

TEST_F(RadioLoad, NoMultiSsidWarningWhileALoadRuns) {
  // Multi-SSID is on for both bands, but the bridge modes and turbo settings do not go with it. If
  // the controls were judged one by one as they are filled, this text would raise warnings.
  const std::string wdsTurbo =
      "KXR-5640AP\n"
      "80211a_multiple_ssid_state=enable\n80211g_multiple_ssid_state=enable\n"
      "80211a_ap_mode=mbridge\n80211g_ap_mode=mbridge_without_ap\n"
      "80211a_supera=super_a_with_static_turbo\n80211g_superg=super_g_with_dynamic_turbo\n";
  const std::string accessPoint =
      "KXR-5640AP\n"
      "80211a_multiple_ssid_state=enable\n80211g_multiple_ssid_state=enable\n"
      "80211a_ap_mode=normal\n80211g_ap_mode=normal\n"
      "80211a_supera=disable\n80211g_superg=disable\n";
  ASSERT_EQ(Load(accessPoint), 0);
  // Guards the setup: with the box off after the first load, the second would have nothing to warn
  // about and the empty prompter would prove nothing.
  ASSERT_TRUE(form.ChkMultiSSIDver->Checked());
  ASSERT_EQ(Load(wdsTurbo), 0) << "the boxes of the previous device are on";
  EXPECT_TRUE(prompter.Texts().empty());
  // The flag has to be down again once the load ends, since the choice made further below must be
  // judged.
  EXPECT_FALSE(form.LoadInProgress);
  // Neither band of that device can carry Multi-SSID.
  EXPECT_FALSE(form.ChkMultiSSIDver->Checked());

  // The user's own choice afterwards is judged.
  ASSERT_EQ(Load(accessPoint), 0);
  prompter.Clear();
  // ChooseByUser stands for a choice made in the open form, in contrast to the values set by a
  // load. The prompter was cleared just before, so the one expected text can come only from this
  // choice.
  form.CBox11aAPMode->ChooseByUser(form.CBox11aAPMode->IndexOf("WDS"));
  EXPECT_EQ(
      prompter.Texts(),
      (std::vector<std::string>{"If you enable AP Mode,IEEE802.11a MSSID will be disabled! "}));
}

}  // namespace
