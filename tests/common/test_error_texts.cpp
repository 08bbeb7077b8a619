// The replaceable error-text table: LoadErrorTexts on fixture "common.err"
// files, and the failure raised with the text in force.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "common/ErrorTexts.h"
#include "platform/Exception.h"
#include "support/Fixtures.h"

namespace {

// Checks the program-wide table behind CommonErrorTexts(): its built-in texts, their replacement
// line by line from a file, and the exceptions built from them. LoadErrorTexts changes that shared
// table, while RaiseCommonError and CommonErrorMessage read it, so a load counts only for what is
// raised after it. Because the table outlives a test, TearDown puts a fresh one in its place.
class ErrorTexts : public testing::Test {
 protected:
  void TearDown() override { CommonErrorTexts() = ErrorTextTable(); }
  // Loads a "common.err" holding bytes (or none) into the program-wide table.
  void Load(const char* bytes) {
    std::string dir = tmp_.Path() + "errMSg/";
    // mkdir fails on a folder that exists, so Load works once per test. The ASSERT leaves only
    // Load itself; the calling test runs on.
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    if (bytes) WriteText(dir + "common.err", bytes);
    LoadErrorTexts(dir + "common.err");
  }
  TempDir tmp_;
};

TEST_F(ErrorTexts, BuiltInTable) {
  EXPECT_EQ(CommonErrorTexts().Text(0), "(TvCommon) Ok!");
  EXPECT_EQ(CommonErrorTexts().Text(1), "(TvCommon) Bad logic operand!");
  // Text returns the placeholders unfilled; values go in only when a failure is raised.
  EXPECT_EQ(CommonErrorTexts().Text(8), " Please enter a number between [MIN] and [MAX]!");
  EXPECT_EQ(CommonErrorTexts().Text(10),
            "(TvCommon) Please enter a delimited number string with delimiter '[DELIMITER]'.\n"
            "Here,the count of the number is equal to [COUNT]!");
  EXPECT_EQ(CommonErrorTexts().Text(18),
            "(TvCommon) Fail to read option data from file([FILENAME])!");
  // A code without a text gives an empty string, below zero as well as past the last one.
  EXPECT_EQ(CommonErrorTexts().Text(19), "");
  EXPECT_EQ(CommonErrorTexts().Text(-1), "");
}

TEST_F(ErrorTexts, LoadedFiles) {
  const std::string longLine(3000, 'x');
  struct Case {
    const char* name;
    bool hasFile;
    std::string file;
    // Blank lines use up no code: in the first case "One" stands on the fourth line and is still
    // text 1.
    std::string text0, text1, text2, text3;
  } cases[] = {
      {"three lines with blank lines between, in file order", true,
       "Zero\r\n\r\n  \r\nOne\n\t\nTwo\r\n", "Zero", "One", "Two",
       "(TvCommon) Empty value is not allowed!"},
      {"CRLF removed, trailing and leading blanks kept", true, "abc\r\n  two  \r\nlast", "abc",
       "  two  ", "last", "(TvCommon) Empty value is not allowed!"},
      {"a long line is one whole text", true, "L0\n" + longLine + "\nL2\n", "L0", longLine, "L2",
       "(TvCommon) Empty value is not allowed!"},
      {"blank file changes nothing", true, " \r\n\r\n\t\n", "(TvCommon) Ok!",
       "(TvCommon) Bad logic operand!", "(TvCommon) Bad format specifier of edit's constraint!",
       "(TvCommon) Empty value is not allowed!"},
      {"missing file changes nothing", false, "", "(TvCommon) Ok!", "(TvCommon) Bad logic operand!",
       "(TvCommon) Bad format specifier of edit's constraint!",
       "(TvCommon) Empty value is not allowed!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // TearDown runs only after the whole loop, so without this the blank-file case would still see
    // the texts of the long-line case.
    CommonErrorTexts() = ErrorTextTable();
    TempDir dir;
    std::string path = dir.File("common.err");
    if (c.hasFile) WriteText(path, c.file);
    LoadErrorTexts(path);
    EXPECT_EQ(CommonErrorTexts().Text(0), c.text0);
    EXPECT_EQ(CommonErrorTexts().Text(1), c.text1);
    EXPECT_EQ(CommonErrorTexts().Text(2), c.text2);
    EXPECT_EQ(CommonErrorTexts().Text(3), c.text3);
    // A short file replaces only as many texts as it has lines; later codes keep the built-in
    // ones.
    EXPECT_EQ(CommonErrorTexts().Text(18),
              "(TvCommon) Fail to read option data from file([FILENAME])!");
  }
}

TEST_F(ErrorTexts, AFolderInPlaceOfTheFileChangesNothing) {
  LoadErrorTexts(tmp_.Path());
  EXPECT_EQ(CommonErrorTexts().Text(0), "(TvCommon) Ok!");
}

TEST_F(ErrorTexts, RaisedFailureCarriesTextInForceAndMinusCode) {
  try {
    RaiseCommonError(17, {{"[FILENAME]", "/x/system.ini"}});
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "(TvCommon) Fail to write value in ini file(/x/system.ini)!");
    EXPECT_EQ(e.HelpContext(), -17);
  }
  Load("a\nb\n[MIN] to [MAX], [MIN] again\n");
  try {
    // Replacing one placeholder after the other would turn the inserted "[MAX]" into 9 and give "9
    // to 9, 9 again".
    RaiseCommonError(2, {{"[MIN]", "[MAX]"}, {"[MAX]", "9"}});
    FAIL() << "no exception";
  } catch (const Exception& e) {
    // An inserted value is never taken for a placeholder.
    EXPECT_EQ(e.Message(), "[MAX] to 9, [MAX] again");
    EXPECT_EQ(e.HelpContext(), -2);
  }
  EXPECT_EQ(CommonErrorMessage(12), "(TvCommon) Out of range at index of array or list!");
}

}  // namespace
