// The security settings of a device end to end: the simulated device
// uploads a text with 64-, 128- and 152-bit WEP keys, kept and "empty" key
// slots, pass phrases and a RADIUS secret through the real queue and TFTP
// server (operations 16 and 7); the administrator leaves the active key's
// edit as the device sent it; the form writes the file for the device row,
// which the device fetches and flashes (operations 14 and 19). The device
// gets every one of those lines back byte for byte.
#include <QApplication>
#include <algorithm>

#include "ExecFixture.h"
#include "app/CmdExec.h"
#include "app/MainConfigHost.h"
#include "config/Envelope.h"
#include "configform/KXR_3460.h"

namespace {

const char kDeviceText[] =
    "KXR-5640AP\n"
    "80211a_auth_type=open\n"
    "80211a_wep_status=enable\n"
    "80211a_active_key_index=4\n"
    "80211a_wep64_key=0x1a 0x2b 0x3c 0x4d 0x5e\n"
    "80211a_wep64_key=keep 0x00 0x00 0x00 0x00\n"
    "80211a_wep64_key=empty 0x00 0x00 0x00 0x00\n"
    "80211a_wep152_key=0xa0 0xa1 0xa2 0xa3 0xa4 0xa5 0xa6 0xa7 0xa8 0xa9 0xaa 0xab 0xac 0xad "
    "0xae 0xaf\n"
    "80211a_passphrase=\"band a phrase\"\n"
    "80211g_auth_type=wpa2-eap\n"
    "80211g_wep_status=disable\n"
    "80211g_active_key_index=1\n"
    "80211g_wep128_key=0x01 0x02 0x03 0x04 0x05 0x06 0x07 0x08 0x09 0x0a 0x0b 0x0c 0x0d\n"
    "80211g_wep64_key=empty 0x00 0x00 0x00 0x00\n"
    "80211g_passphrase=\"band g phrase\"\n"
    "80211g_radius_server=192.168.1.9\n"
    "80211g_radius_port=1812\n"
    "80211g_radius_secret=\"shared-secret\"\n";

// The lines the device must get back, as the writer spells them.
const char* const kExpectedLines[] = {
    "80211a_wep64_key =0x1A 0x2B 0x3C 0x4D 0x5E",
    "80211a_wep64_key =keep 0x00 0x00 0x00 0x00",
    "80211a_wep64_key =empty 0x00 0x00 0x00 0x00",
    "80211a_wep152_key =0xA0 0xA1 0xA2 0xA3 0xA4 0xA5 0xA6 0xA7 0xA8 0xA9 0xAA 0xAB 0xAC 0xAD "
    "0xAE 0xAF",
    "80211g_wep128_key =0x01 0x02 0x03 0x04 0x05 0x06 0x07 0x08 0x09 0x0A 0x0B 0x0C 0x0D",
    "80211g_wep64_key =empty 0x00 0x00 0x00 0x00",
    "80211a_passphrase =\"band a phrase\"",
    "80211g_passphrase =\"band g phrase\"",
    "80211g_radius_secret =\"shared-secret\"",
    "80211a_active_key_index =4",
    "80211a_auth_type =open",
    "80211g_auth_type =wpa2-eap",
};

class SecurityE2E : public ExecFixture {
 protected:
  void TearDown() override {
    if (form) form->ConfigForm = nullptr;
    config.reset();
    RemoveMainConfigHost();
    ExecFixture::TearDown();
  }
  std::unique_ptr<TConfig_KXR_3460> config;
};

TEST_F(SecurityE2E, KeysPassPhrasesAndSecretGoBackByteForByte) {
  StartWith(1);
  if (HasFatalFailure() || IsSkipped()) return;
  ASSERT_TRUE(sim.Update(SimMac(1), QJsonObject{{"config", QString::fromLatin1(kDeviceText)}}));
  InstallMainConfigHost();
  config = std::make_unique<TConfig_KXR_3460>();
  form->ConfigForm = config.get();

  // Operations 16 and 7: the device puts its text, the form loads it.
  const std::string rd = dir.Path() + "Config/Temp/" + SimMac(1) + ".RD";
  SetRowStatus(rows[0], kStatusTakesPart);
  queue->Enqueue(opReadConfig, rows[0], Ticks(form->ConfigUploadTime, form->TimingTolerance),
                 {"pw", rd});
  queue->Enqueue(opLoadConfig, rows[0], 0, {rd});
  queue->RunQueue();
  ASSERT_EQ(Status(1), "OK");
  EXPECT_EQ(config->Ed11aWepKey4toUser->Text(), "A0A1A2A3A4A5A6A7A8A9AAABACADAEAF");
  EXPECT_TRUE(config->TabSecServer->TabVisible());

  // The administrator goes through the active key's edit and leaves it.
  config->Show();
  config->activateWindow();
  ASSERT_TRUE(ApSim::PumpUntil([&] { return config->isActiveWindow(); }, 5000));
  config->PageConfig->SetActivePage(config->TabShtSecurity);
  config->PageControl1->SetPageIndex(0);
  config->Ed11aWepKey4toUser->SetFocus();
  ASSERT_TRUE(ApSim::PumpUntil([&] { return config->Ed11aWepKey4toUser->Focused(); }, 5000));
  config->CBox11aKeyIdx->SetFocus();
  ASSERT_TRUE(ApSim::PumpUntil([&] { return config->CBox11aKeyIdx->Focused(); }, 5000));
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{});
  config->hide();

  // The file for the device row, fetched (14) and flashed (19).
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
        return flashed.find("80211g_radius_secret") != std::string::npos;
      },
      5000))
      << flashed;
  const std::vector<std::string> lines = SplitTextLines(flashed);
  for (const char* expected : kExpectedLines) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
        << expected << "\n--- flashed:\n"
        << flashed;
  }
  // Key lines in the order of their slots.
  auto at = [&](const char* line) { return std::find(lines.begin(), lines.end(), line); };
  EXPECT_LT(at(kExpectedLines[0]), at(kExpectedLines[1]));
  EXPECT_LT(at(kExpectedLines[1]), at(kExpectedLines[2]));
  EXPECT_LT(at(kExpectedLines[2]), at(kExpectedLines[3]));
  EXPECT_LT(at(kExpectedLines[4]), at(kExpectedLines[5]));
}

}  // namespace
