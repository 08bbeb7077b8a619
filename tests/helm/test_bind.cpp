// The list-view binding of HELM results, against the access point simulator
// on loopback: rows per reply, the duplicate-MAC test, the filter, columns,
// the log lines and the chaining of the list's selection handler.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QRegularExpression>
#include <memory>
#include <string>
#include <vector>

#include "helm/HELMBind.h"
#include "helm/HELMRequest.h"
#include "helm/HELMVarList.h"
#include "platform/UdpSocket.h"
#include "support/ApSim.h"
#include "support/Fixtures.h"
#include "support/RecordingPrompter.h"
#include "ui/Form.h"
#include "ui/ListView.h"
#include "ui/StdControls.h"

namespace {

// Runs the bindings that turn HELM replies into list rows, log lines and message boxes, and checks
// what ends up in the controls. A test that sends calls StartSim first, which starts the simulated
// devices and creates the discovery client on their port, then MakeBinding, which attaches a
// binding to the fixture's list. RunAndWait executes a run and pumps events until PendingCount is
// back to zero. The duplicate, column and selection tests need no simulator and drive the binding
// or the list directly.
constexpr uint32_t kLoopback = 0x7F000001;  // 127.0.0.1
constexpr int kDiscoveryTicks = 100;        // 1 s per run, in ticks of 10 ms
constexpr int64_t kWaitMs = 10000;

// Ten columns, though a discovery fills just the first seven: the row's caption and six sub-items.
// Sub-item n therefore stands under column n + 1.
const char* const kDeviceColumns[] = {"Exist",   "Model Name",  "Mac Address", "IP Address",
                                      "Netmask", "F/W Version", "Device Name", "Action",
                                      "Status",  "Retry"};

// Sub-item 1 is the Mac Address column because the caption takes column 0. Rows come in list
// order, so tests with real replies sort the result before comparing.
std::vector<std::string> Macs(const TListView& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.ItemCount(); ++i) out.push_back(list.Item(i)->SubItem(1));
  return out;
}

class BindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* c : kDeviceColumns) list->AddColumn(c, 60);
  }
  // Runs before the fixture's members are destroyed, so the binding goes while the client, the
  // list and the form still exist. It also runs for tests that created no client.
  void TearDown() override {
    binding.reset();
    DestroyDiscoveryClient();
  }

  // Three devices, the third of another model; device 2 answers twice.
  void StartSim() {
    // GTEST_SKIP returns from this helper alone, so callers must test IsSkipped() and return
    // themselves.
    if (!HaveCommand("python3")) GTEST_SKIP() << "needs python3 for the simulator";
    const uint16_t port = FreeUdpPort();
    ASSERT_NE(port, 0);
    QJsonObject twice = ApSimDevice(2, "127.0.0.3", "255.0.0.0");
    twice.insert("faults", QJsonObject{{"duplicate", 1}});
    QJsonObject other = ApSimDevice(3, "127.0.0.4", "255.0.0.0");
    other.insert("model", "KXR-1000");
    ApSimOptions o;
    o.devices = {ApSimDevice(1, "127.0.0.2", "255.0.0.0", "pw1"), twice, other};
    o.helmPort = port;
    std::string error;
    ASSERT_TRUE(sim.Start(o, &error)) << error;
    CreateDiscoveryClient(kLoopback, port, port);
  }

  // The fixture owns the new binding; the returned pointer is valid until binding is reset or
  // replaced. The MAC reaches the request through the global DefaultHELMDevice, so that is set
  // before the constructor runs.
  template <class Binding>
  Binding* MakeBinding(const _HELMVar_s* table, const std::string& mac = "FFFFFFFFFFFF") {
    DefaultHELMDevice = {mac, ""};
    auto b = std::make_unique<Binding>(&form);
    Binding* raw = b.get();
    b->Request.VarList.Assign(TvHELMVarList(table));
    b->Request.VarList.Name = "Discovery Table";
    b->Request.Timeout = kDiscoveryTicks;
    b->SetListView(list);
    binding = std::move(b);
    return raw;
  }

  // A discovery collects replies until its time-out, so such a run takes about a second (100 ticks
  // of 10 ms) even when the devices answer at once.
  void RunAndWait(int kind) {
    binding->Execute(kind);
    EXPECT_TRUE(ApSim::PumpUntil([&] { return binding->PendingCount == 0; }, kWaitMs));
  }

  TForm form;
  TListView* list = new TListView(&form, "DeviceListView");
  std::unique_ptr<TvHELMRequest2Edits> binding;
  ApSim sim;
};

TEST_F(BindTest, DiscoveryAddsOneRowPerDeviceAndRepeatRunsAccumulate) {
  StartSim();
  if (IsSkipped()) return;
  auto* table = MakeBinding<TvHELMRequest2EditsRepeat>(DiscoveryVars);
  RunAndWait(kHelmRunDiscover);
  auto macs = Macs(*list);
  std::sort(macs.begin(), macs.end());
  EXPECT_EQ(macs, (std::vector<std::string>{"00A0C5000001", "00A0C5000002", "00A0C5000003"}))
      << "device 2 answered twice and is listed once";
  EXPECT_EQ(list->ColumnCount(), 10) << "the list's own columns stay";
  EXPECT_EQ(list->ColumnCaption(2), "Mac Address");

  const TListItem* row = list->Item(0);
  EXPECT_EQ(row->Caption(), "1") << "the product code";
  EXPECT_EQ(row->SubItemCount(), 6);
  EXPECT_EQ(row->ImageIndex(), 0);
  // Replies may arrive in any order, so device 1 is looked up by its MAC; row 0 is checked above
  // just for what the devices share.
  for (int i = 0; i < list->ItemCount(); ++i) {
    const TListItem* r = list->Item(i);
    if (r->SubItem(1) != "00A0C5000001") continue;
    EXPECT_EQ(r->SubItems(), (std::vector<std::string>{"KXR-5640AP", "00A0C5000001", "127.0.0.2",
                                                       "255.0.0.0", "2.0.1", "ap-1"}));
  }

  RunAndWait(kHelmRunDiscover);
  EXPECT_EQ(list->ItemCount(), 3) << "a second run adds no row for a listed device";
  EXPECT_EQ(table->PendingCount, 0);
}

TEST_F(BindTest, FilterDropsOtherModelsAndThePlainBindingStartsAfresh) {
  StartSim();
  if (IsSkipped()) return;
  MakeBinding<TvHELMRequest2Edits>(DiscoveryVars);
  // $0.1 names sub-variable 1 of variable 0, the model name, so the KXR-1000 device with the MAC
  // ending in 03 gets no row.
  binding->Request.FilterExpression = "$0.1=KXR-5640AP";
  // If the run did not clear the list first, this row would show up as an extra entry in macs.
  list->AddItem()->SetCaption("left over");
  RunAndWait(kHelmRunDiscover);
  auto macs = Macs(*list);
  std::sort(macs.begin(), macs.end());
  EXPECT_EQ(macs, (std::vector<std::string>{"00A0C5000001", "00A0C5000002"}));
}

TEST_F(BindTest, DuplicateTestIsExactAndCaseSensitive) {
  MakeBinding<TvHELMRequest2EditsRepeat>(DiscoveryVars);
  auto reply = [&](const std::string& mac) {
    TvHELMResponseVarList& subs = *binding->Request.VarList.Item(0)->SubVars;
    const char* values[] = {"1", "KXR-5640AP", mac.c_str(), "10.0.0.2", "255.0.0.0", "1.0", "n"};
    for (int i = 0; i < 7; ++i) subs.Item(i)->Value = values[i];
    binding->ApplyResult(kHelmRunDiscover);
  };
  // The second call repeats the first and adds nothing. The third differs in letter case and the
  // fourth is one digit shorter, so both count as new devices: four replies, three rows.
  reply("00A0C5000001");
  reply("00A0C5000001");
  reply("00a0c5000001");
  reply("00A0C500000");
  EXPECT_EQ(Macs(*list), (std::vector<std::string>{"00A0C5000001", "00a0c5000001", "00A0C500000"}));
  // The sub-variables still hold the last reply, so this adds a second row for 00A0C500000 and
  // brings the count to four.
  binding->ApplyResult(kHelmRunGet);  // only a discovery is tested for duplicates
  EXPECT_EQ(list->ItemCount(), 4);
}

TEST_F(BindTest, ColumnsAreRebuiltOnlyWhenTooFew) {
  MakeBinding<TvHELMRequest2EditsRepeat>(DiscoveryVars);
  binding->BuildColumns(kHelmRunDiscover);
  EXPECT_EQ(list->ColumnCount(), 10);

  // One column is fewer than the seven the table needs, so it is dropped and the captions come
  // from the table, as the small v in "F/W version" shows.
  list->ClearColumns();
  list->AddColumn("only", 10);
  binding->BuildColumns(kHelmRunDiscover);
  std::vector<std::string> captions;
  for (int i = 0; i < list->ColumnCount(); ++i) captions.push_back(list->ColumnCaption(i));
  EXPECT_EQ(captions,
            (std::vector<std::string>{"Product Code", "Model Name", "Mac Address", "IP Address",
                                      "Netmask", "F/W version", "Device Name"}));
  EXPECT_GT(list->ColumnWidth(0), list->ColumnWidth(4)) << "width follows the caption";
}

TEST_F(BindTest, SelectionRunsTheListsOwnHandlerOncePerChange) {
  std::vector<std::pair<TListItem*, bool>> calls;
  list->OnSelectItem = [&](TControl*, TListItem* item, bool selected) {
    calls.emplace_back(item, selected);
  };
  MakeBinding<TvHELMRequest2EditsRepeat>(VersionVars);
  list->SetMultiSelect(false);
  TListItem* a = list->AddItem();
  a->SetCaption("2.0.9");
  TListItem* b = list->AddItem();
  b->SetCaption("3.1.4");
  a->SetSelected(true);
  EXPECT_EQ(binding->Request.VarList.Item(0)->Value, "2.0.9") << "the selected row is read";
  // With multi-select off, selecting b first deselects a, which gives the {a, false} call before
  // {b, true}.
  b->SetSelected(true);
  EXPECT_EQ(binding->Request.VarList.Item(0)->Value, "3.1.4");
  const std::vector<std::pair<TListItem*, bool>> expected = {{a, true}, {a, false}, {b, true}};
  EXPECT_EQ(calls, expected);

  binding.reset();
  calls.clear();
  // At this point b is selected, so two calls follow: b off, then a on.
  a->SetSelected(true);
  EXPECT_EQ(calls.size(), 2u) << "the handler stays chained after the binding is gone";
}

TEST_F(BindTest, SynchronousRunsWriteTheLogTemplate) {
  StartSim();
  if (IsSkipped()) return;
  auto* memo = new TMemo(&form, "LogMemo");
  MakeBinding<TvHELMRequest2EditsRepeat>(DiscoveryVars);
  binding->SetLogControl(memo);
  // A synchronous Execute returns when the run is over, so the list and the log are checked
  // without pumping.
  binding->RunMode = TvHELMRequest2Controls::kSynchronous;
  binding->Execute(kHelmRunDiscover);
  EXPECT_EQ(list->ItemCount(), 3);
  ASSERT_EQ(memo->LineCount(), 1);
  const QRegularExpression line(
      "^Discover:\\(TvHELM\\) Ok!Request:Discovery Table\\.Receive at "
      "(0[1-9]|1[0-2]):[0-5]\\d:[0-5]\\d \\S+\\.$");
  EXPECT_TRUE(line.match(QString::fromStdString(memo->Lines()[0])).hasMatch()) << memo->Lines()[0];

  auto* bar = new TStatusBar(&form, "Bar");
  bar->SetSimplePanel(true);
  binding->SetLogControl(bar);
  binding->Execute(kHelmRunDiscover);
  EXPECT_EQ(bar->SimpleText().rfind("Discover:(TvHELM) Ok!Request:Discovery Table.", 0), 0u);

  binding->RunMode = 7;  // neither mode: nothing is sent
  binding->Execute(kHelmRunDiscover);
  EXPECT_EQ(binding->PendingCount, 0);
}

TEST_F(BindTest, AsynchronousGetErrorGoesToTheLogOrToAMessageBox) {
  StartSim();
  if (IsSkipped()) return;
  RecordingPrompter prompter;
  MakeBinding<TvHELMRequest2Edits>(VersionVars, "00A0C5000001");  // its password is "pw1"
  // The request carries an empty password and no log control is set, so the error goes to the
  // prompter.
  RunAndWait(kHelmRunGet);
  ASSERT_EQ(prompter.Count(), 1u);
  EXPECT_NE(prompter.Last().text, "(TvHELM) Ok!");
  EXPECT_EQ(prompter.Last().caption, "helm_test_bind") << "the program file's name";

  auto* memo = new TMemo(&form, "LogMemo");
  binding->SetLogControl(memo);
  RunAndWait(kHelmRunGet);
  EXPECT_EQ(prompter.Count(), 1u);
  ASSERT_EQ(memo->LineCount(), 1);
  EXPECT_EQ(memo->Lines()[0].rfind("Get:" + prompter.Last().text + "Request:Discovery Table.", 0),
            0u)
      << memo->Lines()[0];

  binding->Request.Device.Password = "pw1";
  RunAndWait(kHelmRunGet);
  ASSERT_EQ(memo->LineCount(), 2);
  EXPECT_EQ(memo->Lines()[1].rfind("Get:(TvHELM) Ok!Request:", 0), 0u) << memo->Lines()[1];
  // The two failed gets added no row, so the single row comes from the last run.
  ASSERT_EQ(list->ItemCount(), 1);
  EXPECT_EQ(list->Item(0)->Caption(), "2.0.1") << "the version, as the row's first value";
}

}  // namespace
