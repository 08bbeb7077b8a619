// The Multi-SSID value text as the editor builds it and the one parser reads
// it back, the values the cross-SSID rules rebuild, Save's checks and the
// place Save gives a row, without widgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/Convert.h"
#include "mssid/MssidRows.h"
#include "mssid/MssidValue.h"

namespace {

// Key, cipher and pass phrase are all filled, whatever the security. A part that a built value
// lacks was therefore left out by BuildMssidValue for that security, and was not missing from the
// input.
MssidEditorValues Editor(const std::string& security) {
  MssidEditorValues e;
  e.ssid = "guest";
  e.security = security;
  e.vlanId = "12";
  e.port = "2";
  e.keyIndex = "4";
  e.keySize = "64";
  e.keyType = "HEX";
  e.keyGroups = "0A 1B 2C 3D 4E";
  e.cipher = "AES";
  e.passPhrase = "pass phrase";
  e.broadcast = "0";
  return e;
}

TEST(MssidValueRoundTrip, EachFamilyBuildsWhatTheParserReadsBack) {
  // 32 bytes is the longest SSID that 802.11 allows.
  const std::string ssid32(32, 's');
  // The number of key groups follows from the size, of which 24 bits are not key bytes: 64 leaves
  // 5 bytes, 128 leaves 13 and 152 leaves 16. ASCII groups hold one character each and are carried
  // as its code, so a becomes 0x61. Some SSIDs contain blanks or an x, which also occur between
  // the words and in the key.
  const struct Case {
    const char* security;
    std::string ssid;
    const char* keyType;
    const char* keySize;
    const char* keyGroups;
    const char* passPhrase;
    const char* deviceKey;  // what the value carries for a WEP key
  } cases[] = {
      {"None", "guest", "HEX", "64", "", "", ""},
      {"None", "my guest net", "HEX", "64", "", "", ""},
      {"Open", "x marks", "HEX", "64", "0A 1B 2C 3D 4E", "", "0x0A 0x1B 0x2C 0x3D 0x4E"},
      {"Shared", ssid32, "HEX", "128", "01 02 03 04 05 06 07 08 09 0A 0B 0C 0D", "",
       "0x01 0x02 0x03 0x04 0x05 0x06 0x07 0x08 0x09 0x0A 0x0B 0x0C 0x0D"},
      {"Open", "x", "HEX", "152", "A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF", "",
       "0xA0 0xA1 0xA2 0xA3 0xA4 0xA5 0xA6 0xA7 0xA8 0xA9 0xAA 0xAB 0xAC 0xAD 0xAE 0xAF"},
      {"Open", "ascii64", "ASCII", "64", "a b c d e", "", "0x61 0x62 0x63 0x64 0x65"},
      {"Shared", "ascii128", "ASCII", "128", "a b c d e f g h i j k l m", "",
       "0x61 0x62 0x63 0x64 0x65 0x66 0x67 0x68 0x69 0x6A 0x6B 0x6C 0x6D"},
      {"Open", "ascii152", "ASCII", "152", "A B C D E F G H I J K L M N O P", "",
       "0x41 0x42 0x43 0x44 0x45 0x46 0x47 0x48 0x49 0x4A 0x4B 0x4C 0x4D 0x4E 0x4F 0x50"},
      {"WPA-Personal", "psk", "HEX", "64", "", "pass phrase", ""},
      {"WPA2-Personal", "x x", "HEX", "64", "", "", ""},
      {"WPA-Auto-Personal", ssid32, "HEX", "64", "", " lead and trail ", ""},
      {"WPA-Enterprise", "eap", "HEX", "64", "", "", ""},
      {"WPA2-Enterprise", "eap 2", "HEX", "64", "", "", ""},
      {"WPA-Auto-Enterprise", "x", "HEX", "64", "", "", ""},
  };
  // The value does not say which form it is in, so the same flag goes to the builder and to the
  // parser.
  for (bool ascii : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.security) + " " + c.ssid + (ascii ? " USEASCII" : ""));
      MssidEditorValues e = Editor(c.security);
      e.ssid = c.ssid;
      e.keyType = c.keyType;
      e.keySize = c.keySize;
      e.keyGroups = c.keyGroups;
      e.passPhrase = c.passPhrase;
      const std::string value = BuildMssidValue(e, ascii);
      const MssidValue v = ParseMssidValue(value, ascii);
      EXPECT_EQ(v.state, "enable");
      EXPECT_EQ(v.ssid, c.ssid);
      EXPECT_EQ(v.Security(), c.security);
      EXPECT_EQ(v.vlanId, "12");
      EXPECT_EQ(v.PortWord(), "LAN2");
      EXPECT_EQ(v.BroadcastWord(), "Disable");
      const bool wep = std::string(c.security) == "Open" || std::string(c.security) == "Shared";
      // Editor gives key index 4 for each security, but a value without a WEP key does not carry
      // it and reads back as 0.
      EXPECT_EQ(v.keyIndex, wep ? "4" : "0");
      EXPECT_EQ(v.key, c.deviceKey);
      EXPECT_EQ(v.keySize, wep ? c.keySize : "");
      EXPECT_EQ(v.passPhrase, IsPersonalWord(c.security) ? c.passPhrase : "");
      // The editor's "AES" is written in lower case, and for the WPA forms alone.
      EXPECT_EQ(v.cipher, IsWpaWord(c.security) ? "aes" : "");
    }
  }
}

TEST(MssidValueRoundTrip, ExactTextsOfTheForms) {
  // The words run: state, quoted SSID, authentication, enable or disable, port, VLAN ID, then what
  // the family needs, with the broadcast last. None and Open both write "open"; the word after it
  // tells them apart.
  EXPECT_EQ(BuildMssidValue(Editor("None"), false), "enable \"guest\" open disable 2 12 0");
  EXPECT_EQ(BuildMssidValue(Editor("Shared"), false),
            "enable \"guest\" shared enable 2 12 4 64 0x0A 0x1B 0x2C 0x3D 0x4E 0");
  EXPECT_EQ(BuildMssidValue(Editor("WPA2-Personal"), false),
            "enable \"guest\" wpa2-psk enable 2 12 aes \"pass phrase\" 0");
  EXPECT_EQ(BuildMssidValue(Editor("WPA-Auto-Enterprise"), false),
            "enable \"guest\" wpa-auto-eap enable 2 12 aes 0");
  MssidEditorValues e = Editor("WPA-Personal");
  // The two letters have the codes 97 and 98, which are written with three digits as 097 and 098.
  e.ssid = " ab ";
  e.passPhrase = "";
  // Under USEASCII the SSID is trimmed first and both fields end in a blank
  // when not empty.
  EXPECT_EQ(BuildMssidValue(e, true), "enable \"097 098 \" wpa-psk enable 2 12 aes \"\" 0");
  e.security = "";
  EXPECT_EQ(BuildMssidValue(e, false), "enable");
}

TEST(MssidValueRoundTrip, DeviceStyleValuesReadToTheirEnd) {
  // A device writes its key bytes with "0X" and may lower-case them; the
  // broadcast is the last word whatever the key's spelling.
  const MssidValue v =
      ParseMssidValue("enable \"n\" open enable 1 1 2 64 0X0a 0X1b 0X2c 0X3d 0X4e 1", false);
  EXPECT_EQ(v.BroadcastWord(), "Enable");
  // The prefix goes and the digits turn to upper case: 0X0a becomes 0A.
  EXPECT_EQ(WepKeyFromDevice(v.key), "0A 1B 2C 3D 4E");
  // Slot, size and key are dropped and the word after "open" turns to "disable", while port 1,
  // VLAN 5 and broadcast 0 are kept.
  EXPECT_EQ(NoSecurityValue("enable \"n\" open enable 1 5 2 64 0X0a 0X1b 0X2c 0X3d 0X4e 0"),
            "enable \"n\" open disable 1 5 0");
  // Size and key are replaced; port, VLAN, slot 3 and broadcast stay. The new key has two bytes
  // although the size says 128, so its length is not checked here.
  EXPECT_EQ(SharedKeyValue("enable \"n x\" shared enable 2 5 3 64 0X0a 0X1b 0X2c 0X3d 0X4e 1",
                           "128", "0x01 0x02"),
            "enable \"n x\" shared enable 2 5 3 128 0x01 0x02 1");
  // A stored SSID in the decimal-code form stays as stored.
  EXPECT_EQ(NoSecurityValue("enable \"120 032 \" open enable 1 1 2 64 0x01 0x02 0x03 0x04 0x05 1"),
            "enable \"120 032 \" open disable 1 1 1");
  // Values cut off at different points. The results are not compared: the calls only have to
  // return without a crash or an exception.
  for (const char* damaged : {"", "enable", "enable \"", "enable \"s\" open enable 1",
                              "enable \"s\" open enable 1 1 2 64", "enable \"s\" shared enable"}) {
    SCOPED_TRACE(damaged);
    (void)NoSecurityValue(damaged);
    (void)SharedKeyValue(damaged, "64", "0x00");
  }
}

// The value text is in the no-security form on port 1, whatever security, keyIndex and ethernet
// say, so a test that needs a key in the value sets it itself. A Primary row gets no value text.
MssidRow Row(const std::string& caption, const std::string& band, const std::string& ssid,
             const std::string& security = "None", const std::string& keyIndex = "0",
             const std::string& ethernet = "LAN1", const std::string& vlan = "1") {
  MssidRow r;
  r.caption = caption;
  r.band = band;
  r.ssid = ssid;
  r.security = security;
  r.keyIndex = keyIndex;
  r.ethernet = ethernet;
  r.vlanId = vlan;
  r.broadcast = "Enable";
  r.hasValue = caption != "Primary";
  if (r.hasValue) r.value = "enable \"" + ssid + "\" open disable 1 " + vlan + " 1";
  return r;
}

// Tests reach these rows by position, so new ones belong at the end: 0 is the 11a Primary, 1 is
// MSSID2 with Open on slot 2, 2 is MSSID6, 3 is the 11g Primary and 4 is MSSID1 with WPA-Personal.
MssidRows Rows() {
  return {Row("Primary", "11a", "main-a"), Row("MSSID2", "11a", "two", "Open", "2", "LAN2", "20"),
          Row("MSSID6", "11a", "six"), Row("Primary", "11g", "main-g"),
          Row("MSSID1", "11g", "g1", "WPA-Personal")};
}

// Input that the checks accept when the SSID is new to the band; the tests then spoil one field at
// a time. The band is in its long form here, "802.11a", where the rows have "11a".
MssidSaveInput Input(const std::string& index, const std::string& ssid) {
  MssidSaveInput in;
  in.index = index;
  in.bandText = "802.11a";
  in.ssid = ssid;
  in.security = "None";
  in.ethernet = "LAN1";
  in.keyType = "HEX";
  in.keySize = "64";
  // Ten hex digits are the five key bytes of a 64-bit key.
  in.keyLength = 10;
  return in;
}

TEST(MssidSaveChecks, StopsBeforeAnyChange) {
  const struct {
    const char* what;
    MssidSaveInput in;
    const char* message;
  } cases[] = {
      {"no SSID", Input("MSSID3", ""), "Please input SSID."},
      {"Primary's SSID", Input("MSSID3", "main-a"),
       "The 11a MSSID3's SSID is same as Primary SSID!"},
      {"another secondary", Input("MSSID3", "six"), "The 802.11a MSSID3's SSID is same as MSSID6"},
      {"not plain", Input("MSSID3", "caf\xE9"), "Invalid valud in secondary SSID."},
      {"control character", Input("MSSID3", "a\tb"), "Invalid valud in secondary SSID."},
      {"quote", Input("MSSID3", "a\"b"), "Invalid valud in secondary SSID."},
      {"no security", Input("MSSID3", "new"), "Please choose the security of the SSID."},
  };
  // Copied, because one case has its security cleared below and the table itself is const.
  for (auto c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what) == "no security") c.in.security = "";
    const std::optional<MssidSaveStop> stop = CheckMssidSave(Rows(), c.in, nullptr);
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->message, c.message);
    // keyEdit marks a stop that concerns the key, and none of these does.
    EXPECT_FALSE(stop->keyEdit);
  }
  // Accepted: its own SSID again, another band's, a letter case apart, and
  // a quote that travels in the decimal-code form.
  EXPECT_FALSE(CheckMssidSave(Rows(), Input("MSSID6", "six"), nullptr));
  EXPECT_FALSE(CheckMssidSave(Rows(), Input("MSSID3", "g1"), nullptr));
  EXPECT_FALSE(CheckMssidSave(Rows(), Input("MSSID3", "SIX"), nullptr));
  // In the plain form a quote would end the quoted SSID early. In the decimal-code form it is just
  // the number 34, so it can be stored.
  MssidSaveInput coded = Input("MSSID3", "a\"b");
  coded.useAscii = true;
  EXPECT_FALSE(CheckMssidSave(Rows(), coded, nullptr));
}

TEST(MssidSaveChecks, VlanPassPhraseAndKey) {
  auto message = [](const MssidSaveInput& in) {
    const std::optional<MssidSaveStop> stop = CheckMssidSave(Rows(), in, nullptr);
    return stop ? stop->message : std::string("accepted");
  };
  MssidSaveInput in = Input("MSSID3", "new");
  in.vlanOn = true;
  EXPECT_EQ(message(in), "Please input VLAN ID.");
  // 0 and 4095 lie just outside the range on either side, and "abc" is no number.
  for (const char* bad : {"0", "4095", "abc"}) {
    in.vlanId = bad;
    EXPECT_EQ(message(in), "The VLAN ID is invalid!The range of group id is 1 to 4094.") << bad;
  }
  in.vlanId = "20";  // MSSID2 is on LAN2 with 20
  // One VLAN ID cannot be on both LAN ports. Input starts on LAN1, so 20 clashes with MSSID2; on
  // LAN2, as tried next, the two may share it.
  EXPECT_EQ(message(in),
            "The VLAN Tag of PRIMARY_PORT can't be the same as the VLAN Tag of SECONDARY_PORT.");
  in.ethernet = "LAN2";
  EXPECT_EQ(message(in), "accepted");
  in.index = "MSSID2";  // its own row counts: only the port changes
  in.ssid = "two";
  // The stored row still says LAN2 with 20, so moving it to LAN1 clashes with its own old place.
  in.ethernet = "LAN1";
  EXPECT_EQ(message(in),
            "The VLAN Tag of PRIMARY_PORT can't be the same as the VLAN Tag of SECONDARY_PORT.");
  // A save of the Primary meets the same rule, even with its SSID switched off.
  in.index = kPrimaryIndex;
  in.ssidEnabled = false;
  EXPECT_EQ(message(in),
            "The VLAN Tag of PRIMARY_PORT can't be the same as the VLAN Tag of SECONDARY_PORT.");

  in = Input("MSSID3", "new");
  in.security = "WPA2-Personal";
  EXPECT_EQ(message(in), "The length of 'passphrase' must be 8 to 63. ");
  // Seven characters are one too few, and the 64 below are one too many.
  in.passPhrase = "seven77";
  EXPECT_EQ(message(in), "Valid pass phrase length is 8~63");
  in.passPhrase = std::string(64, 'p');
  EXPECT_EQ(message(in), "Valid pass phrase length is 8~63");
  // The pass phrase stands in quotes in the value, so a quote inside it would end it early.
  in.passPhrase = "with \"quote\"";
  EXPECT_EQ(message(in), "Invalid value in passphrase.");
  in.passPhrase = "with blanks ok";
  EXPECT_EQ(message(in), "accepted");

  // The key counts for the WEP forms alone, and every position must be
  // filled, typed or loaded.
  in = Input("MSSID4", "new");
  // A 128-bit key has 13 bytes, hence 26 hex digits.
  in.keySize = "128";
  in.security = "None";
  EXPECT_EQ(message(in), "accepted");
  in.security = "Shared";
  in.typedKey = std::string(25, 'A');
  int length = 0;
  // The required length comes back through the third argument. It follows from keySize: keyLength
  // still holds the 10 set by Input.
  std::optional<MssidSaveStop> stop = CheckMssidSave(Rows(), in, &length);
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->message, "Please input 26 HEX digitals in MSSID4");
  EXPECT_TRUE(stop->keyEdit);
  EXPECT_EQ(length, 26);
  in.typedKey = std::string(26, 'A');
  // 26 typed digits are not enough: this mask has 25 filled positions and a blank in the last, and
  // that alone stops the save.
  in.keyMask = "AA AA AA AA AA AA AA AA AA AA AA AA A ";
  EXPECT_EQ(message(in), "Please input 26 HEX digitals in MSSID4");
  in.keyMask = "AA AA AA AA AA AA AA AA AA AA AA AA AA";
  EXPECT_EQ(message(in), "accepted");
}

TEST(MssidRowsRules, StoreInIndexOrderAndBandTables) {
  MssidRows rows = Rows();
  // MSSID5 falls between MSSID2 and MSSID6, and the next row, MSSID1, goes right after the Primary
  // of its own band.
  StoreSecondaryRow(rows, Row("MSSID5", "11a", "five"));
  StoreSecondaryRow(rows, Row("MSSID1", "11a", "one"));
  StoreSecondaryRow(rows, Row("MSSID3", "11g", "g3"));
  // The same caption and band as a stored row, so it replaces that row and 11a keeps a single
  // MSSID6.
  MssidRow changed = Row("MSSID6", "11a", "six again");
  StoreSecondaryRow(rows, changed);
  std::vector<std::string> order;
  for (const MssidRow& r : rows) order.push_back(r.band + " " + r.caption + " " + r.ssid);
  EXPECT_EQ(order,
            (std::vector<std::string>{"11a Primary main-a", "11a MSSID1 one", "11a MSSID2 two",
                                      "11a MSSID5 five", "11a MSSID6 six again",
                                      "11g Primary main-g", "11g MSSID1 g1", "11g MSSID3 g3"}));
  EXPECT_EQ(BandRows(rows, "11g").size(), 3u);
  EXPECT_EQ(BandRows(rows, "11a").front().caption, "Primary");
}

TEST(MssidRowsRules, KeySlotsGroupKeyAndSharedKey) {
  MssidRows rows = Rows();
  // The two new rows land at positions 5 and 6, which the checks below use.
  rows.push_back(Row("MSSID3", "11g", "g3", "Shared", "3"));
  rows.push_back(Row("MSSID4", "11g", "g4", "Shared", "4"));
  // The Shared row on slot 3 falls back to None with index 0, while the one on slot 4 keeps its
  // key.
  EXPECT_TRUE(ClearWpaKeySlots(rows, "11g"));
  EXPECT_EQ(rows[5].security, "None");
  EXPECT_EQ(rows[5].keyIndex, "0");
  EXPECT_EQ(rows[5].value, "enable \"g3\" open disable 1 1 1");
  EXPECT_EQ(rows[6].security, "Shared");
  EXPECT_EQ(rows[1].security, "Open") << "the other band is untouched";
  // The result tells whether a row changed, so a second call finds nothing left to do.
  EXPECT_FALSE(ClearWpaKeySlots(rows, "11g"));

  // The row named in the call does not count. MSSID1 is the one WPA row of 11g, so it is seen when
  // MSSID4 asks but not when it asks for itself.
  EXPECT_TRUE(GroupKeyInUse(rows, "11g", "MSSID4"));   // MSSID1 is Personal
  EXPECT_FALSE(GroupKeyInUse(rows, "11g", "MSSID1"));  // only itself
  EXPECT_FALSE(GroupKeyInUse(rows, "11a", "MSSID1"));
  rows[0].security = "WPA2-Enterprise";
  EXPECT_TRUE(GroupKeyInUse(rows, "11a", "MSSID1")) << "a WPA Primary uses it";

  // The last two arguments name a row to leave out and the band it belongs to: MSSID1 of 11g is
  // skipped only when both match.
  EXPECT_TRUE(SecondaryUsesWpa(rows, "11g", "", ""));
  EXPECT_FALSE(SecondaryUsesWpa(rows, "11g", "MSSID1", "11g"));
  EXPECT_TRUE(SecondaryUsesWpa(rows, "11g", "MSSID1", "11a")) << "the editor shows the other band";

  rows = Rows();
  // Set by hand with a key, because Row writes a value without one and the replacement could not
  // be seen in it.
  rows[1].value = "enable \"two\" open enable 2 20 2 64 0x01 0x02 0x03 0x04 0x05 1";
  rows.push_back(Row("MSSID3", "11a", "three", "Shared", "2"));
  rows.back().value.clear();
  // Size and key change in the 11a row on slot 2; its port 2, VLAN 20, slot and broadcast stay.
  SharedKeyOutcome out = ShareWepKey(rows, "11a", "MSSID1", "2", "128", "0xAA 0xBB");
  EXPECT_TRUE(out.rowsChanged);
  EXPECT_TRUE(out.bandRowMet);
  EXPECT_EQ(rows[1].value, "enable \"two\" open enable 2 20 2 128 0xAA 0xBB 1");
  EXPECT_TRUE(rows.back().value.empty()) << "an empty value stays empty";
  out = ShareWepKey(rows, "11a", "MSSID2", "2", "64", "0x01");
  EXPECT_TRUE(out.rowsChanged) << "MSSID3 is on slot 2 too";
  // With the Primary as the saved row no secondary is touched, although rows on slot 2 are there.
  out = ShareWepKey(rows, "11a", kPrimaryIndex, "2", "64", "0x01");
  EXPECT_FALSE(out.rowsChanged);
  EXPECT_FALSE(out.bandRowMet);
}

}  // namespace
