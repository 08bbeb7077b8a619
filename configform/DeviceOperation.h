#pragma once
// The one pattern of the form's device data operations (client and WDS
// lists, WDS site surveys, the system log, rogue AP detection and lists): mark the device row, queue a
// fixed sequence of commands, run the queue under a progress dialog whose
// close asks to abort, and leave no row in progress once the queue has run
// out. Everything goes through the main window's host (config/ConfigHost.h).
#include <cstdint>
#include <string>
#include <vector>

#include "config/CommandOps.h"

class TForm;
class TListItem;

// One queued command: on the device row or on none, its number (ticks of
// 10 ms where the operation waits) and its texts.
struct DeviceStep {
  uint8_t op;
  bool onRow;
  int32_t number;
  std::vector<std::string> texts;
};

// A file of the work folder ("Config/Temp/" in the program folder).
std::string DeviceResultFile(const std::string& name);

// The row a data operation of the form addresses: the first selected row.
// Null when there is none, or while another operation runs (a timer tick or
// a button of the form then starts nothing), or without a host.
TListItem* DataOperationRow();

struct DataOperationRun {
  std::string caption;  // of the progress dialog
  std::string prompt;
  bool progress = true;  // false: the queue runs without a dialog
  // A row still "....." or ".." once the queue has run out shows
  // "No Response!": nothing will answer for it any more. Off for a request
  // whose acknowledgement comes after the queue has run.
  bool settle = true;
};

// Marks the row ".....", queues the steps, runs the queue (under a progress
// dialog whose parent is the form) and removes the dialog, however the run
// ends.
void RunDataOperation(TForm* parent, TListItem* row, const std::vector<DeviceStep>& steps,
                      const DataOperationRun& how);

// Leaves no row in progress: "....." or ".." become "No Response!".
void SettleRow(TListItem* row);
