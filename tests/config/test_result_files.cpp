// The result files of the data pages, line by line into their cells:
// tables of whole lines, the layouts' edges, and short or damaged lines
// (which must give empty cells, never a read past the line's end).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/ResultFiles.h"

namespace {

using namespace std::string_literals;
using Row = std::vector<std::string>;
using Reader = std::optional<ResultRow> (*)(std::string_view);

// An empty want means that the line gives no row at all, which differs from a row whose cells are
// empty.
struct Case {
  const char* name;
  std::string line;
  std::optional<Row> want;
};

void RunCases(Reader read, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<ResultRow> got = read(c.line);
    // Both sides must agree before either is dereferenced. A failed ASSERT leaves RunCases only,
    // so the remaining cases of this call are skipped but the calling test goes on.
    ASSERT_EQ(got.has_value(), c.want.has_value());
    if (got) {
      EXPECT_EQ(*got, *c.want);
    }
  }
}

// "test" in the decimal-code form a device writes.
const std::string kTest = "116 101 115 116 ";
// Lines with a quoted SSID keep one character more than these 17, the blank that follows, so their
// rows expect kMac + " ". Client and WDS rows hold the address bare.
const std::string kMac = "00:11:22:33:44:55";

// After the quoted SSID come BSSID, signal, security code, channel and BSS type. "80 5 36 1"
// therefore reads as 80%, WPA2-Personal, channel 36, Infrastructure. The percent sign is added
// only when there is a signal field. An unknown security code becomes "Unknown", while an unknown
// BSS type is shown as it stands.
TEST(ResultFiles, SiteSurveyLines) {
  RunCases(
      &SiteSurveyRow,
      {
          {"whole line", "\"" + kTest + "\" " + kMac + " 80 5 36 1",
           Row{"test", kMac + " ", "80%", "WPA2-Personal", "36", "Infrastructure"}},
          {"runs of blanks separate like one", "\"" + kTest + "\" " + kMac + "   7   0  11   2",
           Row{"test", kMac + " ", "7%", "OFF", "11", "Ad-Hoc"}},
          {"plain letters decode to nothing", "\"test\" " + kMac + " 1 1 1 1",
           Row{"", kMac + " ", "1%", "WEP", "1", "Infrastructure"}},
          {"unknown security code, other BSS type", "\"\" " + kMac + " 1 9 1 3",
           Row{"", kMac + " ", "1%", "Unknown", "1", "3"}},
          {"a BSS type that is no number stands", "\"\" " + kMac + " 1 7 1 x",
           Row{"", kMac + " ", "1%", "WPA-Auto-Personal", "1", "x"}},
          {"no double quote: no access point", kMac + " 1 1 1 1", std::nullopt},
          {"empty line", "", std::nullopt},
          {"ends after the SSID", "\"" + kTest + "\"", Row{"test", "", "", "", "", ""}},
          {"ends inside the BSSID", "\"\" 00:11", Row{"", "00:11", "", "", "", ""}},
          {"ends after the RSSI", "\"\" " + kMac + " 50", Row{"", kMac + " ", "50%", "", "", ""}},
          {"quote never closed", "\"" + kTest, Row{"test", "", "", "", "", ""}},
          {"a zero byte ends the line", "\"\" "s + kMac + " 5\0 5 36 1"s,
           Row{"", kMac + " ", "5%", "", "", ""}},
      });
}

TEST(ResultFiles, FieldsComeFromTheFirst256CharactersButTheBssidFromTheWholeLine) {
  // The closing quote at 255: the BSSID lies past the span and is still cut.
  const std::string ssid(254, ' ');
  // The opening quote is at index 0 and the 254 blanks fill 1 to 254, so the closing quote at 255
  // is the last character of the span. The BSSID starts at 257 and the signal comes after it.
  const std::string line = "\"" + ssid + "\" " + kMac + " 80 5 36 1";
  const std::optional<ResultRow> row = SiteSurveyRow(line);
  ASSERT_TRUE(row);
  EXPECT_EQ((*row)[1], kMac + " ");
  EXPECT_EQ((*row)[2], "");  // the RSSI lies past the span
  // A quote that only comes after the span: the line has no field.
  const std::string late = std::string(300, 'x') + "\"" + kTest + "\" " + kMac + " 1 1 1 1";
  // The quote at index 300 is enough for the line to count as an access point, so a row comes
  // back. Within the first 256 characters there is no quote to start from, and all six cells, the
  // BSSID included, stay empty.
  EXPECT_EQ(SiteSurveyRow(late), (ResultRow{"", "", "", "", "", ""}));
}

// The last three codes are BSS type, band and security. Bands here are 0, 2 and 3 for 802.11a, b
// and g, unlike the 0, 1 and 2 of the client lines. Codes without a word, such as band 1 or
// security 9, stay as they are instead of turning into "Unknown".
TEST(ResultFiles, RogueAndApListLines) {
  RunCases(&RogueApRow,
           {
               {"whole line", "\"" + kTest + "\" " + kMac + " aes 36 1 0 5",
                Row{"test", kMac + " ", "aes", "36", "Infrastructure", "802.11a", "WPA2-Personal"}},
               {"bands 2 and 3", "\"\" " + kMac + " x 6 2 2 0",
                Row{"", kMac + " ", "x", "6", "Ad-Hoc", "802.11b", "OFF"}},
               {"band 1 and security 9 stand", "\"\" " + kMac + " x 6 1 1 9",
                Row{"", kMac + " ", "x", "6", "Infrastructure", "1", "9"}},
               {"band 3", "\"\" " + kMac + " x 6 1 3 4",
                Row{"", kMac + " ", "x", "6", "Infrastructure", "802.11g", "WPA2-Enterprise"}},
               {"short line", "\"\" " + kMac + " x", Row{"", kMac + " ", "x", "", "", "", ""}},
               {"no quote", "nothing here", std::nullopt},
           });
}

TEST(ResultFiles, ClientAndWdsLines) {
  // The fields are address, band, authentication, signal, power mode and SSID. Blanks separate
  // fields, so an SSID of two words is read as two fields and joined without its blank: "my net"
  // gives "mynet". Missing fields give empty cells, not "Unknown" or a lone percent sign.
  RunCases(&ClientInfoRow,
           {
               {"whole line", "00:11:22:33:44:55 0 6 70 1 my net",
                Row{kMac, "802.11a", "WPA2-Personal", "70%", "Enabled", "mynet"}},
               {"a third SSID word is not read", "00:11:22:33:44:55 2 0 70 0 a b c",
                Row{kMac, "802.11g", "Open", "70%", "Disabled", "ab"}},
               {"unknown codes", "00:11:22:33:44:55 3 9 70 2 s",
                Row{kMac, "Unknown", "Unknown Encryption", "70%", "Unknown", "s"}},
               {"band and power mode that are no numbers", "00:11:22:33:44:55 b 1 70 x s",
                Row{kMac, "Unknown", "Shared", "70%", "Unknown", "s"}},
               {"band 1", "m 1 4 1 1", Row{"m", "802.11b", "Both", "1%", "Enabled", ""}},
               {"a header holding 802.11 anywhere", "MAC Band(802.11) Auth", std::nullopt},
               {"short line", "00:11:22:33:44:55 0", Row{kMac, "802.11a", "", "", "", ""}},
               {"blank line", "   ", std::nullopt},
           });
  // These lines carry the channel where client lines have the power mode; the band and
  // authentication codes read the same, so 8 is WPA-Auto-Personal.
  RunCases(&WdsRow, {
                        {"channel in the fifth field", "00:11:22:33:44:55 1 8 40 149 wds link",
                         Row{kMac, "802.11b", "WPA-Auto-Personal", "40%", "149", "wdslink"}},
                        {"header", "802.11 WDS peers", std::nullopt},
                    });
}

TEST(ResultFiles, LogLines) {
  const std::vector<std::pair<std::string, Row>> cases = {
      {"Jan 1 00:00:01 [System] up again", {"Jan 1 00:00:01", "System", " up again"}},
      {"no bracket at all", {"", "", "no bracket at all"}},
      {"  t [open only", {"t", "", "open only"}},
      {"only] closing", {"", "only", " closing"}},
      {"", {"", "", ""}},
      {"[ spaced type ]rest", {"", " spaced type ", "rest"}},
      {"a [b] c [d] e", {"a", "b", " c [d] e"}},
  };
  // The first "[" ends the time and the first "]" after it ends the type; later brackets belong to
  // the message. Only the time is trimmed. If one bracket is missing, its part is empty and the
  // rest still splits at the other, and with neither the whole line is the message.
  for (const auto& [line, want] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(LogRow(line), want);
  }
}

TEST(ResultFiles, SntpZoneLines) {
  // The user's list drops the first character of each line and the other list keeps it. An empty
  // line stays as an empty entry in both, so an index means the same zone in either list.
  const SntpZoneItems items =
      SntpZoneLists({"0(GMT) Greenwich, London", "1(GMT+01:00) Paris", "", "1\"quoted\", zone"});
  EXPECT_EQ(items.whole, (std::vector<std::string>{"0(GMT) Greenwich, London", "1(GMT+01:00) Paris",
                                                   "", "1\"quoted\", zone"}));
  EXPECT_EQ(items.forUser, (std::vector<std::string>{"(GMT) Greenwich, London", "(GMT+01:00) Paris",
                                                     "", "\"quoted\", zone"}));
}

TEST(ResultFiles, CodeWords) {
  const char* security[] = {"OFF",
                            "WEP",
                            "WPA-Enterprise",
                            "WPA-Personal",
                            "WPA2-Enterprise",
                            "WPA2-Personal",
                            "WPA-Auto-Enterprise",
                            "WPA-Auto-Personal"};
  // Each table's index is the code. The two numberings part at 4, where authentication has "Both":
  // WPA2-Personal is 5 as a security code but 6 as an authentication code, so the tables cannot be
  // swapped.
  for (int i = 0; i < 8; ++i) EXPECT_STREQ(SecurityCodeWord(std::to_string(i)), security[i]);
  const char* auth[] = {"Open",
                        "Shared",
                        "WPA-Enterprise",
                        "WPA-Personal",
                        "Both",
                        "WPA2-Enterprise",
                        "WPA2-Personal",
                        "WPA-Auto-Enterprise",
                        "WPA-Auto-Personal"};
  for (int i = 0; i < 9; ++i) EXPECT_STREQ(AuthenticationCodeWord(std::to_string(i)), auth[i]);
  // Codes are matched as exact text, not as numbers: "00" and " 1" find nothing although they
  // would parse. 8 is past the end here but valid for authentication.
  for (const char* other : {"8", "", "00", " 1", "-1"}) EXPECT_EQ(SecurityCodeWord(other), nullptr);
  EXPECT_EQ(AuthenticationCodeWord("9"), nullptr);
}

}  // namespace
