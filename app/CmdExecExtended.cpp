// The extended requests of the configuration form's device data pages and
// the loads of their result files (29 to 49): rogue access point detection
// and lists, the system log, WDS information and site surveys, SNTP
// settings and the SNTP time-zone list, and the setup wizard's load.
#include "app/CmdExec.h"
#include "app/DeviceListLog.h"
#include "app/Main.h"
#include "config/Config.h"
#include "helm/HELMVarList.h"
#include "wizard/wizard.h"

namespace {

constexpr int32_t kSetExtraTicks = 500;               // on top of HelmSetTimeout
constexpr int32_t kWdsInfoTimeoutTicks = 5000;        // 50 s
constexpr int32_t kWdsSiteSurveyTimeoutTicks = 7000;  // 70 s
constexpr int32_t kSntpListTimeoutTicks = 1500;       // 15 s

enum class Timeout : uint8_t {
  HelmSet,       // HelmSetTimeout + 500
  ConfigUpload,  // ConfigUploadTime
  Detection,     // Arg + ConfigUploadTime
  WdsInfo,
  WdsSiteSurvey,
  SntpList,
};

// One file of a transfer: the parameter holding its path, the list items
// that get its bare name and the "Action" value that makes the device put it.
struct FileSpec {
  int param;
  int nameItem;
  int actionItem;
  const char* actionValue;
};

struct ExRequestSpec {
  uint8_t op;
  const _HELMVarEx_s* table;
  const char* action;  // the Action cell
  bool marksFirst;     // Status and Action written before the values
  int values;          // items 0..values-1 take p1..p(values)
  int presetItem;      // an "Action" item set with the values, or -1
  const char* presetValue;
  int serverItem;  // "Remote Server IP", or -1 for a request without transfer
  FileSpec files[2];
  int fileCount;
  Timeout timeout;
  AckKind kind;
};

// clang-format off
const ExRequestSpec kExRequests[] = {
    {opPutSystemLog, SystemLogVars, "Put System Log", false, 3, -1, nullptr, 3,
     {{4, 4, 5, "21"}, {}}, 1, Timeout::ConfigUpload, AckKind::RogueAPList},
    {opSetRogueAP, RogueSettingVars, "Set Rogue AP", true, 3, -1, nullptr, -1, {{}, {}}, 0,
     Timeout::HelmSet, AckKind::SetRogueAP},
    // The device rewrites both lists: the rogue list into the first name,
    // its AP list into the second.
    {opAddRogueAP, AddRogueApVars, "Add Rogue AP", true, 1, -1, nullptr, 1,
     {{2, 2, 3, "19"}, {3, 4, 5, "20"}}, 2, Timeout::HelmSet, AckKind::AddRogueAP},
    {opDeleteRogueAP, DeleteRogueApVars, "Delect form Rogue AP", true, 1, -1, nullptr, 1,
     {{2, 2, 3, "19"}, {}}, 1, Timeout::HelmSet, AckKind::DeleteRogueAP},
    {opDeleteFromAPList, DeleteApListVars, "Delect form AP List", true, 1, -1, nullptr, 1,
     {{2, 2, 3, "20"}, {}}, 1, Timeout::HelmSet, AckKind::DeleteAPList},
    // Detect ("18"), then put the rogue list found ("19").
    {opDetectRogueAP, RogueDetectVars, "Detect", false, 3, 3, "18", 4, {{4, 5, 6, "19"}, {}}, 1,
     Timeout::Detection, AckKind::RogueAPList},
    {opDeleteSysLog, DeleteSystemLogVars, "Delect syslog", true, 1, -1, nullptr, -1, {{}, {}}, 0,
     Timeout::HelmSet, AckKind::DeleteSysLog},
    {opPutWDSInfo, WdsInfoVars, "Put WDS Info", false, 0, -1, nullptr, 0, {{1, 1, 2, "29"}, {}}, 1,
     Timeout::WdsInfo, AckKind::WDSInfo},
    {opPutWDSSiteSurvey11a, WdsSiteSurveyVars, "Put WDS Site Survey 11a", false, 0, -1, nullptr, 0,
     {{1, 1, 2, "27"}, {}}, 1, Timeout::WdsSiteSurvey, AckKind::WDSSiteSurvey},
    {opPutWDSSiteSurvey11g, WdsSiteSurveyVars, "Put WDS Site Survey 11g", false, 0, -1, nullptr, 0,
     {{1, 1, 2, "28"}, {}}, 1, Timeout::WdsSiteSurvey, AckKind::WDSSiteSurvey},
    {opSetSNTP, SntpVars, "Set SNTP", true, 3, -1, nullptr, -1, {{}, {}}, 0, Timeout::HelmSet,
     AckKind::SetSNTP},
    {opPutSNTPList, SntpListVars, "Put SNTP", false, 0, -1, nullptr, 0, {{1, 1, 2, "30"}, {}}, 1,
     Timeout::SntpList, AckKind::SNTPList},
};
// clang-format on

const ExRequestSpec* FindExRequest(uint8_t op) {
  for (const ExRequestSpec& s : kExRequests)
    if (s.op == op) return &s;
  return nullptr;
}

int32_t ExTimeout(const Command& c, Timeout t) {
  const TMainForm& m = *MainForm;
  switch (t) {
    case Timeout::HelmSet:
      return Ticks(m.HelmSetTimeout, kSetExtraTicks);
    case Timeout::ConfigUpload:
      return Ticks(m.ConfigUploadTime);
    case Timeout::Detection:
      return Ticks(c.Arg, m.ConfigUploadTime);
    case Timeout::WdsInfo:
      return kWdsInfoTimeoutTicks;
    case Timeout::WdsSiteSurvey:
      return kWdsSiteSurveyTimeoutTicks;
    case Timeout::SntpList:
      return kSntpListTimeoutTicks;
  }
  return 0;
}

void SetItem(TvHELMVarListEx& list, int index, const std::string& value) {
  if (TvHELMVarEx* item = list.Item(index)) item->Value = value;
}

void MarkSent(TListItem* row, const ExRequestSpec& s) {
  SetRowStatus(row, kStatusSent);
  SetRowAction(row, s.action);
}

// The address check, then each file's steps; false after "Invalid IP!",
// with no file deleted.
bool FillTransfer(const Command& c, TListItem* row, const ExRequestSpec& s, int32_t timeout,
                  TvHELMVarListEx& list) {
  std::string server;
  if (!CheckTransferAddress(row, &server)) return false;
  SetItem(list, s.serverItem, server);
  for (int i = 0; i < s.fileCount; ++i) {
    const FileSpec& f = s.files[i];
    SetItem(
        list, f.nameItem,
        PrepareTransferFile(row, c.Param(static_cast<size_t>(f.param)), TftpStep::Put, timeout));
    SetItem(list, f.actionItem, f.actionValue);
  }
  return true;
}

void RunExRequest(const Command& c, TListItem* row, const ExRequestSpec& s) {
  const int32_t timeout = ExTimeout(c, s.timeout);
  // The detection holds the queue for Arg without an awaited row: when that
  // ends first, the queue goes on while the request may still be answered.
  const bool waits = c.Op == opDetectRogueAP;
  if (waits) GlobalCommandQueue->StartWait(nullptr, c.Arg);
  if (s.marksFirst) MarkSent(row, s);
  TvHELMVarListEx list(s.table);
  for (int i = 0; i < s.values; ++i) SetItem(list, i, c.Param(static_cast<size_t>(i) + 1));
  if (s.presetItem >= 0) SetItem(list, s.presetItem, s.presetValue);
  if (s.serverItem >= 0 && !FillTransfer(c, row, s, timeout, list)) return;
  if (!s.marksFirst) MarkSent(row, s);
  SendExRequest(c, row, list, s.kind, timeout, waits);
}

struct ExLoadSpec {
  uint8_t op;
  int (TConfig_Form::*loader)(const std::string&);
  const char* prefix;  // debug line before the path
  const char* suffix;  // after the MAC text on failure
  bool setOk;          // 44 and 49 leave the row taking part for the steps after them
};

const ExLoadSpec kExLoads[] = {
    {opLoadRogueList, &TConfig_Form::LoadSurveyFile, "Load rogue :", " Rogue file not exist!",
     true},
    {opLoadAPList, &TConfig_Form::LoadSurveyFile, "Load rogue :", " AP List file not exist!", true},
    {opLoadDetectList, &TConfig_Form::LoadSurveyFile, "Load detect :", " Detect file not exist!",
     true},
    {opLoadWDSInfo, &TConfig_Form::LoadWdsClientInfoFile,
     "Load config :", " WDS Info file not exist!", false},
    {opLoadSNTPList, &TConfig_Form::LoadSntpZoneFile,
     "Load SNTP List :", " SNTP List file not exist!", false},
};

const ExLoadSpec* FindExLoad(uint8_t op) {
  for (const ExLoadSpec& s : kExLoads)
    if (s.op == op) return &s;
  return nullptr;
}

int LoadInto(int (TConfig_Form::*loader)(const std::string&), const std::string& path) {
  // No configuration form chosen yet: nothing can take the file.
  TConfig_Form* form = MainForm->ConfigForm;
  return form ? (form->*loader)(path) : -1;
}

// After an added rogue entry the device has rewritten both lists; both are
// loaded so that the AP list shows the new entry, and the row reads "OK"
// only when both were.
void LoadRogueFiles(const Command& c, TListItem* row) {
  const std::string rogue = c.Param(0);
  const std::string aps = c.Param(1);
  const int first = LoadInto(&TConfig_Form::LoadSurveyFile, rogue);
  if (first == 0 && MainForm->DebugMode) LogMessage(MainForm, "Load file :" + rogue);
  const int second = LoadInto(&TConfig_Form::LoadSurveyFile, aps);
  if (second == 0 && MainForm->DebugMode) LogMessage(MainForm, "Load log :" + aps);
  if (first == 0 && second == 0) {
    SetRowStatus(row, kStatusOk);
    return;
  }
  FinishLoad(row, -1, "", "", " Log file not exist!");
}

// The wizard's own loader: it never touches the configuration form in use.
void LoadWizardConfig(const Command& c, TListItem* row) {
  const std::string path = c.Param(0);
  const int result = WizardForm1930 ? WizardForm1930->LoadWizardConfigFile(path) : -1;
  FinishLoad(row, result, "Load config :", path, " Config file not exist!");
}

}  // namespace

void ExecuteExtendedOperation(Command& c, TListItem* row) {
  if (const ExRequestSpec* request = FindExRequest(c.Op)) {
    RunExRequest(c, row, *request);
  } else if (const ExLoadSpec* load = FindExLoad(c.Op)) {
    const std::string path = c.Param(0);
    FinishLoad(row, LoadInto(load->loader, path), load->prefix, path, load->suffix, load->setOk);
  } else if (c.Op == opLoadRogueFiles) {
    LoadRogueFiles(c, row);
  } else if (c.Op == opLoadWizardConfig) {
    LoadWizardConfig(c, row);
  }
}
