/*
 * Seals text into a digest followed by cipher text, opens it again, and converts between text and
 * lines. Both directions take their key material from Keys(), which loads the settings on first
 * use and keeps them until they are set or reset. The digest covers the text before padding, so
 * OpenEnvelope uses it both to accept the text and to find its length.
 */
#include "config/Envelope.h"

#include <optional>

#include "common/Des.h"
#include "common/Md5.h"
#include "platform/Paths.h"

namespace {

constexpr size_t kDigestSize = kMd5DigestSize;  // bytes before the cipher text
constexpr size_t kDesBlock = 8;                 // bytes

struct KeyPair {
  std::string key;
  std::string iv;
};

std::optional<KeyPair>& StoredKeys() {
  static std::optional<KeyPair> keys;
  return keys;
}

std::string BlockBytes(const EnvelopeBlock& b) {
  return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

const KeyPair& Keys() {
  std::optional<KeyPair>& keys = StoredKeys();
  // If loading throws, nothing is stored and the next call tries again.
  if (!keys) {
    const InstallKeys installed = LoadInstallKeys();
    keys = KeyPair{BlockBytes(installed.envelopeKey), BlockBytes(installed.envelopeIv)};
  }
  return *keys;
}

std::string DigestOf(std::string_view bytes) {
  const Md5Bytes d = Md5Of(bytes.data(), bytes.size());
  return std::string(reinterpret_cast<const char*>(d.data()), d.size());
}

}  // namespace

void SetEnvelopeKeys(const EnvelopeBlock& key, const EnvelopeBlock& iv) {
  StoredKeys() = KeyPair{BlockBytes(key), BlockBytes(iv)};
}

void ResetEnvelopeKeys() { StoredKeys().reset(); }

std::string SealEnvelope(std::string_view plain) {
  const KeyPair& k = Keys();
  std::string cipher;
  DesCbcEncryptBytes(k.key, std::string(plain), k.iv, &cipher);
  return DigestOf(plain) + cipher;
}

bool OpenEnvelope(std::string_view envelope, std::string* plain) {
  // The size test comes first because the subtraction is unsigned and would wrap for a short
  // input.
  if (envelope.size() < kDigestSize || (envelope.size() - kDigestSize) % kDesBlock != 0) {
    return false;
  }
  const KeyPair& k = Keys();
  std::string padded;
  if (!DesCbcDecryptBytes(k.key, std::string(envelope.substr(kDigestSize)), k.iv, &padded)) {
    return false;
  }
  const std::string_view stored = envelope.substr(0, kDigestSize);
  // The padding is up to seven zero bytes; a text may itself end in zero
  // bytes, so each length the padding allows is tried, longest first.
  size_t length = padded.size();
  // A text of "abc" and one zero byte is padded to 8 bytes; lengths 8, 7, 6 and 5 fail and 4
  // matches. A byte other than zero ends the search, since it cannot be padding.
  for (size_t cut = 0; cut < kDesBlock; ++cut) {
    if (DigestOf(std::string_view(padded).substr(0, length)) == stored) {
      padded.resize(length);
      *plain = std::move(padded);
      return true;
    }
    if (length == 0 || padded[length - 1] != '\0') break;
    --length;
  }
  return false;
}

std::vector<std::string> SplitTextLines(std::string_view text) {
  const size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    // CR LF is one break, but LF CR is two and leaves an empty line between.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

// SplitTextLines gives back the same lines as long as none holds a line break or a zero byte.
std::string JoinTextLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

bool WriteProtectedLines(const std::string& fileName, const std::vector<std::string>& lines) {
  return WriteFileAtomic(fileName, SealEnvelope(JoinTextLines(lines)));
}
