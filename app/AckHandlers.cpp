// The acknowledgement handlers: a completion's decision (AckOutcome.cpp)
// applied to the device's row, the action log and the queue's wait, and the
// retry of the failed command.
#include "app/Ack.h"
#include "app/CmdExec.h"
#include "app/CmdQueue.h"
#include "app/DeviceListLog.h"
#include "app/Main.h"
#include "platform/Exception.h"
#include "ui/Delay.h"

namespace {

constexpr int kVersionRetryPauseTicks = 500;  // 5 s before a version request goes again
constexpr int32_t kVersionRetryExtra = 1000;  // ticks on top of TimingTolerance
constexpr int32_t kSystemLogRetryExtra = 1500;

// Whether a handler's "ends the wait" may end the wait now armed. A wait
// armed for a row is this device's only when that row carries the MAC, so a
// late completion of an earlier device never ends the wait of a later
// command; a wait armed without a row is the rogue detection's (or a status
// wait's, which no completion ends).
bool WaitIsFor(AckKind kind, const std::string& mac) {
  CommandQueue* q = GlobalCommandQueue;
  if (!q || !q->IsWaiting()) return false;
  if (q->AwaitedRow == RowHandle()) return kind == AckKind::RogueAPList;
  TListItem* awaited = q->AwaitedRow.Get();
  return !awaited || GetRowField(awaited, "Mac Address") == mac;
}

void WriteResult(AckKind kind, TListItem* row, const std::vector<std::string>& values) {
  if (kind == AckKind::SetIP) {
    if (values.size() >= 2) {
      SetRowField(row, "IP Address", values[0]);
      SetRowField(row, "Netmask", values[1]);
    }
  } else if (kind == AckKind::FirmwareFlash) {
    SetRowField(row, "F/W Version", "Updated:" + CurrentCountryId);
  }
}

void Resend(AckKind kind, const SentCommand& sent, const TvHELMError& error, TListItem* row) {
  RowHandle handle(row);
  if (kind == AckKind::Version) {
    Delay(kVersionRetryPauseTicks);
    row = handle.Get();
    if (!row) return;  // the row left the list meanwhile
  }
  Command retry(sent.Op, row, RetryArg(sent));
  retry.Params = sent.Params;
  if (retry.Params.empty()) retry.Params.emplace_back();
  retry.Params[0] = error.Password;
  retry.ExecuteCommand();
}

}  // namespace

int32_t RetryArg(const SentCommand& sent) {
  const TMainForm& m = *MainForm;
  switch (sent.Op) {
    case opGetVersion:
      return Ticks(m.TimingTolerance, kVersionRetryExtra);
    case opWriteConfig:
      return Ticks(m.TimingTolerance, m.ConfigDownloadTime);
    case opUpdateFirmware:
      return Ticks(m.TimingTolerance, m.FWDownloadTime);
    case opReadConfig:
    case opPutClientInfo:
    case opPutSiteSurvey:
    case opDetectRogueAP:
      return Ticks(m.TimingTolerance, m.ConfigUploadTime);
    case opPutSystemLog:
      return Ticks(m.TimingTolerance, kSystemLogRetryExtra);
    default:
      return sent.Arg;
  }
}

void OnRecvAck(AckKind kind, const SentCommand& sent, const TvHELMError& error,
               const std::vector<std::string>& values) {
  if (!MainForm) return;
  TListItem* row = FindRowByMac(MainForm->DeviceListView, error.Mac);
  if (!row) {
    TListItem* own = sent.Row.Get();
    if (own && GetRowField(own, "Mac Address") == error.Mac) row = own;
  }
  AckInput in;
  in.rowFound = row != nullptr;
  in.debugMode = MainForm->DebugMode;
  in.code = error.Code;
  in.message = error.Message;
  if (row) {
    in.status = GetRowField(row, "Status");
    in.retry = GetRowField(row, "Retry");
  }
  const AckDecision d = AckDecide(kind, in);
  // A configuration file written for a device holds its keys: once the
  // device has fetched it or the fetch has failed for good, it is enciphered.
  if (sent.Op == opWriteConfig && !d.resend && sent.Params.size() > 1)
    ProtectWrittenFile(sent.Params[1]);
  if (d.stopWait && WaitIsFor(kind, error.Mac)) GlobalCommandQueue->StopWait();
  if (d.raiseUnknownDevice) throw Exception("Error: Unknown device: " + error.Mac);
  if (!row) return;
  if (d.writeResult) WriteResult(kind, row, values);
  if (d.retry) SetRowField(row, "Retry", *d.retry);
  if (d.status) SetRowStatus(row, *d.status);
  if (d.log) LogMessage(MainForm, error.Mac + *d.log);
  if (d.resend) Resend(kind, sent, error, row);
}

TvHELMReplyEvent MakeAckHandler(AckKind kind, SentCommand sent) {
  return [kind, sent = std::move(sent)](TvHELMError* error, TvHELMVarList* list) {
    std::vector<std::string> values;
    for (int i = 0; list && i < list->Count(); ++i) values.push_back(list->Item(i)->Value);
    OnRecvAck(kind, sent, *error, values);
  };
}

TvHELMReplyExEvent MakeAckHandlerEx(AckKind kind, SentCommand sent) {
  return [kind, sent = std::move(sent)](TvHELMError* error, TvHELMVarListEx* list) {
    std::vector<std::string> values;
    for (int i = 0; list && i < list->Count(); ++i) values.push_back(list->Item(i)->Value);
    OnRecvAck(kind, sent, *error, values);
  };
}
