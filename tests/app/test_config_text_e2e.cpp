// A device's configuration text end to end: the simulated device uploads its
// text through the real queue and TFTP server (operations 16 and 7) into the
// configuration form; an SSID is typed and left; the form writes the file
// for the device row and the device fetches and flashes it (operations 14
// and 19). The text the simulator flashed equals the hand-written expected
// text byte for byte.
#include <QApplication>

#include "ExecFixture.h"
#include "app/CmdExec.h"
#include "app/MainConfigHost.h"
#include "config/Envelope.h"
#include "configform/KXR_3460.h"

namespace {

std::string DataFile(const std::string& name) {
  return ReadText(SourceDir() + "/tests/configform/data/" + name);
}

class ConfigTextE2E : public ExecFixture {
 protected:
  void TearDown() override {
    if (form) form->ConfigForm = nullptr;
    config.reset();
    RemoveMainConfigHost();
    ExecFixture::TearDown();
  }
  std::unique_ptr<TConfig_KXR_3460> config;
};

TEST_F(ConfigTextE2E, DeviceTextThroughTheFormAndBack) {
  StartWith(1);
  if (HasFatalFailure() || IsSkipped()) return;
  ASSERT_TRUE(sim.Update(
      SimMac(1), QJsonObject{{"config", QString::fromLatin1(DataFile("device_text.txt"))}}));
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
  std::string plain;
  EXPECT_TRUE(OpenEnvelope(ReadText(rd), &plain)) << "the uploaded text is enciphered on disk";
  EXPECT_EQ(config->EdDeviceName->Text(), "hall");
  EXPECT_EQ(config->Ed11aSSid->Text(), "lab");
  EXPECT_EQ(config->LVMultiSSID11g->ItemCount(), 3);  // its Primary and two secondaries

  // The user types an 802.11a SSID and leaves the edit.
  config->Show();
  config->activateWindow();
  ASSERT_TRUE(ApSim::PumpUntil([&] { return config->isActiveWindow(); }, 5000));
  config->PageConfig->SetActivePage(config->TabShtWireless);
  config->Ed11aSSid->SetFocus();
  ASSERT_TRUE(ApSim::PumpUntil([&] { return config->Ed11aSSid->Focused(); }, 5000));
  config->Ed11aSSid->SetText("new");
  config->Ed11aBconInterval->SetFocus();
  ASSERT_TRUE(ApSim::PumpUntil([&] { return config->Ed11aBconInterval->Focused(); }, 5000));
  EXPECT_EQ(config->BindingList->Values("80211a_ssid"), "new");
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

  // The hand-written text with the typed SSID in its decimal codes.
  std::string expected = DataFile("written_for_device.txt");
  const std::string before = "80211a_ssid =\"108 097 098 \"\r\n";
  const size_t at = expected.find(before);
  ASSERT_NE(at, std::string::npos);
  expected.replace(at, before.size(), "80211a_ssid =\"110 101 119 \"\r\n");
  ASSERT_TRUE(ApSim::PumpUntil(
      [&] {
        return sim.State(SimMac(1)).value("config").toString() == QString::fromLatin1(expected);
      },
      5000))
      << sim.State(SimMac(1)).value("config").toString().toStdString();
  EXPECT_EQ(sim.State(SimMac(1)).value("config").toString().toLatin1().toStdString(), expected);
  EXPECT_TRUE(OpenEnvelope(ReadText(wr), &plain)) << "enciphered once the device fetched it";
  EXPECT_EQ(plain, expected);
}

}  // namespace
