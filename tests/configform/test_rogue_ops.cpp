// The rogue AP page's device operations through a recording host: the
// commands Detect, ">" and Del queue, the progress dialog of each, the lists
// each clears, the list Del acts on by the one left last, and a row that
// nothing answers for once the queue has run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/DeviceRows.h"
#include "configform/KXR_3460.h"
#include "platform/Paths.h"
#include "support/Fixtures.h"
#include "support/RecordingConfigHost.h"
#include "support/RecordingPrompter.h"
#include "ui/ListView.h"

namespace {

// The host records commands and calls instead of talking to a device, so a test can check what was
// queued and in which order. Both lists start with three entries, which makes a cleared list (0)
// easy to tell from an untouched one (3).
class RogueOps : public ::testing::Test {
 protected:
  void SetUp() override {
    // A global that outlives the form: 1 stands for the rogue list, 2 for the AP list and 0 for
    // neither. It is reset before and after each test so that Del does not act on a list left in
    // another one.
    LastRogueListUsed = 0;
    host.exeDir = dir.Path();
    // Goes out as the first parameter of the commands that carry a request to the device.
    host.accessPassword = "secret";
    row = list.AddItem();
    row->SetSubItems({"KXR-5640AP", "00A0C5000001", "127.0.0.2", "255.0.0.0", "2.0", "n"});
    // The page's operations act on the host's first selected row, so the commands that belong to a
    // device are expected to point at this one.
    host.firstSelectedRow = row;
    for (TListView* view : {form.LVRogueAPList, form.LVAPList}) {
      for (const char* ssid : {"one", "two", "three"}) view->AddItem()->SetCaption(ssid);
    }
  }
  void TearDown() override { LastRogueListUsed = 0; }

  // The name is appended directly, so dir.Path() has to end with a separator.
  std::string Temp(const std::string& name) { return dir.Path() + "Config/Temp/" + name; }
  std::string Status() { return GetRowField(row, "Status"); }
  struct Want {
    int op;
    // False means that the command is expected with a null row, as for the ones queued between a
    // request and its follow-up.
    bool onRow;
    int32_t number;
    std::vector<std::string> params;
  };
  void ExpectCommands(const std::vector<Want>& want) {
    // Stops the helper on a different count, since the loop below indexes host.commands by the
    // expected size. Position matters: the commands must come in exactly this order.
    ASSERT_EQ(host.commands.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(host.commands[i].op, want[i].op);
      EXPECT_EQ(host.commands[i].row, want[i].onRow ? row : nullptr);
      EXPECT_EQ(host.commands[i].number, want[i].number);
      EXPECT_EQ(host.commands[i].params, want[i].params);
    }
  }
  // A previous selection is always dropped first, so -1 means that no row is selected.
  void Select(TListView* view, int index) {
    view->ClearSelection();
    if (index >= 0) view->Item(index)->SetSelected(true);
  }
  // Leaving a list: its exit handler as the focus change runs it.
  void Leave(TListView* view) { form.LVRogueAPListExit(view); }

  TempDir dir;
  RecordingPrompter prompter;
  RecordingConfigHost host;
  TListView list{nullptr};
  TListItem* row = nullptr;
  TConfig_KXR_3460 form;
};

TEST_F(RogueOps, DetectSendsTheFilterAsBssTypeSecurityAndBand) {
  const struct {
    const char* name;
    TRadioButton* TConfig_KXR_3460::*radio;
    std::vector<TCheckBox * TConfig_KXR_3460::*> boxes;
    const char* bss;
    const char* security;
    const char* band;
  } cases[] = {
      {"AP BSS, 11a, 11g, OFF, WPA2-Personal",
       &TConfig_KXR_3460::RBtnAPBss,
       {&TConfig_KXR_3460::ChkBand11a, &TConfig_KXR_3460::ChkBand11g,
        &TConfig_KXR_3460::ChkSecurityOff, &TConfig_KXR_3460::ChkSecuritywpa2psk},
       "1",
       "33",
       "9"},
      {"nothing checked", nullptr, {}, "3", "0", "0"},
      {"Ad Hoc, 11b, WEP",
       &TConfig_KXR_3460::RBtnAPHoc,
       {&TConfig_KXR_3460::ChkBand11b, &TConfig_KXR_3460::ChkSecurityWep},
       "2",
       "2",
       "4"},
      {"Both, all bands, WPA-Auto-Personal",
       &TConfig_KXR_3460::RBtnBoth,
       {&TConfig_KXR_3460::ChkBand11a, &TConfig_KXR_3460::ChkBand11b, &TConfig_KXR_3460::ChkBand11g,
        &TConfig_KXR_3460::ChkSecuritywpaautopsk},
       "3",
       "128",
       "13"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The host keeps adding to its records, so they are emptied for each case.
    host.commands.clear();
    host.calls.clear();
    form.ShowRogueDetectSettings();  // the page's state of a load without rogue lines
    if (c.radio) (form.*c.radio)->SetChecked(true);
    for (auto box : c.boxes) (form.*box)->SetChecked(true);
    std::string statusDuringRun;
    // The Status is taken while the queue runs, because it can change again before the click
    // handler returns. The hook refers to this round's string and is therefore set anew in each
    // round.
    host.onRunQueue = [&] { statusDuringRun = Status(); };
    form.BtnRogueAPDetectClick(form.BtnRogueAPDetect);
    // Both commands name the same temporary file, so the second can pick up what the first one
    // left there. The two parameters must stay identical.
    ExpectCommands({{35, true, 12000, {"secret", c.bss, c.security, c.band, Temp("rogueAP")}},
                    {39, true, 0, {Temp("rogueAP")}}});
    EXPECT_EQ(statusDuringRun, ".....");
    // Everything is queued before the progress dialog opens, and the dialog is closed only after
    // the queue has run.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"Enqueue 35", "Enqueue 39",
                                                    "BeginProgress Rogue AP|Rogue AP...",
                                                    "RunQueue", "EndProgress"}));
    EXPECT_EQ(form.LVRogueAPList->ItemCount(), 0);
  }
  EXPECT_EQ(form.LVAPList->ItemCount(), 3) << "Detect leaves the AP list alone";
}

TEST_F(RogueOps, ADetectNothingAnsweredEndsNoResponse) {
  // The queue ran out with the request still sent and not answered.
  host.onRunQueue = [&] { SetRowStatus(row, ".."); };
  // A Status of ".." after the run means that the request went out and nothing replaced it, so
  // Detect turns it into "No Response!". A final text such as "OK" must be left alone, as the
  // second half shows.
  form.BtnRogueAPDetectClick(form.BtnRogueAPDetect);
  EXPECT_EQ(Status(), "No Response!");
  host.onRunQueue = [&] { SetRowStatus(row, "OK"); };
  form.BtnRogueAPDetectClick(form.BtnRogueAPDetect);
  EXPECT_EQ(Status(), "OK");
}

// Entries are numbered from 1 on the device: the row at index 2 is sent as "3". The first and last
// command share both file names, and the one between them belongs to no row.
TEST_F(RogueOps, AddSendsTheSelectedEntryNumberAndClearsOnlyTheRogueList) {
  Select(form.LVRogueAPList, 2);
  form.BtnRogueAPAddClick(form.BtnRogueAPAdd);
  ExpectCommands({{31, true, 0, {"secret", "3", Temp("addfromrougeap"), Temp("addtoroguelist")}},
                  {2, false, 2000, {".."}},
                  {36, true, 0, {Temp("addfromrougeap"), Temp("addtoroguelist")}}});
  // Index 3, because the three Enqueue calls are recorded first.
  EXPECT_EQ(host.calls[3], "BeginProgress Add to Rogue AP|Add to Rogue AP...");
  EXPECT_EQ(form.LVRogueAPList->ItemCount(), 0);
  EXPECT_EQ(form.LVAPList->ItemCount(), 3);
}

// A row is selected, but in the AP list. Add looks at the rogue list alone, so it must return
// before queuing anything, opening the dialog or clearing a list.
TEST_F(RogueOps, AddWithoutARogueRowQueuesNothing) {
  Select(form.LVAPList, 0);
  form.BtnRogueAPAddClick(form.BtnRogueAPAdd);
  EXPECT_TRUE(host.commands.empty());
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(Status(), "Unknown Field!") << "the row's Status is left as it was";
  EXPECT_EQ(form.LVRogueAPList->ItemCount(), 3);
}

// Del needs two things to agree: the list recorded as left last, and a selected row in that same
// list. With rows selected in both, the record decides; with a row only in the other list, or no
// record, nothing happens. There is no fallback to whichever list has a row.
TEST_F(RogueOps, DelActsOnTheListLeftLastWithItsRowSelected) {
  // The rogue cases select index 1, which is sent as entry "2"; the AP cases select index 2, sent
  // as "3". The two lists use different operations and different files.
  const std::vector<Want> rogueDel = {{32, true, 0, {"secret", "2", Temp("delfromrogueap")}},
                                      {2, false, 1500, {".."}},
                                      {37, true, 0, {Temp("delfromrogueap")}}};
  const std::vector<Want> apDel = {{33, true, 0, {"secret", "3", Temp("delfromaplist")}},
                                   {2, false, 1500, {".."}},
                                   {38, true, 0, {Temp("delfromaplist")}}};
  const struct {
    const char* name;
    int rogueRow, apRow;  // -1: none selected
    int last;             // LastRogueListUsed
    // Null marks the cases in which nothing may be queued.
    const std::vector<Want>* want;
    const char* progress;
  } cases[] = {
      {"rogue row, rogue list left", 1, -1, 1, &rogueDel,
       "BeginProgress Delect from Rogue AP|Delect from Rogue AP..."},
      {"AP row, AP list left", -1, 2, 2, &apDel,
       "BeginProgress Delect form AP List|Delect form AP List..."},
      {"rows in both, rogue list left", 1, 2, 1, &rogueDel,
       "BeginProgress Delect from Rogue AP|Delect from Rogue AP..."},
      {"rows in both, AP list left", 1, 2, 2, &apDel,
       "BeginProgress Delect form AP List|Delect form AP List..."},
      {"rows in both, no list left", 1, 2, 0, nullptr, ""},
      {"rogue row, AP list left", 1, -1, 2, nullptr, ""},
      {"AP row, rogue list left", -1, 2, 1, nullptr, ""},
      {"AP row, no list left", -1, 2, 0, nullptr, ""},
      {"no row", -1, -1, 1, nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A successful Del empties its list, so both are refilled before each case.
    for (TListView* view : {form.LVRogueAPList, form.LVAPList}) {
      view->Clear();
      for (const char* ssid : {"one", "two", "three"}) view->AddItem()->SetCaption(ssid);
    }
    host.commands.clear();
    host.calls.clear();
    Select(form.LVRogueAPList, c.rogueRow);
    Select(form.LVAPList, c.apRow);
    // Set directly rather than through the exit handler, so that combinations the handler would
    // not record can be tried too.
    LastRogueListUsed = c.last;
    form.BtnRogueAPDelClick(form.BtnRogueAPDel);
    if (!c.want) {
      EXPECT_TRUE(host.calls.empty());
      // Three entries in each list, so 6 means that neither was touched.
      EXPECT_EQ(form.LVRogueAPList->ItemCount() + form.LVAPList->ItemCount(), 6);
      continue;
    }
    ExpectCommands(*c.want);
    // Keeps the access to index 3 within bounds. The first three calls are the Enqueue records.
    ASSERT_GE(host.calls.size(), 4U);
    EXPECT_EQ(host.calls[3], c.progress);
    const bool rogue = c.want == &rogueDel;
    EXPECT_EQ(form.LVRogueAPList->ItemCount(), rogue ? 0 : 3);
    EXPECT_EQ(form.LVAPList->ItemCount(), rogue ? 3 : 0);
  }
}

// The exit handler tells the lists apart by its sender. Leaving a list without a selected row
// keeps the earlier record, so passing through an empty list does not redirect Del. A sender that
// is neither list resets the record to 0.
TEST_F(RogueOps, LeavingAListRecordsItOnlyWithARowSelected) {
  Select(form.LVRogueAPList, -1);
  Select(form.LVAPList, -1);
  Leave(form.LVRogueAPList);
  EXPECT_EQ(LastRogueListUsed, 0);
  Select(form.LVAPList, 0);
  Leave(form.LVAPList);
  EXPECT_EQ(LastRogueListUsed, 2);
  Leave(form.LVRogueAPList);  // no row there: the AP list stays recorded
  EXPECT_EQ(LastRogueListUsed, 2);
  Select(form.LVRogueAPList, 1);
  Leave(form.LVRogueAPList);
  EXPECT_EQ(LastRogueListUsed, 1);
  form.LVRogueAPListExit(form.BtnRogueAPDel);  // any other sender
  EXPECT_EQ(LastRogueListUsed, 0);
}

// The record belongs to no form: one form notes the AP list and is destroyed, and Del on another
// form still acts on that note. The second form needs its own selected row, since the selection is
// not carried over.
TEST_F(RogueOps, TheRecordedListOutlivesTheForm) {
  {
    TConfig_KXR_3460 first;
    first.LVAPList->AddItem()->SetCaption("x");
    first.LVAPList->Item(0)->SetSelected(true);
    first.LVRogueAPListExit(first.LVAPList);
  }
  EXPECT_EQ(LastRogueListUsed, 2);
  Select(form.LVAPList, 0);
  form.BtnRogueAPDelClick(form.BtnRogueAPDel);
  ASSERT_FALSE(host.commands.empty());
  EXPECT_EQ(host.commands[0].op, 33);
}

// A rogue row is selected and the rogue list is recorded, so Add and Del would otherwise go ahead.
// The running operation alone has to hold all three buttons back, before any command is queued or
// any list is cleared.
TEST_F(RogueOps, NothingStartsWhileAnotherOperationRuns) {
  host.operationRunning = true;
  Select(form.LVRogueAPList, 0);
  LastRogueListUsed = 1;
  form.BtnRogueAPDetectClick(form.BtnRogueAPDetect);
  form.BtnRogueAPAddClick(form.BtnRogueAPAdd);
  form.BtnRogueAPDelClick(form.BtnRogueAPDel);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(form.LVRogueAPList->ItemCount(), 3);
}

}  // namespace
