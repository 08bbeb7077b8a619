#pragma once
// The envelope of configuration files on disk: the 16-byte MD5 digest
// (RFC 1321) of the plain text, then the plain text enciphered with DES in
// CBC mode (FIPS 81) under one key and initialisation vector, completed with
// zero bytes to a multiple of 8. The plain text is the configuration lines,
// each followed by CR LF.
//
// The key and vector are installation settings (common/InstallSettings.h);
// they are read once, on first use, unless SetEnvelopeKeys gave them before.
// An envelope opens only when its digest matches the deciphered text, so a
// damaged file or one made under other key material is refused, not loaded
// as meaningless text.
#include <string>
#include <string_view>
#include <vector>

#include "common/InstallSettings.h"

class TListBox;

// The key material every envelope operation uses from now on.
void SetEnvelopeKeys(const EnvelopeBlock& key, const EnvelopeBlock& iv);
// Forgets the material given or read, so the next use reads the settings.
void ResetEnvelopeKeys();

// The envelope of the plain text's bytes.
std::string SealEnvelope(std::string_view plain);
// The plain text of an envelope: false when it is shorter than 16 bytes, its
// cipher part is not a multiple of 8 bytes, or the digest does not match.
// *plain is the deciphered text without its zero padding.
bool OpenEnvelope(std::string_view envelope, std::string* plain);

// Lines as a list box loads them from text: split at CR LF, LF or CR, the
// text ending at its first zero byte; a last line break adds no empty line.
std::vector<std::string> SplitTextLines(std::string_view text);
// Each line followed by CR LF.
std::string JoinTextLines(const std::vector<std::string>& lines);

// Set when the last OpenProtectedFile deciphered an envelope; cleared at the
// start of every open. The configuration writer then writes its file
// enciphered, and SaveProtectedFile leaves the file alone.
extern bool LastLoadDeciphered;
// The list box that holds the configuration text read last; the loaders and
// the wizard's writer set it. SaveProtectedFile works through it.
extern TListBox* CurrentConfigList;

// Loads a configuration file into the list box. An envelope whose digest
// matches gives the list its deciphered lines (LastLoadDeciphered is then
// set). Otherwise a file whose first line holds "KXR" is plain: it is
// replaced on disk by its envelope and the list keeps the plain lines.
// 0 loaded; -1 for a missing, unreadable or empty file, a file that is
// neither (a damaged envelope, one made under other key material), or a
// file that cannot be written.
int OpenProtectedFile(TListBox* list, const std::string& fileName);
// The same, except that it never sets LastLoadDeciphered.
int OpenProtectedFileUnmarked(TListBox* list, const std::string& fileName);

// Unless the last open deciphered a file, loads the plain file into
// CurrentConfigList and replaces it on disk by its envelope; a file that is
// already a valid envelope is left as it is. A file that cannot be read or
// written raises the framework's exception. Returns 0.
int SaveProtectedFile(const std::string& fileName);

// Writes the lines to the file as an envelope (mode 0600, replaced
// atomically); false when the file cannot be written.
bool WriteProtectedLines(const std::string& fileName, const std::vector<std::string>& lines);
