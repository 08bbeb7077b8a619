#pragma once
// One running console per user. The marker is a lock file named from a hash
// of the marker title and the user id; the running instance holds an
// exclusive flock on it for its whole life. The kernel drops the lock when
// the process ends, however it ends, so a crashed instance leaves no stale
// lock behind, and no window manager is needed to find the other instance.
#include <string>

// The marker title that a running instance holds (trailing blank included).
extern const char* const kInstanceMarkerTitle;

// Environment variable naming the folder of the lock file; tests point it at
// a private folder so they never meet a user's real instance.
extern const char* const kLockDirEnv;

class SingleInstanceLock {
 public:
  SingleInstanceLock() = default;
  ~SingleInstanceLock();
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  // Takes the lock for the title. False when another live process holds it,
  // and also whenever the lock cannot be made or checked (a folder that is
  // not the user's own, a symbolic link, a file of another user): that
  // counts as another instance running.
  bool Acquire(const std::string& title);
  bool Held() const { return fd_ >= 0; }
  void Release();

  // The folder and the full path of the lock file for a title: the folder
  // is NORVANE_LOCK_DIR, else $XDG_RUNTIME_DIR when it exists, else
  // /tmp/norvane-<uid>. Acquire creates it (mode 0700) when missing and
  // takes it only when it is a folder of the user's own that nobody else
  // may write to.
  static std::string LockDir();
  static std::string LockPath(const std::string& title);

 private:
  int fd_ = -1;
};
