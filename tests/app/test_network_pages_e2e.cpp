// The network pages end to end: a simulated device's text with access
// control lists, a dynamic pool entry and static pool entries (one with an
// all-zero MAC address, one decimal-coded) is read into the configuration
// form by the Configuration button's read driver; on the shown form the
// test edits the lists, the static pool and the dynamic pool and turns one
// radio's access control off; the write driver sends the file, and the text
// the simulated device flashed equals a hand-written text byte for byte.
#include <QApplication>
#include <QTimer>
#include <functional>
#include <string>

#include "ExecFixture.h"
#include "app/MainConfigHost.h"
#include "configform/KXR_3460.h"
#include "configform/StaticPool.h"
#include "platform/Wait.h"

namespace {

class NetworkPagesE2E : public ExecFixture {
 protected:
  bool StartWithText(const std::string& text) {
    StartWith(1);
    if (HasFatalFailure() || IsSkipped()) return false;
    EXPECT_TRUE(sim.Update(SimMac(1), QJsonObject{{"config", QString::fromLatin1(text)},
                                                  {"results", QJsonObject{{"sntp_list", ""}}}}));
    savedForm = Config_KXR_3460;
    config = std::make_unique<TConfig_KXR_3460>();
    Config_KXR_3460 = config.get();
    InstallMainConfigHost();
    return !HasFailure();
  }
  void TearDown() override {
    RemoveMainConfigHost();
    if (form) form->ConfigForm = nullptr;
    Config_KXR_3460 = savedForm;
    config.reset();
    ExecFixture::TearDown();
  }

  // The read driver; edit runs on the shown form, then the form hands its
  // settings to the write driver as Apply does once its checks passed.
  void ReadEditWrite(const std::function<void()>& edit) {
    bool shown = false;
    auto* timer = new QTimer(form.get());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, form.get(), [this, timer, edit, &shown] {
      if (!config->Modal()) return;
      timer->stop();
      timer->deleteLater();
      shown = true;
      config->activateWindow();
      ApSim::PumpUntil([&] { return config->isActiveWindow(); }, 5000);
      edit();
      config->Hide();
      form->WriteConfigToDevices("upconfig");
      config->Close();
    });
    timer->start();
    form->TB_ConfigUpdateClick();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Status(1), "OK");
  }
  std::string Flashed() {
    return sim.State(SimMac(1)).value("config").toString().toLatin1().toStdString();
  }

  void Focus(TControl* c) {
    c->SetFocus();
    ASSERT_TRUE(ApSim::PumpUntil([&] { return c->Focused(); }, 5000)) << c->Name();
  }
  void Page(TTabSheet* page) {
    config->PageConfig->SetActivePage(page);
    ProcessMessages();
  }
  void Type(TCustomEdit* edit, const std::string& text) {
    for (char c : text) edit->TypeChar(c);
  }
  // Edit of a static pool row, the dialog changed by fill and confirmed.
  void EditStaticRow(int row, const std::function<void(TStaticPoolForm&)>& fill) {
    config->LVStaticPool->ClearSelection();
    config->LVStaticPool->Item(row)->SetSelected(true);
    QTimer::singleShot(0, config.get(), [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = dynamic_cast<TStaticPoolForm*>(w); d && d->Modal()) {
          fill(*d);
          d->BtnOK->Click();
        }
      }
    });
    config->BtnStaticPoolEdit->Click();
    // The form is the active window again, as when the dialog closes on
    // screen.
    config->activateWindow();
    ASSERT_TRUE(ApSim::PumpUntil([&] { return config->isActiveWindow(); }, 5000));
  }

  TConfig_KXR_3460* savedForm = nullptr;
  std::unique_ptr<TConfig_KXR_3460> config;
};

const char kDevice[] =
    "KXR-5640AP\r\n"
    "USEASCII\r\n"
    "80211a_acl_mode=allow\r\n"
    "80211a_acl_mac_add=00:11:22:33:44:01\r\n"
    "80211a_acl_mac_add=00:11:22:33:44:02\r\n"
    "80211g_acl_mode=deny\r\n"
    "80211g_acl_mac_add=00:11:22:33:44:0A\r\n"
    "dhcps_status=enable\r\n"
    "dhcps_dynamic_entry=192.168.10.100 255.255.255.0 192.168.10.1 50 3600 192.168.10.5 0.0.0.0 "
    "\"104 111 109 101 \" enable\r\n"
    "dhcps_static_entry=192.168.10.20 255.255.255.0 192.168.10.1 192.168.10.5 0.0.0.0 "
    "\"112 099 \" 00:11:22:33:44:77 enable\r\n"
    "dhcps_static_entry=192.168.10.21 255.255.255.0 192.168.10.1 192.168.10.5 0.0.0.0 \"\" "
    "00:00:00:00:00:00 enable\r\n"
    "dhcps_static_entry=192.168.10.22 255.255.255.0 192.168.10.1 0.0.0.0 0.0.0.0 \"\" "
    "00:11:22:33:44:88 disable\r\n";

}  // namespace

TEST_F(NetworkPagesE2E, ListsAndPoolsReachTheDevice) {
  if (!StartWithText(kDevice)) return;
  ReadEditWrite([&] {
    TConfig_KXR_3460& f = *config;
    EXPECT_EQ(f.LB11aAclMac->Items(),
              (std::vector<std::string>{"00:11:22:33:44:01", "00:11:22:33:44:02"}));
    EXPECT_EQ(f.CBox11aAclMode->Text(), "Accept");
    EXPECT_EQ(f.CBox11bAclMode->Text(), "Reject");
    ASSERT_EQ(f.LVStaticPool->ItemCount(), 2) << "the all-zero MAC is no row";
    EXPECT_EQ(f.LVStaticPool->Item(0)->Caption(), "00:11:22:33:44:77");
    EXPECT_EQ(f.EdDynaDomainName->Text(), "home");

    // 802.11a: one address typed and added, one deleted.
    Page(f.TabShtFilters);
    Focus(f.Ed11aAclMac);
    f.Ed11aAclMac->SetSelStart(0);
    Type(f.Ed11aAclMac, "001122334403");
    f.Btn11aAclMacAdd->Click();
    f.Ed11aAclMac->SetEditText("00:11:22:33:44:01");
    f.Btn11aAclMacDel->Click();
    // 802.11g: access control off.
    Focus(f.CBox11bAclMode);
    f.CBox11bAclMode->ChooseByUser(f.CBox11bAclMode->IndexOf("Disable"));
    Focus(f.Ed11aAclMac);

    // Static pool: the coded entry's client gets a new domain and is turned
    // off, at its own address; the last entry goes.
    Page(f.TabShtDHCP);
    EditStaticRow(0, [](TStaticPoolForm& d) {
      d.DomainName->SetText("ab");
      d.CBoxStatus->SelectByText("OFF");
    });
    f.LVStaticPool->ClearSelection();
    f.LVStaticPool->Item(1)->SetSelected(true);
    f.BtnStaticPoolDel->Click();

    // Dynamic pool: a range of 20, stored on leaving the field.
    Focus(f.EdDynaRange);
    f.EdDynaRange->SelectAll();
    Type(f.EdDynaRange, "20");
    Focus(f.EdLeaseTime);
  });
  EXPECT_EQ(Flashed(),
            "KXR-5640AP\r\n"
            "USEASCII\r\n"
            "dhcp_client_status =disable\r\n"
            "11a_11b_connection =disable\r\n"
            "80211a_unipkt_sta2sta =disable\r\n"
            "80211a_broadpkt_ap2sta =disable\r\n"
            "80211a_wep64_key =keep 0x00 0x00 0x00 0x00\r\n"
            "80211a_wep64_key =keep 0x00 0x00 0x00 0x00\r\n"
            "80211a_wep64_key =keep 0x00 0x00 0x00 0x00\r\n"
            "80211a_wep64_key =keep 0x00 0x00 0x00 0x00\r\n"
            "80211a_acl_mode =allow\r\n"
            "80211g_wep64_key =keep 0x00 0x00 0x00 0x00\r\n"
            "80211g_wep64_key =keep 0x00 0x00 0x00 0x00\r\n"
            "80211g_wep64_key =keep 0x00 0x00 0x00 0x00\r\n"
            "80211g_wep64_key =keep 0x00 0x00 0x00 0x00\r\n"
            "80211g_acl_mode =disable\r\n"
            "dhcps_status =enable\r\n"
            "dhcps_dynamic_entry =192.168.10.100 255.255.255.0 192.168.10.1 20 3600 192.168.10.5 "
            "0.0.0.0 \"104 111 109 101 \" enable\r\n"
            "auto_diversity =disable\r\n"
            "auto_diversity =disable\r\n"
            "sntp_tzone_idx =0\r\n"
            "dhcps_static_entry =clear 0 0 0 0 0 0 0\r\n"
            "dhcps_static_entry =192.168.10.20 255.255.255.0 192.168.10.1 192.168.10.5 0.0.0.0 "
            "\"097 098 \" 00:11:22:33:44:77 disable\r\n"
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
            "ssh_option=disable\r\n"
            // The 802.11a list as edited; none for 802.11g, whose access
            // control is off.
            "80211a_acl_clr =\r\n"
            "80211a_acl_mac_add =00:11:22:33:44:02\r\n"
            "80211a_acl_mac_add =00:11:22:33:44:03\r\n");
}

// A pool without a first address is written with an empty first field;
// read back, every field lands in its own control again.
TEST_F(NetworkPagesE2E, ADynamicEntryWithoutItsFirstAddressReadsBack) {
  const std::string entry =
      " 255.255.255.0 192.168.10.1 10 600 192.168.10.5 192.168.10.6 \"lan\" disable";
  if (!StartWithText("KXR-5640AP\r\ndhcps_dynamic_entry =" + entry + "\r\n")) return;
  ReadEditWrite([&] {
    TConfig_KXR_3460& f = *config;
    EXPECT_EQ(f.DynaIP->Text(), "");
    EXPECT_EQ(f.DynaSubMask->Text(), "255.255.255.0");
    EXPECT_EQ(f.DynaGateway->Text(), "192.168.10.1");
    EXPECT_EQ(f.EdDynaRange->Text(), "10");
    EXPECT_EQ(f.EdLeaseTime->Text(), "600");
    EXPECT_EQ(f.DynaDNS->Text(), "192.168.10.5");
    EXPECT_EQ(f.DynaWins->Text(), "192.168.10.6");
    EXPECT_EQ(f.EdDynaDomainName->Text(), "lan");
    EXPECT_EQ(f.CBoxDynaStatus->Text(), "OFF");
    // Leaving a pool field rebuilds the same entry.
    Page(f.TabShtDHCP);
    Focus(f.EdLeaseTime);
    Focus(f.EdDynaRange);
    EXPECT_EQ(f.EdDynaPool->Text(), entry);
  });
  const std::string flashed = Flashed();
  EXPECT_NE(flashed.find("\r\ndhcps_dynamic_entry =" + entry + "\r\n"), std::string::npos)
      << flashed;
}
