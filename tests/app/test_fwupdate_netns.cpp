// Set IP and firmware upgrade as the program runs them: HELM broadcast to
// 255.255.255.255 port 64512 and the TFTP server on port 69, between two
// network namespaces of the test's own (root only), with the devices' new
// addresses put on their interface by the simulator.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <memory>

#include "app/CmdExec.h"
#include "app/CmdQueue.h"
#include "app/Main.h"
#include "app/SetIP.h"
#include "helm/TFTPServer.h"
#include "platform/Paths.h"
#include "support/ApSim.h"
#include "support/Fixtures.h"
#include "support/RecordingPrompter.h"

namespace {

TEST(FWUpdateNetns, SetIPThenUpgradeOverBroadcastAndPort69) {
  if (!HaveCommand("python3")) GTEST_SKIP() << "needs python3 for the simulator";
  ApSimLab lab("fwup");
  if (!lab.Ok()) GTEST_SKIP() << lab.Error();
  QJsonArray devices;
  for (int n = 1; n <= 2; ++n) {
    // The devices start at .11 and .12 of the lab's network.
    QJsonObject d = ApSimDevice(n, lab.subnet + "." + std::to_string(10 + n), "255.255.255.0");
    d.insert("restart_time", 0.2);
    devices.append(d);
  }
  ApSim sim;
  std::string error;
  ASSERT_TRUE(sim.Start(lab.SimOptions(devices), &error)) << error;
  // A second address on the console's side of the same network: the first
  // one the system lists is the one the devices are told.
  ASSERT_EQ(RunCommand("ip netns exec " + lab.consoleNs + " ip addr add " + lab.subnet +
                       ".2/24 dev " + lab.consoleIf + " 2>&1"),
            0);
  // A socket belongs to the namespace it was created in, so this must come before the TFTP server
  // and the command queue are made. The simulator has already been started by then.
  ASSERT_TRUE(lab.EnterConsole());

  TempDir dir;
  SetExeDirForTesting(dir.Path());
  ASSERT_TRUE(MakeDirs(dir.Path() + "Config/Temp/"));
  ASSERT_TRUE(MakeDirs(dir.Path() + "firmware/"));
  std::string image;
  // The pattern repeats every 256 bytes. 3000 bytes make five full blocks of 512 and a last one of
  // 440, so this transfer ends on a short block.
  for (int i = 0; i < 3000; ++i) image += static_cast<char>(i * 13);
  WriteText(dir.Path() + "firmware/fw.img", image);
  RecordingPrompter prompter;
  {
    // The form, the server and the queue live in this inner block, so they are gone before the
    // test leaves the console's namespace.
    auto form = std::make_unique<TMainForm>();
    MainForm = form.get();
    form->ExeDir = dir.Path();
    form->HelmSetTimeout = 100;
    form->TimingTolerance = 100;
    form->ConfigFlashUpdateTime = 100;
    form->FWDownloadTime = 1000;
    form->FWFlashUpdateTime = 200;
    // Half a second, as the unit is 10 ms; it still has to outlast the devices' short
    // restart_time.
    form->RebootTime = 50;
    form->TftpServer = new TvTFTPServer();  // port 69, any address
    form->TftpServer->SetTiming(500, 3);
    form->TftpServer->Start("");
    auto queue = std::make_unique<CommandQueue>(nullptr);  // the program's broadcast
    GlobalCommandQueue = queue.get();
    std::vector<TListItem*> rows;
    for (int n = 1; n <= 2; ++n) {
      TListItem* row = form->DeviceListView->AddItem();
      char mac[16];
      std::snprintf(mac, sizeof mac, "00A0C50000%02X", n);
      row->SetSubItems({"KXR-5640AP", mac, lab.subnet + "." + std::to_string(10 + n),
                        "255.255.255.0", "2.0.1", "ap"});
      row->SetImageIndex(0);
      row->SetSelected(true);
      rows.push_back(row);
    }
    const std::string first = lab.subnet + ".50";
    // TB_SetIPClick blocks in its dialog, so the answers come from a timer that fires in the
    // dialog's own loop, when SetIPForm exists. The OK click lets the call return.
    QTimer::singleShot(0, form.get(), [&] {
      SetDialogAddress(SetIPForm, first);
      SetDialogNetmask(SetIPForm, "255.255.255.0");
      SetIPForm->BtnOK->Click();
    });
    form->TB_SetIPClick();
    EXPECT_EQ(GetRowField(rows[0], "Status"), "OK");
    EXPECT_EQ(GetRowField(rows[0], "IP Address"), lab.subnet + ".50");
    // Only the first address is entered; the second device gets the next one, .51.
    EXPECT_EQ(GetRowField(rows[1], "IP Address"), lab.subnet + ".51");

    prompter.AnswerPath(dir.Path() + "firmware/fw.img");
    // The rows now hold the new addresses, so the upgrade succeeds only if the devices really took
    // them over.
    form->TB_FWUpdateClick();
    const std::string md5 =
        QCryptographicHash::hash(QByteArray::fromStdString(image), QCryptographicHash::Md5)
            .toHex()
            .toStdString();
    for (int n = 1; n <= 2; ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(GetRowField(rows[static_cast<size_t>(n - 1)], "Status"), "OK");
      char mac[16];
      std::snprintf(mac, sizeof mac, "00A0C50000%02X", n);
      QJsonArray fetched = sim.State(mac).value("fetched").toArray();
      ASSERT_EQ(fetched.size(), 1);
      EXPECT_EQ(fetched[0].toObject().value("md5").toString().toStdString(), md5);
      // Ties in with the .2 address added above: the devices must have been told the console's
      // first address, not the second.
      EXPECT_EQ(fetched[0].toObject().value("server").toString().toStdString(), lab.consoleIp);
    }
    // The queue goes first, while the form and its rows still exist. The global pointer is cleared
    // before the queue is destroyed, so it does not point at a dead object while the server stops
    // and the form closes.
    queue->Clear();
    GlobalCommandQueue = nullptr;
    queue.reset();
    form->TftpServer->Stop();
    form.reset();
    MainForm = nullptr;
  }
  lab.Leave();
  sim.Stop();
}

}  // namespace
