// The single-instance lock: in-process, the lock file's naming and recovery;
// the real program started twice lives in test_main_program.cpp.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "app/SingleInstance.h"
#include "gtest/gtest.h"
#include "support/Fixtures.h"

namespace {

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
  first.Release();
  EXPECT_TRUE(second.Acquire(kInstanceMarkerTitle));
}

TEST_F(LockDirTest, LockFileIsPrivateAndNamedByTitle) {
  std::string path = SingleInstanceLock::LockPath(kInstanceMarkerTitle);
  EXPECT_EQ(path.rfind(dir_.Path(), 0), 0u) << path;
  // The trailing blank is part of the key: the title without it is another lock.
  EXPECT_NE(path, SingleInstanceLock::LockPath("Tarvel Fernway Multiple Norvane"));
  SingleInstanceLock lock;
  ASSERT_TRUE(lock.Acquire(kInstanceMarkerTitle));
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  SingleInstanceLock other;
  EXPECT_TRUE(other.Acquire("Tarvel Fernway Multiple Norvane"));
}

TEST_F(LockDirTest, LeftOverLockFileOfAnEndedRunIsReused) {
  // A file left by a crashed run carries no lock: the kernel dropped it.
  WriteText(SingleInstanceLock::LockPath(kInstanceMarkerTitle), "stale");
  SingleInstanceLock lock;
  EXPECT_TRUE(lock.Acquire(kInstanceMarkerTitle));
  EXPECT_TRUE(lock.Held());
}

TEST_F(LockDirTest, PlantedSymlinkIsNotFollowed) {
  std::string target = dir_.File("elsewhere");
  ASSERT_EQ(::symlink(target.c_str(), SingleInstanceLock::LockPath(kInstanceMarkerTitle).c_str()),
            0);
  SingleInstanceLock lock;
  EXPECT_TRUE(lock.Acquire(kInstanceMarkerTitle));  // runs unguarded rather than refuse
  EXPECT_FALSE(lock.Held());
  EXPECT_NE(::access(target.c_str(), F_OK), 0);  // nothing created through the link
}

TEST(LockDir, FallsBackToRuntimeDirThenTmp) {
  unsetenv(kLockDirEnv);
  const char* run = std::getenv("XDG_RUNTIME_DIR");
  std::string saved = run ? run : "";
  TempDir runtime;
  setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
  EXPECT_EQ(SingleInstanceLock::LockDir(), runtime.Path());
  setenv("XDG_RUNTIME_DIR", "/nonexistent/runtime", 1);
  EXPECT_EQ(SingleInstanceLock::LockDir(), "/tmp/");
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(SingleInstanceLock::LockDir(), "/tmp/");
  if (run) setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

}  // namespace
