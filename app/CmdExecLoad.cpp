// The loads of files that a device has sent (7, 25, 27, 28), the enciphering
// of a written configuration file (42), and the completions 17 and 18 that
// mark a row done.
#include "app/CmdExec.h"
#include "app/DeviceListLog.h"
#include "app/Main.h"
#include "config/Config.h"
#include "config/Convert.h"
#include "config/Envelope.h"
#include "platform/Exception.h"
#include "platform/Paths.h"

namespace {

// A configuration text in the USEASCII form carries the line "USEASCII";
// the file itself says so, plain or enciphered.
bool FileUsesAscii(const std::string& path) {
  std::string bytes, plain;
  if (!ReadFile(path, &bytes)) return false;
  if (OpenEnvelope(bytes, &plain)) bytes.swap(plain);
  for (std::string line : SplitTextLines(bytes)) {
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') line.pop_back();
    size_t b = 0;
    while (b < line.size() && static_cast<unsigned char>(line[b]) <= ' ') ++b;
    if (line.compare(b, std::string::npos, "USEASCII") == 0) return true;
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
    SetRowField(row, "Device Name", FileUsesAscii(c.Param(0)) ? DecodeDecimalCodes(name) : name);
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
