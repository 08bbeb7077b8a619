#pragma once
// The HELM message table: the text of every HELM code (0 and -1000 to
// -1027) and three log templates. Every HELM failure and completion carries
// one of these texts.
#include <string>

namespace HelmCode {
enum : int {
  Ok = 0,
  BadVariableId = -1005,
  BadCommand = -1006,
  BadValueType = -1007,
  SocketNotReady = -1008,
  SocketError = -1009,
  BadMac = -1010,
  PasswordError = -1011,
  NotDone = -1012,
  BadPacket = -1013,
  Timeout = -1014,
  UnknownError = -1015,
  BadExpressionIndex = -1016,
  BadExpressionSyntax = -1017,
  NoDowngradeRev1 = -1025,
  NoDowngradeDomain = -1026,
  RadioOff = -1027,
};
}  // namespace HelmCode

constexpr int kHelmMessageCount = 31;
// Indexes of the log templates ([ERROR], [VARLIST] and [TIME] placeholders).
constexpr int kHelmDiscoverLogTemplate = 28;
constexpr int kHelmGetLogTemplate = 29;
constexpr int kHelmSetLogTemplate = 30;

// The text at index i of the table (0 to 30); "" outside it.
const char* HelmMessageAt(int index);
// The text of code 0 or -1000 to -1027; "" for any other code.
const char* HelmMessage(int code);

// Throws the program's Exception with the code's text and the code as its
// help context.
[[noreturn]] void RaiseHelmError(int code);
