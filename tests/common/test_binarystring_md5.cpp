// Hex byte strings and the MD5 wrapper, checked against RFC 1321's test suite
// and against the openssl command line on random buffers.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/BinaryString.h"
#include "common/Md5.h"
#include "support/Fixtures.h"

namespace {

// Checks TvBinaryString as a converter between hex text and raw bytes, then uses it to print and
// compare MD5 digests. Its two constructors differ in meaning: a string alone is read as hex text,
// while a pointer with a length is taken as raw bytes. Digests are compared as upper-case hex, the
// form ToHex gives.
std::string Hex(const Md5Bytes& d) { return TvBinaryString(d.data(), d.size()).ToHex(); }

TEST(BinaryString, HexTextDecodesAndEncodes) {
  struct Case {
    const char* hex;
    std::string bytes;
    const char* back;
  } cases[] = {
      {"0a1B", std::string("\x0a\x1b", 2), "0A1B"},
      {"0a1", std::string("\x0a", 1), "0A"},  // trailing odd character ignored
      {"", std::string(), ""},
      {"00FFff7f80", std::string("\x00\xff\xff\x7f\x80", 5), "00FFFF7F80"},
  };
  for (const auto& c : cases) {
    TvBinaryString s{std::string(c.hex)};
    EXPECT_EQ(s.Bytes(), c.bytes) << c.hex;
    EXPECT_EQ(s.Length(), c.bytes.size()) << c.hex;
    EXPECT_EQ(s.ToHex(), c.back) << c.hex;
  }
}

// Goes raw bytes to hex and back through both constructors, including the zero byte and values
// above 127.
TEST(BinaryString, EveryByteRoundTrips) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  TvBinaryString s(all.data(), all.size());
  EXPECT_EQ(TvBinaryString(s.ToHex()).Bytes(), all);
}

TEST(BinaryString, InvalidCharactersGiveSomeByteWithoutFailing) {
  // Not validated: the arithmetic of the reader still yields one byte each.
  TvBinaryString s(std::string("zz!!"));
  // Only the count is fixed, two characters to a byte; the byte values are left open.
  EXPECT_EQ(s.Length(), 2u);
}

TEST(Md5, Rfc1321TestSuite) {
  // RFC 1321, appendix A.5.
  struct Case {
    const char* in;
    const char* digest;
  } cases[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"a", "0CC175B9C0F1B6A831C399E269772661"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
      {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "D174AB98D277D9F5A5611C2C9F419D9F"},
      {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
       "0",
       "57EDF4A22BE3C955AC49DA2E2107B67A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(Md5Of(std::string(c.in))), c.digest) << '"' << c.in << '"';
    // The same input also goes through the call that fills a caller's 16-byte buffer, so both
    // entry points must agree.
    uint8_t raw[16];
    Md5Digest(raw, c.in, std::string(c.in).size());
    EXPECT_EQ(TvBinaryString(raw, 16).ToHex(), c.digest);
  }
}

// MD5 appends one marker byte and an 8-byte length. 55 bytes thus fill one 64-byte block exactly,
// while 56 need a second; 119 and 120 are the same step between two and three blocks.
TEST(Md5, AgreesWithOpensslCommandLineOnRandomBuffers) {
  if (!HaveCommand("openssl")) GTEST_SKIP() << "openssl command line not installed";
  TempDir dir;
  // The fixed seed gives the same buffers on every run, so a failing length can be repeated.
  std::mt19937 rng(1321);
  // Lengths around the 64-byte block and the 56-byte padding boundary.
  for (size_t len : {1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 1000u, 8192u}) {
    std::string data(len, '\0');
    for (auto& ch : data) ch = static_cast<char>(rng() & 0xFF);
    const std::string path = dir.File("buf.bin");
    WriteText(path, data);
    std::string out;
    ASSERT_EQ(RunCommand("openssl dgst -md5 -r '" + path + "'", &out), 0);
    // With -r the digest comes first on the line, as 32 hex digits. Decoding and encoding them
    // again turns openssl's lower case into the upper case that Hex gives.
    std::string expected = TvBinaryString(out.substr(0, 32)).ToHex();
    EXPECT_EQ(Hex(Md5Of(data)), expected) << "length " << len;
  }
}

}  // namespace
