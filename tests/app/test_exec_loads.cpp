// The loads of files that a device has sent (7, 25, 27, 28) and the
// enciphering of a written configuration file (42): the Status and the log
// for a loaded file, a missing one, and one whose row changed meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CmdExec.h"
#include "app/CmdQueue.h"
#include "app/Main.h"
#include "config/Config.h"
#include "config/Convert.h"
#include "config/Envelope.h"
#include "platform/Paths.h"
#include "support/Fixtures.h"
#include "support/RecordingPrompter.h"

namespace {

// A configuration form whose loaders record the file and give a scripted
// result; `during` runs inside the loader, as the message pump of a real
// load would let other events run.
class ScriptedForm : public TConfig_Form {
 public:
  int result = 0;
  std::function<void()> during;
  std::vector<std::string> calls;

  int LoadConfigFile(const std::string& f) override { return Load("config " + f); }
  int LoadClientInfoFile(const std::string& f) override { return Load("client " + f); }
  int LoadSurveyFile(const std::string& f) override { return Load("survey " + f); }
  int LoadLogFile(const std::string& f) override { return Load("log " + f); }

 private:
  // The call is recorded first, then `during` runs, and only then does the result go back, so a
  // status that `during` changes is already in the row when the caller acts on the result.
  int Load(const std::string& call) {
    calls.push_back(call);
    if (during) during();
    return result;
  }
};

class ExecLoads : public ::testing::Test {
 protected:
  void SetUp() override {
    main = std::make_unique<TMainForm>();
    MainForm = main.get();
    queue = std::make_unique<CommandQueue>(nullptr, 0x7F000001, 9);
    GlobalCommandQueue = queue.get();
    row = main->DeviceListView->AddItem();
    row->SetSubItems({"KXR-5640AP", "00A0C5000001", "127.0.0.9", "255.0.0.0", "2.0", "n"});
    row->SetSelected(true);
    form = new ScriptedForm;
    main->ConfigForm = form;
  }
  // The form is detached before it is deleted, and the queue is cleared and destroyed before main,
  // whose list view holds the row that queued commands point to. LastLoadDeciphered is a global
  // that one test sets, so it is reset for the next.
  void TearDown() override {
    main->ConfigForm = nullptr;
    delete form;
    queue->Clear();
    GlobalCommandQueue = nullptr;
    queue.reset();
    main.reset();
    MainForm = nullptr;
    LastLoadDeciphered = false;
  }
  // The mark is needed before each run: the previous one may have left "OK" or "Aborted!", and a
  // row that does not take part is passed over.
  void Run(uint8_t op, const std::vector<std::string>& params) {
    SetRowStatus(row, kStatusTakesPart);
    queue->Enqueue(op, row, 0, params);
    queue->RunQueue();
  }
  std::vector<std::string> Log() const { return main->MO_ActionMessage->Items(); }
  // Looks at the last line only and ignores what stands before the text. The size test comes first
  // because the subtraction in compare would otherwise wrap round.
  bool LogEndsWith(const std::string& text) const {
    const std::vector<std::string> log = Log();
    return !log.empty() && log.back().size() >= text.size() &&
           log.back().compare(log.back().size() - text.size(), text.size(), text) == 0;
  }
  std::string Status() const { return GetRowField(row, "Status"); }

  RecordingPrompter prompter;
  std::unique_ptr<TMainForm> main;
  std::unique_ptr<CommandQueue> queue;
  TListItem* row = nullptr;
  ScriptedForm* form = nullptr;
};

// The log load alone has a debug prefix of its own; the other three share "Load config :" and
// differ only in the suffix, which follows the MAC address.
const struct LoadCase {
  uint8_t op;
  const char* call;
  const char* prefix;
  const char* suffix;
} kLoadCases[] = {
    {opLoadConfig, "config", "Load config :", " Config file not exist!"},
    {opLoadClientInfo, "client", "Load config :", " Client Info file not exist!"},
    {opLoadSiteSurvey, "survey", "Load config :", " Site Survey file not exist!"},
    {opLoadLog, "log", "Load log :", " Log file not exist!"},
};

TEST_F(ExecLoads, LoadedFileShowsOkAndADebugLine) {
  for (const LoadCase& c : kLoadCases) {
    SCOPED_TRACE(c.call);
    for (bool debug : {false, true}) {
      main->DebugMode = debug;
      form->calls.clear();
      const size_t lines = Log().size();
      // The path need not exist: ScriptedForm opens no file and returns result, which is 0 here.
      Run(c.op, {"/x/00A0C5000001.F"});
      EXPECT_EQ(form->calls, std::vector<std::string>{std::string(c.call) + " /x/00A0C5000001.F"});
      EXPECT_EQ(Status(), "OK");
      // Fatal, because LogEndsWith below reads the last line and would judge an older one if none
      // had been added.
      ASSERT_EQ(Log().size(), lines + (debug ? 1 : 0));
      if (debug) {
        EXPECT_TRUE(LogEndsWith(std::string(c.prefix) + "/x/00A0C5000001.F"));
      }
    }
  }
}

TEST_F(ExecLoads, MissingFileShowsUnsuccessOnlyWhileTheRowTakesPart) {
  form->result = -1;
  for (const LoadCase& c : kLoadCases) {
    SCOPED_TRACE(c.call);
    // The case before left the aborting callback in place, and with it this first run would end at
    // "Aborted!".
    form->during = nullptr;
    Run(c.op, {"/x/none"});
    EXPECT_EQ(Status(), "Unsuccess!");
    EXPECT_TRUE(LogEndsWith("00A0C5000001" + std::string(c.suffix)));
    // The row was aborted while the loader ran: no trace.
    form->during = [this] { SetRowStatus(row, kStatusAborted); };
    const size_t lines = Log().size();
    Run(c.op, {"/x/none"});
    EXPECT_EQ(Status(), "Aborted!");
    EXPECT_EQ(Log().size(), lines);
  }
  // No configuration form chosen yet: nothing can take the file.
  main->ConfigForm = nullptr;
  Run(opLoadConfig, {"/x/none"});
  EXPECT_EQ(Status(), "Unsuccess!");
}

TEST_F(ExecLoads, ProtectConfigFileEnciphersInPlaceAndLeavesTheStatus) {
  TempDir dir;
  TListBox list(nullptr, "LBoxCfgFile");
  // The operation fills the list through this global, which points at a local object and is
  // therefore cleared at the end of the test.
  CurrentConfigList = &list;
  const std::string wr = dir.File("00A0C5000001.WR");
  WriteText(wr, "KXR-5640AP\r\nwpa_key = k3y\r\n");
  main->DebugMode = true;
  Run(opProtectConfigFile, {wr, "unused"});
  EXPECT_EQ(Status(), ".....");
  EXPECT_TRUE(LogEndsWith("Load config :" + wr));
  std::string plain;
  ASSERT_TRUE(OpenEnvelope(ReadText(wr), &plain));
  // The envelope gives back the exact bytes, CR LF included, while the list below shows the same
  // text in clear, split into lines.
  EXPECT_EQ(plain, "KXR-5640AP\r\nwpa_key = k3y\r\n");
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"KXR-5640AP", "wpa_key = k3y"}));
  // After a load that deciphered, the writer wrote the envelope itself.
  const std::string sealed = ReadText(wr);
  // With this flag set the operation leaves the file as it is, so an envelope is not enciphered a
  // second time.
  LastLoadDeciphered = true;
  Run(opProtectConfigFile, {wr});
  EXPECT_EQ(ReadText(wr), sealed);
  // A row that does not take part is skipped.
  LastLoadDeciphered = false;
  const std::string other = dir.File("other.WR");
  WriteText(other, "KXR-5640AP\r\n");
  SetRowStatus(row, kStatusNoResponse);
  // Enqueued directly, since Run would mark the row as taking part again.
  queue->Enqueue(opProtectConfigFile, row, 0, {other});
  queue->RunQueue();
  EXPECT_EQ(ReadText(other), "KXR-5640AP\r\n");
  CurrentConfigList = nullptr;
}

TEST_F(ExecLoads, ConfigDoneDecodesTheNameOnlyUnderAnEarlierUseAsciiLine) {
  TempDir dir;
  const std::string wr = dir.File("00A0C5000001.WR");
  const std::string coded = EncodeDecimalCodes("h\xE9 1");
  // The marker counts as a line of its own or as a line's whole value, and only ahead of
  // device_name. "ssid = USEASCII x" merely contains the word, so "ap 7" stays as it is; a marker
  // after the name leaves the coded text in the cell.
  const struct {
    const char* name;
    std::string text;
    bool envelope;
    std::string want;
  } cases[] = {
      {"marked by its value", "KXR-5640AP\n =USEASCII\ndevice_name = \"" + coded + "\"\n", false,
       "h\xE9 1"},
      {"marked, enciphered", "KXR-5640AP\r\nUSEASCII\r\ndevice_name =" + coded + "\r\n", true,
       "h\xE9 1"},
      {"marked only after the name", "KXR-5640AP\ndevice_name = \"" + coded + "\"\nUSEASCII\n",
       false, coded},
      {"not marked", "KXR-5640AP\nssid = USEASCII x\ndevice_name = \"ap 7\"\n", false, "ap 7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(wr, c.envelope ? SealEnvelope(c.text) : c.text);
    Run(opConfigDone, {wr, "unused.RD"});
    EXPECT_EQ(Status(), "OK");
    EXPECT_EQ(GetRowField(row, "Device Name"), c.want);
  }
}

}  // namespace
