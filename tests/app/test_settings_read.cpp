// Reading section "System" of "system.ini": defaults, units, the "eu"
// country, the debug key, malformed values and the stored password.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CmdExec.h"
#include "app/SystemSettings.h"
#include "common/InstallSettings.h"
#include "support/Fixtures.h"

namespace {

// Writes lines under [System] to a system.ini in a temporary directory, has ReadSystemSettings
// turn them into a SystemSettings, and compares the fields with values worked out by hand. Read
// goes through the file for one section at a time and leaves that reading's messages in notes_, so
// a test must look at notes_ before it calls Read again. The remaining checks cover the number
// parser and formatter by themselves, and the step from stored settings to bounded waits through
// Ticks and AckWaitTicks.
class SettingsFile : public testing::Test {
 protected:
  // An empty section writes nothing, which is how the missing file is tested. After an earlier
  // Read in the same test, an empty section would therefore read the previous file again.
  SystemSettings Read(const std::string& section) {
    if (!section.empty()) WriteText(dir_.File("system.ini"), "[System]\r\n" + section);
    // Without this, a loop over cases would count the messages of earlier cases too, and the exact
    // size checks on notes_ would fail from the second case on.
    notes_.clear();
    return ReadSystemSettings(TvIni(dir_.File("system.ini")), Table(), &notes_);
  }
  // The password test enciphers with this same table that Read hands to the reader, so its round
  // trip does not depend on what the table holds.
  static const PasswordKeyTable& Table() { return DefaultInstallKeys().passwordKeyTable; }
  TempDir dir_;
  std::vector<std::string> notes_;
};

}  // namespace

TEST_F(SettingsFile, MissingFileGivesTheDefaults) {
  const SystemSettings s = Read("");
  EXPECT_TRUE(notes_.empty());
  EXPECT_FALSE(s.DebugMode);
  EXPECT_TRUE(s.Filter);
  EXPECT_TRUE(s.Verify);
  EXPECT_TRUE(s.ApplyReset);
  EXPECT_EQ(s.CurrentCountryId, "");
  EXPECT_EQ(s.HelmSetTimeout, 500);
  EXPECT_EQ(s.DefRebootTime, 50);
  // The default follows from DefRebootTime: 50 seconds times 100.
  EXPECT_EQ(s.RebootTime, 5000);
  EXPECT_EQ(s.ConfigUploadTime, 3000);
  EXPECT_EQ(s.ConfigDownloadTime, 3000);
  EXPECT_EQ(s.ConfigFlashUpdateTime, 6000);
  EXPECT_EQ(s.DefFactoryResetTime, 60);
  EXPECT_EQ(s.FactoryResetTime, 6000);
  EXPECT_EQ(s.FWDownloadTime, 6000);
  EXPECT_EQ(s.FWFlashUpdateTime, 7000);
  EXPECT_EQ(s.TimingTolerance, 500);
  EXPECT_EQ(s.DiscoveryTimeout, 500);
  EXPECT_EQ(s.DiscoveryRetry, 1);
  EXPECT_EQ(s.ClinetInfoTime, 600);
  EXPECT_EQ(s.SiteSurveyTime, 800);
  EXPECT_EQ(s.AutoRefresh, 1);
  EXPECT_EQ(s.RefreshInterval, 1);
  EXPECT_EQ(s.AccessPassword, "");
}

// RebootTime and DefRebootTime are both given here, and the explicit one wins: 90 becomes 9000,
// not 40 times 100. DefRebootTime itself stays in seconds, and counts such as DiscoveryRetry and
// RefreshInterval are not multiplied either.
TEST_F(SettingsFile, ValuesAreSecondsTimesHundredAndKeysIgnoreCase) {
  const SystemSettings s = Read(
      "helmsettimeout = 7 \r\nREBOOTTIME=90\r\nConfigUploadTime=31\r\nConfigDownloadTime=32\r\n"
      "ConfigFlashUpdateTime=61\r\nFactoryResetTime=62\r\nFWDownloadTime=63\r\n"
      "FWFlashUpdateTime=71\r\nTimingTolerance=4\r\nDiscoveryTimeout=9\r\nDiscoveryRetry=3\r\n"
      "ClinetInfoTime=2\r\nSiteSurveyTime=12\r\nAutoRefresh=0\r\nRefreshInterval=7\r\n"
      "Filter=0\r\nVerify=2\r\nApplyReset=0\r\nDefRebootTime=40\r\nCountryId=us\r\n");
  EXPECT_TRUE(notes_.empty());
  EXPECT_EQ(s.HelmSetTimeout, 700);
  EXPECT_EQ(s.RebootTime, 9000);
  EXPECT_EQ(s.ConfigUploadTime, 3100);
  EXPECT_EQ(s.ConfigDownloadTime, 3200);
  EXPECT_EQ(s.ConfigFlashUpdateTime, 6100);
  EXPECT_EQ(s.FactoryResetTime, 6200);
  EXPECT_EQ(s.FWDownloadTime, 6300);
  EXPECT_EQ(s.FWFlashUpdateTime, 7100);
  EXPECT_EQ(s.TimingTolerance, 400);
  EXPECT_EQ(s.DiscoveryTimeout, 900);
  EXPECT_EQ(s.DiscoveryRetry, 3);
  EXPECT_EQ(s.ClinetInfoTime, 200);
  EXPECT_EQ(s.SiteSurveyTime, 1200);
  EXPECT_EQ(s.AutoRefresh, 0);
  EXPECT_EQ(s.RefreshInterval, 7);
  EXPECT_FALSE(s.Filter);
  // A flag is on for a nonzero number, not just for 1.
  EXPECT_TRUE(s.Verify);
  EXPECT_FALSE(s.ApplyReset);
  EXPECT_EQ(s.DefRebootTime, 40);
  EXPECT_EQ(s.DefFactoryResetTime, 60);
  EXPECT_EQ(s.CurrentCountryId, "us");
}

// With "eu" the default reboot time is fixed at 180 seconds and DefRebootTime=40 is ignored,
// giving 180 * 100 = 18000. An explicit RebootTime=20 still wins with 2000. The match is
// case-sensitive, so "EU" keeps the ordinary path: 40 gives 4000.
TEST_F(SettingsFile, CountryEuSetsTheRebootDefaults) {
  const struct {
    const char* section;
    float defReboot, reboot, defFactory;
  } cases[] = {
      {"CountryId=eu\r\nDefRebootTime=40\r\n", 180, 18000, 180},
      {"CountryId=eu\r\nRebootTime=20\r\n", 180, 2000, 180},
      {"CountryId=EU\r\nDefRebootTime=40\r\n", 40, 4000, 60},  // another country
      {"CountryId=eux\r\n", 50, 5000, 60},
      {"DefRebootTime=45\r\n", 45, 4500, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    const SystemSettings s = Read(c.section);
    EXPECT_EQ(s.DefRebootTime, c.defReboot);
    EXPECT_EQ(s.RebootTime, c.reboot);
    EXPECT_EQ(s.DefFactoryResetTime, c.defFactory);
    // The country raises DefFactoryResetTime to 180 but leaves FactoryResetTime at 6000; unlike
    // RebootTime, it is not derived from its default field.
    EXPECT_EQ(s.FactoryResetTime, 6000);
  }
}

// Key names ignore case, but this value does not. Blanks around it are dropped before the
// comparison, and a longer text with the right beginning is refused.
TEST_F(SettingsFile, DebugKeyMatchesExactly) {
  const struct {
    const char* value;
    bool on;
  } cases[] = {{"R-Vemo", true},  {"  R-Vemo  ", true}, {"r-vemo", false},
               {"R-VEMO", false}, {"R-Vemo1", false},   {"0", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Read(std::string("quarnvek=") + c.value + "\r\n").DebugMode, c.on);
  }
}

// A value that is no whole number keeps its default, says so, and the keys
// after it are still read.
TEST_F(SettingsFile, MalformedValuesFallBackAndReadingGoesOn) {
  const SystemSettings s = Read(
      "HelmSetTimeout=abc\r\nRebootTime=12.5\r\nConfigUploadTime=99999999999\r\n"
      "Filter=yes\r\nDiscoveryRetry= 2x\r\nSiteSurveyTime=+9\r\nTimingTolerance=-3\r\n"
      "AutoRefresh=1\r\nRefreshInterval=\r\n");
  EXPECT_EQ(s.HelmSetTimeout, 500);
  EXPECT_EQ(s.RebootTime, 5000);
  // 99999999999 consists of digits only, but it does not fit an int, so it counts as malformed.
  EXPECT_EQ(s.ConfigUploadTime, 3000);
  EXPECT_TRUE(s.Filter);
  EXPECT_EQ(s.DiscoveryRetry, 1);
  // A sign is accepted: +9 gives 900 and, below, -3 gives -300. Negative times are thus stored as
  // they are and only bounded later, when Ticks forms a wait.
  EXPECT_EQ(s.SiteSurveyTime, 900);
  EXPECT_EQ(s.TimingTolerance, -300);
  EXPECT_EQ(s.RefreshInterval, 1) << "an empty value reads as the default";
  // Five values are reported. The empty RefreshInterval also takes its default, but without a
  // message.
  ASSERT_EQ(notes_.size(), 5u);
  // Messages come in the order in which the reader asks for the keys, not in file order: Filter
  // stands fourth in the file yet is reported first.
  EXPECT_EQ(notes_[0], "[System] Filter: \"yes\" is not a whole number; the default 1 is used.");
  EXPECT_NE(notes_[1].find("HelmSetTimeout: \"abc\""), std::string::npos);
  EXPECT_NE(notes_[2].find("RebootTime"), std::string::npos);
  EXPECT_NE(notes_[3].find("ConfigUploadTime"), std::string::npos);
  EXPECT_NE(notes_[4].find("DiscoveryRetry"), std::string::npos);
}

TEST_F(SettingsFile, StoredPasswordIsDeciphered) {
  const std::string hex = EncryptToHex("Secret-12", Table());
  EXPECT_EQ(Read("HelmWirelessAP=" + hex + "\r\n").AccessPassword, "Secret-12");
  EXPECT_TRUE(notes_.empty());
  // An empty value means no password and leaves no message, unlike a value that fails to decipher.
  EXPECT_EQ(Read("HelmWirelessAP=\r\n").AccessPassword, "");
  EXPECT_TRUE(notes_.empty());
}

// A bad password costs one message and nothing else: RefreshInterval on the next line is still
// read as 3. The message does not quote the stored text.
TEST_F(SettingsFile, PasswordThatDoesNotDecipherBecomesEmpty) {
  for (const char* bad : {"ABCDEF", "09000000", "FFFFFFFF"}) {
    SCOPED_TRACE(bad);
    const SystemSettings s =
        Read(std::string("HelmWirelessAP=") + bad + "\r\nRefreshInterval=3\r\n");
    EXPECT_EQ(s.AccessPassword, "");
    EXPECT_EQ(s.RefreshInterval, 3);
    ASSERT_EQ(notes_.size(), 1u);
    EXPECT_EQ(notes_[0],
              "[System] HelmWirelessAP does not decipher; the access password is empty.");
  }
}

// The parser takes an optional single sign and decimal digits, and the whole text must match. It
// does not trim, so the blanks allowed around values in the file have to be gone before it is
// called. Leading zeros do not mean octal: "007" is 7.
TEST(SettingsText, WholeNumbersAndShownNumbers) {
  const struct {
    const char* text;
    bool ok;
    int value;
  } cases[] = {{"0", true, 0},           {"-7", true, -7},
               {"+7", true, 7},          {"2147483647", true, 2147483647},
               {"2147483648", false, 0}, {"", false, 0},
               {"+", false, 0},          {"-", false, 0},
               {"++1", false, 0},        {"+-1", false, 0},
               {" 1", false, 0},         {"1 ", false, 0},
               {"0x10", false, 0},       {"1.0", false, 0},
               {"007", true, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int v = 0;
    EXPECT_EQ(ParseWholeNumber(c.text, &v), c.ok);
    // The output value is compared only after success; callers get no promise here about what it
    // holds after a refusal.
    if (c.ok) {
      EXPECT_EQ(v, c.value);
    }
  }
  EXPECT_EQ(FormatNumber(5), "5");
  EXPECT_EQ(FormatNumber(18000.0f / 100), "180");
  EXPECT_EQ(FormatNumber(12.5f), "12.5");
  // Large whole numbers are written out in full, not in exponent form such as 2e+06.
  EXPECT_EQ(FormatNumber(2000000), "2000000");
  EXPECT_EQ(NotWholeNumberMessage("ab"), "'ab' is not a valid integer value");
}

TEST_F(SettingsFile, HugeNegativeAndNonNumericTimesGiveBoundedWaits) {
  // The waits as the Set IP driver forms them from the settings: a request
  // time-out over HelmSetTimeout and an acknowledgement wait of that plus the
  // tolerance, never zero (a queue wait of zero has no time-out), never
  // negative, never beyond the longest wait.
  struct Case {
    const char* value;
    int32_t request;  // Ticks(HelmSetTimeout, 500)
    int32_t ack;      // AckWaitTicks(Ticks(HelmSetTimeout, TimingTolerance), request)
    int32_t reboot;   // Ticks(RebootTime)
  };
  // For "5" the settings hold 500 each: the request is 500 + 500 = 1000, the acknowledgement wait
  // 1000 + 100 = 1100, the reboot wait 500. For "-5" the request sum is 0 and is raised to 1, so
  // the acknowledgement wait is 101. For "0" timeout plus tolerance is 0, yet the wait is 600,
  // because it must outlast the request of 500.
  const Case cases[] = {
      {"5", 1000, 1100, 500},
      {"2147483647", kMaxWaitTicks, kMaxWaitTicks, kMaxWaitTicks},
      {"21474837", kMaxWaitTicks, kMaxWaitTicks, kMaxWaitTicks},  // just past the longest wait
      {"-5", 1, 101, 1},
      {"-2147483648", 1, 101, 1},
      {"0", 500, 600, 1},
      {"abc", 1000, 1100, 5000},  // no whole number: the default (5 s; 50 s to reboot)
      {"99999999999", 1000, 1100, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string v = c.value;
    const SystemSettings s =
        Read("HelmSetTimeout=" + v + "\r\nTimingTolerance=" + v + "\r\nRebootTime=" + v + "\r\n");
    const int32_t request = Ticks(s.HelmSetTimeout, 500);
    EXPECT_EQ(request, c.request);
    EXPECT_EQ(AckWaitTicks(Ticks(s.HelmSetTimeout, s.TimingTolerance), request), c.ack);
    EXPECT_EQ(Ticks(s.RebootTime), c.reboot);
  }
  EXPECT_EQ(AckWaitTicks(5, INT32_MAX), kMaxWaitTicks) << "the margin is added in 64 bits";
  // The margin of 100 belongs to the request: -200 + 100 is -100, and -7 is below one as well, so
  // the result is the minimum, 1.
  EXPECT_EQ(AckWaitTicks(-7, -200), 1);
}
