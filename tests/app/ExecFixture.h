#pragma once
// A main window, the command queue and the TFTP server on loopback, with
// simulated devices on 127.0.0.N (netmask 255.0.0.0, so the console's
// loopback interface is the one on their network), for the tests of the
// command execution and the operation drivers. Times are short so that the
// tests run quickly; every wait is bounded.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CmdQueue.h"
#include "app/Main.h"
#include "helm/TFTPServer.h"
#include "platform/Paths.h"
#include "platform/UdpSocket.h"
#include "support/ApSim.h"
#include "support/Fixtures.h"
#include "support/RecordingPrompter.h"

inline std::string SimMac(int n) {
  char buf[24];  // room for any int, so the compiler sees no truncation
  std::snprintf(buf, sizeof buf, "00A0C50000%02X", n);
  return buf;
}

inline std::string SimIp(int n) { return "127.0.0." + std::to_string(n + 1); }

class ExecFixture : public ::testing::Test {
 protected:
  static constexpr uint32_t kLoopback = 0x7F000001;

  // Starts everything with `count` devices; faults per device index (1-based).
  void StartWith(int count, const std::vector<std::pair<int, QJsonObject>>& faults = {},
                 bool addRows = true) {
    if (!HaveCommand("python3")) GTEST_SKIP() << "needs python3 for the simulator";
    SetExeDirForTesting(dir.Path());
    ASSERT_TRUE(MakeDirs(dir.Path() + "Config/Temp/"));
    ASSERT_TRUE(MakeDirs(dir.Path() + "firmware/"));
    port = FreeUdpPort();
    ASSERT_NE(port, 0);
    QJsonArray devices;
    for (int n = 1; n <= count; ++n) {
      QJsonObject d = ApSimDevice(n, SimIp(n), "255.0.0.0", "pw");
      d.insert("restart_time", 0.2);
      d.insert("flash_firmware", "3.0.0");
      d.insert("config", "KXR-5640AP\ndevice_name = \"dev" + QString::number(n) + "\"\n");
      for (const auto& f : faults)
        if (f.first == n) d.insert("faults", f.second);
      devices.append(d);
    }
    form = std::make_unique<TMainForm>();
    MainForm = form.get();
    form->ExeDir = dir.Path();
    form->AccessPassword = "pw";
    SetTimes();
    form->TftpServer = new TvTFTPServer(0, kLoopback);
    form->TftpServer->SetTiming(500, 3);
    form->TftpServer->Start("");
    queue = std::make_unique<CommandQueue>(nullptr, kLoopback, port);
    GlobalCommandQueue = queue.get();
    ApSimOptions o;
    o.devices = devices;
    o.helmPort = port;
    o.hub = "127.0.0.1:" + std::to_string(port);
    o.tftpPort = form->TftpServer->Port();
    std::string error;
    ASSERT_TRUE(sim.Start(o, &error)) << error;
    if (addRows)
      for (int n = 1; n <= count; ++n) AddRow(n);
  }

  // Short times, in ticks of 10 ms.
  void SetTimes() {
    form->HelmSetTimeout = 100;
    form->TimingTolerance = 100;
    form->ConfigUploadTime = 300;
    form->ConfigDownloadTime = 300;
    form->ConfigFlashUpdateTime = 100;
    form->FWDownloadTime = 1000;
    form->FWFlashUpdateTime = 200;
    form->RebootTime = 50;
  }

  TListItem* AddRow(int n, const std::string& ip = "", const std::string& mask = "255.0.0.0") {
    TListItem* row = form->DeviceListView->AddItem();
    row->SetCaption("1");
    row->SetSubItems({"KXR-5640AP", SimMac(n), ip.empty() ? SimIp(n) : ip, mask, "2.0.1",
                      "name" + std::to_string(n)});
    row->SetImageIndex(0);
    Select(row);
    rows.push_back(row);
    return row;
  }

  // Selecting a row reloads the settings from system.ini (the reboot-time
  // rule): the fixture's password, short times and reset switch are put back.
  void Select(TListItem* row) {
    const bool applyReset = form->ApplyReset;
    row->SetSelected(true);
    form->AccessPassword = "pw";
    SetTimes();
    form->ApplyReset = applyReset;
  }

  void TearDown() override {
    if (queue) queue->Clear();
    GlobalCommandQueue = nullptr;
    queue.reset();
    if (form && form->TftpServer) form->TftpServer->Stop();
    form.reset();
    MainForm = nullptr;
    sim.Stop();
  }

  // Runs action once the form is shown modally (looked for every 20 ms on
  // the main window's event loop, which the modal loop keeps running).
  void WhenShownModal(const TForm* modal, std::function<void()> action) {
    auto* timer = new QTimer(form.get());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, form.get(), [modal, timer, action] {
      if (!modal->Modal()) return;
      timer->stop();
      timer->deleteLater();
      action();
    });
    timer->start();
  }

  // The HELM requests the simulator saw for a device.
  int Requests(int n) {
    int count = 0;
    for (const QJsonValue& e : sim.Events(0, SimMac(n)))
      if (e.toObject().value("kind").toString() == "request") ++count;
    return count;
  }

  std::string Status(int n) { return GetRowField(rows[static_cast<size_t>(n - 1)], "Status"); }
  std::string Cell(int n, const std::string& f) {
    return GetRowField(rows[static_cast<size_t>(n - 1)], f);
  }
  std::vector<std::string> Log() {
    std::vector<std::string> out;
    for (int i = 0; i < form->MO_ActionMessage->count(); ++i)
      out.push_back(FromQt(form->MO_ActionMessage->item(i)->text()));
    return out;
  }
  bool LogHas(const std::string& text) {
    for (const std::string& l : Log())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  TempDir dir;
  RecordingPrompter prompter;
  uint16_t port = 0;
  ApSim sim;
  std::unique_ptr<TMainForm> form;
  std::unique_ptr<CommandQueue> queue;
  std::vector<TListItem*> rows;
};
