// HELM value classes and the text <-> wire form of every value type.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "common/OptionList.h"
#include "helm/HELMCodec.h"
#include "helm/HELMConvert.h"
#include "helm/HELMMessages.h"
#include "helm/HELMOptions.h"
#include "helm/HELMTypes.h"
#include "support/Fixtures.h"

namespace {

// Takes ints so that values above 127 need no cast at the call, and keeps zero bytes, at which a
// plain C string would end.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int x : b) s += static_cast<char>(x);
  return s;
}

std::string Hex(const std::string& s) { return HexUpper(s); }

// Encodes text as a plain entry with identifier 7 and returns the value
// bytes (after the head and length field).
std::string WireOf(uint8_t type, const std::string& text) {
  // Starts empty, so the return value, the count of bytes appended, equals its size. The length
  // field must hold the same number: three head bytes plus the value.
  std::string out;
  const int n = EncodeVariable(7, type, text, out);
  EXPECT_EQ(n, static_cast<int>(out.size()));
  EXPECT_GE(out.size(), 3u);
  EXPECT_EQ(static_cast<uint8_t>(out[0]), 7);
  EXPECT_EQ(((static_cast<uint8_t>(out[1]) << 8) | static_cast<uint8_t>(out[2])),
            static_cast<int>(out.size()));
  return out.substr(3);
}

// Decodes value bytes given as a reply entry; "<code>" on failure.
std::string TextOf(uint8_t type, const std::string& value) {
  std::string entry;
  entry += '\x07';
  entry += static_cast<char>((value.size() + 3) >> 8);
  entry += static_cast<char>((value.size() + 3) & 0xFF);
  entry += value;
  std::string text = "untouched";
  const int r =
      DecodeVariable(7, type, text, reinterpret_cast<const uint8_t*>(entry.data()), entry.size());
  if (r < 0) return "<" + std::to_string(r) + ">";
  EXPECT_EQ(r, static_cast<int>(entry.size()));
  return text;
}

// Blanks are dropped before pairing, and an odd count leaves the first character alone. In
// "00:11:22:33:44:55" the colons count as digits of value 0, so the pairs are 0, 0:, 11, :2, 2:,
// 33, :4, 4: and 55, which gives 00 00 11 02 20 33 04 40 55.
TEST(OctetStr, HexForms) {
  struct Case {
    const char* text;
    std::string bytes;
  } cases[] = {
      {"00 1a2B", Bytes({0x00, 0x1A, 0x2B})},
      {"abc", Bytes({0x0A, 0xBC})},  // odd count: the first digit alone
      {" ", ""},
      {"", ""},
      {"G1", Bytes({0x01})},  // a non-hex character counts as 0
      {"FF FF FF FF FF FF", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
      // A separator between pairs is no blank: 17 characters give nine bytes.
      {"00:11:22:33:44:55", Bytes({0x00, 0x00, 0x11, 0x02, 0x20, 0x33, 0x04, 0x40, 0x55})},
  };
  for (const auto& c : cases) {
    OctetStr s = OctetStr::from_hex_string(c.text);
    EXPECT_EQ(s.bytes(), c.bytes) << '"' << c.text << '"';
  }
  OctetStr s;
  s.set_data(reinterpret_cast<const uint8_t*>("\x00\x1A\xFF"), 3);
  EXPECT_EQ(s.get_printable_hex(), "001AFF");
  // A null pointer gives an empty value whatever the length says, and the earlier content is gone.
  s.set_data(nullptr, 5);
  EXPECT_EQ(s.len(), 0u);
  EXPECT_EQ(s.get_printable_hex(), "");
  OctetStr t("AB");
  t += 0;
  t += 'C';
  EXPECT_EQ(t.len(), 4u);
  EXPECT_STREQ(t.get_printable(), "AB");  // a C text ends at the zero byte
  // Assigning an object to itself must not clear the content before copying it.
  t = t;
  EXPECT_EQ(t.len(), 4u);
}

// Numbers are split at dots, and a leading dot is passed over. Text between dollar signs gives one
// identifier per character code, A = 65 and B = 66. A stray letter elsewhere empties the whole
// result, including the part already read.
TEST(Oid, TextForms) {
  struct Case {
    const char* text;
    std::vector<uint32_t> ids;
  } cases[] = {
      {"", {}},
      {".1.2", {1, 2}},
      {"1.a", {}},  // any other character voids the text
      {"1.$AB$", {1, 65, 66}},
      {"7$AB$", {65, 66}},  // digits right before the '$' are dropped
      {"192.168.0.50", {192, 168, 0, 50}},
      {"1..2", {1, 0, 2}},  // an empty run counts 0
      {"1.3.6.1.4.1.4294967295", {1, 3, 6, 1, 4, 1, 4294967295u}},
  };
  for (const auto& c : cases) {
    Oid o(c.text);
    EXPECT_EQ(o.ids(), c.ids) << '"' << c.text << '"';
  }
  Oid o("1.2.3");
  EXPECT_EQ(o.get_printable(), "1.2.3");
}

// Counts are hundredths of a second: 372304 = 360000 + 2 * 6000 + 3 * 100 + 4 prints as
// 1:02:03.04. A day is 8640000; "1 day" is printed without a comma, "2 days," with one, and the
// reader takes both. The largest count leaves 887295 after 497 days, which is 2:27:52.95.
TEST(TimeTicks, PrintAndRead) {
  struct Case {
    uint32_t count;
    const char* text;
  } printed[] = {
      {0, "0:00:00.00"},
      {372304, "1:02:03.04"},
      {8640000, "1 day 0:00:00.00"},
      {2 * 8640000 + 1, "2 days, 0:00:00.01"},
      {3 * 8640000 + 4 * 360000 + 5 * 6000 + 6 * 100 + 7, "3 days, 4:05:06.07"},
      {4294967295u, "497 days, 2:27:52.95"},
  };
  for (const auto& c : printed) {
    EXPECT_EQ(TimeTicks(c.count).get_printable(), c.text);
    TimeTicks t;
    t = std::string(c.text);
    EXPECT_EQ(t.count(), c.count) << c.text;  // every printed text reads back
  }
  // The delimiter after a number gives it its weight, so "1:02:03" yields 360000 + 12000 and loses
  // the 03. Sums wrap at 32 bits: 500 days are 4320000000 - 4294967296 = 25032704.
  struct Read {
    const char* text;
    uint32_t count;
  } read[] = {
      {"2 days, 1:00:00.50", 2 * 8640000 + 360000 + 50},
      {"5", 0},  // a bare number has no delimiter and adds nothing
      {"12345", 0},
      {"1:02:03", 360000 + 2 * 6000},  // no '.': the seconds add nothing
      {"1 day 2:00:00.00", 8640000 + 2 * 360000},
      {"500 days, 0:00:00.00", static_cast<uint32_t>(500ull * 8640000 % 4294967296ull)},
  };
  for (const auto& c : read) {
    TimeTicks t;
    t = std::string(c.text);
    EXPECT_EQ(t.count(), c.count) << c.text;
  }
}

// Integers go out high byte first. The double 1.5 is 3FF80000 00000000 and is sent with its halves
// swapped. Before 1899/12/30 the day is negative but the time of day still counts forward, so 6 am
// on 1899/12/29 is -1 with a fraction of .25, sent as -1.25 and not as -0.75.
TEST(ValueTypes, TextToWireToText) {
  struct Case {
    uint8_t type;
    const char* text;
    std::string wire;
    // Differs from text where encoding loses something: "300" is 0x12C, of which 0x2C = 44 is
    // sent, and "abc" returns as "0ABC".
    const char* back;  // the decoded text
  } cases[] = {
      {HelmType::bool8, "true", Bytes({1}), "true"},
      {HelmType::bool8, "false", Bytes({0}), "false"},
      {HelmType::bool8, "False", Bytes({1}), "true"},  // only the exact "false" is false
      {HelmType::bool8, "0", Bytes({1}), "true"},
      {HelmType::bool16, "true", Bytes({1, 0}), "true"},  // true in the first byte
      {HelmType::bool16, "false", Bytes({0, 0}), "false"},
      {HelmType::bool32, "yes", Bytes({1, 0, 0, 0}), "true"},
      {HelmType::bool32, "false", Bytes({0, 0, 0, 0}), "false"},
      {HelmType::int8, "-128", Bytes({0x80}), "-128"},
      {HelmType::int8, "127", Bytes({0x7F}), "127"},
      {HelmType::int8, "300", Bytes({0x2C}), "44"},  // low 8 bits sent
      {HelmType::uint8, "255", Bytes({0xFF}), "255"},
      {HelmType::uint8, "-1", Bytes({0xFF}), "255"},
      {HelmType::int16, "-2", Bytes({0xFF, 0xFE}), "-2"},
      {HelmType::uint16, "65535", Bytes({0xFF, 0xFF}), "65535"},
      {HelmType::uint16, "4660", Bytes({0x12, 0x34}), "4660"},
      {HelmType::int32, "-2147483648", Bytes({0x80, 0, 0, 0}), "-2147483648"},
      {HelmType::int32, " 42 ", Bytes({0, 0, 0, 42}), "42"},
      {HelmType::uint32, "-1", Bytes({0xFF, 0xFF, 0xFF, 0xFF}), "4294967295"},
      // Doubles: the low 32-bit half first, each half big-endian.
      {HelmType::double_, "1.5", Bytes({0, 0, 0, 0, 0x3F, 0xF8, 0, 0}), "1.5"},
      {HelmType::double_, "-0.1", Bytes({0x99, 0x99, 0x99, 0x9A, 0xBF, 0xB9, 0x99, 0x99}), "-0.1"},
      {HelmType::double_, "1E20", Bytes({0x78, 0xB5, 0x8C, 0x40, 0x44, 0x15, 0xAF, 0x1D}), "1E20"},
      {HelmType::double_, "1.5E-7", Bytes({0xF4, 0x0D, 0x83, 0x76, 0x3E, 0x84, 0x21, 0xF5}),
       "1.5E-7"},
      {HelmType::timeticks, "1:02:03.04", Bytes({0, 0x05, 0xAE, 0x50}), "1:02:03.04"},
      {HelmType::timeticks, "3 days, 4:05:06.07", Bytes({0x01, 0xA1, 0xF2, 0x8F}),
       "3 days, 4:05:06.07"},
      // Date-times: days since 1899/12/30 as a double laid out like type 10.
      {HelmType::datetime, "1899/12/30 12:00:00 am", Bytes({0, 0, 0, 0, 0, 0, 0, 0}),
       "1899/12/30 12:00:00 am"},
      {HelmType::datetime, "1899/12/31 12:00:00 pm", Bytes({0, 0, 0, 0, 0x3F, 0xF8, 0, 0}),
       "1899/12/31 12:00:00 pm"},
      {HelmType::datetime, "2000/01/01 06:00:00 pm", Bytes({0, 0, 0, 0, 0x40, 0xE1, 0xD5, 0xD8}),
       "2000/01/01 06:00:00 pm"},
      {HelmType::datetime, "1899/12/29 06:00:00 am", Bytes({0, 0, 0, 0, 0xBF, 0xF4, 0, 0}),
       "1899/12/29 06:00:00 am"},
      {HelmType::ipaddress, "192.168.0.50", Bytes({192, 168, 0, 50}), "192.168.0.50"},
      {HelmType::ipaddress, "255.255.255.255", Bytes({255, 255, 255, 255}), "255.255.255.255"},
      {HelmType::macaddress, "00a0b1c2d3e4", Bytes({0, 0xA0, 0xB1, 0xC2, 0xD3, 0xE4}),
       "00A0B1C2D3E4"},
      {HelmType::macaddress, "00A0B1C2D3E4FF", Bytes({0, 0xA0, 0xB1, 0xC2, 0xD3, 0xE4}),
       "00A0B1C2D3E4"},  // first six bytes
      {HelmType::bitstr, "0f 10", Bytes({0x0F, 0x10}), "0F10"},
      {HelmType::octetstr, "", "", ""},
      {HelmType::octetstr, "abc", Bytes({0x0A, 0xBC}), "0ABC"},
      {HelmType::displaystr, "KXR-5640AP", "KXR-5640AP", "KXR-5640AP"},
      {HelmType::displaystr, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(HelmTypeName(c.type)) + " \"" + c.text + "\"");
    const std::string wire = WireOf(c.type, c.text);
    EXPECT_EQ(Hex(wire), Hex(c.wire));
    // Decodes the table's bytes, not those just encoded, so matching mistakes in encoder and
    // decoder cannot cancel out.
    EXPECT_EQ(TextOf(c.type, c.wire), c.back);
  }
}

TEST(ValueTypes, DecodeOnlyForms) {
  // displaystr ends at the first zero byte; booleans are true for any
  // nonzero byte; the composite record's eight fields.
  EXPECT_EQ(TextOf(HelmType::displaystr, Bytes({0x41, 0x42, 0x00, 0x43, 0x44})), "AB");
  EXPECT_EQ(TextOf(HelmType::bool16, Bytes({0, 1})), "true");
  EXPECT_EQ(TextOf(HelmType::bool32, Bytes({0, 0, 0, 0x80})), "true");
  // The record has 58 bytes: texts start at 1, 40 and 51, the MAC at 34, and single bytes stand at
  // 0, 50, 56 and 57. Bytes not set below stay zero and end the shorter texts.
  std::string rec(58, '\0');
  rec[0] = static_cast<char>(-3);
  std::memcpy(&rec[1], "SSID-A", 6);
  std::memcpy(&rec[34], "\x00\x11\x22\xAA\xBB\xCC", 6);
  // The decoder has to stop at the field's width here, or the text would run on into byte 50.
  std::memcpy(&rec[40], "0123456789", 10);  // fills its field: no zero byte
  rec[50] = 11;
  std::memcpy(&rec[51], "WPA", 3);
  rec[56] = static_cast<char>(-70);
  // Byte 57 is unsigned, unlike byte 56: read as signed, 200 would come out as -56.
  rec[57] = static_cast<char>(200);
  EXPECT_EQ(TextOf(HelmType::composite, rec), "-3 SSID-A 001122AABBCC 0123456789 11 WPA -70 200");
  // A date-time beyond the calendar has no text: a bad packet, no throw.
  EXPECT_EQ(TextOf(HelmType::datetime, Bytes({0, 0, 0, 0, 0x7F, 0xF8, 0, 0})), "<-1013>");
}

// Conversion has to succeed before anything is appended, so that a datagram under construction
// keeps its earlier entries whole; "head" stands for them. Some rows sit close to accepted input:
// 2001 had no 29 February, and a MAC text of two bytes fails although one of seven is cut to six.
TEST(ValueTypes, ConversionFailuresRaiseAndWriteNothing) {
  struct Case {
    uint8_t type;
    const char* text;
  } cases[] = {
      {HelmType::int8, ""},
      {HelmType::int8, "abc"},
      {HelmType::int32, "12x"},
      {HelmType::uint32, "4294967295"},  // signed 32-bit reading
      {HelmType::double_, ""},
      {HelmType::double_, "1,5"},
      {HelmType::datetime, "yesterday"},
      {HelmType::datetime, "2001/02/29"},
      {HelmType::ipaddress, ""},
      {HelmType::ipaddress, "192.168.0"},
      {HelmType::ipaddress, "256.1.1.1"},
      {HelmType::ipaddress, "1.2.3.4 "},
      {HelmType::macaddress, "0011"},
  };
  for (const auto& c : cases) {
    std::string out = "head";
    EXPECT_THROW(EncodeVariable(1, c.type, c.text, out), ConvertError)
        << HelmTypeName(c.type) << " \"" << c.text << '"';
    EXPECT_EQ(out, "head");
  }
  std::string out;
  // Types run from 1 to 17; the numbers on either side give a return code, not an exception, and
  // append nothing.
  EXPECT_EQ(EncodeVariable(1, 0, "x", out), HelmCode::BadValueType);
  EXPECT_EQ(EncodeVariable(1, 18, "x", out), HelmCode::BadValueType);
  EXPECT_TRUE(out.empty());
}

// Both sides reduce a text to one number, or to "x" when they refuse it, so a single comparison
// covers acceptance and value.
TEST(ValueTypes, IpTextsAgreeWithPythonIpaddress) {
  if (!HaveCommand("python3")) GTEST_SKIP() << "python3 not installed";
  const std::vector<std::string> texts = {
      "0.0.0.0",    "1.2.3.4",   "255.255.255.255", "192.168.0.50", "10.0.0.256", "1.2.3",
      "1.2.3.4.5",  "1..3.4",    "a.b.c.d",         " 1.2.3.4",     "1.2.3.4\t",  "+1.2.3.4",
      "1.2.-3.4",   "",          "1.2.3.",          ".1.2.3",       "1e2.0.0.1",  "0x7f.0.0.1",
      "4294967295", "127.0.0.1", "1.2.3.4/32",      "1.2.3.4 5",    "9999.1.1.1", "100.64.0.1",
  };
  TempDir dir;
  std::string list;
  for (const auto& t : texts) list += t + "\n";
  WriteText(dir.File("ips.txt"), list);
  // The final newline leaves an empty piece after split, which [:-1] drops. The empty text inside
  // the list keeps its own line, so the output stays in step with texts.
  const std::string script =
      "import ipaddress,sys\n"
      "for line in open(sys.argv[1]).read().split('\\n')[:-1]:\n"
      "  try: print(int(ipaddress.IPv4Address(line)))\n"
      "  except ValueError: print('x')\n";
  WriteText(dir.File("ips.py"), script);
  std::string out;
  ASSERT_EQ(RunCommand("python3 '" + dir.File("ips.py") + "' '" + dir.File("ips.txt") + "'", &out),
            0);
  std::istringstream lines(out);
  for (const auto& t : texts) {
    std::string expected;
    ASSERT_TRUE(std::getline(lines, expected));
    std::string got;
    try {
      const std::string wire = WireOf(HelmType::ipaddress, t);
      uint32_t v = 0;
      for (char ch : wire) v = (v << 8) | static_cast<uint8_t>(ch);
      got = std::to_string(v);
      EXPECT_EQ(TextOf(HelmType::ipaddress, wire), t);
    } catch (const ConvertError&) {
      got = "x";
    }
    EXPECT_EQ(got, expected) << '"' << t << '"';
  }
  // Leading zeros: python refuses them; the console reads them as decimal,
  // the form its address panels produce ("192.168.000.050").
  EXPECT_EQ(Hex(WireOf(HelmType::ipaddress, "192.168.000.050")), "C0A80032");
}

TEST(ValueTypes, NamesAndAccessBits) {
  EXPECT_STREQ(HelmTypeName(10), "double");
  EXPECT_STREQ(HelmTypeName(17), "displaystr");
  EXPECT_EQ(HelmTypeName(18), nullptr);
  EXPECT_STREQ(HelmAccessName(3), "readwrite");
  EXPECT_TRUE(HelmAccess::Readable(HelmAccess::readonly));
  EXPECT_FALSE(HelmAccess::Readable(HelmAccess::writeonly));
  EXPECT_TRUE(HelmAccess::Writable(HelmAccess::readwrite));
  EXPECT_EQ(HelmValueTypes().Count(), 17);
  EXPECT_EQ(HelmValueTypes().TextToValue("DisplayStr"), "17");  // letter case ignored
  EXPECT_EQ(HelmAccessModes().ValueToText("2"), "writeonly");
}

TEST(ValueTypes, OptionListTranslatesSentAndReceivedValues) {
  // The null text ends the table, not the value 0, which "Off" needs for itself.
  const _OptionItem_s rows[] = {{0, "Off"}, {1, "On"}, {0, nullptr}};
  // The variable table below holds a pointer to this object, so it has to live as long as the list
  // is used.
  TvOptionList onOff(rows, kOptionInteger, false);
  const _HELMVar_s table[] = {
      {9, "Switch", HelmType::int8, HelmAccess::readwrite, &onOff, nullptr, nullptr},
      {0, nullptr, 0, 0, nullptr, nullptr, nullptr}};
  TvHELMVarList l(table);
  l.Item(0)->Value = "On";
  // BuildPayload appends to d and returns the number of bytes added, 4 here, so the header has to
  // be in place first. The option list turns "On" into 1 before the int8 is written; without it
  // the text would not convert.
  std::string d = BuildHelmHeader(HelmCommand::Set, 0, HelmMac{});
  ASSERT_EQ(BuildPayload(l, HelmCommand::Set, d), 4);
  EXPECT_EQ(Hex(d.substr(36)), "09000401");
  // The received 0 goes through the same option list the other way and replaces "On" with "Off".
  const std::string reply = Bytes({9, 0, 4, 0});
  ASSERT_EQ(
      ParseReply(l, HelmCommand::Get, reinterpret_cast<const uint8_t*>(reply.data()), reply.size()),
      4);
  EXPECT_EQ(l.Item(0)->Value, "Off");
}

}  // namespace
