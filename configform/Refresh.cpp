// The form's device reads through the main window's command queue: the
// refresh of the selected device's configuration and time-zone list, and
// the copy of one device's configuration as the starting point for another.
#include "config/CommandOps.h"
#include "config/ConfigHost.h"
#include "config/DeviceRows.h"
#include "configform/DeviceOperation.h"
#include "configform/KXR_3460.h"
#include "ui/Prompter.h"

namespace {

constexpr int32_t kSntpListTicks = 2000;  // 20 s for the zone list
constexpr int32_t kSntpPauseTicks = 500;  // 5 s before the zone list is loaded

std::string DeviceFile(const TConfigHost& host, const TListItem* row) {
  return WorkFile(host, GetRowField(row, "Mac Address") + ".RD");
}

// The page control and the Refresh and Apply buttons stay disabled while a
// device read runs, so no second read or Apply starts meanwhile; they are
// enabled again however the read ends (an exception included), except that
// Apply comes back only once a configuration has been loaded: the form a
// failed read leaves (lists empty, bound edits old) is no configuration to
// write to a device.
class ReadLock {
 public:
  explicit ReadLock(TConfig_KXR_3460& form) : form_(form) { Set(false); }
  ~ReadLock() {
    Set(true);
    form_.BtnWriteConfig->SetEnabled(loaded_);
  }
  ReadLock(const ReadLock&) = delete;
  ReadLock& operator=(const ReadLock&) = delete;
  void Loaded(bool loaded) { loaded_ = loaded; }

 private:
  void Set(bool on) {
    form_.PageConfig->SetEnabled(on);
    form_.BtnReadConfig->SetEnabled(on);
    form_.BtnWriteConfig->SetEnabled(on);
  }
  TConfig_KXR_3460& form_;
  bool loaded_ = false;
};

// A row takes part in a read only when its MAC text names a device, as it
// names the device's file; otherwise it shows "Unsuccess!" at once.
bool MarkTakesPart(TListItem* row) {
  if (!IsDeviceMacText(GetRowField(row, "Mac Address"))) {
    SetRowStatus(row, kStatusUnsuccess);
    return false;
  }
  SetRowStatus(row, kStatusTakesPart);
  return true;
}

std::string Status(const RowHandle& row) { return GetRowField(row.Get(), "Status"); }

// One round of the queue. False when the read is over: the queue was
// cleared meanwhile ("Exit", an abort) or the row left the list.
bool RunRound(TConfigHost& host, TConfig_KXR_3460& form, const RowHandle& row) {
  const unsigned clears = form.QueueClears;
  host.RunQueue();
  return form.QueueClears == clears && row.Get() && Status(row) != kStatusAborted;
}

}  // namespace

// The read runs in three rounds of the queue. The configuration first,
// awaited to its end: when its read fails, nothing else runs for the row.
// Then the zone list, whose acknowledgement is awaited (at most its own 20 s) before its load: a slow
// or refused zone list must not leave the row off "....." and so skip the
// configuration's load. Then, the row marked again, the configuration's
// load, whose outcome the row shows.
void TConfig_KXR_3460::RefreshFromDevice() {
  TConfigHost* host = ConfigHost();
  TListItem* first = host ? host->FirstSelectedRow() : nullptr;
  // No selected device: nothing to read, nothing queued.
  if (!first) return;
  ReadLock lock(*this);
  const RowHandle row(first);
  const bool takesPart = MarkTakesPart(first);
  LoadConfigFile("");
  if (!takesPart) return;
  const std::string password = host->AccessPassword();
  const std::string device = DeviceFile(*host, first);
  const std::string zones = WorkFile(*host, "Sntplist");
  struct Settle {
    const RowHandle& row;
    ~Settle() { SettleRow(row.Get()); }
  } settle{row};

  EnqueueConfigRead(*host, first, device);
  // The queue holds while the read waits for its acknowledgement, but only
  // while a command follows: this one ends at once when the read is over.
  host->Enqueue(opWaitStatus, nullptr, host->ConfigUploadTime() + host->TimingTolerance(),
                {kStatusSent});
  if (!RunRound(*host, *this, row) || Status(row) != kStatusTakesPart) return;

  host->Enqueue(opPutSNTPList, first, kSntpListTicks, {password, zones});
  host->Enqueue(opWaitStatus, nullptr, kSntpListTicks, {kStatusSent});
  host->Enqueue(opDelay, nullptr, kSntpPauseTicks, {});
  host->Enqueue(opLoadSNTPList, first, 0, {zones});
  if (!RunRound(*host, *this, row)) return;

  SetRowStatus(row.Get(), kStatusTakesPart);
  host->Enqueue(opLoadConfig, row.Get(), 0, {device});
  if (!RunRound(*host, *this, row)) return;
  lock.Loaded(Status(row) == kStatusOk);
}

void TConfig_KXR_3460::CopyConfiguration(TListItem* sourceRow, TListItem* targetRow) {
  if (!sourceRow) {
    ShowMessage("source is NULL,Please choose again");
    return;
  }
  if (!targetRow) {
    ShowMessage("target is NULL,Please choose again");
    return;
  }
  TConfigHost* host = ConfigHost();
  if (!host) return;
  ReadLock lock(*this);
  const bool takesPart = MarkTakesPart(sourceRow);
  LoadConfigFile("");
  if (!takesPart) return;
  // The source keeps what its read showed; the target, which reports the
  // load, is not left in progress.
  const RowHandle target(targetRow);
  struct Settle {
    const RowHandle& row;
    ~Settle() { SettleRow(row.Get()); }
  } settle{target};
  const std::string device = DeviceFile(*host, sourceRow);
  EnqueueConfigRead(*host, sourceRow, device);
  // The target's Status reports the load of the source's file.
  SetRowStatus(targetRow, kStatusTakesPart);
  host->Enqueue(opLoadConfig, targetRow, 0, {device});
  if (!RunRound(*host, *this, target)) return;
  lock.Loaded(Status(target) == kStatusOk);
}
