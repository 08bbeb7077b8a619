// The secondary SSIDs of a device end to end: the simulated device uploads
// a text (USEASCII) with secondaries on both radios, one of them Personal
// with a blank in its pass phrase, through the real queue and TFTP server
// (operations 16 and 7); on the Multi-SSID page the administrator edits
// one, adds one and deletes one; the form writes the file for the device
// row, which the device fetches and flashes (operations 14 and 19). The
// device's Multi-SSID lines equal the hand-written ones byte for byte.
#include <QApplication>
#include <algorithm>

#include "ExecFixture.h"
#include "app/CmdExec.h"
#include "app/MainConfigHost.h"
#include "config/Convert.h"
#include "config/Envelope.h"
#include "configform/KXR_3460.h"

namespace {

// A text in the decimal-code form.
std::string Codes(const char* text) { return EncodeDecimalCodes(text); }

std::string DeviceText() {
  return "KXR-5640AP\n"
         "USEASCII\n"
         "mssid_vlanid_supported=enable\n"
         "80211a_ap_mode=normal\n"
         "80211g_ap_mode=normal\n"
         "80211a_supera=disable\n"
         "80211g_superg=disable\n"
         "80211a_ssid=\"" +
         Codes("main-a") +
         "\"\n"
         "80211g_ssid=\"" +
         Codes("main-g") +
         "\"\n"
         "80211a_auth_type=open\n"
         "80211a_wep_status=disable\n"
         "80211g_auth_type=open\n"
         "80211g_wep_status=disable\n"
         "80211a_multiple_ssid_state=enable\n"
         "80211g_multiple_ssid_state=enable\n"
         "80211g_vlan_state=disable\n"
         "80211a_master_vlan_id=1\n"
         "80211g_master_vlan_id=1\n"
         "80211a_mssid_secondary1_para=enable \"" +
         Codes("guest") +
         "\" open disable 1 1 1\n"
         "80211a_mssid_secondary3_para=enable \"" +
         Codes("lab") +
         "\" open disable 2 1 0\n"
         "80211g_mssid_secondary2_para=enable \"" +
         Codes("cafe") + "\" wpa2-psk enable 1 1 aes \"" + Codes("pass phrase") + "\" 1\n";
}

class MssidE2E : public ExecFixture {
 protected:
  void TearDown() override {
    if (form) form->ConfigForm = nullptr;
    config.reset();
    RemoveMainConfigHost();
    ExecFixture::TearDown();
  }
  void Choose(TComboBox* box, const std::string& item) {
    const int i = box->IndexOf(item);
    ASSERT_GE(i, 0) << box->Name() << " lacks " << item;
    box->ChooseByUser(i);
  }
  std::unique_ptr<TConfig_KXR_3460> config;
};

TEST_F(MssidE2E, EditedAddedAndDeletedSecondariesReachTheDevice) {
  StartWith(1);
  if (HasFatalFailure() || IsSkipped()) return;
  ASSERT_TRUE(sim.Update(SimMac(1), QJsonObject{{"config", QString::fromLatin1(DeviceText())}}));
  InstallMainConfigHost();
  config = std::make_unique<TConfig_KXR_3460>();
  form->ConfigForm = config.get();

  const std::string rd = dir.Path() + "Config/Temp/" + SimMac(1) + ".RD";
  SetRowStatus(rows[0], kStatusTakesPart);
  queue->Enqueue(opReadConfig, rows[0], Ticks(form->ConfigUploadTime, form->TimingTolerance),
                 {"pw", rd});
  queue->Enqueue(opLoadConfig, rows[0], 0, {rd});
  queue->RunQueue();
  ASSERT_EQ(Status(1), "OK");
  ASSERT_EQ(config->LVMultiSSID->ItemCount(), 5);

  // The Personal secondary loads whole, its blank kept.
  Choose(config->CBoxBand, "802.11g");
  Choose(config->CBoxMIndex, "MSSID2");
  EXPECT_EQ(config->EdSSID->Text(), "cafe");
  EXPECT_EQ(config->Ed11gMPassPhrase->Text(), "pass phrase");

  // Edited: 11a MSSID3 gets another SSID and broadcast.
  Choose(config->CBoxBand, "802.11a");
  Choose(config->CBoxMIndex, "MSSID3");
  config->EdSSID->SetText("lab 2");
  Choose(config->CBSSIDbroadcast, "Enable");
  config->BtnAddMSSIDClick(config->BtnAddMSSID);
  // Added: 11g MSSID5, Enterprise is not offered while 11g is Open.
  Choose(config->CBoxBand, "802.11g");
  Choose(config->CBoxMIndex, "MSSID5");
  config->EdSSID->SetText("new one");
  Choose(config->CBoxMSecru, "WPA-Personal");
  config->Ed11gMPassPhrase->SetText(" two blanks ");
  Choose(config->CBox11gMCipherType, "TKIP");
  Choose(config->CBSSIDbroadcast, "Enable");
  config->BtnAddMSSIDClick(config->BtnAddMSSID);
  // Deleted: 11a MSSID1.
  for (int i = 0; i < config->LVMultiSSID->ItemCount(); ++i) {
    TListItem* row = config->LVMultiSSID->Item(i);
    row->SetSelected(row->Caption() == "MSSID1" && row->SubItem(1) == "11a");
  }
  config->BtnDeleteMSSIDClick(config->BtnDeleteMSSID);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{});

  const std::string wr = dir.Path() + "Config/Temp/" + SimMac(1) + ".WR";
  ASSERT_EQ(config->WriteConfigFile(rows[0], wr), 0);
  SetRowStatus(rows[0], kStatusTakesPart);
  queue->Enqueue(opWriteConfig, rows[0], Ticks(form->ConfigDownloadTime, form->TimingTolerance),
                 {"pw", wr});
  queue->Enqueue(opFlashConfig, rows[0], 0, {"pw"});
  queue->Enqueue(opDelay, nullptr, 100);
  queue->RunQueue();

  std::string flashed;
  ASSERT_TRUE(ApSim::PumpUntil(
      [&] {
        flashed = sim.State(SimMac(1)).value("config").toString().toLatin1().toStdString();
        return flashed.find("80211g_mssid_secondary7_para") != std::string::npos;
      },
      5000))
      << flashed;
  std::vector<std::string> mssid;
  for (const std::string& line : SplitTextLines(flashed)) {
    if (line.find("_mssid_secondary") != std::string::npos &&
        line.find("_para") != std::string::npos)
      mssid.push_back(line);
  }
  const std::vector<std::string> expected = {
      "80211a_mssid_secondary1_para=disable",
      "80211a_mssid_secondary2_para=disable",
      "80211a_mssid_secondary3_para=enable \"108 097 098 032 050 \" open disable 2 1 1",
      "80211a_mssid_secondary4_para=disable",
      "80211a_mssid_secondary5_para=disable",
      "80211a_mssid_secondary6_para=disable",
      "80211a_mssid_secondary7_para=disable",
      "80211g_mssid_secondary1_para=disable",
      "80211g_mssid_secondary2_para=enable \"099 097 102 101 \" wpa2-psk enable 1 1 aes \"112 097 "
      "115 115 032 112 104 114 097 115 101 \" 1",
      "80211g_mssid_secondary3_para=disable",
      "80211g_mssid_secondary4_para=disable",
      "80211g_mssid_secondary5_para=enable \"110 101 119 032 111 110 101 \" wpa-psk enable 1 1 "
      "tkip \"032 116 119 111 032 098 108 097 110 107 115 032 \" 1",
      "80211g_mssid_secondary6_para=disable",
      "80211g_mssid_secondary7_para=disable",
  };
  EXPECT_EQ(mssid, expected) << flashed;
  auto has = [&](const char* line) {
    const std::vector<std::string> all = SplitTextLines(flashed);
    return std::find(all.begin(), all.end(), line) != all.end();
  };
  EXPECT_TRUE(has("80211a_multiple_ssid_state=enable"));
  EXPECT_TRUE(has("80211g_multiple_ssid_state=enable"));
}

}  // namespace
