#pragma once
// The configuration form end to end: one simulated device holding a text,
// the main window's configuration host, and the form. ReadDevice uploads
// the device's text through the real queue and TFTP server (operations 16
// and 7) into the form; WriteDevice has the form write its file for the
// row, which the device fetches and flashes (operations 14 and 19).
// ReadEditWrite goes through the main window's drivers instead: the
// Configuration button reads the device into the shown form, and the write
// driver sends what the form holds.
#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "ExecFixture.h"
#include "app/CmdExec.h"
#include "app/MainConfigHost.h"
#include "configform/KXR_3460.h"
#include "platform/Wait.h"

class ConfigFormE2E : public ExecFixture {
 protected:
  void TearDown() override {
    if (form) form->ConfigForm = nullptr;
    if (formInstalled) Config_KXR_3460 = savedForm;
    config.reset();
    RemoveMainConfigHost();
    ExecFixture::TearDown();
  }

  std::string RdPath() const { return dir.Path() + "Config/Temp/" + SimMac(1) + ".RD"; }
  std::string WrPath() const { return dir.Path() + "Config/Temp/" + SimMac(1) + ".WR"; }

  // The simulator with one device holding this text, and the form.
  bool StartWithText(const std::string& text) {
    StartWith(1);
    if (HasFatalFailure() || IsSkipped()) return false;
    // The read driver also fetches the time-zone list.
    EXPECT_TRUE(sim.Update(SimMac(1), QJsonObject{{"config", QString::fromLatin1(text)},
                                                  {"results", QJsonObject{{"sntp_list", ""}}}}));
    InstallMainConfigHost();
    config = std::make_unique<TConfig_KXR_3460>();
    savedForm = Config_KXR_3460;
    Config_KXR_3460 = config.get();
    formInstalled = true;
    form->ConfigForm = config.get();
    return !HasFailure();
  }

  // The read driver; edit runs on the shown form, then the form hands its
  // settings to the write driver as Apply does once its checks passed.
  void ReadEditWrite(const std::function<void()>& edit) {
    bool shown = false;
    auto* timer = new QTimer(form.get());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, form.get(), [this, timer, edit, &shown] {
      if (!config->Modal()) return;
      timer->stop();
      timer->deleteLater();
      shown = true;
      config->activateWindow();
      ApSim::PumpUntil([&] { return config->isActiveWindow(); }, 5000);
      edit();
      config->Hide();
      form->WriteConfigToDevices("upconfig");
      config->Close();
    });
    timer->start();
    form->TB_ConfigUpdateClick();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Status(1), "OK");
  }
  // The text the device holds.
  std::string Flashed() {
    return sim.State(SimMac(1)).value("config").toString().toLatin1().toStdString();
  }

  // Operations 16 and 7.
  void ReadDevice() {
    SetRowStatus(rows[0], kStatusTakesPart);
    queue->Enqueue(opReadConfig, rows[0], Ticks(form->ConfigUploadTime, form->TimingTolerance),
                   {"pw", RdPath()});
    queue->Enqueue(opLoadConfig, rows[0], 0, {RdPath()});
    queue->RunQueue();
    ASSERT_EQ(Status(1), "OK");
  }

  // The form's file for the row, fetched (14) and flashed (19); the text
  // the device holds afterwards.
  std::string WriteDevice() {
    EXPECT_EQ(config->WriteConfigFile(rows[0], WrPath()), 0);
    const std::string sent = ReadText(WrPath());
    SetRowStatus(rows[0], kStatusTakesPart);
    queue->Enqueue(opWriteConfig, rows[0], Ticks(form->ConfigDownloadTime, form->TimingTolerance),
                   {"pw", WrPath()});
    queue->Enqueue(opFlashConfig, rows[0], 0, {"pw"});
    queue->Enqueue(opDelay, nullptr, 100);
    queue->RunQueue();
    EXPECT_TRUE(ApSim::PumpUntil(
        [&] {
          return sim.State(SimMac(1)).value("config").toString() == QString::fromLatin1(sent);
        },
        5000));
    return Flashed();
  }

  void ShowPage(TTabSheet* page) {
    config->Show();
    config->activateWindow();
    ASSERT_TRUE(ApSim::PumpUntil([&] { return config->isActiveWindow(); }, 5000));
    config->PageConfig->SetActivePage(page);
    ProcessMessages();
  }
  void Focus(TControl* c) {
    c->SetFocus();
    ASSERT_TRUE(ApSim::PumpUntil([&] { return c->Focused(); }, 5000)) << c->Name();
  }

  std::unique_ptr<TConfig_KXR_3460> config;

 private:
  TConfig_KXR_3460* savedForm = nullptr;
  bool formInstalled = false;
};
