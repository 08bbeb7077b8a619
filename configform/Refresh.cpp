// The form's device reads through the main window's command queue: the
// refresh of the selected device's configuration and time-zone list, and
// the copy of one device's configuration as the starting point for another.
#include "config/CommandOps.h"
#include "config/ConfigHost.h"
#include "config/DeviceRows.h"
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
// enabled again however the read ends.
class ReadLock {
 public:
  explicit ReadLock(TConfig_KXR_3460& form) : form_(form) { Set(false); }
  ~ReadLock() { Set(true); }
  ReadLock(const ReadLock&) = delete;
  ReadLock& operator=(const ReadLock&) = delete;

 private:
  void Set(bool on) {
    form_.PageConfig->SetEnabled(on);
    form_.BtnReadConfig->SetEnabled(on);
    form_.BtnWriteConfig->SetEnabled(on);
  }
  TConfig_KXR_3460& form_;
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

}  // namespace

void TConfig_KXR_3460::RefreshFromDevice() {
  TConfigHost* host = ConfigHost();
  TListItem* row = host ? host->FirstSelectedRow() : nullptr;
  // No selected device: nothing to read, nothing queued.
  if (!row) return;
  ReadLock lock(*this);
  const bool takesPart = MarkTakesPart(row);
  LoadConfigFile("");
  if (!takesPart) return;
  const std::string device = DeviceFile(*host, row);
  const std::string zones = WorkFile(*host, "Sntplist");
  EnqueueConfigRead(*host, row, device);
  host->Enqueue(opPutSNTPList, row, kSntpListTicks, {host->AccessPassword(), zones});
  host->Enqueue(opDelay, nullptr, kSntpPauseTicks, {});
  host->Enqueue(opLoadSNTPList, row, 0, {zones});
  host->Enqueue(opLoadConfig, row, 0, {device});
  host->RunQueue();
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
  const std::string device = DeviceFile(*host, sourceRow);
  EnqueueConfigRead(*host, sourceRow, device);
  // The target's Status reports the load of the source's file.
  SetRowStatus(targetRow, kStatusTakesPart);
  host->Enqueue(opLoadConfig, targetRow, 0, {device});
  host->RunQueue();
}
