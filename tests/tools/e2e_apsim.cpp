// End to end: the console's HELM client and TFTP server against the access
// point simulator (tools/apsim), whose codec and TFTP client share no code
// with the console. On loopback (any user) and between two network
// namespaces of the test's own with real broadcast and port 69 (root).
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "helm/HELMClient.h"
#include "helm/HELMVarList.h"
#include "helm/TFTPServer.h"
#include "platform/Paths.h"
#include "platform/UdpSocket.h"
#include "support/ApSim.h"
#include "support/Fixtures.h"

namespace {

constexpr const char* kMacA = "00A0C5000001";
constexpr const char* kMacB = "00A0C5000002";
constexpr const char* kMacC = "00A0C5000003";
constexpr uint32_t kLoopback = 0x7F000001;  // 127.0.0.1
constexpr int kTicks3s = 300;               // ticks of 10 ms
constexpr int64_t kWaitMs = 10000;          // upper bound of every wait for a completion

struct Completion {
  int code = 1;  // 1: not completed yet
  std::string message;
  std::string mac;
  std::vector<std::string> values;  // item values, sub-variables flattened
};

// The callback keeps the raw pointer, so the vector must outlive every completion still to come.
// It appends rather than assigns because one request can complete several times, as a discovery
// does.
TvHELMReplyEvent Record(std::vector<Completion>* out) {
  return [out](TvHELMError* e, TvHELMVarList* list) {
    Completion c{e->Code, e->Message, e->Mac, {}};
    for (int i = 0; i < list->Count(); ++i) {
      const TvHELMVar* v = list->Item(i);
      // A variable with sub-variables adds only their values and none of its own, so indexes into
      // values count the flattened items: in a discovery reply 1 is the model, 2 the MAC and 3 the
      // IP address.
      if (!v->SubVars) {
        c.values.push_back(v->Value);
        continue;
      }
      for (int k = 0; k < v->SubVars->Count(); ++k) c.values.push_back(v->SubVars->Item(k)->Value);
    }
    out->push_back(c);
  };
}

std::string Md5Hex(const std::string& bytes) {
  // toHex gives lower-case digits, and the result is compared as text with the md5 the simulator
  // reports.
  return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Md5)
      .toHex()
      .toStdString();
}

// Sends one request and processes events until its completion.
Completion SendAndWait(TvHELMClient& client, const std::string& mac, const std::string& password,
                       const TvHELMVarList& list, uint8_t command, int timeoutTicks) {
  std::vector<Completion> got;
  client.SendRequest(mac, password, list, command, Record(&got), timeoutTicks);
  ApSim::PumpUntil([&] { return !got.empty(); }, kWaitMs);
  // Without a completion within kWaitMs the code stays 1, which equals none of the codes the tests
  // expect, so the caller's check fails instead of reading an empty vector.
  return got.empty() ? Completion{} : got.front();
}

TvHELMVarList TransferList(const std::string& server, const std::string& name,
                           const std::string& action) {
  // The items are filled by position: server address, file name, action. The tests pass "10" to
  // make the device read the file from the server and "13" to make it write one there.
  TvHELMVarList list(TftpTransferVars);
  list.Item(0)->Value = server;
  list.Item(1)->Value = name;
  list.Item(2)->Value = action;
  return list;
}

// A discovery with a 3 s time-out: every reply, then the time-out completion.
std::vector<Completion> Discover(TvHELMClient& client) {
  std::vector<Completion> got;
  TvHELMVarList list(DiscoveryVars);
  client.SendRequest("FFFFFFFFFFFF", "", list, HelmCommand::Discover, Record(&got), kTicks3s);
  // The number of replies is not known beforehand, so only a time-out as the last entry ends the
  // wait. Three devices give three entries with code 0 and a fourth with -1014.
  ApSim::PumpUntil([&] { return !got.empty() && got.back().code == -1014; }, kWaitMs);
  return got;
}

class ApSimLoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveCommand("python3")) GTEST_SKIP() << "needs python3 for the simulator";
    // The client and the simulator must agree on this port, so it is picked before either is made.
    port = FreeUdpPort();
    ASSERT_NE(port, 0);
    // Only device 2 has a password and a configuration of its own, which the signing and transfer
    // tests rely on; device 1 is addressed with an empty password.
    QJsonObject b = ApSimDevice(2, "127.0.0.3", "255.0.0.0", "pw2");
    b.insert("config", "KXR-5640AP\nssid = hall\n");
    ApSimOptions o;
    o.devices = {ApSimDevice(1, "127.0.0.2", "255.0.0.0"), b,
                 ApSimDevice(3, "127.0.0.4", "255.0.0.0")};
    o.helmPort = port;
    o.hub = "127.0.0.1:" + std::to_string(port);
    // Port 0 lets the system choose a port, which needs no root. The number is read back after
    // Start and handed to the simulator, so the server has to be running before the simulator
    // starts.
    tftp = std::make_unique<TvTFTPServer>(0, kLoopback);
    tftp->SetTiming(500, 3);
    root = dir.Path() + "Config/Temp/";
    ASSERT_TRUE(MakeDirs(root));
    tftp->Start(root);
    o.tftpPort = tftp->Port();
    std::string error;
    ASSERT_TRUE(sim.Start(o, &error)) << error;
    client = std::make_unique<TvHELMClient>(kLoopback, port, port);
  }
  // GoogleTest calls this even when SetUp skipped or failed halfway, so tftp may still be null
  // here.
  void TearDown() override {
    client.reset();
    if (tftp) tftp->Stop();
    sim.Stop();
  }

  uint16_t port = 0;
  // Members are destroyed in reverse order, so the folder outlives the server and the simulator
  // that use files in it.
  TempDir dir;
  std::string root;
  ApSim sim;
  std::unique_ptr<TvTFTPServer> tftp;
  std::unique_ptr<TvHELMClient> client;
};

TEST_F(ApSimLoopbackTest, DiscoveryThroughTheHubListsEveryDevice) {
  std::vector<Completion> got = Discover(*client);
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back().code, -1014);
  std::set<std::string> macs;
  for (size_t i = 0; i + 1 < got.size(); ++i) {
    ASSERT_EQ(got[i].code, 0) << got[i].message;
    // Checked with ASSERT because the lines below index into values.
    ASSERT_EQ(got[i].values.size(), 7u);
    EXPECT_EQ(got[i].values[1], "KXR-5640AP");
    macs.insert(got[i].values[2]);
  }
  EXPECT_EQ(macs, (std::set<std::string>{kMacA, kMacB, kMacC}));
  // The set would hide a device that answered twice; the count of three replies and one time-out
  // does not.
  EXPECT_EQ(got.size(), 4u);
}

TEST_F(ApSimLoopbackTest, GetVersionIsSignedWithTheDevicesPassword) {
  TvHELMVarList version(VersionVars);
  Completion ok = SendAndWait(*client, kMacB, "pw2", version, HelmCommand::Get, kTicks3s);
  EXPECT_EQ(ok.code, 0) << ok.message;
  EXPECT_EQ(ok.values, std::vector<std::string>{"2.0.2"});
  EXPECT_EQ(ok.mac, kMacB);

  // A wrong password ends in its own error, not in the time-out that a dropped reply would give.
  Completion wrong = SendAndWait(*client, kMacB, "pw", version, HelmCommand::Get, kTicks3s);
  EXPECT_EQ(wrong.code, -1011);
  EXPECT_EQ(wrong.message, "(TvHELM) Password Error!");
}

TEST_F(ApSimLoopbackTest, RepliesTheClientMustDrop) {
  // Each fault makes the reply one that the client must not take, so the
  // request ends with the time-out.
  const QJsonObject faults[] = {{{"silent", true}}, {{"wrong_port", true}}, {{"wrong_mac", true}}};
  TvHELMVarList version(VersionVars);
  for (const QJsonObject& f : faults) {
    SCOPED_TRACE(QJsonDocument(f).toJson(QJsonDocument::Compact).toStdString());
    ASSERT_TRUE(sim.SetFaults(kMacA, f, true));
    // 50 ticks are half a second. The time-out is the expected outcome, so each round waits it out
    // in full and a longer one would only slow the test.
    Completion c = SendAndWait(*client, kMacA, "", version, HelmCommand::Get, 50);
    EXPECT_EQ(c.code, -1014) << c.message;
  }
  ASSERT_TRUE(sim.SetFaults(kMacA, QJsonObject{{"result", 6}}, true));
  // A reply with a failing result is well formed, so it is taken and reported as -1027 rather than
  // dropped.
  Completion c = SendAndWait(*client, kMacA, "", version, HelmCommand::Get, kTicks3s);
  EXPECT_EQ(c.code, -1027);
}

TEST_F(ApSimLoopbackTest, DeviceFetchesAndPutsThroughTheConsolesServer) {
  // With TFTP's default blocks of 512 bytes this takes three: 512, 512 and a short one of 476 that
  // ends the transfer.
  std::string image(1500, '\x5a');
  WriteText(root + "00A0C5000002.WR", image);
  ASSERT_TRUE(tftp->Announce("127.0.0.3", "00A0C5000002.WR", TftpDirection::DeviceReads));
  Completion fetch =
      SendAndWait(*client, kMacB, "pw2", TransferList("127.0.0.1", "00A0C5000002.WR", "10"),
                  HelmCommand::Set, 1000);
  EXPECT_EQ(fetch.code, 0) << fetch.message;
  QJsonArray fetched = sim.State(kMacB).value("fetched").toArray();
  ASSERT_FALSE(fetched.isEmpty());
  EXPECT_EQ(fetched.last().toObject().value("md5").toString().toStdString(), Md5Hex(image));

  ASSERT_TRUE(tftp->Announce("127.0.0.3", "00A0C5000002.RD", TftpDirection::DeviceWrites));
  Completion put =
      SendAndWait(*client, kMacB, "pw2", TransferList("127.0.0.1", "00A0C5000002.RD", "13"),
                  HelmCommand::Set, 1000);
  EXPECT_EQ(put.code, 0) << put.message;
  // This is the configuration given to device 2 in SetUp, so the file must have come from the
  // device.
  EXPECT_EQ(ReadText(root + "00A0C5000002.RD"), "KXR-5640AP\nssid = hall\n");

  // Not announced: the server refuses, the device reports the fetch not done.
  Completion refused =
      SendAndWait(*client, kMacB, "pw2", TransferList("127.0.0.1", "00A0C5000002.WR", "10"),
                  HelmCommand::Set, 1000);
  // The file is still in the folder and was fetched once above, so the earlier announcement does
  // not cover a second fetch.
  EXPECT_EQ(refused.code, -1012);
}

// The first end-to-end run in a network: two namespaces of the test's own,
// the console's end in one, three simulated devices in the other.
TEST(ApSimNetnsTest, BroadcastDiscoveryAndFetchOnPort69) {
  if (!HaveCommand("python3")) GTEST_SKIP() << "needs python3 for the simulator";
  ApSimLab lab("e2e");
  if (!lab.Ok()) GTEST_SKIP() << lab.Error();
  QJsonArray devices;
  for (int n = 1; n <= 3; ++n)
    devices.append(ApSimDevice(n, lab.subnet + "." + std::to_string(10 + n), "255.255.255.0"));
  ApSim sim;
  std::string error;
  ASSERT_TRUE(sim.Start(lab.SimOptions(devices), &error)) << error;
  // Must come before the client and the server are made: a socket belongs to the namespace its
  // process is in when the socket is opened.
  ASSERT_TRUE(lab.EnterConsole());

  {
    TvHELMClient client;  // 255.255.255.255:64512, replies from 64512: the program's own
    std::vector<Completion> got = Discover(client);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got.back().code, -1014);
    std::set<std::pair<std::string, std::string>> seen;
    for (size_t i = 0; i < 3; ++i) {
      ASSERT_EQ(got[i].code, 0) << got[i].message;
      // Keeping MAC and address as a pair makes the test fail when two devices swap addresses,
      // which two separate sets would miss.
      seen.insert({got[i].values[2], got[i].values[3]});
    }
    EXPECT_EQ(seen, (std::set<std::pair<std::string, std::string>>{{kMacA, lab.subnet + ".11"},
                                                                   {kMacB, lab.subnet + ".12"},
                                                                   {kMacC, lab.subnet + ".13"}}));
  }

  TempDir dir;
  std::string root = dir.Path() + "Config/Temp/";
  ASSERT_TRUE(MakeDirs(root));
  std::string image;
  // The cast keeps the low eight bits, so i = 37 gives 259 and is stored as 3. Every byte value
  // occurs, NUL and line ends included, and 1200 bytes make two full default blocks and one of
  // 176.
  for (int i = 0; i < 1200; ++i) image += static_cast<char>(i * 7);
  WriteText(root + "fw.img", image);
  TvTFTPServer server;  // port 69, any address, as in the program
  server.SetTiming(500, 3);
  server.Start(root);
  ASSERT_TRUE(server.Announce(lab.subnet + ".12", "fw.img", TftpDirection::DeviceReads));
  {
    // The discovery client went out of scope above, which frees the port that this one, built with
    // the same defaults, binds again.
    TvHELMClient client;
    Completion c = SendAndWait(client, kMacB, "", TransferList(lab.consoleIp, "fw.img", "10"),
                               HelmCommand::Set, 1000);
    EXPECT_EQ(c.code, 0) << c.message;
  }
  QJsonArray fetched = sim.State(kMacB).value("fetched").toArray();
  ASSERT_EQ(fetched.size(), 1);
  EXPECT_EQ(fetched[0].toObject().value("md5").toString().toStdString(), Md5Hex(image));
  // Shows that the device went to the address named in the request.
  EXPECT_EQ(fetched[0].toObject().value("server").toString().toStdString(), lab.consoleIp);
  server.Stop();
}

}  // namespace
