// The outcome rules of the acknowledgement handlers as tables: success,
// failure with retries left, final failure and a completion without a row.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/Ack.h"

namespace {

const std::string kTimeout = "(TvHELM) Timeout!";
const std::string kNotDone = "(TvHELM) Not Done!";
const std::string kRadioOff =
    "(TvHELM) 11a/11g Radio has been turned off,the Rogue AP Detection will be invalid!";

struct Case {
  const char* name;
  AckKind kind;
  int code;
  std::string message;
  std::string status;
  std::string retry;
  // Expected:
  std::optional<std::string> status2;
  std::optional<std::string> retry2;
  std::optional<std::string> log;
  bool stopWait;
  bool resend;
  bool writeResult;
};

const std::string kOk = "(TvHELM) Ok!";
const std::nullopt_t no = std::nullopt;

TEST(AckRules, EachHandlersOutcome) {
  const Case cases[] = {
      // Version: -1012 counts as alive; a final failure keeps the row going.
      {"version ok", AckKind::Version, 0, kOk, "..", "2", ".....", "0",
       " Helm Ack: Get Version OK.", true, false, false},
      {"version not done", AckKind::Version, -1012, kNotDone, "..", "2", ".....", "0",
       " Helm Ack: Get Version not done, but alive.", true, false, false},
      {"version final", AckKind::Version, -1014, kTimeout, "..", "0", ".....", no, no, true, false,
       false},
      {"version retry", AckKind::Version, -1014, kTimeout, "..", "2", ".....", "1", no, false, true,
       false},
      // Set IP: the new address on success; the message and a log line at the end.
      {"setip ok", AckKind::SetIP, 0, kOk, "..", "3", ".....", "0", no, false, false, true},
      {"setip final", AckKind::SetIP, -1014, kTimeout, "..", "0", "Timeout!", no,
       " Helm Ack: Set IP Timeout!", false, false, false},
      {"setip retry", AckKind::SetIP, -1014, kTimeout, "..", "2", ".....", "1", no, false, true,
       false},
      // Transfer: ends the wait on success and on the final failure, not on a retry.
      {"transfer ok", AckKind::Transfer, 0, kOk, "..", "1", ".....", "0", no, true, false, false},
      {"transfer final", AckKind::Transfer, -1012, kNotDone, "..", "0", "Not Done!", no, no, true,
       false, false},
      {"transfer retry", AckKind::Transfer, -1012, kNotDone, "..", "1", ".....", "0", no, false,
       true, false},
      {"transfer final after wait expired", AckKind::Transfer, -1014, kTimeout, "No Response!", "0",
       no, no, no, true, false, false},
      // Flashes never retry, whatever the Retry cell says.
      {"config flash ok", AckKind::ConfigFlash, 0, kOk, "..", "3", ".....", no, no, false, false,
       false},
      {"config flash fail", AckKind::ConfigFlash, -1014, kTimeout, "..", "3", "Timeout!", no,
       " Helm Ack: Config update Timeout!", false, false, false},
      {"fw flash ok", AckKind::FirmwareFlash, 0, kOk, "..", "3", ".....", no, no, false, false,
       true},
      {"fw flash fail", AckKind::FirmwareFlash, -1012, kNotDone, "..", "3", "Not Done!", no,
       " Helm Ack: Firmware update Not Done!", false, false, false},
      // Save, reset, factory reset: success leaves "..".
      {"save ok", AckKind::SaveConfig, 0, kOk, "..", "1", no, "0", no, false, false, false},
      {"save final", AckKind::SaveConfig, -1014, kTimeout, "Aborted!", "0", ".....", no, no, false,
       false, false},
      {"reset ok", AckKind::Reset, 0, kOk, "..", "1", no, "0", no, false, false, false},
      {"reset final", AckKind::Reset, -1014, kTimeout, "..", "0", no, no, no, false, false, false},
      {"reset retry", AckKind::Reset, -1014, kTimeout, "..", "1", ".....", "0", no, false, true,
       false},
      {"factory final", AckKind::FactoryReset, -1014, kTimeout, "..", "0", no, no, no, false, false,
       false},
      // Rogue AP list: -1027 revives the row, other codes leave it; both log.
      {"rogue radio off", AckKind::RogueAPList, -1027, kRadioOff, "..", "0", ".....", no,
       kRadioOff.substr(9), true, false, false},
      {"rogue other", AckKind::RogueAPList, -1014, kTimeout, "..", "0", no, no, "Timeout!", true,
       false, false},
      {"rogue ok", AckKind::RogueAPList, 0, kOk, "..", "2", ".....", "0", no, true, false, false},
      // The others: message into the Status.
      {"sntp final", AckKind::SetSNTP, -1014, kTimeout, "..", "0", "Timeout!", no, no, false, false,
       false},
      {"wds ok", AckKind::WDSSiteSurvey, 0, kOk, "..", "2", ".....", "0", no, false, false, false},
      // A Status other than ".." is not overwritten by the message.
      {"message only over ..", AckKind::DeleteSysLog, -1014, kTimeout, "Aborted!", "0", no, no, no,
       false, false, false},
      // A Retry cell that is no positive count makes the failure final.
      {"negative retry", AckKind::Transfer, -1014, kTimeout, "..", "-1", "Timeout!", no, no, true,
       false, false},
      {"text retry", AckKind::SetIP, -1014, kTimeout, "..", "x", "Timeout!", no,
       " Helm Ack: Set IP Timeout!", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AckInput in;
    in.code = c.code;
    in.message = c.message;
    in.status = c.status;
    in.retry = c.retry;
    AckDecision d = AckDecide(c.kind, in);
    EXPECT_EQ(d.status, c.status2);
    EXPECT_EQ(d.retry, c.retry2);
    EXPECT_EQ(d.log, c.log);
    EXPECT_EQ(d.stopWait, c.stopWait);
    EXPECT_EQ(d.resend, c.resend);
    EXPECT_EQ(d.writeResult, c.writeResult);
    EXPECT_FALSE(d.raiseUnknownDevice);
  }
}

TEST(AckRules, CompletionWithoutARow) {
  for (int k = 0; k <= static_cast<int>(AckKind::SNTPList); ++k) {
    const AckKind kind = static_cast<AckKind>(k);
    SCOPED_TRACE(AckKindName(kind));
    for (bool debug : {false, true}) {
      AckInput in;
      in.rowFound = false;
      in.debugMode = debug;
      in.code = 0;
      AckDecision d = AckDecide(kind, in);
      EXPECT_EQ(d.raiseUnknownDevice, debug);
      EXPECT_EQ(d.stopWait, kind == AckKind::Transfer || kind == AckKind::RogueAPList);
      EXPECT_FALSE(d.status || d.retry || d.log || d.resend || d.writeResult);
    }
  }
}

TEST(AckRules, ShortMessage) {
  EXPECT_EQ(ShortAckMessage("(TvHELM) Timeout!"), "Timeout!");
  EXPECT_EQ(ShortAckMessage("Timeout!"), "Timeout!");
  // The first nine characters go, wherever the prefix stands.
  EXPECT_EQ(ShortAckMessage("ab(TvHELM) x"), ") x");
}

}  // namespace
