// The AP mode page end to end: a simulated device uploads its text through
// the real queue and TFTP server (operations 16 and 7) into the
// configuration form; the user edits the remote AP list or the mode on the
// shown form; the form writes the file for the device row and the device
// fetches and flashes it (operations 14 and 19). The text the simulator
// flashed equals the hand-written expected text byte for byte.
#include <string>

#include "ConfigFormE2E.h"

namespace {

class ApModeE2E : public ConfigFormE2E {
 protected:
  void TypeMac(TMaskEdit* edit, const std::string& digits) {
    Focus(edit);
    edit->SetSelStart(0);
    for (char c : digits) edit->TypeChar(c);
  }
};

const char kWdsDevice[] =
    "KXR-5640AP\r\n"
    "80211a_ap_mode=mbridge\r\n"
    "80211a_supera=disable\r\n"
    "80211a_channellist=36 40 44\r\n"
    "80211a_channel=40\r\n"
    "80211a_remote_mac_add=00:A0:C5:00:00:11\r\n"
    "80211a_remote_mac_add=00:A0:C5:00:00:22\r\n"
    "80211a_remote_mac_add=00:A0:C5:00:00:33\r\n"
    "80211g_ap_mode=normal\r\n"
    "80211g_superg=disable\r\n";

// What the form sends for a text of few keys: the binding lines in binding
// order (a key the text lacks gives its empty value's device word, or
// nothing), then the fixed lines, then the list lines. The text's own lines
// go before the 802.11a WEP keys, between the two bands' keys and after the
// 802.11g keys.
std::string Written(const std::string& beforeKeys, const std::string& betweenKeys,
                    const std::string& afterKeys, const std::string& remoteLines) {
  const std::string keep = " =keep 0x00 0x00 0x00 0x00\r\n";
  const std::string keep11a = "80211a_wep64_key" + keep;
  const std::string keep11g = "80211g_wep64_key" + keep;
  return "KXR-5640AP\r\n"
         "dhcp_client_status =disable\r\n"
         "11a_11b_connection =disable\r\n" +
         beforeKeys + keep11a + keep11a + keep11a + keep11a + betweenKeys + keep11g + keep11g +
         keep11g + keep11g + afterKeys +
         "dhcps_status =disable\r\n"
         "auto_diversity =disable\r\n"
         "auto_diversity =disable\r\n"
         "sntp_tzone_idx =0\r\n"
         "dhcps_static_entry =clear 0 0 0 0 0 0 0\r\n"
         "wds_client_supported=enable\r\n"
         "wds_sitesurvey11a_supported=enable\r\n"
         "wds_sitesurvey11g_supported=enable\r\n"
         "mssid_vlanid_supported=enable\r\n"
         "smtp_status=enable\r\n"
         "sntp_daylight_saving=0\r\n"
         "rogue_ap_bsstype=any_bss\r\n"
         "rogue_ap_band=0\r\n"
         "rogue_ap_security=0\r\n"
         "remote_log_state=enable\r\n"
         "log_server_ip=\r\n"
         "80211a_multiple_ssid_state=disable\r\n"
         "80211g_multiple_ssid_state=disable\r\n"
         "80211g_vlan_state=disable\r\n"
         "80211a_master_vlan_id=\r\n"
         "80211g_master_vlan_id=\r\n"
         "telnet_option=disable\r\n"
         "ssh_option=disable\r\n" +
         // No access control lines: a device text without an ACL mode
         // leaves both lists unused.
         remoteLines;
}

// The WDS device's text as sent back.
std::string WdsWritten(const std::string& apMode, const std::string& remoteLines) {
  return Written(
      "80211a_channel =40\r\n"
      "80211a_unipkt_sta2sta =disable\r\n"
      "80211a_broadpkt_ap2sta =disable\r\n",
      "80211a_ap_mode =" + apMode +
          "\r\n"
          "80211a_supera =disable\r\n"
          "80211g_superg =disable\r\n",
      "80211g_ap_mode =normal\r\n", remoteLines);
}

TEST_F(ApModeE2E, RemoteAPsAddedAndDeletedReachTheDeviceInListOrder) {
  if (!StartWithText(kWdsDevice)) return;
  ReadDevice();
  ASSERT_EQ(
      config->LB11aRemoteAPMac->Items(),
      (std::vector<std::string>{"00:A0:C5:00:00:11", "00:A0:C5:00:00:22", "00:A0:C5:00:00:33"}));

  // One address typed and added, one typed (which selects it) and deleted.
  ShowPage(config->TabShtAPMode);
  TypeMac(config->Ed11aRemoteAPMac, "00a0c5000044");
  config->Btn11aRemoteAPMacAdd->Click();
  TypeMac(config->Ed11aRemoteAPMac, "00A0C5000022");
  ASSERT_EQ(config->LB11aRemoteAPMac->ItemIndex(), 1);
  config->Btn11aRemoteAPMacDel->Click();

  EXPECT_EQ(WriteDevice(), WdsWritten("mbridge",
                                      "80211a_remote_mac_clr =\r\n"
                                      "80211a_remote_mac_add =00:A0:C5:00:00:11\r\n"
                                      "80211a_remote_mac_add =00:A0:C5:00:00:33\r\n"
                                      "80211a_remote_mac_add =00:A0:C5:00:00:44\r\n"));

  // Switched to "Access Point": the list is off, and no remote line goes.
  Focus(config->CBox11aAPMode);
  config->CBox11aAPMode->ChooseByUser(config->CBox11aAPMode->IndexOf("Access Point"));
  Focus(config->CBox11gAPMode);
  config->hide();
  EXPECT_FALSE(config->LB11aRemoteAPMac->Enabled());
  EXPECT_EQ(WriteDevice(), WdsWritten("normal", ""));
}

TEST_F(ApModeE2E, AClientDeviceGetsItsAuthenticationTypeAndCipherBack) {
  const std::string device =
      "KXR-5640AP\r\n"
      "80211g_ap_mode=apclient\r\n"
      "80211g_ssid=\"root\"\r\n"
      "80211g_auth_type=wpa2-psk\r\n"
      "80211g_cipher_type=aes\r\n"
      "80211g_superg=disable\r\n";
  if (!StartWithText(device)) return;
  ReadDevice();
  ASSERT_EQ(config->CBox11gAuthType->Text(), "WPA2-PSK");
  const std::string expected = Written(
      "80211a_unipkt_sta2sta =disable\r\n"
      "80211a_broadpkt_ap2sta =disable\r\n",
      "80211g_ssid =\"root\"\r\n"
      "80211g_superg =disable\r\n"
      "80211g_auth_type =wpa2-psk\r\n",
      "80211g_ap_mode =apclient\r\n"
      "80211g_cipher_type =aes\r\n",
      "");
  EXPECT_EQ(WriteDevice(), expected);
}

}  // namespace
