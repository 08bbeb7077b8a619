/*
 * Loads the installation's key material from an ini file in the program folder and seeds that file
 * with built-in values when it does not exist. Loading starts from a copy of the defaults and lets
 * each well-formed entry overwrite its own field, so one bad entry leaves the other two in force.
 * The writer and the reader share the section and key names, so a renamed constant changes both
 * sides together. Problems are gathered as text lines for the caller and do not stop the load.
 */
#include "common/InstallSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "common/BinaryString.h"
#include "common/Ini.h"
#include "platform/Paths.h"

namespace {

constexpr const char* kFileName = "norvane-keys.ini";
constexpr const char* kSection = "Keys";
constexpr const char* kPasswordKeyTable = "PasswordKeyTable";
constexpr const char* kEnvelopeKey = "EnvelopeKey";
constexpr const char* kEnvelopeIv = "EnvelopeIV";

// The built-in material; an installation replaces it in its key file.
constexpr InstallKeys kDefaults = {
    {0xA8, 0x2F, 0x3C, 0x91, 0x19, 0xCA, 0xE0, 0xF6, 0x7C, 0x31, 0xAF, 0xA6, 0x01, 0xC6, 0x00,
     0x46, 0xE5, 0x97, 0x53, 0x1B, 0x1A, 0xE4, 0x74, 0xF2, 0x95, 0xDD, 0x3C, 0x98, 0xCE, 0x1F,
     0x82, 0xBA, 0x82, 0x08, 0x26, 0xCF, 0x0C, 0xEE, 0xB1, 0x14, 0x6F, 0x09, 0xA6, 0xA4, 0x33,
     0x1C, 0xD9, 0x3C, 0xC2, 0x8B, 0xB5, 0xE6, 0x82, 0x17, 0xC1, 0x2E, 0x74, 0x28, 0x61, 0x7A,
     0xFD, 0x36, 0x14, 0xCD, 0xC2, 0x6A, 0x6C, 0x83, 0x62, 0x1F, 0x81, 0x18, 0x2C, 0xC3, 0x76,
     0x79, 0xB0, 0x9F, 0x49, 0x3E, 0x51, 0x48, 0xE0, 0x34, 0x10, 0x2D, 0x28, 0xB3, 0x26, 0x72,
     0xE3, 0xAA, 0x1C, 0x06, 0xC0, 0x84, 0xFE, 0xCB, 0x9C, 0xA8, 0x82, 0xD0, 0xC3, 0x47, 0xDC,
     0x07, 0x10, 0x72, 0x83, 0x9B, 0x17, 0xDD, 0x11, 0x3A, 0xEE, 0x74, 0x4A, 0x4A, 0x89, 0xC8,
     0xEE, 0x05, 0xAD, 0x0F, 0x7B, 0x46, 0x24, 0x27},
    {0x9C, 0x4E, 0x7A, 0x1B, 0xD2, 0xF8, 0x5E, 0x36},
    {0xB3, 0xD9, 0x1F, 0x6A, 0x4C, 0x2E, 0x8D, 0x75},
};

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Strict: exactly two hex digits per byte of the target, nothing else.
template <size_t N>
bool ParseHex(const std::string& text, std::array<uint8_t, N>* out) {
  // For the 8-byte envelope key this asks for exactly 16 characters. An absent entry arrives as
  // empty text and fails here, before the target is touched.
  if (text.size() != 2 * N) return false;
  for (char c : text)
    if (!IsHexDigit(c)) return false;
  // The digits are checked first, so the conversion sees nothing but complete pairs and yields the
  // N bytes copied below.
  const TvBinaryString bytes(text);
  for (size_t i = 0; i < N; ++i) (*out)[i] = bytes.Data()[i];
  return true;
}

template <size_t N>
std::string ToHex(const std::array<uint8_t, N>& bytes) {
  return TvBinaryString(bytes.data(), N).ToHex();
}

// The empty default makes an absent key, an empty value and an unreadable file look alike: each
// fails the parse, and the value keeps what the caller put there.
template <size_t N>
void ReadKey(const TvIni& ini, const char* key, std::array<uint8_t, N>* value,
             std::vector<std::string>* problems) {
  const std::string text = ini.ReadString(kSection, key, "");
  if (ParseHex(text, value)) return;
  if (problems)
    problems->push_back(std::string(kFileName) + ": " + key + " is not " + std::to_string(2 * N) +
                        " hex digits; the built-in default is used.");
}

// The key file is for this user's eyes only: wider modes are taken back to
// 0600, with a note that gives the mode found.
void NarrowMode(const std::string& path, std::vector<std::string>* problems) {
  // O_NOFOLLOW refuses a symbolic link as the last path component. Checking and changing through
  // one descriptor keeps both steps on the same file, even if the path is replaced meanwhile.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  // The mask covers owner execute and every group and other bit: 0644 leaves 0044 and is narrowed,
  // while 0600 and 0400 leave zero and stay as they are.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0177) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    const bool narrowed = ::fchmod(fd, 0600) == 0;
    if (problems)
      problems->push_back(
          std::string(kFileName) + " had mode " + mode +
          (narrowed ? "; narrowed to 0600." : "; it could not be narrowed to 0600."));
  }
  ::close(fd);
}

}  // namespace

std::string InstallKeysPath() { return ProgramDir() + kFileName; }

const InstallKeys& DefaultInstallKeys() { return kDefaults; }

std::string InstallKeysText(const InstallKeys& keys) {
  return std::string("; Key material of this installation. Keep this file private.\r\n") + "[" +
         kSection + "]\r\n" + kPasswordKeyTable + "=" + ToHex(keys.passwordKeyTable) + "\r\n" +
         kEnvelopeKey + "=" + ToHex(keys.envelopeKey) + "\r\n" + kEnvelopeIv + "=" +
         ToHex(keys.envelopeIv) + "\r\n";
}

InstallKeys LoadInstallKeys(std::vector<std::string>* problems) {
  const std::string path = InstallKeysPath();
  InstallKeys keys = kDefaults;
  if (!FileExists(path)) {
    // WriteFileAtomic creates the file mode 0600.
    if (!WriteFileAtomic(path, InstallKeysText(kDefaults)) && problems)
      problems->push_back(std::string(kFileName) +
                          " could not be created; the built-in defaults are used.");
    // These equal the text just written, so the result is the same whether or not the file could
    // be created.
    return keys;
  }
  NarrowMode(path, problems);
  const TvIni ini(path);
  ReadKey(ini, kPasswordKeyTable, &keys.passwordKeyTable, problems);
  ReadKey(ini, kEnvelopeKey, &keys.envelopeKey, problems);
  ReadKey(ini, kEnvelopeIv, &keys.envelopeIv, problems);
  return keys;
}
