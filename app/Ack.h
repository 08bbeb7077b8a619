#pragma once
// The acknowledgement handlers of the device requests: each finds the
// device's row among the selected rows by the completion's MAC text, records
// the outcome in the row's cells and, while the row's Retry count allows,
// sends the request again at once.
//
// What a handler does is decided by AckDecide, a pure function of the
// completion and the row's cells, so the rules can be checked as a table;
// the OnRecv* functions apply the decision to the row, the log and the queue.
//
// A retry runs a copy of the command that sent the failed request (its
// operation, its parameters), kept with the completion, so a retried command
// never runs with parameters missing or out of place.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/DeviceRows.h"
#include "helm/HELMPending.h"

enum class AckKind : uint8_t {
  Version,
  SetIP,
  Transfer,
  ConfigFlash,
  FirmwareFlash,
  SaveConfig,
  Reset,
  FactoryReset,
  RogueAPList,
  SetRogueAP,
  AddRogueAP,
  DeleteRogueAP,
  DeleteAPList,
  DeleteSysLog,
  WDSInfo,
  WDSSiteSurvey,
  SetSNTP,
  SNTPList,
};

// The handler name of a kind, "OnRecvTransfer" and so on.
const char* AckKindName(AckKind kind);

// What a handler sees of the completion and the row.
struct AckInput {
  bool rowFound = true;
  bool debugMode = false;
  int code = 0;
  std::string message;  // the client's text, "(TvHELM) ..."
  std::string status;   // the row's Status cell
  std::string retry;    // the row's Retry cell
};

// What the handler is to do.
struct AckDecision {
  bool raiseUnknownDevice = false;    // debug mode, no row: raise
  bool stopWait = false;              // end the queue's wait (see OnRecv* for which wait)
  std::optional<std::string> status;  // new Status (through SetRowStatus)
  std::optional<std::string> retry;   // new Retry cell
  std::optional<std::string> log;     // log line after the MAC text
  bool writeResult = false;           // success cells: Set IP address, firmware mark
  bool resend = false;                // execute the retry command
};

// The shortened message: the first nine characters (the length of the prefix
// "(TvHELM) ") removed when the message holds that prefix.
std::string ShortAckMessage(const std::string& message);

// The decision of one handler for one completion.
AckDecision AckDecide(AckKind kind, const AckInput& in);

// The copy of the command that sent a request.
struct SentCommand {
  uint8_t Op = 0;
  int32_t Arg = 0;
  std::vector<std::string> Params;
  // The command's own row. Its device's acknowledgement finds it when no
  // selected row carries the MAC: a paste reads its source, which is not
  // among the selected rows.
  RowHandle Row{};
};

// The Arg of a retry command: the wait of the operations that hold the queue
// (ticks of 10 ms, from the main window's settings), else the copy's own.
int32_t RetryArg(const SentCommand& sent);

// The handler of a kind as a completion closure holding the command's copy.
TvHELMReplyEvent MakeAckHandler(AckKind kind, SentCommand sent);
TvHELMReplyExEvent MakeAckHandlerEx(AckKind kind, SentCommand sent);

// The handlers themselves, as the closures call them.
void OnRecvAck(AckKind kind, const SentCommand& sent, const TvHELMError& error,
               const std::vector<std::string>& values);
