#pragma once
// The wizard's tests: the recording stand-in for the main window's services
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
#include "support/RecordingConfigHost.h"
#include "support/RecordingPrompter.h"
#include "ui/ListView.h"
#include "wizard/wizard.h"

// What every wizard test starts from: the envelope keys, a program folder
// with its Config/Temp/, and a recording host over it that answers the
// wizard's read with the password "pw".
class WizardTestBase : public ::testing::Test {
 protected:
  static constexpr const char* kMac = "00A0C5000001";

  void SetUp() override {
    const InstallKeys& k = DefaultInstallKeys();
    SetEnvelopeKeys(k.envelopeKey, k.envelopeIv);
    ASSERT_TRUE(MakeDirs(dir.Path() + "Config/Temp/"));
    host.exeDir = dir.Path();
    host.accessPassword = "pw";
  }

  std::string RdPath() const { return dir.Path() + "Config/Temp/" + kMac + ".RD"; }

  // Loads a device's configuration text as the device sent it.
  int LoadInto(TWizardForm1930* wizard, const std::string& text) {
    WriteText(RdPath(), text);
    return wizard->LoadWizardConfigFile(RdPath());
  }

  // The queue as the read would end it: the device's text loaded into the
  // wizard and the row "OK" (or "Unsuccess"); empty text: no answer.
  void ReadGives(TListItem* const& row, std::unique_ptr<TWizardForm1930>& wizard,
                 const std::string& text) {
    host.onRunQueue = [this, &row, &wizard, text] {
      if (text.empty()) {
        SetRowStatus(row, kStatusNoResponse);
        return;
      }
      SetRowStatus(row, LoadInto(wizard.get(), text) == 0 ? kStatusOk : kStatusUnsuccess);
    };
  }

  TempDir dir;
  RecordingPrompter prompter;
  RecordingConfigHost host;
};

class WizardFixture : public WizardTestBase {
 protected:
  void SetUp() override {
    WizardTestBase::SetUp();
    if (HasFatalFailure()) return;
    host.selectedRow = [this] { return list.Selected(); };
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
    WizardCountry.clear();
    WizardUseAscii = false;
  }

  // Loads a device's configuration text as the device sent it.
  int Load(const std::string& text) { return LoadInto(wizard.get(), text); }

  // The wizard's start as the main window's Wizard button makes it, with a
  // queue that reads the text given (empty: the read fails).
  void Start(const std::string& deviceText = "KXR-5640AP\r\n") {
    ReadGives(row, wizard, deviceText);
    RewindWizard(wizard.get());
    StartWizard(wizard.get());
    ShowStartedWizard(wizard.get());
  }

  // Every bound control's text into its binding line, as Finish does.
  void StoreAll() {
    for (const TBindingList::Line& line : wizard->BindingList->Lines())
      wizard->ExitControl(line.object);
  }

  TListView list{nullptr, "DeviceListView"};
  TListItem* row = nullptr;
  std::unique_ptr<TWizardForm1930> wizard;
};
