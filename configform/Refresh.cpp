// The form's device reads through the main window's command queue: the
// refresh of the selected device's configuration and time-zone list, and
// the copy of one device's configuration as the starting point for another.
#include "config/ConfigHost.h"
#include "config/DeviceRows.h"
#include "configform/KXR_3460.h"
#include "ui/Prompter.h"

namespace {

// Operation codes of the main window's command queue.
constexpr uint8_t kOpDelay = 1;
constexpr uint8_t kOpLoadConfig = 7;
constexpr uint8_t kOpReadConfig = 16;
constexpr uint8_t kOpPutSNTPList = 48;
constexpr uint8_t kOpLoadSNTPList = 49;

constexpr int32_t kSntpListTicks = 2000;  // 20 s for the zone list
constexpr int32_t kSntpPauseTicks = 500;  // 5 s before the zone list is loaded

// The work folder of files exchanged with devices.
std::string WorkFolder(const TConfigHost& host) { return host.ExeDir() + "Config/Temp/"; }

std::string DeviceFile(const TConfigHost& host, const TListItem* row) {
  return WorkFolder(host) + GetRowField(row, "Mac Address") + ".RD";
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
  const std::string password = host->AccessPassword();
  const std::string device = DeviceFile(*host, row);
  const std::string zones = WorkFolder(*host) + "Sntplist";
  host->Enqueue(kOpReadConfig, row, host->ConfigUploadTime() + host->TimingTolerance(),
                {password, device});
  host->Enqueue(kOpPutSNTPList, row, kSntpListTicks, {password, zones});
  host->Enqueue(kOpDelay, nullptr, kSntpPauseTicks, {});
  host->Enqueue(kOpLoadSNTPList, row, 0, {zones});
  host->Enqueue(kOpLoadConfig, row, 0, {device});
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
  host->Enqueue(kOpReadConfig, sourceRow, host->ConfigUploadTime() + host->TimingTolerance(),
                {host->AccessPassword(), device});
  // The target's Status reports the load of the source's file.
  SetRowStatus(targetRow, kStatusTakesPart);
  host->Enqueue(kOpLoadConfig, targetRow, 0, {device});
  host->RunQueue();
}
