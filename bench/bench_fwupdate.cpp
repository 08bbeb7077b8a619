// Firmware upgrade of 32 simulated devices with an 8 MiB image on loopback,
// through the Upgrade button's driver: each device fetches the image from
// the console's TFTP server, flashes it and restarts.
//
// Reported: the image bytes served per second over the whole run; the
// console's own CPU time per 512-byte block served (the simulator is a
// separate process); and the same per-block CPU of tftpd-hpa serving the
// same image to as many concurrent clients (curl) on the same machine,
// sampled from /proc, with the ratio console / tftpd-hpa. The times
// are the settings' defaults except the reboot pause, shortened to keep the
// run short.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/CmdQueue.h"
#include "app/Main.h"
#include "bench/BenchSupport.h"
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

constexpr size_t kBlockBytes = 512;
// DATA blocks of one image: a size that is a multiple of 512 ends with an
// empty block (RFC 1350 section 6).
constexpr double kBlocksPerImage = kImageBytes / kBlockBytes + 1;

// User plus system CPU of a process in clock ticks, from /proc/PID/stat;
// negative when it cannot be read (the process has gone).
long ProcessCpuTicks(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::vector<std::string> f;
  for (std::string w; fields >> w;) f.push_back(w);
  // After the name: state is field 3, utime and stime are fields 14 and 15.
  if (f.size() < 13) return -1;
  return std::stol(f[11]) + std::stol(f[12]);
}

std::vector<long> Children(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  std::vector<long> out;
  for (long c; in >> c;) out.push_back(c);
  return out;
}

// tftpd-hpa's CPU seconds for `clients` concurrent fetches of the image at
// path by curl; negative with *why when it could not be measured.
double TftpdHpaCpuSeconds(const std::string& path, int clients, std::string* why) {
  const char* tftpd = "/usr/sbin/in.tftpd";
  if (geteuid() != 0 || access(tftpd, X_OK) != 0) {
    *why = "needs root and in.tftpd";
    return -1;
  }
  const uint16_t port = FreeLoopbackUdpPort();
  const std::string root = path.substr(0, path.rfind('/'));
  const std::string name = path.substr(path.rfind('/') + 1);
  QProcess server;
  server.start(tftpd, {"--foreground", "--address",
                       QString::fromStdString("127.0.0.1:" + std::to_string(port)), "--secure",
                       "--user", "root", QString::fromStdString(root)});
  if (!server.waitForStarted(5000)) {
    *why = "in.tftpd did not start";
    return -1;
  }
  const QString url =
      QString::fromStdString("tftp://127.0.0.1:" + std::to_string(port) + "/" + name);
  // Up when one fetch succeeds (bounded).
  bool up = false;
  for (int i = 0; i < 50 && !up; ++i) {
    up = QProcess::execute(
             "curl", {"-s", "--tftp-no-options", "--max-time", "5", "-o", "/dev/null", url}) == 0;
    if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  double cpu = -1;
  if (up) {
    // tftpd-hpa ignores SIGCHLD, so the CPU of its transfer processes never
    // reaches its own accounting: each one is sampled every 5 ms while it
    // lives, keeping its last reading (what it spends in its last few
    // milliseconds is lost, a small part of a transfer of 16385 blocks).
    const long pid = server.processId();
    const long before = ProcessCpuTicks(pid);
    std::map<long, long> childTicks;
    std::vector<std::unique_ptr<QProcess>> fetches;
    for (int i = 0; i < clients; ++i) {
      fetches.push_back(std::make_unique<QProcess>());
      fetches.back()->start(
          "curl", {"-s", "--tftp-no-options", "--max-time", "300", "-o", "/dev/null", url});
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(330);
    for (;;) {
      for (long c : Children(pid)) {
        const long t = ProcessCpuTicks(c);
        if (t >= 0) childTicks[c] = std::max(childTicks[c], t);
      }
      bool running = false;
      for (auto& f : fetches) {
        if (f->state() != QProcess::NotRunning) f->waitForFinished(0);  // notes an exit
        running = running || f->state() != QProcess::NotRunning;
      }
      if (!running || std::chrono::steady_clock::now() > deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    bool ok = true;
    for (auto& f : fetches)
      ok = ok && f->state() == QProcess::NotRunning && f->exitStatus() == QProcess::NormalExit &&
           f->exitCode() == 0;
    const long after = ProcessCpuTicks(pid);
    if (!ok) {
      *why = "a fetch from tftpd-hpa failed";
    } else if (before < 0 || after < 0) {
      *why = "cannot read tftpd-hpa's CPU time";
    } else {
      long ticks = after - before;
      for (const auto& [child, t] : childTicks) ticks += t;
      cpu = static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
  } else {
    *why = "tftpd-hpa did not answer";
  }
  server.terminate();
  if (!server.waitForFinished(5000)) server.kill();
  server.waitForFinished(5000);
  return cpu;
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
    form.TftpServer->Stop();
    sim.Stop();
    GlobalCommandQueue = nullptr;
    MainForm = nullptr;

    const double blocks = kDevices * kBlocksPerImage;
    state.SetIterationTime(wall);
    state.counters["devices_ok"] = ok;
    state.counters["wall_s"] = wall;
    state.counters["image_MiB_per_s"] = kDevices * (kImageBytes / 1048576.0) / wall;
    state.counters["console_cpu_s"] = cpu;
    state.counters["console_cpu_us_per_block"] = 1e6 * cpu / blocks;
    std::string why;
    const double theirs = TftpdHpaCpuSeconds(path, kDevices, &why);
    if (theirs > 0) {
      state.counters["tftpd_hpa_cpu_us_per_block"] = 1e6 * theirs / blocks;
      state.counters["cpu_per_block_ratio"] = cpu / theirs;
    } else {
      std::printf("tftpd-hpa not measured: %s\n", why.c_str());
    }
  }
}
BENCHMARK(BM_FirmwareUpgrade32)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(
      argc, argv,
      std::to_string(kDevices) +
          " simulated devices fetch an 8 MiB image through the Upgrade driver on loopback; image "
          "MiB/s = bytes served / wall time; CPU per 512-byte block = the console's CPU (not the "
          "simulator's) / blocks, beside tftpd-hpa's CPU (sampled from /proc) for as many "
          "concurrent curl "
          "fetches of the same image; ratio = console / tftpd-hpa");
}
