// The extended requests of the configuration form's data pages and the loads
// of their result files against simulated devices on loopback: each result
// file arrives byte for byte where its load looks, the values reach the
// device, a device on no local network leaves the local files alone, the
// detection's own wait, and the outcomes of the loads.
#include <map>

#include "ExecFixture.h"
#include "app/CmdExec.h"
#include "config/Config.h"
#include "wizard/wizard.h"

namespace {

// A configuration form whose loaders record the call and what the file held
// at that moment; they load whatever is readable.
class ResultForm : public TConfig_Form {
 public:
  std::vector<std::string> calls;
  std::map<std::string, std::string> seen;  // path -> bytes at load time

  int LoadConfigFile(const std::string& f) override { return Load("config", f); }
  int LoadSurveyFile(const std::string& f) override { return Load("survey", f); }
  int LoadLogFile(const std::string& f) override { return Load("log", f); }
  int LoadClientInfoFile(const std::string& f) override { return Load("client", f); }
  int LoadWdsClientInfoFile(const std::string& f) override { return Load("wds", f); }
  int LoadSntpZoneFile(const std::string& f) override { return Load("sntp", f); }

 private:
  // The call is recorded before the file is opened, so a load of a missing file still shows up in
  // calls. The -1 for an unreadable file is what the loads under test turn into "Unsuccess!".
  int Load(const std::string& kind, const std::string& path) {
    calls.push_back(kind + " " + path);
    std::string bytes;
    if (!ReadFile(path, &bytes)) return -1;
    seen[path] = bytes;
    return 0;
  }
};

class ExecExtended : public ExecFixture {
 protected:
  void Start(int count = 1, const std::vector<std::pair<int, QJsonObject>>& faults = {}) {
    StartWith(count, faults);
    // A fatal assertion or a skip inside StartWith leaves only that helper, so the state has to be
    // asked here before form is used.
    if (HasFatalFailure() || IsSkipped()) return;
    results = new ResultForm;
    form->ConfigForm = results;
    temp = dir.Path() + "Config/Temp/";
  }
  void TearDown() override {
    // The form is detached before its ResultForm is deleted, so that nothing in
    // ExecFixture::TearDown can reach a deleted object through ConfigForm. form is checked because
    // Start may have ended early.
    if (form) form->ConfigForm = nullptr;
    delete results;
    results = nullptr;
    ExecFixture::TearDown();
  }
  // Product-1 settings the device received, "id" -> hex of the raw value.
  std::string Setting(int n, int id) {
    // Id 21 is looked up as "1/21". A setting the device did not receive gives an empty string,
    // which matches none of the expected values.
    const QJsonObject settings = sim.State(SimMac(n)).value("settings").toObject();
    return settings.value("1/" + QString::number(id)).toString().toStdString();
  }
  std::vector<std::string> PutNames(int n) {
    std::vector<std::string> out;
    for (const QJsonValue& p : sim.State(SimMac(n)).value("puts").toArray())
      out.push_back(p.toObject().value("name").toString().toStdString());
    return out;
  }

  ResultForm* results = nullptr;
  std::string temp;
};

// Result texts with the bytes a careless transfer would change.
const std::string kRogue = "SSID1\tBSSID\r\n\xFF\x80 end\n";
const std::string kAps = "ap\r\n";

// Each case is one queue run of three commands: the request makes the device send its result file,
// the wait holds the queue until the acknowledgement, and the load then reads the same path that
// the request named.
TEST_F(ExecExtended, EachResultFileArrivesWhereItsLoadLooks) {
  Start();
  const struct {
    const char* name;
    uint8_t op;
    std::vector<std::string> params;  // after the password; files by bare name
    const char* result;               // the device's result file
    uint8_t load;
    const char* loader;
    const char* action;
    const char* status;  // after the load
  } cases[] = {
      {"system log", opPutSystemLog, {"1", "0", "1", "syslog"}, "system_log", opLoadLog, "log",
       "Put System Log", "OK"},
      {"delete rogue", opDeleteRogueAP, {"3", "delfromrogueap"}, "rogue_list", opLoadRogueList,
       "survey", "Delect form Rogue AP", "OK"},
      {"delete from AP list", opDeleteFromAPList, {"2", "delfromaplist"}, "ap_list", opLoadAPList,
       "survey", "Delect form AP List", "OK"},
      {"WDS info", opPutWDSInfo, {"WdsInfo"}, "wds_info", opLoadWDSInfo, "wds", "Put WDS Info",
       "....."},
      {"WDS survey 11a", opPutWDSSiteSurvey11a, {"aWdsSitesurvey"}, "wds_site_survey_11a",
       opLoadSiteSurvey, "survey", "Put WDS Site Survey 11a", "OK"},
      {"WDS survey 11g", opPutWDSSiteSurvey11g, {"gWdsSitesurvey"}, "wds_site_survey_11g",
       opLoadSiteSurvey, "survey", "Put WDS Site Survey 11g", "OK"},
      {"SNTP list", opPutSNTPList, {"Sntplist"}, "sntp_list", opLoadSNTPList, "sntp", "Put SNTP",
       "....."},
  };
  form->DebugMode = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string content = std::string(c.name) + "\r\n" + kRogue;
    // Latin-1 maps each byte to the code point of the same value, so \xFF and \x80 go into the
    // JSON as two characters; taken as UTF-8 they would be invalid.
    ASSERT_TRUE(sim.Update(SimMac(1), QJsonObject{{"results", QJsonObject{{c.result,
                                                   QString::fromLatin1(content)}}}}));
    std::vector<std::string> params{"pw"};
    for (const std::string& p : c.params) params.push_back(p);
    // The last parameter is a bare name up to here and gets its full path now: the system log
    // request becomes pw, 1, 0, 1 and the Temp path of syslog.
    const std::string file = temp + params.back();
    params.back() = file;
    WriteText(file, "stale");
    results->calls.clear();
    // The previous case left its final status in the row, and a load skips a row that does not
    // take part, so the mark is set anew.
    SetRowStatus(rows[0], kStatusTakesPart);
    queue->Enqueue(c.op, rows[0], 0, params);
    // ".." is the status of a request still unanswered. Without this wait the load would come up
    // while the row shows it, and would be skipped.
    queue->Enqueue(opWaitStatus, nullptr, 1000, {".."});
    queue->Enqueue(c.load, rows[0], 0, {file});
    queue->RunQueue();
    EXPECT_EQ(Cell(1, "Action"), c.action);
    // An acknowledged row shows "....."; the WDS info and SNTP loads leave that standing, the
    // others replace it with "OK".
    EXPECT_EQ(Status(1), c.status);
    EXPECT_EQ(results->calls, std::vector<std::string>{std::string(c.loader) + " " + file});
    EXPECT_EQ(results->seen[file], content) << "byte for byte";
    EXPECT_EQ(queue->TftpRoot + "/", temp);
    EXPECT_TRUE(LogHas("Tftp sever path:" + queue->TftpRoot));
  }
  // The levels of the system log request reached the device in order.
  EXPECT_EQ(Setting(1, 21), "01");
  EXPECT_EQ(Setting(1, 22), "00");
  EXPECT_EQ(Setting(1, 23), "01");
}

TEST_F(ExecExtended, RequestsWithoutTransferMarkTheRowFirst) {
  Start();
  const struct {
    uint8_t op;
    std::vector<std::string> params;
    const char* action;
    int id;
    // Hex of the raw byte: the "33" of the rogue AP request is decimal and reaches id 19 as 21,
    // since 2 * 16 + 1 = 33.
    const char* value;
  } cases[] = {
      {opSetRogueAP, {"pw", "1", "33", "9"}, "Set Rogue AP", 19, "21"},
      {opDeleteSysLog, {"pw", "1"}, "Delect syslog", 24, "01"},
      {opSetSNTP, {"pw", "2", "5", "1"}, "Set SNTP", 28, "05"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    SetRowStatus(rows[0], kStatusTakesPart);
    queue->Enqueue(c.op, rows[0], 0, c.params);
    queue->Enqueue(opWaitStatus, nullptr, 1000, {".."});
    queue->RunQueue();
    EXPECT_EQ(Status(1), ".....");
    EXPECT_EQ(Cell(1, "Action"), c.action);
    EXPECT_EQ(Setting(1, c.id), c.value);
  }
}

// The server has one root folder at a time, so one request cannot receive into two. The folder of
// the second path decides: both files arrive in "second/", each under its own name, and the load
// has to look for both there.
TEST_F(ExecExtended, AddRogueApPutsBothListsIntoTheFolderOfTheSecond) {
  Start();
  form->DebugMode = true;
  const std::string a = dir.Path() + "first/";
  const std::string b = dir.Path() + "second/";
  ASSERT_TRUE(MakeDirs(a));
  ASSERT_TRUE(MakeDirs(b));
  ASSERT_TRUE(sim.Update(SimMac(1), QJsonObject{{"results", QJsonObject{
                                                     {"rogue_list", QString::fromLatin1(kRogue)},
                                                     {"ap_list", QString::fromLatin1(kAps)}}}}));
  WriteText(a + "addfromrougeap", "stale");
  WriteText(b + "addtoroguelist", "stale");
  SetRowStatus(rows[0], kStatusTakesPart);
  queue->Enqueue(opAddRogueAP, rows[0], 0,
                 {"pw", "4", a + "addfromrougeap", b + "addtoroguelist"});
  queue->Enqueue(opWaitStatus, nullptr, 1000, {".."});
  queue->Enqueue(opLoadRogueFiles, rows[0], 0, {b + "addfromrougeap", b + "addtoroguelist"});
  queue->RunQueue();
  EXPECT_EQ(Setting(1, 15), "04");
  EXPECT_EQ(PutNames(1), (std::vector<std::string>{"addfromrougeap", "addtoroguelist"}));
  EXPECT_EQ(queue->TftpRoot + "/", b);
  EXPECT_EQ(ReadText(b + "addfromrougeap"), kRogue);
  EXPECT_EQ(ReadText(b + "addtoroguelist"), kAps);
  EXPECT_FALSE(FileExists(a + "addfromrougeap")) << "the first file was deleted before the request";
  EXPECT_EQ(Cell(1, "Action"), "Add Rogue AP");
  EXPECT_EQ(Status(1), "OK");
  EXPECT_EQ(results->calls, (std::vector<std::string>{"survey " + b + "addfromrougeap",
                                                      "survey " + b + "addtoroguelist"}));
  EXPECT_TRUE(LogHas("Load file :" + b + "addfromrougeap"));
  EXPECT_TRUE(LogHas("Load log :" + b + "addtoroguelist"));
}

// A row that shares no network with this host has no server address to give the device, so each
// request must give up before it deletes the old file, announces a transfer or sends anything.
TEST_F(ExecExtended, DeviceOnNoLocalNetworkLeavesTheLocalFilesAlone) {
  StartWith(1, {}, false);
  if (IsSkipped()) return;
  results = new ResultForm;
  form->ConfigForm = results;
  temp = dir.Path() + "Config/Temp/";
  TListItem* row = AddRow(1, "198.51.100.7", "255.255.255.0");
  if (!LocalServerAddress(row).empty()) GTEST_SKIP() << "this host has 198.51.100.0/24";
  const struct {
    uint8_t op;
    std::vector<std::string> files;
    // The first three requests write their Action before they give up over the address; the other
    // four get no further than that check and leave "before" in the cell.
    const char* action;  // the Action cell afterwards
  } cases[] = {
      {opAddRogueAP, {"addfromrougeap", "addtoroguelist"}, "Add Rogue AP"},
      {opDeleteRogueAP, {"delfromrogueap"}, "Delect form Rogue AP"},
      {opDeleteFromAPList, {"delfromaplist"}, "Delect form AP List"},
      {opDetectRogueAP, {"rogueAP"}, "before"},  // marks the row only just before the send
      {opPutSystemLog, {"syslog"}, "before"},
      {opPutWDSInfo, {"WdsInfo"}, "before"},
      {opPutSNTPList, {"Sntplist"}, "before"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.op));
    SetRowAction(row, "before");
    SetRowStatus(row, kStatusTakesPart);
    std::vector<std::string> params{"pw"};
    // These two take three numbers between the password and the file, the three list requests
    // below take one, and the WDS and SNTP requests none. So opAddRogueAP gets pw, 1 and two
    // paths.
    if (c.op == opPutSystemLog || c.op == opDetectRogueAP) params = {"pw", "1", "1", "1"};
    if (c.op == opAddRogueAP || c.op == opDeleteRogueAP || c.op == opDeleteFromAPList)
      params.push_back("1");
    for (const std::string& f : c.files) {
      WriteText(temp + f, "kept " + f);
      params.push_back(temp + f);
    }
    // The argument would give the detection a time to hold the queue; IsWaiting below shows that a
    // request which was not sent starts no such wait.
    queue->Enqueue(c.op, row, 6000, params);
    queue->RunQueue();
    EXPECT_EQ(GetRowField(row, "Status"), "Invalid IP!");
    EXPECT_EQ(GetRowField(row, "Action"), c.action);
    EXPECT_FALSE(queue->IsWaiting());
    for (const std::string& f : c.files) EXPECT_EQ(ReadText(temp + f), "kept " + f);
  }
  EXPECT_EQ(Requests(1), 0);
  EXPECT_EQ(form->TftpServer->PendingAnnouncements(), 0u);
}

// The first request moves the server's root to "elsewhere/". The second has to move it to Temp, or
// its file would land beside the first one.
TEST_F(ExecExtended, BareTransferAfterAnotherOneUsesItsOwnFolder) {
  Start();
  const std::string elsewhere = dir.Path() + "elsewhere/";
  ASSERT_TRUE(MakeDirs(elsewhere));
  ASSERT_TRUE(sim.Update(SimMac(1), QJsonObject{{"results", QJsonObject{{"sntp_list", "zones\n"},
                                                                        {"wds_info", "peers\n"}}}}));
  SetRowStatus(rows[0], kStatusTakesPart);
  queue->Enqueue(opPutSNTPList, rows[0], 0, {"pw", elsewhere + "Sntplist"});
  queue->Enqueue(opWaitStatus, nullptr, 1000, {".."});
  queue->Enqueue(opPutWDSInfo, rows[0], 0, {"pw", temp + "WdsInfo"});
  queue->Enqueue(opWaitStatus, nullptr, 1000, {".."});
  queue->Enqueue(opLoadWDSInfo, rows[0], 0, {temp + "WdsInfo"});
  queue->RunQueue();
  EXPECT_EQ(ReadText(elsewhere + "Sntplist"), "zones\n");
  EXPECT_EQ(ReadText(temp + "WdsInfo"), "peers\n");
  EXPECT_FALSE(FileExists(elsewhere + "WdsInfo"));
  EXPECT_EQ(queue->TftpRoot + "/", temp);
  EXPECT_EQ(Status(1), ".....");
  EXPECT_EQ(results->calls, std::vector<std::string>{"wds " + temp + "WdsInfo"});
}

TEST_F(ExecExtended, DetectionWaitEndsBeforeItsRequest) {
  // The acknowledgement comes 2 s late, well past the 0.5 s for which the detection holds the
  // queue, so the queue runs out while the request is still open.
  Start(1, {{1, QJsonObject{{"late_ack", 2.0}}}});
  ASSERT_TRUE(sim.Update(SimMac(1),
                         QJsonObject{{"results", QJsonObject{{"rogue_list", "found\n"}}}}));
  SetRowStatus(rows[0], kStatusTakesPart);
  const int since = sim.NextEvent();
  // Held for 0.5 s; the request itself may take 0.5 s + ConfigUploadTime.
  queue->Enqueue(opDetectRogueAP, rows[0], 50, {"pw", "1", "33", "9", temp + "rogueAP"});
  queue->Enqueue(opLoadDetectList, rows[0], 0, {temp + "rogueAP"});
  queue->RunQueue();
  // With a time of 0 this only looks and does not wait; an empty result means that no reply has
  // been recorded since the request was queued.
  EXPECT_TRUE(sim.WaitEvent("reply", SimMac(1), since, 0).isEmpty())
      << "the queue went on before the device answered";
  EXPECT_FALSE(queue->IsWaiting());
  EXPECT_EQ(Status(1), "..") << "the wait marks no row; the load was skipped";
  EXPECT_EQ(Cell(1, "Action"), "Detect");
  EXPECT_TRUE(results->calls.empty());
  EXPECT_EQ(Setting(1, 18), "01");
  EXPECT_EQ(Setting(1, 19), "21");
  EXPECT_EQ(Setting(1, 20), "09");
  // The request outlives the queue run: pumping events lets the late acknowledgement in, which
  // turns ".." into ".....". The file is there as well, but its load has already been passed over.
  ASSERT_TRUE(ApSim::PumpUntil([&] { return Status(1) == "....."; }, 10000));
  EXPECT_EQ(ReadText(temp + "rogueAP"), "found\n");
}

TEST_F(ExecExtended, DetectionHoldsTheQueueUntilItsAcknowledgement) {
  Start();
  ASSERT_TRUE(sim.Update(SimMac(1),
                         QJsonObject{{"results", QJsonObject{{"rogue_list", "found\n"}}}}));
  SetRowStatus(rows[0], kStatusTakesPart);
  // 12000 is an upper limit, not a fixed delay. No opWaitStatus stands before the load, so "OK"
  // shows that the detection itself held the queue until the row was acknowledged.
  queue->Enqueue(opDetectRogueAP, rows[0], 12000, {"pw", "3", "0", "0", temp + "rogueAP"});
  queue->Enqueue(opLoadDetectList, rows[0], 0, {temp + "rogueAP"});
  queue->RunQueue();
  EXPECT_EQ(Status(1), "OK");
  EXPECT_EQ(results->calls, std::vector<std::string>{"survey " + temp + "rogueAP"});
  EXPECT_EQ(results->seen[temp + "rogueAP"], "found\n");
}

TEST_F(ExecExtended, RogueFilesLoadOkOnlyWhenBothLoaded) {
  Start();
  form->DebugMode = true;
  const std::string rogue = temp + "addfromrougeap";
  const std::string aps = temp + "addtoroguelist";
  const struct {
    const char* name;
    bool first, second;
    const char* status;
  } cases[] = {
      {"both", true, true, "OK"},
      {"rogue list only", true, false, "Unsuccess!"},
      {"AP list only", false, true, "Unsuccess!"},
      {"neither", false, false, "Unsuccess!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink(rogue.c_str());
    ::unlink(aps.c_str());
    if (c.first) WriteText(rogue, "r\n");
    if (c.second) WriteText(aps, "a\n");
    results->calls.clear();
    // The log keeps growing over the cases, so only the lines beyond this count belong to the
    // current one; otherwise the "both" case would satisfy later searches.
    const size_t lines = Log().size();
    SetRowStatus(rows[0], kStatusTakesPart);
    queue->Enqueue(opLoadRogueFiles, rows[0], 0, {rogue, aps});
    queue->RunQueue();
    EXPECT_EQ(Status(1), c.status);
    // The second loader runs even when the first has returned -1.
    EXPECT_EQ(results->calls, (std::vector<std::string>{"survey " + rogue, "survey " + aps}))
        << "both lists are refreshed";
    const std::vector<std::string> log = Log();
    const std::vector<std::string> fresh(log.begin() + static_cast<long>(lines), log.end());
    auto has = [&](const std::string& t) {
      for (const std::string& l : fresh)
        if (l.find(t) != std::string::npos) return true;
      return false;
    };
    // Each file that loaded gets its own line even if the other failed: with only the rogue list
    // present, the log has "Load file" and "Log file not exist!" but no "Load log".
    EXPECT_EQ(has("Load file :" + rogue), c.first);
    EXPECT_EQ(has("Load log :" + aps), c.second);
    EXPECT_EQ(has(SimMac(1) + " Log file not exist!"), !(c.first && c.second));
  }
}

TEST_F(ExecExtended, ResultLoadsAndTheirTexts) {
  Start();
  const struct {
    uint8_t op;
    const char* loader;
    const char* prefix;
    const char* suffix;
    const char* okStatus;
  } cases[] = {
      {opLoadRogueList, "survey", "Load rogue :", " Rogue file not exist!", "OK"},
      {opLoadAPList, "survey", "Load rogue :", " AP List file not exist!", "OK"},
      {opLoadDetectList, "survey", "Load detect :", " Detect file not exist!", "OK"},
      {opLoadWDSInfo, "wds", "Load config :", " WDS Info file not exist!", "....."},
      {opLoadSNTPList, "sntp", "Load SNTP List :", " SNTP List file not exist!", "....."},
  };
  form->DebugMode = true;
  const std::string file = temp + "result";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefix);
    WriteText(file, "x\n");
    SetRowStatus(rows[0], kStatusTakesPart);
    queue->Enqueue(c.op, rows[0], 0, {file});
    queue->RunQueue();
    EXPECT_EQ(Status(1), c.okStatus);
    // Only the tail of the last line is compared, cut to the length of prefix plus path, so what
    // the log puts in front does not matter.
    EXPECT_EQ(Log().back().substr(Log().back().size() - (std::string(c.prefix) + file).size()),
              c.prefix + file);
    ::unlink(file.c_str());
    SetRowStatus(rows[0], kStatusTakesPart);
    queue->Enqueue(c.op, rows[0], 0, {file});
    queue->RunQueue();
    EXPECT_EQ(Status(1), "Unsuccess!");
    EXPECT_TRUE(LogHas(SimMac(1) + c.suffix));
    EXPECT_EQ(results->calls.back(), std::string(c.loader) + " " + file);
  }
}

TEST_F(ExecExtended, WizardLoadNeverTouchesTheFormInUse) {
  Start();
  TWizardForm1930 wizard;
  TWizardForm1930* saved = WizardForm1930;
  // The load reaches the wizard through this global. It points at a local object here, so the old
  // value is put back before wizard goes out of scope.
  WizardForm1930 = &wizard;
  const std::string rd = temp + SimMac(1) + ".RD";
  WriteText(rd, "KXR-5640AP\r\nssid = hall\r\n");
  SetRowStatus(rows[0], kStatusTakesPart);
  queue->Enqueue(opLoadWizardConfig, rows[0], 0, {rd});
  queue->RunQueue();
  EXPECT_EQ(Status(1), "OK");
  EXPECT_TRUE(results->calls.empty());
  EXPECT_EQ(form->ConfigForm, results);
  EXPECT_EQ(wizard.LBoxCfgFile->Items(), (std::vector<std::string>{"KXR-5640AP", "ssid = hall"}));
  ::unlink(rd.c_str());
  SetRowStatus(rows[0], kStatusTakesPart);
  queue->Enqueue(opLoadWizardConfig, rows[0], 0, {rd});
  queue->RunQueue();
  EXPECT_EQ(Status(1), "Unsuccess!");
  EXPECT_TRUE(LogHas(SimMac(1) + " Config file not exist!"));
  WizardForm1930 = saved;
}

}  // namespace
