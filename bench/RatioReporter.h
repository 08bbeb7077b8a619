#pragma once
// A console reporter that keeps each benchmark's real time per iteration, so
// that a program can print the ratio of two benchmarks measured side by side
// in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // suffix follows the "N.NNx" of every ratio line, e.g. " one MD5 of the same bytes".
  // Colours only on a terminal, so saved output stays plain text.
  explicit RatioReporter(std::string suffix = "")
      : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_None),
        suffix_(std::move(suffix)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs)
      if (!r.error_occurred) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  // Prints "what: time(a)/time(b)x" when both ran and b took any time.
  void PrintRatio(const char* what, const std::string& a, const std::string& b) {
    if (times_.count(a) && times_.count(b) && times_[b] > 0)
      std::printf("%s: %.2fx%s\n", what, times_[a] / times_[b], suffix_.c_str());
  }
  // Prints "what" and then time(a)/time(b) for each b in turn, in columns
  // ("-" for one that did not run).
  void PrintRatioRow(const char* what, const std::string& a, const std::vector<std::string>& bs) {
    std::printf("%-24s", what);
    for (const auto& b : bs) {
      if (times_.count(a) && times_.count(b) && times_[b] > 0)
        std::printf(" %13.2fx", times_[a] / times_[b]);
      else
        std::printf(" %14s", "-");
    }
    std::printf("%s\n", suffix_.c_str());
  }

 private:
  std::string suffix_;
  std::map<std::string, double> times_;
};
