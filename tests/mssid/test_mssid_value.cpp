// The Multi-SSID value text parser that the configuration reader and the
// Multi-SSID editor share: each form of the grammar, the decimal-code form,
// and values that are cut short or carry blanks, quotes or the letter x
// inside their quoted fields.
#include <gtest/gtest.h>

#include <string>

#include "config/Convert.h"
#include "mssid/MssidValue.h"

namespace {

// Feeds value strings to ParseMssidValue and checks the fields and display words of the MssidValue
// it returns; its second argument selects decimal-code decoding of the quoted fields. A table
// covers the grammar, then come awkward quoting and values that stop early. The last test runs the
// other way: SecondarySsidLines turns table rows into configuration lines, with a line for each
// slot whether or not a row fills it.
TEST(MssidValueText, EachFormOfTheGrammar) {
  const struct {
    const char* value;
    const char* ssid;
    // The word after the security name matters too: "open disable" reads as None, while "open
    // enable" reads as Open and brings WEP fields with it.
    const char* security;
    const char* vlan;
    // Forms without WEP keys have no such field in their text, and "0" is expected for them.
    const char* keyIndex;
    const char* port;
    const char* broadcast;
  } cases[] = {
      {"enable \"guest\" open disable 1 10 1", "guest", "None", "10", "0", "LAN1", "Enable"},
      {"enable \"lab x\" open enable 2 3 2 64 0x11 0x22 0x33 0x44 0x55 0", "lab x", "Open", "3",
       "2", "LAN2", "Disable"},
      {"enable \"s\" shared enable 1 1 4 128 0x01 0x02 0x03 0x04 0x05 0x06 0x07 0x08 0x09 0x0a "
       "0x0b 0x0c 0x0d 1",
       "s", "Shared", "1", "4", "LAN1", "Enable"},
      {"enable \"w\" wpa-psk enable 1 5 tkip \"secret1\" 1", "w", "WPA-Personal", "5", "0", "LAN1",
       "Enable"},
      {"enable \"w2\" wpa2-psk enable 2 6 aes \"secret2\" 0", "w2", "WPA2-Personal", "6", "0",
       "LAN2", "Disable"},
      {"enable \"wa\" wpa-auto-psk enable 1 7 auto \"p\" 1", "wa", "WPA-Auto-Personal", "7", "0",
       "LAN1", "Enable"},
      {"enable \"e\" wpa-eap enable 1 8 aes 1", "e", "WPA-Enterprise", "8", "0", "LAN1", "Enable"},
      {"enable \"e2\" wpa2-eap enable 1 9 tkip 0", "e2", "WPA2-Enterprise", "9", "0", "LAN1",
       "Disable"},
      {"enable \"ea\" wpa-auto-eap enable 2 1 auto 1", "ea", "WPA-Auto-Enterprise", "1", "0",
       "LAN2", "Enable"},
      // Shared without WEP fits no form: the word stays, no broadcast.
      {"enable \"q\" shared disable 1 1 1", "q", "shared", "1", "0", "LAN1", ""},
  };
  // In the "lab x" row the numbers after "open enable" are port 2, VLAN 3, key index 2 and key
  // size 64. Five key bytes follow, and the final 0 is the broadcast flag, so the words are LAN2
  // and Disable.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const MssidValue v = ParseMssidValue(c.value, false);
    EXPECT_EQ(v.state, "enable");
    EXPECT_EQ(v.ssid, c.ssid);
    EXPECT_EQ(v.Security(), c.security);
    EXPECT_EQ(v.vlanId, c.vlan);
    EXPECT_EQ(v.keyIndex, c.keyIndex);
    EXPECT_EQ(v.PortWord(), c.port);
    EXPECT_EQ(v.BroadcastWord(), c.broadcast);
  }
  // The checks below pick rows by position: 1 is "lab x" and 4 is "w2". A row inserted ahead of
  // them would shift both.
  const MssidValue open = ParseMssidValue(cases[1].value, false);
  EXPECT_EQ(open.keySize, "64");
  // The key keeps its blanks between bytes and stops before the trailing 0, which belongs to the
  // broadcast flag.
  EXPECT_EQ(open.key, "0x11 0x22 0x33 0x44 0x55");
  const MssidValue psk = ParseMssidValue(cases[4].value, false);
  EXPECT_EQ(psk.cipher, "aes");
  EXPECT_EQ(psk.passPhrase, "secret2");
  EXPECT_EQ(ParseMssidValue("disable", false).state, "disable");
}

TEST(MssidValueText, QuotedFieldsKeepBlanksAndTheBroadcastComesLast) {
  // The phrase itself contains quotes, so it has to run to the last quote in the text; stopping at
  // the first one would leave only "a b ". The SSID must still end at its own closing quote and
  // not reach into the phrase.
  MssidValue v =
      ParseMssidValue("enable \"my net\" wpa2-psk enable 1 1 aes \"a b \"c\" d\" 0", false);
  EXPECT_EQ(v.ssid, "my net");
  EXPECT_EQ(v.passPhrase, "a b \"c\" d");
  EXPECT_EQ(v.BroadcastWord(), "Disable");
  // Two adjacent quotes are an empty phrase, not a missing field, so the 1 after them still counts
  // as the broadcast flag.
  v = ParseMssidValue("enable \"n\" wpa-psk enable 1 1 tkip \"\" 1", false);
  EXPECT_EQ(v.passPhrase, "");
  EXPECT_EQ(v.BroadcastWord(), "Enable");
  // Under USEASCII both quoted fields are decimal codes; blanks survive.
  const std::string coded = "enable \"" + EncodeDecimalCodes("x y") +
                            "\" wpa-psk enable 1 4 aes \"" + EncodeDecimalCodes(" pass word ") +
                            "\" 1";
  // Only the quoted fields are coded; VLAN 4 and the broadcast flag stay plain text. The phrase
  // starts and ends with a blank, which shows that decoding does not trim.
  v = ParseMssidValue(coded, true);
  EXPECT_EQ(v.ssid, "x y");
  EXPECT_EQ(v.passPhrase, " pass word ");
  EXPECT_EQ(v.vlanId, "4");
  EXPECT_EQ(v.BroadcastWord(), "Enable");
}

TEST(MssidValueText, ShortValuesReadNothingPastTheirEnd) {
  const char* cases[] = {
      "",
      "enable",
      "enable \"",
      "enable \"unclosed",
      "enable \"s\" open",
      "enable \"s\" open enable 1 1 1",
      "enable \"s\" wpa-psk enable 1 1 aes",
      "enable \"s\" wpa-psk enable 1 1 aes \"unclosed phrase",
      "enable \"s\" wpa-eap enable 1 1",
  };
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    const MssidValue v = ParseMssidValue(c, false);
    // Some of these values end in a 1 that could be read as the flag, as in "open enable 1 1 1"
    // with its WEP fields absent, so both outcomes pass. Other text here would mean that a wrong
    // piece of the value was taken.
    EXPECT_TRUE(v.broadcast.empty() || v.broadcast == "1");
  }
  // Without a closing quote the field extends to the end of the text, for the phrase here and for
  // the SSID below.
  EXPECT_EQ(
      ParseMssidValue("enable \"s\" wpa-psk enable 1 1 aes \"unclosed phrase", false).passPhrase,
      "unclosed phrase");
  EXPECT_EQ(ParseMssidValue("enable \"unclosed", false).ssid, "unclosed");
}

}  // namespace

namespace {

TEST(MssidValueText, SecondaryLinesPerBandShown) {
  // Each row gives an SSID name, a band and a value. The Primary rows carry no value and must not
  // produce a line of their own.
  const std::vector<MssidRowText> rows = {
      {"Primary", "11a", ""},
      {"MSSID2", "11a", "enable \"two\" open disable 1 1 1"},
      {"MSSID5", "11a", "enable \"five\" open disable 2 1 0"},
      {"Primary", "11g", ""},
      {"MSSID2", "11g", "enable \"g2\" wpa-eap enable 1 3 aes 1"},
  };
  // The number in the row name picks the slot: MSSID2 fills secondary2 and MSSID5 fills
  // secondary5. The five slots without a row are written as "disable" instead of being left out.
  // The flags ask for 11a first, then 11g.
  EXPECT_EQ(SecondarySsidLines(rows, true, false),
            (std::vector<std::string>{
                "80211a_mssid_secondary1_para=disable",
                "80211a_mssid_secondary2_para=enable \"two\" open disable 1 1 1",
                "80211a_mssid_secondary3_para=disable", "80211a_mssid_secondary4_para=disable",
                "80211a_mssid_secondary5_para=enable \"five\" open disable 2 1 0",
                "80211a_mssid_secondary6_para=disable", "80211a_mssid_secondary7_para=disable"}));
  // With no rows at all, each band still gives seven lines. The 11a block takes indexes 0 to 6, so
  // 11g starts at 7.
  const std::vector<std::string> both = SecondarySsidLines({}, true, true);
  ASSERT_EQ(both.size(), 14u);
  EXPECT_EQ(both[0], "80211a_mssid_secondary1_para=disable");
  EXPECT_EQ(both[7], "80211g_mssid_secondary1_para=disable");
  // With 11a off, the 11g block starts at index 0, so index 1 is its secondary2. The 11a row also
  // named MSSID2 must not end up here.
  EXPECT_EQ(SecondarySsidLines(rows, false, true)[1],
            "80211g_mssid_secondary2_para=enable \"g2\" wpa-eap enable 1 3 aes 1");
  EXPECT_TRUE(SecondarySsidLines(rows, false, false).empty());
}

}  // namespace
