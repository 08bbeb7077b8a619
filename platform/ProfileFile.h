#pragma once
// Windows-style profile (ini) files, read and written by our own code so the
// behaviour matches what the files were made for: sections and keys match
// without regard to ASCII letter case, the first match wins, values are
// trimmed, and a write changes only its own line and keeps every other byte
// (line ends included). A new key goes after the last line of its section, a
// new section at the end of the file.
//
// Lines end with "\n" (a "\r" before it belongs to the line end). A line is a
// section header when it begins with '[' after leading blanks; a line whose
// first non-blank character is ';' is a comment; any other line is a key: the
// text before the first '=' is its name, the text after it its value (a line
// without '=' is a key without a value). Lines before the first header belong
// to no section and are never read. One pair of matching enclosing quotes
// (double or single) is removed from a value, as the Windows reader does.
#include <optional>
#include <string>
#include <string_view>

class ProfileFile {
 public:
  ProfileFile() = default;
  explicit ProfileFile(std::string bytes) : bytes_(std::move(bytes)) {}

  // The file's bytes, as loaded and changed by Set.
  const std::string& Bytes() const { return bytes_; }

  // The trimmed (and unquoted) value of the key in the first section of that
  // name; nullopt when the section or the key is absent. A key present with
  // nothing after '=' gives an empty text.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;

  // Sets the value: replaces the line of the first matching key with
  // name=value (the name as the file spells it), or adds key=value after the
  // last non-blank line of the first matching section, or adds the section
  // and the key at the end of the file. New lines take the file's line end
  // ("\r\n" unless the file uses bare "\n"). False, with nothing changed,
  // when a text would break the file's structure: a line break in any of the
  // three, a ']' in the section, a '=' in the key, an empty section or key,
  // or a key beginning with '[' or ';'.
  bool Set(std::string_view section, std::string_view key, std::string_view value);

 private:
  std::string bytes_;
};

// Reads the key from the file at path. nullopt when the file cannot be read
// or holds no such key. Parsed files are cached by path and reused while the
// file's identity, size and modification time stay the same.
std::optional<std::string> ReadProfileString(const std::string& path, std::string_view section,
                                             std::string_view key);

// Writes the key into the file at path, creating the file (mode 0600) when it
// is missing; the file is replaced atomically (a temporary file, then a
// rename). False when the texts are refused (see ProfileFile::Set) or the
// file cannot be written; the file is then unchanged. A file without any
// write permission bit counts as read-only, for every user: replacing it by
// a rename would otherwise ignore the mark.
bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value);
