// The form's device data operations and views through a recording host:
// the commands each button queues, the progress dialog, the rows left once
// the queue has run, the refusals while another operation runs, the result
// files into their views by base name, the buttons below the pages.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "config/DeviceRows.h"
#include "config/Envelope.h"
#include "configform/KXR_3460.h"
#include "platform/Paths.h"
#include "support/Fixtures.h"
#include "support/RecordingConfigHost.h"
#include "support/RecordingPrompter.h"
#include "ui/ListView.h"

namespace {

// The host records what the form asks for instead of talking to a device: host.commands holds the
// queued operations and host.calls the order of the calls. Where a test needs an effect of the
// run, it supplies one through onRunQueue.
class FormData : public ::testing::Test {
 protected:
  void SetUp() override {
    host.exeDir = dir.Path();
    host.accessPassword = "secret";
    host.clinetInfoTime = 600;
    // Path() already ends in a separator, so names are appended to it directly. The folder is made
    // here for the tests that write result files into it.
    MakeDirs(dir.Path() + "Config/Temp");
    // Two rows, so that a test can select both and still show that the commands go to the first
    // one.
    for (const char* mac : {"00A0C5000001", "00A0C5000002"}) {
      TListItem* row = list.AddItem();
      // "IP Address" texts that are no dotted address are never pinged.
      row->SetSubItems({"KXR-5640AP", mac, "no-address", "255.255.255.0", "2.0", "n"});
      rows.push_back(row);
    }
    host.firstSelectedRow = rows[0];
  }
  std::string Temp(const std::string& name) { return dir.Path() + "Config/Temp/" + name; }
  // A row whose status was never set gives "Unknown Field!", which
  // NothingStartsWithoutARowOrWhileAnOperationRuns uses as proof that nothing touched it.
  std::string Status(int i = 0) { return GetRowField(rows[static_cast<size_t>(i)], "Status"); }
  struct Want {
    int op;
    // True means the first row; false means a command that belongs to no row, such as a pause, for
    // which the recorded row must be null.
    bool onRow;
    int32_t number;
    std::vector<std::string> params;
  };
  void ExpectCommands(const std::vector<Want>& want) {
    // A fatal failure leaves this helper only, so the calling test goes on. It is needed here
    // because the loop would index past the end of a shorter list.
    ASSERT_EQ(host.commands.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(host.commands[i].op, want[i].op);
      EXPECT_EQ(host.commands[i].row, want[i].onRow ? rows[0] : nullptr);
      EXPECT_EQ(host.commands[i].number, want[i].number);
      EXPECT_EQ(host.commands[i].params, want[i].params);
    }
  }
  // Puts the caption in front of the other cells, so that one comparison covers a whole row.
  static std::vector<std::string> Cells(TListView* view, int row) {
    std::vector<std::string> cells{view->Item(row)->Caption()};
    for (const std::string& s : view->Item(row)->SubItems()) cells.push_back(s);
    return cells;
  }

  TempDir dir;
  RecordingPrompter prompter;
  RecordingConfigHost host;
  TListView list{nullptr};
  std::vector<TListItem*> rows;
  // Declared last, so it is built after the prompter, the host and the rows and destroyed before
  // them.
  TConfig_KXR_3460 form;
};

TEST_F(FormData, ClientInfoQueuesBothListsAndRunsWithoutADialogWhenNoRowAnswers) {
  host.selectedRows = rows;
  form.LVClientInfo->AddItem()->SetCaption("old");
  form.LBClientInfo->AddItem("old");
  form.LVWDS->AddItem()->SetCaption("kept");
  std::string statusDuringRun;
  // Runs in the middle of the click, which is the one chance to see the row's status while the
  // queue is at work.
  host.onRunQueue = [&] { statusDuringRun = Status(); };
  form.BT_ClientClick(form.BT_Client);
  // Both requests are queued before either result is loaded, with a pause after each. Both rows
  // are selected, but the commands name the first row alone.
  ExpectCommands({{43, true, 0, {"secret", Temp("WdsClientinfo")}},
                  {2, false, 3000, {".."}},
                  {24, true, 0, {"secret", Temp("clieninfo")}},
                  {1, false, 2600, {}},
                  {44, true, 0, {Temp("WdsClientinfo")}},
                  {25, true, 0, {Temp("clieninfo")}}});
  EXPECT_EQ(statusDuringRun, ".....");
  // The host loads no files, so it is the click itself that has emptied these two.
  EXPECT_EQ(form.LVClientInfo->ItemCount(), 0);
  EXPECT_EQ(form.LBClientInfo->Count(), 0);
  EXPECT_EQ(form.LVWDS->ItemCount(), 1) << "the WDS list is its loader's";
  // No selected row answered: the same commands, no dialog.
  EXPECT_EQ(host.calls.back(), "RunQueue");
  for (const std::string& call : host.calls)
    EXPECT_EQ(call.rfind("BeginProgress", 0), std::string::npos);
  // Nothing answered for the row: it is not left in progress.
  EXPECT_EQ(Status(), "No Response!");
}

TEST_F(FormData, ClientInfoUnderADialogWhenASelectedRowAnswers) {
  if (!IsRoot()) GTEST_SKIP() << "the presence ping needs an ICMP socket (root)";
  // The second row answers and the first does not: one answering row among the selected ones is
  // enough for the dialog.
  rows[1]->SetSubItem(2, "127.0.0.1");
  host.selectedRows = rows;
  // Plays an operation that finished. The status set during the run must survive, as "No
  // Response!" is meant for rows left in progress.
  host.onRunQueue = [&] { SetRowStatus(rows[0], "OK"); };
  form.BT_ClientClick(form.BT_Client);
  // Third from the end, because the run of the queue lies between the opening and the closing of
  // the dialog.
  EXPECT_EQ(host.calls[host.calls.size() - 3], "BeginProgress Get Client Info|Get Client Info...");
  EXPECT_EQ(host.calls.back(), "EndProgress");
  EXPECT_EQ(Status(), "OK");
}

TEST_F(FormData, SurveysAndTheLogQueueTheirSequences) {
  form.LVSiteSurvey11a->AddItem();
  form.BT_ClientClick(nullptr);  // something before, so each check below is its own
  host.commands.clear();
  host.calls.clear();
  form.Btn11aSitesurveyClick(form.Btn11aSitesurvey);
  ExpectCommands({{45, true, 0, {"secret", Temp("aWdsSitesurvey")}},
                  {1, false, 4000, {}},
                  {27, true, 0, {Temp("aWdsSitesurvey")}}});
  EXPECT_EQ(form.LVSiteSurvey11a->ItemCount(), 0);
  // The commands are queued before the dialog opens, so the first recorded call is the request.
  EXPECT_EQ(host.calls.front(), "Enqueue 45");
  EXPECT_NE(std::find(host.calls.begin(), host.calls.end(),
                      "BeginProgress Get 11a WDS site survey|Get sitesurvey..."),
            host.calls.end());
  EXPECT_EQ(host.calls.back(), "EndProgress");
  // A survey slower than its pause leaves the row at "....."; it ends.
  EXPECT_EQ(Status(), "No Response!");

  host.commands.clear();
  form.Btn11gSitesurveyClick(form.Btn11gSitesurvey);
  // Both surveys are loaded by operation 27, so the file name is what tells the loader which
  // band's view to fill.
  ExpectCommands({{46, true, 0, {"secret", Temp("gWdsSitesurvey")}},
                  {1, false, 4000, {}},
                  {27, true, 0, {Temp("gWdsSitesurvey")}}});

  host.commands.clear();
  host.calls.clear();
  form.CBoxSystem->SetItemIndex(0);    // "Enable"
  form.CBoxWireless->SetItemIndex(1);  // "Disable"
  form.CBoxNotice->SetItemIndex(-1);   // nothing: "0"
  form.LBLog->AddItem("old line");
  form.LVLog->AddItem()->SetCaption("kept until the load");
  host.onRunQueue = [&] { SetRowStatus(rows[0], ".."); };  // the request never acknowledged
  form.BT_LogClick(form.BT_Log);
  // The three digits follow the boxes in order: "Enable" gives 1, "Disable" gives 0, and no choice
  // gives 0 as well.
  ExpectCommands({{29, true, 0, {"secret", "1", "0", "0", Temp("Log")}},
                  {1, false, 1500, {}},
                  {28, true, 0, {Temp("Log")}}});
  // The click empties the list box, but the rows of the view stay until a result file is loaded.
  EXPECT_EQ(form.LBLog->Count(), 0);
  EXPECT_EQ(form.LVLog->ItemCount(), 1);
  EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "BeginProgress Log|Logging ..."),
            host.calls.end());
  EXPECT_EQ(Status(), "No Response!") << "an unanswered log request does not stay \"..\"";
}

TEST_F(FormData, LogClearEmptiesTheViewAndLeavesTheRowToItsAcknowledgement) {
  form.LVLog->AddItem();
  host.onRunQueue = [&] { SetRowStatus(rows[0], ".."); };
  form.BT_LogClearClick(form.BT_LogClear);
  // One command and no loading step, since a cleared log has no result file. The click therefore
  // empties the view itself.
  ExpectCommands({{40, true, 0, {"secret", "1"}}});
  EXPECT_NE(std::find(host.calls.begin(), host.calls.end(),
                      "BeginProgress Delect SysLog|Delect SysLog ..."),
            host.calls.end());
  EXPECT_EQ(form.LVLog->ItemCount(), 0);
  // Unlike after the log request, an open ".." is not turned into "No Response!" here.
  EXPECT_EQ(Status(), "..");
}

// Two separate refusals: first a row is selected but an operation runs, then nothing runs but no
// row is selected. Neither may queue a command, open a dialog or touch the status.
TEST_F(FormData, NothingStartsWithoutARowOrWhileAnOperationRuns) {
  host.operationRunning = true;
  form.BT_ClientClick(nullptr);
  form.Btn11aSitesurveyClick(nullptr);
  form.BT_LogClick(nullptr);
  form.BT_LogClearClick(nullptr);
  form.BtnReadConfigClick(nullptr);
  host.operationRunning = false;
  host.firstSelectedRow = nullptr;
  form.BT_ClientClick(nullptr);
  form.BT_LogClick(nullptr);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(Status(), "Unknown Field!");
}

TEST_F(FormData, Timer2TicksOnlyWhileOnAndShownAndStopsWhenTheFormHides) {
  // The handler is called directly, so no real time passes. Being enabled is not enough; the form
  // must be shown too.
  form.Timer2->SetEnabled(true);
  form.Timer2Timer(nullptr);  // hidden: nothing
  EXPECT_TRUE(host.commands.empty());
  form.Show();
  form.Timer2Timer(nullptr);
  // A tick queues the same six commands as the client button, beginning with the WDS request 43.
  ASSERT_EQ(host.commands.size(), 6u);
  EXPECT_EQ(host.commands[0].op, 43);
  host.operationRunning = true;  // a write under way: a tick queues nothing
  form.Timer2Timer(nullptr);
  EXPECT_EQ(host.commands.size(), 6u);
  host.operationRunning = false;
  form.Hide();
  EXPECT_FALSE(form.Timer2->Enabled());
  // A tick that comes after hiding must do nothing, so the count stays at six.
  form.Timer2Timer(nullptr);
  EXPECT_EQ(host.commands.size(), 6u);
}

TEST_F(FormData, SurveyFilesChosenByTheirExactBaseName) {
  // The cells checked below follow these fields: the codes spell "test", 80 becomes "80%", 5
  // "WPA2-Personal", 36 stays the channel and 1 is "Infrastructure".
  const std::string line = "\"116 101 115 116 \" 00:11:22:33:44:55 80 5 36 1";
  // An empty name is still a row. Here 6 stays as it is, 2 becomes "Ad-Hoc", 3 "802.11g" and the
  // last 1 "WEP".
  const std::string apLine = "\"\" 00:11:22:33:44:66 aes 6 2 3 1";
  struct Case {
    const char* name;
    TListView* view;
    TListBox* box;
    const std::string* text;
  };
  const Case cases[] = {
      {"aWdsSitesurvey", form.LVSiteSurvey11a, form.LBSiteSurey11a, &line},
      {"gWdsSitesurvey", form.LVSiteSurvey11g, form.LBSiteSurey11g, &line},
      {"rogueAP", form.LVRogueAPList, form.LBRogueAPList, &apLine},
      {"addfromrougeap", form.LVRogueAPList, form.LBRogueAPList, &apLine},
      {"delfromrogueap", form.LVRogueAPList, form.LBRogueAPList, &apLine},
      {"addtoroguelist", form.LVAPList, form.LBAPList, &apLine},
      {"delfromaplist", form.LVAPList, form.LBAPList, &apLine},
  };
  // Several names share a view. Each pass begins with a load that fails and empties the view, so
  // the single row found later comes from its own file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Missing: -1 and an empty view.
    c.view->AddItem();
    EXPECT_EQ(form.LoadSurveyFile(Temp(c.name)), -1);
    EXPECT_EQ(c.view->ItemCount(), 0);
    WriteText(Temp(c.name), "header without a quote\r\n" + *c.text + "\r\n");
    EXPECT_EQ(form.LoadSurveyFile(Temp(c.name)), 0);
    // The list box takes both lines, but the header has no quote and gives no row, so the view has
    // one.
    EXPECT_EQ(c.box->Count(), 2);
    ASSERT_EQ(c.view->ItemCount(), 1);
  }
  // The address keeps a blank at its end in the table, which is why selecting a row has to trim it
  // before it goes into an edit.
  EXPECT_EQ(Cells(form.LVSiteSurvey11a, 0),
            (std::vector<std::string>{"test", "00:11:22:33:44:55 ", "80%", "WPA2-Personal", "36",
                                      "Infrastructure"}));
  EXPECT_EQ(Cells(form.LVAPList, 0), (std::vector<std::string>{"", "00:11:22:33:44:66 ", "aes", "6",
                                                               "Ad-Hoc", "802.11g", "WEP"}));
  // Letter case counts; a path without a folder names no file.
  WriteText(Temp("AWdsSitesurvey"), line + "\r\n");
  EXPECT_EQ(form.LoadSurveyFile(Temp("AWdsSitesurvey")), -1);
  EXPECT_EQ(form.LoadSurveyFile("aWdsSitesurvey"), -1);
  // A name that is not known clears nothing, whereas a known name whose file is missing empties
  // its view.
  EXPECT_EQ(form.LVSiteSurvey11a->ItemCount(), 1);
}

TEST_F(FormData, ClientWdsLogAndZoneFilesIntoTheirViews) {
  WriteText(Temp("clieninfo"), "MAC 802.11 header\n00:11:22:33:44:55 2 6 70 1 my net\n");
  EXPECT_EQ(form.LoadClientInfoFile(Temp("clieninfo")), 0);
  ASSERT_EQ(form.LVClientInfo->ItemCount(), 1);
  // In this file 6 is "WPA2-Personal", while the survey files use 5 for it, so the two formats
  // cannot share one table of codes. The header gives no row, and the blank in the network name is
  // dropped.
  EXPECT_EQ(Cells(form.LVClientInfo, 0),
            (std::vector<std::string>{"00:11:22:33:44:55", "802.11g", "WPA2-Personal", "70%",
                                      "Enabled", "mynet"}));
  WriteText(Temp("WdsClientinfo"), "00:11:22:33:44:66 0 0 40 149 wds\n");
  EXPECT_EQ(form.LoadWdsClientInfoFile(Temp("WdsClientinfo")), 0);
  EXPECT_EQ(Cells(form.LVWDS, 0), (std::vector<std::string>{"00:11:22:33:44:66", "802.11a", "Open",
                                                            "40%", "149", "wds"}));
  // A missing client list empties the view.
  EXPECT_EQ(form.LoadClientInfoFile(Temp("none")), -1);
  EXPECT_EQ(form.LVClientInfo->ItemCount(), 0);

  WriteText(Temp("Log"), "Jan 1 [System] up\nno bracket\n");
  EXPECT_EQ(form.LoadLogFile(Temp("Log")), 0);
  ASSERT_EQ(form.LVLog->ItemCount(), 2);
  // The part before the bracket is trimmed, the part after it keeps its leading blank. A line
  // without a bracket goes whole into the third cell, so nothing is lost.
  EXPECT_EQ(Cells(form.LVLog, 0), (std::vector<std::string>{"Jan 1", "System", " up"}));
  EXPECT_EQ(Cells(form.LVLog, 1), (std::vector<std::string>{"", "", "no bracket"}));
  // An empty file is a success with no rows. A missing one returns -1 but empties the view just
  // the same.
  WriteText(Temp("Log"), "");
  EXPECT_EQ(form.LoadLogFile(Temp("Log")), 0);
  EXPECT_EQ(form.LVLog->ItemCount(), 0);
  EXPECT_EQ(form.LoadLogFile(Temp("missing")), -1);
  EXPECT_EQ(form.LVLog->ItemCount(), 0);

  WriteText(Temp("Sntplist"), "0(GMT) London\r\n1(GMT+01:00) Paris, Rome\r\n");
  EXPECT_EQ(form.LoadSntpZoneFile(Temp("Sntplist")), 0);
  EXPECT_EQ(form.CBoxSNTPtime->Items(),
            (std::vector<std::string>{"0(GMT) London", "1(GMT+01:00) Paris, Rome"}));
  // The copy for the user drops the leading number and keeps the order, so one index fits both
  // boxes. The comma in "Paris, Rome" must not split the item.
  EXPECT_EQ(form.CBoxSNTPtimetoUser->Items(),
            (std::vector<std::string>{"(GMT) London", "(GMT+01:00) Paris, Rome"}));
  // A missing list keeps the lines loaded before.
  EXPECT_EQ(form.LoadSntpZoneFile(Temp("gone")), -1);
  EXPECT_EQ(form.CBoxSNTPtimetoUser->Items().size(), 2u);
}

TEST_F(FormData, ASurveyRowPutsItsTrimmedBssidIntoTheRemoteMacEdit) {
  TListItem* item = form.LVSiteSurvey11g->AddItem();
  item->SetCaption("ssid");
  item->SetSubItems({" 00:11:22:AA:BB:CC ", "80%"});
  // The last argument is false here and true for the other band, and the address is taken over
  // either way.
  form.LVSiteSurvey11gSelectItem(form.LVSiteSurvey11g, item, false);
  EXPECT_EQ(form.Ed11gRemoteAPMac->EditText(), "00:11:22:AA:BB:CC");
  form.LVSiteSurvey11aSelectItem(form.LVSiteSurvey11a, item, true);
  EXPECT_EQ(form.Ed11aRemoteAPMac->EditText(), "00:11:22:AA:BB:CC");
}

TEST_F(FormData, CheckAllAndClearChecks) {
  form.Button2Click(form.Button2);
  for (TCheckBox* box : {form.ChkDeviceName, form.Chk11aWireless, form.ChkConsoleStatus,
                         form.ChkBand11a, form.ChkBand11b, form.ChkBand11g, form.ChkSecurityOff,
                         form.ChkSecuritywpaautopsk, form.Chk11aAuthType, form.Chk11gAuthType}) {
    SCOPED_TRACE(box->objectName().toStdString());
    EXPECT_FALSE(box->Checked());
  }
  // Clearing a check also disables the controls that belong to it, so these are tested along with
  // the boxes.
  EXPECT_FALSE(form.EdDeviceName->Enabled());
  for (TControl* c : std::vector<TControl*>{form.CBoxSNMPStatus, form.CBoxWMM11a,
                                            form.CBoxAutoDiver11a, form.CBox11aAutoChannelScan}) {
    EXPECT_FALSE(c->Enabled());
  }
  form.RBtnAPHoc->SetChecked(true);
  form.Button2Click(form.Button2);
  EXPECT_TRUE(form.RBtnAPHoc->Checked()) << "the BSS type stays";

  form.Button1Click(form.Button1);
  for (TCheckBox* box :
       {form.ChkDeviceName, form.Chk11aWireless, form.ChkConsoleStatus, form.ChkBand11a,
        form.ChkBand11b, form.ChkBand11g, form.ChkSecurityOff, form.ChkSecurityWep,
        form.ChkSecurityWPAenter, form.ChkSecurityWPAperson, form.ChkSecuritywpa2eap,
        form.ChkSecuritywpa2psk, form.ChkSecuritywpaautoeap, form.ChkSecuritywpaautopsk,
        form.Chk11aAuthType, form.Chk11gAuthType}) {
    SCOPED_TRACE(box->objectName().toStdString());
    EXPECT_TRUE(box->Checked());
  }
  // Checking everything does move the BSS type to "Both", although clearing left it alone.
  EXPECT_TRUE(form.RBtnBoth->Checked());
  EXPECT_TRUE(form.EdDeviceName->Enabled());
  for (TControl* c :
       std::vector<TControl*>{form.CBoxSNMPStatus, form.CBoxWMM11a, form.CBoxAutoDiver11a}) {
    EXPECT_TRUE(c->Enabled());
  }
}

TEST_F(FormData, ExitClearsTheQueue) {
  // Compared as a difference, so the counter's starting value does not matter.
  const unsigned before = form.QueueClears;
  form.ConfigButtonsBtnExitClick(form.BtnExit);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"ClearQueue"}));
  EXPECT_EQ(form.QueueClears, before + 1);
  EXPECT_EQ(form.BtnExit->ModalResult, mrCancel);
}

TEST_F(FormData, SaveThenOpenSharesTheDialogsAndRestoresTheForm) {
  const std::string file = dir.File("site.cfg");
  form.EdDeviceName->SetText("hall");
  form.ExitControl(form.EdDeviceName);
  // The answer is prepared before the click, because the click asks for the path and uses it
  // before it returns.
  prompter.AnswerPath(file);
  form.ConfigButtonsBtnSaveConfigClick(form.BtnSaveConfig);
  ASSERT_EQ(prompter.Count(), 1u);
  EXPECT_EQ(prompter.Last().kind, RecordingPrompter::kSaveFile);
  EXPECT_EQ(prompter.Last().caption, "Save configurations file");
  EXPECT_EQ(prompter.Last().initialDir, dir.Path() + "Config");
  EXPECT_EQ(prompter.Last().proposedName, "");
  // The file is the envelope, private to its owner.
  std::string bytes, plain;
  ASSERT_TRUE(ReadFile(file, &bytes));
  ASSERT_TRUE(OpenEnvelope(bytes, &plain));
  EXPECT_NE(plain.find("device_name"), std::string::npos);
  // The typed name must not be readable in the file's bytes.
  EXPECT_EQ(bytes.find("hall"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // Changes the name after the save, so that "hall" can only come back from the opened file.
  form.EdDeviceName->SetText("other");
  form.ExitControl(form.EdDeviceName);
  prompter.AnswerPath(file);
  form.ConfigButtonsBtnOpenConfigClick(form.BtnOpenConfig);
  ASSERT_EQ(prompter.Count(), 2u);
  EXPECT_EQ(prompter.Last().kind, RecordingPrompter::kOpenFile);
  EXPECT_EQ(prompter.Last().proposedName, file) << "the open dialog proposes the saved file";
  EXPECT_EQ(form.EdDeviceName->Text(), "hall");
  // A successful open enables this button; AFailedOpenSaysSoAndKeepsApplyOff checks that a failed
  // one does not.
  EXPECT_TRUE(form.BtnWriteConfig->Enabled());
  // And the save dialog the opened one; a cancelled dialog changes nothing.
  prompter.CancelDialog();
  form.ConfigButtonsBtnSaveConfigClick(form.BtnSaveConfig);
  EXPECT_EQ(prompter.Last().proposedName, file);
  EXPECT_EQ(prompter.Count(), 3u);
}

TEST_F(FormData, AFailedSaveSaysSoAndLeavesTheOlderFile) {
  const std::string old = dir.File("site.cfg");
  prompter.AnswerPath(old);
  form.ConfigButtonsBtnSaveConfigClick(form.BtnSaveConfig);
  // One text means the file dialog and no message after it.
  ASSERT_TRUE(prompter.Texts().size() == 1u) << "saved without a message";
  const std::string saved = ReadText(old);
  // Its folder is a file: no one can write there, root included.
  WriteText(dir.File("blocker"), "x");
  form.EdDeviceName->SetText("changed");
  form.ExitControl(form.EdDeviceName);
  prompter.AnswerPath(dir.File("blocker/site.cfg"));
  form.ConfigButtonsBtnSaveConfigClick(form.BtnSaveConfig);
  EXPECT_EQ(prompter.Texts().back(),
            "Cannot save the configuration file " + dir.File("blocker/site.cfg"));
  EXPECT_EQ(ReadText(old), saved);
  EXPECT_FALSE(FileExists(dir.File("blocker/site.cfg")));
  // Permission bits do not stop root, so the save below would succeed.
  if (IsRoot()) return;
  // The older file itself in a folder that cannot be written: untouched.
  chmod(dir.Path().c_str(), 0500);
  // The folder can now be read and entered, but no file can be created in it. The older file is
  // itself writable, so the refusal expected here holds only for a save that needs a new file in
  // the folder and does not write over the old one.
  prompter.AnswerPath(old);
  form.ConfigButtonsBtnSaveConfigClick(form.BtnSaveConfig);
  // Write permission is given back before the checks, so the temporary folder can be removed
  // whatever they find.
  chmod(dir.Path().c_str(), 0700);
  EXPECT_EQ(prompter.Texts().back(), "Cannot save the configuration file " + old);
  EXPECT_EQ(ReadText(old), saved);
}

TEST_F(FormData, AFailedOpenSaysSoAndKeepsApplyOff) {
  prompter.AnswerPath(dir.File("missing.cfg"));
  form.ConfigButtonsBtnOpenConfigClick(form.BtnOpenConfig);
  EXPECT_EQ(prompter.Texts().back(),
            "Cannot open the configuration file " + dir.File("missing.cfg"));
  EXPECT_FALSE(form.BtnWriteConfig->Enabled());
}

}  // namespace
