// Apply end to end against simulated devices on loopback: the read driver
// brings a device's configuration into the real form through the queue and
// the TFTP server; the form, shown modally, is edited on several pages and
// Apply is pressed; the write driver sends the file. What the simulated
// device flashed equals the hand-written expected text byte for byte, the
// ".WR" file is enciphered afterwards, the form is closed and the row reads
// "OK". A stop sends nothing; with two rows selected both devices get their
// file.
#include "ExecFixture.h"
#include "app/MainConfigHost.h"
#include "config/EditConstraintExt.h"
#include "config/Envelope.h"
#include "configform/KXR_3460.h"

namespace {

std::string DataFile(const std::string& name) {
  return ReadText(SourceDir() + "/tests/configform/data/" + name);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The Apply test's device, on the simulator's loopback network.
std::string DeviceText(int n) {
  std::string text = DataFile("apply_device.txt");
  text = Replace(text, "ip=192.168.10.2\n", "ip=" + SimIp(n) + "\n");
  text = Replace(text, "mask=255.255.255.0\n", "mask=255.0.0.0\n");
  return Replace(text, "gateway=192.168.10.1\n", "gateway=127.0.0.1\n");
}

class ApplyE2E : public ExecFixture {
 protected:
  void Start(int count) {
    StartWith(count);
    if (HasFatalFailure() || IsSkipped()) return;
    for (int n = 1; n <= count; ++n) {
      const QJsonObject fields{{"config", QString::fromLatin1(DeviceText(n))},
                               {"results", QJsonObject{{"sntp_list", "zones\n"}}}};
      ASSERT_TRUE(sim.Update(SimMac(n), fields));
    }
    savedForm = Config_KXR_3460;
    config = std::make_unique<TConfig_KXR_3460>();
    Config_KXR_3460 = config.get();
    InstallMainConfigHost();
  }
  void TearDown() override {
    RemoveMainConfigHost();
    if (form) form->ConfigForm = nullptr;
    Config_KXR_3460 = savedForm;
    config.reset();
    ExecFixture::TearDown();
  }

  void WhenModal(std::function<void()> action) {
    WhenShownModal(config.get(), [this, action] {
      ++modalRuns;
      action();
    });
  }
  void Focus(TControl* c) {
    c->SetFocus();
    ASSERT_TRUE(ApSim::PumpUntil([&] { return c->Focused(); }, 5000)) << c->Name();
  }
  void Type(TCustomEdit* edit, const std::string& text) {
    edit->SelectAll();
    for (char c : text) edit->TypeChar(c);
  }
  // Edits on several pages, the last one typed into the 11a pass phrase and
  // never left before Apply. Several devices share no name: their mode
  // leaves the name alone.
  void Edit() {
    TConfig_KXR_3460& f = *config;
    f.PageConfig->SetActivePage(f.TabShtComm);
    if (f.EdDeviceName->Enabled()) {
      Focus(f.EdDeviceName);
      Type(f.EdDeviceName, "roof");
      Focus(f.EdPublicstream);  // leaving the device name stores it
    }
    f.PageConfig->SetActivePage(f.TabShtWireless);
    Focus(f.Ed11bSSid);
    Type(f.Ed11bSSid, "attic");
    Focus(f.Ed11bBconInterval);
    // The 11g key slot 1 as an ASCII key.
    f.CBox11gWepKeyAH1->SelectByText("ASCII");
    f.EditConstraints->SetHexMode(false);
    f.EditConstraints->SetByteMask(f.Ed11gWepKey1, ' ', 5);
    f.Ed11gWepKey1->SetText("k e y 4 2");
    // The dynamic pool's range, never left.
    f.EdDynaRange->SetText("20");
    // Rogue detection of WEP and WPA2-Personal networks.
    f.ChkSecurityWep->SetChecked(true);
    f.ChkSecuritywpa2psk->SetChecked(true);
    f.PageConfig->SetActivePage(f.TabShtSecurity);
    Focus(f.Ed11aPassPhrase);
    Type(f.Ed11aPassPhrase, "typed and never left");
  }
  // The read driver shows the form; it is edited and Apply pressed, which
  // passes every check.
  void ReadEditAndApply() {
    WhenModal([&] {
      Edit();
      config->BtnWriteConfig->Click();
    });
    form->TB_ConfigUpdateClick();
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{});
  }
  std::string Flashed(int n) {
    return sim.State(SimMac(n)).value("config").toString().toLatin1().toStdString();
  }
  std::string WrFile(int n) { return dir.Path() + "Config/Temp/" + SimMac(n) + ".WR"; }
  std::string Plain(const std::string& file) {
    std::string plain;
    return OpenEnvelope(ReadText(file), &plain) ? plain : "(not enciphered)";
  }
  int EventsOf(int n, const char* kind) {
    int count = 0;
    for (const QJsonValue& e : sim.Events(0, SimMac(n)))
      if (e.toObject().value("kind").toString() == kind) ++count;
    return count;
  }

  TConfig_KXR_3460* savedForm = nullptr;
  std::unique_ptr<TConfig_KXR_3460> config;
  int modalRuns = 0;
};

TEST_F(ApplyE2E, EditedConfigurationReachesTheDeviceByteForByte) {
  Start(1);
  if (HasFatalFailure() || IsSkipped()) return;
  ReadEditAndApply();
  ASSERT_EQ(modalRuns, 1);
  const std::string expected = DataFile("apply_written.txt");
  EXPECT_EQ(Flashed(1), expected);
  EXPECT_EQ(Plain(WrFile(1)), expected) << "enciphered once the device fetched it";
  EXPECT_FALSE(config->isVisible());
  EXPECT_EQ(Status(1), "OK");
}

TEST_F(ApplyE2E, StopSendsNothing) {
  Start(1);
  if (HasFatalFailure() || IsSkipped()) return;
  int requestsBefore = -1;
  std::vector<std::string> messages;
  WhenModal([&] {
    requestsBefore = Requests(1);
    config->Ed11gRadiusPort->SetText("0");
    prompter.Clear();
    config->BtnWriteConfig->Click();
    messages = prompter.Texts();
    EXPECT_TRUE(config->isVisible()) << "the form stays open";
    config->Close();
  });
  form->TB_ConfigUpdateClick();
  ASSERT_EQ(modalRuns, 1);
  EXPECT_EQ(messages, std::vector<std::string>{"The range of Radius Port is (1-65535)"});
  EXPECT_EQ(Requests(1), requestsBefore) << "no request after the stop";
  EXPECT_FALSE(FileExists(WrFile(1)));
  EXPECT_EQ(Flashed(1), DeviceText(1));
}

TEST_F(ApplyE2E, TwoSelectedDevicesEachGetTheirFile) {
  Start(2);
  if (HasFatalFailure() || IsSkipped()) return;
  ReadEditAndApply();
  ASSERT_EQ(modalRuns, 1);
  const std::string expected =
      Replace(DataFile("apply_written.txt"), "device_name =\"roof\"", "device_name =\"hall\"");
  EXPECT_EQ(Flashed(1), expected);
  EXPECT_EQ(Flashed(2), Replace(expected, "ip =127.0.0.2", "ip =127.0.0.3"));
  EXPECT_EQ(Status(1), "OK");
  EXPECT_EQ(Status(2), "OK");
  EXPECT_EQ(EventsOf(1, "ip_changed") + EventsOf(2, "ip_changed"), 0) << "no Set IP";
}

}  // namespace
