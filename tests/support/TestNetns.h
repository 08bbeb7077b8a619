#pragma once
// A network namespace that a test creates for itself (root only) and removes
// when done. Tests that must run inside it are written as DISABLED_ tests of
// the same program and started there through RunSelf, so nothing they send
// can reach the machine's real interfaces.
#include <unistd.h>

#include <climits>
#include <string>

#include "support/Fixtures.h"

class TestNetns {
 public:
  explicit TestNetns(const std::string& tag)
      : name_("norvane-" + tag + "-" + std::to_string(::getpid())) {
    ok_ = RunCommand("ip netns add " + name_ + " 2>&1") == 0;
    ok_ = ok_ && Exec("ip link set lo up") == 0;
  }
  ~TestNetns() {
    if (ok_) RunCommand("ip netns del " + name_ + " 2>&1");
  }
  TestNetns(const TestNetns&) = delete;
  TestNetns& operator=(const TestNetns&) = delete;

  bool Ok() const { return ok_; }

  // The path of this test program.
  static std::string SelfExe() {
    char exe[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "";
    return std::string(exe, static_cast<size_t>(n));
  }
  const std::string& Name() const { return name_; }

  // Runs a shell command inside the namespace; returns its exit status.
  int Exec(const std::string& cmd, std::string* out = nullptr) const {
    return RunCommand("ip netns exec " + name_ + " sh -c '" + cmd + "' 2>&1", out);
  }

  // Runs the DISABLED_ tests of this program that match the filter inside
  // the namespace, after the command prefix when one is given (for instance
  // "setpriv ... --" to run them as another user). True when they ran and
  // passed; *out holds their output.
  bool RunSelf(const std::string& filter, std::string* out, const std::string& prefix = "") const {
    std::string exe = SelfExe();
    if (exe.empty()) return false;
    int rc = RunCommand("ip netns exec " + name_ + " " + prefix + " '" + exe +
                            "' --gtest_also_run_disabled_tests --gtest_filter='" + filter +
                            "' --gtest_color=no 2>&1",
                        out);
    return rc == 0 && out->find("[  PASSED  ]") != std::string::npos &&
           out->find("[  SKIPPED ]") == std::string::npos &&
           out->find("0 tests, listed below") == std::string::npos &&
           out->find("[  PASSED  ] 0 tests") == std::string::npos;
  }

 private:
  std::string name_;
  bool ok_ = false;
};
