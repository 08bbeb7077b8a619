// The single-instance lock: in-process, the lock file's naming and recovery;
// the real program started twice lives in test_main_program.cpp.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "app/SingleInstance.h"
#include "gtest/gtest.h"
#include "support/Fixtures.h"

namespace {

// The variable is process-wide state, so SetUp points it at this test's own folder and TearDown
// clears it. Without that, the tests would contend for the lock of a program that is really
// running.
class LockDirTest : public testing::Test {
 protected:
  void SetUp() override { setenv(kLockDirEnv, dir_.Path().c_str(), 1); }
  void TearDown() override { unsetenv(kLockDirEnv); }
  TempDir dir_;
};

TEST_F(LockDirTest, SecondHolderIsRefusedUntilTheFirstLetsGo) {
  SingleInstanceLock first, second;
  ASSERT_TRUE(first.Acquire(kInstanceMarkerTitle));
  EXPECT_TRUE(first.Held());
  // flock belongs to the open file, so a second open in this process meets
  // the lock exactly as another process would.
  EXPECT_FALSE(second.Acquire(kInstanceMarkerTitle));
  EXPECT_FALSE(second.Held());
  // The first lock stays in scope, so the second can succeed only if Release drops the lock itself
  // and not just the Held flag.
  first.Release();
  EXPECT_TRUE(second.Acquire(kInstanceMarkerTitle));
}

TEST_F(LockDirTest, LockFileIsPrivateAndNamedByTitle) {
  std::string path = SingleInstanceLock::LockPath(kInstanceMarkerTitle);
  // Searching backwards from position 0 can match only at position 0, which makes this a test for
  // a prefix.
  EXPECT_EQ(path.rfind(dir_.Path(), 0), 0u) << path;
  // The trailing blank is part of the key: the title without it is another lock.
  EXPECT_NE(path, SingleInstanceLock::LockPath("Tarvel Fernway Multiple Norvane"));
  SingleInstanceLock lock;
  ASSERT_TRUE(lock.Acquire(kInstanceMarkerTitle));
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // st_mode carries the file type as well, so the mask keeps just the permission bits before the
  // exact comparison.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Taken while the first lock is still held: the two titles must lead to separate locks, not
  // merely to different path strings.
  SingleInstanceLock other;
  EXPECT_TRUE(other.Acquire("Tarvel Fernway Multiple Norvane"));
}

TEST_F(LockDirTest, LeftOverLockFileOfAnEndedRunIsReused) {
  // A file left by a crashed run carries no lock: the kernel dropped it.
  WriteText(SingleInstanceLock::LockPath(kInstanceMarkerTitle), "stale");
  // Neither the presence of the file nor its old content may count as a running instance; only the
  // lock decides.
  SingleInstanceLock lock;
  EXPECT_TRUE(lock.Acquire(kInstanceMarkerTitle));
  EXPECT_TRUE(lock.Held());
}

// Whatever keeps the lock from being made or checked counts as another
// instance: the program warns and ends, never two consoles.
TEST_F(LockDirTest, LockThatCannotBeCheckedCountsAsAnotherInstance) {
  const std::string path = SingleInstanceLock::LockPath(kInstanceMarkerTitle);
  const std::string elsewhere = dir_.File("elsewhere");
  struct Case {
    const char* name;
    bool needsRoot;
    std::function<void()> plant;
  };
  const Case cases[] = {
      {"symbolic link to a missing file", false,
       [&] { ASSERT_EQ(::symlink(elsewhere.c_str(), path.c_str()), 0); }},
      {"symbolic link to a file", false,
       [&] {
         // The known content lets the check after Acquire notice a write that went through the
         // link.
         WriteText(elsewhere, "x");
         ASSERT_EQ(::symlink(elsewhere.c_str(), path.c_str()), 0);
       }},
      {"a folder in its place", false, [&] { ASSERT_EQ(::mkdir(path.c_str(), 0700), 0); }},
      {"another user's file", true,
       [&] {
         WriteText(path, "");
         ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
       }},
      {"lock folder others may write to", false,
       [&] { ASSERT_EQ(::chmod(dir_.Path().c_str(), 0777), 0); }},
      {"lock folder of another user", true,
       [&] { ASSERT_EQ(::chown(dir_.Path().c_str(), 65534, 65534), 0); }},
      {"held by another process", false, [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Giving a file away needs root. The case is left before anything is planted, so the folder
    // stays clean for the next one.
    if (c.needsRoot && ::geteuid() != 0) {
      std::printf("skipped \"%s\": needs root to give a file to another user\n", c.name);
      continue;
    }
    c.plant();
    pid_t holder = -1;
    // Made for every case that runs, though only the forked holder uses it, so that the closing
    // below needs no condition.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    if (std::string(c.name) == "held by another process") {
      holder = ::fork();
      if (holder == 0) {
        SingleInstanceLock lock;
        // The child reports its result as one byte, since a check failing there would not reach
        // the parent's test results.
        char ok = lock.Acquire(kInstanceMarkerTitle) ? 1 : 0;
        (void)!::write(ready[1], &ok, 1);
        ::pause();
        // Ends the child without destructors or exit handlers, which would otherwise act on the
        // parent's temporary folder.
        _exit(0);
      }
      char ok = 0;
      // Blocks until the child has tried for the lock; without this wait the parent could get
      // there first.
      ASSERT_EQ(::read(ready[0], &ok, 1), 1);
      ASSERT_EQ(ok, 1);
    }
    SingleInstanceLock lock;
    EXPECT_FALSE(lock.Acquire(kInstanceMarkerTitle));
    EXPECT_FALSE(lock.Held());
    // Where no target was planted, it must still be missing; where one was, it must still read
    // "x".
    EXPECT_TRUE(::access(elsewhere.c_str(), F_OK) != 0 || ReadText(elsewhere) == "x")
        << "nothing made or changed through a link";
    if (holder > 0) {
      ::kill(holder, SIGKILL);
      ::waitpid(holder, nullptr, 0);
    }
    ::close(ready[0]);
    ::close(ready[1]);
    // Back to a clean, private folder for the next case.
    (void)!::chown(dir_.Path().c_str(), ::getuid(), ::getgid());
    ::chmod(dir_.Path().c_str(), 0700);
    std::remove(elsewhere.c_str());
    ::rmdir(path.c_str());
    // This unlinks a file or the link itself, not the link's target. A folder was already taken
    // away by rmdir, and a missing path is no error here.
    std::remove(path.c_str());
    // The object that was just refused is used again, so a failed Acquire must leave it able to
    // try once more.
    ASSERT_TRUE(lock.Acquire(kInstanceMarkerTitle)) << "the clean folder takes the lock again";
    lock.Release();
    std::remove(path.c_str());
  }
}

TEST(LockDir, FallsBackToRuntimeDirThenAFolderOfTheUsersOwnInTmp) {
  unsetenv(kLockDirEnv);
  const char* run = std::getenv("XDG_RUNTIME_DIR");
  // Copied because the setenv calls below may invalidate the pointer getenv returned.
  std::string saved = run ? run : "";
  TempDir runtime;
  setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
  EXPECT_EQ(SingleInstanceLock::LockDir(), runtime.Path());
  // For user id 1000 this is "/tmp/norvane-1000/".
  const std::string own = "/tmp/norvane-" + std::to_string(::getuid()) + "/";
  // A variable that names a missing folder must lead to the same fallback as an unset one.
  setenv("XDG_RUNTIME_DIR", "/nonexistent/runtime", 1);
  EXPECT_EQ(SingleInstanceLock::LockDir(), own);
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(SingleInstanceLock::LockDir(), own);
  struct stat before {};
  // This folder is real and may belong to earlier runs, so its mode is checked and the folder
  // removed only if this test made it.
  const bool existed = ::lstat(own.c_str(), &before) == 0;
  {
    SingleInstanceLock lock;
    EXPECT_TRUE(lock.Acquire("a title no console uses"));
    struct stat st {};
    // lstat does not follow links, so a link to a folder would fail the next check.
    ASSERT_EQ(::lstat(own.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, ::getuid());
    if (!existed) {
      EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    // The file has to go first, because rmdir below removes only an empty folder.
    std::remove(SingleInstanceLock::LockPath("a title no console uses").c_str());
  }
  if (!existed) ::rmdir(own.c_str());
  if (run) setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

}  // namespace
