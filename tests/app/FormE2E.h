#pragma once
// The configuration form against simulated devices: the real main window,
// queue, TFTP server and host adapter, and a form of its own as the main
// window's configuration form.
#include <QJsonArray>
#include <QJsonObject>
#include <memory>
#include <string>
#include <vector>

#include "ExecFixture.h"
#include "app/MainConfigHost.h"
#include "configform/KXR_3460.h"

class FormE2E : public ExecFixture {
 protected:
  void Start(int count, const std::vector<std::pair<int, QJsonObject>>& faults = {}) {
    StartWith(count, faults);
    if (HasFatalFailure() || IsSkipped()) return;
    config = std::make_unique<TConfig_KXR_3460>();
    form->ConfigForm = config.get();
    InstallMainConfigHost();
  }
  void TearDown() override {
    RemoveMainConfigHost();
    if (form) form->ConfigForm = nullptr;
    config.reset();
    ExecFixture::TearDown();
  }
  void Give(int n, const QJsonObject& fields) { ASSERT_TRUE(sim.Update(SimMac(n), fields)); }
  void Select(int n) {
    form->DeviceListView->ClearSelection();
    rows[static_cast<size_t>(n - 1)]->SetSelected(true);
    form->AccessPassword = "pw";
    SetTimes();
  }
  // What the device was asked to transfer, in order ("config",
  // "sntp_list", "client_info", ...), from event index since on.
  std::vector<std::string> Transfers(int n, int since = 0) {
    std::vector<std::string> out;
    for (const QJsonValue& e : sim.Events(since, SimMac(n))) {
      const QJsonObject o = e.toObject();
      if (o.value("kind").toString() == "transfer_start")
        out.push_back(o.value("content").toString().toStdString());
    }
    return out;
  }
  // Product-1 settings the device received, "id" -> hex of the raw value.
  std::string Setting(int n, int id) {
    const QJsonObject settings = sim.State(SimMac(n)).value("settings").toObject();
    return settings.value("1/" + QString::number(id)).toString().toStdString();
  }
  static std::vector<std::string> Cells(const TListView* view, int row) {
    std::vector<std::string> cells{view->Item(row)->Caption()};
    for (const std::string& s : view->Item(row)->SubItems()) cells.push_back(s);
    return cells;
  }
  std::string Temp(const std::string& name) { return dir.Path() + "Config/Temp/" + name; }

  std::unique_ptr<TConfig_KXR_3460> config;
};
