// The access-password cipher: the three-key transform against openssl's
// des-ede3-ecb, the stored form of a few passwords under the built-in key
// table, the length rules and the failures of deciphering.
#define OPENSSL_SUPPRESS_DEPRECATED  // DES_set_key_unchecked builds reference schedules
#include <gtest/gtest.h>
#include <openssl/des.h>

#include <random>
#include <string>
#include <vector>

#include "common/BinaryString.h"
#include "common/InstallSettings.h"
#include "common/PasswordCipher.h"
#include "platform/Exception.h"
#include "support/ExceptionCode.h"
#include "support/Fixtures.h"

namespace {

std::string Hex(const std::string& bytes) {
  return TvBinaryString(bytes.data(), bytes.size()).ToHex();
}
const uint8_t* U(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

std::string RandomBytes(std::mt19937& rng, size_t n) {
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(rng() & 0xFF);
  return s;
}

// The schedule OpenSSL makes from a key, written out as the raw bytes the
// cipher takes: each 32-bit word of the structure in little-endian order.
std::vector<uint8_t> ScheduleBytes(const std::string& key) {
  DES_cblock k;
  std::copy(key.begin(), key.end(), k);
  DES_key_schedule ks;
  DES_set_key_unchecked(&k, &ks);
  std::vector<uint8_t> bytes;
  for (auto& round : ks.ks)
    for (DES_LONG word : round.deslong)
      for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(word >> shift));
  return bytes;
}

const PasswordKeyTable& Table() { return DefaultInstallKeys().passwordKeyTable; }

}  // namespace

// Schedules filled from the key schedules of three keys must give exactly
// what three-key triple DES in ECB mode gives for those keys.
TEST(PasswordCipher, TransformMatchesOpensslDesEde3Ecb) {
  if (!HaveCommand("openssl")) GTEST_SKIP() << "openssl command not installed";
  std::mt19937 rng(3110);
  TempDir dir;
  for (size_t length : {8u, 24u, 13u}) {
    SCOPED_TRACE(length);
    const std::string k1 = RandomBytes(rng, 8), k2 = RandomBytes(rng, 8), k3 = RandomBytes(rng, 8);
    const auto s1 = ScheduleBytes(k1), s2 = ScheduleBytes(k2), s3 = ScheduleBytes(k3);
    const std::string plain = RandomBytes(rng, length);
    std::string padded = plain;
    padded.resize((length + 7) / 8 * 8, '\0');
    WriteText(dir.File("in"), padded);
    std::string log;
    ASSERT_EQ(RunCommand("openssl enc -des-ede3-ecb -nopad -K " + Hex(k1 + k2 + k3) + " -in " +
                             dir.File("in") + " -out " + dir.File("out") + " 2>&1",
                         &log),
              0)
        << log;
    const std::string expected = ReadText(dir.File("out"));

    std::vector<uint8_t> out(PasswordCipherLength(length));
    size_t capacity = out.size();
    Encrypt3(out.data(), capacity, U(plain), length, s1.data(), s2.data(), s3.data());
    ASSERT_EQ(capacity, padded.size() + 4);
    EXPECT_EQ(Hex(std::string(out.begin(), out.begin() + padded.size())), Hex(expected));
    EXPECT_EQ(Hex(std::string(out.end() - 4, out.end())),
              Hex(std::string{static_cast<char>(length), 0, 0, 0}));

    std::vector<uint8_t> back(length);
    size_t plainLength = back.size();
    Decrypt3(back.data(), plainLength, out.data(), capacity, s1.data(), s2.data(), s3.data());
    EXPECT_EQ(std::string(back.begin(), back.end()), plain);
  }
}

// A change of the built-in key table, of the derived schedules or of the
// layout makes passwords stored by earlier builds unreadable: these pin them.
TEST(PasswordCipher, GoldenStoredForms) {
  const struct {
    const char* plain;
    const char* hex;
  } cases[] = {
      {"", "00000000"},
      {"a", "A43225D170EEBC2101000000"},
      {"admin", "94D9F39885BF94FB05000000"},
      {"12345678", "CC5C5FC714E9747F08000000"},
      {"Pass word 12", "DA52C464858ACCFBBA8810A7B2C85F8E0C000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(EncryptToHex(c.plain, Table()), c.hex);
    EXPECT_EQ(DecryptFromHex(c.hex, Table()), c.plain);
  }
}

TEST(PasswordCipher, LengthsAndRoundTrip) {
  EXPECT_EQ(EncryptToHex(std::string(12, 'x'), Table()).size(), 40u);
  EXPECT_EQ(EncryptToHex(std::string(8, 'x'), Table()).size(), 24u);
  EXPECT_EQ(EncryptToHex(std::string(9, 'x'), Table()).size(), 40u);
  std::mt19937 rng(7);
  for (size_t n = 1; n <= 20; ++n) {
    std::string plain = RandomBytes(rng, n);
    for (auto& c : plain)
      if (c == '\0') c = '\x80';  // every byte value but zero survives
    const std::string hex = EncryptToHex(plain, Table());
    EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(DecryptFromHex(hex, Table()), plain);
    // Lower-case hex reads the same.
    std::string lower = hex;
    for (auto& c : lower)
      if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    EXPECT_EQ(DecryptFromHex(lower, Table()), plain);
  }
  // Text is taken up to its first zero byte.
  EXPECT_EQ(DecryptFromHex(EncryptToHex(std::string("ab\0cd", 5), Table()), Table()), "ab");
  // Another key table reads the same text as something else.
  PasswordKeyTable other = Table();
  other[0] ^= 0x10;
  EXPECT_NE(DecryptFromHex(EncryptToHex("secret", Table()), other), "secret");
}

TEST(PasswordCipher, RefusesWhatCannotBeACipherText) {
  const struct {
    const char* name;
    std::string hex;
    int code;
  } cases[] = {
      {"three bytes", "000000", -14},
      {"empty", "", -14},
      {"length 9 without blocks", "09000000", -14},
      {"length beyond its blocks",
       "0000000000000000"
       "09000000",
       -14},
      {"negative length", "FFFFFFFF", -14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CodeOf([&] { DecryptFromHex(c.hex, Table()); }), c.code);
  }
  try {
    DecryptFromHex("000000", Table());
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "(TvCommon) The source to dncrypt is not encrypted!");
  }
  // A stored length above the capacity given, and an output too small.
  const auto& t = Table();
  const std::string cipher = TvBinaryString(EncryptToHex("abcdef", t)).Bytes();
  uint8_t out[16];
  size_t capacity = 5;
  EXPECT_EQ(CodeOf([&] {
              Decrypt3(out, capacity, U(cipher), cipher.size(), t.data(), t.data(), t.data());
            }),
            -13);
  capacity = 11;
  EXPECT_EQ(CodeOf([&] { Encrypt3(out, capacity, U(cipher), 6, t.data(), t.data(), t.data()); }),
            -13);
  capacity = 12;
  EXPECT_EQ(CodeOf([&] { Encrypt3(out, capacity, U(cipher), 6, t.data(), t.data(), t.data()); }),
            0);
  EXPECT_EQ(capacity, 12u);
  capacity = 3;
  EXPECT_EQ(CodeOf([&] { Encrypt3(out, capacity, nullptr, 0, t.data(), t.data(), t.data()); }),
            -13);
}
