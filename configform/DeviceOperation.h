#pragma once
// The one pattern of the form's device data operations (client and WDS
// lists, WDS site surveys, the system log, rogue AP detection and lists): mark the device row, queue a
// fixed sequence of commands, run the queue under a progress dialog whose
// close asks to abort, and leave no row in progress once the queue has run
// out. Everything goes through the main window's host (config/ConfigHost.h).
#include <cstdint>
#include <string>
#include <vector>

class TForm;
class TListItem;

// Operation codes of the main window's command queue that the form queues.
namespace formop {
inline constexpr uint8_t kDelay = 1;
inline constexpr uint8_t kWaitStatus = 2;
inline constexpr uint8_t kLoadConfig = 7;
inline constexpr uint8_t kReadConfig = 16;
inline constexpr uint8_t kPutClientInfo = 24;
inline constexpr uint8_t kLoadClientInfo = 25;
inline constexpr uint8_t kLoadSiteSurvey = 27;
inline constexpr uint8_t kLoadLog = 28;
inline constexpr uint8_t kPutSystemLog = 29;
inline constexpr uint8_t kAddRogueAP = 31;
inline constexpr uint8_t kDeleteRogueAP = 32;
inline constexpr uint8_t kDeleteFromAPList = 33;
inline constexpr uint8_t kDetectRogueAP = 35;
inline constexpr uint8_t kLoadRogueFiles = 36;
inline constexpr uint8_t kLoadRogueList = 37;
inline constexpr uint8_t kLoadAPList = 38;
inline constexpr uint8_t kLoadDetectList = 39;
inline constexpr uint8_t kDeleteSysLog = 40;
inline constexpr uint8_t kPutWDSInfo = 43;
inline constexpr uint8_t kLoadWDSInfo = 44;
inline constexpr uint8_t kPutWDSSiteSurvey11a = 45;
inline constexpr uint8_t kPutWDSSiteSurvey11g = 46;
inline constexpr uint8_t kPutSNTPList = 48;
inline constexpr uint8_t kLoadSNTPList = 49;
}  // namespace formop

// One queued command: on the device row or on none, its number (ticks of
// 10 ms where the operation waits) and its texts.
struct DeviceStep {
  uint8_t op;
  bool onRow;
  int32_t number;
  std::vector<std::string> texts;
};

// The work folder of files exchanged with devices: the program folder's
// "Config/Temp/".
std::string DeviceResultFolder();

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
