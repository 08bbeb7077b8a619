#include "app/CmdQueue.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "app/Main.h"
#include "app/ProgramEnv.h"
#include "app/progress.h"
#include "helm/HELMClient.h"
#include "platform/Clock.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "platform/UdpSocket.h"
#include "platform/Wait.h"
#include "ui/Prompter.h"

const char* const kUnknownCommandText = "Command Queue: Unknown command!";

CommandQueue* GlobalCommandQueue = nullptr;
TvHELMClient* CommandClient = nullptr;

namespace {

constexpr int kHoldSliceTicks = 10;       // ticks of 10 ms the holding loop waits per pass
constexpr int kWaitStatusPollTicks = 20;  // ticks of 10 ms between two looks of opWaitStatus
constexpr const char* kAbortQuestion = "Are you sure to abort the operations?";

std::vector<TListItem*> SelectedRows() {
  if (MainForm == nullptr || MainForm->DeviceListView == nullptr) return {};
  return MainForm->DeviceListView->SelectedItems();
}

// Whether the row has the operation cells (Action, Status, Retry) and the
// named one equals text.
bool OperationCellIs(const TListItem* row, const char* field, const std::string& text) {
  return row != nullptr && row->SubItemCount() >= 9 && GetRowField(row, field) == text;
}

bool TakesPart(const TListItem* row) { return OperationCellIs(row, "Status", kStatusTakesPart); }

// A decimal text as a whole number, as the framework's conversion reads it.
int ToInt(const std::string& text) {
  size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(text, &used, 10);
  } catch (const std::exception&) {
    used = 0;
  }
  if (text.empty() || used != text.size()) {
    throw Exception("'" + text + "' is not a valid integer value");
  }
  return value;
}

bool IsControlOp(uint8_t op) { return op >= opDelay && op <= opClearIfCounter; }
bool IsRowControlOp(uint8_t op) { return op >= opDeleteFile && op <= opReplaceStatus; }
bool NamesNoOperation(uint8_t op) { return op == 0 || op == 34 || op > opLoadSNTPList; }

CommandQueue& Queue() {
  if (GlobalCommandQueue == nullptr) throw Exception("Command Queue: no queue");
  return *GlobalCommandQueue;
}

// opWaitStatus: waits until no selected row shows p0, at most Arg ticks;
// rows still showing it when the time is up get "No Response!".
void WaitStatus(const Command& c) {
  CommandQueue& q = Queue();
  const std::string status = c.Param(0);
  auto firstShowing = [&]() -> TListItem* {
    for (TListItem* row : SelectedRows()) {
      if (OperationCellIs(row, "Status", status)) return row;
    }
    return nullptr;
  };
  q.StartWait(nullptr, c.Arg);
  for (;;) {
    // Cleared meanwhile: the abort has given the rows their final states.
    if (!q.Pause(kWaitStatusPollTicks)) return;
    if (firstShowing() == nullptr) {
      q.StopWait();
      return;
    }
    if (!q.IsWaiting()) break;
  }
  for (TListItem* row : SelectedRows()) {
    if (OperationCellIs(row, "Status", status)) SetRowStatus(row, kStatusNoResponse);
  }
}

void RunControlOp(const Command& c) {
  CommandQueue& q = Queue();
  switch (c.Op) {
    case opDelay:
      q.Pause(c.Arg);  // an abort or a close ends it early
      break;
    case opWaitStatus:
      WaitStatus(c);
      break;
    case opStartWait:
      q.StartWait(c.RowItem(), c.Arg);
      break;
    case opStopWait:
      q.StopWait();
      break;
    case opResetCounter:
      q.ResetExecutedRows();
      break;
    case opClearIfCounter:
      if (q.GetExecutedRows() == ToInt(c.Param(0))) q.Clear();
      break;
    default:
      break;
  }
}

void RunRowControlOp(const Command& c) {
  TListItem* row = c.RowItem();
  switch (c.Op) {
    case opDeleteFile:
      std::remove(ToNativePath(c.Param(0)).c_str());  // a failure is ignored
      break;
    case opReplaceAction:
      if (OperationCellIs(row, "Action", c.Param(0))) SetRowAction(row, c.Param(1));
      break;
    case opReplaceStatus:
      if (OperationCellIs(row, "Status", c.Param(0))) SetRowStatus(row, c.Param(1));
      break;
    default:
      break;
  }
}

// ---- Operations under way ----

struct OperationState {
  int depth = 0;
  std::vector<std::function<void()>> whenDone;
  std::function<void()> discoveryAbort;
  // Enabled flags of the main window's operation controls, kept while the
  // outermost operation runs.
  std::vector<std::pair<QPointer<QObject>, bool>> saved;
};

OperationState& Operations() {
  static OperationState state;
  return state;
}

// The buttons and menu items that start an operation or change the list.
void DisableOperationControls() {
  OperationState& s = Operations();
  s.saved.clear();
  if (MainForm == nullptr) return;
  TMainForm* f = MainForm;
  for (TToolButton* b : {f->TB_Discover, f->TB_ConfigUpdate, f->TB_FWUpdate, f->TB_SetIP,
                         f->TB_Wizard, f->TB_Refresh}) {
    if (b == nullptr) continue;
    s.saved.emplace_back(b, b->Enabled());
    b->SetEnabled(false);
  }
  for (TMenuItem* m : {f->CopyCFG1, f->PasteCFG1, f->Delete1}) {
    if (m == nullptr) continue;
    s.saved.emplace_back(m, m->Enabled());
    m->SetEnabled(false);
  }
}

void RestoreOperationControls() {
  for (auto& [object, enabled] : Operations().saved) {
    if (auto* b = dynamic_cast<TToolButton*>(object.data())) b->SetEnabled(enabled);
    if (auto* m = dynamic_cast<TMenuItem*>(object.data())) m->SetEnabled(enabled);
  }
  Operations().saved.clear();
}

void RunWhenDone() {
  if (OperationRunning()) return;
  auto pending = std::move(Operations().whenDone);
  Operations().whenDone.clear();
  for (auto& f : pending) WhenNoOperation(std::move(f));
}

// Frees the operations' HELM client with its owner.
class ClientOwner : public QObject {
 public:
  ClientOwner(QObject* owner, TvHELMClient* client) : QObject(owner), client_(client) {}
  ~ClientOwner() override {
    if (CommandClient == client_) CommandClient = nullptr;
    delete client_;
  }

 private:
  TvHELMClient* client_;
};

}  // namespace

// ---- Command ----

Command::Command(uint8_t op, TListItem* row, int32_t arg) : Op(op), Row(row), Arg(arg) {}

int Command::ExecuteCommand() {
  if (IsControlOp(Op)) {
    RunControlOp(*this);
    return 0;
  }
  if (IsRowControlOp(Op)) {
    RunRowControlOp(*this);
    return 0;
  }
  TListItem* row = RowItem();
  if (!TakesPart(row)) return 0;
  CommandQueue& q = Queue();
  q.IncExecutedRows();
  if (NamesNoOperation(Op)) {
    q.DecExecutedRows();
    throw Exception(kUnknownCommandText);
  }
  if (Op == opSetRetry) {
    SetRowField(row, "Retry", Param(0));
    return 0;
  }
  ExecuteDeviceOperation(*this, row);
  return 0;
}

// ---- CommandQueue ----

CommandQueue::CommandQueue(QObject* owner, uint32_t helmDestination, uint16_t helmPort)
    : WaitTimer(std::make_unique<Timer>()) {
  WaitTimer->SetEnabled(false);
  WaitTimer->OnTimer = [this] { OnWaitTimeout(); };
  auto* client = new TvHELMClient(helmDestination, helmPort);
  CommandClient = client;
  if (owner != nullptr) {
    new ClientOwner(owner, client);
  } else {
    ownClient_.reset(client);
  }
}

CommandQueue::~CommandQueue() {
  WaitTimer->SetEnabled(false);
  if (ownClient_ && CommandClient == ownClient_.get()) CommandClient = nullptr;
  if (GlobalCommandQueue == this) GlobalCommandQueue = nullptr;
}

void CommandQueue::Enqueue(uint8_t op, TListItem* row, int32_t arg,
                           std::vector<std::string> params) {
  auto c = std::make_unique<Command>(op, row, arg);
  c->Params = std::move(params);
  AppendCommand(std::move(c));
}

void CommandQueue::AppendCommand(std::unique_ptr<Command> command) {
  if (command) commands_.push_back(std::move(command));
}

std::unique_ptr<Command> CommandQueue::PopCommand() {
  if (commands_.empty()) return nullptr;
  std::unique_ptr<Command> c = std::move(commands_.front());
  commands_.erase(commands_.begin());
  return c;
}

void CommandQueue::RunNextCommand() {
  // The command is off the queue while it runs, so a Clear meanwhile does
  // not touch it.
  std::unique_ptr<Command> c = PopCommand();
  if (c) c->ExecuteCommand();
}

void CommandQueue::RunQueue() {
  OperationScope operation;
  ++runDepth_;
  struct Depth {
    int& d;
    ~Depth() { --d; }
  } depth{runDepth_};
  try {
    while (!IsEmpty()) {
      if (Waiting) {
        Pause(kHoldSliceTicks);
      } else {
        RunNextCommand();
      }
    }
  } catch (...) {
    Clear();
    // No row stays "in progress": those still taking part or awaiting an
    // acknowledgement end as an abort leaves them.
    for (TListItem* row : SelectedRows()) {
      if (OperationCellIs(row, "Status", kStatusTakesPart) ||
          OperationCellIs(row, "Status", kStatusSent))
        SetRowStatus(row, kStatusAborted);
    }
    if (TProgressForm* form = ProgressForm) {
      ProgressForm = nullptr;
      form->Hide();
      form->deleteLater();  // the dialog may be on the stack below this wait
    }
    throw;
  }
}

void CommandQueue::StartWait(TListItem* row, int ticks) {
  WaitTimer->SetEnabled(false);
  AwaitedRow = row;
  Waiting = true;
  const int64_t ms = static_cast<int64_t>(ticks < 0 ? 0 : ticks) * 10;
  WaitTimer->SetInterval(static_cast<int>(std::min<int64_t>(ms, std::numeric_limits<int>::max())));
  WaitTimer->SetEnabled(true);
}

void CommandQueue::StopWait() {
  WaitTimer->SetEnabled(false);
  Waiting = false;
}

void CommandQueue::OnWaitTimeout() {
  if (TListItem* row = AwaitedRow.Get()) SetRowStatus(row, kStatusNoResponse);
  StopWait();
}

bool CommandQueue::Pause(int ticks) {
  const uint64_t clears = clears_;
  const int64_t end = TickCount() + static_cast<int64_t>(ticks) * 10;
  for (;;) {
    const int64_t left = end - TickCount();
    if (left <= 0) return true;
    PumpFor(std::min(left, kPauseSliceMs));
    if (clears_ != clears) return false;
  }
}

void CommandQueue::Clear() {
  ++clears_;
  commands_.clear();
  for (TListItem* row : SelectedRows()) SetRowField(row, "Retry", "0");
  StopWait();
}

void CommandQueue::Abort() {
  Clear();
  for (TListItem* row : SelectedRows()) {
    if (GetRowField(row, "Status") != kStatusOk) SetRowStatus(row, kStatusAborted);
  }
}

void CommandQueue::ConfirmAbort(TControl* sender, TCloseAction& action) {
  if (AppMessageBox(kAbortQuestion, "Warning", MB_YESNO) != IDYES) {
    action = caNone;
    return;
  }
  Clear();
  if (SavedOnClose) SavedOnClose(sender, action);
  for (TListItem* row : SelectedRows()) {
    if (GetRowField(row, "Status") != kStatusOk) SetRowStatus(row, kStatusAborted);
  }
}

void CommandQueue::InstallAbortQuestion(TForm* form) {
  SavedOnClose = form->OnClose;
  form->OnClose = [this](TControl* sender, TCloseAction& action) { ConfirmAbort(sender, action); };
}

// ---- Free functions ----

void Enqueue(CommandQueue* queue, uint8_t op, TListItem* row, int32_t arg,
             std::vector<std::string> params) {
  queue->Enqueue(op, row, arg, std::move(params));
}

void AppendCommand(CommandQueue* queue, std::unique_ptr<Command> command) {
  queue->AppendCommand(std::move(command));
}

void RunQueue(CommandQueue* queue) { queue->RunQueue(); }

TProgressForm* BeginProgress(TForm* parent, const std::string& caption, const std::string& prompt,
                             bool abortable) {
  EndProgress();
  auto* form = new TProgressForm(nullptr, parent);
  ProgressForm = form;
  form->SetCaption(caption);
  form->LB_Prompt->SetCaption(prompt);
  if (abortable && GlobalCommandQueue != nullptr) GlobalCommandQueue->InstallAbortQuestion(form);
  form->Show();
  return form;
}

void EndProgress() {
  TProgressForm* form = ProgressForm;
  ProgressForm = nullptr;
  delete form;
}

// ---- Operations under way ----

bool OperationRunning() { return Operations().depth > 0; }

OperationScope::OperationScope() {
  if (Operations().depth++ == 0) DisableOperationControls();
}

OperationScope::~OperationScope() {
  if (--Operations().depth > 0) return;
  RestoreOperationControls();
  if (!Operations().whenDone.empty()) {
    QTimer::singleShot(0, QCoreApplication::instance(), [] { RunWhenDone(); });
  }
}

void WhenNoOperation(std::function<void()> f) {
  if (!OperationRunning()) {
    f();
    return;
  }
  Operations().whenDone.push_back(std::move(f));
}

void AbortRunningOperation() {
  if (GlobalCommandQueue != nullptr && GlobalCommandQueue->Running()) GlobalCommandQueue->Abort();
  if (Operations().discoveryAbort) Operations().discoveryAbort();
}

void SetDiscoveryAbort(std::function<void()> abort) {
  Operations().discoveryAbort = std::move(abort);
}

// ---- The main window's part ----

// The queue of the whole run, with the operations' HELM client owned by this
// window. Closing the window while an operation runs ends the operation
// first, as an abort does, and closes once its handler has returned, so
// nothing is destroyed under a running handler.
void TMainForm::CreateCommandQueue() {
  uint32_t destination = TvHELMClient::kDefaultDestination;
  ParseIPv4(Endpoints().HelmAddress, &destination);
  delete GlobalCommandQueue;  // a later main window of the same run replaces it
  GlobalCommandQueue = new CommandQueue(this, destination, Endpoints().HelmPort);
  InstallCloseRules();
}

void TMainForm::InstallCloseRules() {
  OnCloseQuery = [this](TControl*, bool& canClose) {
    if (Closing) {
      canClose = false;  // the close under way is the only one
      return;
    }
    if (!OperationRunning()) return;
    canClose = false;
    AbortRunningOperation();
    QPointer<TMainForm> self(this);
    WhenNoOperation([self] {
      if (self) self->Close();
    });
  };
}
