// Filter evaluation cost: the discovery filter with the device's model name
// as an operand, against the same filter evaluated as plain text, and a
// larger expression with groups. The ratio printed at the end is operand
// form / plain text form, measured side by side in one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "common/Filter.h"

namespace {

void BM_DiscoveryFilterOperand(benchmark::State& state) {
  for (auto _ : state) {
    TvFilterExpression e;
    e.AppendOperand("KXR-5640AP");
    e.AppendText("=KXR-5640AP");
    benchmark::DoNotOptimize(EvaluateExpression(e));
  }
}
BENCHMARK(BM_DiscoveryFilterOperand);

void BM_DiscoveryFilterText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(EvaluateExpression("\"KXR-5640AP\"=KXR-5640AP"));
}
BENCHMARK(BM_DiscoveryFilterText);

void BM_GroupedExpression(benchmark::State& state) {
  const TvFilterExpression e("((a=a)|(b=c))&!(d<c)&\"x y\"=\"x y\"|false");
  for (auto _ : state) benchmark::DoNotOptimize(EvaluateExpression(e));
}
BENCHMARK(BM_GroupedExpression);

// Keeps each benchmark's time per iteration so the ratio can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs)
      if (!r.error_occurred) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatio(const char* what, const std::string& a, const std::string& b) {
    if (times_.count(a) && times_.count(b) && times_[b] > 0)
      std::printf("%s: %.2fx\n", what, times_[a] / times_[b]);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("discovery filter, operand form / text form", "BM_DiscoveryFilterOperand",
                      "BM_DiscoveryFilterText");
  benchmark::Shutdown();
  return 0;
}
