// The rogue AP detection filter as a load shows it, through the real
// configuration text reader: the BSS type words, the band sums, the security
// bits, the WPA boxes under Ad Hoc, and the band boxes and Detect under the
// two radio switches. Expected values come from the written rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/DeviceRows.h"
#include "config/Envelope.h"
#include "configform/KXR_3460.h"
#include "platform/Paths.h"
#include "support/Fixtures.h"
#include "support/RecordingConfigHost.h"
#include "support/RecordingPrompter.h"
#include "ui/Controls.h"

namespace {

// Drives a real form offscreen by writing a small configuration file, loading it, and turning the
// states of the controls into short strings that one comparison can check. Load builds the file
// from its arguments, and the readers Radios, Bands, Security and WpaEnabled then report what the
// form shows. A test that loads several times does so on the same form, so its later rows also
// prove that a load replaces what the previous one left. The last tests go beyond loading: they
// change switches and radio buttons directly, and write the settings back out.
class RogueSettings : public ::testing::Test {
 protected:
  // The country id is a global that outlives the fixture, so it is cleared on both sides of a test
  // to keep one test's value out of the next. The form member is already constructed when this
  // runs.
  void SetUp() override {
    CurrentCountryId = "";
    host.exeDir = dir.Path();
  }
  void TearDown() override { CurrentCountryId = ""; }

  // Loads a configuration whose rogue lines and radio switches are given.
  void Load(const std::string& bss, const std::string& band, const std::string& security,
            const std::string& radio11a = "enable", const std::string& radio11g = "enable") {
    const std::string path = dir.File("00A0C5000001.RD");
    // An empty argument still writes its key with nothing after the equals sign, so "" tests an
    // empty value, not an absent line.
    WriteText(path, "KXR-3460AP\n80211a_radio_wave=" + radio11a +
                        "\n80211g_radio_wave=" + radio11g + "\nrogue_ap_bsstype=" + bss +
                        "\nrogue_ap_band=" + band + "\nrogue_ap_security=" + security + "\n");
    // A failed ASSERT in a helper leaves only the helper; the calling test carries on with its own
    // checks.
    ASSERT_EQ(form.LoadConfigFile(path), 0);
  }

  // "abg" order: which band boxes are checked.
  std::string Bands() const {
    return std::string(form.ChkBand11a->Checked() ? "a" : "-") +
           (form.ChkBand11b->Checked() ? "b" : "-") + (form.ChkBand11g->Checked() ? "g" : "-");
  }
  // One letter per security box, bit 0 first: 'x' checked, '.' unchecked.
  std::string Security() const {
    std::string out;
    for (TCheckBox* b : form.RogueSecurityBoxes()) out += b->Checked() ? 'x' : '.';
    return out;
  }
  // One letter per WPA box: 'e' enabled, 'd' disabled.
  std::string WpaEnabled() const {
    std::string out;
    const auto boxes = form.RogueSecurityBoxes();
    // Starts at 2 because the first two boxes are not WPA boxes: eight boxes give six letters, and
    // the first letter stands for bit 2.
    for (size_t i = 2; i < boxes.size(); ++i) out += boxes[i]->Enabled() ? 'e' : 'd';
    return out;
  }
  // The names are joined, so two buttons checked at once would read "bsshoc" and fail the
  // comparison, while "" means none is checked.
  std::string Radios() const {
    return std::string(form.RBtnAPBss->Checked() ? "bss" : "") +
           (form.RBtnAPHoc->Checked() ? "hoc" : "") + (form.RBtnBoth->Checked() ? "both" : "");
  }

  TempDir dir;
  RecordingPrompter prompter;
  RecordingConfigHost host;
  // Declared last, so it is built after the prompter and host and destroyed before them.
  TConfig_KXR_3460 form;
};

TEST_F(RogueSettings, AtCreationNothingIsCheckedAndEverythingEnabled) {
  EXPECT_EQ(Radios(), "");
  EXPECT_EQ(Bands(), "---");
  EXPECT_EQ(Security(), "........");
  EXPECT_EQ(WpaEnabled(), "eeeeee");
  EXPECT_TRUE(form.BtnRogueAPDetect->Enabled());
}

TEST_F(RogueSettings, BssTypeWords) {
  const struct {
    const char* word;
    const char* radios;
    const char* wpa;
  } cases[] = {
      {"infrastructure", "bss", "eeeeee"},
      {"ad_hoc", "hoc", "dddddd"},
      {"any_bss", "both", "eeeeee"},
      // Exact words only.
      {"Infrastructure", "", "eeeeee"},
      {"AD_HOC", "", "eeeeee"},
      {"", "", "eeeeee"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    Load(c.word, "0", "255");
    EXPECT_EQ(Radios(), c.radios);
    EXPECT_EQ(WpaEnabled(), c.wpa);
    // 255 sets all eight bits, yet Ad Hoc keeps just bits 0 and 1. The any_bss row that follows
    // shows all eight again, so the cut does not carry over to the next load.
    EXPECT_EQ(Security(), std::string(c.wpa) == "dddddd" ? "xx......" : "xxxxxxxx");
  }
}

TEST_F(RogueSettings, AnUnknownWordAfterAdHocLeavesNoRadioCheckedAndTheWpaBoxesOpen) {
  Load("ad_hoc", "0", "255");
  ASSERT_EQ(Radios(), "hoc");
  ASSERT_EQ(WpaEnabled(), "dddddd");
  // 40 is 8 + 32, bits 3 and 5, both among the WPA boxes that Ad Hoc had closed.
  Load("mesh", "0", "40");
  EXPECT_EQ(Radios(), "");
  EXPECT_EQ(WpaEnabled(), "eeeeee");
  EXPECT_EQ(Security(), "...x.x..");
}

// The values add up from 1 for a, 4 for b and 8 for g, so 13 is "abg". The text must match a valid
// sum exactly: "3" shows nothing although it contains 1, and "05" is not read as 5.
TEST_F(RogueSettings, BandTexts) {
  const struct {
    const char* text;
    const char* bands;
  } cases[] = {
      {"1", "a--"},  {"4", "-b-"},  {"8", "--g"},    {"5", "ab-"}, {"9", "a-g"},
      {"12", "-bg"}, {"13", "abg"}, {"2", "---"},    {"0", "---"}, {"05", "---"},
      {"", "---"},   {"3", "---"},  {" 13x", "---"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("band \"") + c.text + "\"");
    Load("infrastructure", c.text, "0");
    EXPECT_EQ(Bands(), c.bands);
  }
}

// Unlike the band, this value is read bit by bit and bits above 7 are ignored: 511 is 255 + 256
// and checks every box, while 256 alone checks none. A negative number counts as no bits.
TEST_F(RogueSettings, SecurityBits) {
  const struct {
    const char* text;
    const char* bss;
    const char* boxes;
  } cases[] = {
      {"255", "infrastructure", "xxxxxxxx"},
      {"255", "ad_hoc", "xx......"},
      {"256", "infrastructure", "........"},
      {"129", "infrastructure", "x......x"},
      {"33", "any_bss", "x....x.."},
      {"", "infrastructure", "........"},
      {"0", "infrastructure", "........"},
      {"-1", "infrastructure", "........"},
      {"511", "infrastructure", "xxxxxxxx"},
      // Not a number: shown as no security type, and the load goes on.
      {"wpa", "infrastructure", "........"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " with " + c.bss);
    Load(c.bss, "0", c.text);
    EXPECT_EQ(Security(), c.boxes);
  }
  // The prompter is not cleared between rows, so this covers every load above, including the "wpa"
  // one.
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST_F(RogueSettings, BandBoxesFollowTheRadioSwitchesAfterALoad) {
  Load("infrastructure", "13", "0", "disable", "enable");
  EXPECT_EQ(Bands(), "-bg");
  EXPECT_FALSE(form.ChkBand11a->Enabled());
  EXPECT_TRUE(form.ChkBand11b->Enabled());
  EXPECT_TRUE(form.ChkBand11g->Enabled());
  EXPECT_TRUE(form.BtnRogueAPDetect->Enabled());

  // Box a is checked again because the load takes 13 afresh from the file; the 11g switch governs
  // both b and g.
  Load("infrastructure", "13", "0", "enable", "disable");
  EXPECT_EQ(Bands(), "a--");
  EXPECT_FALSE(form.ChkBand11b->Enabled());
  EXPECT_FALSE(form.ChkBand11g->Enabled());
  EXPECT_TRUE(form.BtnRogueAPDetect->Enabled());

  Load("infrastructure", "13", "0", "disable", "disable");
  EXPECT_EQ(Bands(), "---");
  EXPECT_FALSE(form.BtnRogueAPDetect->Enabled());

  Load("infrastructure", "13", "0");
  EXPECT_EQ(Bands(), "abg");
  EXPECT_TRUE(form.ChkBand11a->Enabled());
  EXPECT_TRUE(form.BtnRogueAPDetect->Enabled());
}

// Rows one and four both run the 11a handler with 11a on "Disable", yet Detect differs, because
// the handler must also look at the 11g switch.
TEST_F(RogueSettings, BothSwitchesOffDisableDetectAndEitherBackOnEnablesIt) {
  Load("infrastructure", "13", "0");
  const struct {
    const char* a;
    const char* g;
    TComboBox* changed;
    bool detect;
  } steps[] = {
      {"Disable", "Enable", form.CBox11aRadioWave, true},
      {"Disable", "Disable", form.CBox11gRadioWave, false},
      {"Enable", "Disable", form.CBox11aRadioWave, true},
      {"Disable", "Disable", form.CBox11aRadioWave, false},
      {"Disable", "Enable", form.CBox11gRadioWave, true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(std::string(s.a) + "/" + s.g);
    form.CBox11aRadioWave->SelectByText(s.a);
    form.CBox11gRadioWave->SelectByText(s.g);
    // Only the handler of the switch that differs from the previous row is run, as when a user
    // changes one combo.
    if (s.changed == form.CBox11aRadioWave) {
      form.CBox11aRadioWaveChange(s.changed);
    } else {
      form.CBox11gRadioWaveChange(s.changed);
    }
    EXPECT_EQ(form.BtnRogueAPDetect->Enabled(), s.detect);
  }
  // A band box unchecked by its switch stays unchecked when the switch
  // comes back: only the user checks it again.
  EXPECT_EQ(Bands(), "---");
  EXPECT_FALSE(form.ChkBand11a->Enabled());
  EXPECT_TRUE(form.ChkBand11b->Enabled());
  EXPECT_TRUE(form.ChkBand11g->Enabled());
}

TEST_F(RogueSettings, ClickingApBssAfterAdHocReopensTheWpaBoxesUnchecked) {
  Load("ad_hoc", "1", "255");
  ASSERT_EQ(WpaEnabled(), "dddddd");
  form.RBtnAPBss->SetChecked(true);  // its click handler runs
  EXPECT_EQ(WpaEnabled(), "eeeeee");
  // The WPA ticks dropped by the Ad Hoc load are gone for good: reopening the boxes does not bring
  // back the loaded 255.
  EXPECT_EQ(Security(), "xx......");
  form.RBtnAPHoc->SetChecked(true);
  EXPECT_EQ(WpaEnabled(), "dddddd");
  form.RBtnBoth->SetChecked(true);
  EXPECT_EQ(WpaEnabled(), "eeeeee");
}

TEST_F(RogueSettings, TheWriterSendsThePageBack) {
  Load("ad_hoc", "9", "129");
  const std::string path = dir.File("out.txt");
  ASSERT_EQ(form.WriteConfigFile(nullptr, path), 0);
  const std::vector<std::string> lines = SplitTextLines(ReadText(path));
  // Compares whole lines, so a longer value such as "rogue_ap_band=90" would not pass for 9, which
  // is 1 + 8, boxes a and g.
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("rogue_ap_bsstype=ad_hoc"));
  EXPECT_TRUE(has("rogue_ap_band=9"));
}

}  // namespace
