#pragma once
// A main window and its command queue, without devices: for the tests of
// what the drivers queue and of what the handlers do to rows and the queue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QueueOrder.h"
#include "app/CmdQueue.h"
#include "app/Main.h"

class MainQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(std::make_unique<CommandQueue>(nullptr)); }
  void Start(std::unique_ptr<CommandQueue> q) {
    form = std::make_unique<TMainForm>();
    MainForm = form.get();
    queue = std::move(q);
    GlobalCommandQueue = queue.get();
  }
  void TearDown() override {
    queue->Clear();
    GlobalCommandQueue = nullptr;
    queue.reset();
    form.reset();
    MainForm = nullptr;
  }
  TListItem* AddRow(const std::string& mac, const std::string& ip, const std::string& mask) {
    TListItem* row = form->DeviceListView->AddItem();
    row->SetSubItems({"KXR-5640AP", mac, ip, mask, "2.0", "n"});
    return row;
  }

  std::unique_ptr<TMainForm> form;
  std::unique_ptr<CommandQueue> queue;
};

// Two devices on 10.0.0.0/24 and the times the drivers' orders are
// documented with (10 ms ticks); Order() is the queue in short text.
class TwoRowOrderTest : public MainQueueTest {
 protected:
  void SetUp() override {
    MainQueueTest::SetUp();
    form->AccessPassword = "secret";
    form->HelmSetTimeout = 500;
    form->TimingTolerance = 500;
    form->ConfigFlashUpdateTime = 6000;
    form->RebootTime = 3000;
    for (const char* mac : {"00A0C5000001", "00A0C5000002"})
      rows.push_back(AddRow(mac, "10.0.0.2", "255.255.255.0"));
  }
  std::vector<std::string> Order() const { return QueueOrder(*queue, rows); }

  std::vector<TListItem*> rows;
};
