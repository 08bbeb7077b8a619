// The System setting dialog: what it shows, Default, OK's checks and writes
// through the recording prompter, the password field, and the System button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/System.h"
#include "common/Ini.h"
#include "common/InstallSettings.h"
#include "config/DeviceRows.h"
#include "platform/Paths.h"
#include "platform/Timer.h"
#include "platform/Wait.h"
#include "support/Fixtures.h"
#include "support/RecordingPrompter.h"

namespace {

// The text ends inside [System], so whatever a test appends becomes keys of that section. The
// [Main Form] part stands in for foreign content that a write must leave as it is.
constexpr const char* kIniPrologue = "[Main Form]\r\nCaption=x\r\n[System]\r\n";

// SystemForm is a global that Open creates on first use and then reuses, so a test that calls Open
// in a loop works on one form with fresh file contents each round.
class SystemDialog : public testing::Test {
 protected:
  void SetUp() override {
    SetExeDirForTesting(dir_.Path());
    main_.ExeDir = dir_.Path();
    CurrentCountryId.clear();
  }
  // The form was built on &main_, so it goes here, while main_ still exists; the members are
  // destroyed only after TearDown. The exe folder and the country are globals too and would
  // otherwise leak into the next test.
  void TearDown() override {
    delete SystemForm;
    SetExeDirForTesting("");
    CurrentCountryId.clear();
  }
  // Loads the file, then opens the dialog (shown, not modal) on it.
  TSystemForm& Open(const std::string& section = "") {
    // The file has to be complete before LoadSettings reads it, and the settings loaded before the
    // dialog shows them.
    WriteText(Ini(), kIniPrologue + section);
    main_.LoadSettings();
    if (SystemForm == nullptr) SystemForm = new TSystemForm(&main_);
    SystemForm->Show();
    SystemForm->activateWindow();
    // Waits up to 100 x 10 ms for the window to become active, because the Focused() checks depend
    // on it. Running out of time is no failure here; it shows up later in those checks.
    for (int i = 0; i < 100 && !SystemForm->isActiveWindow(); ++i) PumpFor(10);
    return *SystemForm;
  }
  std::string Ini() const { return dir_.File("system.ini"); }
  // The fallback "(absent)" keeps a missing key apart from one stored with an empty value.
  std::string Value(const std::string& key) const {
    return TvIni(Ini()).ReadString("System", key, "(absent)");
  }
  TempDir dir_;
  TMainForm main_;
  RecordingPrompter prompter_;
};

// The expected lists in the tests rely on this order: reboot time is second, client info and site
// survey are twelfth and thirteenth, the refresh interval is last. The password edit and the auto
// refresh box are left out and checked on their own.
std::vector<std::string> EditTexts(TSystemForm& f) {
  std::vector<std::string> texts;
  for (TEdit* e : {f.EdHelmSetTimeout, f.EdRebootTime, f.EdConfigUploadTime, f.EdConfigDownloadTime,
                   f.EdConfigFlashUpdateTime, f.EdFactoryResetTime, f.EdFWDownloadTime,
                   f.EdFWFlashUpdateTime, f.EdTimingTolerance, f.EdDiscoveryTimeout,
                   f.EdDiscoveryRetry, f.EdClientInfoGetTime, f.EdSiteSurveyGetTime, f.EdInterval})
    texts.push_back(e->Text());
  return texts;
}

}  // namespace

// Nearly every value differs from the others, so two edits wired to each other's setting would
// show up in the list. Only 7 occurs twice, for the first and the last edit.
TEST_F(SystemDialog, ShowsTheSettingsInSeconds) {
  TSystemForm& f = Open(
      "HelmSetTimeout=7\r\nRebootTime=90\r\nConfigUploadTime=31\r\nConfigDownloadTime=32\r\n"
      "ConfigFlashUpdateTime=61\r\nFactoryResetTime=62\r\nFWDownloadTime=63\r\n"
      "FWFlashUpdateTime=71\r\nTimingTolerance=4\r\nDiscoveryTimeout=9\r\nDiscoveryRetry=3\r\n"
      "ClinetInfoTime=2\r\nSiteSurveyTime=12\r\nAutoRefresh=0\r\nRefreshInterval=7\r\n" +
      std::string("HelmWirelessAP=") +
      EncryptToHex("hidden", DefaultInstallKeys().passwordKeyTable) + "\r\n");
  EXPECT_EQ(f.Caption(), "System setting");
  EXPECT_EQ(EditTexts(f), (std::vector<std::string>{"7", "90", "31", "32", "61", "62", "63", "71",
                                                    "4", "9", "3", "2", "12", "7"}));
  EXPECT_EQ(f.EdHelmPassword->Text(), "hidden");
  EXPECT_EQ(f.EdHelmPassword->PasswordChar(), '*');
  EXPECT_EQ(f.EdHelmPassword->MaxLength(), 12);
  EXPECT_FALSE(f.CheBoxAutoReresh->Checked());
  EXPECT_FALSE(f.EdInterval->Enabled());
  f.CheBoxAutoReresh->SetChecked(true);
  EXPECT_TRUE(f.EdInterval->Enabled());
  EXPECT_EQ(f.FindControl("EdClientInfoGetTime"), f.EdClientInfoGetTime);
  // The number rules are attached: typing keeps only what a whole number allows.
  f.EdDiscoveryRetry->SetText("");
  f.EdDiscoveryRetry->SetFocus();
  // TypeChar goes through the edit's input rule: 'a' is dropped and '2' stays. SetText does not,
  // which is how other tests get letters into these edits.
  for (char c : std::string("a2")) f.EdDiscoveryRetry->TypeChar(c);
  EXPECT_EQ(f.EdDiscoveryRetry->Text(), "2");
  EXPECT_EQ(f.BtnParamDefault->Hint(), "Set parameters to default values");
}

// The country match is case-sensitive: "eu" gives 180 for both reboot and factory reset, while
// "EU" falls back to the general defaults, here 60 for factory reset and the file's own
// DefRebootTime of 40 for reboot.
TEST_F(SystemDialog, DefaultSetsEditsAndWritesNothing) {
  const struct {
    const char* country;
    const char* reboot;
    const char* factory;
  } cases[] = {{"CountryId=eu\r\n", "180", "180"},
               {"CountryId=EU\r\nDefRebootTime=40\r\n", "40", "60"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.country);
    TSystemForm& f = Open(c.country);
    f.EdHelmPassword->SetText("keep");
    f.EdClientInfoGetTime->SetText("9");
    f.EdSiteSurveyGetTime->SetText("8");
    const std::string before = ReadText(Ini());
    f.BtnParamDefault->Click();
    // The 9 and 8 set above survive, as does the password: Default has no value for these three.
    // The interval becomes 5.
    EXPECT_EQ(EditTexts(f), (std::vector<std::string>{"5", c.reboot, "30", "30", "60", c.factory,
                                                      "60", "70", "5", "5", "1", "9", "8", "5"}));
    EXPECT_EQ(f.EdHelmPassword->Text(), "keep");
    EXPECT_TRUE(f.CheBoxAutoReresh->Checked());
    EXPECT_EQ(ReadText(Ini()), before);
  }
}

// RefreshInterval is already in the file, so its value is replaced where it stands; the missing
// keys follow in the order OK writes them. "07" comes back as 7 because the number is stored, not
// the typed text.
TEST_F(SystemDialog, OkWritesEveryKeyInOrderAndReloads) {
  TSystemForm& f = Open("RefreshInterval=9\r\n");
  f.EdHelmSetTimeout->SetText("8");
  f.EdDiscoveryRetry->SetText("2");
  f.EdClientInfoGetTime->SetText("07");
  f.EdInterval->SetText("4");
  f.EdHelmPassword->SetText("n3w-pass");
  f.BtnParamOK->Click();
  // The streamed text is evaluated only when the check fails, and then at least one prompt exists,
  // so index 0 is valid.
  EXPECT_EQ(prompter_.Count(), 0u) << prompter_.Texts()[0];
  EXPECT_EQ(f.ModalResult(), mrOk);
  const std::string hex = EncryptToHex("n3w-pass", DefaultInstallKeys().passwordKeyTable);
  EXPECT_EQ(ReadText(Ini()),
            std::string(kIniPrologue) +
                "RefreshInterval=4\r\nHelmSetTimeout=8\r\nRebootTime=50\r\n"
                "ConfigUploadTime=30\r\nConfigDownloadTime=30\r\nConfigFlashUpdateTime=60\r\n"
                "HelmWirelessAP=" +
                hex +
                "\r\nFactoryResetTime=60\r\nFWDownloadTime=60\r\n"
                "FWFlashUpdateTime=70\r\nTimingTolerance=5\r\nDiscoveryTimeout=5\r\n"
                "DiscoveryRetry=2\r\nClinetInfoTime=7\r\nSiteSurveyTime=8\r\nAutoRefresh=1\r\n");
  EXPECT_EQ(ReadText(Ini()).find("n3w-pass"), std::string::npos);
  // The main window took the new values at once.
  EXPECT_EQ(main_.HelmSetTimeout, 800);
  // Times are held in hundredths of a second: 7 s becomes 700. The refresh interval is in minutes
  // and the timer in milliseconds, so 4 becomes 4 x 60000 = 240000.
  EXPECT_EQ(main_.ClinetInfoTime, 700);
  EXPECT_EQ(main_.AccessPassword, "n3w-pass");
  EXPECT_EQ(main_.Timer1->Interval(), 240000);
}

TEST_F(SystemDialog, OkWithAutoRefreshOffKeepsTheStoredInterval) {
  TSystemForm& f = Open("AutoRefresh=1\r\nRefreshInterval=9\r\n");
  f.CheBoxAutoReresh->SetChecked(false);
  f.EdInterval->SetText("abc");  // not checked when auto refresh is off
  f.BtnParamOK->Click();
  EXPECT_EQ(prompter_.Count(), 0u);
  EXPECT_EQ(Value("AutoRefresh"), "0");
  EXPECT_EQ(Value("RefreshInterval"), "9");
  EXPECT_FALSE(main_.Timer1->Enabled());
}

// 0 and 11 are the nearest values outside the range. Empty text and "x" get this same range
// message, not the "not a valid integer" one of the other fields.
TEST_F(SystemDialog, OkRefusesAnIntervalOutsideOneToTen) {
  for (const char* interval : {"0", "11", "", "x", "-1"}) {
    SCOPED_TRACE(interval);
    TSystemForm& f = Open();
    const std::string before = ReadText(Ini());
    // The interval is checked only while auto refresh is on.
    f.CheBoxAutoReresh->SetChecked(true);
    f.EdInterval->SetText(interval);
    prompter_.Clear();
    f.BtnParamOK->Click();
    ASSERT_EQ(prompter_.Count(), 1u);
    EXPECT_EQ(prompter_.Last().kind, RecordingPrompter::kShowMessage);
    EXPECT_EQ(prompter_.Last().text, "Please input value between 1-10. ");
    EXPECT_EQ(f.ModalResult(), mrNone);
    EXPECT_TRUE(f.EdInterval->Focused());
    EXPECT_EQ(ReadText(Ini()), before);
  }
}

// Every field is read before anything is written: the first field that is no
// whole number is named, gets the focus, and the file stays as it was.
TEST_F(SystemDialog, OkStopsAtTheFirstFieldThatIsNoNumber) {
  TSystemForm& f = Open("HelmWirelessAP=\r\n");
  const std::string before = ReadText(Ini());
  f.EdHelmPassword->SetText("typed");
  // Client info is read before site survey, so with both wrong only 'a1' is reported. The password
  // typed above would change the file if anything were written before all fields had passed.
  f.EdClientInfoGetTime->SetText("a1");
  f.EdSiteSurveyGetTime->SetText("b2");
  f.BtnParamOK->Click();
  ASSERT_EQ(prompter_.Count(), 1u);
  EXPECT_EQ(prompter_.Last().caption, "Error");
  EXPECT_EQ(prompter_.Last().text, "'a1' is not a valid integer value");
  EXPECT_TRUE(f.EdClientInfoGetTime->Focused());
  EXPECT_EQ(f.ModalResult(), mrNone);
  EXPECT_EQ(ReadText(Ini()), before);

  f.EdClientInfoGetTime->SetText("6");
  prompter_.Clear();
  f.BtnParamOK->Click();
  ASSERT_EQ(prompter_.Count(), 1u);
  EXPECT_EQ(prompter_.Last().text, "'b2' is not a valid integer value");
  EXPECT_TRUE(f.EdSiteSurveyGetTime->Focused());
  EXPECT_EQ(ReadText(Ini()), before);
}

TEST_F(SystemDialog, WriteFailureIsShownAndTheDialogStaysOpen) {
  TSystemForm& f = Open();
  // A folder where the file should be: every write fails.
  ASSERT_EQ(std::remove(Ini().c_str()), 0);
  // MakeDirs puts a folder at the path of system.ini itself. Exactly one message is expected, so
  // OK has to stop at the first failed write instead of reporting each key.
  ASSERT_TRUE(MakeDirs(Ini()));
  f.BtnParamOK->Click();
  ASSERT_EQ(prompter_.Count(), 1u);
  EXPECT_EQ(prompter_.Last().caption, "Error");
  EXPECT_EQ(prompter_.Last().text, "(TvCommon) Fail to write value in ini file(" + Ini() + ")!");
  EXPECT_EQ(f.ModalResult(), mrNone);
}

// Cancel does not take the typed password back: the main window goes on using "new" while the file
// still holds the old one.
TEST_F(SystemDialog, TypedPasswordIsUsedAtOnceButStoredOnlyByOk) {
  const std::string stored = EncryptToHex("old", DefaultInstallKeys().passwordKeyTable);
  TSystemForm& f = Open("HelmWirelessAP=" + stored + "\r\n");
  EXPECT_EQ(main_.AccessPassword, "old");
  f.EdHelmPassword->SetText("new");
  EXPECT_EQ(main_.AccessPassword, "new");
  f.BtnParamCancel->Click();
  EXPECT_EQ(main_.AccessPassword, "new");
  EXPECT_EQ(Value("HelmWirelessAP"), stored);
}

TEST_F(SystemDialog, SystemButtonShowsOneDialogModally) {
  WriteText(Ini(), kIniPrologue);
  main_.LoadSettings();
  std::vector<int> results;
  TSystemForm* first = nullptr;
  for (int round = 0; round < 2; ++round) {
    // TB_SystemClick blocks until the dialog closes, so the answer is queued first and runs inside
    // the dialog's event loop. The locals it captures by reference are still in scope then.
    QTimer::singleShot(0, &main_, [&] {
      ASSERT_NE(SystemForm, nullptr);
      ASSERT_TRUE(SystemForm->Modal());
      if (first == nullptr) first = SystemForm;
      // The second round must meet the same object: closing the dialog does not destroy it.
      EXPECT_EQ(SystemForm, first);
      (round == 0 ? SystemForm->BtnParamCancel : SystemForm->BtnParamOK)->Click();
      results.push_back(SystemForm->ModalResult());
    });
    main_.TB_SystemClick();
  }
  EXPECT_EQ(results, (std::vector<int>{mrCancel, mrOk}));
  EXPECT_EQ(Value("HelmSetTimeout"), "5");
}
