// The loads of files that a device has sent (7, 25, 27, 28), the enciphering
// of a written configuration file (42), and the completions 17 and 18 that
// mark a row done.
#include "app/CmdExec.h"
#include "app/DeviceListLog.h"
#include "app/Main.h"
#include "common/TextUtil.h"
#include "config/Config.h"
#include "config/ConfigWords.h"
#include "config/Convert.h"
#include "config/Envelope.h"
#include "platform/Exception.h"
#include "platform/Paths.h"

namespace {

// Whether the file's device name is in the decimal-code form: as the
// configuration reader sees it, a line whose value (the text after its first
// "=", or the whole line without one) is USEASCII marks the lines after it.
// The file itself says so, plain or enciphered.
bool DeviceNameIsDecimalCoded(const std::string& path) {
  std::string bytes, plain;
  if (!ReadFile(path, &bytes)) return false;
  if (OpenEnvelope(bytes, &plain)) bytes.swap(plain);
  bool marked = false;
  for (const std::string& line : SplitTextLines(bytes)) {
    const size_t eq = line.find('=');
    const std::string name = eq == std::string::npos ? std::string() : line.substr(0, eq);
    if (TrimConfigText(eq == std::string::npos ? line : line.substr(eq + 1)) == "USEASCII") {
      marked = true;
    } else if (SameTextNoCase(TrimConfigText(name), "device_name")) {
      return marked;
    }
  }
  return false;
}

struct LoadSpec {
  uint8_t op;
  int (TConfig_Form::*loader)(const std::string&);
  const char* prefix;  // debug line before the path
  const char* suffix;  // after the MAC text on failure
};

const LoadSpec kLoads[] = {
    {opLoadConfig, &TConfig_Form::LoadConfigFile, "Load config :", " Config file not exist!"},
    {opLoadClientInfo, &TConfig_Form::LoadClientInfoFile,
     "Load config :", " Client Info file not exist!"},
    {opLoadSiteSurvey, &TConfig_Form::LoadSurveyFile,
     "Load config :", " Site Survey file not exist!"},
    {opLoadLog, &TConfig_Form::LoadLogFile, "Load log :", " Log file not exist!"},
};

const LoadSpec* FindLoad(uint8_t op) {
  for (const LoadSpec& s : kLoads)
    if (s.op == op) return &s;
  return nullptr;
}

void RunLoad(const Command& c, TListItem* row, const LoadSpec& entry) {
  const std::string path = c.Param(0);
  // No configuration form chosen yet: nothing can take the file.
  const int result = MainForm->ConfigForm ? (MainForm->ConfigForm->*entry.loader)(path) : -1;
  FinishLoad(row, result, entry.prefix, path, entry.suffix);
}

// 17 and 18: the row is done; its Device Name comes from the file the
// operation names, when that file has one.
void MarkDone(const Command& c, TListItem* row) {
  try {
    SetRowStatus(row, kStatusSent);
    SetRowAction(row, "Config");
    LogRow(row, c.Op == opConfigDone ? " Config OK." : " Update F/W OK.");
    if (c.Op == opFirmwareDone) SetRowAction(row, "Update F/W");
    SetRowStatus(row, kStatusOk);
    // ReadFileValue reads a plain file and an enciphered one alike, so the
    // name is found whether or not the file was enciphered meanwhile.
    const std::string name = TConfig_Form::ReadFileValue(c.Param(0), "device_name ");
    if (name.empty()) return;
    SetRowField(row, "Device Name",
                DeviceNameIsDecimalCoded(c.Param(0)) ? DecodeDecimalCodes(name) : name);
  } catch (const Exception& e) {
    LogRow(row, " " + e.Message());
  } catch (const std::exception& e) {
    LogRow(row, std::string(" ") + e.what());
  }
}

}  // namespace

void FinishLoad(TListItem* row, int result, const std::string& prefix, const std::string& path,
                const std::string& suffix, bool setOk) {
  if (result == 0) {
    if (MainForm->DebugMode) LogMessage(MainForm, prefix + path);
    if (setOk) SetRowStatus(row, kStatusOk);
    return;
  }
  if (GetRowField(row, "Status") != kStatusTakesPart) return;
  LogRow(row, suffix);
  SetRowStatus(row, kStatusUnsuccess);
}

bool ProtectWrittenFile(const std::string& path) {
  std::string bytes, plain;
  if (!ReadFile(path, &bytes) || OpenEnvelope(bytes, &plain)) return false;
  return WriteProtectedLines(path, SplitTextLines(bytes));
}

bool IsLoadOp(uint8_t op) {
  return FindLoad(op) || op == opProtectConfigFile || op == opConfigDone || op == opFirmwareDone;
}

void ExecuteLoad(Command& c, TListItem* row) {
  if (const LoadSpec* entry = FindLoad(c.Op)) {
    RunLoad(c, row, *entry);
    return;
  }
  if (c.Op == opProtectConfigFile) {
    FinishLoad(row, SaveProtectedFile(c.Param(0)), "Load config :", c.Param(0), "", false);
    return;
  }
  MarkDone(c, row);
}
