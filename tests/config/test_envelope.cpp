// The configuration file envelope against the openssl and md5sum command
// lines, and the open and save operations on real files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/InstallSettings.h"
#include "config/Envelope.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "support/Fixtures.h"
#include "ui/StdControls.h"

namespace {

// Checks a file layout of a 16-byte MD5 digest of the text, followed by the text filled with zero
// bytes to a multiple of 8 and enciphered with DES in CBC mode. Opening a plain file enciphers it
// in place, so many tests open the same file twice and see both paths. EnvelopeTest sets the keys
// and the globals LastLoadDeciphered and CurrentConfigList before each test, because they outlive
// a single one. The key and vector here must equal those of DefaultInstallKeys, or openssl would
// read other text than the code wrote.
const char* const kKeyHex = "9C4E7A1BD2F85E36";
const char* const kIvHex = "B3D91F6A4C2E8D75";

// -nopad keeps openssl from adding or expecting its own padding, so the input must already be a
// multiple of 8 bytes. OpenSSL 3 keeps single DES in the legacy provider, and naming one provider
// stops the default one from loading by itself, hence both. The redirection brings error messages
// into the captured output.
std::string OpensslDes(const std::string& direction, const std::string& in, const std::string& out,
                       const std::string& key = kKeyHex, const std::string& iv = kIvHex) {
  return "openssl enc " + direction + " -des-cbc -nopad -provider legacy -provider default -K " +
         key + " -iv " + iv + " -in '" + in + "' -out '" + out + "' 2>&1";
}

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // The unsigned type matters: a byte from 0x80 up would otherwise give a negative index.
  // Lower-case digits match what md5sum prints.
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Hex digits as "\ooo" escapes of printf, one per byte.
std::string OctalEscapes(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    const int b = std::stoi(hex.substr(i, 2), nullptr, 16);
    char esc[8];
    // Three digits are always written, so a digit that follows cannot be read as part of the
    // escape: 0a becomes \012.
    std::snprintf(esc, sizeof esc, "\\%03o", b);
    out += esc;
  }
  return out;
}

class EnvelopeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const InstallKeys& k = DefaultInstallKeys();
    SetEnvelopeKeys(k.envelopeKey, k.envelopeIv);
    LastLoadDeciphered = false;
    // SaveProtectedFile takes no list; the tests see its lines arrive in this one.
    CurrentConfigList = &list_;
  }
  void TearDown() override {
    // list_ goes away with the fixture, so the global must not keep pointing at it.
    CurrentConfigList = nullptr;
    ResetEnvelopeKeys();
  }
  bool HaveTools() { return HaveCommand("openssl") && HaveCommand("md5sum"); }

  TempDir dir_;
  TListBox list_{nullptr, "LBoxCfgFile"};
};

const std::vector<std::string> kLines = {"KXR-5640AP", "device_name =\"ap one\"", "ip = 10.0.0.2",
                                         "80211g_ssid =Hall \xE9t\xE9"};

TEST_F(EnvelopeTest, OurFileOpensWithOpensslAndCarriesTheMd5OfTheText) {
  if (!HaveTools()) GTEST_SKIP() << "openssl or md5sum missing";
  const std::string plain = JoinTextLines(kLines);
  const std::string file = dir_.File("AABBCCDDEEFF.RD");
  // The first line contains "KXR", which marks the file as plain text to be enciphered on opening.
  WriteText(file, plain);
  ASSERT_EQ(OpenProtectedFile(&list_, file), 0);
  EXPECT_FALSE(LastLoadDeciphered);
  EXPECT_EQ(list_.Items(), kLines);

  const std::string envelope = ReadText(file);
  // The text is padded up to the next multiple of 8: these lines come to 73 bytes, which become
  // 80, and the file has 96 with the digest.
  ASSERT_EQ(envelope.size(), 16 + (plain.size() + 7) / 8 * 8);
  WriteText(dir_.File("plain.txt"), plain);
  std::string md5;
  ASSERT_EQ(RunCommand("md5sum '" + dir_.File("plain.txt") + "'", &md5), 0);
  // The digest covers the text without its padding. md5sum prints the file name after the 32 hex
  // digits, so only those are compared.
  EXPECT_EQ(Hex(envelope.substr(0, 16)), md5.substr(0, 32));

  WriteText(dir_.File("body.bin"), envelope.substr(16));
  std::string out;
  ASSERT_EQ(RunCommand(OpensslDes("-d", dir_.File("body.bin"), dir_.File("dec.bin")), &out), 0)
      << out;
  std::string padded = plain;
  padded.resize((plain.size() + 7) / 8 * 8, '\0');
  EXPECT_EQ(ReadText(dir_.File("dec.bin")), padded);
}

TEST_F(EnvelopeTest, EnvelopeAssembledWithTheCommandLineOpens) {
  if (!HaveTools()) GTEST_SKIP() << "openssl or md5sum missing";
  // Lengths with and without padding, and a last line without its break.
  for (const std::string& plain :
       {JoinTextLines(kLines), std::string("KXR\r\nabcd\r\n"), std::string("x=1\r\ny=2")}) {
    SCOPED_TRACE(plain);
    std::string padded = plain;
    padded.resize((plain.size() + 7) / 8 * 8, '\0');
    WriteText(dir_.File("plain.bin"), plain);
    WriteText(dir_.File("padded.bin"), padded);
    std::string out;
    ASSERT_EQ(RunCommand(OpensslDes("-e", dir_.File("padded.bin"), dir_.File("body.bin")), &out), 0)
        << out;
    std::string md5;
    // Taken from the unpadded file. A digest over padded.bin would be refused whenever zero bytes
    // had been added.
    ASSERT_EQ(RunCommand("md5sum '" + dir_.File("plain.bin") + "'", &md5), 0);
    // The digest's hex as printf's octal escapes (the shell's printf knows no
    // \x), then the cipher text; && so that a failing step fails the command.
    const std::string cmd = "printf '" + OctalEscapes(md5.substr(0, 32)) + "' > '" +
                            dir_.File("cfg.bin") + "' && cat '" + dir_.File("body.bin") + "' >> '" +
                            dir_.File("cfg.bin") + "'";
    ASSERT_EQ(RunCommand(cmd), 0);

    std::string opened;
    ASSERT_TRUE(OpenEnvelope(ReadText(dir_.File("cfg.bin")), &opened));
    EXPECT_EQ(opened, plain);
    // The third text has no "KXR" and still opens, because that mark is asked of plain files only.
    // It is also exactly 8 bytes long and needs no padding.
    ASSERT_EQ(OpenProtectedFile(&list_, dir_.File("cfg.bin")), 0);
    EXPECT_TRUE(LastLoadDeciphered);
    EXPECT_EQ(list_.Items(), SplitTextLines(plain));
  }
}

TEST_F(EnvelopeTest, ACorruptedByteIsRefused) {
  const std::string sealed = SealEnvelope(JoinTextLines(kLines));
  std::string plain;
  ASSERT_TRUE(OpenEnvelope(sealed, &plain));
  // One flipped bit anywhere: in the digest, the first block, the last block.
  for (size_t at : {size_t{0}, size_t{15}, size_t{16}, sealed.size() - 1}) {
    SCOPED_TRACE(at);
    std::string bad = sealed;
    bad[at] = static_cast<char>(bad[at] ^ 0x01);
    EXPECT_FALSE(OpenEnvelope(bad, &plain));
    const std::string file = dir_.File("bad.cfg");
    WriteText(file, bad);
    list_.SetItems({"left over"});
    EXPECT_EQ(OpenProtectedFile(&list_, file), -1);
    EXPECT_FALSE(LastLoadDeciphered);
  }
  // Sizes that cannot be an envelope.
  for (const std::string& bad : {sealed.substr(0, 15), sealed.substr(0, sealed.size() - 3)}) {
    // 15 bytes cannot hold the digest, and cutting three bytes off the end leaves a body that is
    // no multiple of 8.
    EXPECT_FALSE(OpenEnvelope(bad, &plain));
  }
}

TEST_F(EnvelopeTest, OtherKeyMaterialDoesNotOpen) {
  const std::string sealed = SealEnvelope("KXR\r\n");
  EnvelopeBlock otherKey = DefaultInstallKeys().envelopeKey;
  // The top bit is one that DES uses. The lowest bit of each key byte is parity, and flipping that
  // would leave the envelope readable.
  otherKey[0] ^= 0x80;
  SetEnvelopeKeys(otherKey, DefaultInstallKeys().envelopeIv);
  std::string plain;
  EXPECT_FALSE(OpenEnvelope(sealed, &plain));
}

TEST_F(EnvelopeTest, KeysComeFromTheInstallationSettings) {
  if (!HaveTools()) GTEST_SKIP() << "openssl missing";
  // This comes first because InstallKeysPath follows the program directory; the settings file then
  // lands in the temporary one.
  SetExeDirForTesting(dir_.Path());
  InstallKeys keys = DefaultInstallKeys();
  keys.envelopeKey = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  keys.envelopeIv = {0x12, 0x34, 0x56, 0x78, 0x90, 0xAB, 0xCD, 0xEF};
  WriteText(InstallKeysPath(), InstallKeysText(keys));
  // SetUp installed the default keys explicitly. Dropping them makes the next SealEnvelope read
  // the settings file just written.
  ResetEnvelopeKeys();
  const std::string plain = "KXR-5640AP\r\nip = 1.2.3.4\r\n";
  WriteText(dir_.File("body.bin"), SealEnvelope(plain).substr(16));
  std::string out;
  ASSERT_EQ(RunCommand(OpensslDes("-d", dir_.File("body.bin"), dir_.File("dec.bin"),
                                  "0123456789ABCDEF", "1234567890ABCDEF"),
                       &out),
            0)
      << out;
  // openssl leaves the zero padding in place, so only the length of the text is compared.
  EXPECT_EQ(ReadText(dir_.File("dec.bin")).substr(0, plain.size()), plain);
  SetExeDirForTesting("");
}

TEST_F(EnvelopeTest, PlainFileIsEncipheredInPlaceAndOpensBack) {
  // A text that needs padding, and one of exactly 16 bytes that gets none.
  for (const std::vector<std::string>& lines :
       {kLines, std::vector<std::string>{"KXR-56", "abcdef"}}) {
    const std::string file = dir_.File("cfg.RD");
    WriteText(file, JoinTextLines(lines));
    const size_t textSize = JoinTextLines(lines).size();
    ASSERT_EQ(OpenProtectedFile(&list_, file), 0);
    EXPECT_FALSE(LastLoadDeciphered);
    EXPECT_EQ(ReadText(file).size(), 16 + (textSize + 7) / 8 * 8);
    list_.Clear();
    // The first open replaced the plain text by an envelope, so the same call now takes the
    // deciphering path, and the cleared list shows that the lines really come from it.
    ASSERT_EQ(OpenProtectedFile(&list_, file), 0);
    EXPECT_TRUE(LastLoadDeciphered);
    EXPECT_EQ(list_.Items(), lines);
    ASSERT_EQ(OpenProtectedFileUnmarked(&list_, file), 0);
    // The unmarked variant loads the same lines but does not leave the flag set, which would make
    // a later SaveProtectedFile treat the file as already enciphered.
    EXPECT_FALSE(LastLoadDeciphered);
    EXPECT_EQ(list_.Items(), lines);
  }
  // A plain file written with LF line ends gets CR LF in its envelope.
  const std::string file = dir_.File("lf.RD");
  WriteText(file, "KXR\nx=1\n");
  ASSERT_EQ(OpenProtectedFile(&list_, file), 0);
  std::string plain;
  ASSERT_TRUE(OpenEnvelope(ReadText(file), &plain));
  EXPECT_EQ(plain, "KXR\r\nx=1\r\n");
}

TEST_F(EnvelopeTest, FailuresGiveMinusOne) {
  // Set beforehand so that the false afterwards proves the failed open cleared it.
  LastLoadDeciphered = true;
  EXPECT_EQ(OpenProtectedFile(&list_, dir_.File("missing")), -1);
  EXPECT_FALSE(LastLoadDeciphered);
  WriteText(dir_.File("empty"), "");
  LastLoadDeciphered = true;
  EXPECT_EQ(OpenProtectedFile(&list_, dir_.File("empty")), -1);
  EXPECT_FALSE(LastLoadDeciphered);
  // Neither plain (no "KXR" in the first line) nor an envelope.
  WriteText(dir_.File("other"), "ip = 10.0.0.2\r\n");
  EXPECT_EQ(OpenProtectedFile(&list_, dir_.File("other")), -1);
  // A file that is refused must keep its content and not be enciphered.
  EXPECT_EQ(ReadText(dir_.File("other")), "ip = 10.0.0.2\r\n");
}

TEST_F(EnvelopeTest, SaveProtectedFile) {
  const std::string file = dir_.File("AABBCCDDEEFF.WR");
  WriteText(file, JoinTextLines(kLines));
  // After a load that deciphered, the writer wrote an envelope already.
  LastLoadDeciphered = true;
  // With the flag set the call leaves the file alone, so the text written above is still plain.
  EXPECT_EQ(SaveProtectedFile(file), 0);
  EXPECT_EQ(ReadText(file), JoinTextLines(kLines));

  LastLoadDeciphered = false;
  // With the flag clear the file is opened as a protected one, which enciphers it and fills the
  // current list.
  EXPECT_EQ(SaveProtectedFile(file), 0);
  EXPECT_EQ(list_.Items(), kLines);
  std::string plain;
  ASSERT_TRUE(OpenEnvelope(ReadText(file), &plain));
  EXPECT_EQ(plain, JoinTextLines(kLines));
  // A second protection leaves the envelope as it is.
  const std::string sealed = ReadText(file);
  // Emptied so that the lines found after the second call must have been read from the envelope.
  list_.Clear();
  EXPECT_EQ(SaveProtectedFile(file), 0);
  EXPECT_EQ(ReadText(file), sealed);
  EXPECT_EQ(list_.Items(), kLines);

  // A missing file raises an exception here, while OpenProtectedFile reports it as -1.
  EXPECT_THROW(SaveProtectedFile(dir_.File("missing.WR")), Exception);
}

// CR LF counts as one break, and a lone CR or LF as one too. A break at the end adds no empty
// line, and a zero byte ends the text. JoinTextLines closes the last line as well, so "a" split
// and joined again comes back as "a" with CR LF.
TEST(TextLines, SplitAndJoin) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\rc\r\n\r\nd", {"a", "b", "c", "", "d"}},
      {std::string("a\r\nb\0c\r\n", 8), {"a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SplitTextLines(c.text), c.lines);
  }
  EXPECT_EQ(JoinTextLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

}  // namespace
