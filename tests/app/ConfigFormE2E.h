#pragma once
// The configuration form end to end: one simulated device holding a text,
// the main window's configuration host, and the form. ReadDevice uploads
// the device's text through the real queue and TFTP server (operations 16
// and 7) into the form; WriteDevice has the form write its file for the
// row, which the device fetches and flashes (operations 14 and 19).
#include <QApplication>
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
    EXPECT_TRUE(sim.Update(SimMac(1), QJsonObject{{"config", QString::fromLatin1(text)}}));
    InstallMainConfigHost();
    config = std::make_unique<TConfig_KXR_3460>();
    form->ConfigForm = config.get();
    return !HasFailure();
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
    return sim.State(SimMac(1)).value("config").toString().toLatin1().toStdString();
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
};
