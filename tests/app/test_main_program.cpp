// The real program started as separate processes: a second instance warns
// and ends while the first keeps running, and a TFTP port that is taken ends
// the program once start-up is complete. Message boxes go to a prompt log
// file (NORVANE_TEST_PROMPT_LOG), answered with their default button.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/SingleInstance.h"
#include "platform/Paths.h"
#include "platform/UdpSocket.h"
#include "support/Fixtures.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kDeadline = std::chrono::seconds(20);

std::string ProgramPath() {
  const char* exe = std::getenv("NORVANE_NORVANE_EXE");
  return exe ? exe : std::string(NORVANE_BINARY_DIR) + "/app/norvane";
}

// A UDP port that nothing holds at the moment of asking.
class Program {
 public:
  // Starts the program with the test's own folders; extra entries are added
  // to (or override) the environment.
  // Standard error goes to errorLog when one is named.
  Program(const TempDir& dir, const std::string& promptLog, uint16_t tftpPort,
          const std::string& errorLog = "") {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      std::string entry = *e;
      if (entry.rfind("NORVANE_", 0) != 0) env.push_back(entry);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("NORVANE_EXE_DIR=" + dir.Path());
    env.push_back("NORVANE_LOCK_DIR=" + dir.Path());
    env.push_back("NORVANE_TEST_PROMPT_LOG=" + promptLog);
    env.push_back("NORVANE_TFTP_PORT=" + std::to_string(tftpPort));
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = ProgramPath();
    char* argv[] = {exe.data(), nullptr};
    pid_ = fork();
    if (pid_ == 0) {
      if (!errorLog.empty()) {
        const int fd = open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(126);
        close(fd);
      }
      execve(exe.c_str(), argv, envp.data());
      _exit(127);
    }
  }
  ~Program() {
    if (Running()) {
      kill(pid_, SIGKILL);
      int status;
      waitpid(pid_, &status, 0);
    }
  }
  pid_t Pid() const { return pid_; }
  bool Running() {
    if (exited_ || pid_ <= 0) return false;
    int status;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      exited_ = true;
      status_ = status;
    }
    return !exited_;
  }
  // Waits up to the deadline for the process to end; true with its exit code.
  bool WaitExit(int* code) {
    auto end = Clock::now() + kDeadline;
    while (Running() && Clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!exited_) return false;
    *code = WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
    return true;
  }
  void Stop() {
    if (!Running()) return;
    kill(pid_, SIGTERM);
    int code;
    if (!WaitExit(&code)) kill(pid_, SIGKILL);
    Running();
  }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
};

// True when some process holds an flock on the file, read from /proc/locks
// without taking the lock ourselves.
bool FileIsFlocked(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  std::ifstream locks("/proc/locks");
  std::string line;
  std::string inode = ":" + std::to_string(st.st_ino) + " ";
  while (std::getline(locks, line))
    if (line.find("FLOCK") != std::string::npos && (line + " ").find(inode) != std::string::npos)
      return true;
  return false;
}

// The lock file a program started with the test's folders takes.
std::string LockPathIn(const TempDir& dir) {
  setenv(kLockDirEnv, dir.Path().c_str(), 1);
  std::string path = SingleInstanceLock::LockPath(kInstanceMarkerTitle);
  unsetenv(kLockDirEnv);
  return path;
}

// Waits up to the deadline, while the program runs, until pred() holds.
template <class Pred>
bool WaitWhileRunning(Program& program, Pred pred) {
  auto end = Clock::now() + kDeadline;
  while (!pred() && program.Running() && Clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return pred();
}

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> out;
  std::istringstream in(ReadText(path));
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

TEST(Program, SecondInstanceWarnsAndEndsWhileTheFirstRuns) {
  TempDir dir;
  const std::string lockPath = LockPathIn(dir);
  Program first(dir, dir.File("first.log"), FreeUdpPort());
  ASSERT_TRUE(WaitWhileRunning(first, [&] { return FileIsFlocked(lockPath); }))
      << "the first instance never took its lock";

  Program second(dir, dir.File("second.log"), FreeUdpPort());
  int code = -1;
  ASSERT_TRUE(second.WaitExit(&code)) << "the second instance did not end";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Lines(dir.File("second.log")),
            std::vector<std::string>{"MessageBox\tWarning\tAnother Norvane is running!"});

  EXPECT_TRUE(first.Running()) << "the first instance keeps running";
  EXPECT_TRUE(Lines(dir.File("first.log")).empty()) << ReadText(dir.File("first.log"));
  first.Stop();

  // With the first gone its lock went with it: a new start runs.
  Program third(dir, dir.File("third.log"), FreeUdpPort());
  EXPECT_TRUE(WaitWhileRunning(third, [&] { return FileIsFlocked(lockPath); }));
  EXPECT_TRUE(third.Running());
  third.Stop();
  EXPECT_TRUE(Lines(dir.File("third.log")).empty());
}

TEST(Program, LockThatCannotBeCheckedWarnsAndEnds) {
  TempDir dir;
  const std::string lockPath = LockPathIn(dir);
  ASSERT_EQ(::symlink(dir.File("elsewhere").c_str(), lockPath.c_str()), 0);
  Program program(dir, dir.File("prompts.log"), FreeUdpPort());
  int code = -1;
  ASSERT_TRUE(program.WaitExit(&code)) << "the program did not end";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Lines(dir.File("prompts.log")),
            std::vector<std::string>{"MessageBox\tWarning\tAnother Norvane is running!"});
  EXPECT_FALSE(FileExists(dir.File("elsewhere")));
}

TEST(Program, TakenTftpPortEndsTheProgramAfterStartUp) {
  TempDir dir;
  UdpSocket squatter;
  std::string error;
  ASSERT_TRUE(squatter.Open(0, 0, false, &error)) << error;

  Program program(dir, dir.File("prompts.log"), squatter.LocalPort(), dir.File("stderr.log"));
  int code = -1;
  ASSERT_TRUE(program.WaitExit(&code)) << "the program did not end by itself";
  EXPECT_EQ(code, 0);
  std::vector<std::string> lines = Lines(dir.File("prompts.log"));
  ASSERT_EQ(lines.size(), 1u) << ReadText(dir.File("prompts.log"));
  const std::string start =
      "ShowMessage\tTarvel Skylark Twinwave Norvane\t[Tftp Server]Init Error:";
  EXPECT_EQ(lines[0].rfind(start, 0), 0u) << lines[0];
  EXPECT_GT(lines[0].size(), start.size()) << "the reason follows the prefix";
  // After the message box, the cause on standard error: the port and the
  // system's reason.
  const std::string want = "norvane: the TFTP server cannot listen on UDP port " +
                           std::to_string(squatter.LocalPort()) + ": " + std::strerror(EADDRINUSE);
  std::vector<std::string> errors = Lines(dir.File("stderr.log"));
  EXPECT_NE(std::find(errors.begin(), errors.end(), want), errors.end())
      << ReadText(dir.File("stderr.log"));
}

TEST(Program, StartUpRemovesOnlyItsOwnLeftovers) {
  TempDir dir;
  ASSERT_TRUE(MakeDirs(dir.Path() + "Config/Temp/"));
  const std::string temp = dir.Path() + "Config/Temp/";
  const std::vector<std::string> ours = {temp + ".tftp-a1B2c3", temp + ".tftp-ZZZZZZ",
                                         dir.Path() + "deviceinfo.xml.tmpQw3rTy"};
  const std::vector<std::string> kept = {
      temp + ".tftp-abc",                  // not six characters
      temp + ".tftp-abcdefg",              // seven
      temp + ".tftp-ab.def",               // not what mkstemp makes
      temp + "00A0C5000001.RD",            // a device's file
      dir.Path() + "deviceinfo.xml.tmp",   // no unique part
      dir.Path() + "other.xml.tmpQw3rTy",  // another file's
      dir.Path() + ".tftp-a1B2c3",         // the TFTP pattern in the wrong folder
  };
  for (const std::string& f : ours) WriteText(f, "pass phrase");
  for (const std::string& f : kept) WriteText(f, "keep");
  ASSERT_TRUE(MakeDirs(temp + ".tftp-d1r3ct"));  // our pattern, but a folder
  ASSERT_EQ(
      ::symlink((dir.Path() + "other.xml.tmpQw3rTy").c_str(), (temp + ".tftp-l1nk00").c_str()),
      0);  // and a symbolic link

  const std::string lockPath = LockPathIn(dir);
  Program program(dir, dir.File("prompts.log"), FreeUdpPort());
  auto gone = [&] {
    for (const std::string& f : ours)
      if (FileExists(f)) return false;
    return true;
  };
  EXPECT_TRUE(WaitWhileRunning(program, [&] { return FileIsFlocked(lockPath) && gone(); }));
  EXPECT_TRUE(gone());
  for (const std::string& f : kept) EXPECT_EQ(ReadText(f), "keep") << f;
  struct stat st {};
  EXPECT_EQ(::lstat((temp + ".tftp-d1r3ct").c_str(), &st), 0);
  EXPECT_EQ(::lstat((temp + ".tftp-l1nk00").c_str(), &st), 0);
  program.Stop();
}

// Voluntary context switches of every thread of pid so far: each is a
// wake-up after a wait (a timer, a socket, a message).
long WakeUps(pid_t pid) {
  long total = 0;
  std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  if (DIR* d = ::opendir(tasks.c_str())) {
    while (dirent* e = ::readdir(d)) {
      if (e->d_name[0] == '.') continue;
      std::ifstream status(tasks + "/" + e->d_name + "/status");
      std::string line;
      while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::stol(line.substr(24));
    }
    ::closedir(d);
  }
  return total;
}

TEST(Program, IdleConsoleDoesNotWake) {
  TempDir dir;
  const std::string lockPath = LockPathIn(dir);
  Program program(dir, dir.File("prompts.log"), FreeUdpPort());
  ASSERT_TRUE(WaitWhileRunning(program, [&] { return FileIsFlocked(lockPath); }))
      << "the program never started";
  // Start-up is over once a whole second passes nearly without a wake-up.
  long last = WakeUps(program.Pid());
  for (int i = 0; i < 20; ++i) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    long now = WakeUps(program.Pid());
    bool settled = now - last < 5;
    last = now;
    if (settled) break;
  }
  // At rest the designed timers are the auto refresh (a minute) and
  // nothing faster: ten seconds may bring a handful of wake-ups, not the
  // fifty a second of a 20 ms timer.
  const long before = WakeUps(program.Pid());
  std::this_thread::sleep_for(std::chrono::seconds(10));
  const long woke = WakeUps(program.Pid()) - before;
  ASSERT_TRUE(program.Running());
  EXPECT_LT(woke, 50) << woke << " wake-ups in 10 s at rest";
  program.Stop();
}

}  // namespace
