// The HELM wire format: header and digest (checked against python3's
// hashlib), request entries, and the reply decoder on well-formed and
// malformed input.
#include <gtest/gtest.h>

#include <string>

#include "common/Md5.h"
#include "helm/HELMCodec.h"
#include "helm/HELMConvert.h"
#include "helm/HELMMessages.h"
#include "helm/HELMTypes.h"
#include "support/Fixtures.h"

namespace {

std::string Hex(const std::string& s) { return HexUpper(s); }

std::string Unhex(const std::string& hex) { return OctetStr::from_hex_string(hex).bytes(); }

const HelmMac kBroadcast = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The password reaches the shell inside single quotes, so blanks pass unchanged, but a password
// holding a single quote would break the command. The result is upper case so that it compares
// directly with Hex.
std::string PythonDigest(const std::string& datagramHex, const std::string& password) {
  // Independent digest: MD5 over the datagram with bytes 12-27 zeroed, then
  // the password's bytes.
  std::string out;
  const std::string cmd =
      "python3 -c \"import hashlib,sys; d=bytearray(bytes.fromhex(sys.argv[1])); "
      "d[12:28]=bytes(16); print(hashlib.md5(bytes(d)+sys.argv[2].encode('latin-1'))"
      ".hexdigest().upper())\" " +
      datagramHex + " '" + password + "'";
  // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
  // return a string.
  EXPECT_EQ(RunCommand(cmd, &out), 0);
  return out.substr(0, 32);
}

TEST(HelmCodec, DiscoverHeaderAndDigestAgreeWithHashlib) {
  if (!HaveCommand("python3")) GTEST_SKIP() << "python3 not installed";
  for (const std::string password : {"", "secret", "p@ss w0rd"}) {
    std::string d;
    ASSERT_EQ(BuildHelmRequest(HelmCommand::Discover, 0x2A, kBroadcast, password,
                               TvHELMVarList(DiscoveryVars), &d),
              0);
    ASSERT_EQ(d.size(), 36u);
    // Byte 4 holds the command, byte 5 the sequence 0x2A and bytes 6-7 the whole length, high byte
    // first: 0x0024 = 36, as a discover request carries no entries.
    EXPECT_EQ(Hex(d.substr(0, 12)), "092B1338012A002400001000");
    EXPECT_EQ(Hex(d.substr(28)), "FFFFFFFFFFFF0100");
    EXPECT_EQ(Hex(d.substr(12, 16)), PythonDigest(Hex(d), password)) << '"' << password << '"';
  }
  // With an empty password the digest is the MD5 of the 36 bytes themselves.
  std::string d;
  BuildHelmRequest(HelmCommand::Discover, 0, kBroadcast, "", TvHELMVarList(DiscoveryVars), &d);
  std::string zeroed = d;
  // The digest cannot cover itself, so its 16 bytes have to be zero again before hashing, or the
  // two sums would differ.
  std::fill(zeroed.begin() + 12, zeroed.begin() + 28, '\0');
  const Md5Bytes md = Md5Of(zeroed);
  EXPECT_EQ(d.substr(12, 16), std::string(md.begin(), md.end()));
}

// A plain entry is an identifier byte, a two-byte length that counts these three head bytes too,
// and then the value. A Get sends heads alone, so "0C0003" asks for variable 12; a Set adds the
// value, so "05000403" gives variable 5 the value 3.
TEST(HelmCodec, GetAndSetEntries) {
  const HelmMac mac = {0x00, 0xA0, 0xB1, 0xC2, 0xD3, 0xE4};
  struct Case {
    const char* name;
    uint8_t command;
    TvHELMVarList list;
    const char* entries;
  };
  // Serves both a Get and a Set below. Variable 5 is not readable, so the Get sends 3 and 4 while
  // the Set sends all three.
  TvHELMVarList setIp(SetIpVars);
  setIp.Item(0)->Value = "192.168.0.50";
  setIp.Item(1)->Value = "255.255.255.0";
  setIp.Item(2)->Value = "1";
  TvHELMVarList action(ActionVars);
  action.Item(0)->Value = "3";
  TvHELMVarList tftp(TftpTransferVars);
  tftp.Item(0)->Value = "10.0.0.1";
  tftp.Item(1)->Value = "00A0B1C2.RD";  // 11 characters
  tftp.Item(2)->Value = "2";
  TvHELMVarList tftpEmpty(TftpTransferVars);
  tftpEmpty.Item(0)->Value = "10.0.0.1";
  tftpEmpty.Item(2)->Value = "2";
  Case cases[] = {
      {"get version", HelmCommand::Get, TvHELMVarList(VersionVars), "0C0003"},
      {"get set-ip reads only the readable", HelmCommand::Get, setIp, "030003040003"},
      {"get discovery asks by the item's own id", HelmCommand::Get, TvHELMVarList(DiscoveryVars),
       "000003"},
      {"set action", HelmCommand::Set, action, "05000403"},
      {"set ip", HelmCommand::Set, setIp, "030007C0A80032040007FFFFFF0005000401"},
      {"set tftp", HelmCommand::Set, tftp, "5C00070A0000015D000E30304130423143322E524405000402"},
      {"set empty file name", HelmCommand::Set, tftpEmpty, "5C00070A0000015D000305000402"},
      {"set of read-only sends nothing", HelmCommand::Set, TvHELMVarList(VersionVars), ""},
  };
  for (auto& c : cases) {
    std::string d;
    ASSERT_EQ(BuildHelmRequest(c.command, 7, mac, "pw", c.list, &d), 0) << c.name;
    EXPECT_EQ(Hex(d.substr(36)), c.entries) << c.name;
    // The length field covers header and entries together: "get version" gives 36 + 3 = 39. The
    // casts keep a byte of 0x80 or more from being sign-extended where char is signed.
    EXPECT_EQ(((static_cast<uint8_t>(d[6]) << 8) | static_cast<uint8_t>(d[7])),
              static_cast<int>(d.size()))
        << c.name;
    EXPECT_EQ(Hex(d.substr(28, 6)), "00A0B1C2D3E4");
    EXPECT_EQ(static_cast<uint8_t>(d[4]), c.command);
  }
  std::string d;
  BuildHelmRequest(HelmCommand::Get, 7, mac, "", TvHELMVarList(VersionVars), &d);
  EXPECT_EQ(d.size(), 39u);
  // A refused command comes back as a return code, whereas a text that does not convert throws:
  // the action variable in bad still has its empty text, which is no number. Callers have to
  // handle both.
  EXPECT_EQ(BuildHelmRequest(2, 7, mac, "", TvHELMVarList(VersionVars), &d), HelmCode::BadCommand);
  TvHELMVarList bad(ActionVars);
  EXPECT_THROW(BuildHelmRequest(HelmCommand::Set, 7, mac, "", bad, &d), ConvertError);
}

// In a request the length counts all six bytes of an extended head, so one value byte gives 0007
// and a Get gives 0006. FF marks the form, and the byte after it carries the product.
TEST(HelmCodec, ExtendedEntries) {
  TvHELMVarListEx rogue(RogueSettingVars);
  rogue.Item(0)->Value = "2";
  rogue.Item(1)->Value = "0";
  rogue.Item(2)->Value = "-1";
  std::string d;
  ASSERT_EQ(BuildHelmRequestEx(HelmCommand::Set, 1, kBroadcast, "", rogue, &d), 0);
  EXPECT_EQ(Hex(d.substr(36)),
            "FF0100120007"
            "02"
            "FF0100130007"
            "00"
            "FF0100140007"
            "FF");
  ASSERT_EQ(BuildHelmRequestEx(HelmCommand::Get, 1, kBroadcast, "", rogue, &d), 0);
  EXPECT_EQ(Hex(d.substr(36)), "FF0100120006FF0100130006FF0100140006");
  // Product 0 variables travel as plain entries.
  TvHELMVarListEx wds(WdsInfoVars);
  wds.Item(0)->Value = "1.2.3.4";
  wds.Item(1)->Value = "a";
  wds.Item(2)->Value = "9";
  ASSERT_EQ(BuildHelmRequestEx(HelmCommand::Set, 1, kBroadcast, "", wds, &d), 0);
  EXPECT_EQ(Hex(d.substr(36)),
            "5C0007010203045D0004610500040"
            "9");
}

TEST(HelmCodec, BuilderRefusesAnOversizedDatagram) {
  TvHELMVarList l(TftpTransferVars);
  l.Item(0)->Value = "1.2.3.4";
  l.Item(2)->Value = "1";
  std::string d;
  // The header, the address entry, the file name's head and the last entry take 36 + 7 + 3 + 4 =
  // 50 bytes, which leaves 8142 for the name. The password enters the digest but is not sent, so
  // its length takes none of this room.
  l.Item(1)->Value = std::string(8192 - 36 - 7 - 3 - 4, 'x');  // exactly fills 8192
  ASSERT_EQ(BuildHelmRequest(HelmCommand::Set, 0, kBroadcast, "long password", l, &d), 0);
  EXPECT_EQ(d.size(), 8192u);
  l.Item(1)->Value += 'x';
  EXPECT_EQ(BuildHelmRequest(HelmCommand::Set, 0, kBroadcast, "", l, &d), HelmCode::BadPacket);
}

// ParseHelmMac wants exactly twelve hex digits, in either case, and passes over blanks. It is
// stricter than OctetStr: a colon, a G or a digit too many fails here, where OctetStr would still
// produce bytes.
TEST(HelmCodec, MacTexts) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"FFFFFFFFFFFF", true},      {"00a0b1c2d3e4", true},
      {"00 A0 B1 C2 D3 E4", true}, {"00A0B1C2D3E", false},
      {"00A0B1C2D3E4F", false},    {"00:A0:B1:C2:D3:E4", false},
      {"00A0B1C2D3EG", false},     {"", false},
  };
  for (const auto& c : cases) {
    HelmMac m{};
    EXPECT_EQ(ParseHelmMac(c.text, &m), c.ok) << c.text;
  }
  HelmMac m{};
  ASSERT_TRUE(ParseHelmMac("00a0b1c2d3e4", &m));
  EXPECT_EQ(HexUpper(m.data(), 6), "00A0B1C2D3E4");
}

// A discovery reply's entries: 235, 1, 2, 3, 4, 12, 251.
std::string DiscoveryEntries(const std::string& model) {
  std::string e = Unhex(
      "EB0005"
      "1234");
  e += '\x01';
  // The high length byte is fixed at 0, so model may have at most 252 characters (252 + 3 = 255);
  // "KXR-5640AP" gives 0x0D.
  e += static_cast<char>(0);
  e += static_cast<char>(model.size() + 3);
  e += model;
  e += Unhex(
      "020009"
      "00A0B1C2D3E4"
      "030007"
      "C0A80032"
      "040007"
      "FFFFFF00");
  e += Unhex("0C0007") + "v1.2";
  e += Unhex("FB0006") + "AP1";
  return e;
}

int Parse(TvHELMVarList& l, const std::string& e) {
  return ParseReply(l, HelmCommand::Discover, reinterpret_cast<const uint8_t*>(e.data()), e.size());
}

TEST(HelmCodec, DiscoveryReplyDecodes) {
  TvHELMVarList l(DiscoveryVars);
  const std::string e = DiscoveryEntries("KXR-5640AP") + "trailing bytes";
  // Decoding stops once the last variable of the list has its value, so the 14 characters added at
  // the end are neither an error nor counted.
  EXPECT_EQ(Parse(l, e), static_cast<int>(e.size() - 14));
  const char* want[] = {"4660",          "KXR-5640AP", "00A0B1C2D3E4", "192.168.0.50",
                        "255.255.255.0", "v1.2",       "AP1"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(l.Item(0)->SubVars->Item(i)->Value, want[i]);
}

// A missing or different identifier yields BadVariableId; a matching one whose length is cut,
// below 3, beyond the data or wrong for the type yields BadPacket. With the model "M" the first
// two entries take 5 + 4 = 9 bytes, so a cut at 9 falls between entries and one at 13 inside the
// MAC value.
TEST(HelmCodec, MalformedRepliesNeverReadPastTheirBytes) {
  const std::string good = DiscoveryEntries("M");
  struct Case {
    const char* name;
    std::string bytes;
    int code;
    int decoded;  // sub-variables that got a value before the failure
  } cases[] = {
      {"empty", "", HelmCode::BadVariableId, 0},
      {"wrong first id", Unhex("EC00051234"), HelmCode::BadVariableId, 0},
      {"wrong width", Unhex("EB0006123456"), HelmCode::BadPacket, 0},
      {"length below 3", Unhex("EB0002"), HelmCode::BadPacket, 0},
      {"length past the end", Unhex("EB000512"), HelmCode::BadPacket, 0},
      {"length field cut", Unhex("EB00"), HelmCode::BadPacket, 0},
      {"text length past the end",
       Unhex("EB00051234"
             "01FFFF41"),
       HelmCode::BadPacket, 1},
      {"cut after two entries", good.substr(0, 9), HelmCode::BadVariableId, 2},
      {"cut inside the MAC", good.substr(0, 13), HelmCode::BadPacket, 2},
      {"all but the last byte", good.substr(0, good.size() - 1), HelmCode::BadPacket, 6},
  };
  for (const auto& c : cases) {
    TvHELMVarList l(DiscoveryVars);
    // The decoder gets a copy on the heap sized exactly, so a read past the
    // end shows under AddressSanitizer.
    std::unique_ptr<uint8_t[]> buf(new uint8_t[c.bytes.size() + 1]);
    std::copy(c.bytes.begin(), c.bytes.end(), buf.get());
    EXPECT_EQ(ParseReply(l, HelmCommand::Discover, buf.get(), c.bytes.size()), c.code) << c.name;
    int decoded = 0;
    // A fresh list starts with empty texts, so a nonempty one was decoded. What was read before
    // the failure stays; nothing is rolled back.
    for (int i = 0; i < 7; ++i) decoded += l.Item(0)->SubVars->Item(i)->Value.empty() ? 0 : 1;
    EXPECT_EQ(decoded, c.decoded) << c.name;
  }
  // An int8 entry with length 5, and an identifier mismatch that leaves the
  // later variables unchanged.
  std::string v = "old";
  const std::string e = Unhex(
      "050005"
      "0102");
  EXPECT_EQ(
      DecodeVariable(5, HelmType::int8, v, reinterpret_cast<const uint8_t*>(e.data()), e.size()),
      HelmCode::BadPacket);
  EXPECT_EQ(v, "old");
  TvHELMVarList setIp(SetIpVars);
  setIp.Item(1)->Value = "keep";
  // The second entry has identifier 5 where the list expects 4. Entries are matched in list order,
  // so it does not help that variable 5 comes later in the list.
  const std::string r = Unhex(
      "030007C0A80032"
      "050007FFFFFF00");
  EXPECT_EQ(
      ParseReply(setIp, HelmCommand::Get, reinterpret_cast<const uint8_t*>(r.data()), r.size()),
      HelmCode::BadVariableId);
  EXPECT_EQ(setIp.Item(0)->Value, "192.168.0.50");
  EXPECT_EQ(setIp.Item(1)->Value, "keep");
}

TEST(HelmCodec, ExtendedReplyEntriesCountThreeBytesOfOverhead) {
  TvHELMVarListEx l(RogueSettingVars);
  // Value length is the length field minus 3 in both forms.
  const std::string r = Unhex(
      "FF010012000402"
      "FF010013000401"
      "FF010014000400");
  EXPECT_EQ(ParseReplyEx(l, HelmCommand::Get, reinterpret_cast<const uint8_t*>(r.data()), r.size()),
            21);
  EXPECT_EQ(l.Item(0)->Value, "2");
  EXPECT_EQ(l.Item(2)->Value, "0");
  const std::string wrongProduct = Unhex("FF020012000402");
  EXPECT_EQ(ParseReplyEx(l, HelmCommand::Get, reinterpret_cast<const uint8_t*>(wrongProduct.data()),
                         wrongProduct.size()),
            HelmCode::BadVariableId);
}

// Results 0 to 6 have codes of their own; 7 and above share -1015.
TEST(HelmCodec, ResultNibbleMapAndHeader) {
  const int codes[16] = {0,     -1011, -1012, -1006, -1025, -1026, -1027, -1015,
                         -1015, -1015, -1015, -1015, -1015, -1015, -1015, -1015};
  for (int r = 0; r < 16; ++r) EXPECT_EQ(HelmResultCode(static_cast<uint8_t>(r)), codes[r]);
  EXPECT_STREQ(HelmMessage(-1011), "(TvHELM) Password Error!");
  EXPECT_STREQ(HelmMessage(0), "(TvHELM) Ok!");
  EXPECT_STREQ(HelmMessage(-1000), "(TvHELM) Ok!");
  EXPECT_STREQ(HelmMessage(-1014), "(TvHELM) Timeout!");
  EXPECT_STREQ(HelmMessageAt(kHelmDiscoverLogTemplate),
               "Discover:[ERROR]Request:[VARLIST].Receive at [TIME].");
  try {
    RaiseHelmError(HelmCode::BadMac);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "(TvHELM) Bad MAC address!");
    EXPECT_EQ(e.HelpContext(), -1010);
  }
  std::string d = BuildHelmHeader(5, 9, kBroadcast);
  // The result is the low nibble alone: 0x13 gives 3.
  d[10] = '\x13';
  HelmHeader h;
  ASSERT_TRUE(ReadHelmHeader(reinterpret_cast<const uint8_t*>(d.data()), d.size(), &h));
  EXPECT_EQ(h.result, 3);
  EXPECT_EQ(h.sequence, 9);
  // One byte short of the 36-byte header is refused, and so is a first byte other than 09, as
  // tried next.
  EXPECT_FALSE(ReadHelmHeader(reinterpret_cast<const uint8_t*>(d.data()), 35, &h));
  d[0] = 0;
  EXPECT_FALSE(ReadHelmHeader(reinterpret_cast<const uint8_t*>(d.data()), d.size(), &h));
}

}  // namespace
