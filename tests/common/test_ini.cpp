// TvIni over the profile-file reader and writer: the default rules of
// ReadString and the failure of WriteString.
#include <gtest/gtest.h>

#include <string>

#include "common/Ini.h"
#include "platform/Exception.h"
#include "support/Fixtures.h"

namespace {

// Each test points a TvIni at a path in its own temporary folder, then checks the returned string,
// the exact text on disk or the raised Exception. The read test lays its file down first, while
// both write tests begin without one.
TEST(TvIni, ReadStringDefaults) {
  TempDir dir;
  std::string path = dir.File("system.ini");
  WriteText(path, "[System]\r\nSeven=  7  \r\nEmpty=\r\n");
  TvIni ini(path);
  struct Case {
    const char* name;
    const char* key;
    const char* def;
    const char* expected;
  } cases[] = {
      {"absent key gives the default", "Absent", "5", "5"},
      {"present key gives its trimmed value", "seven", "5", "7"},
      {"empty value gives the default", "Empty", "5", "5"},
      {"absent key gives the default trimmed", "Absent", " 5 ", "5"},
      {"empty value gives the default unchanged", "Empty", " 5 ", " 5 "},
  };
  // The file spells the section System, so the "seven" case gives 7 only if section and key are
  // both matched without letter case.
  for (const auto& c : cases)
    EXPECT_EQ(ini.ReadString("SYSTEM", c.key, c.def), c.expected) << c.name;
  EXPECT_EQ(TvIni(dir.File("none.ini")).ReadString("System", "Seven", "5"), "5");
}

TEST(TvIni, WriteStringThenRead) {
  TempDir dir;
  TvIni ini(dir.File("system.ini"));
  ini.WriteString("System", "CountryId", "eu");
  // Only the letter case differs, so this must replace the value: one section and one key remain,
  // spelled as in the first write.
  ini.WriteString("system", "COUNTRYID", "us");
  EXPECT_EQ(ini.ReadString("System", "CountryId", ""), "us");
  EXPECT_EQ(ReadText(ini.Path()), "[System]\r\nCountryId=us\r\n");
}

TEST(TvIni, WriteFailureRaisesText17) {
  TempDir dir;
  // Nothing here creates the folder "missing", so the write has nowhere to put the file.
  TvIni ini(dir.File("missing/system.ini"));
  try {
    ini.WriteString("System", "CountryId", "eu");
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "(TvCommon) Fail to write value in ini file(" +
                               dir.File("missing/system.ini") + ")!");
    EXPECT_EQ(e.HelpContext(), -17);
  }
}

}  // namespace
