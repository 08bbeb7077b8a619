// Apply under Multi-SSID end to end: a simulated device's configuration is
// read through the real queue and TFTP server into the form, the rogue
// detection page is edited, Apply runs its checks and its Multi-SSID step
// and hands over to the real write driver, and the text the device flashed
// equals the hand-written text byte for byte: 11g moved from "AP Repeater"
// to "normal" keeping "both", the 11a secondary on key slot 2 without
// security under 11a's WPA2-Personal, and the rogue keys as the page shows
// them.
#include <string>

#include "ConfigFormE2E.h"

namespace {

const char kDeviceText[] =
    "KXR-5640AP\r\n"
    "ip=127.0.0.2\r\n"
    "mask=255.0.0.0\r\n"
    "80211a_ap_mode=normal\r\n"
    "80211g_ap_mode=repeater\r\n"
    "80211a_radio_wave=enable\r\n"
    "80211g_radio_wave=enable\r\n"
    "80211a_supera=disable\r\n"
    "80211g_superg=disable\r\n"
    "80211a_ssid=\"main-a\"\r\n"
    "80211g_ssid=\"main-g\"\r\n"
    "80211a_auth_type=wpa2-psk\r\n"
    "80211a_cipher_type=aes\r\n"
    "80211a_passphrase=correct horse\r\n"
    "80211g_auth_type=both\r\n"
    "80211g_wep_status=enable\r\n"
    "80211g_active_key_index=1\r\n"
    "80211g_wep64_key=0x01 0x02 0x03 0x04 0x05\r\n"
    "80211a_multiple_ssid_state=enable\r\n"
    "80211g_multiple_ssid_state=enable\r\n"
    "80211g_vlan_state=disable\r\n"
    "80211a_mssid_secondary1_para=enable \"a1\" open enable 1 1 2 64 0x0B 0x0B 0x0B 0x0B 0x0B 1\r\n"
    "rogue_ap_bsstype=infrastructure\r\n"
    "rogue_ap_band=9\r\n"
    "rogue_ap_security=33\r\n";

class ApplyMssidE2E : public ConfigFormE2E {
 protected:
  void TearDown() override {
    Config_KXR_3460 = saved;
    ConfigFormE2E::TearDown();
  }

  TConfig_KXR_3460* saved = Config_KXR_3460;
};

TEST_F(ApplyMssidE2E, TheDeviceGetsTheReconciledConfiguration) {
  if (!StartWithText(kDeviceText)) return;
  Config_KXR_3460 = config.get();
  ReadDevice();
  ASSERT_EQ(config->CBox11gAPMode->Text(), "AP Repeater");
  ASSERT_EQ(config->CBox11gAuthType->Text(), "Both");
  ASSERT_EQ(config->CBox11aAuthType->Text(), "WPA2-Personal");
  ASSERT_TRUE(config->ChkMultiSSIDver->Checked());
  // A band that is no access point is not offered Multi-SSID: the load
  // shows 11a alone. The user asks for both bands.
  ASSERT_TRUE(config->R11a->Checked());
  config->Rboth->SetChecked(true);

  // The rogue page: Ad Hoc (which takes the WPA choices away), all bands.
  config->RBtnAPHoc->SetChecked(true);
  config->ChkBand11b->SetChecked(true);
  // The device text holds no DHCP pool settings: their group is left out.
  config->ChkDynaPool->SetChecked(false);
  prompter.Clear();

  config->BtnWriteConfigClick(config->BtnWriteConfig);
  EXPECT_EQ(prompter.Texts(),
            (std::vector<std::string>{
                "If MSSID is enable ,after reboot,AP mode will be set 'Access Point'. ",
                "WPA or PSK will use key slot 2 and 3.Other Multiple SSID which uses WEP key 2 "
                "and 3 will be set to no security"}));
  ASSERT_TRUE(ApSim::PumpUntil([&] { return Status(1) == "OK"; }, 20000)) << Status(1);
  const std::string flashed =
      sim.State(SimMac(1)).value("config").toString().toLatin1().toStdString();
  const std::string want =
      "KXR-5640AP\r\n"
      "ip =127.0.0.2\r\n"
      "mask =255.0.0.0\r\n"
      "dhcp_client_status =disable\r\n"
      "11a_11b_connection =disable\r\n"
      "80211a_auth_type =wpa2-psk\r\n"
      "80211a_ssid =\"main-a\"\r\n"
      "80211a_unipkt_sta2sta =disable\r\n"
      "80211a_broadpkt_ap2sta =disable\r\n"
      "80211a_active_key_index =1\r\n"
      "80211a_radio_wave =enable\r\n"
      "80211a_wep64_key =keep 0x00 0x00 0x00 0x00\r\n"
      "80211a_wep64_key =keep 0x00 0x00 0x00 0x00\r\n"
      "80211a_wep64_key =keep 0x00 0x00 0x00 0x00\r\n"
      "80211a_wep64_key =keep 0x00 0x00 0x00 0x00\r\n"
      "80211a_ap_mode =normal\r\n"
      "80211a_supera =disable\r\n"
      "80211a_passphrase =\"correct horse\"\r\n"
      "80211a_cipher_type =aes\r\n"
      "80211g_rate =auto\r\n"
      "80211g_ssid =\"main-g\"\r\n"
      "80211g_active_key_index =1\r\n"
      "80211g_superg =disable\r\n"
      "80211g_radio_wave =enable\r\n"
      "80211g_auth_type =both\r\n"
      "80211g_wep_status =Enable\r\n"
      "80211g_wep64_key =0x01 0x02 0x03 0x04 0x05\r\n"
      "80211g_wep64_key =keep 0x00 0x00 0x00 0x00\r\n"
      "80211g_wep64_key =keep 0x00 0x00 0x00 0x00\r\n"
      "80211g_wep64_key =keep 0x00 0x00 0x00 0x00\r\n"
      "80211g_ap_mode =normal\r\n"
      "80211g_cipher_type =wep\r\n"
      "dhcps_status =disable\r\n"
      "auto_diversity =disable\r\n"
      "auto_diversity =disable\r\n"
      "sntp_server_ip =0.0.0.0\r\n"
      "sntp_tzone_idx =0\r\n"
      "dhcps_static_entry =clear 0 0 0 0 0 0 0\r\n"
      "wds_client_supported=enable\r\n"
      "wds_sitesurvey11a_supported=enable\r\n"
      "wds_sitesurvey11g_supported=enable\r\n"
      "mssid_vlanid_supported=enable\r\n"
      "smtp_status=enable\r\n"
      "sntp_daylight_saving=0\r\n"
      "rogue_ap_bsstype=ad_hoc\r\n"
      "rogue_ap_band=13\r\n"
      "rogue_ap_security=1\r\n"
      "remote_log_state=enable\r\n"
      "log_server_ip=\r\n"
      "80211a_mssid_secondary1_para=enable \"a1\" open disable 1 1 1\r\n"
      "80211a_mssid_secondary2_para=disable\r\n"
      "80211a_mssid_secondary3_para=disable\r\n"
      "80211a_mssid_secondary4_para=disable\r\n"
      "80211a_mssid_secondary5_para=disable\r\n"
      "80211a_mssid_secondary6_para=disable\r\n"
      "80211a_mssid_secondary7_para=disable\r\n"
      "80211g_mssid_secondary1_para=disable\r\n"
      "80211g_mssid_secondary2_para=disable\r\n"
      "80211g_mssid_secondary3_para=disable\r\n"
      "80211g_mssid_secondary4_para=disable\r\n"
      "80211g_mssid_secondary5_para=disable\r\n"
      "80211g_mssid_secondary6_para=disable\r\n"
      "80211g_mssid_secondary7_para=disable\r\n"
      "80211a_multiple_ssid_state=enable\r\n"
      "80211g_multiple_ssid_state=enable\r\n"
      "80211g_vlan_state=disable\r\n"
      "80211a_master_vlan_id=\r\n"
      "80211g_master_vlan_id=\r\n"
      "telnet_option=disable\r\n"
      "ssh_option=disable\r\n";
  EXPECT_EQ(flashed, want);
}

}  // namespace
