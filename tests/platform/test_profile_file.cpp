// The profile-file reader and writer: one table of reads and writes on real
// files, checked byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "platform/Paths.h"
#include "platform/ProfileFile.h"
#include "support/Fixtures.h"

namespace {

// Holds the awkward cases together: a key repeated in other letter case, blanks around a value,
// quotes, a line without equals and a second [SYSTEM] section. Both tables use it, so a change
// here also changes the full texts expected in the write cases.
const char kSystemIni[] =
    "; settings\r\n"
    "[System]\r\n"
    "Refresh = 5 \r\n"
    "Empty=\r\n"
    "refresh=9\r\n"
    "Quoted=\" a b \"\r\n"
    "NoEquals\r\n"
    "\r\n"
    "[Main Form]\r\n"
    "Application.Title=Norvane\r\n"
    "\r\n"
    "[SYSTEM]\r\n"
    "Later=1\r\n";

// A null pointer, so that a missing file stays distinct from an empty one.
constexpr const char* kMissing = nullptr;

struct ReadCase {
  const char* name;
  const char* file;  // kMissing: no file at all
  const char* section;
  const char* key;
  // nullopt means the key was not found, while an empty string means it is there without a value;
  // the cases tell the two apart.
  std::optional<std::string> expected;
};

TEST(ProfileFile, ReadsLikeTheWindowsProfileReader) {
  // The name match is on the first section only: "Later" stands under the second [SYSTEM], so
  // asking for it in "System" finds nothing, although the section names are equal but for letter
  // case.
  const ReadCase cases[] = {
      {"trimmed value", kSystemIni, "System", "Refresh", "5"},
      {"section and key ignore letter case", kSystemIni, "sYSTEM", "REFRESH", "5"},
      {"first match wins over a later key", kSystemIni, "System", "refresh", "5"},
      {"empty value is present", kSystemIni, "System", "Empty", ""},
      {"absent key", kSystemIni, "System", "Nothing", std::nullopt},
      {"absent section", kSystemIni, "Other", "Refresh", std::nullopt},
      {"one pair of quotes removed, inner blanks kept", kSystemIni, "System", "Quoted", " a b "},
      {"line without equals is a key without value", kSystemIni, "System", "NoEquals", ""},
      {"section with a blank in its name", kSystemIni, "Main Form", "application.title", "Norvane"},
      {"keys of a later section of the same name are not read", kSystemIni, "System", "Later",
       std::nullopt},
      {"comment line is no key", kSystemIni, "System", "; settings", std::nullopt},
      {"key in another section is not found", kSystemIni, "Main Form", "Refresh", std::nullopt},
      {"bare line feeds", "[A]\nk=v\n", "A", "k", "v"},
      {"last line without line end", "[A]\r\nk= v", "A", "k", "v"},
      {"blanks around the section name", "  [ A ] \r\n  k  =  v  \r\n", "A", "K", "v"},
      {"keys before any section belong to none", "k=v\r\n[A]\r\n", "A", "k", std::nullopt},
      {"missing file", kMissing, "System", "Refresh", std::nullopt},
  };
  for (const ReadCase& c : cases) {
    // Each case gets its own folder, so no file or cached content from an earlier case can answer
    // for it.
    TempDir dir;
    std::string path = dir.File("system.ini");
    if (c.file) WriteText(path, c.file);
    EXPECT_EQ(ReadProfileString(path, c.section, c.key), c.expected) << c.name;
  }
}

struct WriteCase {
  const char* name;
  const char* file;  // kMissing: no file at all
  const char* section;
  const char* key;
  const char* value;
  bool ok;
  // For a refused write this is the original text, which proves that nothing was touched.
  const char* after;  // the whole file afterwards
};

TEST(ProfileFile, WritesChangeOnlyTheirOwnLine) {
  // An added line takes over the line end style around it. After "[A]\r\nk=v" the new key gives
  // "k=v\r\nx=1", still without a final line end, whereas a new section there does end in one. A
  // lone carriage return is no line end: "[A]\r" keeps it and gets "\r\n" after it.
  const WriteCase cases[] = {
      {"existing key: its line only, the file's spelling of the name kept", kSystemIni, "system",
       "REFRESH", "7", true,
       "; settings\r\n[System]\r\nRefresh=7\r\nEmpty=\r\nrefresh=9\r\nQuoted=\" a b \"\r\n"
       "NoEquals\r\n\r\n[Main Form]\r\nApplication.Title=Norvane\r\n\r\n[SYSTEM]\r\nLater=1\r\n"},
      {"new key after the last line of its section, before the blank line", kSystemIni, "Main Form",
       "Btn.Caption", "OK", true,
       "; settings\r\n[System]\r\nRefresh = 5 \r\nEmpty=\r\nrefresh=9\r\nQuoted=\" a b \"\r\n"
       "NoEquals\r\n\r\n[Main Form]\r\nApplication.Title=Norvane\r\nBtn.Caption=OK\r\n\r\n"
       "[SYSTEM]\r\nLater=1\r\n"},
      {"new key goes to the first section of that name", kSystemIni, "SYSTEM", "Later", "2", true,
       "; settings\r\n[System]\r\nRefresh = 5 \r\nEmpty=\r\nrefresh=9\r\nQuoted=\" a b \"\r\n"
       "NoEquals\r\nLater=2\r\n\r\n[Main Form]\r\nApplication.Title=Norvane\r\n\r\n[SYSTEM]\r\n"
       "Later=1\r\n"},
      {"new section at the end of the file after a blank line", "[A]\r\nk=v\r\n", "B", "x", "1",
       true, "[A]\r\nk=v\r\n\r\n[B]\r\nx=1\r\n"},
      {"new section after a last line without line end", "[A]\r\nk=v", "B", "x", "1", true,
       "[A]\r\nk=v\r\n\r\n[B]\r\nx=1\r\n"},
      {"new key after a last line without line end", "[A]\r\nk=v", "a", "x", "1", true,
       "[A]\r\nk=v\r\nx=1"},
      {"new key after a last line ending in a lone carriage return", "[A]\r", "A", "x", "1", true,
       "[A]\r\r\nx=1"},
      {"bare line feeds stay bare", "[A]\nk=v\n", "A", "x", "1", true, "[A]\nk=v\nx=1\n"},
      {"empty value written as such", "[A]\r\nk=v\r\n", "A", "k", "", true, "[A]\r\nk=\r\n"},
      {"missing file is created", kMissing, "System", "CountryId", "eu", true,
       "[System]\r\nCountryId=eu\r\n"},
      {"a value with a line break is refused", "[A]\r\nk=v\r\n", "A", "k", "1\r\n[B]", false,
       "[A]\r\nk=v\r\n"},
      {"a key with an equals sign is refused", "[A]\r\nk=v\r\n", "A", "k=x", "1", false,
       "[A]\r\nk=v\r\n"},
      {"a section with a bracket is refused", "[A]\r\nk=v\r\n", "A]x", "k", "1", false,
       "[A]\r\nk=v\r\n"},
  };
  for (const WriteCase& c : cases) {
    TempDir dir;
    std::string path = dir.File("system.ini");
    if (c.file) WriteText(path, c.file);
    EXPECT_EQ(WriteProfileString(path, c.section, c.key, c.value), c.ok) << c.name;
    // The content can be compared when there was a file before or the write made one; a refused
    // write to a missing file must not leave one behind.
    if (c.file || c.ok) {
      EXPECT_EQ(ReadText(path), c.after) << c.name;
    } else {
      EXPECT_FALSE(FileExists(path)) << c.name;
    }
    if (c.ok) {
      // Reads back under the caller's spelling of section and key, which may differ from the
      // file's. An empty value has to come back as present, not as nullopt.
      EXPECT_EQ(ReadProfileString(path, c.section, c.key), std::string(c.value)) << c.name;
      struct stat st {};
      ASSERT_EQ(::stat(path.c_str(), &st), 0);
      // The mode has to be 0600 even where WriteText made the file first with the process's
      // default permissions; the mask drops the file type bits.
      EXPECT_EQ(st.st_mode & 0777, 0600u) << c.name;
    }
  }
}

TEST(ProfileFile, ReadSeesAWriteByAnotherHand) {
  // The parsed file is cached; a change on disk must still be seen.
  TempDir dir;
  std::string path = dir.File("system.ini");
  WriteText(path, "[A]\r\nk=1\r\n");
  EXPECT_EQ(ReadProfileString(path, "A", "k"), "1");
  // "22" makes the file one byte longer than before, so the change shows in its size even if both
  // writes get the same time stamp.
  WriteText(path, "[A]\r\nk=22\r\n");
  EXPECT_EQ(ReadProfileString(path, "A", "k"), "22");
  // A write through the module itself must not leave the old value to be read either.
  ASSERT_TRUE(WriteProfileString(path, "A", "k", "3"));
  EXPECT_EQ(ReadProfileString(path, "A", "k"), "3");
  ::unlink(path.c_str());
  // With the file gone the answer is nullopt, not the last value read.
  EXPECT_EQ(ReadProfileString(path, "A", "k"), std::nullopt);
}

TEST(ProfileFile, WriteIntoAMissingFolderFails) {
  TempDir dir;
  // Only the file may be created by a write, never the folder it belongs in.
  EXPECT_FALSE(WriteProfileString(dir.File("none/system.ini"), "A", "k", "1"));
}

TEST(ProfileFile, ReadOnlyFileIsLeftAloneEvenForRoot) {
  // The replacement by rename would pass over the mark; root would too.
  TempDir dir;
  std::string path = dir.File("system.ini");
  WriteText(path, "[A]\r\nk=1\r\n");
  // Mode 0444 has no write bit for anyone. Root is not held back by that, so the refusal has to
  // come from the mode itself.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  EXPECT_FALSE(WriteProfileString(path, "A", "k", "2"));
  EXPECT_EQ(ReadText(path), "[A]\r\nk=1\r\n");
  // Giving the owner's write bit back is enough for the same write to succeed, which shows that
  // the mode alone caused the refusal.
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  EXPECT_TRUE(WriteProfileString(path, "A", "k", "2"));
  EXPECT_EQ(ReadProfileString(path, "A", "k"), "2");
}

}  // namespace
