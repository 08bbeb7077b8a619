// The wizard's loader and writer: hand-written device files (".RD") give
// the channel boxes, the country and the USEASCII form; the wizard's
// settings give the file each device receives, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "WizardHost.h"
#include "config/Convert.h"

namespace {

// ---- Comma texts and key prefixes

TEST(WizardText, CommaTextItems) {
  // Commas, blanks and tabs all part the items, and a run of separators or a trailing comma gives
  // no empty item, so "1,,2," yields two. Inside quotes blanks are kept and a doubled quote stands
  // for one.
  const struct {
    const char* text;
    std::vector<std::string> items;
  } cases[] = {
      {"36,40,44", {"36", "40", "44"}},
      {"1 2\t3", {"1", "2", "3"}},
      {" 1, 2 ,3 ", {"1", "2", "3"}},
      {"\"36 (indoor)\",40", {"36 (indoor)", "40"}},
      {"\"say \"\"hi\"\"\" 5", {"say \"hi\"", "5"}},
      {"\"open", {"open"}},  // an unended quote runs to the end
      {"1,,2,", {"1", "2"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CommaTextItems(c.text), c.items);
  }
}

// Each blank-separated pair gets its own 0x and the blanks stay, which is the form the key lines
// of a written file carry.
TEST(WizardText, AddHexPrefixes) {
  EXPECT_EQ(AddHexPrefixes("0A 1B 2C 3D 4E"), "0x0A 0x1B 0x2C 0x3D 0x4E");
  EXPECT_EQ(AddHexPrefixes("AB"), "0xAB");
}

// The flag says that the text will travel as decimal codes. Of the samples here it frees just the
// double quote: tab and DEL are refused even with it set.
TEST(WizardText, ValuesThatCannotTravelInALine) {
  EXPECT_TRUE(IsQuotableConfigText("hall 2", false));
  EXPECT_FALSE(IsQuotableConfigText("h\xE9", false));
  EXPECT_FALSE(IsQuotableConfigText("a\tb", true));
  EXPECT_FALSE(IsQuotableConfigText("a\x7F", true));
  EXPECT_FALSE(IsQuotableConfigText("say \"x\"", false));
  EXPECT_TRUE(IsQuotableConfigText("say \"x\"", true));  // decimal codes carry it
}

// ---- Loader

class WizardLoad : public WizardFixture {
 protected:
  // Both helpers go through the wizard pointer at the time of the call, so they still read the
  // right boxes after a test has put a new wizard in its place.
  std::vector<std::string> Items11a() { return wizard->CBoxChannel11a->Items(); }
  std::vector<std::string> Items11g() { return wizard->CBoxChannel11g->Items(); }
};

// What both channel boxes hold in a newly made wizard. Finding these items after a load shows that
// the loader left the box alone.
const std::vector<std::string> kDesignItems = {"1", "2", "3", "4",  "5", "6",
                                               "7", "8", "9", "10", "11"};

// The lists of a device whose lists all differ, so each shows which list a
// box took.
std::string AllLists(const std::string& apA, const std::string& superA, const std::string& apG,
                     const std::string& superG) {
  // The model name opens the text because a file without it is refused, as
  // MissingOrUnreadableFileChangesNothing shows. No two of the twelve lists are alike, so 152 in
  // the 802.11a box can come from nowhere but the static WDS list.
  return "KXR-5640AP\r\n"
         "80211a_ap_mode = " +
         apA +
         "\r\n"
         "80211a_supera = " +
         superA +
         "\r\n"
         "80211a_channellist = 36,40\r\n"
         "80211a_static_channellist = 42\r\n"
         "80211a_dynamic_channellist = 50\r\n"
         "80211a_wds_channellist = 149,153\r\n"
         "80211a_wds_static_channellist = 152\r\n"
         "80211a_wds_dynamic_channellist = 160\r\n"
         "80211g_ap_mode = " +
         apG +
         "\r\n"
         "80211g_superg = " +
         superG +
         "\r\n"
         "80211g_channellist = 1,6,11\r\n"
         "80211g_static_channellist = 6\r\n"
         "80211g_dynamic_channellist = 7\r\n"
         "80211g_wds_channellist = 2,3\r\n"
         "80211g_wds_static_channellist = 4\r\n"
         "80211g_wds_dynamic_channellist = 5\r\n";
}

// The AP mode picks the plain or the WDS family, and the Super mode picks the normal, static or
// dynamic list in it. The exact word "normal" is needed for the plain family: "Normal" with
// dynamic turbo gives the WDS lists 160 and 5.
TEST_F(WizardLoad, ListByApModeAndSuperMode) {
  const struct {
    const char* ap;
    const char* superWord;  // the band's Super mode, "X" standing for a or g
    std::vector<std::string> a, g;
  } cases[] = {
      {"normal", "disable", {"36", "40"}, {"1", "6", "11"}},
      {"normal", "super_X_without_turbo", {"36", "40"}, {"1", "6", "11"}},
      {"normal", "super_X_with_static_turbo", {"42"}, {"6"}},
      {"normal", "super_X_with_dynamic_turbo", {"50"}, {"7"}},
      {"mbridge", "disable", {"149", "153"}, {"2", "3"}},
      {"mbridge_without_ap", "super_X_without_turbo", {"149", "153"}, {"2", "3"}},
      {"apclient", "super_X_with_static_turbo", {"152"}, {"4"}},
      {"Normal", "super_X_with_dynamic_turbo", {"160"}, {"5"}},  // case counts
      {"normal", "turbo", kDesignItems, kDesignItems},           // keeps the items
      {"normal", "", kDesignItems, kDesignItems},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ap) + " " + c.superWord);
    // A case that keeps the items needs a new wizard. With the old one, the "turbo" row would show
    // 160 and 5 from the row before it.
    wizard = std::make_unique<TWizardForm1930>();
    std::string superA = c.superWord, superG = c.superWord;
    // Both strings start out equal, so the position found in one serves the other:
    // "super_X_with_static_turbo" becomes "super_a_..." and "super_g_...". Words without the
    // placeholder, such as "disable", go to both bands as they are.
    if (const size_t x = superA.find("_X_"); x != std::string::npos) {
      superA.replace(x, 3, "_a_");
      superG.replace(x, 3, "_g_");
    }
    ASSERT_EQ(Load(AllLists(c.ap, superA, c.ap, superG)), 0);
    EXPECT_EQ(Items11a(), c.a);
    EXPECT_EQ(Items11g(), c.g);
  }
  // The other band's word does not count: "super_a_..." on 802.11g.
  wizard = std::make_unique<TWizardForm1930>();
  ASSERT_EQ(
      Load(AllLists("normal", "super_g_with_static_turbo", "normal", "super_a_with_static_turbo")),
      0);
  // The other band's word is treated like an unknown one, so the box keeps its items although the
  // file has a static list for it.
  EXPECT_EQ(Items11a(), kDesignItems);
  EXPECT_EQ(Items11g(), kDesignItems);
}

TEST_F(WizardLoad, EmptyWdsListsTakeTheirTwins) {
  // "mbridge" asks for the WDS lists, but the 802.11a line is empty and the 802.11g line is
  // absent. Each box then takes the plain list of the same turbo kind: 802.11a the normal one,
  // 802.11g the dynamic one.
  ASSERT_EQ(Load("KXR-5640AP\r\n"
                 "80211a_ap_mode = mbridge\r\n80211a_supera = disable\r\n"
                 "80211a_channellist = 36,40,44\r\n80211a_wds_channellist =\r\n"
                 "80211g_ap_mode = mbridge\r\n80211g_superg = super_g_with_dynamic_turbo\r\n"
                 "80211g_dynamic_channellist = 6\r\n"),
            0);
  EXPECT_EQ(Items11a(), (std::vector<std::string>{"36", "40", "44"}));
  EXPECT_EQ(Items11g(), (std::vector<std::string>{"6"}));
}

TEST_F(WizardLoad, RememberedChannelOrTheFirstItem) {
  wizard->CBoxChannel11a->SetItemIndex(-1);
  wizard->CBoxChannel11a->SetItems({"36", "44"});
  // The box now shows "44" at index 1. The new list has "40" at that index and "44" at index 2, so
  // the check below proves that the loader remembers the text and not the position.
  wizard->CBoxChannel11a->SetItemIndex(1);
  // The file's 802.11g list has no 6, so this box must fall back to the first item, "1".
  ASSERT_EQ(wizard->CBoxChannel11g->Text(), "6");
  ASSERT_EQ(Load("KXR-5640AP\r\n"
                 "80211a_ap_mode = normal\r\n80211a_supera = disable\r\n"
                 "80211a_channellist = 36 40 \"44\" 48\r\n"
                 "80211g_ap_mode = normal\r\n80211g_superg = disable\r\n"
                 "80211g_channellist = 1,2,3\r\n"),
            0);
  EXPECT_EQ(Items11a(), (std::vector<std::string>{"36", "40", "44", "48"}));
  EXPECT_EQ(wizard->CBoxChannel11a->Text(), "44");
  EXPECT_EQ(Items11g(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(wizard->CBoxChannel11g->Text(), "1");
}

TEST_F(WizardLoad, CountryHidesTheChannelUntilAnotherCountryComes) {
  // The steps share one wizard and depend on their order. "GB" hides the 802.11a controls, a file
  // without the line leaves them as they were, and another value, even "gb" or an empty one,
  // brings them back.
  const struct {
    const char* name;
    std::string lines;
    bool shown;
  } steps[] = {
      {"GB", "Country = GB\r\n", false}, {"no Country", "80211a_ssid = x\r\n", false},
      {"gb", "Country = gb\r\n", true},  {"GB again", "Country = GB\r\n", false},
      {"empty", "Country =\r\n", true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(Load("KXR-5640AP\r\n" + s.lines), 0);
    EXPECT_EQ(wizard->CBoxChannel11a->Visible(), s.shown);
    EXPECT_EQ(wizard->Lbchannel11a->Visible(), s.shown);
    EXPECT_TRUE(wizard->CBoxChannel11g->Visible());
  }
  EXPECT_EQ(WizardCountry, "");
}

TEST_F(WizardLoad, ChannelScanDisablesTheBox) {
  // The word must be exactly "enable" to disable the box; other spellings count as no scan.
  const struct {
    const char* a;
    const char* g;
    bool enabledA, enabledG;
  } cases[] = {
      {"enable", "disable", false, true},
      {"Enable", "enable", true, false},
      {"disable", "ENABLE", true, true},
  };
  // One wizard serves the whole loop, so the second row also shows the 802.11a box being enabled
  // again after the first row disabled it.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + "/" + c.g);
    ASSERT_EQ(Load(std::string("KXR-5640AP\r\n80211a_channel_scan = ") + c.a +
                   "\r\n80211g_channel_scan = " + c.g + "\r\n"),
              0);
    EXPECT_EQ(wizard->CBoxChannel11a->Enabled(), c.enabledA);
    EXPECT_EQ(wizard->CBoxChannel11g->Enabled(), c.enabledG);
  }
  // A file without the lines enables both again.
  ASSERT_EQ(Load("KXR-5640AP\r\n"), 0);
  EXPECT_TRUE(wizard->CBoxChannel11a->Enabled());
}

TEST_F(WizardLoad, LaterLinesWinAndNamesCompareExactly) {
  // Of the matching 802.11g lists the last one counts, and the blanks around name and value are
  // dropped, giving 3 and 4. "country" in lower case is another name, so the 802.11a box stays
  // visible.
  ASSERT_EQ(Load("KXR-5640AP\r\n"
                 "80211g_ap_mode = normal\r\n80211g_superg = disable\r\n"
                 "80211g_channellist = 1,2\r\n"
                 "80211G_channellist = 9\r\n"
                 "  80211g_channellist   =   3,4  \r\n"
                 "country = GB\r\n"),
            0);
  EXPECT_EQ(Items11g(), (std::vector<std::string>{"3", "4"}));
  EXPECT_TRUE(wizard->CBoxChannel11a->Visible());
}

TEST_F(WizardLoad, UseAsciiFormAndTheFileEncipheredInPlace) {
  const std::string text = "KXR-5640AP\r\nUSEASCII\r\n80211g_ssid = 104 097 108 108 \r\n";
  ASSERT_EQ(Load(text), 0);
  EXPECT_TRUE(WizardUseAscii);
  std::string plain;
  // The load has replaced the plain text on disk by its enciphered form, so the file must be
  // opened with the envelope keys set in SetUp before it can be compared.
  EXPECT_TRUE(OpenEnvelope(ReadText(RdPath()), &plain));
  EXPECT_EQ(plain, text);
  // An enciphered file loads too; the next load recomputes the flag.
  EXPECT_EQ(wizard->LoadWizardConfigFile(RdPath()), 0);
  EXPECT_TRUE(WizardUseAscii);
  // Load writes a plain file over the enciphered one. Its line is not exactly "USEASCII", so the
  // flag goes back to false.
  ASSERT_EQ(Load("KXR-5640AP\r\n USEASCII x\r\n"), 0);
  EXPECT_FALSE(WizardUseAscii);
}

TEST_F(WizardLoad, MissingOrUnreadableFileChangesNothing) {
  // This load moves the list, the scan state, the country and the box's visibility away from their
  // defaults, so that a failed load which reset or changed them would be noticed.
  ASSERT_EQ(Load("KXR-5640AP\r\nCountry = GB\r\n"
                 "80211g_ap_mode = normal\r\n80211g_superg = disable\r\n"
                 "80211g_channellist = 1,6\r\n80211g_channel_scan = enable\r\n"),
            0);
  const struct {
    const char* name;
    std::function<std::string()> make;
  } cases[] = {
      {"missing", [&] { return dir.Path() + "Config/Temp/none.RD"; }},
      {"not a configuration",
       [&] {
         WriteText(dir.File("other.RD"), "80211g_channellist = 9\r\nCountry = US\r\n");
         return dir.File("other.RD");
       }},
      {"empty",
       [&] {
         WriteText(dir.File("empty.RD"), "");
         return dir.File("empty.RD");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wizard->LoadWizardConfigFile(c.make()), -1);
    EXPECT_EQ(Items11g(), (std::vector<std::string>{"1", "6"}));
    EXPECT_FALSE(wizard->CBoxChannel11g->Enabled());
    EXPECT_FALSE(wizard->CBoxChannel11a->Visible());
    EXPECT_EQ(WizardCountry, "GB");
  }
}

// ---- Writer

class WizardWrite : public WizardFixture {
 protected:
  // A wizard as it stands after the start and the pages: 802.11a channel
  // 36, 802.11g channel 6, SSIDs "tarvel", both radios on No Security.
  void SetUp() override {
    WizardFixture::SetUp();
    Start();
    wizard->CBoxChannel11a->SetItems({"36", "40"});
    wizard->CBoxChannel11a->SetItemIndex(0);
    ASSERT_EQ(wizard->CBoxChannel11g->Text(), "6");
  }

  std::string Write(TListItem* deviceRow) {
    // Texts set by a test are not yet in the binding lines, so StoreAll must run before the writer
    // for them to reach the file.
    StoreAll();
    const std::string wr = dir.Path() + "Config/Temp/" + kMac + ".WR";
    // An EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns a string.
    EXPECT_EQ(wizard->WriteWizardConfigFile(deviceRow, wr), 0);
    return ReadText(wr);
  }
};

// The sample file of a device of model KXR-5640AP, both radios on No
// Security, SSIDs "tarvel", channels 36 and 6, an empty password.
const char* const kSample =
    "KXR-5640AP\r\n"
    "80211g_channel =6\r\n"
    "80211g_ssid =\"tarvel\"\r\n"
    "80211g_wep_status =Disable\r\n"
    "80211g_wep64_key =keep 0x00 0x00 0x00 0x00\r\n"
    "80211a_channel =36\r\n"
    "80211a_ssid =\"tarvel\"\r\n"
    "80211a_wep_status =Disable\r\n"
    "80211a_wep64_key =keep 0x00 0x00 0x00 0x00\r\n"
    "80211a_passphrase =\r\n"
    "80211g_passphrase =\r\n"
    "80211a_group_key_update_interval =\r\n"
    "80211g_group_key_update_interval =\r\n"
    "80211a_cipher_type =\r\n"
    "80211g_cipher_type =\r\n"
    "password =\r\n"
    "80211a_auth_type = open\r\n"
    "80211a_ap_mode =normal\r\n"
    "80211g_auth_type = open\r\n"
    "80211g_ap_mode =normal\r\n"
    "80211a_active_key_index=1\r\n"
    "80211g_active_key_index=1\r\n";

TEST_F(WizardWrite, TheSampleFileByteForByte) {
  EXPECT_EQ(Write(row), kSample);
  EXPECT_EQ(CurrentConfigList, wizard->LBoxCfgFile);
  // The list box keeps the lines just written: the model line, the 15 bound lines, and an
  // authentication, AP mode and key index line for each radio, 1 + 15 + 6 = 22.
  EXPECT_EQ(wizard->LBoxCfgFile->Count(), 22);
  EXPECT_EQ(wizard->LBoxCfgFile->Item(0), "KXR-5640AP");
}

TEST_F(WizardWrite, NoDeviceRowNoModelLine) {
  const std::string text = Write(nullptr);
  EXPECT_EQ(text, std::string(kSample).substr(std::string("KXR-5640AP\r\n").size()));
}

TEST_F(WizardWrite, WepKeysBySizeOnBothRadios) {
  const struct {
    const char* size;
    const char* key;  // as the key edit shows it
    const char* line;
  } cases[] = {
      {"64", "0A 1B 2C 3D 4E", "_wep64_key =0x0A 0x1B 0x2C 0x3D 0x4E"},
      {"128", "01 02 03 04 05 06 07 08 09 0A 0B 0C 0D",
       "_wep128_key =0x01 0x02 0x03 0x04 0x05 0x06 0x07 0x08 0x09 0x0A 0x0B 0x0C 0x0D"},
      {"152", "F0 F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD FE FF",
       "_wep152_key =0xF0 0xF1 0xF2 0xF3 0xF4 0xF5 0xF6 0xF7 0xF8 0xF9 0xFA 0xFB 0xFC 0xFD 0xFE "
       "0xFF"},
  };
  wizard->RB_wep11a->SetChecked(true);
  wizard->RB_wep11g->SetChecked(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    // The size comes before the key because choosing a size empties the key edit and gives it a
    // mask of the new length.
    for (TComboBox* box : {wizard->CBoxKeySize11a, wizard->CBoxKeySize11g})
      box->ChooseByUser(box->IndexOf(c.size));
    wizard->EdFirstKey11a->SetEditText(c.key);
    wizard->EdFirstKey11g->SetEditText(c.key);
    const std::string text = Write(row);
    // The line ends on both sides make this a match of one whole line, so a longer key or another
    // name ending the same way would not pass.
    EXPECT_NE(text.find(std::string("\r\n80211g") + c.line + "\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("\r\n80211a") + c.line + "\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n80211a_wep_status =Enable\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n80211a_auth_type = open\r\n"), std::string::npos);
  }
}

TEST_F(WizardWrite, WpaPersonalWithItsEmptyCipher) {
  wizard->RB_wpapsk11g->SetChecked(true);
  wizard->EdPassPhrase11g->SetText("correct horse");
  wizard->Edupdateinterval11g->SetText("3600");
  wizard->EdPassword->SetText("n3w");
  // The box shows TKIP, yet the wanted text below leaves "80211g_cipher_type =" empty, as in the
  // sample.
  ASSERT_EQ(wizard->CBciphertype11g->Text(), "TKIP");
  // The sample file with the lines of WPA Personal on 802.11g and the new
  // password; nothing else changes.
  std::string want = kSample;
  for (const auto& [before, after] : std::vector<std::pair<std::string, std::string>>{
           {"80211g_wep_status =Disable", "80211g_wep_status =Enable"},
           {"80211g_passphrase =", "80211g_passphrase =\"correct horse\""},
           {"80211g_group_key_update_interval =", "80211g_group_key_update_interval =3600"},
           {"password =", "password =n3w"},
           {"80211g_auth_type = open", "80211g_auth_type = wpa-psk"},
       }) {
    // Searching with the line ends around it keeps "password =" from matching inside another line.
    // The replacement starts at + 2 to leave the leading line end in place.
    const size_t at = want.find("\r\n" + before + "\r\n");
    ASSERT_NE(at, std::string::npos) << before;
    want.replace(at + 2, before.size(), after);
  }
  const std::string text = Write(row);
  EXPECT_EQ(text, want);
}

TEST_F(WizardWrite, DecimalCodedTextsUnderTheUseAsciiLine) {
  // Set after the start, because a load recomputes the flag from the device's file.
  WizardUseAscii = true;
  wizard->EdSSID11g->SetText("hall");
  wizard->RB_wpapsk11a->SetChecked(true);
  wizard->EdPassPhrase11a->SetText("say \"hi\"");
  const std::string text = Write(row);
  EXPECT_EQ(text.substr(0, 22), "KXR-5640AP\r\nUSEASCII\r\n");
  EXPECT_NE(text.find("\r\n80211g_ssid =\"104 097 108 108 \"\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n80211a_ssid =\"116 097 114 118 101 108 \"\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n80211a_passphrase =\"115 097 121 032 034 104 105 034 \"\r\n"),
            std::string::npos);
  // A text that is not sent stays bare, without an empty pair of quotes.
  EXPECT_NE(text.find("\r\n80211g_passphrase =\r\n"), std::string::npos);
  EXPECT_EQ(Write(nullptr).substr(0, 26), "USEASCII\r\n80211g_channel =");
}

TEST(WizardLines, ValuesOutsideWhatTheControlsGive) {
  // Each line carries a flag, and false empties the value, so "hall" is not written. A blank key
  // becomes "keep", the cipher goes to lower case and the password loses its outer blanks. kNone
  // for 802.11a gives no authentication line at all.
  const std::vector<WizardBoundLine> bound = {
      {"80211g_wep_key1=empty", true}, {"80211a_wep_key1= ", true},      {"80211a_ssid=", true},
      {"80211g_ssid=hall", false},     {"80211a_cipher_type=AES", true}, {"password=  pw  ", true},
  };
  EXPECT_EQ(WizardConfigLines(bound, WizardAuth::kNone, WizardAuth::kWpaPsk, true),
            (std::vector<std::string>{"USEASCII", "80211g_wep64_key =empty 0x00 0x00 0x00 0x00",
                                      "80211a_wep64_key =keep 0x00 0x00 0x00 0x00",
                                      "80211a_ssid =", "80211g_ssid =", "80211a_cipher_type =aes",
                                      "password =pw", "80211a_ap_mode =normal",
                                      "80211g_auth_type = wpa-psk", "80211g_ap_mode =normal",
                                      "80211a_active_key_index=1", "80211g_active_key_index=1"}));
}

TEST_F(WizardWrite, FailuresGiveMinusOne) {
  StoreAll();
  EXPECT_EQ(wizard->WriteWizardConfigFile(row, dir.Path() + "no/such/folder/x.WR"), -1);
  // A model name from the network that would add a line to the file.
  SetRowField(row, "Model Name", "KXR-5640AP\npassword = x");
  const std::string wr = dir.File("x.WR");
  EXPECT_EQ(wizard->WriteWizardConfigFile(row, wr), -1);
  // The embedded line break would have put a "password = x" line into the file, so the writer
  // refuses the name and leaves no file behind.
  EXPECT_FALSE(FileExists(wr));
}

}  // namespace
