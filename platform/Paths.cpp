/*
 * Finds the program's folder, splits paths and does the file work for saved data. Folder results
 * end in a slash, so a file name can be appended directly. Saving goes through a temporary file
 * beside the target, and RemoveLeftoverTempFiles clears away those an interrupted save left
 * behind.
 */
#include "platform/Paths.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {
std::string& ExeDirOverride() {
  static std::string dir;
  return dir;
}
}  // namespace

std::string ProgramDir() {
  if (!ExeDirOverride().empty()) return ExeDirOverride();
  std::string dir;
  if (QCoreApplication::instance())
    dir = QCoreApplication::applicationDirPath().toStdString();
  else {
    char buf[4096];
    // readlink writes no terminating zero, so one byte of the buffer is kept free for it.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
      buf[n] = 0;
      dir = DirName(buf);
    }
  }
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

void SetExeDirForTesting(const std::string& dir) {
  // An empty dir removes the override, and ProgramDir looks the folder up again.
  ExeDirOverride() = dir;
  if (!dir.empty() && dir.back() != '/') ExeDirOverride() += '/';
}

std::string ToNativePath(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

std::string BaseName(const std::string& path) {
  size_t p = path.find_last_of("/\\");
  return p == std::string::npos ? path : path.substr(p + 1);
}

// Keeps the separator: "a/b.txt" gives "a/", and BaseName gives "b.txt". Without a separator the
// result is empty.
std::string DirName(const std::string& path) {
  size_t p = path.find_last_of("/\\");
  return p == std::string::npos ? std::string() : path.substr(0, p + 1);
}

bool MakeDirs(const std::string& dir) {
  std::string d = ToNativePath(dir);
  if (d.empty()) return true;
  std::string cur;
  size_t i = 0;
  // For "/a/b" the prefixes are "", "/a" and "/a/b"; the empty one is skipped.
  while (i <= d.size()) {
    size_t next = d.find('/', i);
    if (next == std::string::npos) next = d.size();
    cur = d.substr(0, next);
    if (!cur.empty()) {
      if (::mkdir(cur.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    i = next + 1;
  }
  // EEXIST is also reported for a plain file of that name, so the final path is checked to be a
  // folder.
  struct stat st {};
  return ::stat(d.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes) {
  // The same folder means the same file system, which rename needs to replace the target in one
  // step.
  std::string tmpl = path + kAtomicTempInfix + "XXXXXX";
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return false;
  ::fchmod(fd, 0600);
  size_t off = 0;
  bool ok = true;
  while (off < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + off, bytes.size() - off);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    // write may take only part of the bytes; the loop goes on from there.
    off += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the new name on an
  // incomplete file.
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(tmpl.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) ::unlink(tmpl.c_str());
  return ok;
}

bool ReadFile(const std::string& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file sets the fail bit on ss, not on in, so it still reads as an empty string with
  // success.
  if (in.bad()) return false;
  *bytes = ss.str();
  return true;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

int RemoveLeftoverTempFiles(const std::string& folder, const std::string& prefix) {
  constexpr size_t kUniqueChars = 6;  // the "XXXXXX" of mkstemp
  DIR* d = ::opendir(folder.c_str());
  if (!d) return 0;
  const std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  int removed = 0;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    // With a prefix of 5 characters only names of exactly 11 are considered. A temporary file
    // still being written matches too, so no save with this prefix may be under way.
    if (name.size() != prefix.size() + kUniqueChars || name.compare(0, prefix.size(), prefix) != 0)
      continue;
    bool unique = true;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
      const char c = name[i];
      unique =
          unique && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    }
    struct stat st {};
    const std::string path = dir + name;
    // lstat does not follow links, so a symbolic link is not a regular file here and stays.
    if (!unique || ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(d);
  return removed;
}
