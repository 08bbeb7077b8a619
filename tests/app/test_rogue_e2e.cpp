// The rogue AP page's operations end to end: a simulated device on
// loopback gets the requests through the real command queue, uploads its
// lists to the real TFTP server, and the load commands fill the form's two
// lists. What the device recorded, the rows shown and the device row's
// Status are checked; so are a silent device, a device whose radios are off
// and one that uploads nothing after an earlier detection.
#include <string>
#include <vector>

#include "ExecFixture.h"
#include "app/MainConfigHost.h"
#include "configform/KXR_3460.h"

namespace {

// Lines of a rogue AP or AP list file: the SSID in decimal codes, the
// BSSID, then encryption, channel, BSS type, band code and security code.
const char kRogueList[] =
    "Rogue list\n"
    "\"116 101 115 116 \" 00:11:22:33:44:01 1 36 1 0 5\n"
    "\"097 098 \" 00:11:22:33:44:02 0 6 2 3 1\n"
    "\"120 \" 00:11:22:33:44:03 1 11 1 2 3\n";
const char kApList[] =
    "AP list\n"
    "\"111 119 110 \" 00:11:22:33:44:09 1 40 1 0 5\n";

class RogueE2E : public ExecFixture {
 protected:
  void Start(const std::vector<std::pair<int, QJsonObject>>& faults = {}) {
    LastRogueListUsed = 0;
    StartWith(1, faults);
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(sim.Update(SimMac(1), QJsonObject{{"results", QJsonObject{
                                                                  {"rogue_list", kRogueList},
                                                                  {"ap_list", kApList},
                                                              }}}));
    InstallMainConfigHost();
    config = std::make_unique<TConfig_KXR_3460>();
    form->ConfigForm = config.get();
  }
  void TearDown() override {
    LastRogueListUsed = 0;
    if (form) form->ConfigForm = nullptr;
    config.reset();
    RemoveMainConfigHost();
    ExecFixture::TearDown();
  }

  std::string Setting(int id) {
    const QJsonObject settings = sim.State(SimMac(1)).value("settings").toObject();
    return settings.value("1/" + QString::number(id)).toString().toStdString();
  }
  static std::vector<std::string> Ssids(const TListView* view) {
    std::vector<std::string> out;
    for (int i = 0; i < view->ItemCount(); ++i) out.push_back(view->Item(i)->Caption());
    return out;
  }
  std::string Temp(const std::string& name) { return dir.Path() + "Config/Temp/" + name; }

  // A detection that fills the rogue list, as every later step starts.
  void Detect() {
    config->RBtnAPBss->SetChecked(true);
    for (TCheckBox* b : {config->ChkBand11a, config->ChkBand11g, config->ChkSecurityOff,
                         config->ChkSecuritywpa2psk})
      b->SetChecked(true);
    config->BtnRogueAPDetectClick(config->BtnRogueAPDetect);
  }

  std::unique_ptr<TConfig_KXR_3460> config;
};

TEST_F(RogueE2E, DetectSendsTheFilterAndShowsTheDevicesList) {
  Start();
  if (IsSkipped()) return;
  Detect();
  EXPECT_EQ(Status(1), "OK");
  EXPECT_EQ(Setting(18), "01") << "BSS type";
  EXPECT_EQ(Setting(19), "21") << "security 33";
  EXPECT_EQ(Setting(20), "09") << "band 9";
  EXPECT_EQ(Ssids(config->LVRogueAPList), (std::vector<std::string>{"test", "ab", "x"}));
  EXPECT_EQ(config->LVRogueAPList->Item(0)->SubItems(),
            (std::vector<std::string>{"00:11:22:33:44:01 ", "1", "36", "Infrastructure", "802.11a",
                                      "WPA2-Personal"}));
  EXPECT_EQ(config->LVAPList->ItemCount(), 0);
  EXPECT_FALSE(ProgressForm) << "the progress dialog is gone";
}

TEST_F(RogueE2E, AddSendsTheEntryNumberAndFillsBothLists) {
  Start();
  if (IsSkipped()) return;
  Detect();
  ASSERT_EQ(config->LVRogueAPList->ItemCount(), 3);
  config->LVRogueAPList->Item(2)->SetSelected(true);
  config->BtnRogueAPAddClick(config->BtnRogueAPAdd);
  EXPECT_EQ(Status(1), "OK");
  EXPECT_EQ(Setting(15), "03");
  EXPECT_EQ(Ssids(config->LVRogueAPList), (std::vector<std::string>{"test", "ab", "x"}));
  EXPECT_EQ(Ssids(config->LVAPList), (std::vector<std::string>{"own"}));
  EXPECT_EQ(ReadText(Temp("addtoroguelist")), kApList);
}

TEST_F(RogueE2E, DelFromTheApListAfterLeavingIt) {
  Start();
  if (IsSkipped()) return;
  Detect();
  config->LVRogueAPList->Item(2)->SetSelected(true);
  config->BtnRogueAPAddClick(config->BtnRogueAPAdd);
  ASSERT_EQ(config->LVAPList->ItemCount(), 1);
  // The device's AP list after the deletion.
  ASSERT_TRUE(sim.Update(SimMac(1), QJsonObject{{"results", QJsonObject{{"ap_list", "empty\n"}}}}));
  config->LVAPList->Item(0)->SetSelected(true);
  config->LVRogueAPListExit(config->LVAPList);
  config->BtnRogueAPDelClick(config->BtnRogueAPDel);
  EXPECT_EQ(Status(1), "OK");
  EXPECT_EQ(Setting(17), "01");
  EXPECT_EQ(config->LVAPList->ItemCount(), 0);
  EXPECT_EQ(ReadText(Temp("delfromaplist")), "empty\n");
  EXPECT_EQ(config->LVRogueAPList->ItemCount(), 3) << "the rogue list stays";
}

TEST_F(RogueE2E, ASilentDeviceLeavesTheClearedListEmpty) {
  Start();
  if (IsSkipped()) return;
  Detect();
  ASSERT_TRUE(sim.SetFaults(SimMac(1), QJsonObject{{"silent", true}}));
  config->LVRogueAPList->Item(0)->SetSelected(true);
  config->BtnRogueAPAddClick(config->BtnRogueAPAdd);
  EXPECT_EQ(Status(1), "No Response!");
  EXPECT_EQ(config->LVRogueAPList->ItemCount(), 0);
  EXPECT_EQ(config->LVAPList->ItemCount(), 0);
}

TEST_F(RogueE2E, RadiosOffRefusalLoadsNoOldList) {
  Start({{1, QJsonObject{{"result", 6}, {"result_on", QJsonArray{"set"}}}}});
  if (IsSkipped()) return;
  WriteText(Temp("rogueAP"), kRogueList);  // a list of an earlier detection
  Detect();
  EXPECT_TRUE(LogHas(SimMac(1) +
                     "11a/11g Radio has been turned off,the Rogue AP Detection will be invalid!"));
  EXPECT_TRUE(LogHas(SimMac(1) + " Detect file not exist!"));
  EXPECT_EQ(Status(1), "Unsuccess!");
  EXPECT_EQ(config->LVRogueAPList->ItemCount(), 0);
}

TEST_F(RogueE2E, ADeviceThatUploadsNothingNeverShowsTheOldListAsOk) {
  Start();
  if (IsSkipped()) return;
  Detect();
  ASSERT_EQ(Status(1), "OK");
  ASSERT_EQ(config->LVRogueAPList->ItemCount(), 3);
  // The device now refuses the detection and uploads nothing.
  ASSERT_TRUE(
      sim.SetFaults(SimMac(1), QJsonObject{{"result", 2}, {"result_on", QJsonArray{"set"}}}));
  Detect();
  EXPECT_EQ(Status(1), "No Response!");
  EXPECT_EQ(config->LVRogueAPList->ItemCount(), 0);
  EXPECT_FALSE(FileExists(Temp("rogueAP"))) << "the earlier list was deleted before the request";
}

}  // namespace
