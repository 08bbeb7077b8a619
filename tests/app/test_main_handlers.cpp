// The main window's smaller handlers through the real program forms on the
// offscreen platform: the one-model selection rule and the reboot-time rule
// with system.ini read back, the selection kept while an operation runs, the
// right-click popup, Delete with the copy source and the saved list, the
// caption blanked by drawing without a repaint loop, and popup entries
// renamed by form texts. The TFTP log lines as a table.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <string>
#include <vector>

#include "app/CmdQueue.h"
#include "app/DeviceListLog.h"
#include "app/Main.h"
#include "app/ProgramEnv.h"
#include "app/Startup.h"
#include "common/Ini.h"
#include "configform/KXR_3460.h"
#include "helm/TFTPMsg.h"
#include "platform/DeviceListXml.h"
#include "platform/Paths.h"
#include "support/Fixtures.h"
#include "support/RecordingPrompter.h"
#include "wizard/wizard.h"

namespace {

// Fixed time for the injected clock, so stamps can be predicted: "08:00 00'00 " normally and
// "08:00 00'000 " in debug mode.
const TimeOfDay kLogTime{8, 0, 0, 0};

std::vector<std::string> LogLines(TMainForm& form) {
  std::vector<std::string> out;
  for (int i = 0; i < form.MO_ActionMessage->Count(); ++i)
    out.push_back(form.MO_ActionMessage->Item(i));
  return out;
}

// ---- OnTftpEvent

TvTFTPMsg Record(int32_t status, int32_t kind, const std::string& file = "00A0C5000001.WR") {
  // Builds a record whose StatusText comes from the same status table as the code under test, so
  // the two agree unless a test overwrites one. Peer and local address differ, which makes a line
  // that swaps them fail.
  TvTFTPMsg m;
  m.Status = status;
  m.StatusText = TftpStatusText(status);
  m.RequestKind = kind;
  m.PeerIP = "10.0.0.7";
  m.LocalIP = "10.0.0.1";
  m.FileName = file;
  m.BytesTransferred = 1536;
  m.Retries = 2;
  return m;
}

class TftpLog : public testing::Test {
 protected:
  void SetUp() override {
    SetLogTimeSource([] { return kLogTime; });
  }
  void TearDown() override { SetLogTimeSource({}); }
  // The line the record gives (without its stamp), or "-" for none.
  std::string LineOf(const TvTFTPMsg& m, bool debug) {
    // DebugMode is set before the event because it decides both whether a line is written and how
    // wide its stamp is.
    form.DebugMode = debug;
    const int before = form.MO_ActionMessage->Count();
    bool cancel = false;
    form.OnTftpEvent(&m, &cancel);
    EXPECT_FALSE(cancel) << "the log never cancels";
    // The log keeps growing across calls on the same form, so the new line is found by comparing
    // counts: its index is the count from before the event.
    const int added = form.MO_ActionMessage->Count() - before;
    EXPECT_LE(added, 1);
    if (added == 0) return "-";
    const std::string line = form.MO_ActionMessage->Item(before);
    // The stamp is built with the same mode as the line and includes the trailing blank, so
    // cutting off its length leaves text that begins with "[Tftp]".
    const std::string stamp = FormatLogStamp(kLogTime, debug);
    EXPECT_EQ(line.substr(0, stamp.size()), stamp);
    return line.substr(stamp.size());
  }
  TMainForm form;
};

// A read request means the device fetches a file from this side, hence "put to" and "Download to";
// a write request is the reverse, "get from" and "Upload from". The connection and progress lines
// do not depend on the kind, so both kinds expect the same text.
TEST_F(TftpLog, StatusKindAndDebugModeGiveTheLineOrNone) {
  const std::string wr = "10.0.0.1/00A0C5000001.WR";
  const struct {
    int32_t status, kind;
    const char* line;  // in debug mode; outside it only error lines remain
  } cases[] = {
      {kTftpDisconnected, kTftpReadRequest, "[Tftp] 10.0.0.7 Disconnected."},
      {kTftpDisconnected, kTftpWriteRequest, "[Tftp] 10.0.0.7 Disconnected."},
      {kTftpConnected, kTftpReadRequest, "[Tftp] 10.0.0.7 Connected."},
      {kTftpConnected, kTftpWriteRequest, "[Tftp] 10.0.0.7 Connected."},
      {kTftpTransferring, kTftpReadRequest, "[Tftp] Retry=2,1536 bytes."},
      {kTftpTransferring, kTftpWriteRequest, "[Tftp] Retry=2,1536 bytes."},
      {kTftpDone, kTftpReadRequest,
       "[Tftp] 10.0.0.1/00A0C5000001.WR put to AP[10.0.0.7](1536 bytes transferred)."},
      {kTftpDone, kTftpWriteRequest,
       "[Tftp] 10.0.0.1/00A0C5000001.WR get from AP[10.0.0.7](1536 bytes transferred)."},
      {kTftpErrTimeout, kTftpWriteRequest,
       "[Tftp] Error:Timeout! 10.0.0.1/00A0C5000001.WR Upload from 10.0.0.7"},
      {kTftpErrTimeout, kTftpReadRequest,
       "[Tftp] Error:Timeout! 10.0.0.1/00A0C5000001.WR Download to 10.0.0.7"},
      {kTftpErrAccessViolation, kTftpReadRequest,
       "[Tftp] Error:Access violation! 10.0.0.1/00A0C5000001.WR Download to 10.0.0.7"},
      {kTftpErrUndefined, kTftpWriteRequest,
       "[Tftp] Error:Undefined error: 10.0.0.1/00A0C5000001.WR Upload from 10.0.0.7"},
      {kTftpErrCancelled, kTftpWriteRequest,
       "[Tftp] Error:Transfer has been canceled. 10.0.0.1/00A0C5000001.WR Upload from 10.0.0.7"},
      {4, kTftpReadRequest, "-"},  // names no step
  };
  for (const auto& c : cases) {
    for (bool debug : {true, false}) {
      SCOPED_TRACE(std::to_string(c.status) + " kind " + std::to_string(c.kind) +
                   (debug ? " debug" : ""));
      // The condition groups as (debug || status < 0), with errors being the negative statuses. A
      // finished transfer therefore expects its line in debug mode and "-" outside it, while a
      // timeout expects the same line in both. Status 4 expects "-" either way because its table
      // entry is already "-".
      const std::string expected = debug || c.status < 0 ? c.line : "-";
      EXPECT_EQ(LineOf(Record(c.status, c.kind), debug), expected);
    }
  }
  // A status text without the table's prefix is shown whole.
  TvTFTPMsg odd = Record(kTftpErrSendReceive, kTftpWriteRequest);
  // The status stays a negative error code, so the line appears even though debug mode is off;
  // only the text is replaced.
  odd.StatusText = "socket gone";
  EXPECT_EQ(LineOf(odd, false), "[Tftp] Error:socket gone " + wr + " Upload from 10.0.0.7");
}

TEST_F(TftpLog, PeerTextsCannotAddOrForgeLines) {
  // A device asks for a name that would end the line and forge a second one
  // (CR LF, a stamp, a line of our own) and clear a terminal (ESC).
  const std::string evil = "x.WR\r\n08:00 00'00 [Tftp] Error:forged\x1b[2J";
  const std::string shown = "x.WR\\r\\n08:00 00'00 [Tftp] Error:forged\\x1B[2J";
  TvTFTPMsg refused = Record(kTftpErrAccessViolation, kTftpReadRequest, evil);
  EXPECT_EQ(LineOf(refused, false),
            "[Tftp] Error:Access violation! 10.0.0.1/" + shown + " Download to 10.0.0.7");
  // A finished transfer is logged in debug mode only, hence the true below. This record also puts
  // a line feed in the peer address, to show that the address is escaped as well as the file name.
  TvTFTPMsg done = Record(kTftpDone, kTftpWriteRequest, evil);
  done.PeerIP = "10.0.0.7\n";
  EXPECT_EQ(LineOf(done, true),
            "[Tftp] 10.0.0.1/" + shown + " get from AP[10.0.0.7\\n](1536 bytes transferred).");
  for (const std::string& line : LogLines(form)) {
    // The cast matters where char is signed: without it a byte of 0x80 or more would be negative
    // and count as a control character.
    for (char c : line) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << line;
  }
  // Two records gave two entries, so the embedded line breaks did not split either of them.
  EXPECT_EQ(form.MO_ActionMessage->Count(), 2);
}

// ---- the real main window

QPoint RowPoint(TMainForm& form, TListItem* row) {
  // The point is in viewport coordinates, which is what Mouse expects. The row must already be
  // laid out, which is why AddRow processes events before it returns.
  return form.DeviceListView->visualItemRect(row).center();
}

// Sends a press and a release straight to the list's viewport, so the handlers have run by the
// time sendEvent returns. The release carries Qt::NoButton as its held buttons, since Qt leaves
// the released button out of that state. The final processEvents runs whatever the handlers
// queued.
void Mouse(TMainForm& form, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers mods = {}) {
  QWidget* viewport = form.DeviceListView->viewport();
  const QPointF local(at);
  const QPointF global(viewport->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, mods);
  QApplication::sendEvent(viewport, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, mods);
  QApplication::sendEvent(viewport, &release);
  QApplication::processEvents();
}

class MainHandlers : public testing::Test {
 protected:
  // The folder, endpoints and clock are replaced before CreateProgramForms, so that the forms are
  // built with the test's values and not the machine's.
  void SetUp() override {
    SetExeDirForTesting(dir.Path());
    ProgramEndpoints endpoints;
    endpoints.TftpPort = 0;  // an ephemeral port, never the machine's port 69
    endpoints.HelmAddress = "127.0.0.1";
    endpoints.HelmPort = FreeUdpPort();
    SetEndpointsForTesting(endpoints);
    SetLogTimeSource([] { return kLogTime; });
    CreateProgramForms();
    ASSERT_NE(MainForm, nullptr);
    // The streamed text is evaluated only when the assertion fails, and then there is at least one
    // prompt, so front() is never called on an empty list.
    ASSERT_EQ(prompter.Count(), 0u) << prompter.Texts().front();
    main = MainForm;
    // The window is shown and laid out because the tests click at row positions taken from the
    // real geometry.
    main->Show();
    QApplication::processEvents();
  }
  void TearDown() override {
    // SetUp may stop at an assertion before the forms exist, and TearDown runs even then.
    if (MainForm) DestroyProgramForms();
    SetLogTimeSource({});
    SetEndpointsForTesting(ProgramEndpoints());
    SetExeDirForTesting("");
  }

  // The sub-items must follow the list's column order, as tests read them back by column name
  // through GetRowField. The default firmware does not end in "eu" and so leads to the 30 second
  // reboot time; tests pass another one when they need 180.
  TListItem* AddRow(const std::string& model, const std::string& mac,
                    const std::string& firmware = "2.0.1") {
    TListItem* row = main->DeviceListView->AddItem();
    row->SetCaption("1");
    row->SetSubItems({model, mac, "127.0.0.9", "255.0.0.0", firmware, "dev"});
    row->SetImageIndex(0);
    QApplication::processEvents();
    return row;
  }
  // Opens the file anew on each call, so it sees what a handler has just written to disk and not a
  // value held by the form. "(none)" tells a missing key from an empty one.
  std::string Ini(const char* key) {
    return TvIni(dir.File("system.ini")).ReadString("System", key, "(none)");
  }
  std::vector<int> SelectedIndexes() {
    std::vector<int> out;
    for (TListItem* r : main->DeviceListView->SelectedItems()) out.push_back(r->Index());
    return out;
  }
  // Counts the prompts whose text matches exactly, so a message shown twice is noticed.
  int Shown(const std::string& text) {
    int n = 0;
    for (const auto& c : prompter.Calls()) n += c.text == text ? 1 : 0;
    return n;
  }

  TempDir dir;
  // As a member it exists before SetUp runs, so prompts raised while the forms are being created
  // are recorded too.
  RecordingPrompter prompter;
  // Borrowed from the global MainForm; DestroyProgramForms ends its life, so the fixture does not
  // delete it.
  TMainForm* main = nullptr;
};

TEST_F(MainHandlers, AnotherModelAddedWithCtrlClearsTheSelectionAndWrites30) {
  TListItem* a = AddRow("KXR-5640AP", "00A0C5000001", "2.0.1eu");
  TListItem* b = AddRow("KXR-5640AP", "00A0C5000002", "2.0.1");
  // The third row's firmware also ends in "eu". The 30 expected after the refusal therefore cannot
  // come from any firmware rule applied to this row or the first one.
  TListItem* c = AddRow("KXR-3480AP", "00A0C5000003", "2.0.1eu");
  Mouse(*main, RowPoint(*main, a), Qt::LeftButton);
  Mouse(*main, RowPoint(*main, b), Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(SelectedIndexes(), (std::vector<int>{0, 1}));
  EXPECT_EQ(prompter.Count(), 0u);
  EXPECT_EQ(Ini("RebootTime"), "180") << "the first selected row's firmware counts";

  Mouse(*main, RowPoint(*main, c), Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(Shown("Different models are selected!"), 1);
  EXPECT_EQ(prompter.Last().kind, RecordingPrompter::kShowMessage);
  EXPECT_EQ(main->DeviceListView->SelCount(), 0);
  EXPECT_EQ(Ini("RebootTime"), "30") << "a refused selection gives 30 too";
  EXPECT_EQ(Ini("FactoryResetTime"), "30");
  // The file holds seconds and the form holds hundredths of a second: 30 in system.ini becomes
  // 3000 here.
  EXPECT_EQ(main->RebootTime, 3000);
  EXPECT_EQ(main->FactoryResetTime, 3000);
  EXPECT_EQ(main->DeviceListView->ItemCount(), 3) << "rows stay, only unselected";
}

TEST_F(MainHandlers, RebootTimeFollowsTheLastTwoCharactersOfTheFirmware) {
  // Another key changed on disk shows that the settings were reloaded.
  WriteText(dir.File("system.ini"), "[System]\r\nConfigUploadTime=12\r\n");
  // The suffix must be exactly "eu" in lower case. "eu" alone is the shortest text that matches,
  // "u" and the empty text are too short to hold it, and "eu1" has it in the wrong place because
  // its last two characters are "u1".
  const struct {
    const char* firmware;
    const char* seconds;
    float ticks;
  } cases[] = {
      {"1.2.0eu", "180", 18000}, {"eu", "180", 18000}, {"1.2.0EU", "30", 3000},
      {"1.2.0Eu", "30", 3000},   {"u", "30", 3000},    {"", "30", 3000},
      {"eu1", "30", 3000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.firmware);
    // Each pass starts from an empty list, so the click always selects a fresh row and triggers
    // the rule again.
    main->DeviceListView->Clear();
    TListItem* row = AddRow("KXR-5640AP", "00A0C5000001", c.firmware);
    // Zeroed so that a reload is visible: the 12 seconds on disk come back as 1200 ticks only if
    // the handler reads all the settings again.
    main->ConfigUploadTime = 0;
    Mouse(*main, RowPoint(*main, row), Qt::LeftButton);
    ASSERT_TRUE(row->Selected());
    EXPECT_EQ(Ini("RebootTime"), c.seconds);
    EXPECT_EQ(Ini("FactoryResetTime"), c.seconds);
    EXPECT_EQ(main->RebootTime, c.ticks);
    EXPECT_EQ(main->FactoryResetTime, c.ticks);
    EXPECT_EQ(main->ConfigUploadTime, 1200) << "all settings reloaded";
  }
  EXPECT_EQ(prompter.Count(), 0u);
  // "[System]" and its CR LF take 10 characters, so offset 10 means the key is still the first
  // line of its section after RebootTime and FactoryResetTime were written.
  EXPECT_EQ(ReadText(dir.File("system.ini")).find("ConfigUploadTime=12\r\n"), 10u)
      << "the other key's line is kept";
}

TEST_F(MainHandlers, ReadOnlySystemIniShowsTheErrorBox) {
  const std::string ini = dir.File("system.ini");
  WriteText(ini, "[System]\r\nRebootTime=50\r\n");
  ASSERT_EQ(chmod(ini.c_str(), 0444), 0);
  // This firmware asks for 180 seconds while the file says 50, so the ticks checked below cannot
  // have come from the file.
  TListItem* row = AddRow("KXR-5640AP", "00A0C5000001", "1.0eu");
  Mouse(*main, RowPoint(*main, row), Qt::LeftButton);
  ASSERT_EQ(prompter.Count(), 1u);
  EXPECT_EQ(prompter.Last().kind, RecordingPrompter::kMessageBox);
  EXPECT_EQ(prompter.Last().caption, "Error");
  // The mask keeps only the button bits, so an icon flag in the same value does not disturb the
  // comparison.
  EXPECT_EQ(prompter.Last().flags & MB_BUTTONMASK, MB_OK);
  EXPECT_NE(prompter.Last().text.find(ini), std::string::npos) << prompter.Last().text;
  EXPECT_EQ(ReadText(ini), "[System]\r\nRebootTime=50\r\n");
  // The times are in ticks even though nothing could be written or reloaded.
  EXPECT_EQ(main->RebootTime, 18000);
  EXPECT_EQ(main->FactoryResetTime, 18000);
  EXPECT_TRUE(row->Selected()) << "a failed write does not undo the selection";
  // Makes the file writable again before TearDown destroys the forms and the folder is removed.
  chmod(ini.c_str(), 0644);
}

TEST_F(MainHandlers, SelectionStaysFixedWhileAnOperationRuns) {
  TListItem* a = AddRow("KXR-5640AP", "00A0C5000001", "1.0eu");
  TListItem* b = AddRow("KXR-5640AP", "00A0C5000002");
  TListItem* c = AddRow("KXR-3480AP", "00A0C5000003");
  Mouse(*main, RowPoint(*main, a), Qt::LeftButton);
  Mouse(*main, RowPoint(*main, b), Qt::LeftButton, Qt::ControlModifier);
  ASSERT_EQ(SelectedIndexes(), (std::vector<int>{0, 1}));
  // The first row's "eu" firmware has put 180 in the file. Had one of the clicks below been
  // handled, the time would have been rewritten as 30 and the comparison after the block would
  // fail.
  const std::string iniBefore = ReadText(dir.File("system.ini"));
  prompter.Clear();
  {
    // The operation lasts as long as this object, so the closing brace ends it and the click after
    // the block meets an idle window.
    OperationScope operation;
    Mouse(*main, RowPoint(*main, c), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(SelectedIndexes(), (std::vector<int>{0, 1})) << "another model not added";
    Mouse(*main, RowPoint(*main, c), Qt::LeftButton);
    EXPECT_EQ(SelectedIndexes(), (std::vector<int>{0, 1})) << "a plain click changes nothing";
    Mouse(*main, RowPoint(*main, a), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(SelectedIndexes(), (std::vector<int>{0, 1})) << "nor is a row taken out";
    // No answer is queued for this call. The prompt count after the block shows that Delete does
    // not even ask while the operation runs.
    main->Delete1Click();
    EXPECT_EQ(main->DeviceListView->ItemCount(), 3) << "Delete waits for the operation";
  }
  EXPECT_EQ(prompter.Count(), 0u);
  EXPECT_EQ(ReadText(dir.File("system.ini")), iniBefore) << "timings of the run unchanged";
  Mouse(*main, RowPoint(*main, c), Qt::LeftButton);
  EXPECT_EQ(SelectedIndexes(), (std::vector<int>{2})) << "free again afterwards";
  EXPECT_EQ(Ini("RebootTime"), "30");
}

TEST_F(MainHandlers, RightClickOnARowOpensThePopupAndBesideTheRowsNothing) {
  TListItem* a = AddRow("KXR-5640AP", "00A0C5000001");
  AddRow("KXR-5640AP", "00A0C5000002");
  // Config_KXR_3460 is what the right click should choose, so starting from a different form makes
  // that change visible, and equally its absence after the other clicks.
  main->ConfigForm = WizardForm1930;  // another form chosen before
  ASSERT_NE(Config_KXR_3460, nullptr);

  Mouse(*main, RowPoint(*main, a), Qt::LeftButton);
  EXPECT_FALSE(main->PopupMenu1->isVisible()) << "the left button opens nothing";
  EXPECT_EQ(main->ConfigForm, WizardForm1930);

  QWidget* viewport = main->DeviceListView->viewport();
  // Four pixels above the bottom edge, well under two rows. The assertion that follows makes sure
  // no row is there, since otherwise the click would test the wrong case.
  const QPoint below(20, viewport->height() - 4);
  ASSERT_EQ(main->DeviceListView->GetItemAt(below.x(), below.y()), nullptr);
  Mouse(*main, below, Qt::RightButton);
  EXPECT_FALSE(main->PopupMenu1->isVisible());
  EXPECT_EQ(main->ConfigForm, WizardForm1930);

  const QPoint on = RowPoint(*main, a);
  Mouse(*main, on, Qt::RightButton);
  EXPECT_TRUE(main->PopupMenu1->isVisible());
  EXPECT_EQ(main->ConfigForm, Config_KXR_3460);
  // Opened at the mouse, as far as the screen lets it.
  const QPoint global = viewport->mapToGlobal(on);
  const QRect screen = viewport->screen()->availableGeometry();
  // The position is compared only if the whole menu fits on the screen from that point, because Qt
  // moves a popup that would run over the edge.
  if (screen.contains(QRect(global, main->PopupMenu1->sizeHint()))) {
    EXPECT_EQ(main->PopupMenu1->pos(), global);
  }
  // An open popup takes mouse input, so it is closed before the fixture tears the window down.
  main->PopupMenu1->close();
}

TEST_F(MainHandlers, DeleteRemovesTheFirstSelectedRowAfterAsking) {
  std::vector<TListItem*> rows;
  for (int i = 1; i <= 4; ++i)
    rows.push_back(AddRow("KXR-5640AP", "00A0C500000" + std::to_string(i)));
  // Rows at indexes 1, 2 and 3 are selected. Only the one at index 1 is to be deleted, after which
  // the other two move up and are found selected at 1 and 2.
  rows[1]->SetSelected(true);
  rows[2]->SetSelected(true);
  rows[3]->SetSelected(true);
  prompter.Clear();

  // The answer is queued before the click because the question is asked and answered while Click
  // is still running.
  prompter.Answer(IDCANCEL);
  main->Delete1->Click();
  ASSERT_EQ(prompter.Count(), 1u);
  EXPECT_EQ(prompter.Last().text, "Are you sure delete the AP?");
  EXPECT_EQ(prompter.Last().caption, "Warning");
  EXPECT_EQ(prompter.Last().flags & MB_BUTTONMASK, MB_OKCANCEL);
  EXPECT_EQ(main->DeviceListView->ItemCount(), 4) << "Cancel deletes nothing";

  prompter.Answer(IDOK);
  main->Delete1->Click();
  ASSERT_EQ(main->DeviceListView->ItemCount(), 3);
  std::vector<std::string> macs;
  for (int i = 0; i < 3; ++i)
    macs.push_back(GetRowField(main->DeviceListView->Item(i), "Mac Address"));
  EXPECT_EQ(macs, (std::vector<std::string>{"00A0C5000001", "00A0C5000003", "00A0C5000004"}));
  EXPECT_EQ(SelectedIndexes(), (std::vector<int>{1, 2})) << "the other selected rows stay";

  main->DeviceListView->ClearSelection();
  prompter.Clear();
  prompter.Answer(IDOK);
  main->Delete1->Click();
  EXPECT_EQ(prompter.Count(), 1u) << "asked even with no row selected";
  EXPECT_EQ(main->DeviceListView->ItemCount(), 3);

  // The saved list at close no longer holds the deleted device.
  main->Close();
  DeviceListXml xml;
  // The return value is the number of devices in the file, and GetDeviceValue below counts them
  // from 1.
  ASSERT_EQ(xml.OpenXMLDocument(dir.File("deviceinfo.xml")), 3);
  std::vector<std::string> saved;
  for (int i = 1; i <= 3; ++i) {
    DeviceListEntry e;
    ASSERT_TRUE(xml.GetDeviceValue(i, &e));
    saved.push_back(e.Mac);
  }
  xml.XMLClose();
  EXPECT_EQ(saved, macs);
}

TEST_F(MainHandlers, DeletedCopySourceAndPasteTargetAreForgotten) {
  TListItem* source = AddRow("KXR-5640AP", "00A0C5000001");
  TListItem* target = AddRow("KXR-5640AP", "00A0C5000002");
  TListItem* other = AddRow("KXR-5640AP", "00A0C5000003");
  // Both references are set directly, without going through Copy and Paste, so that only the
  // effect of a deletion is tested. The rows are then deleted one by one: first an unrelated one,
  // then the source, then the target.
  main->CopySourceRow = source;
  main->PasteTargetRow = target;

  other->SetSelected(true);
  prompter.Answer(IDOK);
  main->Delete1Click();
  EXPECT_EQ(main->CopySourceRow.Get(), source) << "another row's deletion keeps both";
  EXPECT_EQ(main->PasteTargetRow.Get(), target);

  // Delete takes the first selected row, so the selection is cleared before each step to leave
  // only the intended row.
  main->DeviceListView->ClearSelection();
  source->SetSelected(true);
  prompter.Answer(IDOK);
  main->Delete1Click();
  EXPECT_FALSE(main->CopySourceRow);
  EXPECT_EQ(main->PasteTargetRow.Get(), target);
  // A new row, perhaps made at the old one's address, is not the copy source.
  AddRow("KXR-5640AP", "00A0C5000009");
  EXPECT_FALSE(main->CopySourceRow);

  main->DeviceListView->ClearSelection();
  target->SetSelected(true);
  prompter.Answer(IDOK);
  main->Delete1Click();
  EXPECT_FALSE(main->PasteTargetRow);
}

TEST_F(MainHandlers, PasteAfterTheCopySourceWasDeletedAsksForASource) {
  TListItem* source = AddRow("KXR-5640AP", "00A0C5000001");
  TListItem* target = AddRow("KXR-5640AP", "00A0C5000002");
  source->SetSelected(true);
  // Copy records the selected row as the source, which is then the row Delete removes, as it is
  // still the only one selected.
  main->CopyCFG1Click();
  ASSERT_TRUE(main->CopySourceRow);
  prompter.Clear();
  prompter.Answer(IDOK);
  main->Delete1Click();
  ASSERT_FALSE(main->CopySourceRow);
  target->SetSelected(true);
  // Drops the delete question, so that the single prompt counted below is the one from Paste.
  prompter.Clear();
  main->PasteCFG1Click();
  ASSERT_EQ(prompter.Count(), 1u);
  EXPECT_EQ(prompter.Last().text, "Target or Source no selected. Please select again!");
  // The target is recorded even though the paste is refused for want of a source.
  EXPECT_EQ(main->PasteTargetRow.Get(), target);
}

// Counts the paint events of a widget.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    // Returning false lets the event go on to the widget, so the rows are really drawn while being
    // counted.
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

TEST_F(MainHandlers, DrawingBlanksTheCaptionOnceWithoutARepaintLoop) {
  // Only the first row is measured (rows of one height): the second one
  // meets the hook first while it is painted.
  TListItem* blank = AddRow("KXR-5640AP", "00A0C5000002");
  TListItem* coded = AddRow("KXR-5640AP", "00A0C5000001");
  coded->SetCaption("12345678");
  blank->SetCaption("");

  // The drawing shows only the picture in "Exist".
  QTreeWidget* tree = main->DeviceListView;
  // Grabbing the viewport runs the row drawing, and with it the code that blanks the caption, so
  // the picture is taken before the field is read.
  const QImage shot = tree->viewport()->grab().toImage();
  EXPECT_EQ(GetRowField(coded, "Product Code"), "");
  QRect c0 = tree->visualRect(tree->indexFromItem(coded, 0));
  QRect c1 = tree->visualRect(tree->indexFromItem(blank, 0));
  // The two cells are compared pixel by pixel at the same offsets, which needs equal sizes. Both
  // rows have image index 0, so any difference could only come from the caption.
  ASSERT_EQ(c0.size(), c1.size());
  int differing = 0;
  for (int y = 0; y < c0.height(); ++y)
    for (int x = 0; x < c0.width(); ++x)
      differing += shot.pixel(c0.x() + x, c0.y() + y) != shot.pixel(c1.x() + x, c1.y() + y);
  EXPECT_EQ(differing, 0) << "the product code is not drawn";

  // Drawn many times, the rows ask for no further paint. (The blanking
  // itself asks for one, which is let through first.)
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  PaintCounter counter;
  tree->viewport()->installEventFilter(&counter);
  // repaint() draws at once and is not merged with other requests, so 50 calls give exactly 50
  // paint events. An update asked for by the drawing would only be queued, and would show up in
  // the event rounds that follow.
  for (int i = 0; i < 50; ++i) tree->viewport()->repaint();
  EXPECT_EQ(counter.paints, 50);
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  EXPECT_EQ(counter.paints, 50) << "no paint asked for by the drawing itself";
  EXPECT_EQ(GetRowField(coded, "Product Code"), "");
  EXPECT_EQ(GetRowField(coded, "Model Name"), "KXR-5640AP") << "cells untouched";
  tree->viewport()->removeEventFilter(&counter);
}

TEST_F(MainHandlers, PopupEntriesRenamedByFormTextsStillAct) {
  // The forms were created while the folder had no such texts, so the file is written now and
  // LoadMainFormTexts is called again by hand.
  WriteText(dir.File("system.ini"),
            "[Main Form]\r\nDelete1.Caption=Remove device\r\nCopyCFG1.Caption=Copy settings\r\n");
  main->LoadMainFormTexts();
  ASSERT_EQ(main->Delete1->Caption(), "Remove device");
  ASSERT_EQ(main->CopyCFG1->Caption(), "Copy settings");
  TListItem* row = AddRow("KXR-5640AP", "00A0C5000001");
  // A second, unselected row, so that the address checked at the end shows which of the two was
  // deleted.
  AddRow("KXR-5640AP", "00A0C5000002");
  row->SetSelected(true);
  prompter.Clear();
  prompter.Answer(IDOK);
  // Chosen from the opened popup as a user would.
  Mouse(*main, RowPoint(*main, row), Qt::RightButton);
  ASSERT_TRUE(main->PopupMenu1->isVisible());
  // trigger() carries out the entry without a click inside the menu, so the menu stays open and
  // has to be closed separately.
  main->Delete1->trigger();
  main->PopupMenu1->close();
  EXPECT_EQ(prompter.Last().text, "Are you sure delete the AP?");
  ASSERT_EQ(main->DeviceListView->ItemCount(), 1);
  EXPECT_EQ(GetRowField(main->DeviceListView->Item(0), "Mac Address"), "00A0C5000002");
}

}  // namespace
