#pragma once
// Fixture folders and small helpers shared by the tests.
#include <cstdint>
#include <string>

// A fresh temporary folder, removed when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }  // with a trailing '/'
  std::string File(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

std::string SourceDir();  // the repository root
void WriteText(const std::string& path, const std::string& bytes);
std::string ReadText(const std::string& path);

// Runs a shell command, returns its exit status and fills *out with stdout.
int RunCommand(const std::string& cmd, std::string* out = nullptr);
bool HaveCommand(const std::string& name);
bool IsRoot();

// A UDP port that was free on every local address a moment ago (0 when none could be had).
uint16_t FreeUdpPort();
