// The value converters and checks: decimal codes against od, Shift-JIS text
// made with iconv, netmasks and host addresses against Python's ipaddress,
// and tables for the WEP key forms and the field splitter, including input
// that runs past its end.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "config/Convert.h"
#include "platform/Exception.h"
#include "support/Fixtures.h"
#include "support/RecordingPrompter.h"
#include "ui/ComboBox.h"
#include "ui/Edits.h"
#include "ui/Form.h"

namespace {

// Checks the conversion functions against a second source: tables written by hand, or the output
// of od, iconv and Python scripts run through RunCommand. Tests that need such a command ask
// HaveCommand first and skip when it is absent, so a run without failures may have covered the
// tables alone. Words splits both od's output and the encoder's on white space, so column layout
// does not affect those comparisons. Prompts land in a RecordingPrompter whose count runs on
// through a test, so later expectations there depend on the steps before them.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The counter is an int because an 8-bit one would never reach 256. Byte i stands at index i, so
// the zero byte comes first and an index in a failure trace is also the byte's value.
std::string AllBytes() {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  return all;
}

TEST(DecimalCodes, EveryByteAgainstOd) {
  if (!HaveCommand("od")) GTEST_SKIP() << "od missing";
  TempDir dir;
  const std::string all = AllBytes();
  WriteText(dir.File("all.bin"), all);
  std::string od;
  // -An drops the offset column and -td1 prints each byte as a signed decimal. Without -v, od may
  // replace repeated lines by an asterisk, which would be counted as a word.
  ASSERT_EQ(RunCommand("od -An -v -td1 '" + dir.File("all.bin") + "'", &od), 0);
  const std::vector<std::string> expected = Words(od);
  // Both sizes are asserted, not just expected, because the loop below indexes the two lists up to
  // 255.
  ASSERT_EQ(expected.size(), 256u);
  const std::string encoded = EncodeDecimalCodes(all);
  const std::vector<std::string> got = Words(encoded);
  ASSERT_EQ(got.size(), 256u);
  for (size_t i = 0; i < 256; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::stoi(got[i]), std::stoi(expected[i]));
    char want[8];
    // The minus sign counts towards the width of three, so 9 becomes "009" and -1 becomes "-01",
    // while -128 runs to four characters. With the ending zero the longest code takes five of the
    // eight bytes.
    std::snprintf(want, sizeof want, "%03d", std::stoi(expected[i]));
    EXPECT_EQ(got[i], want);
  }
  // Each code is followed by exactly one blank.
  EXPECT_EQ(encoded.back(), ' ');
  // Together with the check of the last character this fixes the spacing: one blank after a code,
  // never two in a row.
  EXPECT_EQ(encoded.find("  "), std::string::npos);
  // Every byte value survives, 0x80 to 0xFF included.
  EXPECT_EQ(DecodeDecimalCodes(encoded), all);
}

TEST(DecimalCodes, ShiftJisSsidRoundTrip) {
  if (!HaveCommand("iconv") || !HaveCommand("od")) GTEST_SKIP() << "iconv or od missing";
  TempDir dir;
  // "Wireless LAN 2F" in Japanese, with half-width katakana (single bytes
  // from 0xA1) and double-byte characters whose bytes reach 0x80-0x9F.
  std::string sjis;
  // The compiler turns the \x escapes into raw UTF-8 bytes, so the shell passes them on unread.
  // printf '%s' adds no line end, which would otherwise become one more code. The exit status
  // tested is that of iconv, the last command of the pipe.
  ASSERT_EQ(
      RunCommand(
          "printf '%s' '\xE7\x84\xA1\xE7\xB7\x9A\xEF\xBD\xB1\xEF\xBE\x9D LAN 2\xE9\x9A\x8E' | "
          "iconv -f UTF-8 -t SHIFT_JIS",
          &sjis),
      0);
  // An empty conversion would leave the loop below with nothing to compare.
  ASSERT_FALSE(sjis.empty());
  EXPECT_FALSE(IsPlainAscii(sjis));
  WriteText(dir.File("ssid.bin"), sjis);
  std::string od;
  ASSERT_EQ(RunCommand("od -An -v -td1 '" + dir.File("ssid.bin") + "'", &od), 0);
  const std::string encoded = EncodeDecimalCodes(sjis);
  std::vector<std::string> got = Words(encoded);
  std::vector<std::string> expected = Words(od);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(std::stoi(got[i]), std::stoi(expected[i]));
  EXPECT_EQ(DecodeDecimalCodes(encoded), sjis);
}

TEST(DecimalCodes, Tables) {
  struct Case {
    std::string plain;
    std::string codes;
  } encode[] = {
      {"abc", "097 098 099 "}, {" ", "032 "},    {"\x9D", "-99 "},
      {"\xE9", "-23 "},        {"\xFF", "-01 "}, {"\x80", "-128 "},
      {"\x9C", "-100 "},       {"", ""},         {std::string(1, '\0'), "000 "},
  };
  // Each row is checked in both directions, so it may hold only codes in the form the encoder
  // writes. For example 0x9D is 157, and 157 - 256 = -99, which is three characters already and
  // gets no padding; 0x9C gives -100 and takes four.
  for (const Case& c : encode) {
    SCOPED_TRACE(c.codes);
    EXPECT_EQ(EncodeDecimalCodes(c.plain), c.codes);
    EXPECT_EQ(DecodeDecimalCodes(c.codes), c.plain);
  }
  // These rows are checked in the decoding direction only, since some hold text the encoder does
  // not write: 256 keeps its low eight bits and gives a zero byte, whose own code is 000. "-12"
  // becomes complete with the appended blank and gives 256 - 12 = 0xF4, whereas "-1" is still too
  // short with it. The literal before "A" is split because a hex escape would take the A as a
  // further digit.
  Case decode[] = {
      {"", "065     066 "},  // four blanks are no number
      {"AB", "065 066"},     // the appended blank completes the last group
      {"A", "065 06"},       // a rest shorter than a group is ignored
      {"\x80\xFF"
       "A",
       "-128 -01 065 "},
      {"", "abc "},
      {"", "-1"},
      {std::string(1, '\0'), "256 "},  // the low eight bits
      {"\xF4", "-12"},
      {"", ""},
  };
  for (const Case& c : decode) {
    SCOPED_TRACE(c.codes);
    EXPECT_EQ(DecodeDecimalCodes(c.codes), c.plain);
  }
}

// NextToken leaves the position one past the delimiter that ended the token, and treats the end of
// the text like a delimiter: "a b" read from 2 gives "b", ends at 3 and moves to 4. A position
// beyond that, or a negative one, comes back unchanged with an empty token. The rows with a zero
// byte pass a length, since the plain constructor would stop at that byte.
TEST(NextToken, TableIncludingPositionsPastTheEnd) {
  struct Case {
    std::string text;
    int position;
    char delimiter;
    std::string token;
    int after;
  } cases[] = {
      {"  abc", 0, ' ', "abc", 6},
      {"\"abc\"", 0, '"', "", 1},
      {"\"abc\"", 1, '"', "abc", 5},
      {"a b", 0, ' ', "a", 2},
      {"a b", 2, ' ', "b", 4},
      {"a b", 3, ' ', "", 4},  // at the end: moves past it
      {"a b", 4, ' ', "", 4},  // past the end: stays
      {"a b", 1000, ' ', "", 1000},
      {"a b", -1, ' ', "", -1},
      {"a  ", 1, ' ', "", 4},
      {"", 0, ' ', "", 1},
      {std::string("ab\0cd", 5), 0, ' ', "ab", 3},
      {std::string("ab\0cd", 5), 3, ' ', "", 3},  // the zero byte ends the text
      {"x,,y", 1, ',', "y", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " @" + std::to_string(c.position));
    // NextToken changes its argument, so it gets a copy and the row keeps its start position for
    // the trace.
    int pos = c.position;
    EXPECT_EQ(NextToken(c.text, pos, c.delimiter), c.token);
    EXPECT_EQ(pos, c.after);
  }
  // Reading a result-file line field by field until past its end.
  const std::string line = "00:11:22:33:44:55  -67 11g  \"lobby\"";
  int pos = 0;
  std::vector<std::string> fields;
  // Reading the last field moves the position to size + 1, which ends the loop; at exactly size
  // there would be one more call. The limit of 10 stops the test from hanging if the position ever
  // fails to move.
  for (int i = 0; i < 10 && pos <= static_cast<int>(line.size()); ++i) {
    fields.push_back(NextToken(line, pos, ' '));
  }
  EXPECT_EQ(fields, (std::vector<std::string>{"00:11:22:33:44:55", "-67", "11g", "\"lobby\""}));
}

TEST(WepKeys, DisplayAndDeviceForms) {
  struct Case {
    std::string in;
    std::string out;
  };
  // One prefix goes in front of the text and one after each blank, with no look at the groups
  // between. That is why two blanks in a row, or one at the end, leave a bare "0x".
  for (const Case& c : {Case{"AB CD EF", "0xAB 0xCD 0xEF"}, Case{"", "0x"}, Case{"AB ", "0xAB 0x"},
                        Case{"AB  CD", "0xAB 0x 0xCD"}}) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(WepKeyToDevice(c.in), c.out);
  }
  // The first word can decide alone: "keep" gives an empty text and "empty" gives that word back,
  // whatever zero groups follow. Otherwise the prefixes go, digits become upper case and a single
  // digit is filled to two, as in 0xc to 0C. In "12 0x34" the group without a prefix reads as 00,
  // while "ab cd", with no prefix at all, keeps its digits.
  for (const Case& c :
       {Case{"keep 0x00 0x00 0x00 0x00", ""}, Case{"empty 0x00 0x00 0x00 0x00", "empty"},
        Case{"0x12 0x34", "12 34"}, Case{"0x1a 0x2B 0xc", "1A 2B 0C"},
        Case{"  0x1a   0x2  ", "1A 02"}, Case{"", ""}, Case{"ab cd", "AB CD"}, Case{"0x", "00"},
        Case{"0X", "00"}, Case{"12 0x34", "00 34"}, Case{"x0", "X0"}}) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(WepKeyFromDevice(c.in), c.out);
  }
  // The device form of a display key reads back as the same key.
  EXPECT_EQ(WepKeyFromDevice(WepKeyToDevice("01 AB FF 10 9C")), "01 AB FF 10 9C");

  // Characters at even positions are converted, the ones between being taken for separators. "ab"
  // gives 61 for position 0 and then a 0 for position 2, its end; the empty text gives a 0 in the
  // same way. Values below 16 keep a single digit, and bytes from 0x80 up read as unsigned, so
  // 0xE9 gives E9.
  for (const Case& c : {Case{"a b c d e", "61 62 63 64 65 "}, Case{"ab", "61 0 "}, Case{"", "0 "},
                        Case{"\x01", "1 "}, Case{"\x7F", "7F "}, Case{"\xE9 \xFF", "E9 FF "},
                        Case{"\x80", "80 "}}) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(AsciiKeyToHex(c.in), c.out);
  }
  EXPECT_TRUE(IsPlainAscii(""));
  EXPECT_TRUE(IsPlainAscii("abc\x7F"));
  EXPECT_FALSE(IsPlainAscii("a\x80"));
}

TEST(WepKeys, CheckAsciiWepKey) {
  RecordingPrompter prompter;
  TForm form;
  auto* type = new TComboBox(&form, "CBoxKeyType");
  type->SetItems({"HEX", "ASCII"});
  auto* size = new TComboBox(&form, "CBoxKeySize");
  // In WEP 24 bits of each size are the initialisation vector, which leaves the typed key (64 -
  // 24) / 8 = 5, (128 - 24) / 8 = 13 or (152 - 24) / 8 = 16 characters.
  size->SetItems({"64", "128", "152"});
  auto* key = new TMaskEdit(&form, "EdKey");

  // With the type at HEX there is nothing to convert, so even a two-character key passes without a
  // prompt.
  type->SetItemIndex(0);
  key->SetText("ab");
  EXPECT_TRUE(CheckAsciiWepKey(type, size, key));
  EXPECT_EQ(prompter.Count(), 0u);

  type->SetItemIndex(1);
  size->SetItemIndex(1);  // 128 bits: 13 characters
  // Six characters with blanks between them, against the thirteen needed. The refusal must leave
  // the type at ASCII so that the user can go on typing.
  key->SetText("a b c d e f");
  EXPECT_FALSE(CheckAsciiWepKey(type, size, key));
  ASSERT_EQ(prompter.Count(), 1u);
  EXPECT_EQ(prompter.Last().text, "At least need 13 characters for 1st key ,Try again ");
  EXPECT_EQ(prompter.Last().caption, "Warning");
  EXPECT_EQ(prompter.Last().flags, MB_OK);
  EXPECT_EQ(type->Text(), "ASCII");

  size->SetItemIndex(0);  // 64 bits: 5 characters
  key->SetText("a b c d e");
  EXPECT_TRUE(CheckAsciiWepKey(type, size, key));
  // An accepted key is replaced by its hex form in the same edit and the type switches to HEX.
  // Both must change together, or a second check would convert the hex digits again.
  EXPECT_EQ(key->EditText(), "61 62 63 64 65 ");
  EXPECT_EQ(type->ItemIndex(), 0);

  // A key typed into its ASCII byte-group mask: only filled positions count.
  auto* masked = new TMaskEdit(&form, "EdMaskedKey");
  // The field after the last semicolon makes 0 the sign shown in unfilled positions, so a typed 0
  // and an unfilled one look alike in the text.
  masked->SetEditMask("c c c c c;1;0");
  type->SetItemIndex(1);
  for (char c : std::string("a0c")) masked->TypeChar(c);
  ASSERT_EQ(masked->EditText(), "a 0 c 0 0");
  // The text shows five characters, but only a, 0 and c were typed; the last two zeros are fill. A
  // check that counted the text would let this key through.
  EXPECT_FALSE(CheckAsciiWepKey(type, size, masked));
  EXPECT_EQ(prompter.Last().text, "At least need 5 characters for 1st key ,Try again ");
  EXPECT_EQ(prompter.Count(), 2u);
  // Typing goes on at the fourth position. The blank is a real key character here, not a gap, and
  // turns into 20 in the hex form below.
  for (char c : std::string("d ")) masked->TypeChar(c);
  ASSERT_EQ(masked->EditText(), "a 0 c d  ");
  EXPECT_TRUE(CheckAsciiWepKey(type, size, masked));
  EXPECT_EQ(prompter.Count(), 2u);
  // The edit takes hex groups, so every byte keeps both of its digits.
  EXPECT_EQ(masked->EditMask(), TMaskEdit::ByteMask(5, bgHex, ' '));
  EXPECT_EQ(masked->EditText(), "61 30 63 64 20");

  // The accepted key above switched the type to HEX, which passes unchecked, so it has to be ASCII
  // again before the size text matters. "abc" holds no number of bits and raises an exception
  // instead of a prompt.
  type->SetItemIndex(1);
  size->SetItems({"abc"});
  size->SetItemIndex(0);
  EXPECT_THROW(CheckAsciiWepKey(type, size, key), Exception);
}

TEST(Checks, CheckRange) {
  RecordingPrompter prompter;
  // "abc" reads as -1, which lies below 20. The same reading makes it pass the range -5 to 5
  // further down.
  EXPECT_FALSE(CheckRange(20, 1000, "abc"));
  ASSERT_EQ(prompter.Count(), 1u);
  EXPECT_EQ(prompter.Last().text, "Error: Available value is 20~1000");
  EXPECT_EQ(prompter.Last().caption, "Warning");
  EXPECT_EQ(prompter.Last().flags, MB_OK);
  EXPECT_TRUE(CheckRange(-5, 5, "abc"));  // no number reads as -1
  EXPECT_TRUE(CheckRange(1, 10, "10"));
  EXPECT_TRUE(CheckRange(1, 10, " 1"));
  EXPECT_FALSE(CheckRange(1, 10, "11"));
  // This number does not fit a 32-bit int and must be refused, not wrapped round into the range.
  EXPECT_FALSE(CheckRange(1, 10, "99999999999"));
  EXPECT_EQ(prompter.Texts().back(), "Error: Available value is 1~10");
  // One prompt for each refused value: "abc", "11" and the oversized number.
  EXPECT_EQ(prompter.Count(), 3u);
}

// Cases and expected answers computed by Python's ipaddress module.
std::vector<std::pair<std::string, bool>> PythonOracle(const std::string& script) {
  TempDir dir;
  WriteText(dir.File("oracle.py"), script);
  std::string out;
  // An ASSERT cannot stand here, because it returns without a value and this function has a
  // result. If the script fails the list stays short, and the callers' size checks stop the test.
  EXPECT_EQ(RunCommand("python3 '" + dir.File("oracle.py") + "'", &out), 0);
  std::vector<std::pair<std::string, bool>> cases;
  std::istringstream in(out);
  for (std::string text, answer; in >> text >> answer;) cases.emplace_back(text, answer == "1");
  return cases;
}

TEST(Checks, SubnetMasksAgainstPythonIpaddress) {
  if (!HaveCommand("python3")) GTEST_SKIP() << "python3 missing";
  const auto cases = PythonOracle(R"(
import ipaddress, random
random.seed(7)
cases = [str(ipaddress.IPv4Network('0.0.0.0/%d' % p).netmask) for p in range(33)]
cases += [str(ipaddress.IPv4Address(0xFFFFFFFF ^ (1 << b))) for b in range(32)]
cases += [str(ipaddress.IPv4Address(random.getrandbits(32))) for _ in range(300)]
cases += ['255.0.255.0', '0.255.255.255', '255.255.0.255']
cases = list(dict.fromkeys(cases))
for m in cases:
    try:
        net = ipaddress.IPv4Network('0.0.0.0/' + m)
        ok = str(net.netmask) == m and 2 <= net.prefixlen <= 31
    except ValueError:
        ok = False
    print(m, int(ok))
)");
  ASSERT_GT(cases.size(), 300u);
  int valid = 0;
  for (const auto& [mask, expected] : cases) {
    SCOPED_TRACE(mask);
    EXPECT_EQ(IsValidSubnetMask(mask), expected);
    valid += expected;
  }
  EXPECT_EQ(valid, 30);  // /2 to /31
  for (const char* broken : {"", "255.255.0", "255.255.0.x", "a.b.c.d", "255.255.255.0.0"}) {
    SCOPED_TRACE(broken);
    // A text that is not four numbers raises an exception; false is kept for well-formed addresses
    // that are no usable mask.
    EXPECT_THROW(IsValidSubnetMask(broken), Exception);
  }
}

TEST(Checks, HostAddressesAgainstPythonIpaddress) {
  if (!HaveCommand("python3")) GTEST_SKIP() << "python3 missing";
  const auto cases = PythonOracle(R"(
import ipaddress, random
random.seed(11)
edges = [0, 1, 10, 11, 63, 64, 126, 127, 128, 129, 172, 191, 192, 223, 224, 254, 255]
def octet():
    return random.choice(edges) if random.random() < 0.8 else random.randrange(256)
cases = ['%d.%d.%d.%d' % (octet(), octet(), octet(), octet()) for _ in range(3000)]
cases += ['127.0.0.1', '10.0.0.0', '172.16.255.255', '192.168.1.255', '129.255.0.1',
          '224.0.0.1', '10.255.255.255', '192.168.1.1', '11.127.255.255', '11.255.255.255',
          '0.0.0.0', '255.255.255.255', '128.0.5.5', '64.255.255.255', '63.255.255.255']
for t in cases:
    ip = ipaddress.IPv4Address(t)
    a, b, c, d = ip.packed
    prefix = 8 if a < 128 else 16 if a < 192 else 24
    net = ipaddress.IPv4Network('%s/%d' % (t, prefix), strict=False)
    ok = (not ip.is_unspecified and ip != ipaddress.IPv4Address('255.255.255.255')
          and 1 <= a <= 223 and d != 0 and not ip.is_loopback
          and not (ip == net.broadcast_address and a >= 64)
          and (a, b) not in ((128, 0), (129, 255))
          and t not in ('11.127.255.255', '11.255.255.255'))
    print(t, int(ok))
)");
  ASSERT_GT(cases.size(), 3000u);
  for (const auto& [address, expected] : cases) {
    SCOPED_TRACE(address);
    EXPECT_EQ(IsValidHostAddress(address), expected);
  }
  // Short and broken texts: missing pieces and non-numbers count as 0.
  struct Case {
    const char* text;
    bool ok;
  } odd[] = {{"10.1", true},      {"10", false},        {"", false},        {"abc", false},
             {"10.0.0.x", false}, {"1.2.3.4.5", false}, {"10.x.0.1", true}, {"10.0.0.256", false}};
  for (const Case& c : odd) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsValidHostAddress(c.text), c.ok);
  }
}

}  // namespace
