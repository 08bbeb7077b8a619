#pragma once
// A network namespace that a test creates for itself (root only) and removes
// when done. Tests that must run inside it are written as DISABLED_ tests of
// the same program and started there through RunSelf, so nothing they send
// can reach the machine's real interfaces.
//
// A namespace that cannot be made leaves nothing behind: whatever step fails,
// what was made is deleted at once, Ok() is false and Error() holds the
// failing command with what `ip` said, for the test to skip with.
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "support/Fixtures.h"

class TestNetns {
 public:
  // steps: shell commands run inside the namespace once it is made, in
  // order; the first that fails removes the namespace.
  explicit TestNetns(const std::string& tag, const std::vector<std::string>& steps = {})
      : name_("norvane-" + tag + "-" + std::to_string(::getpid())) {
    if (!IsRoot()) {
      error_ = "network namespaces need root";
      return;
    }
    if (!HaveCommand("ip")) {
      error_ = "the ip command is not installed (package iproute2)";
      return;
    }
    std::string out;
    // A failed add removes its own traces; a name that exists belongs to
    // someone else and is not touched.
    if (RunCommand("ip netns add '" + name_ + "' 2>&1", &out) != 0) {
      error_ = "ip netns add " + name_ + ": " + out;
      return;
    }
    made_ = true;
    std::vector<std::string> all = {"ip link set lo up"};
    all.insert(all.end(), steps.begin(), steps.end());
    for (const std::string& step : all) {
      if (Exec(step, &out) != 0) {
        error_ = step + " (in " + name_ + "): " + out;
        Remove();
        return;
      }
    }
    ok_ = true;
  }
  ~TestNetns() { Remove(); }
  TestNetns(const TestNetns&) = delete;
  TestNetns& operator=(const TestNetns&) = delete;

  bool Ok() const { return ok_; }
  // Why the namespace is not there; empty while it is.
  const std::string& Error() const { return error_; }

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
    return RunCommand("ip netns exec '" + name_ + "' sh -c '" + cmd + "' 2>&1", out);
  }

  // Runs the DISABLED_ tests of this program that match the filter inside
  // the namespace, after the command prefix when one is given (for instance
  // "setpriv ... --" to run them as another user). True when they ran and
  // passed; *out holds their output.
  bool RunSelf(const std::string& filter, std::string* out, const std::string& prefix = "") const {
    std::string exe = SelfExe();
    if (exe.empty()) return false;
    int rc = RunCommand("ip netns exec '" + name_ + "' " + prefix + " '" + exe +
                            "' --gtest_also_run_disabled_tests --gtest_filter='" + filter +
                            "' --gtest_color=no 2>&1",
                        out);
    return rc == 0 && out->find("[  PASSED  ]") != std::string::npos &&
           out->find("[  SKIPPED ]") == std::string::npos &&
           out->find("0 tests, listed below") == std::string::npos &&
           out->find("[  PASSED  ] 0 tests") == std::string::npos;
  }

 private:
  // Deleting the namespace deletes every virtual link made inside it.
  void Remove() {
    if (made_) RunCommand("ip netns del '" + name_ + "' 2>&1");
    made_ = false;
    ok_ = false;
  }

  std::string name_;
  std::string error_;
  bool made_ = false;
  bool ok_ = false;
};
