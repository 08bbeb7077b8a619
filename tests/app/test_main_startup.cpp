/*
 * Runs start-up and shutdown inside the test process and follows them through a trace hook, which
 * records the name of each step and can throw at a chosen one. CreateProgramForms sets the global
 * form pointers, Close on the main window stops the running parts, and DestroyProgramForms then
 * frees the forms and clears the pointers. The fixture redirects process-wide state such as the
 * program folder, the endpoints and the terminate flag before a test and resets it afterwards.
 * Messages are collected by a recording prompter, so the tests can count and read them.
 */
#include <sys/stat.h>
// Start-up and shutdown in one process: the forms and the steps of the main
// window's creation in their order, what they leave behind, the TFTP
// start-failure path, a failing step that does not stop start-up, and the
// order of close and destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppTerminate.h"
#include "app/CheckFormUnit.h"
#include "app/CmdQueue.h"
#include "app/Main.h"
#include "app/ProgramEnv.h"
#include "app/Startup.h"
#include "common/ErrorTexts.h"
#include "config/Config.h"
#include "config/ConfigHost.h"
#include "configform/KXR_3460.h"
#include "helm/HELMRequest.h"
#include "helm/TFTPServer.h"
#include "platform/Paths.h"
#include "platform/UdpSocket.h"
#include "support/Fixtures.h"
#include "support/RecordingPrompter.h"
#include "ui/Application.h"
#include "wizard/wizard.h"

namespace {

// Compared whole with the recorded trace, so a step that is added, dropped or moved in start-up
// needs the same change here.
const std::vector<std::string> kCreateSteps = {
    "Create:MainForm",
    "Title",
    "ProgramFolder",
    "FormTexts",
    "ErrorTexts",
    "TftpServer",
    "CommandQueue",
    "DiscoveryClient",
    "DefaultDevice",
    "DiscoveryTable",
    "ClearPassword",
    "Settings",
    "ShowButtons",
    "ExistColumn",
    "DeviceList",
    "VersionTexts",
    "Create:Config_KXR_3460",
    "Create:CheckForm",
    "Create:SetIPForm",
    "Create:WizardForm1930",
};

const std::vector<std::string> kCloseSteps = {"Close:ProgressForm", "Close:DeleteIpConfig",
                                              "Close:StopTftpServer", "Close:SaveDeviceList"};

// The forms go in the reverse order of their creation, the main window last of them, and the list
// of configuration forms after that.
const std::vector<std::string> kDestroySteps = {"Free:WizardForm1930", "Free:SetIPForm",
                                                "Free:CheckForm",      "Free:Config_KXR_3460",
                                                "Free:MainForm",       "Destroy:FreeConfigForms"};

class StartupTest : public testing::Test {
 protected:
  void SetUp() override {
    SetExeDirForTesting(dir_.Path());
    ProgramEndpoints endpoints;
    endpoints.TftpPort = 0;  // an ephemeral port: never the machine's port 69
    SetEndpointsForTesting(endpoints);
    ResetTerminateForTesting();
    Application().SetTitle(kApplicationTitle);
    InstallExceptionDisplay();
    // Outdated texts are planted so that the tests can tell that start-up replaced them.
    VersionText = "Version 1.0";
    ReleaseText = "(R03 2005/04/30)";
    SetStartupTrace([this](const std::string& step) {
      // Recorded before the throw, so a failing step still appears in the trace and the full list
      // can be expected even then.
      steps_.push_back(step);
      if (step == failAt_) throw Exception("step failed: " + step);
    });
  }
  void TearDown() override {
    // Covers tests that leave their forms alive; one that destroyed them itself has a null
    // MainForm by now.
    if (MainForm) DestroyProgramForms();
    // The hook captures this fixture, so it must be removed before the fixture is destroyed.
    SetStartupTrace({});
    SetEndpointsForTesting(ProgramEndpoints());
    SetExeDirForTesting("");
    ResetTerminateForTesting();
  }
  std::vector<std::string> StepsAfter(const std::string& first) const {
    std::vector<std::string> out;
    bool on = false;
    for (const auto& s : steps_) {
      if (s == first) on = true;
      if (on) out.push_back(s);
    }
    return out;
  }

  TempDir dir_;
  RecordingPrompter prompter_;
  std::vector<std::string> steps_;
  std::string failAt_;
};

TEST_F(StartupTest, FormsAndCreationStepsInOrderAndTheirResults) {
  // Planted values, which start-up must overwrite with the default address and an empty password.
  DefaultHELMDevice = {"001122334455", "left over"};
  CreateProgramForms();
  EXPECT_EQ(steps_, kCreateSteps);
  // The message is evaluated only when the check fails, and then there is at least one text for
  // front() to return.
  EXPECT_EQ(prompter_.Count(), 0u) << prompter_.Texts().front();

  ASSERT_NE(MainForm, nullptr);
  EXPECT_NE(Config_KXR_3460, nullptr);
  ASSERT_NE(CheckForm, nullptr);
  EXPECT_NE(WizardForm1930, nullptr);
  EXPECT_EQ(CheckForm->Caption(), "Tarvel Fernway Multiple Norvane ");
  EXPECT_FALSE(CheckForm->isVisible());
  EXPECT_FALSE(Config_KXR_3460->isVisible());
  EXPECT_FALSE(WizardForm1930->isVisible());

  EXPECT_EQ(MainForm->Caption(), "Tarvel Skylark Twinwave Norvane");
  EXPECT_EQ(Application().Title(), MainForm->Caption()) << "the title follows the caption";
  EXPECT_EQ(MainForm->ExeDir, dir_.Path());
  struct stat st {};
  ASSERT_EQ(stat((dir_.Path() + "Config/Temp").c_str(), &st), 0) << "the exchange folder exists";
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(MainForm->ConfigForm, nullptr);
  EXPECT_EQ(MainForm->AccessPassword, "");
  EXPECT_EQ(DefaultHELMDevice.Mac, "FFFFFFFFFFFF");
  EXPECT_EQ(DefaultHELMDevice.Password, "");
  EXPECT_TRUE(MainForm->TB_Wizard->Visible());
  EXPECT_TRUE(MainForm->TB_Refresh->Visible());
  EXPECT_EQ(MainForm->DeviceListView->ColumnWidth(0), 40);
  EXPECT_EQ(VersionText, "Version 1.21");
  EXPECT_EQ(ReleaseText, "(R03 2006/11/10)");
  ASSERT_NE(MainForm->TftpServer, nullptr);
  EXPECT_TRUE(MainForm->TftpServer->IsStarted());
  EXPECT_FALSE(TerminateRequested());
  ASSERT_NE(ConfigForms, nullptr);
  EXPECT_EQ(ConfigForms->size(), 2u);  // the configuration form and the wizard
}

TEST_F(StartupTest, CloseThenDestroyInOrder) {
  CreateProgramForms();
  // Written after start-up, so its absence below is the work of Close. The name is relative and
  // resolves in the working folder, not explicitly in dir_.
  WriteText("ipconfig.tmp", "left over");
  steps_.clear();
  MainForm->Close();
  EXPECT_EQ(steps_, kCloseSteps);
  EXPECT_FALSE(FileExists("ipconfig.tmp"));
  // Close stops the server but leaves the main window and the server object alive; they go in
  // DestroyProgramForms.
  EXPECT_FALSE(MainForm->TftpServer->IsStarted());

  steps_.clear();
  DestroyProgramForms();
  EXPECT_EQ(steps_, kDestroySteps);
  EXPECT_EQ(MainForm, nullptr);
  EXPECT_EQ(Config_KXR_3460, nullptr);
  EXPECT_EQ(CheckForm, nullptr);
  EXPECT_EQ(WizardForm1930, nullptr);
  EXPECT_EQ(ConfigForms, nullptr);
}

TEST_F(StartupTest, ErrorTextsComeFromTheProgramFolder) {
  ASSERT_TRUE(MakeDirs(dir_.Path() + "errMSg"));
  std::string texts;
  // Nineteen texts, numbered 0 to 18, each followed by an empty line with CRLF endings. The file
  // must be there before the forms are created, because start-up reads it.
  for (int i = 0; i <= 18; ++i) texts += "replaced text " + std::to_string(i) + "\r\n\r\n";
  WriteText(dir_.Path() + "errMSg/common.err", texts);
  CreateProgramForms();
  // Checking both the first and the last entry would reveal texts that were shifted by one while
  // being read.
  EXPECT_EQ(CommonErrorMessage(0), "replaced text 0");
  EXPECT_EQ(CommonErrorMessage(18), "replaced text 18");
  CommonErrorTexts() = ErrorTextTable();  // later tests expect the built-in texts
}

TEST_F(StartupTest, TftpPortTakenShowsTheReasonAndEndsAfterStartUp) {
  // Binds a free port chosen by the system and keeps it until the test ends, so the server cannot
  // bind the same one.
  UdpSocket squatter;
  std::string error;
  ASSERT_TRUE(squatter.Open(0, 0, false, &error)) << error;
  ProgramEndpoints endpoints;
  endpoints.TftpPort = squatter.LocalPort();
  // Replaces the ephemeral port from SetUp; it has to happen before start-up opens the server.
  SetEndpointsForTesting(endpoints);

  CreateProgramForms();
  ASSERT_EQ(prompter_.Count(), 1u);
  EXPECT_EQ(prompter_.Last().kind, RecordingPrompter::kShowMessage);
  const std::string prefix = "[Tftp Server]Init Error:";
  EXPECT_EQ(prompter_.Last().text.rfind(prefix, 0), 0u) << prompter_.Last().text;
  EXPECT_GT(prompter_.Last().text.size(), prefix.size()) << "the reason follows";
  EXPECT_EQ(prompter_.Last().text.find(prefix + " "), std::string::npos) << "no blank between";
  // The failure only sets a request to end, which is why the remaining steps can still run.
  EXPECT_TRUE(TerminateRequested());
  EXPECT_EQ(steps_, kCreateSteps) << "every later step and form still runs";
  EXPECT_EQ(VersionText, "Version 1.21");
}

TEST_F(StartupTest, FailingStepIsShownAndStartUpGoesOn) {
  // Two steps within the main window's creation and one creation of another form, each made to
  // fail in a full start-up of its own.
  for (const char* step : {"Settings", "CommandQueue", "Create:Config_KXR_3460"}) {
    SCOPED_TRACE(step);
    failAt_ = step;
    steps_.clear();
    prompter_.Clear();
    CreateProgramForms();
    EXPECT_EQ(steps_, kCreateSteps);
    ASSERT_EQ(prompter_.Count(), 1u);
    EXPECT_EQ(prompter_.Last().text, std::string("step failed: ") + step);
    EXPECT_EQ(prompter_.Last().caption, "Tarvel Skylark Twinwave Norvane");
    // Unlike a taken TFTP port, a step that throws does not ask the program to end.
    EXPECT_FALSE(TerminateRequested());
    // The button is hidden in a bare main window, so start-up must have turned it on in spite of
    // the failure.
    EXPECT_TRUE(MainForm->TB_Wizard->Visible());
    // Clears the global form pointers so that the next round starts from nothing.
    DestroyProgramForms();
  }
}

TEST_F(StartupTest, ConfigurationFormsReachTheMainWindowThroughTheHost) {
  CreateProgramForms();
  TConfigHost* host = ConfigHost();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->ExeDir(), dir_.Path());
  MainForm->AccessPassword = "secret";
  MainForm->ConfigUploadTime = 3000.9f;  // ticks; a time-out is a whole number of them
  MainForm->TimingTolerance = 500;
  MainForm->DebugMode = true;
  EXPECT_EQ(host->AccessPassword(), "secret");
  // The fraction is cut off, not rounded: 3000.9 gives 3000, where rounding would give 3001.
  EXPECT_EQ(host->ConfigUploadTime(), 3000);
  EXPECT_EQ(host->TimingTolerance(), 500);
  EXPECT_TRUE(host->DebugMode());
  EXPECT_EQ(host->FirstSelectedRow(), nullptr);
  TListItem* row = MainForm->DeviceListView->AddItem();
  row->SetSelected(true);
  EXPECT_EQ(host->FirstSelectedRow(), row);
  // Counted first so that the check does not assume an empty queue: with n commands waiting, the
  // new one sits at index n.
  const size_t queued = GlobalCommandQueue->Count();
  host->Enqueue(opDelay, nullptr, 1, {});
  ASSERT_EQ(GlobalCommandQueue->Count(), queued + 1);
  EXPECT_EQ(GlobalCommandQueue->Peek(queued)->Op, opDelay);
  GlobalCommandQueue->Clear();
  // Destroyed here and not left to TearDown, so that the host can be seen to vanish along with the
  // main window.
  DestroyProgramForms();
  EXPECT_EQ(ConfigHost(), nullptr);
}

}  // namespace
