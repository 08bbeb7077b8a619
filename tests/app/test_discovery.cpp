// Discovery, the presence probe and the saved device list end to end: the
// whole main window against the access point simulator on loopback (and,
// as root, between network namespaces of the test's own with real
// broadcast), the presence reply walk, and closing the window while an
// operation runs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "app/AppTerminate.h"
#include "app/CmdQueue.h"
#include "app/Discovery.h"
#include "app/Main.h"
#include "app/ProgramEnv.h"
#include "app/Startup.h"
#include "helm/HELMBind.h"
#include "platform/Clock.h"
#include "platform/DeviceListXml.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "platform/UdpSocket.h"
#include "support/ApSim.h"
#include "support/Fixtures.h"
#include "support/RecordingPrompter.h"
#include "ui/Application.h"
#include "ui/Prompter.h"

namespace {

constexpr uint32_t kLoopback = 0x7F000001;  // 127.0.0.1
// An upper limit for waits on a condition, not a fixed delay. Where a test wants a fixed delay it
// pumps on a condition that is false throughout.
constexpr int64_t kWaitMs = 10000;

// Sorted, because replies may come in any order. Duplicates are kept, so a device listed twice
// shows up as an extra entry.
std::vector<std::string> ListedMacs() {
  std::vector<std::string> macs;
  for (int i = 0; i < MainForm->DeviceListView->ItemCount(); ++i)
    macs.push_back(GetRowField(MainForm->DeviceListView->Item(i), "Mac Address"));
  std::sort(macs.begin(), macs.end());
  return macs;
}

// Looks at all rows, selected or not, whereas FindRowByMac sees selected ones only. Returns null
// if no row has the address.
TListItem* RowOf(const std::string& mac) {
  for (int i = 0; i < MainForm->DeviceListView->ItemCount(); ++i) {
    TListItem* row = MainForm->DeviceListView->Item(i);
    if (GetRowField(row, "Mac Address") == mac) return row;
  }
  return nullptr;
}

std::string LastLogLine() {
  TListBox* log = MainForm->MO_ActionMessage;
  return log->Count() == 0 ? "" : log->Item(log->Count() - 1);
}

// Adds 1 for each request event from any device, starting at event number `since`. It counts what
// reached the simulator, so a request still under way is not in it yet.
int RequestsSeen(ApSim& sim, int since) {
  int n = 0;
  for (const auto& e : sim.Events(since)) n += e.toObject()["kind"].toString() == "request";
  return n;
}

class DiscoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The saved list "deviceinfo.xml" is looked for in this folder, so each test starts without
    // one and writes into its own temporary folder.
    SetExeDirForTesting(dir.Path());
    ResetTerminateForTesting();
    Application().SetTitle(kApplicationTitle);
    InstallExceptionDisplay();
  }
  // The forms go first, while the trace, the endpoints and the folder are still the test's own.
  // The trace must be cleared after that, since its callback writes into this fixture's `order`.
  void TearDown() override {
    if (MainForm) DestroyProgramForms();
    SetStartupTrace({});
    SetEndpointsForTesting(ProgramEndpoints());
    SetExeDirForTesting("");
  }

  // Devices 1 to 4 on 127.0.0.2 to .5; device 2 answers every request
  // twice and device 3 is of another model.
  void StartSim(bool loopbackEndpoints = true) {
    // A skip returns from this helper alone, which is why the tests ask IsSkipped() straight after
    // calling it.
    if (!HaveCommand("python3")) GTEST_SKIP() << "needs python3 for the simulator";
    const uint16_t port = FreeUdpPort();
    ASSERT_NE(port, 0);
    QJsonObject twice = ApSimDevice(2, "127.0.0.3", "255.0.0.0");
    twice.insert("faults", QJsonObject{{"duplicate", 1}});
    QJsonObject other = ApSimDevice(3, "127.0.0.4", "255.0.0.0");
    other.insert("model", "KXR-1000");
    ApSimOptions o;
    o.devices = {ApSimDevice(1, "127.0.0.2", "255.0.0.0"), twice, other,
                 ApSimDevice(4, "127.0.0.5", "255.0.0.0")};
    o.helmPort = port;
    std::string error;
    ASSERT_TRUE(sim.Start(o, &error)) << error;
    if (!loopbackEndpoints) return;
    ProgramEndpoints e;
    e.HelmAddress = "127.0.0.1";
    e.HelmPort = port;
    e.TftpPort = 0;
    SetEndpointsForTesting(e);
  }

  void CreateForms() {
    // Changes the TFTP port alone and keeps the other endpoints, so the namespace test still
    // broadcasts as the program does.
    if (Endpoints().TftpPort != 0) {
      ProgramEndpoints e = Endpoints();
      e.TftpPort = 0;  // never the machine's port 69
      SetEndpointsForTesting(e);
    }
    CreateProgramForms();
    ASSERT_NE(MainForm, nullptr);
    // The periodic refresh would send probes and write log lines in the middle of a test; tests
    // that want it call Timer1Timer themselves.
    MainForm->Timer1->SetEnabled(false);
    MainForm->DiscoveryTimeout = 150;  // ticks: one slice of 1.5 s, waited out as 1 s
    MainForm->DiscoveryRetry = 1;
    MainForm->Filter = true;
  }

  void Discover() {
    MainForm->TB_DiscoverClick();
    // The last slice's time-out completion follows the handler's wait.
    ApSim::PumpUntil([] { return MainForm->DiscoveryTable->PendingCount == 0; }, kWaitMs);
  }

  // Reads the traced steps, so it can turn true only in a test that has set a startup trace that
  // fills `order`.
  bool Closed() const {
    return std::find(order.begin(), order.end(), "Close:ProgressForm") != order.end();
  }

  TempDir dir;
  RecordingPrompter prompter;
  ApSim sim;
  std::vector<std::string> order;  // steps traced; outlives the forms
};

TEST_F(DiscoveryTest, ListsEveryDeviceOnceAndTheFilterDropsOtherModels) {
  StartSim();
  if (IsSkipped()) return;
  CreateForms();
  // The stale log line and status text must both be gone after the discovery: the log is compared
  // as a whole and the status must be empty.
  MainForm->MO_ActionMessage->AddItem("an old line");
  MainForm->StatusBar->SetSimpleText("old status");
  MainForm->Filter = false;
  // Drawing a row blanks its caption; without the hook the caption keeps the
  // product code that the reply carried.
  MainForm->DeviceListView->OnCustomDrawItem = nullptr;
  const int since = sim.NextEvent();
  Discover();
  EXPECT_EQ(ListedMacs(), (std::vector<std::string>{"00A0C5000001", "00A0C5000002", "00A0C5000003",
                                                    "00A0C5000004"}));
  EXPECT_EQ(MainForm->MO_ActionMessage->Items(),
            (std::vector<std::string>{"4 device(s) discovered."}));
  EXPECT_EQ(MainForm->StatusBar->SimpleText(), "");
  EXPECT_EQ(ProgressForm, nullptr);
  int copies = 0;
  for (const auto& e : sim.Events(since, "00A0C5000002")) {
    if (e.toObject()["kind"].toString() == "reply") copies += e.toObject()["copies"].toInt();
  }
  EXPECT_GE(copies, 2) << "device 2 did answer twice";

  TListItem* row = RowOf("00A0C5000001");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Caption(), "1");
  // Six cells: discovery fills in what the device reported and adds no action, status or retry
  // cells.
  EXPECT_EQ(row->SubItems(), (std::vector<std::string>{"KXR-5640AP", "00A0C5000001", "127.0.0.2",
                                                       "255.0.0.0", "2.0.1", "ap-1"}));
  EXPECT_EQ(row->ImageIndex(), 0);

  // The second run has to start from an empty list, or device 3, of model KXR-1000, would still be
  // there. With two tries each device may answer more often, yet it is listed once.
  MainForm->Filter = true;
  MainForm->DiscoveryRetry = 2;
  Discover();
  EXPECT_EQ(ListedMacs(),
            (std::vector<std::string>{"00A0C5000001", "00A0C5000002", "00A0C5000004"}));
  EXPECT_EQ(LastLogLine(), "3 device(s) discovered.");
  EXPECT_EQ(MainForm->DiscoveryTable->Request.FilterExpression, "$0.1=KXR-5640AP");
}

TEST_F(DiscoveryTest, NoTimeSendsNothingAndNoRetriesOnlyWait) {
  StartSim();
  if (IsSkipped()) return;
  CreateForms();
  int since = sim.NextEvent();
  MainForm->DiscoveryTimeout = 0;
  const int64_t start = TickCount();
  MainForm->TB_DiscoverClick();
  EXPECT_LT(TickCount() - start, 500);
  EXPECT_EQ(LastLogLine(), "0 device(s) discovered.");

  // 100 ticks are one second. With no retries nothing is sent, but the wait remains.
  MainForm->DiscoveryTimeout = 100;
  MainForm->DiscoveryRetry = 0;
  const int64_t start2 = TickCount();
  MainForm->TB_DiscoverClick();
  EXPECT_GE(TickCount() - start2, 1000) << "the discovery time is still waited out";
  EXPECT_EQ(LastLogLine(), "0 device(s) discovered.");
  // Gives a stray request time to reach the simulator before counting. `since` was taken before
  // the first run, so the count of 0 covers both.
  ApSim::PumpUntil([] { return false; }, 200);
  EXPECT_EQ(RequestsSeen(sim, since), 0);
}

// The discovery time comes from "system.ini" in ticks: a value that an int
// cannot hold is the longest discovery, not an undefined conversion that
// may end it at once; a negative or non-numeric one is no discovery.
TEST_F(DiscoveryTest, DiscoveryTimeBeyondAnIntIsTheLongestOne) {
  StartSim();
  if (IsSkipped()) return;
  CreateForms();
  const int since = sim.NextEvent();
  // Not-a-number is a case of its own because it compares false with everything, so a test for
  // "below zero" would not catch it.
  for (float none : {-5.0f, std::numeric_limits<float>::quiet_NaN()}) {
    MainForm->DiscoveryTimeout = none;
    const int64_t start = TickCount();
    MainForm->TB_DiscoverClick();
    EXPECT_LT(TickCount() - start, 500);
    EXPECT_EQ(LastLogLine(), "0 device(s) discovered.");
  }
  ApSim::PumpUntil([] { return false; }, 200);
  EXPECT_EQ(RequestsSeen(sim, since), 0);

  MainForm->DiscoveryTimeout = 1e12f;  // ticks: far beyond an int
  // Set before the click, which blocks. The bounds below allow for timer slack: the run must last
  // at least 400 ms, so it did not end at once, and less than 3000 ms, so the abort ended it.
  QTimer::singleShot(500, MainForm, [] { AbortRunningOperation(); });
  const int64_t start = TickCount();
  MainForm->TB_DiscoverClick();
  EXPECT_GE(TickCount() - start, 400) << "the discovery ran until it was ended";
  EXPECT_LT(TickCount() - start, 3000);
  EXPECT_TRUE(ApSim::PumpUntil([&] { return RequestsSeen(sim, since) > 0; }, kWaitMs));
}

TEST_F(DiscoveryTest, PresenceReplyMarksRowsPresentOrAbsent) {
  StartSim();
  if (IsSkipped()) return;
  CreateForms();
  // All four devices are wanted, the one of another model too.
  MainForm->Filter = false;
  Discover();
  ASSERT_EQ(ListedMacs().size(), 4u);
  TListItem* present = RowOf("00A0C5000001");
  TListItem* impostor = RowOf("00A0C5000002");
  TListItem* silent = RowOf("00A0C5000004");
  // Marked absent beforehand, so the change to 0 can only come from the refresh. Device 2 starts
  // as present and has to turn absent, because it now answers with a MAC address that is not its
  // row's.
  present->SetImageIndex(1);
  ASSERT_TRUE(sim.SetFaults("00A0C5000002", QJsonObject{{"wrong_mac", true}}));
  ASSERT_TRUE(sim.SetFaults("00A0C5000004", QJsonObject{{"silent", true}}));
  const int since = sim.NextEvent();
  MainForm->TB_RefreshClick();
  EXPECT_TRUE(ApSim::PumpUntil(
      [&] { return present->ImageIndex() == 0 && impostor->ImageIndex() == 1; }, kWaitMs));
  // Proves that the probe did reach the silent device; without this its unchanged image could also
  // mean that it was never asked.
  EXPECT_FALSE(sim.WaitEvent("ignored", "00A0C5000004", since).isEmpty());
  ApSim::PumpUntil([] { return false; }, 200);
  EXPECT_EQ(silent->ImageIndex(), 0) << "it answers the ping; silence alone changes nothing";

  bool probeSeen = false;
  for (const auto& e : sim.Events(since, "00A0C5000001")) {
    const QJsonObject o = e.toObject();
    if (o["kind"].toString() == "request" && o["probe"].toBool()) probeSeen = true;
  }
  EXPECT_TRUE(probeSeen) << "the probe went to the device's own address";

  // The timer is disabled, so its handler is called by hand. It must log a start and an end line;
  // only the wording is checked, since other text may stand before it.
  MainForm->Timer1Timer();
  const auto lines = MainForm->MO_ActionMessage->Items();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[lines.size() - 2].find("Start refresh........"), std::string::npos);
  const std::string end = "End refresh.........";
  EXPECT_EQ(lines.back().substr(lines.back().size() - end.size()), end);
}

TEST_F(DiscoveryTest, PresenceProbeBytesAndTheReplyWalk) {
  CreateForms();
  const std::string& probe = PresenceProbe();
  ASSERT_EQ(probe.size(), 36u);
  // The length is passed because the literal contains zero bytes, at the first of which a plain C
  // string would end. Bytes 12 to 27 of the probe are left unchecked.
  const std::string fixedHead("\x09\x2B\x13\x38\x01\x07\x00\x24\x00\x00\x10\x00", 12);
  EXPECT_EQ(probe.substr(0, 12), fixedHead);
  EXPECT_EQ(probe.substr(28), std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x01\x00", 8));

  TListView* list = MainForm->DeviceListView;
  TListItem* row = list->AddItem();
  row->SetSubItems({"KXR-5640AP", "00A0C5000001", "10.9.8.7", "255.0.0.0", "1", "n"});
  const std::string head = std::string(probe.data(), 36);
  const std::string mac1("\x02\x00\x09\x00\xA0\xC5\x00\x00\x01", 9);
  const std::string mac2("\x02\x00\x09\x00\xA0\xC5\x00\x00\x02", 9);
  const std::string ip("\x03\x00\x07\x0A\x09\x08\x07", 7);
  const std::string vendor("\xEB\x00\x05\x00\x01", 5);  // id 235, stepped by its length
  const struct {
    const char* name;
    std::string datagram;
    uint32_t from;
    int image;  // expected, from 5 before
  } kCases[] = {
      {"matching MAC", head + mac1, 0x0A090807, 0},
      {"other MAC", head + mac2, 0x0A090807, 1},
      {"IP and high id stepped over", head + ip + vendor + mac1, 0x0A090807, 0},
      {"another sender", head + mac1, 0x0A090808, 5},
      {"header only", head, 0x0A090807, 5},
      {"no magic", "\x09\x2B\x13\x39" + head.substr(4) + mac1, 0x0A090807, 5},
      {"MAC element cut short", head + mac1.substr(0, 8), 0x0A090807, 5},
      {"length below 3 stops", head + std::string("\x10\x00\x02", 3) + mac1, 0x0A090807, 5},
      {"length past the end", head + std::string("\x10\x01\x00", 3) + mac1, 0x0A090807, 5},
      {"id 3 stepped as 7", head + std::string("\x03\x00\x04\x01", 4) + "xxx" + mac2, 0x0A090807,
       1},
  };
  // The datagrams go straight to the receive handler, with no socket or waiting involved. An image
  // of 5 is neither present (0) nor absent (1), so a 5 afterwards shows that the reply was dropped
  // without touching the row.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    row->SetImageIndex(5);
    UdpDatagram d;
    d.data.assign(c.datagram.begin(), c.datagram.end());
    // Equal to the data's size, which presents the datagram as received whole.
    d.trueSize = d.data.size();
    d.fromAddr = c.from;
    d.fromPort = 1234;
    MainForm->NMUDP1DataReceived(d);
    EXPECT_EQ(row->ImageIndex(), c.image);
  }
}

TEST_F(DiscoveryTest, SavedListSurvivesCloseAndStart) {
  StartSim();
  if (IsSkipped()) return;
  CreateForms();
  std::string high;
  // The 96 byte values from 0xA0 to 0xFF, used as a device name that must come back byte for byte.
  // The other rows cover markup characters and empty cells.
  for (int c = 0xA0; c <= 0xFF; ++c) high += static_cast<char>(c);
  const std::vector<std::vector<std::string>> saved = {
      {"KXR-5640AP", "00A0C5000001", "127.0.0.2", "255.0.0.0", "2.0.1", "<lobby> & \"hall\""},
      {"KXR-5640AP", "00A0C5000009", "127.0.0.3", "255.0.0.0", "2.0.2eu", high},
      {"KXR-5640AP", "00A0C5000004", "127.0.0.5", "255.0.0.0", "", ""},
  };
  for (const auto& cells : saved) {
    TListItem* row = MainForm->DeviceListView->AddItem();
    row->SetCaption("1");
    row->SetSubItems(cells);
    // Adds the three operation cells. The comparison with six cells after the restart shows that
    // they are not saved.
    SetRowStatus(row, "OK");
  }
  MainForm->Close();
  const std::string path = dir.File("deviceinfo.xml");
  ASSERT_TRUE(FileExists(path));
  if (HaveCommand("xmllint")) {
    std::string out;
    EXPECT_EQ(RunCommand("xmllint --noout '" + path + "' 2>&1", &out), 0) << out;
  }
  // Destroying the forms and creating them again stands for a program restart; the file is all
  // that carries the list across.
  DestroyProgramForms();

  CreateForms();
  TListView* list = MainForm->DeviceListView;
  ASSERT_EQ(list->ItemCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list->Item(i)->SubItems(), saved[static_cast<size_t>(i)]) << "row " << i;
    EXPECT_EQ(list->Item(i)->Caption(), "");
  }
  // Row 2 names device 2's address with another MAC: its reply marks it absent.
  EXPECT_TRUE(ApSim::PumpUntil(
      [&] { return list->Item(0)->ImageIndex() == 0 && list->Item(1)->ImageIndex() == 1; },
      kWaitMs));
  EXPECT_EQ(list->Item(2)->ImageIndex(), 0);

  // The earlier close left a file with three rows, so its absence after this one shows that it was
  // deleted.
  list->Clear();
  MainForm->Close();
  EXPECT_FALSE(FileExists(path)) << "an empty list deletes the file";
}

TEST_F(DiscoveryTest, ListThatFailedToLoadIsNeitherReplacedNorDeleted) {
  const std::string path = dir.File("deviceinfo.xml");
  // A cut-short file, and files whose entities would carry text in or drop
  // it: none of them loads, and the close leaves each byte for byte.
  const std::string entry =
      "<Device><ModelName>KXR&model;</ModelName><MacAddress>00A0C5000001"
      "</MacAddress></Device>";
  const std::string files[] = {
      "<DeviceList><Device><ModelName>KXR",
      "<?xml version=\"1.0\"?>\n<!DOCTYPE DeviceList [<!ENTITY model \"-5640AP\">]>\n"
      "<DeviceList>" +
          entry + "</DeviceList>\n",
      "<!DOCTYPE DeviceList SYSTEM \"list.dtd\">\n<DeviceList>" + entry + "</DeviceList>\n",
      "<!DOCTYPE DeviceList>\n<DeviceList></DeviceList>\n",
      "<DeviceList>" + entry + "</DeviceList>\n",
  };
  // In each round the load must yield no row at all, not even a partial one, and must be reported
  // in the log. A document type declaration alone, with no entity in it, is enough for a refusal.
  for (const std::string& content : files) {
    SCOPED_TRACE(content);
    WriteText(path, content);
    CreateForms();
    EXPECT_EQ(MainForm->DeviceListView->ItemCount(), 0);
    EXPECT_TRUE(DeviceListLoadFailed());
    EXPECT_NE(LastLogLine().find("deviceinfo.xml not loaded"), std::string::npos) << LastLogLine();
    // Gives the close something it would normally save, so an unchanged file shows that the failed
    // load held the save back.
    TListItem* row = MainForm->DeviceListView->AddItem();
    row->SetSubItems({"KXR-5640AP", "00A0C5000001", "10.0.0.2", "255.0.0.0", "1", "a"});
    MainForm->Close();
    EXPECT_EQ(ReadText(path), content);
    DestroyProgramForms();
  }
  // Nor does an empty list delete it.
  WriteText(path, files[0]);
  CreateForms();
  MainForm->Close();
  EXPECT_EQ(ReadText(path), files[0]);
}

TEST_F(DiscoveryTest, ClosingDuringDiscoveryEndsItAndClosesAfterTheHandler) {
  StartSim();
  if (IsSkipped()) return;
  CreateForms();
  MainForm->DiscoveryTimeout = 900;  // three slices of 3 s
  // Both the trace and the discovery handler append to `order`, which puts their steps in one
  // sequence.
  SetStartupTrace([this](const std::string& step) { order.push_back(step); });
  bool done = false;
  int64_t start = 0, finished = 0;
  // Started from the event loop, as a click would be, so the close timer can fire inside the
  // handler's own wait.
  QTimer::singleShot(0, MainForm, [&] {
    start = TickCount();
    MainForm->TB_DiscoverClick();
    order.push_back("discovery returned");
    finished = TickCount();
    done = true;
  });
  QTimer::singleShot(400, MainForm, [&] { MainForm->Close(); });
  // 20 s is longer than the full 9 s discovery. If the close fails to cut it short, the run still
  // finishes and the time check below reports it.
  ASSERT_TRUE(ApSim::PumpUntil([&] { return done && Closed(); }, 20000));
  EXPECT_LT(finished - start, 3000) << "the close ended the discovery early";
  ASSERT_GE(order.size(), 2u);
  // The window may go only after the running handler has returned, since that handler still uses
  // the form.
  EXPECT_EQ(order[0], "discovery returned");
  EXPECT_EQ(order[1], "Close:ProgressForm");
  EXPECT_TRUE(FileExists(dir.File("deviceinfo.xml"))) << "the close saved the list";
}

TEST_F(DiscoveryTest, ClosingDuringAQueueAbortsItAndClosesAfterTheHandler) {
  CreateForms();
  TListItem* row = MainForm->DeviceListView->AddItem();
  row->SetSubItems({"KXR-5640AP", "00A0C5000001", "10.0.0.2", "255.0.0.0", "1", "a"});
  SetRowStatus(row, "..");
  row->SetSelected(true);
  SetStartupTrace([this](const std::string& step) { order.push_back(step); });
  QTimer::singleShot(0, MainForm, [&] {
    BeginProgress(MainForm, "Set IP", "Setting IP...");
    Enqueue(GlobalCommandQueue, opStartWait, row, 0);  // holds until stopped
    // Would change "Aborted!" into the second text if it ran. The status is still "Aborted!" at
    // the end, so the abort dropped the commands behind the waiting one as well.
    Enqueue(GlobalCommandQueue, opReplaceStatus, row, 0, {"Aborted!", "ran after the abort"});
    RunQueue(GlobalCommandQueue);
    EndProgress();
    order.push_back("driver returned");
  });
  QTimer::singleShot(300, MainForm, [&] {
    MainForm->Close();
    order.push_back("close asked");
  });
  ASSERT_TRUE(ApSim::PumpUntil([&] { return Closed(); }, kWaitMs));
  // Close returns at once while the driver is still on the stack; the driver then ends, and only
  // after that are the forms closed.
  EXPECT_EQ(order[0], "close asked");
  EXPECT_EQ(order[1], "driver returned");
  EXPECT_EQ(order[2], "Close:ProgressForm");
  EXPECT_EQ(GetRowStatus(row), "Aborted!");
  EXPECT_EQ(prompter.Count(), 0u) << "the window's close asks no question";
}

TEST_F(DiscoveryTest, NothingStartsWhileTheQueueRuns) {
  StartSim();
  if (IsSkipped()) return;
  CreateForms();
  TListItem* row = MainForm->DeviceListView->AddItem();
  row->SetSubItems({"KXR-5640AP", "00A0C5000001", "127.0.0.2", "255.0.0.0", "1", "a"});
  // Device 1 would answer a refresh and turn this to 0, so an image still at 1 shows that no
  // refresh took place.
  row->SetImageIndex(1);
  const int logLines = MainForm->MO_ActionMessage->Count();
  const int since = sim.NextEvent();
  bool ran = false;
  // Keeps the queue busy long enough for the timer at 50 ms to fire inside RunQueue.
  Enqueue(GlobalCommandQueue, opDelay, nullptr, 30);
  QTimer::singleShot(50, MainForm, [&] {
    MainForm->TB_DiscoverClick();
    MainForm->TB_RefreshClick();
    MainForm->Timer1Timer();
    ran = true;
  });
  RunQueue(GlobalCommandQueue);
  // Without this the test would pass on doing nothing if the delay ended before the timer fired.
  ASSERT_TRUE(ran);
  ApSim::PumpUntil([] { return false; }, 300);
  EXPECT_EQ(MainForm->DeviceListView->ItemCount(), 1);
  EXPECT_EQ(row->ImageIndex(), 1);
  EXPECT_EQ(MainForm->MO_ActionMessage->Count(), logLines);
  EXPECT_EQ(RequestsSeen(sim, since), 0);
}

// As root: the console and the devices in network namespaces of this test,
// with the program's own endpoints (broadcast to 255.255.255.255:64512).
TEST_F(DiscoveryTest, BroadcastDiscoveryAndAnAbsentDeviceBetweenNamespaces) {
  if (!IsRoot()) GTEST_SKIP() << "needs root for network namespaces";
  if (!HaveCommand("python3")) GTEST_SKIP() << "needs python3 for the simulator";
  ApSimLab lab("disc");
  if (!lab.Ok()) GTEST_SKIP() << lab.Error();
  QJsonArray devices;
  for (int n = 1; n <= 3; ++n)
    devices.append(ApSimDevice(n, lab.subnet + "." + std::to_string(10 + n), "255.255.255.0"));
  std::string error;
  ASSERT_TRUE(sim.Start(lab.SimOptions(devices), &error)) << error;
  // A socket belongs to the network namespace it was created in, so the console's has to be
  // entered before CreateForms opens any.
  ASSERT_TRUE(lab.EnterConsole());
  // Written before the forms exist, because the list is loaded as they are created. The second
  // entry has an address at which no device runs.
  DeviceListXml xml;
  xml.BuildDocumentXML();
  xml.CreateNode({"KXR-5640AP", "00A0C5000001", lab.subnet + ".11", "255.255.255.0", "2.0.1", ""});
  xml.CreateNode({"KXR-5640AP", "00A0C50000FE", lab.subnet + ".99", "255.255.255.0", "2.0.1", ""});
  ASSERT_TRUE(xml.XMLSave(dir.File("deviceinfo.xml")));

  CreateForms();  // the saved list: pinged and probed
  TListView* list = MainForm->DeviceListView;
  ASSERT_EQ(list->ItemCount(), 2);
  // Checked without pumping: the ping result is in place when CreateForms returns, while a probe
  // reply arrives later through the event loop.
  EXPECT_EQ(list->Item(1)->ImageIndex(), 1) << "nobody answers the ping at .99";
  EXPECT_TRUE(ApSim::PumpUntil([&] { return list->Item(0)->ImageIndex() == 0; }, kWaitMs));

  // Refresh: the failed ping marks the silent row absent again, the probe
  // reply marks the other present again.
  list->Item(0)->SetImageIndex(1);
  list->Item(1)->SetImageIndex(0);
  MainForm->TB_RefreshClick();
  EXPECT_EQ(list->Item(1)->ImageIndex(), 1) << "nobody answers the ping at .99";
  EXPECT_TRUE(ApSim::PumpUntil([&] { return list->Item(0)->ImageIndex() == 0; }, kWaitMs));

  // A device the console has no route to: its probe cannot be sent, which
  // is reported, but the rows after it are still checked.
  list->Clear();
  TListItem* unroutable = list->AddItem();
  unroutable->SetSubItems({"KXR-5640AP", "00A0C50000FD", "10.250.0.1", "255.0.0.0", "1", ""});
  TListItem* reachable = list->AddItem();
  reachable->SetSubItems(
      {"KXR-5640AP", "00A0C5000001", lab.subnet + ".11", "255.255.255.0", "1", ""});
  reachable->SetImageIndex(1);
  // The exception comes out only after the remaining rows were handled: the reachable row behind
  // the failing one still turns present once its reply is pumped in.
  EXPECT_THROW(MainForm->TB_RefreshClick(), Exception);
  EXPECT_EQ(unroutable->ImageIndex(), 1);
  EXPECT_TRUE(ApSim::PumpUntil([&] { return reachable->ImageIndex() == 0; }, kWaitMs));

  // The broadcast finds all three devices, including two that were never in the list, and the
  // unroutable row is gone.
  Discover();
  EXPECT_EQ(ListedMacs(),
            (std::vector<std::string>{"00A0C5000001", "00A0C5000002", "00A0C5000003"}));
  // Done before leaving the namespace, so that the window and its sockets do not outlast the
  // network they were made in.
  DestroyProgramForms();
  lab.Leave();
}

}  // namespace
