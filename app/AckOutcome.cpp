// The outcome rules of the acknowledgement handlers, apart from rows and
// sockets: what each handler does for a success, a failure with retries left
// and a final failure.
#include <charconv>

#include "app/Ack.h"
#include "config/DeviceRows.h"

namespace {

constexpr const char* kHelmPrefix = "(TvHELM) ";
constexpr size_t kHelmPrefixLength = 9;
constexpr int kNotDone = -1012;   // "(TvHELM) Not Done!": the device answered
constexpr int kRadioOff = -1027;  // the rogue detection's "radio turned off"

// The Retry cell as a count of sends still allowed; a text that is no
// positive decimal number allows none, so a damaged or negative count can
// never make a request go round for ever.
int RetriesLeft(const std::string& text) {
  int n = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  auto [end, ec] = std::from_chars(first, last, n);
  if (ec != std::errc() || end != last || n < 0) return 0;
  return n;
}

bool Retries(AckKind kind) {
  return kind != AckKind::ConfigFlash && kind != AckKind::FirmwareFlash;
}

bool IsSuccess(AckKind kind, int code) {
  return code == 0 || (kind == AckKind::Version && code == kNotDone);
}

// "..", the request is on its way, back to "....." (the row goes on).
void Resume(const AckInput& in, AckDecision& d) {
  if (in.status == kStatusSent) d.status = kStatusTakesPart;
}

void MessageIntoStatus(const AckInput& in, AckDecision& d) {
  if (in.status == kStatusSent) d.status = ShortAckMessage(in.message);
}

void Success(AckKind kind, const AckInput& in, AckDecision& d) {
  switch (kind) {
    case AckKind::Version:
      d.log = in.code == 0 ? " Helm Ack: Get Version OK."
                           : " Helm Ack: Get Version not done, but alive.";
      Resume(in, d);
      d.retry = "0";
      d.stopWait = true;
      return;
    case AckKind::SetIP:
      Resume(in, d);
      d.retry = "0";
      d.writeResult = true;
      return;
    case AckKind::Transfer:
    case AckKind::RogueAPList:
      Resume(in, d);
      d.retry = "0";
      d.stopWait = true;
      return;
    case AckKind::ConfigFlash:
      Resume(in, d);
      return;
    case AckKind::FirmwareFlash:
      d.writeResult = true;
      Resume(in, d);
      return;
    case AckKind::SaveConfig:
    case AckKind::Reset:
    case AckKind::FactoryReset:
      // The Status stays ".."; the drivers revive it after the restart pause.
      d.retry = "0";
      return;
    default:
      Resume(in, d);
      d.retry = "0";
      return;
  }
}

void FinalFailure(AckKind kind, const AckInput& in, AckDecision& d) {
  const std::string text = ShortAckMessage(in.message);
  switch (kind) {
    case AckKind::Version:
      Resume(in, d);  // it did not answer in time, but the row goes on
      d.stopWait = true;
      return;
    case AckKind::SetIP:
      MessageIntoStatus(in, d);
      d.log = " Helm Ack: Set IP " + text;
      return;
    case AckKind::Transfer:
      MessageIntoStatus(in, d);
      d.stopWait = true;
      return;
    case AckKind::ConfigFlash:
      MessageIntoStatus(in, d);
      d.log = " Helm Ack: Config update " + text;
      return;
    case AckKind::FirmwareFlash:
      MessageIntoStatus(in, d);
      d.log = " Helm Ack: Firmware update " + text;
      return;
    case AckKind::SaveConfig:
      d.status = kStatusTakesPart;
      return;
    case AckKind::Reset:
    case AckKind::FactoryReset:
      return;
    case AckKind::RogueAPList:
      if (in.status == kStatusSent && in.code == kRadioOff) d.status = kStatusTakesPart;
      d.log = text;
      d.stopWait = true;
      return;
    default:
      MessageIntoStatus(in, d);
      return;
  }
}

}  // namespace

const char* AckKindName(AckKind kind) {
  switch (kind) {
    case AckKind::Version:
      return "OnRecvVersion";
    case AckKind::SetIP:
      return "OnRecvSetIP";
    case AckKind::Transfer:
      return "OnRecvTransfer";
    case AckKind::ConfigFlash:
      return "OnRecvConfigFlash";
    case AckKind::FirmwareFlash:
      return "OnRecvFirmwareFlash";
    case AckKind::SaveConfig:
      return "OnRecvSaveConfig";
    case AckKind::Reset:
      return "OnRecvReset";
    case AckKind::FactoryReset:
      return "OnRecvFactoryReset";
    case AckKind::RogueAPList:
      return "OnRecvRogueAPList";
    case AckKind::SetRogueAP:
      return "OnRecvSetRogueAP";
    case AckKind::AddRogueAP:
      return "OnRecvAddRogueAP";
    case AckKind::DeleteRogueAP:
      return "OnRecvDeleteRogueAP";
    case AckKind::DeleteAPList:
      return "OnRecvDeleteAPList";
    case AckKind::DeleteSysLog:
      return "OnRecvDeleteSysLog";
    case AckKind::WDSInfo:
      return "OnRecvWDSInfo";
    case AckKind::WDSSiteSurvey:
      return "OnRecvWDSSiteSurvey";
    case AckKind::SetSNTP:
      return "OnRecvSetSNTP";
    case AckKind::SNTPList:
      return "OnRecvSNTPList";
  }
  return "";
}

std::string ShortAckMessage(const std::string& message) {
  if (message.find(kHelmPrefix) == std::string::npos) return message;
  return message.size() > kHelmPrefixLength ? message.substr(kHelmPrefixLength) : std::string();
}

AckDecision AckDecide(AckKind kind, const AckInput& in) {
  AckDecision d;
  if (!in.rowFound) {
    d.stopWait = kind == AckKind::Transfer || kind == AckKind::RogueAPList;
    d.raiseUnknownDevice = in.debugMode;
    return d;
  }
  if (IsSuccess(kind, in.code)) {
    Success(kind, in, d);
    return d;
  }
  const int left = Retries(kind) ? RetriesLeft(in.retry) : 0;
  if (left == 0) {
    FinalFailure(kind, in, d);
    return d;
  }
  d.retry = std::to_string(left - 1);
  Resume(in, d);
  d.resend = true;
  return d;
}
