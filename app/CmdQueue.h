#pragma once
// The command queue: every device operation is a sequence of Command steps
// that run one after another on the GUI thread while events keep being
// processed. One program-wide queue (GlobalCommandQueue) holds them first in,
// first out, holds back the next step while a request waits for its
// acknowledgement, counts the rows that still take part, and is emptied by
// an abort from the progress dialog.
//
// The driver protocol (set IP, configuration read and write, firmware
// upgrade, the configuration form's data operations):
//   1. BeginProgress(parent form, caption, prompt) replaces the previous
//      progress dialog, hands its close handler to the queue and installs
//      ConfirmAbort, and shows it;
//   2. mark the rows, Enqueue the steps, RunQueue (more than once if need be);
//   3. EndProgress() deletes the dialog.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/CommandOps.h"
#include "config/DeviceRows.h"
#include "platform/Timer.h"
#include "ui/Form.h"

class QObject;
class TvHELMClient;
class TProgressForm;

// "Command Queue: Unknown command!": the message of a code that names no
// operation (0, 34, above 49) whose row takes part.
extern const char* const kUnknownCommandText;

// One queued step: operation code, the device row it acts on (a checked
// handle: a row deleted meanwhile reads as null and its row operations are
// skipped), a number (a time in ticks of 10 ms for the operations that
// wait) and text parameters p0, p1, ... (p0 is the access password of every
// device request).
class Command {
 public:
  Command(uint8_t op, TListItem* row, int32_t arg);

  uint8_t Op;
  RowHandle Row;
  int32_t Arg;
  std::vector<std::string> Params;

  // The row while it is still listed, else null.
  TListItem* RowItem() const { return Row.Get(); }
  // p(i), or "" when there are fewer parameters.
  std::string Param(size_t i) const { return i < Params.size() ? Params[i] : std::string(); }

  // Carries out the command. Control operations 1 to 6 and 8 to 10 run at
  // once; every other code runs only while its row's Status reads "....."
  // (it then counts as an executed row) and is skipped silently otherwise.
  // Returns 0. Raises kUnknownCommandText for a code that names no
  // operation, and what the operation raises.
  int ExecuteCommand();
};

// The device operations (7 and 12 to 49): the one dispatch point of the
// executor for everything but the control operations. Called only for a row
// that takes part, after it was counted.
void ExecuteDeviceOperation(Command& command, TListItem* row);

class CommandQueue {
 public:
  using CloseHandler = std::function<void(TControl* sender, TCloseAction& action)>;

  // Creates the wait timer (disabled) and CommandClient, the HELM client of
  // every device operation, owned by owner (freed when owner goes; null:
  // kept until the queue goes). The client sends to destination:port.
  explicit CommandQueue(QObject* owner, uint32_t helmDestination = 0xFFFFFFFFu,
                        uint16_t helmPort = 64512);
  ~CommandQueue();
  CommandQueue(const CommandQueue&) = delete;
  CommandQueue& operator=(const CommandQueue&) = delete;

  CloseHandler SavedOnClose;  // the progress dialog's own close handler
  std::string TftpRoot;       // folder served for the transfer that ran last
  bool Waiting = false;
  RowHandle AwaitedRow;
  std::unique_ptr<Timer> WaitTimer;

  void Enqueue(uint8_t op, TListItem* row, int32_t arg, std::vector<std::string> params = {});
  void AppendCommand(std::unique_ptr<Command> command);
  // Runs the queue until it is empty (also when an abort emptied it). While
  // a wait is armed it only processes events, in slices of 10 ticks. An
  // exception from a command clears the queue, removes the progress dialog
  // and leaves RunQueue; the handler that started the operation shows it.
  void RunQueue();
  void RunNextCommand();
  std::unique_ptr<Command> PopCommand();
  bool IsEmpty() const { return commands_.empty(); }
  size_t Count() const { return commands_.size(); }
  const Command* Peek(size_t i) const {
    return i < commands_.size() ? commands_[i].get() : nullptr;
  }
  // True while RunQueue runs (at any depth).
  bool Running() const { return runDepth_ > 0; }

  void StartWait(TListItem* row, int ticks);
  void StopWait();
  bool IsWaiting() const { return Waiting; }
  void OnWaitTimeout();

  // Empties the queue, sets the selected rows' Retry to "0" and ends the wait.
  void Clear();
  // Waits ticks of 10 ms while events are processed, as Delay does, but ends
  // within kPauseSliceMs once the queue is cleared meanwhile (an abort, a
  // close of the main window). False when it ended so.
  static constexpr int64_t kPauseSliceMs = 50;
  bool Pause(int ticks);
  // Clear, then every selected row that does not show "OK" becomes
  // "Aborted!": an abort without a question.
  void Abort();

  void ResetExecutedRows() { executedRows_ = 0; }
  int GetExecutedRows() const { return executedRows_; }
  int IncExecutedRows() { return ++executedRows_; }
  int DecExecutedRows() { return --executedRows_; }

  // The progress dialog's close handler while an operation runs: asks
  // "Are you sure to abort the operations?"; Yes aborts and lets the dialog
  // close, anything else keeps it open and the operation going.
  void ConfirmAbort(TControl* sender, TCloseAction& action);
  // Saves form's close handler in SavedOnClose and installs ConfirmAbort.
  void InstallAbortQuestion(TForm* form);

 private:
  std::vector<std::unique_ptr<Command>> commands_;
  std::unique_ptr<TvHELMClient> ownClient_;  // the client when no owner was given
  int executedRows_ = 0;
  int runDepth_ = 0;
  uint64_t clears_ = 0;  // counts Clear calls, so a pause sees one happen
};

// Free-function forms of the queue calls, as the drivers write them.
void Enqueue(CommandQueue* queue, uint8_t op, TListItem* row, int32_t arg,
             std::vector<std::string> params = {});
void AppendCommand(CommandQueue* queue, std::unique_ptr<Command> command);
void RunQueue(CommandQueue* queue);

// The one queue of the program (made by the main window's creation, never
// freed) and the HELM client of every device operation (freed with the main
// window; null then).
extern CommandQueue* GlobalCommandQueue;
extern TvHELMClient* CommandClient;

// The driver protocol's steps 1 and 3 (see the top of this file). With
// abortable false the dialog closes without a question (discovery).
TProgressForm* BeginProgress(TForm* parent, const std::string& caption, const std::string& prompt,
                             bool abortable = true);
void EndProgress();

// An operation (a discovery, or the queue running) is under way: Discover,
// Refresh, Delete, Copy/Paste and the timers then start nothing. Scopes nest.
bool OperationRunning();
class OperationScope {
 public:
  OperationScope();
  ~OperationScope();
  OperationScope(const OperationScope&) = delete;
  OperationScope& operator=(const OperationScope&) = delete;
};
// Runs f once no operation is under way any more: at once when none is,
// else after the outermost OperationScope has ended and control is back in
// the event loop.
void WhenNoOperation(std::function<void()> f);
// Ends the operation under way as the user's abort would: empties the queue
// (rows not "OK" become "Aborted!") and asks a running discovery to stop.
void AbortRunningOperation();
// A running discovery registers how to stop it (null: none running).
void SetDiscoveryAbort(std::function<void()> abort);
