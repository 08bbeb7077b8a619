// The request procedure and the file address steps shared by every device
// request, and the device requests and transfers 12 to 24 and 26.
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "app/CmdExec.h"
#include "app/DeviceListLog.h"
#include "app/Main.h"
#include "helm/HELMClient.h"
#include "helm/HELMCodec.h"
#include "platform/Exception.h"
#include "platform/NetInterfaces.h"
#include "platform/Paths.h"
#include "ui/Prompter.h"

namespace {

constexpr size_t kMaxInterfaces = 10;          // the device is told one of the first ten
constexpr int64_t kAnnounceSlackMs = 10000;    // ms an announcement outlives the request
constexpr int32_t kVersionTimeoutTicks = 500;  // 5 s
constexpr int32_t kSetIpExtraTicks = 500;      // on top of HelmSetTimeout
constexpr int32_t kResetTimeoutTicks = 100;    // 1 s

// How one device request fills its list and marks its row.
struct RequestSpec {
  // Looked up by FindRequest, which takes the first row with a matching op, so a second row for
  // the same op would never be used.
  uint8_t op;
  // FillValues writes into this table's list by position, so the order of the table's variables
  // and the indexes used there must change together.
  const _HELMVar_s* table;
  uint8_t helmCommand;
  const char* action;  // the Action cell, or null to leave it
  bool marksFirst;     // Status and Action written before the values
  bool waits;          // arms the queue's wait on the row
  const char* log;     // after the MAC text, or null
  bool logFirst;       // the log line before anything else
  AckKind kind;
  bool transfer;
  // Read only when transfer is true; in the other rows the value has no effect.
  TftpStep step;
  // Goes to item 2 for Set IP and the transfers and to item 0 for the plain actions. Null, as for
  // Get Version, leaves the list as it was built.
  const char* actionValue;  // the "Action" variable
};

// A new row also needs a case in RequestTimeout, or its request goes out with a timeout of 0.
const RequestSpec kRequests[] = {
    {opGetVersion, VersionVars, HelmCommand::Get, nullptr, true, true, " Helm:Get Version", false,
     AckKind::Version, false, TftpStep::Fetch, nullptr},
    {opSetIP, SetIpVars, HelmCommand::Set, "Set IP", true, false, nullptr, false, AckKind::SetIP,
     false, TftpStep::Fetch, "3"},
    {opWriteConfig, TftpTransferVars, HelmCommand::Set, "Write Config:1", false, true,
     " Helm:Get config", false, AckKind::Transfer, true, TftpStep::Fetch, "10"},
    {opUpdateFirmware, TftpTransferVars, HelmCommand::Set, "Update F/W:1", false, true,
     " Helm:Get firmware", false, AckKind::Transfer, true, TftpStep::Fetch, "10"},
    {opReadConfig, TftpTransferVars, HelmCommand::Set, "Read Config", false, true,
     " Helm:Put config", false, AckKind::Transfer, true, TftpStep::Put, "13"},
    {opFlashConfig, ActionVars, HelmCommand::Set, "Write Config:2", false, false,
     " Helm:Config flash update", true, AckKind::ConfigFlash, false, TftpStep::Fetch, "4"},
    {opFlashFirmware, ActionVars, HelmCommand::Set, "Update F/W:2", false, false,
     " Helm:F/W flash update", true, AckKind::FirmwareFlash, false, TftpStep::Fetch, "4"},
    {opSaveConfig, ActionVars, HelmCommand::Set, "Save Config", false, false, nullptr, false,
     AckKind::SaveConfig, false, TftpStep::Fetch, "3"},
    {opReset, ActionVars, HelmCommand::Set, "Reset", false, false, nullptr, false, AckKind::Reset,
     false, TftpStep::Fetch, "1"},
    {opFactoryReset, ActionVars, HelmCommand::Set, "Factory Reset", false, false, nullptr, false,
     AckKind::FactoryReset, false, TftpStep::Fetch, "2"},
    {opPutClientInfo, TftpTransferVars, HelmCommand::Set, "Put Client Info", false, false, nullptr,
     false, AckKind::Transfer, true, TftpStep::Put, "17"},
    {opPutSiteSurvey, TftpTransferVars, HelmCommand::Set, "Put SitSurvey", false, false, nullptr,
     false, AckKind::Transfer, true, TftpStep::Put, "16"},
};

const RequestSpec* FindRequest(uint8_t op) {
  for (const RequestSpec& s : kRequests)
    if (s.op == op) return &s;
  return nullptr;
}

// The result is in ticks of 10 ms. The configured times pass through Ticks, so they come out as at
// least 1; of the operations in kRequests only opSaveConfig gets 0.
int32_t RequestTimeout(uint8_t op) {
  const TMainForm& m = *MainForm;
  switch (op) {
    case opGetVersion:
      return kVersionTimeoutTicks;
    case opSetIP:
      return Ticks(m.HelmSetTimeout, kSetIpExtraTicks);
    case opWriteConfig:
      return Ticks(m.ConfigDownloadTime);
    case opUpdateFirmware:
      return Ticks(m.FWDownloadTime);
    case opReadConfig:
      return Ticks(m.ConfigUploadTime);
    case opFlashConfig:
      return Ticks(m.ConfigFlashUpdateTime);
    case opFlashFirmware:
      return Ticks(m.FWFlashUpdateTime);
    case opSaveConfig:
      return 0;
    case opReset:
    case opFactoryReset:
      return kResetTimeoutTicks;
    case opPutClientInfo:
    case opPutSiteSurvey:
      return Ticks(m.ConfigUploadTime, m.TimingTolerance);
    default:
      return 0;
  }
}

// A null action keeps whatever the Action cell already shows, which is how Get Version leaves it
// alone.
void MarkSent(TListItem* row, const RequestSpec& entry) {
  SetRowStatus(row, kStatusSent);
  if (entry.action) SetRowAction(row, entry.action);
}

// Fills the values of the request; false when the transfer found no local
// interface (the row then shows "Invalid IP!").
bool FillValues(const Command& c, TListItem* row, const RequestSpec& entry, int32_t timeout,
                TvHELMVarList& list) {
  // Params 1 and 2 are the values here, because Param(0) is passed to SendRequest separately by
  // SendPlainRequest.
  if (entry.op == opSetIP) {
    list.Item(0)->Value = c.Param(1);
    list.Item(1)->Value = c.Param(2);
    list.Item(2)->Value = entry.actionValue;
    return true;
  }
  if (entry.transfer) {
    std::string server, name;
    // On failure the row's status is already written and the wait stopped by CheckTransferAddress,
    // so the caller must not mark the row again.
    if (!FillTransferAddress(row, c.Param(1), entry.step, timeout, &server, &name)) return false;
    list.Item(0)->Value = server;
    list.Item(1)->Value = name;
    list.Item(2)->Value = entry.actionValue;
    return true;
  }
  if (entry.actionValue) list.Item(0)->Value = entry.actionValue;
  return true;
}

// Runs send and turns an exception into a message, an unsuccessful row and a false result, so one
// failed send does not reach RunQueue, whose handler would clear all remaining commands.
template <class Send>
bool GuardedSend(TListItem* row, bool waitArmed, Send&& send) {
  try {
    send();
    return true;
  } catch (const Exception& e) {
    ShowMessage(e.Message());
  } catch (const std::exception& e) {
    ShowMessage(e.what());
  }
  SetRowStatus(row, kStatusUnsuccess);
  // The queue has a single wait. It is ended only if this request armed it; otherwise a wait
  // started by another command would be cut short.
  if (waitArmed) GlobalCommandQueue->StopWait();
  return false;
}

// The acknowledgement handler needs its own copy, since RunNextCommand destroys the command as
// soon as it has executed.
SentCommand CopyOf(const Command& c) { return SentCommand{c.Op, c.Arg, c.Params, c.Row}; }

}  // namespace

// Adds first and truncates afterwards: 1.6 and 1.6 give 3, while 0.5 and 0.4 give 0, which is
// raised to 1. The upper limit is tested before the cast because converting an out-of-range double
// to an integer is undefined.
int32_t Ticks(double a, double b) {
  const double sum = std::trunc(a + b);
  if (!(sum >= 1)) return 1;  // negative, zero or not a number
  if (sum >= kMaxWaitTicks) return kMaxWaitTicks;
  return static_cast<int32_t>(sum);
}

// Takes the longer of the command's own wait and the request timeout plus the margin, so a small
// Arg cannot end the queue's wait ahead of the request. The sum is made in 64 bits and clamped
// before it is narrowed.
int32_t AckWaitTicks(int32_t arg, int32_t requestTimeout) {
  const int64_t wait =
      std::max<int64_t>(arg, static_cast<int64_t>(requestTimeout) + kAckWaitMarginTicks);
  return static_cast<int32_t>(std::clamp<int64_t>(wait, 1, kMaxWaitTicks));
}

// After conversion, "cfg/a.bin" gives folder "cfg" and name "a.bin"; a bare "a.bin" gives an empty
// folder, which PrepareTransferFile handles separately.
TftpPath SplitTftpPath(const std::string& path) {
  const std::string p = ToNativePath(path);
  const size_t k = p.rfind('/');
  if (k == std::string::npos) return {"", p};
  return {p.substr(0, k), p.substr(k + 1)};
}

// Each interface is masked with its own netmask and compared with the device's network. The first
// match wins, and an empty result means that none matched.
std::string LocalServerAddress(TListItem* row) {
  const std::string network =
      NetworkAddress(GetRowField(row, "IP Address"), GetRowField(row, "Netmask"));
  std::vector<TvNetInterface> interfaces = GetNetInterfaces();
  if (interfaces.size() > kMaxInterfaces) interfaces.resize(kMaxInterfaces);
  for (const TvNetInterface& i : interfaces)
    if (NetworkAddress(i.Address, i.Netmask) == network) return i.Address;
  return "";
}

void PointTftpRoot(const std::string& folder) {
  TvTFTPServer* server = MainForm->TftpServer;
  if (server) {
    server->Start(folder);
    std::string root = server->RootFolder();
    // PrepareTransferFile adds its own "/" after the root, so a trailing one is dropped here. A
    // root of "/" becomes empty and still joins correctly as "/name".
    if (!root.empty() && root.back() == '/') root.pop_back();
    GlobalCommandQueue->TftpRoot = root;
  } else {
    GlobalCommandQueue->TftpRoot = folder;
  }
  if (MainForm->DebugMode) LogMessage(MainForm, "Tftp sever path:" + GlobalCommandQueue->TftpRoot);
}

void AnnounceTransfer(TListItem* row, const std::string& name, TftpDirection direction,
                      int32_t timeoutTicks) {
  TvTFTPServer* server = MainForm->TftpServer;
  if (!server) return;
  // Ticks become milliseconds: a timeout of 500 ticks gives 500 * 10 + 10000 = 15000 ms. A
  // negative timeout counts as 0, leaving just the slack.
  const int64_t lifetime = int64_t{std::max(timeoutTicks, 0)} * 10 + kAnnounceSlackMs;
  server->Announce(GetRowField(row, "IP Address"), name, direction, lifetime);
}

bool CheckTransferAddress(TListItem* row, std::string* serverIp) {
  *serverIp = LocalServerAddress(row);
  if (!serverIp->empty()) return true;
  SetRowStatus(row, kStatusInvalidIp);
  // ExecuteDeviceRequest may already have armed the wait. Left running, it would hold the queue
  // until the timer fired, and the timeout would then replace this status with kStatusNoResponse.
  GlobalCommandQueue->StopWait();
  return false;
}

std::string PrepareTransferFile(TListItem* row, const std::string& path, TftpStep step,
                                int32_t timeoutTicks) {
  const TftpPath split = SplitTftpPath(path);
  // Must come before the deletion below, which resolves a bare name against the TftpRoot set here.
  PointTftpRoot(split.folder);
  // The device is about to write this file, so an earlier copy is removed and cannot be mistaken
  // for the new upload.
  if (step == TftpStep::Put) {
    // A bare name lives in the folder the server serves for it, never in
    // the process's current folder. A failure to delete is fine.
    const std::string local = split.folder.empty()
                                  ? GlobalCommandQueue->TftpRoot + "/" + split.name
                                  : ToNativePath(path);
    ::unlink(local.c_str());
  }
  AnnounceTransfer(
      row, split.name,
      step == TftpStep::Fetch ? TftpDirection::DeviceReads : TftpDirection::DeviceWrites,
      timeoutTicks);
  return split.name;
}

bool FillTransferAddress(TListItem* row, const std::string& path, TftpStep step,
                         int32_t timeoutTicks, std::string* serverIp, std::string* remoteName) {
  // Checked before any file work, so a device without a matching interface changes neither the
  // server's root nor an existing file.
  if (!CheckTransferAddress(row, serverIp)) return false;
  *remoteName = PrepareTransferFile(row, path, step, timeoutTicks);
  return true;
}

void LogRow(TListItem* row, const std::string& text) {
  LogMessage(MainForm, GetRowField(row, "Mac Address") + text);
}

// True means only that SendRequest returned without throwing; the device's answer is left to the
// handler made for kind.
bool SendPlainRequest(const Command& command, TListItem* row, const TvHELMVarList& list,
                      uint8_t helmCommand, AckKind kind, int32_t timeoutTicks, bool waitArmed) {
  return GuardedSend(row, waitArmed, [&] {
    CommandClient->SendRequest(GetRowField(row, "Mac Address"), command.Param(0), list, helmCommand,
                               MakeAckHandler(kind, CopyOf(command)), timeoutTicks);
  });
}

// The counterpart for extended lists, with the same failure handling; the HELM command is fixed to
// Set.
bool SendExRequest(const Command& command, TListItem* row, const TvHELMVarListEx& list,
                   AckKind kind, int32_t timeoutTicks, bool waitArmed) {
  return GuardedSend(row, waitArmed, [&] {
    CommandClient->SendRequestEx(GetRowField(row, "Mac Address"), command.Param(0), list,
                                 HelmCommand::Set, MakeAckHandlerEx(kind, CopyOf(command)),
                                 timeoutTicks);
  });
}

bool IsDeviceRequestOp(uint8_t op) { return FindRequest(op) != nullptr; }

// The operation must satisfy IsDeviceRequestOp, because the result of FindRequest is dereferenced
// unchecked. The wait armed here makes RunQueue hold the next command until it is stopped or times
// out.
void ExecuteDeviceRequest(Command& c, TListItem* row) {
  const RequestSpec& entry = *FindRequest(c.Op);
  const int32_t timeout = RequestTimeout(c.Op);
  if (entry.log && entry.logFirst) LogRow(row, entry.log);
  // Armed before the values are filled and the request is sent, since both of those steps stop the
  // wait when they fail; arming it afterwards would leave the queue waiting for a request that
  // never went out.
  if (entry.waits) GlobalCommandQueue->StartWait(row, AckWaitTicks(c.Arg, timeout));
  if (entry.log && !entry.logFirst) LogRow(row, entry.log);
  if (entry.marksFirst) MarkSent(row, entry);
  TvHELMVarList list(entry.table);
  bool sent = FillValues(c, row, entry, timeout, list);
  if (sent) {
    // Marked only once the values are filled, so a transfer that failed its address check keeps
    // the status written there.
    if (!entry.marksFirst) MarkSent(row, entry);
    sent = SendPlainRequest(c, row, list, entry.helmCommand, entry.kind, timeout, entry.waits);
  }
  // Logged whether or not the send succeeded.
  if (c.Op == opSaveConfig) LogRow(row, " Helm:Save Config");
  // A configuration file written for a device that will never fetch it is
  // enciphered at once (after a fetch, its acknowledgement does it).
  if (!sent && c.Op == opWriteConfig) ProtectWrittenFile(c.Param(1));
}
