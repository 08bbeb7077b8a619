// The drivers that move a device configuration between the devices and the
// configuration form: the read (Configuration button, double click), the
// write (the form's Apply, the wizard's Finish), and copy and paste of one
// device's configuration onto others.
#include <unistd.h>

#include <optional>

#include "app/CmdExec.h"
#include "app/CmdQueue.h"
#include "app/Main.h"
#include "common/TextUtil.h"
#include "config/Config.h"
#include "config/Envelope.h"
#include "configform/KXR_3460.h"
#include "configform/ModelChoices.h"
#include "platform/Paths.h"
#include "ui/Prompter.h"
#include "wizard/wizard.h"

namespace {

constexpr const char* kSingleRadioModel = "KXR-3420AP";  // no configuration form of its own
constexpr const char* kModel3480 = "KXR-3480AP";
constexpr const char* kWdsModel = "KXR-5640AP";  // its AP modes are narrowed

constexpr int32_t kSetIpExtraTicks = 500;  // the Set IP request's time-out over HelmSetTimeout
constexpr int32_t kAfterSetIpTicks = 500;  // 5 s for a device to move to its new address
constexpr const char* kAbsentText = "Not all the selected AP existed";

enum class ModelForm { Refused, Dual, DualWds };

// Models are compared byte for byte. The single-radio model followed by
// anything (a region letter, say) is served by the dual-band form; the
// bare single-radio model is not.
ModelForm FormForModel(const std::string& model) {
  const std::string single = kSingleRadioModel;
  if (model > single && model < single + '\xFF') return ModelForm::Dual;
  if (model == kModel3480) return ModelForm::Dual;
  if (model == kWdsModel) return ModelForm::DualWds;
  return ModelForm::Refused;
}

std::string TempFolder(const TMainForm& m) { return m.ExeDir + "Config/Temp/"; }

std::string RowFile(const TMainForm& m, const TListItem* row, const char* extension) {
  return TempFolder(m) + GetRowField(row, "Mac Address") + extension;
}

// An address a device can be given: not empty, not 0.0.0.0, not
// 255.255.255.255.
bool UsableAddress(const std::string& a) {
  return !a.empty() && a != "0.0.0.0" && a != "255.255.255.255";
}

// The form's icon and its mode for one or several devices.
void PrepareForm(const TMainForm& m, TConfig_Form* form, size_t rows) {
  form->SetIcon(QIcon(ToQt(m.ExeDir + "bmp/WriteConfig.ico")));
  if (rows == 1) {
    form->ShowAsDeviceConfiguration();
  } else {
    form->ShowAsMultipleDeviceConfiguration();
  }
}

// ---- A configuration written to another device than the one it was read
// from carries that device's own address. ----

// The value of a line as the single-key reader gives it: trimmed, one
// double quote at each end removed.
std::string LineValue(const std::string& raw) {
  std::string v = Trim(raw);
  if (!v.empty() && v.front() == '"') v.erase(0, 1);
  if (!v.empty() && v.back() == '"') v.pop_back();
  return v;
}

// The line with its value replaced, its blanks, quotes and line end kept.
std::string WithValue(const std::string& line, size_t eq, const std::string& value) {
  const std::string raw = line.substr(eq + 1);
  const size_t b = raw.find_first_not_of(" \t");
  size_t e = raw.size();
  while (e > 0 && (raw[e - 1] == '\r' || raw[e - 1] == ' ' || raw[e - 1] == '\t')) --e;
  const std::string core = b == std::string::npos || b >= e ? std::string() : raw.substr(b, e - b);
  const bool quoted = core.size() >= 2 && core.front() == '"' && core.back() == '"';
  const std::string lead = b == std::string::npos ? raw : raw.substr(0, b);
  return line.substr(0, eq + 1) + lead + (quoted ? "\"" + value + "\"" : value) +
         (b == std::string::npos ? std::string() : raw.substr(e));
}

// Replaces the ip value equal to readIp by ip, and then a mask value equal
// to readMask by mask; false when no ip line carried readIp.
bool ReplaceAddress(std::string* text, const std::string& readIp, const std::string& readMask,
                    const std::string& ip, const std::string& mask) {
  std::vector<std::string> lines;
  for (size_t b = 0; b < text->size();) {
    size_t e = text->find('\n', b);
    e = e == std::string::npos ? text->size() : e + 1;
    lines.push_back(text->substr(b, e - b));
    b = e;
  }
  auto rewrite = [&](const char* key, const std::string& from, const std::string& to) {
    bool any = false;
    for (std::string& line : lines) {
      const size_t eq = line.find('=');
      if (eq == std::string::npos || !SameTextNoCase(Trim(line.substr(0, eq)), key)) continue;
      const bool lf = !line.empty() && line.back() == '\n';
      std::string body = lf ? line.substr(0, line.size() - 1) : line;
      if (LineValue(body.substr(eq + 1)) != from) continue;
      line = WithValue(body, eq, to) + (lf ? "\n" : "");
      any = true;
    }
    return any;
  };
  if (!rewrite("ip", readIp, ip)) return false;
  if (!readMask.empty()) rewrite("mask", readMask, mask);
  text->clear();
  for (const std::string& line : lines) *text += line;
  return true;
}

// A configuration read from one device never hands its address to another:
// ip and mask lines still carrying the address read become the row's own.
void GiveRowItsOwnAddress(const TMainForm& m, const std::string& file, TListItem* row) {
  const std::string ip = GetRowField(row, "IP Address");
  const std::string mask = GetRowField(row, "Netmask");
  if (!UsableAddress(m.ConfigReadAddress) || !UsableAddress(ip) || ip == m.ConfigReadAddress)
    return;
  std::string bytes, plain;
  if (!ReadFile(file, &bytes)) return;
  const bool sealed = OpenEnvelope(bytes, &plain);
  std::string& text = sealed ? plain : bytes;
  if (!ReplaceAddress(&text, m.ConfigReadAddress, m.ConfigReadNetmask, ip, mask)) return;
  WriteFileAtomic(file, sealed ? SealEnvelope(plain) : bytes);
}

// Remembers the address of the configuration just read from a device.
void RememberReadAddress(TMainForm& m, const std::string& deviceFile) {
  m.ConfigReadAddress = TConfig_Form::ReadFileValue(deviceFile, "ip");
  m.ConfigReadNetmask = TConfig_Form::ReadFileValue(deviceFile, "mask");
}

// ---- The write driver's run. ----

// What a write changes is put back however it ends: RebootTime (which the
// selection handler may rewrite meanwhile), the access password the wizard
// lent, and every file written, enciphered when it is still plain (a row
// that dropped out before its device fetched it included).
class WriteRun {
 public:
  explicit WriteRun(TMainForm& m) : m_(m), rebootTime_(m.RebootTime) {}
  ~WriteRun() {
    if (password_) m_.AccessPassword = *password_;
    m_.RebootTime = rebootTime_;
    for (const std::string& file : files_) ProtectWrittenFile(file);
  }
  WriteRun(const WriteRun&) = delete;
  WriteRun& operator=(const WriteRun&) = delete;

  void LendPassword(const std::string& password) {
    if (!password_) password_ = m_.AccessPassword;
    m_.AccessPassword = password;
  }
  void Written(const std::string& file) { files_.push_back(file); }

 private:
  TMainForm& m_;
  float rebootTime_;
  std::optional<std::string> password_;
  std::vector<std::string> files_;
};

}  // namespace

std::vector<TListItem*> WriteRowFiles(TMainForm& m, const std::vector<TListItem*>& selected,
                                      const ConfigFileWriter& writer, bool ownAddress) {
  std::vector<TListItem*> rows;
  for (TListItem* row : selected) {
    if (!IsDeviceMacText(GetRowField(row, "Mac Address"))) {
      SetRowStatus(row, kStatusUnsuccess);
      continue;
    }
    const std::string file = RowFile(m, row, ".WR");
    SetRowStatus(row, kStatusTakesPart);
    // Only a file written now may reach the device.
    ::unlink(file.c_str());
    if (writer(row, file) != 0 || !FileExists(file)) {
      SetRowStatus(row, kStatusUnsuccess);
      continue;
    }
    if (ownAddress) GiveRowItsOwnAddress(m, file, row);
    rows.push_back(row);
  }
  return rows;
}

void QueueConfigWrite(TMainForm& m, const std::vector<TListItem*>& rows, bool singleRow,
                      const std::string& restartPassword) {
  CommandQueue* q = GlobalCommandQueue;
  const std::string& pw = m.AccessPassword;
  for (TListItem* row : rows) {
    const std::string file = RowFile(m, row, ".WR");
    if (singleRow) {
      const std::string ip = TConfig_Form::ReadFileValue(file, "ip");
      const std::string mask = TConfig_Form::ReadFileValue(file, "mask");
      if (UsableAddress(ip) && UsableAddress(mask)) {
        q->Enqueue(opSetRetry, row, 0, {"0"});
        q->Enqueue(opSetIP, row, 0, {pw, ip, mask});
      }
      // The wait covers at least the Set IP request's own time-out.
      q->Enqueue(opWaitStatus, nullptr,
                 AckWaitTicks(Ticks(m.HelmSetTimeout, m.TimingTolerance),
                              Ticks(m.HelmSetTimeout, kSetIpExtraTicks)),
                 {kStatusSent});
      q->Enqueue(opDelay, nullptr, kAfterSetIpTicks);
    }
    q->Enqueue(opWriteConfig, row, Ticks(m.ConfigDownloadTime, m.TimingTolerance), {pw, file});
    q->Enqueue(opFlashConfig, row, 0, {pw});
  }
  // Every flash acknowledgement is awaited at least as long as the flash
  // request itself may take.
  q->Enqueue(opWaitStatus, nullptr,
             AckWaitTicks(Ticks(m.ConfigFlashUpdateTime, m.TimingTolerance),
                          Ticks(m.ConfigFlashUpdateTime)),
             {kStatusSent});
  if (m.ApplyReset) {
    for (TListItem* row : rows) {
      q->Enqueue(opProtectConfigFile, row, 0, {RowFile(m, row, ".WR")});
      q->Enqueue(opSetRetry, row, 0, {"1"});
      q->Enqueue(opReset, row, 0, {restartPassword});
    }
    q->Enqueue(opDelay, nullptr, Ticks(m.RebootTime));
  }
  for (TListItem* row : rows) {
    q->Enqueue(opReplaceStatus, row, 0, {kStatusSent, kStatusTakesPart});
    q->Enqueue(opConfigDone, row, 0, {RowFile(m, row, ".WR"), RowFile(m, row, ".RD")});
  }
}

int TMainForm::SelectConfigForm() {
  TListItem* first = DeviceListView->Selected();
  if (!first || !Config_KXR_3460) return -1;
  const std::string model = GetRowField(first, "Model Name");
  ConfigForm = Config_KXR_3460;
  const ModelForm kind = FormForModel(model);
  if (kind == ModelForm::Refused) {
    ShowMessage("Unknown Model:" + model);
    return -1;
  }
  SetAPModeChoices(*Config_KXR_3460, kind == ModelForm::DualWds);
  return 0;
}

void TMainForm::ReadConfigFromDevices() {
  const std::vector<TListItem*> selected = DeviceListView->SelectedItems();
  TConfig_Form* form = ConfigForm;
  if (selected.empty() || !form) return;
  if (AnyRowAbsent(selected)) {
    AppMessageBox(kAbsentText, "Configure", MB_OK);
    return;
  }
  const RowHandle first = selected.front();
  const std::string deviceFile = RowFile(*this, selected.front(), ".RD");
  PrepareForm(*this, form, selected.size());
  RunWithProgress(this, "Get config", "Get config...", [form] { form->RefreshFromDevice(); });
  const TListItem* row = first.Get();
  if (!row || GetRowField(row, "Status") != kStatusOk) return;
  RememberReadAddress(*this, deviceFile);
  form->ShowModal();
}

void TMainForm::WriteConfigToDevices(const std::string& mode) {
  const bool wizardMode = mode == "wizard";
  if (!wizardMode && mode != "upconfig") return;
  TWizardForm1930* wizard = WizardForm ? WizardForm : WizardForm1930;
  TConfig_Form* form = ConfigForm;
  if (wizardMode ? !wizard : !form) return;
  WriteRun run(*this);
  std::string restartPassword = AccessPassword;
  if (wizardMode) {
    restartPassword = wizard->EdPassword->Text();
    if (restartPassword != AccessPassword)
      AppMessageBox("After AP reboot, please input new password in system setting!", "warning",
                    MB_OK);
  }
  const std::vector<TListItem*> selected = DeviceListView->SelectedItems();
  for (const TListItem* row : selected)
    if (IsDeviceMacText(GetRowField(row, "Mac Address"))) run.Written(RowFile(*this, row, ".WR"));
  const auto writer = [&](TListItem* row, const std::string& file) {
    return wizardMode ? wizard->WriteWizardConfigFile(row, file) : form->WriteConfigFile(row, file);
  };
  const std::vector<TListItem*> rows = WriteRowFiles(*this, selected, writer, !wizardMode);
  if (rows.empty()) return;
  QueueConfigWrite(*this, rows, selected.size() == 1, restartPassword);
  // While the queue runs, the device's password after its flash is the one
  // in force.
  if (wizardMode) run.LendPassword(restartPassword);
  RunWithProgress(this, "Device configure", "Setting configurations to devices...");
}

void TMainForm::TB_ConfigUpdateClick() {
  if (OperationRunning()) return;
  if (!DeviceListView->Selected()) {
    ShowMessage("No device selected!");
    return;
  }
  if (SelectConfigForm() != -1) ReadConfigFromDevices();
}

void TMainForm::DeviceListViewDblClick() {
  if (OperationRunning()) return;
  if (SelectConfigForm() != -1) ReadConfigFromDevices();
}

void TMainForm::CopyCFG1Click() {
  if (OperationRunning()) return;
  TListItem* first = DeviceListView->Selected();
  if (!first) {
    ShowMessage(" Source no selected,please select again");
    return;
  }
  CopySourceRow = first;
  PasteCFG1->SetEnabled(true);
}

void TMainForm::PasteCFG1Click() {
  if (OperationRunning()) return;
  TListItem* target = DeviceListView->Selected();
  if (!target) {
    ShowMessage(" Target no selected. Please select again!");
    return;
  }
  PasteTargetRow = target;
  TListItem* source = CopySourceRow.Get();
  if (source == target) {
    ShowMessage(" Source and target must be different. Please select again!");
    PasteCFG1->SetEnabled(false);
    return;
  }
  if (!source) {
    ShowMessage("Target or Source no selected. Please select again!");
    return;
  }
  // What a read checks: a form for the target's model, the source of that
  // same model, and every device present.
  if (SelectConfigForm() != 0) return;
  const std::vector<TListItem*> selected = DeviceListView->SelectedItems();
  const std::string model = GetRowField(source, "Model Name");
  for (const TListItem* row : selected) {
    if (GetRowField(row, "Model Name") != model) {
      ShowMessage("Different models are selected!");
      return;
    }
  }
  if (AnyRowAbsent(selected) || AnyRowAbsent({source})) {
    AppMessageBox(kAbsentText, "Configure", MB_OK);
    return;
  }
  DeviceListView->SetItemFocused(source);
  TConfig_Form* form = ConfigForm;
  const RowHandle from = source;
  const RowHandle to = target;
  const std::string deviceFile = RowFile(*this, source, ".RD");
  PrepareForm(*this, form, selected.size());
  RunWithProgress(this, "Get config", "Get config...",
                  [&] { form->CopyConfiguration(from.Get(), to.Get()); });
  const TListItem* loaded = to.Get();
  if (!loaded || GetRowField(loaded, "Status") != kStatusOk) return;
  RememberReadAddress(*this, deviceFile);
  form->ShowModal();
  PasteCFG1->SetEnabled(false);
}
