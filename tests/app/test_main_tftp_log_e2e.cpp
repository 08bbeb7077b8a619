// The TFTP lines of the action log end to end: the main window's own server
// callback, a simulated device fetching its ".WR" file (debug mode), and a
// configuration put that the device abandons half-way (any mode).
#include <algorithm>

#include "ExecFixture.h"
#include "app/CmdExec.h"
#include "app/DeviceListLog.h"
#include "platform/UdpSocket.h"

namespace {

const TimeOfDay kLogTime{8, 0, 0, 0};

class TftpLogE2E : public ExecFixture {
 protected:
  void StartDevice() {
    SetLogTimeSource([] { return kLogTime; });
    StartWith(1);
    // The callback as start-up installs it; the server already runs.
    form->StartTftpServer();
    // The peer's next packet is awaited 1 s, not 5 s, so the abandoned put
    // fails quickly.
    form->TftpServer->SetTiming(100, 3);
    local = form->TftpServer->Template().LocalIP;
  }
  void TearDown() override {
    ExecFixture::TearDown();
    SetLogTimeSource({});
  }
  // The log lines that begin "[Tftp] ", without their stamps.
  std::vector<std::string> TftpLines() {
    const std::string stamp = FormatLogStamp(kLogTime, form->DebugMode);
    std::vector<std::string> out;
    for (const std::string& l : Log())
      if (l.compare(0, stamp.size() + 7, stamp + "[Tftp] ") == 0)
        out.push_back(l.substr(stamp.size()));
    return out;
  }
  std::string local;
};

TEST_F(TftpLogE2E, DeviceFetchingItsWrFileGivesTheDebugLines) {
  StartDevice();
  form->DebugMode = true;
  const std::string name = SimMac(1) + ".WR";
  const std::string wr = dir.Path() + "Config/Temp/" + name;
  std::string text = "KXR-5640AP\n";
  while (text.size() < 1300) text += "device_name = \"dev1\"\n";
  WriteText(wr, text);
  SetRowStatus(rows[0], kStatusTakesPart);
  queue->Enqueue(opWriteConfig, rows[0], Ticks(form->ConfigDownloadTime, form->TimingTolerance),
                 {"pw", wr});
  queue->RunQueue();
  const std::string done = "[Tftp] " + local + "/" + name + " put to AP[" + SimIp(1) + "](" +
                           std::to_string(text.size()) + " bytes transferred).";
  ASSERT_TRUE(ApSim::PumpUntil([&] {
    const auto lines = TftpLines();
    return !lines.empty() && lines.back() == "[Tftp] " + SimIp(1) + " Disconnected.";
  })) << testing::PrintToString(TftpLines());
  const std::vector<std::string> lines = TftpLines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.front(), "[Tftp] " + SimIp(1) + " Connected.");
  EXPECT_EQ(lines[1], "[Tftp] Retry=1,512 bytes.") << "the first block went out";
  EXPECT_EQ(std::count(lines.begin(), lines.end(), done), 1) << testing::PrintToString(lines);
  EXPECT_EQ(lines[lines.size() - 2], done);
  for (const std::string& l : lines) EXPECT_EQ(l.find("Error:"), std::string::npos) << l;
}

TEST_F(TftpLogE2E, PutAbandonedByTheDeviceGivesTheTimeoutLineOutsideDebugMode) {
  StartDevice();
  form->DebugMode = false;
  std::string config = "KXR-5640AP\n";
  while (config.size() < 1500) config += "device_name = \"dev1\"\n";
  ASSERT_TRUE(sim.Update(SimMac(1), QJsonObject{{"config", QString::fromStdString(config)}}));
  ASSERT_TRUE(sim.SetFaults(SimMac(1), QJsonObject{{"tftp_stop_after", 1}}));
  const std::string name = SimMac(1) + ".RD";
  const std::string rd = dir.Path() + "Config/Temp/" + name;
  SetRowStatus(rows[0], kStatusTakesPart);
  queue->Enqueue(opReadConfig, rows[0], 150, {"pw", rd});
  queue->RunQueue();
  const std::string error =
      "[Tftp] Error:Timeout! " + local + "/" + name + " Upload from " + SimIp(1);
  ASSERT_TRUE(ApSim::PumpUntil([&] { return !TftpLines().empty(); }))
      << testing::PrintToString(Log());
  EXPECT_EQ(TftpLines(), std::vector<std::string>{error}) << "progress lines only in debug mode";
  EXPECT_FALSE(FileExists(rd)) << "the half-received file is not kept";
}

TEST_F(TftpLogE2E, RefusedRequestWithAForgedNameIsLoggedOnOneLine) {
  StartDevice();
  form->DebugMode = false;
  // A host on the network asks for a name that would end the log line and
  // forge another one: the server refuses it and the log shows it escaped.
  const std::string name = "a\r\n08:00 00'00 [Tftp] forged\x1b[2J";
  std::string request("\0\1", 2);
  request += name;
  request += std::string("\0octet\0", 7);
  UdpSocket peer;
  std::string error;
  ASSERT_TRUE(peer.Open(kLoopback, 0, false, &error)) << error;
  ASSERT_TRUE(
      peer.SendTo(request.data(), request.size(), kLoopback, form->TftpServer->Port(), &error))
      << error;
  const std::string line = "[Tftp] Error:Access violation! " + local +
                           "/a\\r\\n08:00 00'00 [Tftp] forged\\x1B[2J Download to 127.0.0.1";
  ASSERT_TRUE(ApSim::PumpUntil([&] { return !TftpLines().empty(); }, 5000));
  EXPECT_EQ(TftpLines(), std::vector<std::string>{line});
  EXPECT_EQ(Log().size(), 1u) << "one line, no forged one";
}

}  // namespace
