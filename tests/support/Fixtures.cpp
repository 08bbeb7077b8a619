#include "support/Fixtures.h"

#include "platform/UdpSocket.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

TempDir::TempDir() {
  char tmpl[] = "/tmp/norvane-test-XXXXXX";
  if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
  path_ = std::string(tmpl) + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string SourceDir() { return NORVANE_SOURCE_DIR; }

void WriteText(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

int RunCommand(const std::string& cmd, std::string* out) {
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
  int status = pclose(p);
  if (out) *out = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HaveCommand(const std::string& name) {
  return RunCommand("command -v " + name + " >/dev/null 2>&1") == 0;
}

bool IsRoot() { return geteuid() == 0; }

uint16_t FreeUdpPort() {
  // A port the kernel hands out for port 0 (32768 and up by default) may be
  // given to another test's socket between this check and the caller's own
  // bind. Ports below that range are taken only by explicit binds, so a
  // random free one there stays free unless another test draws the same.
  static std::mt19937 draw(static_cast<uint32_t>(::getpid()) ^
                           static_cast<uint32_t>(std::random_device{}()));
  std::uniform_int_distribution<int> below(20000, 32000);
  std::string error;
  for (int tries = 0; tries < 200; ++tries) {
    UdpSocket s;
    if (s.Open(0, static_cast<uint16_t>(below(draw)), false, &error)) return s.LocalPort();
  }
  UdpSocket s;
  if (!s.Open(0, 0, false, &error)) return 0;  // free on every address
  return s.LocalPort();
}
