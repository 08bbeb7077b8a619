// Filter evaluation cost: the discovery filter with the device's model name
// as an operand, against the same filter evaluated as plain text, and a
// larger expression with groups. The ratio printed at the end is operand
// form / plain text form, measured side by side in one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/RatioReporter.h"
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

}  // namespace

int main(int argc, char** argv) {
  std::printf(
      "method: real time per evaluation of the discovery filter with the model name as an "
      "operand and as plain text, and of a larger grouped expression, in one run; ratio = "
      "operand form / text form\n");
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("discovery filter, operand form / text form", "BM_DiscoveryFilterOperand",
                      "BM_DiscoveryFilterText");
  benchmark::Shutdown();
  return 0;
}
