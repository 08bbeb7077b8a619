// The command executor against simulated devices on loopback: retries of a
// silent device, a device on no local network, transfers with the TFTP
// server's root, completions that take the device name from a file, the
// status test, and an abort in the middle of a sequence.
#include <QTimer>

#include "ExecFixture.h"
#include "app/CmdExec.h"
#include "app/progress.h"
#include "config/Convert.h"
#include "config/Envelope.h"

namespace {

class ExecE2E : public ExecFixture {};

TEST_F(ExecE2E, SilentDeviceIsRetriedThenShownNoResponse) {
  StartWith(1, {{1, QJsonObject{{"silent", true}}}});
  form->ConfigDownloadTime = 100;  // 1 s per attempt
  const std::string wr = dir.Path() + "Config/Temp/" + SimMac(1) + ".WR";
  WriteText(wr, "KXR-5640AP\nwpa_key = k3y\n");
  SetRowStatus(rows[0], kStatusTakesPart);
  queue->Enqueue(opSetRetry, rows[0], 0, {"2"});
  queue->Enqueue(opWriteConfig, rows[0], Ticks(form->ConfigDownloadTime, form->TimingTolerance),
                 {"pw", wr});
  queue->Enqueue(opDelay, nullptr, 0);  // the queue holds while a command waits
  queue->RunQueue();
  EXPECT_EQ(Requests(1), 3) << "sent once and retried twice";
  EXPECT_EQ(Status(1), "No Response!");
  EXPECT_EQ(Cell(1, "Retry"), "0");
  EXPECT_EQ(Cell(1, "Action"), "Write Config:1");
  EXPECT_FALSE(queue->IsWaiting());
  // The written file holds a key: enciphered once the fetch gave up.
  std::string plain;
  EXPECT_TRUE(OpenEnvelope(ReadText(wr), &plain));
  EXPECT_EQ(plain, "KXR-5640AP\r\nwpa_key = k3y\r\n");
}

TEST_F(ExecE2E, DeviceOnNoLocalNetworkGetsInvalidIpAndNothingIsSent) {
  StartWith(1, {}, false);
  TListItem* row = AddRow(1, "198.51.100.7", "255.255.255.0");
  if (!LocalServerAddress(row).empty()) GTEST_SKIP() << "this host has 198.51.100.0/24";
  const std::string put = dir.Path() + "Config/Temp/" + SimMac(1) + ".RD";
  WriteText(put, "old");
  SetRowStatus(row, kStatusTakesPart);
  queue->Enqueue(opUpdateFirmware, row, 1100, {"pw", dir.Path() + "firmware/fw.bin"});
  queue->RunQueue();
  EXPECT_EQ(Status(1), "Invalid IP!");
  EXPECT_FALSE(queue->IsWaiting());
  SetRowStatus(row, kStatusTakesPart);
  queue->Enqueue(opReadConfig, row, 400, {"pw", put});
  queue->RunQueue();
  EXPECT_EQ(Status(1), "Invalid IP!");
  EXPECT_EQ(ReadText(put), "old") << "the local file of a put is not deleted";
  // A configuration that will never be fetched is enciphered at once.
  const std::string wr = dir.Path() + "Config/Temp/" + SimMac(1) + ".WR";
  WriteText(wr, "KXR-5640AP\nwpa_key = k3y\n");
  SetRowStatus(row, kStatusTakesPart);
  queue->Enqueue(opWriteConfig, row, 400, {"pw", wr});
  queue->RunQueue();
  EXPECT_EQ(Status(1), "Invalid IP!");
  std::string plain;
  EXPECT_TRUE(OpenEnvelope(ReadText(wr), &plain));
  EXPECT_EQ(Requests(1), 0);
  EXPECT_EQ(form->TftpServer->PendingAnnouncements(), 0u);
}

TEST_F(ExecE2E, ReadConfigPutsIntoTheFolderOfItsFile) {
  StartWith(1);
  form->DebugMode = true;
  const std::string folder = dir.Path() + "elsewhere/sub";
  ASSERT_TRUE(MakeDirs(folder));
  const std::string rd = folder + "/" + SimMac(1) + ".RD";
  WriteText(rd, "stale");
  SetRowStatus(rows[0], kStatusTakesPart);
  queue->Enqueue(opReadConfig, rows[0], 400, {"pw", rd});
  queue->Enqueue(opDelay, nullptr, 0);
  queue->RunQueue();
  EXPECT_EQ(Status(1), ".....");
  EXPECT_EQ(Cell(1, "Action"), "Read Config");
  EXPECT_EQ(ReadText(rd), "KXR-5640AP\ndevice_name = \"dev1\"\n");
  EXPECT_EQ(queue->TftpRoot, folder);
  EXPECT_EQ(form->TftpServer->RootFolder(), folder + "/");
  EXPECT_TRUE(LogHas(SimMac(1) + " Helm:Put config"));
  EXPECT_TRUE(LogHas("Tftp sever path:" + folder));
  // The client list lands in its own file's folder, where its load looks,
  // not in the folder the previous transfer set.
  QJsonObject results{{"client_info", "clients\n"}};
  ASSERT_TRUE(sim.Update(SimMac(1), QJsonObject{{"results", results}}));
  const std::string other = dir.Path() + "Config/Temp";
  queue->Enqueue(opPutClientInfo, rows[0], 0, {"pw", other + "/ClientInfo.txt"});
  queue->Enqueue(opDelay, nullptr, 100);
  queue->RunQueue();
  ASSERT_TRUE(ApSim::PumpUntil([&] { return Status(1) == "....."; }, 5000));
  EXPECT_EQ(ReadText(other + "/ClientInfo.txt"), "clients\n");
  EXPECT_FALSE(FileExists(folder + "/ClientInfo.txt"));
  EXPECT_EQ(queue->TftpRoot, other);
  // A bare name: the server's own folder, Config/Temp, never the current one.
  const std::string temp = dir.Path() + "Config/Temp";
  WriteText(temp + "/bare.RD", "stale");
  queue->Enqueue(opReadConfig, rows[0], 400, {"pw", "bare.RD"});
  queue->Enqueue(opDelay, nullptr, 0);
  queue->RunQueue();
  EXPECT_EQ(Status(1), ".....");
  EXPECT_EQ(queue->TftpRoot, temp);
  EXPECT_EQ(ReadText(temp + "/bare.RD"), "KXR-5640AP\ndevice_name = \"dev1\"\n");
}

TEST_F(ExecE2E, CompletionTakesTheDeviceNameFromItsFile) {
  StartWith(1);
  const std::string wr = dir.Path() + "Config/Temp/" + SimMac(1) + ".WR";
  const struct {
    const char* name;
    std::string text;
    bool envelope;
    std::string want;
  } cases[] = {
      {"plain", "KXR-5640AP\ndevice_name = \"hall 2\"\n", false, "hall 2"},
      {"enciphered", "KXR-5640AP\ndevice_name = lobby\n", true, "lobby"},
      {"decimal codes",
       "KXR-5640AP\nUSEASCII\ndevice_name = " + EncodeDecimalCodes("k\xE9y") + "\n", false,
       "k\xE9y"},
      {"no name", "KXR-5640AP\nssid = x\n", false, "k\xE9y"},  // the cell stays as it was
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(wr, c.envelope ? SealEnvelope(c.text) : c.text);
    SetRowStatus(rows[0], kStatusTakesPart);
    queue->Enqueue(opConfigDone, rows[0], 0, {wr, "unused.RD"});
    queue->RunQueue();
    EXPECT_EQ(Status(1), "OK");
    EXPECT_EQ(Cell(1, "Action"), "Config");
    EXPECT_EQ(Cell(1, "Device Name"), c.want);
  }
  EXPECT_TRUE(LogHas(SimMac(1) + " Config OK."));
  // The firmware completion names a file that no step creates: the name stays.
  SetRowStatus(rows[0], kStatusTakesPart);
  queue->Enqueue(opFirmwareDone, rows[0], 0, {wr + ".ORI", "x.RD"});
  queue->RunQueue();
  EXPECT_EQ(Status(1), "OK");
  EXPECT_EQ(Cell(1, "Action"), "Update F/W");
  EXPECT_EQ(Cell(1, "Device Name"), "k\xE9y");
  EXPECT_TRUE(LogHas(SimMac(1) + " Update F/W OK."));
}

TEST_F(ExecE2E, RowThatDoesNotTakePartIsSkippedWithoutATrace) {
  StartWith(1);
  for (const char* status : {"..", "OK", "No Response!"}) {
    SCOPED_TRACE(status);
    SetRowStatus(rows[0], status);
    const int before = queue->GetExecutedRows();
    const size_t lines = Log().size();
    queue->Enqueue(opReset, rows[0], 0, {"pw"});
    queue->Enqueue(opFlashFirmware, rows[0], 0, {"pw"});
    queue->RunQueue();
    EXPECT_EQ(queue->GetExecutedRows(), before);
    EXPECT_EQ(Status(1), status);
    EXPECT_EQ(Log().size(), lines);
  }
  EXPECT_EQ(Requests(1), 0);
}

TEST_F(ExecE2E, AbortInTheMiddleLeavesOkRowsAlone) {
  StartWith(3);
  for (TListItem* row : rows) SetRowStatus(row, kStatusTakesPart);
  // Device 1 is done before the pause; 2 and 3 would be restarted after it.
  queue->Enqueue(opReplaceStatus, rows[0], 0, {".....", "OK"});
  queue->Enqueue(opSetRetry, rows[1], 0, {"3"});
  queue->Enqueue(opDelay, nullptr, 150);
  queue->Enqueue(opReset, rows[1], 0, {"pw"});
  queue->Enqueue(opReset, rows[2], 0, {"pw"});
  BeginProgress(form.get(), "Upgrade Firmware", "...");
  QTimer::singleShot(300, form.get(), [] {
    if (ProgressForm) ProgressForm->Close();
  });
  queue->RunQueue();
  EndProgress();
  ASSERT_GE(prompter.Count(), 1u);
  EXPECT_EQ(prompter.Calls()[0].text, "Are you sure to abort the operations?");
  EXPECT_EQ(Status(1), "OK");
  EXPECT_EQ(Status(2), "Aborted!");
  EXPECT_EQ(Status(3), "Aborted!");
  EXPECT_EQ(Cell(2, "Retry"), "0");
  EXPECT_EQ(Requests(2) + Requests(3), 0);
}

}  // namespace
