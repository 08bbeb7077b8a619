// The form's device reads through a recording host: the commands a refresh
// and a copy queue, the rows they mark, the controls locked while the queue
// runs, and the refusals.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/DeviceRows.h"
#include "configform/KXR_3460.h"
#include "support/RecordingConfigHost.h"
#include "support/RecordingPrompter.h"
#include "ui/ListView.h"

namespace {

// Drives RefreshFromDevice and CopyConfiguration against a host that records commands. onRunQueue
// runs once for each RunQueue call, so a test plays the device by writing row statuses there, with
// a counter to tell the rounds apart, then compares commands, statuses and buttons.
class FormRefresh : public ::testing::Test {
 protected:
  void SetUp() override {
    host.exeDir = "/opt/nv/";
    host.accessPassword = "secret";
    // With the tolerance below, this gives the 3500 expected with op 16: 3000 + 500.
    host.configUploadTime = 3000;
    host.timingTolerance = 500;
    for (const char* mac : {"00A0C5000001", "00A0C5000002"}) {
      TListItem* row = list.AddItem();
      // Sub-item 1 is the MAC that names the device file: 00A0C5000002 becomes 00A0C5000002.RD.
      row->SetSubItems({"KXR-5640AP", mac, "10.0.0.2", "255.255.255.0", "2.0", "n"});
      rows.push_back(row);
    }
    // The lock shows only while the queue runs, as the page and the read button are enabled again
    // on return. A test that replaces this hook and still wants the samples must take them itself.
    host.onRunQueue = [this] {
      lockedDuringRun = !form.PageConfig->Enabled() && !form.BtnReadConfig->Enabled() &&
                        !form.BtnWriteConfig->Enabled();
      textWhenRun = form.LBoxCfgFile->Items();
    };
    // What an earlier load left in the form: a read clears it first.
    form.LBoxCfgFile->SetItems(kEarlierText);
  }
  struct Want {
    int op;
    TListItem* row;
    int32_t number;
    std::vector<std::string> params;
  };
  void ExpectCommands(const std::vector<Want>& want) {
    // Asserted before the loop, which indexes host.commands by the positions of want.
    ASSERT_EQ(host.commands.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(host.commands[i].op, want[i].op);
      EXPECT_EQ(host.commands[i].row, want[i].row);
      EXPECT_EQ(host.commands[i].number, want[i].number);
      EXPECT_EQ(host.commands[i].params, want[i].params);
    }
  }
  std::string Status(int i) { return GetRowField(rows[static_cast<size_t>(i)], "Status"); }

  // The recorders are declared before form, so they exist when it is built and outlive it.
  RecordingPrompter prompter;
  RecordingConfigHost host;
  TListView list{nullptr};
  std::vector<TListItem*> rows;
  TConfig_KXR_3460 form;
  bool lockedDuringRun = false;
  const std::vector<std::string> kEarlierText{"KXR-5640AP", "device_name=\"old\""};
  // Starts as the earlier text, so a check for empty fails if the hook never ran.
  std::vector<std::string> textWhenRun = kEarlierText;
};

TEST_F(FormRefresh, RefreshQueuesTheReadAndTheZoneList) {
  host.firstSelectedRow = rows[1];
  // The device: the read acknowledged, the zone list refused, the load done.
  int round = 0;
  host.onRunQueue = [&] {
    lockedDuringRun = !form.PageConfig->Enabled() && !form.BtnReadConfig->Enabled() &&
                      !form.BtnWriteConfig->Enabled();
    if (round == 0) textWhenRun = form.LBoxCfgFile->Items();
    ++round;
    // A refused zone list does not end the refresh: round 3 still follows and queues op 7.
    if (round == 2) SetRowStatus(rows[1], "Bad request");
    if (round == 3) {
      EXPECT_EQ(Status(1), ".....") << "marked again before the load";
      SetRowStatus(rows[1], "OK");
    }
  };
  form.RefreshFromDevice();
  const std::string device = "/opt/nv/Config/Temp/00A0C5000002.RD";
  const std::string zones = "/opt/nv/Config/Temp/Sntplist";
  // Round 1 sends the first two commands, round 2 the next four, round 3 the load. The load reads
  // the same file that op 16 named.
  ExpectCommands({{16, rows[1], 3500, {"secret", device}},
                  {2, nullptr, 3500, {".."}},
                  {48, rows[1], 2000, {"secret", zones}},
                  {2, nullptr, 2000, {".."}},
                  {1, nullptr, 500, {}},
                  {49, rows[1], 0, {zones}},
                  {7, rows[1], 0, {device}}});
  EXPECT_EQ(host.calls, (std::vector<std::string>{
                            "Enqueue 16", "Enqueue 2", "RunQueue", "Enqueue 48", "Enqueue 2",
                            "Enqueue 1", "Enqueue 49", "RunQueue", "Enqueue 7", "RunQueue"}));
  EXPECT_EQ(Status(1), "OK");
  EXPECT_TRUE(lockedDuringRun);
  EXPECT_TRUE(form.PageConfig->Enabled());
  EXPECT_TRUE(form.BtnReadConfig->Enabled());
  EXPECT_TRUE(form.BtnWriteConfig->Enabled());
  // The form was cleared before the queue ran.
  EXPECT_TRUE(textWhenRun.empty());
}

TEST_F(FormRefresh, AFailedReadStopsThereAndLeavesApplyOff) {
  host.firstSelectedRow = rows[0];
  // The failure is set in round 1, so only its two commands exist out of the seven of a full
  // refresh.
  host.onRunQueue = [&] { SetRowStatus(rows[0], "No Response!"); };
  form.RefreshFromDevice();
  ASSERT_EQ(host.commands.size(), 2u);
  EXPECT_EQ(host.commands[0].op, 16);
  EXPECT_TRUE(form.PageConfig->Enabled());
  EXPECT_TRUE(form.BtnReadConfig->Enabled());
  EXPECT_FALSE(form.BtnWriteConfig->Enabled());
  // A load that fails as well.
  host.commands.clear();
  int round = 0;
  host.onRunQueue = [&] {
    // Rounds 1 and 2 leave the status alone, so all seven commands are queued although the row
    // still read "No Response!" from the first refresh. Only the load fails, and that too keeps
    // the write button off.
    if (++round == 3) SetRowStatus(rows[0], "Unsuccess!");
  };
  form.RefreshFromDevice();
  EXPECT_EQ(host.commands.size(), 7u);
  EXPECT_FALSE(form.BtnWriteConfig->Enabled());
}

TEST_F(FormRefresh, ExitOrAnAbortDuringARoundDropsTheRest) {
  host.firstSelectedRow = rows[0];
  // Exit is clicked from inside the running queue; the form clears the queue and starts no further
  // round.
  host.onRunQueue = [&] { form.ConfigButtonsBtnExitClick(form.BtnExit); };
  form.RefreshFromDevice();
  EXPECT_EQ(host.commands.size(), 2u);
  EXPECT_EQ(host.calls.back(), "ClearQueue");
  EXPECT_EQ(Status(0), "No Response!") << "nothing answers for it any more";
  host.commands.clear();
  int round = 0;
  host.onRunQueue = [&] {
    // Unlike "Bad request" in the same round, an abort stops the refresh: 2 + 4 = 6 commands, and
    // op 7 is not queued.
    if (++round == 2) SetRowStatus(rows[0], "Aborted!");
  };
  form.RefreshFromDevice();
  EXPECT_EQ(host.commands.size(), 6u);
  EXPECT_EQ(Status(0), "Aborted!");
  EXPECT_FALSE(form.BtnWriteConfig->Enabled());
}

TEST_F(FormRefresh, TheControlsComeBackWhenTheQueueRaises) {
  host.firstSelectedRow = rows[0];
  // The exception must reach the caller, yet the page and the read button are enabled on the way
  // out and the row loses its progress mark.
  host.onRunQueue = [] { throw std::runtime_error("queue"); };
  EXPECT_THROW(form.RefreshFromDevice(), std::runtime_error);
  EXPECT_TRUE(form.PageConfig->Enabled());
  EXPECT_TRUE(form.BtnReadConfig->Enabled());
  EXPECT_FALSE(form.BtnWriteConfig->Enabled());
  EXPECT_EQ(Status(0), "No Response!");
}

TEST_F(FormRefresh, RefreshWithoutADeviceQueuesNothing) {
  form.RefreshFromDevice();
  EXPECT_TRUE(host.calls.empty());
  // A MAC text that names no device cannot name its file.
  rows[0]->SetSubItem(1, "../x");
  host.firstSelectedRow = rows[0];
  form.RefreshFromDevice();
  EXPECT_TRUE(host.commands.empty());
  EXPECT_EQ(Status(0), "Unsuccess!");
  EXPECT_TRUE(form.PageConfig->Enabled());
}

TEST_F(FormRefresh, CopyReadsTheSourceForTheTarget) {
  form.CopyConfiguration(rows[0], rows[1]);
  const std::string device = "/opt/nv/Config/Temp/00A0C5000001.RD";
  // The source's MAC names the file and the source row is read, but the load goes to the target
  // row.
  ExpectCommands({{16, rows[0], 3500, {"secret", device}}, {7, rows[1], 0, {device}}});
  EXPECT_EQ(Status(0), ".....");
  EXPECT_EQ(Status(1), "No Response!") << "the target is not left in progress";
  EXPECT_TRUE(lockedDuringRun);
  EXPECT_FALSE(form.BtnWriteConfig->Enabled());
  EXPECT_TRUE(textWhenRun.empty());
  EXPECT_TRUE(prompter.Texts().empty());
  host.commands.clear();
  // Only the target's status is set, and that is enough to enable the write button.
  host.onRunQueue = [&] { SetRowStatus(rows[1], "OK"); };
  form.CopyConfiguration(rows[0], rows[1]);
  EXPECT_TRUE(form.BtnWriteConfig->Enabled());
}

TEST_F(FormRefresh, CopyRefusesAMissingRow) {
  form.CopyConfiguration(nullptr, rows[1]);
  form.CopyConfiguration(rows[0], nullptr);
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"source is NULL,Please choose again",
                                                        "target is NULL,Please choose again"}));
  // Both refusals come before anything is cleared, locked or queued.
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(form.BtnWriteConfig->Enabled()) << "the form is left as it was";
  EXPECT_EQ(form.LBoxCfgFile->Items(), kEarlierText) << "the form is left as it was";
}

}  // namespace
