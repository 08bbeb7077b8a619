#pragma once
// Key material of this installation: the access-password cipher's key table
// and the configuration envelope's DES key and initialisation vector. They
// live in their own settings file in the program folder, "norvane-keys.ini",
// section "Keys", as hex text (two digits per byte, in byte order):
//
//   [Keys]
//   PasswordKeyTable=<256 hex digits>
//   EnvelopeKey=<16 hex digits>
//   EnvelopeIV=<16 hex digits>
//
// A missing file is created, mode 0600, with the built-in defaults, so an
// installation can replace them. Stored passwords and enciphered
// configuration files read back only under the material they were made with.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/PasswordCipher.h"

constexpr size_t kEnvelopeKeySize = 8;  // bytes, one DES block
using EnvelopeBlock = std::array<uint8_t, kEnvelopeKeySize>;

struct InstallKeys {
  PasswordKeyTable passwordKeyTable;
  EnvelopeBlock envelopeKey;
  EnvelopeBlock envelopeIv;
};

// ProgramDir() + "norvane-keys.ini".
std::string InstallKeysPath();

// The built-in defaults.
const InstallKeys& DefaultInstallKeys();

// Reads the file, creating it with the defaults when it is missing. A key
// that is absent or not exactly its number of hex digits keeps its default;
// each such case (and a file that could not be created) adds one line to
// *problems that names the key, never its value.
InstallKeys LoadInstallKeys(std::vector<std::string>* problems = nullptr);

// The key file's text for the given material (CR LF line ends).
std::string InstallKeysText(const InstallKeys& keys);
