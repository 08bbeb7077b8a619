// The firmware upgrade driver against simulated devices on loopback: ten
// devices fetch the image over TFTP (the simulator compares its checksum),
// flash it and restart; refusals before anything is queued; devices that
// fail or lie on no local network; an abort in the middle; the reboot pause
// ended by an abort or a close, and a close that is one operation.
#include <QCryptographicHash>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "ExecFixture.h"
#include "app/CmdExec.h"
#include "app/progress.h"
#include "platform/Clock.h"
#include "platform/Wait.h"

namespace {

// Checks pred, then handles events for 5 ms, until it holds or the time is up. The last call
// catches a condition that came true during the final pump, so pred runs repeatedly and must not
// have side effects.
bool PumpUntilTrue(const std::function<bool()>& pred, int64_t timeoutMs) {
  const int64_t end = TickCount() + timeoutMs;
  while (!pred() && TickCount() < end) PumpFor(5);
  return pred();
}

// Lower-case hex, the form in which the simulator's "md5" values are compared.
std::string Md5Hex(const std::string& bytes) {
  return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Md5)
      .toHex()
      .toStdString();
}

class FWUpdateE2E : public ExecFixture {
 protected:
  // Writes a repeatable image and scripts its path as the answer to the file dialog, so it has to
  // run before the upgrade is clicked.
  std::string MakeImage(size_t size) {
    std::string image(size, '\0');
    uint32_t x = 12345;
    for (char& c : image) {
      x = x * 1103515245u + 12345u;
      // The top byte is taken because the low byte of this generator repeats every 256 steps.
      // Every 512-byte block would then be the same, and swapped blocks would leave the checksum
      // unchanged.
      c = static_cast<char>(x >> 24);
    }
    const std::string path = dir.Path() + "firmware/fw 1.img";
    WriteText(path, image);
    prompter.AnswerPath(path);
    return image;
  }
  int Events(int n, const char* kind) {
    int count = 0;
    for (const QJsonValue& e : sim.Events(0, SimMac(n)))
      if (e.toObject().value("kind").toString() == kind) ++count;
    return count;
  }
};

TEST_F(FWUpdateE2E, TenDevicesFetchFlashAndRestart) {
  StartWith(10);
  // 66048 bytes are exactly 129 blocks of 512. TFTP ends a file with a block shorter than 512, so
  // the server must still send an empty block 130.
  const std::string image = MakeImage(64 * 1024 + 512);  // ends on a full block
  CurrentCountryId = "eu";
  // One row starts with another country's mark, to show that a new upgrade replaces it with
  // "Updated:eu".
  SetRowField(rows[3], "F/W Version", "Updated:us");
  form->TB_FWUpdateClick();
  ASSERT_GE(prompter.Count(), 2u);
  EXPECT_EQ(prompter.Calls()[0].kind, RecordingPrompter::kOpenFile);
  EXPECT_EQ(prompter.Calls()[0].caption, "Select firmware image file");
  EXPECT_EQ(prompter.Calls()[0].initialDir, dir.Path() + "firmware");
  EXPECT_EQ(prompter.Calls()[1].text,
            "Start to upgrade firmware? Wireless AP's password will be reset to default value.");
  EXPECT_EQ(prompter.Calls()[1].caption, "Upgrade firmware");
  // The mask keeps only the button bits, so the icon flags of the question do not matter here.
  EXPECT_EQ(prompter.Calls()[1].flags & MB_BUTTONMASK, MB_OKCANCEL);
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Status(n), "OK");
    EXPECT_EQ(Cell(n, "Action"), "Update F/W");
    EXPECT_EQ(Cell(n, "F/W Version"), "Updated:eu");
    QJsonObject state = sim.State(SimMac(n));
    QJsonArray fetched = state.value("fetched").toArray();
    // Exactly one fetch: a retried request would show up as a second entry. The assertion also
    // guards the access to element 0 below.
    ASSERT_EQ(fetched.size(), 1);
    EXPECT_EQ(fetched[0].toObject().value("name").toString().toStdString(), "fw 1.img");
    EXPECT_EQ(fetched[0].toObject().value("md5").toString().toStdString(), Md5Hex(image));
    QJsonArray flashed = state.value("flashed").toArray();
    ASSERT_EQ(flashed.size(), 1);
    EXPECT_EQ(flashed[0].toObject().value("kind").toString(), "firmware");
    EXPECT_EQ(state.value("firmware").toString(), "3.0.0");
    EXPECT_EQ(Events(n, "restart"), 1);
    EXPECT_TRUE(LogHas(SimMac(n) + " Update F/W OK."));
  }
  EXPECT_EQ(ProgressForm, nullptr);
  // The server's root follows the folder of the picked file, without a trailing slash.
  EXPECT_EQ(queue->TftpRoot, dir.Path() + "firmware");
}

TEST_F(FWUpdateE2E, RefusedBeforeAnythingIsQueued) {
  StartWith(2);
  // Nothing selected.
  for (TListItem* row : rows) row->SetSelected(false);
  form->TB_FWUpdateClick();
  ASSERT_EQ(prompter.Count(), 1u);
  EXPECT_EQ(prompter.Last().text, "No device selected!");
  // An absent device among the selection: no dialog.
  for (TListItem* row : rows) row->SetSelected(true);
  // Image index 1 marks the row as absent and 0 as present. One absent row is enough to refuse the
  // whole selection.
  rows[1]->SetImageIndex(1);
  form->TB_FWUpdateClick();
  ASSERT_EQ(prompter.Count(), 2u);
  EXPECT_EQ(prompter.Last().text, "Not all the selected AP existed");
  EXPECT_EQ(prompter.Last().caption, "FWUpdate");
  // The dialog cancelled, then the question answered Cancel.
  rows[1]->SetImageIndex(0);
  // Answers are scripted before the click, since the click runs through its dialogs before it
  // returns.
  prompter.CancelDialog();
  form->TB_FWUpdateClick();
  EXPECT_EQ(prompter.Count(), 3u);
  prompter.AnswerPath(dir.Path() + "firmware/x.img");
  prompter.Answer(IDCANCEL);
  form->TB_FWUpdateClick();
  // The count runs on through the whole test: the cancelled dialog made it 3, and this run adds
  // two, the dialog and the question.
  EXPECT_EQ(prompter.Count(), 5u);
  EXPECT_EQ(Cell(1, "Status"), "Unknown Field!") << "rows untouched";
  EXPECT_TRUE(queue->IsEmpty());
  EXPECT_EQ(Requests(1) + Requests(2), 0);
}

TEST_F(FWUpdateE2E, FailedDevicesAreNotRestarted) {
  // Both devices answer the "set" request with result 2, so the upgrade stops at the request to
  // fetch the image.
  StartWith(2, {{1, QJsonObject{{"result", 2}, {"result_on", QJsonArray{"set"}}}},
                {2, QJsonObject{{"result", 2}, {"result_on", QJsonArray{"set"}}}}});
  MakeImage(2000);
  // A failure turns an "Updated:" mark into "Unknown", while the plain version 2.0.1 of the second
  // row stays as it was.
  SetRowField(rows[0], "F/W Version", "Updated:eu");
  form->TB_FWUpdateClick();
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Status(n), "Not Done!");
    EXPECT_EQ(Requests(n), 1) << "only the fetch request; no flash, no restart";
  }
  EXPECT_EQ(Cell(1, "F/W Version"), "Unknown");
  EXPECT_EQ(Cell(2, "F/W Version"), "2.0.1");
  EXPECT_TRUE(queue->IsEmpty());
}

TEST_F(FWUpdateE2E, DeviceOnNoLocalNetworkIsLeftOut) {
  StartWith(2, {}, false);
  // The rows are added by hand so that the second can carry an address outside the host's
  // networks.
  AddRow(1);
  TListItem* far = AddRow(2, "198.51.100.9", "255.255.255.0");
  // A host with an interface in that network would have a server address to offer, and the device
  // would not be left out.
  if (!LocalServerAddress(far).empty()) GTEST_SKIP() << "this host has 198.51.100.0/24";
  MakeImage(1500);
  form->TB_FWUpdateClick();
  EXPECT_EQ(Status(1), "OK");
  EXPECT_EQ(Status(2), "Invalid IP!");
  EXPECT_EQ(Requests(2), 0);
}

TEST_F(FWUpdateE2E, AbortWhileTheSecondDeviceFetches) {
  // The late ACK holds the second device in its fetch long enough for the 10 ms poll to see it.
  StartWith(3, {{2, QJsonObject{{"late_ack", 1.5}}}});
  MakeImage(1500);
  QTimer poll;
  poll.setInterval(10);
  // The poll ticks in the event loop that the upgrade runs while it waits. ProgressForm is tested
  // first because it is null outside an operation, and the timer stops before Close() so that no
  // later tick can close again.
  QObject::connect(&poll, &QTimer::timeout, form.get(), [&] {
    if (ProgressForm && Cell(2, "Action") == "Update F/W:1" && Status(2) == "..") {
      poll.stop();
      ProgressForm->Close();
    }
  });
  poll.start();
  form->TB_FWUpdateClick();
  EXPECT_EQ(prompter.Last().text, "Are you sure to abort the operations?");
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    // The first device had its turn before the abort, yet it is marked like the others and not
    // restarted: the abort covers the whole batch.
    EXPECT_EQ(Status(n), "Aborted!");
    EXPECT_EQ(Cell(n, "Retry"), "0");
    EXPECT_EQ(Events(n, "restart"), 0);
  }
  EXPECT_EQ(Requests(3), 0);
  EXPECT_EQ(ProgressForm, nullptr);
}

// The reboot pause (opDelay) of an upgrade: ends with an abort or a close
// of the main window, not 50 s later.
class RebootPause : public FWUpdateE2E {
 protected:
  // Prepares the upgrade without starting it. A test must set onPause before it clicks, because
  // the poll calls it without a check and an empty std::function throws.
  void SetUp() override {
    StartWith(2);
    if (IsSkipped()) return;
    form->RebootTime = 5000;  // 50 s, the default
    MakeImage(1500);
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, form.get(), [this] {
      // The pause runs once the command after it heads the queue.
      const Command* next = queue->Peek(0);
      // The running command has already left the queue, so Peek(0) shows the one after it. The
      // count of 4 belongs to a queue for two devices; with other devices or commands the poll
      // would miss the pause.
      if (ProgressForm && next && next->Op == opReplaceStatus && queue->Count() == 4) {
        poll.stop();
        // Taken before the action, so the measured time includes the whole way out of the pause.
        // It stays 0 if the pause was never seen, which the tests check first.
        endedAt = TickCount();
        onPause();
      }
    });
    poll.start();
  }
  QTimer poll;
  std::function<void()> onPause;
  int64_t endedAt = 0;
};

TEST_F(RebootPause, AbortEndsThePauseAtOnce) {
  onPause = [] { ProgressForm->Close(); };
  form->TB_FWUpdateClick();
  const int64_t returned = TickCount();
  ASSERT_NE(endedAt, 0) << "the pause never came";
  // One second is far below the 50 s pause, so a pause that ran to its end cannot pass.
  EXPECT_LT(returned - endedAt, 1000);
  EXPECT_EQ(prompter.Last().text, "Are you sure to abort the operations?");
  EXPECT_TRUE(queue->IsEmpty());
  EXPECT_EQ(ProgressForm, nullptr);
}

TEST_F(RebootPause, MainWindowCloseEndsThePauseAndCloses) {
  std::vector<std::string> steps;
  StartupTrace old = SetStartupTrace([&](const std::string& step) { steps.push_back(step); });
  form->InstallCloseRules();
  form->Show();
  // The close comes from inside the upgrade's own handler, while TB_FWUpdateClick is still on the
  // stack.
  onPause = [this] { form->Close(); };
  form->TB_FWUpdateClick();
  const int64_t returned = TickCount();
  ASSERT_NE(endedAt, 0) << "the pause never came";
  EXPECT_LT(returned - endedAt, 1000);
  EXPECT_TRUE(queue->IsEmpty());
  // The close waits for the operation's handler to return, then runs once.
  EXPECT_TRUE(PumpUntilTrue([&] { return !form->isVisible(); }, 5000));
  SetStartupTrace(old);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "Close:SaveDeviceList"), 1);
  EXPECT_TRUE(form->Closing);
}

TEST(MainWindowClose, SecondCloseAndOperationsWaitForTheFirst) {
  // While the close waits for a transfer to end, the window stays live:
  // a second close and the operation buttons do nothing.
  TempDir dir;
  SetExeDirForTesting(dir.Path());
  ASSERT_TRUE(MakeDirs(dir.Path() + "Config/Temp/"));
  RecordingPrompter prompter;
  auto form = std::make_unique<TMainForm>();
  MainForm = form.get();
  form->ExeDir = dir.Path();
  form->Timer1->SetEnabled(false);
  form->CreateCommandQueue();  // the queue and the close rules of the program
  // Port 0 lets the system pick a free port on loopback, which Port() reports afterwards; port 69
  // would need privileges.
  form->TftpServer = new TvTFTPServer(0, 0x7F000001);
  form->TftpServer->SetTiming(500, 3);
  form->TftpServer->Start("");
  WriteText(dir.Path() + "Config/Temp/open.bin", "x");
  ASSERT_TRUE(form->TftpServer->Announce("127.0.0.1", "open.bin", TftpDirection::DeviceReads));
  TListItem* row = form->DeviceListView->AddItem();
  row->SetSubItems({"KXR-5640AP", "00A0C5000001", "127.0.0.2", "255.0.0.0", "1.0", "ap"});
  row->SetSelected(true);
  form->Show();

  // A peer takes DATA 1 of the file and holds back its ACK.
  UdpSocket peer;
  std::string error;
  ASSERT_TRUE(peer.Open(0x7F000001, 0, false, &error)) << error;
  uint16_t sessionPort = 0;
  // A TFTP server answers each request from a port of its own for that session, and the ACK has to
  // go there. A value other than 0 also tells that DATA 1 has arrived.
  peer.OnDatagram = [&](const UdpDatagram& d) { sessionPort = d.fromPort; };
  // The length is given because the packet contains zero bytes: 2 for the opcode, 8 + 1 for the
  // name and 5 + 1 for the mode make 17.
  const std::string rrq = std::string("\0\1open.bin\0octet\0", 17);
  peer.SendTo(rrq.data(), rrq.size(), 0x7F000001, form->TftpServer->Port(), nullptr);
  ASSERT_TRUE(PumpUntilTrue([&] { return sessionPort != 0; }, 5000));

  std::vector<std::string> steps;
  StartupTrace old = SetStartupTrace([&](const std::string& step) { steps.push_back(step); });
  bool tried = false;
  // Fires inside the first Close(), which keeps handling events while it waits for the transfer.
  QTimer::singleShot(200, form.get(), [&] {
    tried = true;
    EXPECT_TRUE(OperationRunning()) << "the close is an operation";
    form->Close();
    form->TB_DiscoverClick();
    form->TB_SetIPClick();
    form->TB_FWUpdateClick();
    // Sent last, as it releases the first close. The file is one byte long, so DATA 1 is also its
    // last block and this ACK of block 1 ends the transfer.
    const std::string ack("\0\4\0\1", 4);
    peer.SendTo(ack.data(), ack.size(), 0x7F000001, sessionPort, nullptr);
  });
  // Returns only after the transfer has ended, so the timer above has run by then.
  form->Close();
  SetStartupTrace(old);
  EXPECT_TRUE(tried);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "Close:SaveDeviceList"), 1);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "Close:StopTftpServer"), 1);
  EXPECT_EQ(prompter.Count(), 0u) << "nothing started: " << prompter.Texts().front();
  EXPECT_FALSE(form->isVisible());
  PumpFor(50);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "Close:SaveDeviceList"), 1)
      << "no close deferred to after the first";
  delete GlobalCommandQueue;
  GlobalCommandQueue = nullptr;
  form.reset();
  MainForm = nullptr;
}

}  // namespace
