// Firmware upgrade of 32 simulated devices with an 8 MiB image on loopback,
// through the Upgrade button's driver: each device fetches the image from
// the console's TFTP server, flashes it and restarts.
//
// Reported: the wall time of the whole run against the sum of the waits the
// settings prescribe for it (every wait command's upper bound: per device
// the fetch wait, then the flash wait and the reboot pause), as
// overhead_ratio = wall / prescribed; and the console's own CPU time (the
// simulator is a separate process). The times are the settings' defaults
// except the reboot pause, shortened to keep the run short.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "app/CmdExec.h"
#include "app/CmdQueue.h"
#include "app/Main.h"
#include "helm/TFTPServer.h"
#include "platform/Paths.h"
#include "platform/UdpSocket.h"
#include "support/ApSim.h"
#include "support/Fixtures.h"
#include "support/RecordingPrompter.h"

namespace {

constexpr int kDevices = 32;
constexpr size_t kImageBytes = 8u << 20;  // 8 MiB
constexpr uint32_t kLoopback = 0x7F000001;

// The upper bounds of the waits a queue holds, in seconds.
double PrescribedSeconds(const CommandQueue& q) {
  double ticks = 0;
  for (size_t i = 0; const Command* c = q.Peek(i); ++i)
    if (c->Op == opDelay || c->Op == opWaitStatus || c->Op == opUpdateFirmware) ticks += c->Arg;
  return ticks / 100.0;
}

void BM_FirmwareUpgrade32(benchmark::State& state) {
  for (auto _ : state) {
    TempDir dir;
    SetExeDirForTesting(dir.Path());
    MakeDirs(dir.Path() + "Config/Temp/");
    MakeDirs(dir.Path() + "firmware/");
    std::string image(kImageBytes, '\0');
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>((i * 131) ^ (i >> 9));
    const std::string path = dir.Path() + "firmware/fw.img";
    WriteText(path, image);

    TMainForm form;
    MainForm = &form;
    form.ExeDir = dir.Path();
    // Defaults of the System settings, in ticks of 10 ms.
    form.TimingTolerance = 500;
    form.FWDownloadTime = 6000;
    form.FWFlashUpdateTime = 7000;
    form.RebootTime = 300;
    form.TftpServer = new TvTFTPServer(0, kLoopback);
    form.TftpServer->SetTiming(500, 3);
    form.TftpServer->Start("");
    const uint16_t port = FreeLoopbackUdpPort();
    CommandQueue queue(nullptr, kLoopback, port);
    GlobalCommandQueue = &queue;

    QJsonArray devices;
    for (int n = 1; n <= kDevices; ++n) {
      QJsonObject d = ApSimDevice(n, "127.0.0." + std::to_string(n + 1), "255.0.0.0");
      d.insert("restart_time", 0.2);
      devices.append(d);
      char mac[16];
      std::snprintf(mac, sizeof mac, "00A0C50000%02X", n);
      TListItem* row = form.DeviceListView->AddItem();
      row->SetSubItems(
          {"KXR-5640AP", mac, "127.0.0." + std::to_string(n + 1), "255.0.0.0", "2.0.1", "ap"});
      row->SetImageIndex(0);
      row->SetSelected(true);
    }
    ApSim sim;
    ApSimOptions o;
    o.devices = devices;
    o.helmPort = port;
    o.hub = "127.0.0.1:" + std::to_string(port);
    o.tftpPort = form.TftpServer->Port();
    std::string error;
    if (!sim.Start(o, &error)) {
      state.SkipWithError(("simulator: " + error).c_str());
      break;
    }

    // The same commands the driver queues, for the prescribed waits.
    QueueFirmwareUpgrade(form, form.DeviceListView->SelectedItems(), path);
    const double prescribed = PrescribedSeconds(queue);
    queue.Clear();

    RecordingPrompter prompter;
    prompter.AnswerPath(path);
    const double cpu0 = CpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    form.TB_FWUpdateClick();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = CpuSeconds() - cpu0;

    int ok = 0;
    for (TListItem* row : form.DeviceListView->SelectedItems())
      ok += GetRowField(row, "Status") == "OK";
    state.SetIterationTime(wall);
    state.counters["devices_ok"] = ok;
    state.counters["wall_s"] = wall;
    state.counters["prescribed_s"] = prescribed;
    state.counters["overhead_ratio"] = wall / prescribed;
    state.counters["console_cpu_s"] = cpu;
    state.counters["cpu_per_device_ms"] = 1000.0 * cpu / kDevices;
    state.counters["MiB_per_s"] = kDevices * (kImageBytes / 1048576.0) / wall;

    form.TftpServer->Stop();
    sim.Stop();
    GlobalCommandQueue = nullptr;
    MainForm = nullptr;
  }
}
BENCHMARK(BM_FirmwareUpgrade32)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
