// DES-CBC against the FIPS 81 example and against the openssl command line.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/BinaryString.h"
#include "common/Des.h"
#include "support/Fixtures.h"

namespace {

// Enciphers and deciphers with DES-CBC and compares the results with a published example, with
// openssl and with the input. Hex and Unhex carry keys and results between text and bytes, and
// Encrypt wraps the string interface for tests that expect success. The pointer interface is
// exercised separately, for its in-out length, the extra zero byte after the data and its null
// result on refusal.
std::string Hex(const std::string& bytes) {
  return TvBinaryString(bytes.data(), bytes.size()).ToHex();
}
std::string Unhex(const std::string& hex) { return TvBinaryString(hex).Bytes(); }
// The pointer looks into the string's own storage, so the string must stay alive and unchanged
// while it is in use.
const uint8_t* U(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// The generator is taken by reference so that it moves on between calls; a copy would give the key
// and the vector the same bytes.
std::string RandomBytes(std::mt19937& rng, size_t n) {
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(rng() & 0xFF);
  return s;
}

std::string Encrypt(const std::string& key, const std::string& data, const std::string& iv) {
  std::string out;
  // This must be an EXPECT, since the ASSERT forms return without a value and do not compile in a
  // function that returns a string.
  EXPECT_TRUE(DesCbcEncryptBytes(key, data, iv, &out));
  return out;
}

}  // namespace

// FIPS 81, Appendix C, CBC example.
TEST(DesCbc, Fips81Example) {
  const std::string key = Unhex("0123456789ABCDEF");
  const std::string iv = Unhex("1234567890ABCDEF");
  // 24 bytes, exactly three blocks, so no padding takes part and the result has 48 hex digits.
  const std::string plain = "Now is the time for all ";
  const std::string cipher = Encrypt(key, plain, iv);
  EXPECT_EQ(Hex(cipher), "E5C7CDDE872BF27C43E934008C389C0F683788499A7C05F6");
  std::string back;
  ASSERT_TRUE(DesCbcDecryptBytes(key, cipher, iv, &back));
  EXPECT_EQ(back, plain);
}

// Random keys, vectors and data of lengths around the block size, compared
// with `openssl enc -des-cbc -nopad` on the same data completed with zeros.
TEST(DesCbc, MatchesOpensslOnRandomData) {
  if (!HaveCommand("openssl")) GTEST_SKIP() << "openssl command not installed";
  std::mt19937 rng(20261221);
  TempDir dir;
  for (size_t length : {1u, 7u, 8u, 9u, 16u, 63u, 512u, 1029u}) {
    SCOPED_TRACE(length);
    const std::string key = RandomBytes(rng, 8), iv = RandomBytes(rng, 8);
    const std::string data = RandomBytes(rng, length);
    std::string padded = data;
    // Rounds up to whole blocks: 9 gives 16 / 8 * 8 = 16, 8 stays 8, and 1029 gives 1032.
    padded.resize((length + 7) / 8 * 8, '\0');
    WriteText(dir.File("in"), padded);
    // In OpenSSL 3 single DES lives in the legacy provider, and naming one provider stops the
    // default one from loading by itself, so both are named. Without -nopad openssl would add a
    // further padding block of its own.
    const std::string cmd = "openssl enc -des-cbc -nopad -provider legacy -provider default -K " +
                            Hex(key) + " -iv " + Hex(iv) + " -in " + dir.File("in") + " -out " +
                            dir.File("out") + " 2>&1";
    std::string log;
    ASSERT_EQ(RunCommand(cmd, &log), 0) << log;
    const std::string expected = ReadText(dir.File("out"));
    const std::string cipher = Encrypt(key, data, iv);
    EXPECT_EQ(Hex(cipher), Hex(expected));
    std::string back;
    ASSERT_TRUE(DesCbcDecryptBytes(key, cipher, iv, &back));
    // Deciphering does not remove the padding, so the result equals the completed data, not the
    // original.
    EXPECT_EQ(back, padded);
  }
}

TEST(DesCbc, PaddingAndBufferShape) {
  const std::string key = Unhex("133457799BBCDFF1"), iv = Unhex("0011223344556677");
  const std::string nine = "ABCDEFGHI";
  // The ninth byte and seven zero bytes form the second block before chaining.
  EXPECT_EQ(Encrypt(key, nine, iv), Encrypt(key, nine + std::string(7, '\0'), iv));
  EXPECT_EQ(Encrypt(key, nine, iv).size(), 16u);
  EXPECT_EQ(Encrypt(key, "ABCDEFGH", iv).size(), 8u);

  // The length is both input and output: 9 goes in, and the padded 16 comes back and is what the
  // deciphering call below needs.
  size_t length = nine.size();
  std::string ivCopy = iv;
  auto out = DesCbcEncrypt(U(key), U(nine), length, U(ivCopy));
  ASSERT_TRUE(out);
  EXPECT_EQ(length, 16u);
  EXPECT_EQ(out[16], 0) << "a zero byte follows the padded length";
  EXPECT_EQ(ivCopy, iv) << "the caller's vector is not changed";

  // Deciphered text read up to its first zero byte restores it exactly.
  auto plain = DesCbcDecrypt(U(key), out.get(), length, U(iv));
  ASSERT_TRUE(plain);
  // This constructor stops at the first zero byte. It restores the text only because the text
  // holds no zero byte itself; binary data needs its length kept separately.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(plain.get())), nine);
  EXPECT_EQ(plain[16], 0);

  // Empty input is not a failure: the result is a non-null buffer holding just the closing zero
  // byte, and the length stays 0.
  length = 0;
  auto empty = DesCbcEncrypt(U(key), U(nine), length, U(iv));
  ASSERT_TRUE(empty);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(empty[0], 0);
}

TEST(DesCbc, RefusesMissingInputsAndPartialBlocks) {
  const std::string key(8, 'k'), iv(8, 'v'), data(16, 'd');
  size_t length = data.size();
  EXPECT_FALSE(DesCbcEncrypt(nullptr, U(data), length, U(iv)));
  EXPECT_FALSE(DesCbcEncrypt(U(key), nullptr, length, U(iv)));
  EXPECT_FALSE(DesCbcEncrypt(U(key), U(data), length, nullptr));
  // A refused call leaves the caller's length as it was.
  EXPECT_EQ(length, 16u);
  // 12 is no multiple of 8. Enciphering would pad such a length, but deciphering refuses it.
  EXPECT_FALSE(DesCbcDecrypt(U(key), U(data), 12, U(iv)));
  EXPECT_FALSE(DesCbcDecrypt(nullptr, U(data), 16, U(iv)));
  // Starts non-empty to show that a failed call clears the output instead of leaving old text in
  // it.
  std::string out = "x";
  EXPECT_FALSE(DesCbcDecryptBytes(key, std::string(12, 'c'), iv, &out));
  EXPECT_TRUE(out.empty());
  // The string interface also checks the key size: five bytes are refused where eight are needed.
  EXPECT_FALSE(DesCbcEncryptBytes("short", data, iv, &out));
}

// Parity bits do not take part in DES: keys that differ only there agree.
TEST(DesCbc, IgnoresKeyParity) {
  const std::string iv(8, '\0'), data = "parity!!";
  // The lowest bit of each key byte is its parity bit, and the two keys differ there in every
  // byte: 01 and 00, 23 and 22, up to EF and EE.
  EXPECT_EQ(Encrypt(Unhex("0123456789ABCDEF"), data, iv),
            Encrypt(Unhex("0022446688AACCEE"), data, iv));
}
