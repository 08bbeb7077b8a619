#include "app/SingleInstance.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

const char* const kInstanceMarkerTitle = "Tarvel Fernway Multiple Norvane ";
const char* const kLockDirEnv = "NORVANE_LOCK_DIR";

namespace {

// FNV-1a, 64 bits: stable across builds and compilers, unlike std::hash, so
// two versions of the program find the same file.
uint64_t Fnv1a64(const std::string& bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

bool IsDirectory(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// A folder of the user's own: a real folder (no symbolic link), owned by the
// user, that nobody else may write to; created mode 0700 when missing.
bool OwnFolder(const std::string& dir) {
  std::string path = dir;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

SingleInstanceLock::~SingleInstanceLock() { Release(); }

std::string SingleInstanceLock::LockDir() {
  std::string dir;
  if (const char* env = std::getenv(kLockDirEnv); env && *env)
    dir = env;
  else if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run && IsDirectory(run))
    dir = run;
  else
    dir = "/tmp/norvane-" + std::to_string(::getuid());  // the user's own folder in /tmp
  if (dir.back() != '/') dir += '/';
  return dir;
}

std::string SingleInstanceLock::LockPath(const std::string& title) {
  std::string key = title + '\n' + std::to_string(::getuid());
  char name[64];
  std::snprintf(name, sizeof name, "norvane-%016llx.lock",
                static_cast<unsigned long long>(Fnv1a64(key)));
  return LockDir() + name;
}

bool SingleInstanceLock::Acquire(const std::string& title) {
  Release();
  // Fails closed: a lock that cannot be made or checked counts as another
  // instance running. Two consoles of one user would each save the device
  // list at close, and the last close would win.
  if (!OwnFolder(LockDir())) return false;
  // O_NOFOLLOW: a symbolic link where the lock file belongs is refused.
  int fd = ::open(LockPath(title).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || st.st_uid != ::getuid() || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void SingleInstanceLock::Release() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}
