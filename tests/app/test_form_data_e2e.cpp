// The configuration form's client list and system log operations against
// simulated devices, through the real queue, TFTP server and progress
// dialog: what the device was asked for, the views from its files, the
// refresh timer, and the row never left in progress.
#include "FormE2E.h"

namespace {

const char* const kWds = "00:11:22:33:44:66 0 0 40 149 wds\n";
const char* const kClients = "MAC Band(802.11) Auth\n00:11:22:33:44:55 2 6 70 1 my net\n";

class FormDataE2E : public FormE2E {
 protected:
  void Start(int count, const std::vector<std::pair<int, QJsonObject>>& faults = {}) {
    FormE2E::Start(count, faults);
    if (HasFatalFailure() || IsSkipped()) return;
    // The device's own client-list time: none, so only the fixed 20 s wait.
    form->ClinetInfoTime = 0;
    Give(1, QJsonObject{{"results", QJsonObject{{"wds_info", kWds},
                                                {"client_info", kClients},
                                                {"system_log", "Jan 1 [System] up\nplain\n"}}}});
  }
  int Count(const std::vector<std::string>& v, const std::string& what) {
    return static_cast<int>(std::count(v.begin(), v.end(), what));
  }
};

TEST_F(FormDataE2E, ClientInfoLoadsBothListsAlsoAfterTheServerServedAnotherFolder) {
  Start(1);
  if (IsSkipped()) return;
  // As a firmware upgrade leaves it: the server's root on the firmware folder.
  form->TftpServer->Start(dir.Path() + "firmware");
  queue->TftpRoot = dir.Path() + "firmware";
  config->BT_ClientClick(config->BT_Client);
  EXPECT_EQ(Transfers(1), (std::vector<std::string>{"wds_info", "client_info"}));
  EXPECT_EQ(Status(1), "OK");
  ASSERT_EQ(config->LVWDS->ItemCount(), 1);
  EXPECT_EQ(Cells(config->LVWDS, 0), (std::vector<std::string>{"00:11:22:33:44:66", "802.11a",
                                                               "Open", "40%", "149", "wds"}));
  ASSERT_EQ(config->LVClientInfo->ItemCount(), 1);
  EXPECT_EQ(Cells(config->LVClientInfo, 0),
            (std::vector<std::string>{"00:11:22:33:44:55", "802.11g", "WPA2-Personal", "70%",
                                      "Enabled", "mynet"}));
  EXPECT_EQ(config->LBClientInfo->Count(), 2);
  EXPECT_EQ(ProgressForm, nullptr);
}

TEST_F(FormDataE2E, Timer2RepeatsTheFetchOnItsPageAndStopsWhenThePageIsLeft) {
  Start(1);
  if (IsSkipped()) return;
  config->Show();
  config->Timer2->SetInterval(300);
  config->PageConfig->SetActivePage(config->TabShtClientInfo);
  // Arms the timer and fetches at once.
  config->PageConfigChange(config->PageConfig);
  EXPECT_EQ(Count(Transfers(1), "client_info"), 1);
  EXPECT_EQ(Status(1), "OK");
  // Ticks while that ran started nothing; the next one fetches again.
  EXPECT_TRUE(ApSim::PumpUntil([&] { return Count(Transfers(1), "client_info") == 2; }, 30000));
  config->PageConfig->SetActivePage(config->TabShtComm);
  config->PageConfigChange(config->PageConfig);
  EXPECT_FALSE(config->Timer2->Enabled());
  const int since = sim.NextEvent();
  EXPECT_FALSE(ApSim::PumpUntil([&] { return !Transfers(1, since).empty(); }, 1000));
  EXPECT_EQ(Count(Transfers(1), "wds_info"), 2);
}

TEST_F(FormDataE2E, ATickDuringAWriteQueuesNothing) {
  Start(1);
  if (IsSkipped()) return;
  config->Show();
  config->Timer2->SetInterval(50);
  config->Timer2->SetEnabled(true);
  form->WriteConfigToDevices("upconfig");
  config->Timer2->SetEnabled(false);
  EXPECT_EQ(Status(1), "OK");
  EXPECT_EQ(Count(Transfers(1), "wds_info"), 0);
}

TEST_F(FormDataE2E, TheLogWithItsLevelsAndTheLogClear) {
  Start(1);
  if (IsSkipped()) return;
  config->CBoxSystem->SetItemIndex(0);    // Enable
  config->CBoxWireless->SetItemIndex(1);  // Disable
  config->CBoxNotice->SetItemIndex(0);
  config->BT_LogClick(config->BT_Log);
  EXPECT_EQ(Transfers(1), (std::vector<std::string>{"system_log"}));
  EXPECT_EQ(Setting(1, 21), "01");
  EXPECT_EQ(Setting(1, 22), "00");
  EXPECT_EQ(Setting(1, 23), "01");
  EXPECT_EQ(Status(1), "OK");
  ASSERT_EQ(config->LVLog->ItemCount(), 2);
  EXPECT_EQ(Cells(config->LVLog, 0), (std::vector<std::string>{"Jan 1", "System", " up"}));
  EXPECT_EQ(Cells(config->LVLog, 1), (std::vector<std::string>{"", "", "plain"}));

  const int before = Requests(1);
  config->BT_LogClearClick(config->BT_LogClear);
  EXPECT_EQ(config->LVLog->ItemCount(), 0);
  EXPECT_EQ(ProgressForm, nullptr);
  // The acknowledgement comes after the queue has run.
  EXPECT_TRUE(ApSim::PumpUntil([&] { return Status(1) != ".."; }, 5000));
  EXPECT_EQ(Requests(1), before + 1);
  EXPECT_EQ(Cell(1, "Action"), "Delect syslog");
}

TEST_F(FormDataE2E, AnUnansweredLogRequestEndsNoResponse) {
  Start(1, {{1, QJsonObject{{"silent", true}}}});
  if (IsSkipped()) return;
  config->LVLog->AddItem();
  config->BT_LogClick(config->BT_Log);
  EXPECT_EQ(Status(1), "No Response!");
  EXPECT_TRUE(Transfers(1).empty());
  EXPECT_EQ(config->LBLog->Count(), 0);
}

}  // namespace
