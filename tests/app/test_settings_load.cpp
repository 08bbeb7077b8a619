// LoadSettings on the main window: fields, the refresh timer, the Retry
// column, the country, and the action-log lines of values that fall back.
#include <gtest/gtest.h>

#include <string>

#include "app/Main.h"
#include "common/InstallSettings.h"
#include "config/DeviceRows.h"
#include "platform/Paths.h"
#include "platform/Timer.h"
#include "support/Fixtures.h"
#include "ui/ListView.h"
#include "ui/StdControls.h"

namespace {

// One form serves all loads of a test, so a later Load also shows whether values left by an
// earlier one are replaced.
class LoadSettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    SetExeDirForTesting(dir_.Path());
    form_.ExeDir = dir_.Path();
    CurrentCountryId.clear();
  }
  void TearDown() override {
    SetExeDirForTesting("");
    CurrentCountryId.clear();
  }
  // The log is cleared before each load, so its line count concerns that load alone.
  void Load(const std::string& section) {
    WriteText(dir_.File("system.ini"), "[Main Form]\r\nCaption=x\r\n[System]\r\n" + section);
    form_.MO_ActionMessage->Clear();
    form_.LoadSettings();
  }
  std::string Log() const {
    std::string all;
    for (const auto& line : form_.MO_ActionMessage->Items()) all += line + "\n";
    return all;
  }
  TempDir dir_;
  TMainForm form_;
};

}  // namespace

TEST_F(LoadSettingsTest, WithoutSystemIniTheDefaultsApply) {
  // A stale password must be emptied, not kept, when the file has none. LoadSettings is called
  // directly because Load would create system.ini.
  form_.AccessPassword = "left over";
  form_.LoadSettings();
  EXPECT_EQ(form_.HelmSetTimeout, 500);
  EXPECT_EQ(form_.RebootTime, 5000);
  EXPECT_EQ(form_.ConfigUploadTime, 3000);
  EXPECT_EQ(form_.ClinetInfoTime, 600);
  // The Def values stay in seconds, whereas RebootTime above is the same 50 s in hundredths, 5000.
  EXPECT_EQ(form_.DefRebootTime, 50);
  EXPECT_EQ(form_.DefFactoryResetTime, 60);
  EXPECT_EQ(form_.DiscoveryRetry, 1);
  EXPECT_EQ(form_.AutoRefresh, 1);
  EXPECT_TRUE(form_.Filter);
  EXPECT_TRUE(form_.Verify);
  EXPECT_TRUE(form_.ApplyReset);
  EXPECT_FALSE(form_.DebugMode);
  EXPECT_EQ(form_.AccessPassword, "");
  EXPECT_TRUE(form_.Timer1->Enabled());
  EXPECT_EQ(form_.Timer1->Interval(), 60000);
  EXPECT_EQ(form_.DeviceListView->ColumnWidth(9), 0);
  EXPECT_EQ(form_.MO_ActionMessage->Count(), 0) << Log();
  // The folder was empty before, so it is loading the settings that creates the key file.
  EXPECT_TRUE(FileExists(dir_.File("norvane-keys.ini")));
  EXPECT_FALSE(FileExists(dir_.File("system.ini"))) << "reading never creates system.ini";
}

// Both values are compared with case: "eu" gives a reboot time of 180 s (18000), "EU" the usual 50
// s. The second load must also switch debug mode off again and set column 9 back to width 0.
TEST_F(LoadSettingsTest, CountryAndDebugKey) {
  Load("CountryId=eu\r\nquarnvek=R-Vemo\r\n");
  EXPECT_EQ(CurrentCountryId, "eu");
  EXPECT_EQ(form_.RebootTime, 18000);
  EXPECT_EQ(form_.DefFactoryResetTime, 180);
  EXPECT_TRUE(form_.DebugMode);
  EXPECT_EQ(form_.DeviceListView->ColumnWidth(9), 20);
  Load("CountryId=EU\r\nquarnvek=r-vemo\r\n");
  EXPECT_EQ(CurrentCountryId, "EU");
  EXPECT_EQ(form_.RebootTime, 5000);
  EXPECT_FALSE(form_.DebugMode);
  EXPECT_EQ(form_.DeviceListView->ColumnWidth(9), 0);
}

TEST_F(LoadSettingsTest, RefreshTimerFollowsAutoRefresh) {
  // Only 1 and 0 act on the timer. 1 enables it and sets the interval in minutes: 3 becomes 180000
  // ms, and 99999999, whose product does not fit an int, is capped at 2147483647. 0 disables it
  // but leaves the interval alone; 2 changes neither.
  const struct {
    const char* section;
    bool enabledBefore;
    int intervalBefore;
    bool enabled;
    int interval;
  } cases[] = {
      {"AutoRefresh=1\r\nRefreshInterval=3\r\n", false, 1000, true, 180000},
      {"AutoRefresh=0\r\nRefreshInterval=3\r\n", true, 1000, false, 1000},
      {"AutoRefresh=2\r\nRefreshInterval=3\r\n", false, 1234, false, 1234},  // left alone
      {"AutoRefresh=2\r\n", true, 4321, true, 4321},
      {"AutoRefresh=1\r\nRefreshInterval=0\r\n", false, 1000, true, 0},  // never fires
      {"AutoRefresh=1\r\nRefreshInterval=99999999\r\n", false, 1000, true, 2147483647},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    // The timer gets a known state before each load, so that "left alone" can be told from "set to
    // the default".
    form_.Timer1->SetEnabled(c.enabledBefore);
    form_.Timer1->SetInterval(c.intervalBefore);
    Load(c.section);
    EXPECT_EQ(form_.Timer1->Enabled(), c.enabled);
    EXPECT_EQ(form_.Timer1->Interval(), c.interval);
  }
}

// Start-up goes on past a bad value: it keeps its default, the keys after it
// are read, and the action log says what happened.
TEST_F(LoadSettingsTest, BadValuesAreLoggedAndStartupGoesOn) {
  const std::string hex = EncryptToHex("pw-1", DefaultInstallKeys().passwordKeyTable);
  Load("HelmSetTimeout=five\r\nSiteSurveyTime=9\r\nHelmWirelessAP=" + hex + "\r\n");
  EXPECT_EQ(form_.HelmSetTimeout, 500);
  EXPECT_EQ(form_.SiteSurveyTime, 900);
  EXPECT_EQ(form_.AccessPassword, "pw-1");
  ASSERT_EQ(form_.MO_ActionMessage->Count(), 1);
  EXPECT_NE(Log().find("HelmSetTimeout: \"five\" is not a whole number; the default 5 is used."),
            std::string::npos)
      << Log();

  // The last eight hex digits are swapped for others, so the value keeps its length but no longer
  // deciphers. The password of the previous load, "pw-1", must give way to an empty one, and
  // RefreshInterval after it is still read.
  Load("HelmWirelessAP=" + hex.substr(0, hex.size() - 8) + "63000000\r\nRefreshInterval=4\r\n");
  EXPECT_EQ(form_.AccessPassword, "");
  EXPECT_EQ(form_.RefreshInterval, 4);
  ASSERT_EQ(form_.MO_ActionMessage->Count(), 1);
  EXPECT_NE(Log().find("HelmWirelessAP does not decipher; the access password is empty."),
            std::string::npos)
      << Log();
  EXPECT_EQ(Log().find(hex.substr(0, 8)), std::string::npos) << "no stored form in the log";
}

TEST_F(LoadSettingsTest, KeyFileMaterialIsUsed) {
  InstallKeys custom = DefaultInstallKeys();
  // Changing one byte makes the table differ from the default one, so the password below is
  // encrypted with a table that only the key file holds.
  custom.passwordKeyTable[5] ^= 0x55;
  // The key file has to be in place before Load, which would otherwise find none.
  ASSERT_TRUE(WriteFileAtomic(dir_.File("norvane-keys.ini"), InstallKeysText(custom)));  // 0600
  Load("HelmWirelessAP=" + EncryptToHex("site key", custom.passwordKeyTable) + "\r\n");
  EXPECT_EQ(form_.AccessPassword, "site key");
  EXPECT_EQ(form_.MO_ActionMessage->Count(), 0) << Log();
}
