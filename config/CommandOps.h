#pragma once
// The command queue's operation codes. The queue and its executor live in
// the main window's layer (app/CmdQueue.h, CmdExec*.cpp); the configuration
// forms and the wizard queue their steps through TConfigHost::Enqueue with
// the same codes, so the one list stands below both.
#include <cstdint>

// What each does: the executor (ExecuteCommand and the device operations
// of CmdExec*.cpp).
enum CommandOp : uint8_t {
  opDelay = 1,
  opWaitStatus = 2,
  opStartWait = 3,
  opStopWait = 4,
  opResetCounter = 5,
  opClearIfCounter = 6,
  opLoadConfig = 7,
  opDeleteFile = 8,
  opReplaceAction = 9,
  opReplaceStatus = 10,
  opSetRetry = 11,
  opGetVersion = 12,
  opSetIP = 13,
  opWriteConfig = 14,
  opUpdateFirmware = 15,
  opReadConfig = 16,
  opConfigDone = 17,
  opFirmwareDone = 18,
  opFlashConfig = 19,
  opFlashFirmware = 20,
  opSaveConfig = 21,
  opReset = 22,
  opFactoryReset = 23,
  opPutClientInfo = 24,
  opLoadClientInfo = 25,
  opPutSiteSurvey = 26,
  opLoadSiteSurvey = 27,
  opLoadLog = 28,
  opPutSystemLog = 29,
  opSetRogueAP = 30,
  opAddRogueAP = 31,
  opDeleteRogueAP = 32,
  opDeleteFromAPList = 33,
  // 34 names no operation.
  opDetectRogueAP = 35,
  opLoadRogueFiles = 36,
  opLoadRogueList = 37,
  opLoadAPList = 38,
  opLoadDetectList = 39,
  opDeleteSysLog = 40,
  opLoadWizardConfig = 41,
  opProtectConfigFile = 42,
  opPutWDSInfo = 43,
  opLoadWDSInfo = 44,
  opPutWDSSiteSurvey11a = 45,
  opPutWDSSiteSurvey11g = 46,
  opSetSNTP = 47,
  opPutSNTPList = 48,
  opLoadSNTPList = 49,
};
