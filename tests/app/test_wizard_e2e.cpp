// The setup wizard end to end against simulated devices: the Wizard button
// reads the first device's configuration through the real queue and TFTP
// server, the pages are filled, Finish writes every selected device, and
// each device receives exactly the text written here by hand. With a new
// password and ApplyReset on, the restart is signed with it.
#include "ExecFixture.h"
#include "app/MainConfigHost.h"
#include "config/Envelope.h"
#include "wizard/wizard.h"

namespace {

// The configuration the simulated devices send.
const char* const kDeviceConfig =
    "KXR-5640AP\n"
    "Country = US\n"
    "80211a_ap_mode = normal\n"
    "80211a_supera = disable\n"
    "80211a_channellist = 36,40,44,48,52,56\n"
    "80211g_ap_mode = normal\n"
    "80211g_superg = disable\n"
    "80211g_channellist = 1,2,3,4,5,6,7,8,9,10,11\n"
    "80211g_channel_scan = disable\n";

// What each device receives for the pages filled below.
const char* const kExpected =
    "KXR-5640AP\r\n"
    "80211g_channel =6\r\n"
    "80211g_ssid =\"hall g\"\r\n"
    "80211g_wep_status =Enable\r\n"
    "80211g_wep64_key =keep 0x00 0x00 0x00 0x00\r\n"
    "80211a_channel =40\r\n"
    "80211a_ssid =\"hall a\"\r\n"
    "80211a_wep_status =Enable\r\n"
    "80211a_wep64_key =0x0A 0x1B 0x2C 0x3D 0x4E\r\n"
    "80211a_passphrase =\r\n"
    "80211g_passphrase =\"correct horse\"\r\n"
    "80211a_group_key_update_interval =\r\n"
    "80211g_group_key_update_interval =3600\r\n"
    "80211a_cipher_type =\r\n"
    "80211g_cipher_type =\r\n"
    "password =n3w\r\n"
    "80211a_auth_type = open\r\n"
    "80211a_ap_mode =normal\r\n"
    "80211g_auth_type = wpa-psk\r\n"
    "80211g_ap_mode =normal\r\n"
    "80211a_active_key_index=1\r\n"
    "80211g_active_key_index=1\r\n";

class WizardE2E : public ExecFixture {
 protected:
  void StartDevices(int count, const std::vector<std::pair<int, QJsonObject>>& faults = {}) {
    StartWith(count, faults);
    if (HasFatalFailure() || IsSkipped()) return;
    for (int n = 1; n <= count; ++n)
      ASSERT_TRUE(sim.Update(SimMac(n), QJsonObject{{"config", kDeviceConfig}}));
    wizard = std::make_unique<TWizardForm1930>();
    WizardForm1930 = wizard.get();
    // The wizard reads through the main window, as start-up wires it.
    InstallMainConfigHost();
    const InstallKeys& k = DefaultInstallKeys();
    SetEnvelopeKeys(k.envelopeKey, k.envelopeIv);
  }

  void TearDown() override {
    RemoveMainConfigHost();
    WizardForm1930 = nullptr;
    wizard.reset();
    ExecFixture::TearDown();
  }

  void Next() {
    const int page = wizard->WizardControl->PageIndex();
    wizard->btNext->Click();
    ASSERT_EQ(wizard->WizardControl->PageIndex(), page + 1)
        << (prompter.Count() ? prompter.Last().text : "");
  }

  std::unique_ptr<TWizardForm1930> wizard;
};

TEST_F(WizardE2E, WizardButtonPagesAndFinishWriteEveryDevice) {
  StartDevices(2);
  if (HasFatalFailure() || IsSkipped()) return;
  form->ApplyReset = true;
  form->TB_WizardClick();
  ASSERT_EQ(Status(1), "OK");
  ASSERT_TRUE(wizard->isVisible());
  EXPECT_EQ(wizard->CBoxChannel11a->Items(),
            (std::vector<std::string>{"36", "40", "44", "48", "52", "56"}));
  EXPECT_EQ(wizard->CBoxChannel11a->Text(), "52");
  EXPECT_EQ(wizard->CBoxChannel11g->Text(), "6");
  EXPECT_EQ(WizardCountry, "US");
  // The device's file was enciphered in place once loaded.
  std::string plain;
  EXPECT_TRUE(OpenEnvelope(ReadText(dir.Path() + "Config/Temp/" + SimMac(1) + ".RD"), &plain));

  Next();
  wizard->EdPassword->SetText("n3w");
  wizard->EdVfPassword->SetText("n3w");
  Next();
  wizard->EdSSID11a->SetText("hall a");
  wizard->CBoxChannel11a->SetItemIndex(1);
  Next();
  wizard->RB_wep11a->SetChecked(true);
  wizard->EdFirstKey11a->SetEditText("0A 1B 2C 3D 4E");
  Next();
  wizard->EdSSID11g->SetText("hall g");
  Next();
  wizard->RB_wpapsk11g->SetChecked(true);
  wizard->EdPassPhrase11g->SetText("correct horse");
  wizard->Edupdateinterval11g->SetText("3600");
  Next();
  ASSERT_EQ(wizard->btNext->Caption(), "&Finish");

  // The configuration form opened an enciphered file meanwhile.
  const std::string saved = dir.Path() + "Config/saved.cfg";
  ASSERT_TRUE(WriteProtectedLines(saved, {"KXR-5640AP", "device_name = x"}));
  TListBox scratch(nullptr, "LBoxScratch");
  ASSERT_EQ(OpenProtectedFile(&scratch, saved), 0);
  ASSERT_TRUE(LastLoadDeciphered);

  prompter.Clear();
  const int since = sim.NextEvent();
  wizard->btNext->Click();
  EXPECT_FALSE(wizard->isVisible());
  ASSERT_GE(prompter.Count(), 1u);
  EXPECT_EQ(prompter.Calls()[0].text,
            "After AP reboot, please input new password in system setting!");
  EXPECT_EQ(prompter.Calls()[0].caption, "warning");
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Status(n), "OK");
    EXPECT_EQ(sim.State(SimMac(n)).value("config").toString().toStdString(), kExpected);
    // The restart, signed with the new password, was taken.
    EXPECT_FALSE(sim.WaitEvent("restart", SimMac(n), since, 5000).isEmpty());
    const std::string wr = dir.Path() + "Config/Temp/" + SimMac(n) + ".WR";
    ASSERT_TRUE(OpenEnvelope(ReadText(wr), &plain)) << "the written file is enciphered";
    EXPECT_EQ(plain, kExpected);
  }
  EXPECT_EQ(form->AccessPassword, "pw") << "the main window keeps its password";
}

TEST_F(WizardE2E, SilentDeviceOpensNoWizard) {
  StartDevices(1, {{1, QJsonObject{{"silent", true}}}});
  if (HasFatalFailure() || IsSkipped()) return;
  form->ConfigUploadTime = 100;
  form->TB_WizardClick();
  EXPECT_EQ(Status(1), "No Response!");
  EXPECT_FALSE(wizard->isVisible());
  EXPECT_FALSE(FileExists(dir.Path() + "Config/Temp/" + SimMac(1) + ".RD"));
}

}  // namespace
