#pragma once
// The configuration form over files in a work folder of its own, as the
// queue's load and write operations use it: a device list with one row of
// the given model, first selected, and the recording host over the folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/DeviceRows.h"
#include "config/Envelope.h"
#include "configform/KXR_3460.h"
#include "platform/Paths.h"
#include "support/Fixtures.h"
#include "support/RecordingConfigHost.h"
#include "ui/ListView.h"

class FormFileTest : public ::testing::Test {
 protected:
  using Lines = std::vector<std::string>;

  explicit FormFileTest(const char* model) : model_(model) {}

  void SetUp() override {
    CurrentCountryId = "";
    host.exeDir = dir.Path();
    row = devices.AddItem();
    row->SetCaption("1");
    row->SetSubItems({model_, "00A0C5000001", "192.168.10.2", "255.255.255.0", "2.0.1", "hall"});
    host.firstSelectedRow = row;
  }
  void TearDown() override { CurrentCountryId = ""; }

  // A device file in the work folder, as a device would have sent it.
  std::string DeviceFile(const std::string& text, const std::string& name = "00A0C5000001.RD") {
    const std::string path = dir.File(name);
    WriteText(path, text);
    return path;
  }
  int Load(const std::string& text) { return form.LoadConfigFile(DeviceFile(text)); }
  // The lines the form writes for the row into the work folder's file name.
  Lines WrittenTo(TListItem* deviceRow, const std::string& name) {
    const std::string path = dir.File(name);
    EXPECT_EQ(form.WriteConfigFile(deviceRow, path), 0);
    return SplitTextLines(ReadText(path));
  }
  static bool Has(const Lines& lines, const std::string& line) {
    for (const std::string& l : lines)
      if (l == line) return true;
    return false;
  }

  TempDir dir;
  RecordingConfigHost host;
  TListView devices{nullptr};
  TListItem* row = nullptr;
  TConfig_KXR_3460 form;

 private:
  std::string model_;
};
