// Discovery of 250 simulated devices on loopback through the Discover
// button's handler: every device must be listed after one discovery.
//
// Reported: the rows listed, and the console's own CPU time (the simulator
// is a separate process) in total and per reply, next to the wall time of
// the discovery, whose length the settings prescribe.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <chrono>
#include <string>

#include "app/CmdQueue.h"
#include "app/Main.h"
#include "app/ProgramEnv.h"
#include "bench/BenchSupport.h"
#include "helm/HELMBind.h"
#include "helm/HELMRequest.h"
#include "platform/Paths.h"
#include "platform/UdpSocket.h"
#include "support/ApSim.h"
#include "support/Fixtures.h"

namespace {

constexpr int kDevices = 250;
constexpr uint32_t kLoopback = 0x7F000001;
constexpr float kDiscoveryTicks = 300;  // one slice of 3 s, in ticks of 10 ms

void BM_Discovery250(benchmark::State& state) {
  const uint16_t port = FreeLoopbackUdpPort();
  ApSim sim;
  ApSimOptions o;
  for (int n = 1; n <= kDevices; ++n)
    o.devices.append(ApSimDevice(n, "127.0.0." + std::to_string(n + 1), "255.0.0.0"));
  o.helmPort = port;
  std::string error;
  if (port == 0 || !sim.Start(o, &error)) {
    state.SkipWithError(("simulator: " + error).c_str());
    return;
  }
  ProgramEndpoints e;
  e.HelmAddress = "127.0.0.1";
  e.HelmPort = port;
  e.TftpPort = 0;
  SetEndpointsForTesting(e);
  TempDir dir;
  {
    TMainForm form;
    MainForm = &form;
    form.ExeDir = dir.Path();
    form.Timer1->SetEnabled(false);
    form.CreateCommandQueue();
    form.CreateDiscovery();
    form.SetDefaultHELMDevice();
    form.CreateDiscoveryTable();
    form.DiscoveryTimeout = kDiscoveryTicks;
    form.DiscoveryRetry = 1;
    form.Filter = true;

    int rows = 0;
    double cpu = 0, wall = 0;
    for (auto _ : state) {
      const double cpu0 = CpuSeconds();
      const auto t0 = std::chrono::steady_clock::now();
      form.TB_DiscoverClick();
      wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      cpu = CpuSeconds() - cpu0;
      rows = form.DeviceListView->ItemCount();
      state.SetIterationTime(wall);
    }
    state.counters["rows"] = rows;
    state.counters["all_listed"] = rows == kDevices;
    state.counters["console_cpu_ms"] = 1000.0 * cpu;
    state.counters["cpu_per_reply_us"] = rows > 0 ? 1e6 * cpu / rows : 0;
    state.counters["cpu_share_of_wall"] = cpu / wall;
    ApSim::PumpUntil([&] { return form.DiscoveryTable->PendingCount == 0; }, 10000);
    MainForm = nullptr;
  }
  sim.Stop();
  SetEndpointsForTesting(ProgramEndpoints());
}
BENCHMARK(BM_Discovery250)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv,
                         std::to_string(kDevices) +
                             " simulated devices on loopback answer one discovery through the "
                             "Discover handler; the console's CPU (not the simulator's) in total "
                             "and per reply, beside the wall time the settings prescribe");
}
