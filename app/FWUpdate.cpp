// The firmware upgrade driver of the Upgrade tool button: every selected
// device fetches one image from the program's TFTP server, writes it to
// flash and is restarted, under a progress dialog.
#include <algorithm>

#include "app/CmdExec.h"
#include "app/CmdQueue.h"
#include "app/Main.h"
#include "ui/Prompter.h"

namespace {

constexpr const char* kUpdatedMark = "Updated";  // "F/W Version" after a flash: Updated:<country>

}  // namespace

void QueueFirmwareUpgrade(TMainForm& m, const std::vector<TListItem*>& rows,
                          const std::string& image) {
  CommandQueue* q = GlobalCommandQueue;
  const std::string& pw = m.AccessPassword;
  const std::string temp = m.ExeDir + "Config/Temp/";
  for (TListItem* row : rows) {
    q->Enqueue(opUpdateFirmware, row, Ticks(m.FWDownloadTime, m.TimingTolerance), {pw, image});
    q->Enqueue(opFlashFirmware, row, 0, {pw});
  }
  // Every flash acknowledgement is awaited at least as long as the flash
  // request itself may take.
  q->Enqueue(
      opWaitStatus, nullptr,
      AckWaitTicks(Ticks(m.FWFlashUpdateTime, m.TimingTolerance), Ticks(m.FWFlashUpdateTime)),
      {kStatusSent});
  q->Enqueue(opResetCounter, nullptr, 0);
  for (TListItem* row : rows) {
    q->Enqueue(opSetRetry, row, 0, {"1"});
    q->Enqueue(opReset, row, 0, {pw});
  }
  q->Enqueue(opClearIfCounter, nullptr, 0, {"0"});
  q->Enqueue(opDelay, nullptr, Ticks(m.RebootTime));
  for (TListItem* row : rows) {
    const std::string mac = GetRowField(row, "Mac Address");
    // The completion reads the device name from its first file, the ".ORI",
    // which no step of an upgrade writes: the Device Name cell stays as it
    // is, as a new firmware does not rename the device. The ".RD" goes along
    // unused.
    q->Enqueue(opReplaceStatus, row, 0, {kStatusSent, kStatusTakesPart});
    q->Enqueue(opFirmwareDone, row, 0, {temp + mac + ".ORI", temp + mac + ".RD"});
  }
}

namespace {

// Marks the rows taking part; a row whose MAC text is no device address
// cannot name its files and drops out with "Unsuccess!".
std::vector<TListItem*> MarkUpgradeRows(const std::vector<TListItem*>& selected) {
  std::vector<TListItem*> rows;
  for (TListItem* row : selected) {
    if (!IsDeviceMacText(GetRowField(row, "Mac Address"))) {
      SetRowStatus(row, kStatusUnsuccess);
      continue;
    }
    SetRowAction(row, "");
    SetRowStatus(row, kStatusTakesPart);
    if (GetRowField(row, "F/W Version").rfind(kUpdatedMark, 0) == 0)
      SetRowField(row, "F/W Version", "Unknown");
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

void TMainForm::TB_FWUpdateClick() {
  if (OperationRunning()) return;
  const std::vector<TListItem*> selected = DeviceListView->SelectedItems();
  if (selected.empty()) {
    ShowMessage("No device selected!");
    return;
  }
  if (AnyRowAbsent(selected)) {
    AppMessageBox("Not all the selected AP existed", "FWUpdate", MB_OK);
    return;
  }
  std::string image;
  if (!CurrentPrompter().OpenFileDialog("Select firmware image file", "*.*|*.*",
                                        ExeDir + "firmware", &image))
    return;
  if (AppMessageBox("Start to upgrade firmware? Wireless AP's password will be reset to default "
                    "value.",
                    "Upgrade firmware", MB_OKCANCEL) != IDOK)
    return;
  const std::vector<TListItem*> rows = MarkUpgradeRows(selected);
  if (rows.empty()) return;
  QueueFirmwareUpgrade(*this, rows, image);
  RunWithProgress(this, "Upgrade Firmware", "Uploading firmware image and updating flash...");
}
