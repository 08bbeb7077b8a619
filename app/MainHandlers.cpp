// The main window's smaller handlers: TFTP status records into the action
// log, the one-model selection rule with the reboot-time rule, the row
// drawing hook, the right-click popup menu and its Delete entry.
#include <QPoint>
#include <exception>
#include <string>
#include <string_view>

#include "app/CmdQueue.h"
#include "app/DeviceListLog.h"
#include "app/Main.h"
#include "common/Ini.h"
#include "common/TextUtil.h"
#include "configform/KXR_3460.h"
#include "helm/TFTPMsg.h"
#include "ui/Prompter.h"

namespace {

constexpr std::string_view kTftpTextPrefix = "(TvTFTP) ";
constexpr const char* kSystemIniSection = "System";

// Reboot and factory-reset time, in seconds, of firmware for the "eu" region
// (letter case counts) and of every other firmware.
constexpr int kEuRebootSeconds = 180;
constexpr int kOtherRebootSeconds = 30;
constexpr float kTicksPerSecond = 100;  // ticks of 10 ms

// True while the selection handler changes the selection itself: the
// reports of that change are not handled again.
int changingSelection = 0;

class SelectionChange {
 public:
  SelectionChange() { ++changingSelection; }
  ~SelectionChange() { --changingSelection; }
  SelectionChange(const SelectionChange&) = delete;
  SelectionChange& operator=(const SelectionChange&) = delete;
};

// Texts of a status record as the log shows them: whatever the peer sent
// (the file name above all) cannot start a line of its own.
std::string Shown(std::string_view text) { return EscapeControlChars(text); }

std::string WithoutTftpPrefix(const std::string& text) {
  if (text.compare(0, kTftpTextPrefix.size(), kTftpTextPrefix) == 0)
    return text.substr(kTftpTextPrefix.size());
  return text;
}

// The log line of a record; empty for a progress record outside debug mode
// and for a status that names no step.
std::string TftpLogLine(const TvTFTPMsg& m, bool debugMode) {
  const bool readRequest = m.RequestKind == kTftpReadRequest;
  const std::string file = Shown(m.LocalIP) + "/" + Shown(m.FileName);
  if (m.Status < 0) {
    return "[Tftp] Error:" + Shown(WithoutTftpPrefix(m.StatusText)) + " " + file +
           (readRequest ? " Download to " : " Upload from ") + Shown(m.PeerIP);
  }
  if (!debugMode) return {};
  switch (m.Status) {
    case kTftpDisconnected:
      return "[Tftp] " + Shown(m.PeerIP) + " Disconnected.";
    case kTftpConnected:
      return "[Tftp] " + Shown(m.PeerIP) + " Connected.";
    case kTftpTransferring:
      return "[Tftp] Retry=" + std::to_string(m.Retries) + "," +
             std::to_string(m.BytesTransferred) + " bytes.";
    case kTftpDone:
      return "[Tftp] " + file + (readRequest ? " put to " : " get from ") + "AP[" +
             Shown(m.PeerIP) + "](" + std::to_string(m.BytesTransferred) + " bytes transferred).";
    default:
      return {};
  }
}

// The reboot-time rule on a firmware version text.
int RebootSecondsFor(const std::string& firmware) {
  const bool eu = firmware.size() >= 2 && firmware.compare(firmware.size() - 2, 2, "eu") == 0;
  return eu ? kEuRebootSeconds : kOtherRebootSeconds;
}

}  // namespace

// Never cancels: the log only watches the transfers.
void TMainForm::OnTftpEvent(const TvTFTPMsg* msg, bool*) {
  if (msg == nullptr) return;
  const std::string line = TftpLogLine(*msg, DebugMode);
  if (!line.empty()) LogMessage(this, line);
}

void TMainForm::DeviceListViewSelectItem(TListItem* item, bool selected) {
  if (changingSelection > 0 || item == nullptr) return;
  // While an operation runs, its acknowledgements and its abort work on the
  // selected rows, and the one-model rule could clear them: the selection
  // stays as the operation found it, and the timings it runs on stay too.
  if (OperationRunning()) {
    SelectionChange undo;
    item->SetSelected(!selected);
    return;
  }
  if (!selected) return;
  // A row cleared by the report of an earlier row of the same change.
  if (!item->Selected()) return;

  const std::string model = GetRowField(item, "Model Name");
  for (TListItem* row : DeviceListView->SelectedItems()) {
    if (GetRowField(row, "Model Name") != model) {
      ShowMessage("Different models are selected!");
      SelectionChange clearing;
      DeviceListView->ClearSelection();
      break;
    }
  }

  // With nothing selected any more the version reads "Unknown Field!", which
  // gives the 30 s of every firmware outside the "eu" region.
  const int seconds = RebootSecondsFor(GetRowField(DeviceListView->Selected(), "F/W Version"));
  // Held in ticks, as LoadSettings holds them, so the times stay right even
  // when the file cannot be written.
  RebootTime = FactoryResetTime = static_cast<float>(seconds) * kTicksPerSecond;
  try {
    TvIni ini(ExeDir + "system.ini");
    ini.WriteString(kSystemIniSection, "RebootTime", std::to_string(seconds));
    ini.WriteString(kSystemIniSection, "FactoryResetTime", std::to_string(seconds));
    LoadSettings();
  } catch (const std::exception& e) {
    AppMessageBox(e.what(), "Error", MB_OK);
  }
}

// Blanks the caption (the product code) once: the "Exist" column shows only
// the presence picture. An empty caption is left alone, so drawing a row
// never changes it and never asks for another paint.
void TMainForm::DeviceListViewCustomDrawItem(TListItem* item, TCustomDraw&) {
  if (item != nullptr && !item->Caption().empty()) item->SetCaption("");
}

void TMainForm::DeviceListViewMouseDown(TMouseButton button, int x, int y) {
  if (button != mbRight) return;
  if (DeviceListView->GetItemAt(x, y) == nullptr) return;
  ConfigForm = Config_KXR_3460;
  const QPoint screen = DeviceListView->viewport()->mapToGlobal(QPoint(x, y));
  PopupMenu1->Popup(screen.x(), screen.y());
}

// Removes the first selected row from the list only; its device and files
// are not touched. The copy source and paste target forget it.
void TMainForm::Delete1Click() {
  if (OperationRunning()) return;  // the list stays whole under a running operation
  if (AppMessageBox("Are you sure delete the AP?", "Warning", MB_OKCANCEL) != IDOK) return;
  if (OperationRunning()) return;
  TListItem* row = DeviceListView->Selected();
  if (row == nullptr) return;
  if (CopySourceRow.Get() == row) CopySourceRow.Reset();
  if (PasteTargetRow.Get() == row) PasteTargetRow.Reset();
  DeviceListView->DeleteItem(row);
}
