/*
 * Runs a fixed list of device commands through the main window's host and leaves the addressed row
 * with a settled status. RunDataOperation marks the row, queues the steps and runs the queue, and
 * a scope guard then cleans up through SettleRow. It does not test for a running operation itself;
 * DataOperationRow does.
 */
#include "configform/DeviceOperation.h"

#include "config/ConfigHost.h"
#include "config/DeviceRows.h"

std::string DeviceResultFile(const std::string& name) {
  TConfigHost* host = ConfigHost();
  return host ? WorkFile(*host, name) : std::string();
}

TListItem* DataOperationRow() {
  TConfigHost* host = ConfigHost();
  if (!host || host->OperationRunning()) return nullptr;
  return host->FirstSelectedRow();
}

void SettleRow(TListItem* row) {
  if (!row) return;
  // Only the two in-progress marks are replaced, so any other status set during the run stays.
  const std::string status = GetRowField(row, "Status");
  if (status == kStatusTakesPart || status == kStatusSent) SetRowStatus(row, kStatusNoResponse);
}

namespace {

// Removes the progress dialog and settles the row when the run ends, also
// when the queue raised.
class RunEnd {
 public:
  RunEnd(TConfigHost& host, TListItem* row, const DataOperationRun& how)
      : host_(host), row_(row), how_(how) {}
  ~RunEnd() {
    if (how_.progress) host_.EndProgress();
    if (how_.settle) SettleRow(row_.Get());
  }
  RunEnd(const RunEnd&) = delete;
  RunEnd& operator=(const RunEnd&) = delete;

 private:
  TConfigHost& host_;
  RowHandle row_;  // the row may leave the list while the queue runs
  const DataOperationRun& how_;
};

}  // namespace

void RunDataOperation(TForm* parent, TListItem* row, const std::vector<DeviceStep>& steps,
                      const DataOperationRun& how) {
  TConfigHost* host = ConfigHost();
  if (!host || !row) return;
  SetRowStatus(row, kStatusTakesPart);
  for (const DeviceStep& step : steps) {
    host->Enqueue(step.op, step.onRow ? row : nullptr, step.number, step.texts);
  }
  // Stands before BeginProgress so that its destructor also runs when opening the dialog throws.
  RunEnd end(*host, row, how);
  if (how.progress) host->BeginProgress(parent, how.caption, how.prompt);
  host->RunQueue();
}
