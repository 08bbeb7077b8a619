// The command queue with real timers on the offscreen platform: order of
// execution, the holding loop, waits of zero ticks, aborts through the
// progress dialog, the row counter, commands whose row went away, and an
// exception inside a running queue.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "app/CmdQueue.h"
#include "app/Main.h"
#include "app/progress.h"
#include "platform/Clock.h"
#include "platform/Timer.h"
#include "platform/Wait.h"
#include "support/RecordingPrompter.h"
#include "ui/Application.h"
#include "ui/Prompter.h"

namespace {

constexpr uint32_t kLoopback = 0x7F000001;  // 127.0.0.1; nothing answers there
constexpr uint16_t kNoHelmPort = 9;         // discard: requests go nowhere

// Runs f from the event loop after ms milliseconds.
void After(int ms, std::function<void()> f) {
  // The callback runs only while something processes events, here the wait loop inside RunQueue.
  // The tests' lambdas capture locals by reference, so a callback has to fire before its test
  // returns.
  QTimer::singleShot(ms, QCoreApplication::instance(), std::move(f));
}

// Gives each test a shown main form and a queue bound to it. Both are also published through the
// globals MainForm and GlobalCommandQueue, so SetUp has to build the form first.
class QueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallExceptionDisplay();
    form = std::make_unique<TMainForm>();
    MainForm = form.get();
    // Stopped before the form is shown, so that its ticks do not interfere with the timing and row
    // texts the tests check.
    form->Timer1->SetEnabled(false);
    form->Show();
    queue = std::make_unique<CommandQueue>(form.get(), kLoopback, kNoHelmPort);
    GlobalCommandQueue = queue.get();
  }
  // Goes from dependent to owner: the dialog is a child window of the form and the queue was given
  // the form's pointer, so the form is destroyed last. EndProgress also runs when a test opened no
  // dialog or has already ended it.
  void TearDown() override {
    EndProgress();
    queue.reset();
    form.reset();
  }

  // A device row with the operation cells: Status and Retry as given.
  TListItem* Row(const std::string& mac, const std::string& status, bool selected = true,
                 const std::string& retry = "3") {
    TListItem* row = form->DeviceListView->AddItem();
    row->SetSubItems({"KXR-5640AP", mac, "10.0.0.2", "255.0.0.0", "1.0", "ap"});
    // An empty status leaves the row with its six device cells, without Status and Retry; the
    // abort and counter tests need such a row.
    if (!status.empty()) {
      SetRowStatus(row, status);
      SetRowField(row, "Retry", retry);
    }
    row->SetSelected(selected);
    return row;
  }

  TProgressForm* Progress() { return BeginProgress(form.get(), "Device configure", "Working..."); }

  // Declared first, so it is built before the form and the queue and outlives them. Answers are
  // used up in the order they were queued.
  RecordingPrompter prompter;
  std::unique_ptr<TMainForm> form;
  std::unique_ptr<CommandQueue> queue;
};

TEST_F(QueueTest, EnqueueKeepsParametersInOrderAndRunQueueRunsFirstInFirstOut) {
  Enqueue(queue.get(), opDelay, nullptr, 1);
  Enqueue(queue.get(), opReplaceStatus, nullptr, 0, {"a", "", "c"});
  ASSERT_EQ(queue->Count(), 2u);
  EXPECT_TRUE(queue->Peek(0)->Params.empty());
  EXPECT_EQ(queue->Peek(1)->Params, (std::vector<std::string>{"a", "", "c"}));
  // Drops both commands unrun; the second one has no row to act on.
  queue->Clear();

  TListItem* row = Row("00A0C5000001", ".....");
  // Each replacement applies only if the cell holds its first parameter, so the result shows the
  // order: "....." becomes "first", then "second", and the third finds no "first" left. Run
  // backwards, the row would end at "first".
  Enqueue(queue.get(), opReplaceStatus, row, 0, {".....", "first"});
  Enqueue(queue.get(), opReplaceStatus, row, 0, {"first", "second"});
  Enqueue(queue.get(), opReplaceStatus, row, 0, {"first", "never"});
  // The row's Action was never set, so the empty first parameter matches it.
  Enqueue(queue.get(), opReplaceAction, row, 0, {"", "done"});
  RunQueue(queue.get());
  EXPECT_TRUE(queue->IsEmpty());
  EXPECT_EQ(GetRowStatus(row), "second");
  EXPECT_EQ(GetRowAction(row), "done");
  EXPECT_FALSE(queue->Running());
}

TEST_F(QueueTest, HoldingLoopWaitsForTheTimerWhichMarksTheAwaitedRow) {
  TListItem* row = Row("00A0C5000001", "..");
  Enqueue(queue.get(), opStartWait, row, 30);  // 300 ms
  // Matches only the text the timer writes when the wait runs out. Had this command run during the
  // wait, the row would still show ".." and would end at "No Response!".
  Enqueue(queue.get(), opReplaceStatus, row, 0, {"No Response!", "after the wait"});
  const int64_t start = TickCount();
  RunQueue(queue.get());
  EXPECT_GE(TickCount() - start, 300);
  EXPECT_EQ(GetRowStatus(row), "after the wait") << "the wait ran out before the next command";
  EXPECT_FALSE(queue->IsWaiting());
}

TEST_F(QueueTest, ZeroTickWaitEndsOnlyThroughStopWait) {
  TListItem* row = Row("00A0C5000001", "..");
  Enqueue(queue.get(), opStartWait, row, 0);
  Enqueue(queue.get(), opReplaceStatus, row, 0, {"..", "went on"});
  bool stopped = false;
  // 400 ms is longer than the 30-tick wait of the test above, so a timer that treated zero as an
  // ordinary count would have ended the wait by now.
  After(400, [&] {
    EXPECT_TRUE(queue->IsWaiting()) << "no timer tick ended the wait";
    EXPECT_EQ(GetRowStatus(row), "..");
    stopped = true;
    // Ends the wait without marking the row, so the next command still finds "..".
    queue->StopWait();
  });
  RunQueue(queue.get());
  EXPECT_TRUE(stopped);
  EXPECT_EQ(GetRowStatus(row), "went on");
}

TEST_F(QueueTest, AbortWhileHoldingEmptiesTheQueueAndReturnsWithinOneSlice) {
  TListItem* ok = Row("00A0C5000001", "OK");
  TListItem* active = Row("00A0C5000002", ".....");
  TListItem* sent = Row("00A0C5000003", "..");
  TListItem* failed = Row("00A0C5000004", "No Response!");
  TListItem* error = Row("00A0C5000005", "Password error!");
  TListItem* fresh = Row("00A0C5000006", "");  // selected, no operation cells yet
  TListItem* other = Row("00A0C5000007", ".....", false);
  TProgressForm* progress = Progress();
  // With zero ticks no timeout can end this wait, so RunQueue returns only because of the abort.
  Enqueue(queue.get(), opStartWait, sent, 0);
  Enqueue(queue.get(), opReplaceStatus, active, 0, {".....", "ran after the abort"});

  // Queued beforehand because Close asks its question at once, inside the callback.
  prompter.Answer(IDYES);
  int64_t abortedAt = 0;
  After(250, [&] {
    abortedAt = TickCount();
    progress->Close();
  });
  RunQueue(queue.get());
  const int64_t returnedAt = TickCount();

  ASSERT_NE(abortedAt, 0);
  EXPECT_LE(returnedAt - abortedAt, 1000) << "one slice of 100 ms, with room for a slow machine";
  ASSERT_EQ(prompter.Count(), 1u);
  EXPECT_EQ(prompter.Last().text, "Are you sure to abort the operations?");
  EXPECT_EQ(prompter.Last().caption, "Warning");
  EXPECT_EQ(prompter.Last().flags & MB_BUTTONMASK, MB_YESNO);
  EXPECT_TRUE(queue->IsEmpty());
  EXPECT_FALSE(queue->IsWaiting());
  EXPECT_FALSE(progress->isVisible()) << "Yes lets the dialog close";
  EXPECT_FALSE(progress->ProgressTimer->Enabled());

  EXPECT_EQ(GetRowStatus(ok), "OK");
  // An abort also overwrites failure texts, and it gives the row that had none its operation
  // cells. Only "OK" survives.
  for (TListItem* r : {active, sent, failed, error, fresh}) {
    EXPECT_EQ(GetRowStatus(r), "Aborted!") << GetRowField(r, "Mac Address");
    EXPECT_EQ(GetRowField(r, "Retry"), "0");
  }
  // The finished row keeps its Status but still loses its remaining retries.
  EXPECT_EQ(GetRowField(ok, "Retry"), "0");
  EXPECT_EQ(GetRowStatus(other), ".....") << "rows not selected are left alone";
  EXPECT_EQ(GetRowField(other, "Retry"), "3");
}

TEST_F(QueueTest, AnswerNoKeepsTheDialogAndTheOperation) {
  TListItem* row = Row("00A0C5000001", "..");
  TProgressForm* progress = Progress();
  // 40 ticks are 400 ms, so the Close at 100 ms falls inside the wait. After No, the wait runs to
  // its end and marks the row "No Response!", which the next command needs.
  Enqueue(queue.get(), opStartWait, row, 40);
  Enqueue(queue.get(), opReplaceStatus, row, 0, {"No Response!", "went on"});
  prompter.Answer(IDNO);
  After(100, [&] { progress->Close(); });
  RunQueue(queue.get());
  EXPECT_EQ(prompter.Count(), 1u);
  EXPECT_TRUE(progress->isVisible());
  EXPECT_EQ(GetRowStatus(row), "went on");
  // An abort would have set this to "0".
  EXPECT_EQ(GetRowField(row, "Retry"), "3");
}

TEST_F(QueueTest, EscapeAndTheCloseButtonBothAskTheQuestion) {
  TProgressForm* progress = Progress();
  EXPECT_EQ(progress->Caption(), "Device configure");
  EXPECT_EQ(progress->LB_Prompt->Caption(), "Working...");
  EXPECT_EQ(progress->parentWidget(), form.get()) << "a child window of the starting form";
  EXPECT_TRUE(progress->BT_Close->isVisible());
  // One answer for each way of closing; Escape and the button must both reach the prompter.
  prompter.Answer(IDNO);
  prompter.Answer(IDNO);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(progress, &esc);
  progress->BT_Close->Click();
  ASSERT_EQ(prompter.Count(), 2u);
  EXPECT_EQ(prompter.Texts(),
            (std::vector<std::string>(2, "Are you sure to abort the operations?")));
  EXPECT_TRUE(progress->isVisible());
  EndProgress();
  EXPECT_EQ(ProgressForm, nullptr);
}

TEST_F(QueueTest, ProgressBarRunsFromZeroToSeventyFiveAndStartsAgain) {
  TProgressForm* progress = Progress();
  EXPECT_TRUE(progress->ProgressTimer->Enabled());
  EXPECT_EQ(progress->ProgressTimer->Interval(), 1000);
  std::vector<int> seen;
  for (int i = 0; i < 80; ++i) {
    // Calls the handler directly, so 80 steps need no 80 seconds. seen[i] is the position after i
    // + 1 calls: the 75th gives 75, the 76th returns to 0.
    progress->ProgressTimerTimer();
    seen.push_back(progress->ProgressBar->Position());
  }
  EXPECT_EQ(seen[74], 75);
  EXPECT_EQ(seen[75], 0);
  EXPECT_EQ(seen[76], 1);
  for (int p : seen) EXPECT_LT(p, 76);
}

TEST_F(QueueTest, CounterCountsRowsTakingPartAndNeverWraps) {
  TListItem* active = Row("00A0C5000001", ".....");
  TListItem* idle = Row("00A0C5000002", "OK");
  TListItem* sixCells = Row("00A0C5000003", "");
  Enqueue(queue.get(), opResetCounter, nullptr, 0);
  // "....." counts as taking part and "OK" does not, so the two commands raise the counter by one.
  Enqueue(queue.get(), opSetRetry, active, 0, {"2"});
  Enqueue(queue.get(), opSetRetry, idle, 0, {"2"});
  RunQueue(queue.get());
  EXPECT_EQ(queue->GetExecutedRows(), 1);
  EXPECT_EQ(GetRowField(active, "Retry"), "2");
  EXPECT_EQ(GetRowField(idle, "Retry"), "3") << "a row not taking part is skipped";

  queue->ResetExecutedRows();
  // A counter of 8 bits would be back at 0 after 256 commands; opClearIfCounter would then match
  // "0" and drop the command that sets "5".
  for (int i = 0; i < 256; ++i) Enqueue(queue.get(), opSetRetry, active, 0, {"1"});
  RunQueue(queue.get());
  EXPECT_EQ(queue->GetExecutedRows(), 256);
  Enqueue(queue.get(), opClearIfCounter, nullptr, 0, {"0"});
  Enqueue(queue.get(), opSetRetry, active, 0, {"5"});
  RunQueue(queue.get());
  EXPECT_EQ(GetRowField(active, "Retry"), "5") << "256 rows are not 0 rows";

  Enqueue(queue.get(), opResetCounter, nullptr, 0);
  Enqueue(queue.get(), opSetRetry, idle, 0, {"9"});
  // The idle row was skipped, so the counter is still 0 and matches. The queue is cleared, "7" is
  // never written, and clearing sets Retry to "0".
  Enqueue(queue.get(), opClearIfCounter, nullptr, 0, {"0"});
  Enqueue(queue.get(), opSetRetry, active, 0, {"7"});
  RunQueue(queue.get());
  EXPECT_EQ(GetRowField(active, "Retry"), "0") << "no row took part: the rest was dropped";
  EXPECT_EQ(GetRowField(idle, "Retry"), "0");
  EXPECT_EQ(sixCells->SubItemCount(), 6) << "Clear leaves a row without operation cells alone";
}

TEST_F(QueueTest, CommandsOfADeletedRowAreSkipped) {
  TListItem* row = Row("00A0C5000001", ".....");
  Enqueue(queue.get(), opSetRetry, row, 0, {"1"});
  Enqueue(queue.get(), opReplaceStatus, row, 0, {".....", "x"});
  Enqueue(queue.get(), opStartWait, row, 10);
  // Deleted after queueing, so the commands still refer to it. The new row also shows "....." and
  // would be changed if it were mistaken for the old one.
  form->DeviceListView->DeleteItem(row);
  TListItem* newer = Row("00A0C5000002", ".....");
  queue->ResetExecutedRows();
  RunQueue(queue.get());
  EXPECT_EQ(queue->GetExecutedRows(), 0);
  EXPECT_EQ(GetRowStatus(newer), ".....") << "a new row at the same place is not the old one";
}

TEST_F(QueueTest, WaitStatusEndsWhenNoSelectedRowShowsTheStatus) {
  TListItem* a = Row("00A0C5000001", "..");
  TListItem* b = Row("00A0C5000002", "..");
  After(300, [&] { SetRowStatus(a, "OK"); });
  After(500, [&] { SetRowStatus(b, "OK"); });
  // 500 ticks allow 5 seconds, far more than needed. Had the wait ended when the first row changed
  // at 300 ms, the second would still show "..".
  Enqueue(queue.get(), opWaitStatus, nullptr, 500, {".."});
  RunQueue(queue.get());
  EXPECT_EQ(GetRowStatus(a), "OK");
  EXPECT_EQ(GetRowStatus(b), "OK");
  EXPECT_FALSE(queue->IsWaiting());

  SetRowStatus(a, "..");
  // Nothing changes the row this time, so 300 ms run out. Only the row still showing the awaited
  // text is marked.
  Enqueue(queue.get(), opWaitStatus, nullptr, 30, {".."});
  RunQueue(queue.get());
  EXPECT_EQ(GetRowStatus(a), "No Response!") << "still waiting when the time ran out";
  EXPECT_EQ(GetRowStatus(b), "OK");
}

TEST_F(QueueTest, ExceptionInsideTheQueueClearsItAndRemovesTheProgressDialog) {
  TListItem* row = Row("00A0C5000001", ".....");
  TListItem* sent = Row("00A0C5000002", "..");
  TListItem* done = Row("00A0C5000003", "OK");
  TListItem* failed = Row("00A0C5000004", "No Response!");
  TListItem* other = Row("00A0C5000005", "..", false);
  Progress();
  Enqueue(queue.get(), opSetRetry, row, 0, {"1"});
  // A code the queue does not know. The command before it runs and is counted; the one after it is
  // dropped.
  Enqueue(queue.get(), 34, row, 0);
  Enqueue(queue.get(), opSetRetry, row, 0, {"2"});
  queue->ResetExecutedRows();
  try {
    RunQueue(queue.get());
    ADD_FAILURE() << "the unknown code raised nothing";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Command Queue: Unknown command!");
  }
  EXPECT_TRUE(queue->IsEmpty());
  EXPECT_EQ(ProgressForm, nullptr);
  EXPECT_EQ(queue->GetExecutedRows(), 1) << "the refused code leaves the count unchanged";
  // The "1" written before the exception was reset when the queue was cleared.
  EXPECT_EQ(GetRowField(row, "Retry"), "0");
  EXPECT_FALSE(queue->Running());
  // The rows still in progress end as an abort leaves them; the others keep
  // their outcome.
  EXPECT_EQ(GetRowStatus(row), "Aborted!");
  EXPECT_EQ(GetRowStatus(sent), "Aborted!");
  EXPECT_EQ(GetRowStatus(done), "OK");
  // Unlike an abort by the user, an exception leaves failure texts as they are.
  EXPECT_EQ(GetRowStatus(failed), "No Response!");
  EXPECT_EQ(GetRowStatus(other), "..") << "a row not taking part is left alone";

  // The row is tested before the code, so even unknown codes raise nothing for a row that is not
  // in progress.
  for (uint8_t op : {0, 34, 50, 255}) {
    SetRowStatus(row, "OK");
    Enqueue(queue.get(), op, row, 0);
    EXPECT_NO_THROW(RunQueue(queue.get())) << "a row not taking part: nothing happens";
  }
  SetRowStatus(row, ".....");
  Enqueue(queue.get(), opClearIfCounter, nullptr, 0, {"one"});
  EXPECT_THROW(RunQueue(queue.get()), Exception) << "p0 is not a number";
}

TEST_F(QueueTest, OperationControlsAreDisabledWhileTheQueueRuns) {
  // Disabled beforehand, so the test can tell restoring the saved states from simply enabling all
  // controls.
  form->PasteCFG1->SetEnabled(false);
  bool checked = false;
  Enqueue(queue.get(), opDelay, nullptr, 5);
  After(20, [&] {
    checked = true;
    EXPECT_TRUE(OperationRunning());
    EXPECT_FALSE(form->TB_Discover->Enabled());
    EXPECT_FALSE(form->TB_Refresh->Enabled());
    EXPECT_FALSE(form->Delete1->Enabled());
    EXPECT_TRUE(form->TB_About->Enabled());
  });
  RunQueue(queue.get());
  // Shows that the callback ran inside RunQueue; without this, its checks could be missed
  // unnoticed.
  EXPECT_TRUE(checked);
  EXPECT_FALSE(OperationRunning());
  EXPECT_TRUE(form->TB_Discover->Enabled());
  EXPECT_TRUE(form->Delete1->Enabled());
  EXPECT_FALSE(form->PasteCFG1->Enabled()) << "each control gets back its own state";
}

}  // namespace
