// The configuration text's widget-free core: the line grammar, the word
// tables in both directions, the pool entry forms, the reader's pass over a
// text and the writer's text built from binding lines. Expected values are
// written from the rules of the configuration text, never taken from the
// code's tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConfigTextReader.h"
#include "config/ConfigTextWriter.h"
#include "config/ConfigWords.h"
#include "config/PoolEntries.h"

namespace {

using Lines = std::vector<std::string>;

// Checks both directions of the configuration text: reading turns device words into display words,
// and writing turns a form's binding lines back into device lines. The first tests call the line,
// word, key and pool helpers directly; the two fixtures then run whole texts through
// ReadConfigText and BuildConfigText. Reading returns the translated lines with per-load results
// and also fills a CapturedConfigState, which the writer takes as an input and partly prefers to
// the bound values. Order matters on both sides, because a line can change how later lines are
// read or where a neighbour is written.
TEST(ConfigLineGrammar, SplitsAtTheFirstEqualSignAndTrims) {
  const struct {
    const char* line;
    const char* name;
    const char* value;
  } cases[] = {
      {"device_name =\"abc\"", "device_name", "\"abc\""},
      {"  ip = 10.0.0.2\t", "ip", "10.0.0.2"},
      {"a=b=c", "a", "b=c"},
      {"KXR-3460AP", "", "KXR-3460AP"},
      {"USEASCII\r", "", "USEASCII"},
      {"=x", "", "x"},
      {"key=", "key", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // A line without an equal sign is all value and has an empty name. The reader relies on this
    // form for the model line and the USEASCII mark, which carry no key.
    const ConfigLine l = SplitConfigLine(c.line);
    EXPECT_EQ(l.name, c.name);
    EXPECT_EQ(l.value, c.value);
  }
}

// Rows in the first table must hold in both directions, so a device word and its display word have
// to be each other's only counterpart there. Words that translate differently on the way back
// belong in the second table: "bridge" reads as "WDS with AP", but that display word is written as
// "mbridge".
TEST(ConfigWordTables, ReadingAndWriting) {
  const struct {
    ConfigWords table;
    const char* device;
    const char* display;
  } both[] = {
      {ConfigWords::StrictEnable, "enable", "Enable"},
      {ConfigWords::StrictEnable, "disable", "Disable"},
      {ConfigWords::EnableDisable, "enable", "Enable"},
      {ConfigWords::EnableDisable, "disable", "Disable"},
      {ConfigWords::TelnetTimeout, "never", "Never"},
      {ConfigWords::TelnetTimeout, "10", "10"},
      {ConfigWords::BgMode, "11g_only", "11g only"},
      {ConfigWords::BgMode, "11b_only", "11b only"},
      {ConfigWords::BgMode, "Mixed", "Mixed"},
      {ConfigWords::Preamble, "Short", "Short and Long"},
      {ConfigWords::Preamble, "Long", "Long Only"},
      {ConfigWords::Rate, "auto", "Auto"},
      {ConfigWords::Rate, "54", "54"},
      {ConfigWords::TxPower, "full", "Full"},
      {ConfigWords::TxPower, "min", "Min"},
      {ConfigWords::TxPower, "half", "Half(-3dB)"},
      {ConfigWords::TxPower, "quarter", "Quarter(-6dB)"},
      {ConfigWords::TxPower, "eighth", "Eighth(-9dB)"},
      {ConfigWords::AclMode, "allow", "Accept"},
      {ConfigWords::AclMode, "deny", "Reject"},
      {ConfigWords::AclMode, "disable", "Disable"},
      {ConfigWords::AuthType, "open", "Open"},
      {ConfigWords::AuthType, "shared", "Shared"},
      {ConfigWords::AuthType, "both", "Open System/Shared Key"},
      {ConfigWords::AuthType, "wpa-eap", "WPA-Enterprise"},
      {ConfigWords::AuthType, "wpa-psk", "WPA-Personal"},
      {ConfigWords::AuthType, "wpa2-eap", "WPA2-Enterprise"},
      {ConfigWords::AuthType, "wpa2-psk", "WPA2-Personal"},
      {ConfigWords::AuthType, "wpa-auto-eap", "WPA-Auto-Enterprise"},
      {ConfigWords::AuthType, "wpa-auto-psk", "WPA-Auto-Personal"},
      {ConfigWords::ApMode, "normal", "Access Point"},
      {ConfigWords::ApMode, "mbridge", "WDS with AP"},
      {ConfigWords::ApMode, "mbridge_without_ap", "WDS"},
      {ConfigWords::ApMode, "repeater", "AP Repeater"},
      {ConfigWords::ApMode, "apclient", "AP Client"},
      {ConfigWords::Super, "disable", "Disable"},
      {ConfigWords::Super, "super_g_without_turbo", "Super G without Turbo"},
      {ConfigWords::Super, "super_g_with_static_turbo", "Super G with Static Turbo"},
      {ConfigWords::Super, "super_g_with_dynamic_turbo", "Super G with Dynamic Turbo"},
      {ConfigWords::Super, "super_a_without_turbo", "Super A without Turbo"},
      {ConfigWords::Super, "super_a_with_static_turbo", "Super A with Static Turbo"},
      {ConfigWords::Super, "super_a_with_dynamic_turbo", "Super A with Dynamic Turbo"},
      {ConfigWords::DaylightSaving, "1", "Enable"},
      {ConfigWords::DaylightSaving, "0", "Disable"},
  };
  for (const auto& c : both) {
    SCOPED_TRACE(std::string(c.device) + " / " + c.display);
    EXPECT_EQ(ReadWord(c.table, c.device), c.display);
    EXPECT_EQ(WriteWord(c.table, c.display), c.device);
  }
  // One-way words.
  const struct {
    // The tables differ on words they don't know. StrictEnable turns "on" or "Yes" into its
    // disabled word, EnableDisable reads "ENABLE" back unchanged, and ApMode hands "Access point"
    // through because of its small p. AuthType ignores case when writing.
    ConfigWords table;
    // Picks the direction: true sends the word through ReadWord, false through WriteWord.
    bool reading;
    const char* from;
    const char* to;
  } oneWay[] = {
      {ConfigWords::StrictEnable, true, "on", "Disable"},
      {ConfigWords::StrictEnable, false, "Yes", "disable"},
      {ConfigWords::EnableDisable, true, "ENABLE", "ENABLE"},
      {ConfigWords::EnableDisable, false, "ENABLE", "enable"},
      {ConfigWords::ApMode, true, "bridge", "WDS with AP"},
      {ConfigWords::ApMode, true, "bridge_without_ap", "WDS"},
      {ConfigWords::ApMode, false, "PtP Bridge", "bridge"},
      {ConfigWords::ApMode, false, "PtMP Bridge", "mbridge"},
      {ConfigWords::ApMode, false, "AP Repeater", "repeater"},
      {ConfigWords::ApMode, false, "AP Client", "apclient"},
      {ConfigWords::ApMode, false, "Access point", "Access point"},  // words compare exactly
      {ConfigWords::AuthType, false, "WPA2-PERSONAL", "wpa2-psk"},
      {ConfigWords::AuthType, false, "wpa2-personal", "wpa2-psk"},
      {ConfigWords::AuthType, false, "WPA-Auto-Enterprise", "wpa-auto-eap"},
      {ConfigWords::Super, true, "Enable", "enable"},
      {ConfigWords::Super, true, "enable", "enable"},
      {ConfigWords::Super, false, "Enable", "enable"},
      {ConfigWords::DaylightSaving, false, "Disable", "0"},
      {ConfigWords::DaylightSaving, false, "", "0"},
  };
  for (const auto& c : oneWay) {
    SCOPED_TRACE(c.from);
    EXPECT_EQ(c.reading ? ReadWord(c.table, c.from) : WriteWord(c.table, c.from), c.to);
  }
}

TEST(ConfigValueForms, FreeTextAndKeySizes) {
  EXPECT_EQ(ReadFreeText("\"abc\"", false), "abc");
  // Quotes inside the text are dropped along with the outer pair, so a"b comes back as ab.
  EXPECT_EQ(ReadFreeText("\"a\"b\"", false), "ab");
  // With the flag set, each character travels as three decimal digits and a blank: 097, 098 and
  // 099 are a, b and c. The blank after the last code belongs to the form, and the writer produces
  // it too.
  EXPECT_EQ(ReadFreeText("\"097 098 099 \"", true), "abc");
  EXPECT_EQ(WriteFreeText("abc", false), "\"abc\"");
  EXPECT_EQ(WriteFreeText("abc", true), "\"097 098 099 \"");
  // Empty text in coded form gives an empty result, without even the pair of quotes.
  EXPECT_EQ(WriteFreeText("", true), "");
  EXPECT_EQ(WithoutLineBreaks("a\r\nb\rc\n"), "abc");
  EXPECT_EQ(InvertEnable("enable"), "disable");
  EXPECT_EQ(InvertEnable("disable"), "enable");
  // The words compare exactly, so a display word with a capital passes through without being
  // inverted.
  EXPECT_EQ(InvertEnable("Enable"), "Enable");

  // Display keys: 64-bit up to 14 characters, 128-bit up to 38, else 152-bit.
  const std::string k64 = "01 02 03 04 05";
  // A key of n bytes is shown as two digits per byte with blanks between, which takes 3n - 1
  // characters: 5 bytes give 14, 13 give 38 and 16 give 47.
  const std::string k128 = "01 02 03 04 05 06 07 08 09 0A 0B 0C 0D";
  const std::string k152 = k128 + " 0E 0F 10";
  // The sizes are asserted first because the index checks below sit exactly on these limits; a
  // mistyped key would otherwise test the wrong side of one.
  ASSERT_EQ(k64.size(), 14u);
  ASSERT_EQ(k128.size(), 38u);
  ASSERT_EQ(k152.size(), 47u);
  EXPECT_EQ(WepKeyLengthIndex(""), 0);
  // The word "empty" has its own index, 3, although its five characters would otherwise fall into
  // the 64-bit range. An empty string counts as 64-bit.
  EXPECT_EQ(WepKeyLengthIndex("empty"), 3);
  EXPECT_EQ(WepKeyLengthIndex(k64), 0);
  // One trailing blank makes 15 characters and moves the key to the next size, so callers must
  // pass a key without padding.
  EXPECT_EQ(WepKeyLengthIndex(k64 + " "), 1);
  EXPECT_EQ(WepKeyLengthIndex(k128), 1);
  EXPECT_EQ(WepKeyLengthIndex(k152), 2);
  // The first argument chooses the band, true for 11a and false for 11g; the size in the name
  // follows from the key's length.
  EXPECT_EQ(WepKeyFileName(true, k64), "80211a_wep64_key");
  EXPECT_EQ(WepKeyFileName(false, k128), "80211g_wep128_key");
  EXPECT_EQ(WepKeyFileName(false, k152), "80211g_wep152_key");

  EXPECT_EQ(SuperItemsForTurbo(true, "no_turbo"), "Disable,Enable");
  EXPECT_EQ(SuperItemsForTurbo(false, "no_turbo"), "Disable,Super G without Turbo");
  // The bands are not symmetrical here: under dynamic_only, 11g also offers the choice without
  // turbo, while 11a offers just the dynamic one.
  EXPECT_EQ(SuperItemsForTurbo(true, "dynamic_only"), "Disable,Super A with Dynamic Turbo");
  EXPECT_EQ(SuperItemsForTurbo(false, "dynamic_only"),
            "Disable,Super G without Turbo,Super G with Dynamic Turbo");
  EXPECT_EQ(SuperItemsForTurbo(false, "all_supported"),
            "Disable,Super G without Turbo,Super G with Static Turbo,Super G with Dynamic Turbo");
  // An unknown capability gives an empty list, not a default one.
  EXPECT_EQ(SuperItemsForTurbo(true, "something"), "");

  EXPECT_EQ(SecondaryIndex("80211A_MSSID_SECONDARY3_PARA"), 3);
  // Secondaries are numbered 1 to 7, so 0 is free to mean "no index". The digits 0 and 8 and a
  // name without a digit all end up there, and a caller must drop such lines.
  EXPECT_EQ(SecondaryIndex("80211A_MSSID_SECONDARY0_PARA"), 0);
  EXPECT_EQ(SecondaryIndex("80211A_MSSID_SECONDARY8_PARA"), 0);
  EXPECT_EQ(SecondaryIndex("80211G_MSSID_SECONDARY_WMM"), 0);
}

TEST(StaticPoolEntryText, ParseAndFormat) {
  StaticPoolEntry e;
  // The fields are separated by single blanks in a fixed order: address, mask, gateway, DNS, WINS,
  // quoted domain name, MAC and status. The false argument says that the domain name is plain
  // text.
  ParseStaticPoolEntry(
      "10.0.0.5 255.255.255.0 10.0.0.1 10.0.0.2 10.0.0.3 \"lab.example\" 00:11:22:AA:BB:CC enable",
      false, &e);
  EXPECT_EQ(e.ip, "10.0.0.5");
  EXPECT_EQ(e.mask, "255.255.255.0");
  EXPECT_EQ(e.gateway, "10.0.0.1");
  EXPECT_EQ(e.dns, "10.0.0.2");
  EXPECT_EQ(e.wins, "10.0.0.3");
  EXPECT_EQ(e.domainName, "lab.example");
  EXPECT_EQ(e.mac, "00:11:22:AA:BB:CC");
  EXPECT_EQ(e.status, "ON");
  // Formatting the parsed entry must give the same text back, which includes turning "ON" into
  // "enable" again.
  EXPECT_EQ(
      FormatStaticPoolEntry(e, false),
      "10.0.0.5 255.255.255.0 10.0.0.1 10.0.0.2 10.0.0.3 \"lab.example\" 00:11:22:AA:BB:CC enable");
  // Under USEASCII the domain name ab travels as decimal codes.
  const std::string coded =
      "1.2.3.4 0.0.0.0 0.0.0.0 0.0.0.0 0.0.0.0 \"097 098 \" 00:00:00:00:00:01 disable";
  StaticPoolEntry c;
  ParseStaticPoolEntry(coded, true, &c);
  EXPECT_EQ(c.domainName, "ab");
  EXPECT_EQ(c.status, "OFF");
  // The codes must come back with the blank after the last one, since the whole line is compared.
  EXPECT_EQ(FormatStaticPoolEntry(c, true), coded);
  // The default entry is no entry; "Enable" and "ON" are not "enable".
  EXPECT_EQ(FormatStaticPoolEntry(StaticPoolEntry{}, false), "");
  // The status is ON for the exact word alone; even a trailing blank, as in "enable ", makes it
  // OFF.
  for (const char* word : {"Enable", "ON", "enable "}) {
    StaticPoolEntry s;
    ParseStaticPoolEntry(
        std::string("1.1.1.1 0.0.0.0 0.0.0.0 0.0.0.0 0.0.0.0 \"\" 00:00:00:00:00:02 ") + word,
        false, &s);
    EXPECT_EQ(s.status, "OFF") << word;
  }
  // A missing blank ends the parsing there; what follows keeps its value.
  StaticPoolEntry cut;
  // A field is taken when a blank follows it. The address has one, but the mask is the last thing
  // on the line, so it is not stored and keeps the default 0.0.0.0.
  ParseStaticPoolEntry("9.9.9.9 255.0.0.0", false, &cut);
  EXPECT_EQ(cut.ip, "9.9.9.9");
  EXPECT_EQ(cut.mask, "0.0.0.0");
  EXPECT_EQ(cut.mac, "00:00:00:00:00:00");
  StaticPoolEntry noStatus;
  // The MAC is present here, yet no blank and status follow it, so it stays at the all-zero
  // default while the domain name before it is taken.
  ParseStaticPoolEntry("9.9.9.9 1.1.1.1 2.2.2.2 3.3.3.3 4.4.4.4 \"d\" 00:00:00:00:00:03", false,
                       &noStatus);
  EXPECT_EQ(noStatus.domainName, "d");
  EXPECT_EQ(noStatus.mac, "00:00:00:00:00:00");
}

TEST(DynamicPoolEntryText, FieldsUpToTheFirstGap) {
  const DynamicPoolEntry full = ParseDynamicPoolEntry(
      "192.168.1.100 255.255.255.0 192.168.1.1 50 60 192.168.1.2 0.0.0.0 \"home\" enable", false);
  // The count tells how many fields were filled, from the left; nine is a complete entry,
  // including the status.
  EXPECT_EQ(full.count, 9);
  EXPECT_EQ(full.ip, "192.168.1.100");
  EXPECT_EQ(full.mask, "255.255.255.0");
  EXPECT_EQ(full.gateway, "192.168.1.1");
  EXPECT_EQ(full.range, "50");
  EXPECT_EQ(full.leaseTime, "60");
  EXPECT_EQ(full.dns, "192.168.1.2");
  EXPECT_EQ(full.wins, "0.0.0.0");
  EXPECT_EQ(full.domainName, "home");
  EXPECT_EQ(full.status, "ON");
  const DynamicPoolEntry coded =
      ParseDynamicPoolEntry("1.1.1.1 2.2.2.2 3.3.3.3 5 6 7.7.7.7 8.8.8.8 \"104 105 \" off", true);
  EXPECT_EQ(coded.domainName, "hi");
  EXPECT_EQ(coded.status, "OFF");
  const DynamicPoolEntry cut = ParseDynamicPoolEntry("1.1.1.1 2.2.2.2 3.3.3.3", false);
  // Three addresses are given but the third has no blank after it, so two count. Unlike a static
  // entry, whose unread addresses stay at zeros, a dynamic entry leaves unread fields empty.
  EXPECT_EQ(cut.count, 2);
  EXPECT_EQ(cut.mask, "2.2.2.2");
  EXPECT_EQ(cut.gateway, "");
  const DynamicPoolEntry noQuote =
      ParseDynamicPoolEntry("1.1.1.1 2.2.2.2 3.3.3.3 5 6 7.7.7.7 8.8.8.8 enable", false);
  // After seven plain fields a quoted domain name has to come. The unquoted "enable" stops the
  // parse there, so it is not taken as the status, which stays empty and does not become "OFF".
  EXPECT_EQ(noQuote.count, 7);
  EXPECT_EQ(noQuote.status, "");
}

// Runs one load per Read call against a captured state that lives as long as the test, so a test
// can check what a second load clears and what it carries over.
class ReaderPass : public ::testing::Test {
 protected:
  // The reset has to come before the reading: values captured from an earlier text would otherwise
  // survive when the new text lacks their lines. The result holds what belongs to this load, while
  // longer-lived values go into the state.
  ConfigTextLoad Read(const Lines& lines) {
    ResetCapturedForLoad(state);
    return ReadConfigText(lines, state);
  }
  // Shared by every Read in one test; gtest builds a new fixture, and so a new state, for each
  // test.
  CapturedConfigState state;
};

TEST_F(ReaderPass, UseAsciiDecodesTheLinesAfterIt) {
  ConfigTextLoad load = Read({"KXR-3460AP", "USEASCII", "device_name = \"097 098 099 \""});
  EXPECT_TRUE(state.UseAsciiEncoding);
  // Each line comes back as name, equal sign and value without blanks around the sign. Lines
  // without a name therefore begin with the equal sign.
  EXPECT_EQ(load.lines, (Lines{"=KXR-3460AP", "=USEASCII", "device_name=abc"}));
  load = Read({"KXR-3460AP", "device_name = \"097 098 099 \"", "USEASCII"});
  EXPECT_TRUE(state.UseAsciiEncoding);
  // The mark came after this line, so the quotes are removed but the codes stay undecoded. The
  // flag itself is still set at the end of the load.
  EXPECT_EQ(load.lines[1], "device_name=097 098 099 ");
  // Any line whose value is USEASCII marks the text.
  Read({"mode=USEASCII"});
  EXPECT_TRUE(state.UseAsciiEncoding);
  Read({"KXR-3460AP"});
  EXPECT_FALSE(state.UseAsciiEncoding) << "each load starts without the mark";
}

TEST_F(ReaderPass, WepKeyLinesBecomeSlots) {
  // Keys in the file carry a 0x prefix on each byte; 13 bytes make the 128-bit key and three more
  // the 152-bit one.
  const std::string key128 = "0x01 0x02 0x03 0x04 0x05 0x06 0x07 0x08 0x09 0x0a 0x0b 0x0c 0x0d";
  const std::string key152 = key128 + " 0x0e 0x0f 0x10";
  const ConfigTextLoad load = Read({
      "80211a_wep64_key = empty 0x00 0x00 0x00 0x00",
      "80211a_wep128_key = " + key128,
      "80211g_wep64_key = keep 0x00 0x00 0x00 0x00",
      "80211g_wep152_key = " + key152,
      "80211a_wep64_key = 0x1 0x2 0x3 0x4 0x5",
      "80211a_wep64_key = 0xaa 0xbb 0xcc 0xdd 0xee",
      "80211a_wep64_key = 0x11 0x22 0x33 0x44 0x55",
  });
  // Seven key lines go in and six slots come out. Slots are numbered in each band by order of
  // appearance, whatever the key size in the name, and a band has four.
  ASSERT_EQ(load.wepSlots.size(), 6u) << "the fifth key line of 11a names no slot";
  const struct {
    bool band11a;
    // Counts from 1 within its band, so slot numbers repeat between 11a and 11g.
    int slot;
    // Uses the numbering of WepKeyLengthIndex: 0, 1 and 2 for the three sizes and 3 for "empty".
    int length;
    // The digits without prefixes or blanks, in capitals. A "keep" line gives an empty key with
    // length index 0, which sets it apart from "empty".
    const char* plain;
  } want[] = {
      {true, 1, 3, "empty"},      {true, 2, 1, "0102030405060708090A0B0C0D"},
      {false, 1, 0, ""},          {false, 2, 2, "0102030405060708090A0B0C0D0E0F10"},
      {true, 3, 0, "0102030405"}, {true, 4, 0, "AABBCCDDEE"},
  };
  // Slots are listed in the order of the text with both bands mixed, so the third row is already
  // the first key of 11g.
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(load.wepSlots[i].band11a, want[i].band11a);
    EXPECT_EQ(load.wepSlots[i].slot, want[i].slot);
    EXPECT_EQ(load.wepSlots[i].lengthIndex, want[i].length);
    EXPECT_EQ(load.wepSlots[i].plainKey, want[i].plain);
  }
  // The size disappears from the name and the slot number takes its place, which gives each key
  // line of a band a name of its own.
  EXPECT_EQ(load.lines[0], "80211a_wep_key1=empty");
  EXPECT_EQ(load.lines[1], "80211a_wep_key2=01 02 03 04 05 06 07 08 09 0A 0B 0C 0D");
  EXPECT_EQ(load.lines[2], "80211g_wep_key1=");
  // Single digits are padded: 0x1 is shown as 01. Without that, the length of the displayed key
  // would no longer tell its size.
  EXPECT_EQ(load.lines[4], "80211a_wep_key3=01 02 03 04 05");
  EXPECT_EQ(load.lines[5], "80211a_wep_key4=AA BB CC DD EE");
  // The value is still converted to the display form, but the name keeps its size and gets no slot
  // number.
  EXPECT_EQ(load.lines[6], "80211a_wep64_key=11 22 33 44 55") << "no binding takes a fifth key";
}

TEST_F(ReaderPass, TurboCapabilityAppliesOnlyToLaterSuperLines) {
  // The file word "enable" has no display word of its own in the table. Once no_turbo has been
  // read for the band, it becomes "Super G without Turbo" for 11g and "Enable" for 11a.
  ConfigTextLoad load = Read({"80211g_turbo_allowed=no_turbo", "80211g_superg=enable",
                              "80211a_turbo_allowed=no_turbo", "80211a_supera=enable"});
  EXPECT_EQ(load.lines[1], "80211g_superg=Super G without Turbo");
  EXPECT_EQ(load.lines[3], "80211a_supera=Enable");
  EXPECT_TRUE(state.No11gTurbo);
  EXPECT_TRUE(state.No11aTurbo);
  EXPECT_EQ(load.superItems11g, "Disable,Super G without Turbo");
  EXPECT_EQ(load.superItems11a, "Disable,Enable");
  // With the order reversed, the word passes through as it stands, because the line is translated
  // when it is met and not revisited. The flag is still set for the writer.
  load = Read({"80211g_superg=enable", "80211g_turbo_allowed=no_turbo"});
  EXPECT_EQ(load.lines[0], "80211g_superg=enable");
  EXPECT_TRUE(state.No11gTurbo);
  // A known Super word needs no capability line and is translated from the table alone.
  load = Read({"80211g_turbo_allowed=bogus", "80211a_supera=super_a_with_static_turbo"});
  EXPECT_EQ(load.superItems11g, "") << "an unknown capability leaves the items";
  EXPECT_FALSE(state.No11gTurbo);
  EXPECT_EQ(load.lines[1], "80211a_supera=Super A with Static Turbo");
}

TEST_F(ReaderPass, KeyNamesCompareExactlyListKeysInCapitals) {
  const ConfigTextLoad load =
      Read({"80211A_SSID = \"x\"", "80211a_ACL_mac_add = 00:11:22:33:44:55",
            "80211g_acl_mac_add = 00:00:00:00:00:01", "80211G_REMOTE_MAC_ADD = AA:BB:CC:DD:EE:FF",
            "80211a_remote_mac_add=01:02:03:04:05:06", "80211a_ssid_suppress = enable",
            "80211g_ssid_suppress = disable", "80211a_auth_type = wpa2-psk",
            "80211a_acl_mode = allow", "Country = us", "country = eu"});
  // The capital A makes this an unknown key, so its value keeps the quotes. The MAC list keys
  // below are found in either case.
  EXPECT_EQ(load.lines[0], "80211A_SSID=\"x\"");
  EXPECT_EQ(load.aclMacs11a, Lines{"00:11:22:33:44:55"});
  EXPECT_EQ(load.aclMacs11g, Lines{"00:00:00:00:00:01"});
  EXPECT_EQ(load.remoteMacs11g, Lines{"AA:BB:CC:DD:EE:FF"});
  EXPECT_EQ(load.remoteMacs11a, Lines{"01:02:03:04:05:06"});
  // The file says whether the SSID is suppressed while the form shows whether it is broadcast, so
  // the word is inverted as well as translated: "enable" becomes "Disable".
  EXPECT_EQ(load.lines[5], "80211a_ssid_suppress=Disable") << "shown as SSID broadcast";
  // The 11g line after it gives "Enable", yet this choice keeps the word of the 11a line. The
  // values of both bands are held separately in the state.
  EXPECT_EQ(load.ssidBroadcastChoice, "Disable");
  EXPECT_EQ(state.SsidBroadcast11a, "Disable");
  EXPECT_EQ(state.SsidBroadcast11g, "Enable");
  EXPECT_EQ(state.AuthType11a, "WPA2-Personal");
  EXPECT_EQ(load.lines[8], "80211a_acl_mode=Accept");
  // The later "country" line does not overwrite this value, since it differs in its first letter.
  EXPECT_EQ(state.FileCountry, "us");
}

TEST_F(ReaderPass, CapturedValuesAndTheirResets) {
  // These values stand in for an earlier load. None equals what the reset would set, so each check
  // below can tell a cleared field from one left alone.
  state.GroupKeyInterval11a = "900";
  state.MasterVlanId11g = "7";
  state.RadiusPort = "1645";
  state.ChannelList11a = "36,40";
  state.AccountingState11a[2] = "Disable";
  state.SmtpSupported = true;
  // With no lines to read, whatever changes in the state comes from the reset.
  EXPECT_TRUE(Read({}).lines.empty());  // the clearing call reads no line
  EXPECT_EQ(state.GroupKeyInterval11a, "");
  EXPECT_EQ(state.MasterVlanId11g, "");
  EXPECT_EQ(state.RadiusPort, "1645") << "no reset entry";
  EXPECT_EQ(state.ChannelList11a, "36,40") << "no reset entry";
  // Accounting returns to "Enable" for each secondary, not to an empty word, so a secondary
  // without an accounting line counts as enabled.
  EXPECT_EQ(state.AccountingState11a[2], "Enable");
  EXPECT_FALSE(state.SmtpSupported);
  // Not every support flag resets to false: these two start as supported, while SMTP does not.
  EXPECT_TRUE(state.WdsClientSupported);
  EXPECT_TRUE(state.MssidVlanIdSupported);

  // The keys are given in the mixed case in which they are matched, and one text covers flags,
  // plain words, quoted text and values of a single band.
  Read({"SMTP_supported=enable", "Accounting_supported=enable", "Multi_WMM_supported=Enable",
        "80211a_site_survey_supported=enable", "80211g_channellist=1,6,11",
        "80211a_wds_dynamic_channellist=52", "80211g_radius_server=10.1.1.1",
        "80211g_radius_port=1812", "80211g_radius_secret=\"s3cr3t\"",
        "80211a_group_key_update_interval=3600", "80211a_master_vlan_id=12",
        "80211a_passphrase=\"pass phrase\"", "rogue_ap_bsstype=ad_hoc", "rogue_ap_band=9",
        "rogue_ap_security=6", "remote_log_state=enable", "smtp_status=disable"});
  EXPECT_TRUE(state.SmtpSupported);
  EXPECT_TRUE(state.AccountingSupported);
  EXPECT_FALSE(state.MultiWmmSupported) << "only the word enable sets a flag";
  EXPECT_TRUE(state.SiteSurvey11aSupported);
  // No line named the 11g flag; the 11a line must not set it too.
  EXPECT_FALSE(state.SiteSurvey11gSupported);
  EXPECT_EQ(state.ChannelList11g, "1,6,11");
  EXPECT_EQ(state.WdsDynamicChannelList11a, "52");
  EXPECT_EQ(state.RadiusServer, "10.1.1.1");
  EXPECT_EQ(state.RadiusSecret, "s3cr3t");
  EXPECT_EQ(state.GroupKeyInterval11a, "3600");
  // The interval was given for 11a alone, so 11g stays at its reset value.
  EXPECT_EQ(state.GroupKeyInterval11g, "");
  EXPECT_EQ(state.MasterVlanId11a, "12");
  EXPECT_EQ(state.PassPhrase11a, "pass phrase");
  EXPECT_EQ(state.RogueBssType, "ad_hoc");
  EXPECT_EQ(state.RogueBand, "9");
  EXPECT_EQ(state.RogueSecurity, "6");
  // Captured as the device word, without translation to a display word.
  EXPECT_EQ(state.RemoteLogState, "enable");
  EXPECT_EQ(state.SmtpStatus, "disable");
  // The radius secret under USEASCII.
  Read({"USEASCII", "80211g_radius_secret = \"115 049 \""});
  // The codes 115 and 049 are s and 1. The mark has to stand before the secret for this, as for
  // other free text.
  EXPECT_EQ(state.RadiusSecret, "s1");
}

TEST_F(ReaderPass, SecondaryAccountingAndWmmLines) {
  const ConfigTextLoad load = Read({
      "80211g_mssid_secondary2_para = disable",
      "80211g_mssid_secondary3_para=enable \"x\" wpa2-psk enable 1 1 aes \"p\" 1",
      "80211a_mssid_secondary0_para=enable \"zero\" open disable 1 1 1",
      "80211a_mssid_secondary8_para=enable \"eight\" open disable 1 1 1",
      "80211a_mssid_secondary3_account_setting = disable 10.0.0.9 1813",
      "80211g_mssid_secondary1_account_setting = enable 10.0.0.9 1813",
      "80211a_mssid_secondary_account_setting = disable 10.0.0.9 1813",
      "80211g_mssid_secondary_wmm = enable disable enable disable enable disable enable",
      "80211a_mssid_secondary_wmm = disable enable",
      "80211a_multiple_ssid_state=disable",
      "80211g_multiple_ssid_state=enable",
      "80211g_vlan_state=enable",
  });
  // Both valid lines belong to 11g and are listed in the order of the text. Their values are
  // handed on unparsed, even when the line holds just "disable".
  ASSERT_EQ(load.secondaries.size(), 2u) << "indexes 0 and 8 name no secondary";
  EXPECT_FALSE(load.secondaries[0].band11a);
  EXPECT_EQ(load.secondaries[0].index, 2);
  EXPECT_EQ(load.secondaries[0].value, "disable");
  EXPECT_EQ(load.secondaries[1].index, 3);
  // Secondaries use positions 1 to 7 of the arrays; position 0 belongs to none of them, so the
  // loop leaves it out.
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE(n);
    const size_t i = static_cast<size_t>(n);
    // The line for secondary 3 changes that one entry. The accounting line without a number also
    // says "disable" but reaches no entry.
    EXPECT_EQ(state.AccountingState11a[i], n == 3 ? "Disable" : "Enable");
    EXPECT_EQ(state.AccountingState11g[i], "Enable");
    // The words of a WMM line go to the secondaries by position, so the alternating line gives
    // "Enable" to 1, 3, 5 and 7.
    EXPECT_EQ(state.WmmState11g[i], n % 2 ? "Enable" : "Disable");
    // The 11a line has two words, for secondaries 1 and 2; those from 3 to 7 end up as "Disable".
    EXPECT_EQ(state.WmmState11a[i], n == 2 ? "Enable" : "Disable");
  }
  // These three states keep the device word in lower case, unlike the WMM and accounting entries
  // above.
  EXPECT_EQ(load.mssidState11a, "disable");
  EXPECT_EQ(load.mssidState11g, "enable");
  EXPECT_EQ(load.vlanState, "enable");
}

TEST_F(ReaderPass, ConsoleSntpAndPools) {
  const ConfigTextLoad load = Read({
      "ssh_option=enable",
      "telnet_option=disable",
      "sntp_tzone_idx=5",
      "sntp_daylight_saving=1",
      "sntp_server_ip=10.2.2.2",
      "sntp_local_time=2026/12/26",
      "dhcps_dynamic_entry=1.1.1.1 2.2.2.2 3.3.3.3 5 6 7.7.7.7 8.8.8.8 \"d\" enable",
      "dhcps_static_entry=1.1.1.2 0.0.0.0 0.0.0.0 0.0.0.0 0.0.0.0 \"\" 00:00:00:00:00:05 enable",
      "telnet_timeout=never",
      "dhcp_client_status=enabled",
      "80211g_bg_mode=11b_only",
      "80211g_preamble=Long",
      "80211a_tx_power=eighth",
      "80211g_account_mode=disable",
      "80211a_wmm=enable",
  });
  EXPECT_EQ(load.sshOption, "enable");
  EXPECT_EQ(load.telnetOption, "disable");
  // The number is passed on as text. It counts from 1, as the writer's output for a selected item
  // shows.
  EXPECT_EQ(load.timeZoneIndex, "5");
  // The digit 1 becomes a word both in the result and in the line itself.
  EXPECT_EQ(load.daySaving, "Enable");
  EXPECT_EQ(load.lines[3], "sntp_daylight_saving=Enable");
  EXPECT_EQ(load.sntpServer, "10.2.2.2");
  EXPECT_EQ(load.sntpLocalTime, "2026/12/26");
  ASSERT_EQ(load.dynamicEntries.size(), 1u);
  EXPECT_EQ(load.dynamicEntries[0].domainName, "d");
  EXPECT_EQ(load.lines[6],
            "dhcps_dynamic_entry=1.1.1.1 2.2.2.2 3.3.3.3 5 6 7.7.7.7 8.8.8.8 \"d\" enable")
      << "the dynamic pool line keeps its value";
  // Static entries are not parsed during the load. Their positions in the returned lines are
  // recorded, counted from 0, so 7 is the eighth line here.
  EXPECT_EQ(load.staticEntryLines, std::vector<size_t>{7});
  EXPECT_EQ(load.lines[8], "telnet_timeout=Never");
  // The strict table is at work: "enabled" is not exactly "enable", so the client counts as
  // disabled.
  EXPECT_EQ(load.lines[9], "dhcp_client_status=Disable");
  EXPECT_EQ(load.lines[10], "80211g_bg_mode=11b only");
  EXPECT_EQ(load.lines[11], "80211g_preamble=Long Only");
  EXPECT_EQ(load.lines[12], "80211a_tx_power=Eighth(-9dB)");
  EXPECT_EQ(load.lines[13], "80211g_account_mode=Disable");
  EXPECT_EQ(load.wmmChoice, "Enable");
}

// The binding lines of a form, as "key=value" with the key as bound.
class WriterText : public ::testing::Test {
 protected:
  // Passes the fixture's state and inputs as they are at the time of the call. Nothing is reset
  // between builds, so a test that builds twice must clear what it no longer wants.
  Lines Build(const Lines& bindings) { return BuildConfigText(bindings, state, in); }
  // The lines built from the bindings alone, without the fixed lines.
  Lines Bound(const Lines& bindings) {
    Lines all = Build(bindings);
    Lines out;
    for (const std::string& l : all) {
      // The first fixed line in these tests is smtp_status, written without a blank before the
      // equal sign. A bound line has that blank and so cannot end the loop by mistake.
      // Supported-feature lines would come before this point and be returned too, so tests using
      // this method leave those flags off.
      if (l.rfind("smtp_status=", 0) == 0) break;
      out.push_back(l);
    }
    return out;
  }
  // Stands for what an earlier load captured.
  CapturedConfigState state;
  // Stands for what the form supplies when the text is written.
  ConfigWriteInputs in;
};

TEST_F(WriterText, BoundLinesInDeviceWords) {
  // For the passphrase, the radius secret and the group key interval, the captured value is
  // written and the bound one ignored; the bindings below say "typed" and "1" to show it.
  state.PassPhrase11a = "captured phrase";
  state.RadiusSecret = "sec";
  state.GroupKeyInterval11g = "600";
  // The item index counts from 0 and the file's number from 1, so 4 is written as 5. The bound
  // text "whatever" plays no part.
  in.timeZoneItemIndex = 4;
  // Of 28 bindings, 26 come out. The empty SSID gives no line, and the daylight saving line is
  // left to the fixed part, which would otherwise repeat it. The "WDS" in smtp_sender stays as
  // typed: words are translated by key, not wherever they occur. The SSID broadcast words are
  // inverted back into suppress words.
  EXPECT_EQ(Bound({"ip=10.0.0.2",
                   "device_name=  my ap ",
                   "80211a_ssid=",
                   "80211a_passphrase=typed",
                   "80211g_radius_secret=typed",
                   "80211a_ssid_suppress=Enable",
                   "80211g_ssid_suppress=Disable",
                   "80211a_radio_wave=Enable",
                   "80211a_rate=Auto",
                   "80211g_tx_power=Half(-3dB)",
                   "80211a_auth_type=Open System/Shared Key",
                   "80211g_auth_type=wpa2-PERSONAL",
                   "80211a_cipher_type=AES",
                   "80211g_group_key_update_interval=1",
                   "sys_log_sys_level=Warning",
                   "telnet_timeout=Never",
                   "auto_diversity=Enable",
                   "auto_diversity=on",
                   "80211g_bg_mode=11g only",
                   "sntp_tzone_idx=whatever",
                   "sntp_daylight_saving =Enable",
                   "80211a_ap_mode=WDS with AP",
                   "80211g_ap_mode=AP Repeater",
                   "smtp_sender=WDS",
                   "80211a_acl_mode=Reject",
                   "dhcps_status=Enable",
                   "80211g_preamble=Short and Long",
                   "80211g_account_mode=Enable"}),
            (Lines{"ip =10.0.0.2",
                   "device_name =\"my ap\"",
                   "80211a_passphrase =\"captured phrase\"",
                   "80211g_radius_secret =\"sec\"",
                   "80211a_ssid_suppress =disable",
                   "80211g_ssid_suppress =enable",
                   "80211a_radio_wave =enable",
                   "80211a_rate =auto",
                   "80211g_tx_power =half",
                   "80211a_auth_type =both",
                   "80211g_auth_type =wpa2-psk",
                   "80211a_cipher_type =aes",
                   "80211g_group_key_update_interval =600",
                   "sys_log_sys_level =warning",
                   "telnet_timeout =never",
                   "auto_diversity =enable",
                   "auto_diversity =disable",
                   "80211g_bg_mode =11g_only",
                   "sntp_tzone_idx =5",
                   "80211a_ap_mode =mbridge",
                   "80211g_ap_mode =repeater",
                   "smtp_sender =WDS",
                   "80211a_acl_mode =deny",
                   "dhcps_status =enable",
                   "80211g_preamble =Short",
                   "80211g_account_mode =enable"}));
}

TEST_F(WriterText, WepSlotsIappSharedOrderAndRootSsid) {
  // In this mode the AP joins another network, so the root SSID replaces the bound "mine" on the
  // 11g line.
  in.apMode11g = "AP Client";
  in.rootSsid11g = "root";
  in.apMode11a = "AP client";  // only "AP Client" exactly takes the root SSID
  in.rootSsid11a = "unused";
  // The empty 11a IAPP status is written as "Enable", and the 11g station number 3 comes out as 8,
  // the number of the 11a line. The 11g Shared line moves behind the WEP status that follows it.
  // Key lines get their size back from the value: an empty one is written as "keep" and "empty" as
  // itself, both in a 64-bit line with four zero bytes, while the 47-character key goes to the
  // 152-bit name.
  EXPECT_EQ(Bound({"80211a_iapp_status=", "80211g_iapp_status=Enable", "80211a_iapp_stano=8",
                   "80211g_iapp_stano=3", "80211g_auth_type=Shared", "80211g_wep_status=Enable",
                   "80211g_wep_key1=", "80211g_wep_key2=empty", "80211g_wep_key3=01 02 03 04 05",
                   "80211g_wep_key4=01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10",
                   "80211a_auth_type=Shared", "80211a_channel=36", "80211a_ssid=primary",
                   "80211g_ssid=mine"}),
            (Lines{"80211a_iapp_status =Enable", "80211g_iapp_status =Enable",
                   "80211a_iapp_stano =8", "80211g_iapp_stano =8", "80211g_wep_status =Enable",
                   "80211g_auth_type =shared", "80211g_wep64_key =keep 0x00 0x00 0x00 0x00",
                   "80211g_wep64_key =empty 0x00 0x00 0x00 0x00",
                   "80211g_wep64_key =0x01 0x02 0x03 0x04 0x05",
                   "80211g_wep152_key =0x01 0x02 0x03 0x04 0x05 0x06 0x07 0x08 0x09 0x0A 0x0B "
                   "0x0C 0x0D 0x0E 0x0F 0x10",
                   "80211a_auth_type =shared", "80211a_channel =36", "80211a_ssid =\"primary\"",
                   "80211g_ssid =\"root\""}))
      << "a Shared line swaps only with its own band's WEP status line";
}

TEST_F(WriterText, NoTurboAndLineBreaksInValues) {
  // This undoes the reader's translation: with the flag set, "Super G without Turbo" has to go
  // back to the file as plain "enable". The flag covers 11g alone, so the 11a line keeps its full
  // word.
  state.No11gTurbo = true;
  // Line breaks are removed from values because each binding must stay one line. Otherwise the
  // recipient's second part would become an smtp_status line of its own.
  EXPECT_EQ(Bound({"80211g_superg=Super G without Turbo", "80211a_supera=Super A without Turbo",
                   "device_name=two\r\nlines", "smtp_recipient=a@b\nsmtp_status=enable"}),
            (Lines{"80211g_superg =enable", "80211a_supera =super_a_without_turbo",
                   "device_name =\"twolines\"", "smtp_recipient =a@bsmtp_status=enable"}));
  state.UseAsciiEncoding = true;
  // Element 0 is the USEASCII line, which is written ahead of the bound lines so that a reader
  // decodes them. The line break is gone before the coding: a and b remain as 097 and 098.
  EXPECT_EQ(Bound({"device_name=a\r\nb"})[1], "device_name =\"097 098 \"");
}

TEST_F(WriterText, FixedLinesForADeviceAndForSave) {
  state.UseAsciiEncoding = true;
  // Set for 11g alone, so the expected text has no site survey line for 11a.
  state.SiteSurvey11gSupported = true;
  state.WdsClientSupported = state.WdsSiteSurvey11aSupported = true;
  state.WdsSiteSurvey11gSupported = state.MssidVlanIdSupported = true;
  state.AccountingSupported = state.MultiWmmSupported = true;
  // Position 0 is not written. The "Disable" at position 2 therefore belongs to secondary 2, the
  // one disabled accounting line of 11a.
  state.AccountingState11a = {"Enable", "Enable", "Disable", "Enable",
                              "Enable", "Enable", "Enable",  "Enable"};
  state.AccountingState11g = {"Enable",  "Disable", "Disable", "Disable",
                              "Disable", "Disable", "Disable", "Disable"};
  // The "Disable" in the last position must be the seventh and last word of the 11a line; in the
  // 11g array it sits at position 1 and must come first. A shift by one would show in either line.
  state.WmmState11a = {"Enable", "Enable", "Enable", "Enable",
                       "Enable", "Enable", "Enable", "Disable"};
  state.WmmState11g = {"Enable", "Disable", "Enable", "Enable",
                       "Enable", "Enable",  "Enable", "Enable"};
  // The entries are combined into one number: 1 + 2 + 8 + 128 = 139, written as rogue_ap_security.
  state.RogueSecurityBits = {1, 2, 0, 8, 0, 0, 0, 128};
  state.MasterVlanId11a = "1";
  state.MasterVlanId11g = "2";
  // A model name makes this a text for a device: it adds the model line at the top and the clear
  // line ahead of the static pool entries.
  in.modelName = "KXR-3460AP";
  in.daySaving = "Enable";
  in.staticPoolEnabled = true;
  in.staticEntries = {"1.1.1.1 0.0.0.0 0.0.0.0 0.0.0.0 0.0.0.0 \"\" 00:00:00:00:00:01 enable"};
  in.smtpChecked = true;
  in.rogueAdHoc = true;
  // Both bands together are written as rogue_ap_band 9; with neither chosen, the second build
  // writes 0.
  in.rogueBand11a = in.rogueBand11g = true;
  in.remoteSyslogChecked = true;
  in.syslogServer = "10.9.9.9";
  in.secondaryLines = Lines{"80211a_mssid_secondary1_para=disable"};
  in.accountingServer = "10.8.8.8";
  in.accountingPort = "1813";
  // The states are written for both bands once a radio is checked. Only 11g is, so 11a is written
  // as disabled.
  in.multiSsidChecked = true;
  in.radio11g = true;
  in.vlanChecked = false;
  in.consoleChecked = true;
  // One protocol is chosen and both options are written, so that telnet is switched off when SSH
  // is switched on.
  in.consoleProtocol = "SSH";
  // The flag decides whether the list is written at all. When it is true, a clear line comes first
  // and one line per address follows it, so the addresses are not cleared again.
  in.aclMacs11a = {true, {"00:11:22:33:44:55", "00:11:22:33:44:66"}};
  // A written list without addresses still gives its clear line, which empties the list on the
  // device.
  in.remoteMacs11g = {true, {}};
  // With the flag false nothing is written, not even the clear line, although the list holds an
  // address.
  in.aclMacs11g = {false, {"00:00:00:00:00:09"}};
  const Lines want = {
      "KXR-3460AP",
      "USEASCII",
      "device_name =\"097 \"",
      "80211g_site_survey_supported =enable",
      "dhcps_static_entry =clear 0 0 0 0 0 0 0",
      "dhcps_static_entry =1.1.1.1 0.0.0.0 0.0.0.0 0.0.0.0 0.0.0.0 \"\" 00:00:00:00:00:01 enable",
      "wds_client_supported=enable",
      "wds_sitesurvey11a_supported=enable",
      "wds_sitesurvey11g_supported=enable",
      "mssid_vlanid_supported=enable",
      "Accounting_supported=enable",
      "Multi_WMM_supported=enable",
      "smtp_status=enable",
      "sntp_daylight_saving=1",
      "rogue_ap_bsstype=ad_hoc",
      "rogue_ap_band=9",
      "rogue_ap_security=139",
      "remote_log_state=enable",
      "log_server_ip=10.9.9.9",
      "80211a_mssid_secondary1_para=disable",
      "80211a_mssid_secondary1_account_setting = enable 10.8.8.8 1813",
      "80211a_mssid_secondary2_account_setting = disable 10.8.8.8 1813",
      "80211a_mssid_secondary3_account_setting = enable 10.8.8.8 1813",
      "80211a_mssid_secondary4_account_setting = enable 10.8.8.8 1813",
      "80211a_mssid_secondary5_account_setting = enable 10.8.8.8 1813",
      "80211a_mssid_secondary6_account_setting = enable 10.8.8.8 1813",
      "80211a_mssid_secondary7_account_setting = enable 10.8.8.8 1813",
      "80211g_mssid_secondary1_account_setting = disable 10.8.8.8 1813",
      "80211g_mssid_secondary2_account_setting = disable 10.8.8.8 1813",
      "80211g_mssid_secondary3_account_setting = disable 10.8.8.8 1813",
      "80211g_mssid_secondary4_account_setting = disable 10.8.8.8 1813",
      "80211g_mssid_secondary5_account_setting = disable 10.8.8.8 1813",
      "80211g_mssid_secondary6_account_setting = disable 10.8.8.8 1813",
      "80211g_mssid_secondary7_account_setting = disable 10.8.8.8 1813",
      "80211g_mssid_secondary_wmm = disable enable enable enable enable enable enable",
      "80211a_mssid_secondary_wmm = enable enable enable enable enable enable disable",
      "80211a_multiple_ssid_state=disable",
      "80211g_multiple_ssid_state=enable",
      "80211g_vlan_state=disable",
      "80211a_master_vlan_id=1",
      "80211g_master_vlan_id=2",
      "telnet_option=disable",
      "ssh_option=enable",
      "80211g_remote_mac_clr =",
      "80211a_acl_clr =",
      "80211a_acl_mac_add =00:11:22:33:44:55",
      "80211a_acl_mac_add =00:11:22:33:44:66",
  };
  // Comparing the whole text checks the order as well as the lines. The bound daylight saving line
  // must not appear; its value comes from the inputs and is written once, as 1.
  EXPECT_EQ(Build({"device_name=a", "sntp_daylight_saving =Enable"}), want);

  // Save: no model line, no clear line; the defaults of the fixed lines.
  in = ConfigWriteInputs{};
  state = CapturedConfigState{};
  // The pool is enabled but has no entries, and without a model name there is no clear line, so
  // nothing is written for it.
  in.staticPoolEnabled = true;
  in.multiSsidChecked = true;  // no radio checked: no Multi-SSID state lines
  in.consoleChecked = true;
  // A protocol that is neither telnet nor SSH gives no option line for either, even with the
  // console checked.
  in.consoleProtocol = "rlogin";
  // The empty device name gives no line, but the master VLAN lines are written with empty values:
  // the rule that drops empty bindings does not reach the fixed lines. A missing log server is
  // written as 0.0.0.0.
  EXPECT_EQ(Build({"device_name="}),
            (Lines{"smtp_status=disable", "sntp_daylight_saving=0", "rogue_ap_bsstype=any_bss",
                   "rogue_ap_band=0", "rogue_ap_security=0", "remote_log_state=disable",
                   "log_server_ip=0.0.0.0", "80211g_vlan_state=disable",
                   "80211a_master_vlan_id=", "80211g_master_vlan_id="}));
}

}  // namespace
