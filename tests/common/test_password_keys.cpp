// The installation's key file: created private with the defaults, read back,
// and a bad entry falling back to its default with a note that names the key
// but never shows the material.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/BinaryString.h"
#include "common/InstallSettings.h"
#include "platform/Paths.h"
#include "support/Fixtures.h"

namespace {

// Runs LoadInstallKeys against a key file in a temporary folder. The fixture redirects the
// executable folder before each test, so the path the loader works out falls inside that folder,
// and resets it afterwards. A test prepares the file or leaves it absent, loads, and then compares
// the returned keys, the notes gathered in problems and the state of the file on disk. The file
// mode matters as well as the text, because a load can change the mode and add a note about it.
class KeyFile : public testing::Test {
 protected:
  void SetUp() override { SetExeDirForTesting(dir_.Path()); }
  // Runs before dir_ is destroyed, so the redirection does not outlast the folder it points to.
  void TearDown() override { SetExeDirForTesting(""); }
  std::string Path() const { return dir_.File("norvane-keys.ini"); }
  // The key file as an installation keeps it: mode 0600.
  void WritePrivate(const std::string& text) const {
    // The mode is set after writing because the file must exist first. Without it the mode would
    // depend on the umask, and a wider one would add a note that upsets the checks on problems.
    WriteText(Path(), text);
    ::chmod(Path().c_str(), 0600);
  }
  // The test framework builds a new fixture object for each test, so no key file carries over from
  // one test to the next.
  TempDir dir_;
};

std::string Hex(const uint8_t* p, size_t n) { return TvBinaryString(p, n).ToHex(); }

}  // namespace

TEST_F(KeyFile, MissingFileIsCreatedPrivateWithTheDefaults) {
  // The later checks read Path() directly, so they mean something only if the loader uses the same
  // file.
  ASSERT_EQ(InstallKeysPath(), Path());
  std::vector<std::string> problems;
  const InstallKeys keys = LoadInstallKeys(&problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(keys.passwordKeyTable, DefaultInstallKeys().passwordKeyTable);
  struct stat st {};
  ASSERT_EQ(stat(Path().c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string text = ReadText(Path());
  EXPECT_NE(text.find("[Keys]\r\n"), std::string::npos);
  EXPECT_NE(text.find("EnvelopeKey=9C4E7A1BD2F85E36\r\n"), std::string::npos);
  EXPECT_NE(text.find("EnvelopeIV=B3D91F6A4C2E8D75\r\n"), std::string::npos);
  const auto& table = DefaultInstallKeys().passwordKeyTable;
  EXPECT_NE(text.find("PasswordKeyTable=" + Hex(table.data(), table.size()) + "\r\n"),
            std::string::npos);
  // Read again from the file it made.
  const InstallKeys again = LoadInstallKeys(&problems);
  EXPECT_TRUE(problems.empty());
  // These values now come from parsing the file, so equality shows that the written form reads
  // back without loss.
  EXPECT_EQ(again.envelopeKey, DefaultInstallKeys().envelopeKey);
  EXPECT_EQ(again.envelopeIv, DefaultInstallKeys().envelopeIv);
  EXPECT_EQ(again.passwordKeyTable, table);
}

TEST_F(KeyFile, InstallationValuesReplaceTheDefaults) {
  InstallKeys custom = DefaultInstallKeys();
  // Each byte holds its own index modulo 256, so a shifted or swapped byte would show in the
  // comparison.
  for (size_t i = 0; i < custom.passwordKeyTable.size(); ++i)
    custom.passwordKeyTable[i] = static_cast<uint8_t>(i);
  custom.envelopeKey = {1, 2, 3, 4, 5, 6, 7, 8};
  custom.envelopeIv = {0xA0, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5, 0x06, 0x17};
  // Letter case of section, keys and digits does not matter.
  std::string text = InstallKeysText(custom);
  text.replace(text.find("[Keys]"), 6, "[KEYS]");
  // The 27 characters are 11 for "EnvelopeIV=" and 16 hex digits for 8 bytes. If InstallKeysText
  // wrote the entry differently, find would return npos and replace would throw.
  text.replace(text.find("EnvelopeIV=A0B1C2D3E4F50617"), 27, "envelopeiv=a0b1c2d3e4f50617");
  WritePrivate(text);
  std::vector<std::string> problems;
  const InstallKeys keys = LoadInstallKeys(&problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(keys.passwordKeyTable, custom.passwordKeyTable);
  EXPECT_EQ(keys.envelopeKey, custom.envelopeKey);
  EXPECT_EQ(keys.envelopeIv, custom.envelopeIv);
  EXPECT_EQ(ReadText(Path()), text) << "an existing file is never rewritten";
}

TEST_F(KeyFile, BadEntriesKeepTheirDefaults) {
  const struct {
    const char* name;
    const char* value;
  } cases[] = {{"too short", "0102030405060708090A"},
               {"not hex", "0102030405060Z08"},
               {"odd length", "010203040506070"},
               {"empty", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // PasswordKeyTable is left out on purpose, so each case yields a second note besides the one
    // for EnvelopeKey.
    WritePrivate(std::string("[Keys]\r\nEnvelopeKey=") + c.value +
                 "\r\nEnvelopeIV=0000000000000000\r\n");
    std::vector<std::string> problems;
    const InstallKeys keys = LoadInstallKeys(&problems);
    EXPECT_EQ(keys.envelopeKey, DefaultInstallKeys().envelopeKey);
    // Entries fall back one by one: a bad EnvelopeKey does not stop the EnvelopeIV beside it from
    // being taken as written.
    EXPECT_EQ(keys.envelopeIv, (EnvelopeBlock{}));
    EXPECT_EQ(keys.passwordKeyTable, DefaultInstallKeys().passwordKeyTable);
    ASSERT_EQ(problems.size(), 2u);  // EnvelopeKey and the absent PasswordKeyTable
    // The checks go by position: the note on PasswordKeyTable comes before the one on EnvelopeKey,
    // although the file has no such entry.
    EXPECT_NE(problems[0].find("PasswordKeyTable"), std::string::npos);
    EXPECT_NE(problems[1].find("EnvelopeKey"), std::string::npos);
    // An empty string is found at position 0 of any text, so this check would fail for the empty
    // value.
    if (*c.value) {
      EXPECT_EQ(problems[1].find(c.value), std::string::npos);
    }
  }
}

TEST_F(KeyFile, UnwritableFolderStillGivesTheDefaults) {
  if (IsRoot()) GTEST_SKIP() << "root writes into a read-only folder";
  const std::string ro = dir_.File("ro/");
  ASSERT_TRUE(MakeDirs(ro));
  // Mode 0500 lets the owner list and enter the folder but not create a file in it, so the key
  // file cannot be made.
  chmod(ro.c_str(), 0500);
  SetExeDirForTesting(ro);
  std::vector<std::string> problems;
  const InstallKeys keys = LoadInstallKeys(&problems);
  // Write permission is restored before the checks so that the temporary folder can be cleaned up
  // whatever they find.
  chmod(ro.c_str(), 0700);
  EXPECT_EQ(keys.envelopeKey, DefaultInstallKeys().envelopeKey);
  EXPECT_EQ(problems.size(), 1u);
}

TEST_F(KeyFile, WiderModesAreNarrowedWithANote) {
  struct Case {
    mode_t mode;
    const char* note;  // empty: none
  };
  // A mode is narrowed when it has bits outside 0600: 0644 leaves 0044 and 0700 leaves 0100, so
  // both become 0600. 0400 leaves nothing and stays as it is, without being widened to 0600.
  const Case cases[] = {
      {0600, ""},
      {0400, ""},
      {0644, "norvane-keys.ini had mode 0644; narrowed to 0600."},
      {0660, "norvane-keys.ini had mode 0660; narrowed to 0600."},
      {0666, "norvane-keys.ini had mode 0666; narrowed to 0600."},
      {0700, "norvane-keys.ini had mode 0700; narrowed to 0600."},
  };
  WriteText(Path(), InstallKeysText(DefaultInstallKeys()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // All cases share one file, and the case before may have changed its mode, so each sets its
    // own starting mode.
    ASSERT_EQ(::chmod(Path().c_str(), c.mode), 0);
    std::vector<std::string> problems;
    const InstallKeys keys = LoadInstallKeys(&problems);
    EXPECT_EQ(keys.envelopeKey, DefaultInstallKeys().envelopeKey) << "still read";
    struct stat st {};
    ASSERT_EQ(::stat(Path().c_str(), &st), 0);
    if (*c.note) {
      // Comparing the whole vector also proves that narrowing adds exactly one note.
      EXPECT_EQ(problems, std::vector<std::string>{c.note});
      EXPECT_EQ(st.st_mode & 0777, 0600u);
    } else {
      EXPECT_TRUE(problems.empty());
      EXPECT_EQ(st.st_mode & 0777, c.mode);
    }
  }
}
