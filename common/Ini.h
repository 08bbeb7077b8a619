#pragma once
// Access to one ini file (the program's "system.ini") through our own
// profile-file reader and writer (platform/ProfileFile.h).
#include <string>
#include <string_view>

class TvIni {
 public:
  explicit TvIni(std::string path) : path_(std::move(path)) {}
  const std::string& Path() const { return path_; }

  // The key's value with surrounding white space removed; when the key is
  // absent (or the file unreadable) the default trimmed, and when the key is
  // present with an empty value the default unchanged. Sections and keys
  // match without regard to ASCII letter case. Never raises.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;

  // Writes the value, creating the file, section or key as needed; raises
  // error text 17 ("[FILENAME]" = the path) with code -17 on failure.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

 private:
  std::string path_;
};
