#pragma once
// The wizard's tests: a recording stand-in for the main window's services
// (TConfigHost) over a device list of their own, and a fixture that makes
// the wizard, a selected device row and the envelope keys.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/InstallSettings.h"
#include "config/ConfigHost.h"
#include "config/DeviceRows.h"
#include "config/Envelope.h"
#include "platform/Paths.h"
#include "support/Fixtures.h"
#include "support/RecordingPrompter.h"
#include "ui/ListView.h"
#include "wizard/wizard.h"

class RecordingHost : public TConfigHost {
 public:
  struct Queued {
    uint8_t op;
    TListItem* row;
    int32_t number;
    std::vector<std::string> params;
  };

  std::string exeDir;
  std::string password = "pw";
  int32_t uploadTime = 3000;
  int32_t tolerance = 500;
  bool running = false;
  TListView* list = nullptr;
  std::vector<Queued> queued;
  std::vector<std::string> writes;  // the modes WriteConfigToDevices was called with
  std::function<void()> onRun;      // what running the queue does
  std::function<void(const std::string&)> onWrite;

  std::string ExeDir() const override { return exeDir; }
  std::string AccessPassword() const override { return password; }
  int32_t ConfigUploadTime() const override { return uploadTime; }
  int32_t TimingTolerance() const override { return tolerance; }
  int32_t ClinetInfoTime() const override { return 600; }
  int32_t HelmSetTimeout() const override { return 500; }
  bool DebugMode() const override { return false; }
  TListItem* FirstSelectedRow() const override { return list ? list->Selected() : nullptr; }
  std::vector<TListItem*> SelectedRows() const override {
    return list ? list->SelectedItems() : std::vector<TListItem*>();
  }
  void ClearQueue() override {}
  void Enqueue(uint8_t op, TListItem* row, int32_t number,
               std::vector<std::string> params) override {
    queued.push_back({op, row, number, std::move(params)});
  }
  void RunQueue() override {
    if (onRun) onRun();
  }
  bool OperationRunning() const override { return running; }
  void BeginProgress(TForm*, const std::string&, const std::string&) override {}
  void EndProgress() override {}
  void LogMessage(const std::string&) override {}
  void WriteConfigToDevices(const std::string& mode) override {
    writes.push_back(mode);
    if (onWrite) onWrite(mode);
  }
};

class WizardFixture : public ::testing::Test {
 protected:
  static constexpr const char* kMac = "00A0C5000001";

  void SetUp() override {
    const InstallKeys& k = DefaultInstallKeys();
    SetEnvelopeKeys(k.envelopeKey, k.envelopeIv);
    ASSERT_TRUE(MakeDirs(dir.Path() + "Config/Temp/"));
    host.exeDir = dir.Path();
    host.list = &list;
    SetConfigHost(&host);
    for (const char* caption : {"Exist", "Model Name", "Mac Address", "IP Address", "Netmask",
                                "F/W Version", "Device Name", "Action", "Status", "Retry"})
      list.AddColumn(caption, 60);
    list.SetMultiSelect(true);
    row = list.AddItem();
    row->SetCaption("1");
    row->SetSubItems({"KXR-5640AP", kMac, "127.0.0.2", "255.0.0.0", "2.0.1", "hall"});
    row->SetSelected(true);
    WizardCountry.clear();
    WizardUseAscii = false;
    wizard = std::make_unique<TWizardForm1930>();
  }

  void TearDown() override {
    wizard.reset();
    SetConfigHost(nullptr);
    WizardCountry.clear();
    WizardUseAscii = false;
  }

  std::string RdPath() const { return dir.Path() + "Config/Temp/" + kMac + ".RD"; }

  // Loads a device's configuration text as the device sent it.
  int Load(const std::string& text) {
    WriteText(RdPath(), text);
    return wizard->LoadWizardConfigFile(RdPath());
  }

  // The wizard's start as the main window's Wizard button makes it, with a
  // queue that reads the text given (empty: the read fails).
  void Start(const std::string& deviceText = "KXR-5640AP\r\n") {
    host.onRun = [this, deviceText] {
      if (deviceText.empty()) {
        SetRowStatus(row, kStatusNoResponse);
        return;
      }
      SetRowStatus(row, Load(deviceText) == 0 ? kStatusOk : kStatusUnsuccess);
    };
    wizard->WizardControl->SetPageIndex(0);
    wizard->btPrev->SetEnabled(false);
    wizard->btNext->SetCaption("&Next");
    StartWizard(wizard.get());
    wizard->Show();
    wizard->RB_nosecurity11g->SetChecked(true);
    wizard->RB_wep11g->SetChecked(false);
    wizard->RB_wpapsk11g->SetChecked(false);
    wizard->RB_nosecurity11a->SetChecked(true);
    wizard->RB_wep11a->SetChecked(false);
    wizard->RB_wpapsk11a->SetChecked(false);
    wizard->EdPassword->SetText("");
    wizard->EdVfPassword->SetText("");
  }

  // Every bound control's text into its binding line, as Finish does.
  void StoreAll() {
    for (const TBindingList::Line& line : wizard->BindingList->Lines())
      wizard->ExitControl(line.object);
  }

  TempDir dir;
  RecordingPrompter prompter;
  RecordingHost host;
  TListView list{nullptr, "DeviceListView"};
  TListItem* row = nullptr;
  std::unique_ptr<TWizardForm1930> wizard;
};
