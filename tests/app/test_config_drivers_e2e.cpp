// The configuration read, write, copy and paste drivers against simulated
// devices on loopback, through the real main window, queue, TFTP server and
// configuration form, with the modal form driven while it is shown: what
// each device flashes, its address, the refusals, and what a write puts back
// however it ends.
#include <QTimer>

#include "ExecFixture.h"
#include "app/CmdExec.h"
#include "app/MainConfigHost.h"
#include "app/progress.h"
#include "config/Envelope.h"
#include "configform/KXR_3460.h"
#include "platform/Exception.h"
#include "wizard/wizard.h"

namespace {

// The configuration form with its text writer scripted: a load keeps the
// text the device sent (read before the form's reader enciphers the file in
// place), Apply writes it through `edit`.
class ScriptedConfigForm : public TConfig_KXR_3460 {
 public:
  // Plain text of the last load that succeeded, and what WriteConfigFile starts from. A load that
  // returns nonzero empties it, so text of an earlier read cannot pass for the new one.
  std::string loaded;
  std::function<std::string(const std::string& text)> edit;

  // An envelope is opened if the file holds one; otherwise the text is taken as it stands, so
  // `loaded` is plain in both cases. An empty file name is not read but still goes to the base
  // class, whose result decides whether the text is kept.
  int LoadConfigFile(const std::string& fileName) override {
    std::string text = fileName.empty() ? std::string() : ReadText(fileName);
    std::string plain;
    if (OpenEnvelope(text, &plain)) text = plain;
    const int result = TConfig_KXR_3460::LoadConfigFile(fileName);
    loaded = result == 0 ? text : std::string();
    return result;
  }
  // Ignores the row and writes the same text for each device. A line that differs per device, such
  // as the address checked in TwoDevicesEachGetTheirOwnAddress, must therefore come from the write
  // driver and not from this writer.
  int WriteConfigFile(TListItem*, const std::string& fileName) override {
    WriteText(fileName, edit ? edit(loaded) : loaded);
    return 0;
  }
};

// The wizard with its writer scripted: Finish writes the lines put in its
// list, so that these tests need not fill its pages.
class ScriptedWizard : public TWizardForm1930 {
 public:
  // Points CurrentConfigList at the scripted list box as well as writing it. JoinTextLines ends
  // each line with CR LF, so two items give the text "KXR-5640AP\r\nwpa_key = k3y\r\n".
  int WriteWizardConfigFile(TListItem*, const std::string& fileName) override {
    CurrentConfigList = LBoxCfgFile;
    WriteText(fileName, JoinTextLines(LBoxCfgFile->Items()));
    return 0;
  }
};

std::string DeviceText(int n, const std::string& name) {
  return "KXR-5640AP\r\ndevice_name = \"" + name + "\"\r\nip = " + SimIp(n) +
         "\r\nmask = 255.0.0.0\r\nwpa_key = k" + std::to_string(n) + "\r\n";
}

// Changes the first match only. Text without a match comes back unchanged and no error is raised,
// so the pattern must agree with DeviceText to the letter.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class ConfigDriversE2E : public ExecFixture {
 protected:
  // StartWith reports through fatal assertions, which return from that helper alone; the check
  // stops this one from going on with devices that never came up. The global form is saved before
  // the scripted one takes its place, and the host is installed last.
  void Start(int count, const std::vector<std::pair<int, QJsonObject>>& faults = {}) {
    StartWith(count, faults);
    if (HasFatalFailure()) return;
    for (int n = 1; n <= count; ++n) {
      const QJsonObject fields{
          {"config", QString::fromLatin1(DeviceText(n, "dev" + std::to_string(n)))},
          {"results", QJsonObject{{"sntp_list", "zones\n"}}}};
      ASSERT_TRUE(sim.Update(SimMac(n), fields));
    }
    savedForm = Config_KXR_3460;
    config = std::make_unique<ScriptedConfigForm>();
    Config_KXR_3460 = config.get();
    InstallMainConfigHost();
  }
  // The host and the main form's pointer let go of the scripted form before it is destroyed, and
  // the base fixture is torn down last. `form` is null if the start failed before the main window
  // was made.
  void TearDown() override {
    RemoveMainConfigHost();
    if (form) form->ConfigForm = nullptr;
    Config_KXR_3460 = savedForm;
    config.reset();
    ExecFixture::TearDown();
  }

  // Runs action once the configuration form is shown modally.
  void WhenModal(std::function<void()> action) {
    // The action is captured by value, because the parameter is gone when WhenModal returns while
    // the form is shown only later, from within a driver. Call this before the click, which
    // returns only after the form is done with.
    WhenShownModal(config.get(), [this, action] {
      // Counted and captioned before the action runs, since the action usually hides and closes
      // the form.
      ++modalRuns;
      modalCaption = config->Caption();
      action();
    });
  }
  // What the form's Apply does once it has validated its settings.
  void Apply() {
    // The write runs between Hide and Close, still inside the modal action. "upconfig" has the
    // configuration form's writer make the files; the wizard tests pass "wizard" to get the other
    // one.
    config->Hide();
    form->WriteConfigToDevices("upconfig");
    config->Close();
  }
  // Exactly the devices ns selected.
  void Select(const std::vector<int>& ns) {
    // The list allows several selected rows, so the old selection has to go first. Device numbers
    // start at 1 and `rows` at 0: n = 2 selects rows[1]. An empty ns leaves nothing selected.
    form->DeviceListView->ClearSelection();
    for (int n : ns) ExecFixture::Select(rows[static_cast<size_t>(n - 1)]);
  }
  // The text the simulator holds now. Before any flash this is the text Start gave the device, so
  // equality with DeviceText alone does not prove a write; the paste test also counts fetch events
  // for that reason.
  std::string Flashed(int n) {
    return sim.State(SimMac(n)).value("config").toString().toLatin1().toStdString();
  }
  int EventsOf(int n, const char* kind, int since = 0) {
    int count = 0;
    for (const QJsonValue& e : sim.Events(since, SimMac(n)))
      if (e.toObject().value("kind").toString() == kind) ++count;
    return count;
  }
  std::string WrFile(int n) { return dir.Path() + "Config/Temp/" + SimMac(n) + ".WR"; }
  // Returns a marker for a file that does not open as an envelope, so a file left in plain text
  // fails the comparison even when its contents are right.
  std::string Plain(const std::string& file) {
    std::string plain;
    return OpenEnvelope(ReadText(file), &plain) ? plain : "(not enciphered)";
  }

  TConfig_KXR_3460* savedForm = nullptr;
  std::unique_ptr<ScriptedConfigForm> config;
  // Stays 0 when a driver refuses or its read fails, which is how the refusal tests show that no
  // form appeared.
  int modalRuns = 0;
  std::string modalCaption;
};

TEST_F(ConfigDriversE2E, ReadEditAndWriteOneDevice) {
  Start(1);
  form->ApplyReset = true;
  config->edit = [](const std::string& t) { return Replace(t, "\"dev1\"", "\"hall\""); };
  std::string loadedDuringModal;
  WhenModal([&] {
    loadedDuringModal = config->loaded;
    Apply();
  });
  form->TB_ConfigUpdateClick();
  EXPECT_EQ(modalRuns, 1);
  EXPECT_EQ(modalCaption, "Device Configuration");
  EXPECT_EQ(loadedDuringModal, DeviceText(1, "dev1"));
  // Spelled out in full, without DeviceText or Replace, so an error in those helpers cannot hide
  // in both sides of the comparison.
  const std::string want =
      "KXR-5640AP\r\ndevice_name = \"hall\"\r\nip = 127.0.0.2\r\nmask = 255.0.0.0\r\nwpa_key = "
      "k1\r\n";
  EXPECT_EQ(Flashed(1), want);
  EXPECT_EQ(Plain(WrFile(1)), want) << "the written file is enciphered after the fetch";
  EXPECT_EQ(Status(1), "OK");
  EXPECT_EQ(Cell(1, "Device Name"), "hall");
  EXPECT_EQ(EventsOf(1, "restart"), 1);
  EXPECT_EQ(ProgressForm, nullptr);
  // The refresh also fetched the time-zone list into the work folder.
  EXPECT_EQ(ReadText(dir.Path() + "Config/Temp/Sntplist"), "zones\n");
}

TEST_F(ConfigDriversE2E, TwoDevicesEachGetTheirOwnAddress) {
  Start(2);
  // Starts at -1 so that a form that never appears fails the check for 0 below.
  int readRequestsOf2 = -1;
  WhenModal([&] {
    readRequestsOf2 = Requests(2);
    Apply();
  });
  form->TB_ConfigUpdateClick();
  EXPECT_EQ(modalCaption, "Mutilple Device Configuration");
  EXPECT_EQ(readRequestsOf2, 0) << "only the first selected device is read";
  EXPECT_EQ(Flashed(1), DeviceText(1, "dev1"));
  EXPECT_EQ(Flashed(2), Replace(DeviceText(1, "dev1"), "127.0.0.2", "127.0.0.3"));
  EXPECT_EQ(EventsOf(1, "ip_changed") + EventsOf(2, "ip_changed"), 0) << "no Set IP";
  EXPECT_EQ(Status(1), "OK");
  EXPECT_EQ(Status(2), "OK");
  EXPECT_EQ(Plain(WrFile(2)), Flashed(2));
}

TEST_F(ConfigDriversE2E, NewAddressOfOneDeviceIsSetFirst) {
  Start(1);
  config->edit = [](const std::string& t) { return Replace(t, "127.0.0.2", "127.0.0.50"); };
  WhenModal([&] { Apply(); });
  form->DeviceListViewDblClick();
  ASSERT_EQ(modalRuns, 1);
  EXPECT_EQ(sim.State(SimMac(1)).value("ip").toString(), "127.0.0.50");
  EXPECT_EQ(Cell(1, "IP Address"), "127.0.0.50");
  EXPECT_EQ(Flashed(1), Replace(DeviceText(1, "dev1"), "127.0.0.2", "127.0.0.50"));
  // The address changed before the file was fetched.
  std::vector<std::string> kinds;
  for (const QJsonValue& e : sim.Events(0, SimMac(1))) {
    const std::string kind = e.toObject().value("kind").toString().toStdString();
    if (kind == "ip_changed" || kind == "fetch") kinds.push_back(kind);
  }
  // Comparing the whole list checks the count as well as the order: one address change, then one
  // fetch.
  EXPECT_EQ(kinds, (std::vector<std::string>{"ip_changed", "fetch"}));
  EXPECT_EQ(Status(1), "OK");
}

TEST_F(ConfigDriversE2E, PasteGivesTheTargetTheSourcesSettingsAndItsOwnAddress) {
  Start(2);
  Select({1});
  form->CopyCFG1Click();
  EXPECT_TRUE(form->PasteCFG1->Enabled());
  Select({2});
  WhenModal([&] { Apply(); });
  form->PasteCFG1Click();
  ASSERT_EQ(modalRuns, 1);
  EXPECT_EQ(modalCaption, "Device Configuration");
  EXPECT_EQ(Flashed(2), Replace(DeviceText(1, "dev1"), "127.0.0.2", "127.0.0.3"));
  EXPECT_EQ(Flashed(1), DeviceText(1, "dev1")) << "the source only gave its file";
  EXPECT_EQ(EventsOf(1, "fetch"), 0);
  EXPECT_EQ(Status(1), ".....") << "the source's acknowledgement found its unselected row";
  EXPECT_EQ(Status(2), "OK");
  // A finished paste uses up the copy: Paste is disabled again, focus is back on the source row,
  // and the selection stays on the target.
  EXPECT_FALSE(form->PasteCFG1->Enabled());
  EXPECT_EQ(form->DeviceListView->ItemFocused(), rows[0]);
  EXPECT_TRUE(rows[1]->Selected());
  EXPECT_FALSE(rows[0]->Selected());
}

TEST_F(ConfigDriversE2E, PasteRefusals) {
  Start(3);
  const struct {
    const char* name;
    std::function<void()> setup;
    const char* text;
    const char* caption;  // a message box's, or "" for ShowMessage
    bool pasteEnabledAfter;
  } cases[] = {
      {"no target", [&] { Select({}); }, " Target no selected. Please select again!", "", true},
      {"target is the source", [&] { Select({1}); },
       " Source and target must be different. Please select again!", "", false},
      {"no source", [&] { form->CopySourceRow = RowHandle(); },
       "Target or Source no selected. Please select again!", "", true},
      {"target's model has no form", [&] { rows[1]->SetSubItem(0, "KXR-3460AP"); },
       "Unknown Model:KXR-3460AP", "", true},
      {"source of another model", [&] { rows[0]->SetSubItem(0, "KXR-3480AP"); },
       "Different models are selected!", "", true},
      {"source absent", [&] { rows[0]->SetImageIndex(1); }, "Not all the selected AP existed",
       "Configure", true},
      {"a target absent", [&] { rows[2]->SetImageIndex(1); }, "Not all the selected AP existed",
       "Configure", true},
  };
  // Each round first undoes the model and image changes of the one before, then copies row 1 and
  // selects rows 2 and 3, a paste that would be accepted. The setup comes after that, so a case
  // states only what it spoils, and "no source" can wipe the handle the copy has just set.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (TListItem* row : rows) {
      row->SetSubItem(0, "KXR-5640AP");
      row->SetImageIndex(0);
    }
    Select({1});
    form->CopyCFG1Click();
    Select({2, 3});
    c.setup();
    prompter.Clear();
    form->PasteCFG1Click();
    ASSERT_EQ(prompter.Count(), 1u);
    EXPECT_EQ(prompter.Calls()[0].text, c.text);
    if (*c.caption) {
      EXPECT_EQ(prompter.Calls()[0].caption, c.caption);
    }
    EXPECT_EQ(form->PasteCFG1->Enabled(), c.pasteEnabledAfter);
  }
  // A deleted copy source is no source.
  Select({1});
  form->CopyCFG1Click();
  // Deleting the row empties the form's CopySourceRow handle. The fixture's vector has to drop its
  // pointer too, and its places move up: Select({2}) now picks the row of the third device.
  delete rows[0];
  rows.erase(rows.begin());
  Select({2});
  prompter.Clear();
  form->PasteCFG1Click();
  EXPECT_EQ(prompter.Texts(),
            std::vector<std::string>{"Target or Source no selected. Please select again!"});
  EXPECT_EQ(modalRuns, 0);
  EXPECT_EQ(Requests(1) + Requests(2) + Requests(3), 0);
  // Copy with nothing selected.
  Select({});
  prompter.Clear();
  form->CopyCFG1Click();
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{" Source no selected,please select again"});
}

TEST_F(ConfigDriversE2E, ReadRefusalsAndASilentDevice) {
  Start(2, {{2, QJsonObject{{"silent", true}}}});
  const struct {
    const char* name;
    std::function<void()> setup;
    std::vector<std::string> texts;
  } cases[] = {
      {"nothing selected", [&] { Select({}); }, {"No device selected!"}},
      {"single-radio model",
       [&] { rows[0]->SetSubItem(0, "KXR-3420AP"); },
       {"Unknown Model:KXR-3420AP"}},
      {"a device absent", [&] { rows[0]->SetImageIndex(1); }, {"Not all the selected AP existed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rows[0]->SetSubItem(0, "KXR-5640AP");
    rows[0]->SetImageIndex(0);
    // The setup runs after this selection, so the first case can clear it again.
    Select({1});
    c.setup();
    prompter.Clear();
    form->TB_ConfigUpdateClick();
    EXPECT_EQ(prompter.Texts(), c.texts);
  }
  // A double click with nothing selected says nothing.
  Select({});
  prompter.Clear();
  form->DeviceListViewDblClick();
  EXPECT_EQ(prompter.Count(), 0u);
  EXPECT_EQ(Requests(1), 0);
  // A silent device: no form.
  Select({2});
  form->TB_ConfigUpdateClick();
  // SetRowStatus shows the status "Timeout!" in these words, so this is a read that ran out of
  // time.
  EXPECT_EQ(Status(2), "No Response!");
  EXPECT_EQ(modalRuns, 0);
  EXPECT_EQ(ProgressForm, nullptr);
}

TEST_F(ConfigDriversE2E, WizardWriteSignsTheRestartWithItsPassword) {
  Start(1);
  form->ApplyReset = true;
  ScriptedWizard wizard;
  TWizardForm1930* savedWizard = WizardForm1930;
  WizardForm1930 = &wizard;
  form->WizardForm = &wizard;
  // The device takes the password its flashed file names; the wizard's
  // password field names the same one.
  for (const std::string password : {"pw", "pw2"}) {
    SCOPED_TRACE(password);
    const std::string text = "KXR-5640AP\r\nssid = wiz\r\npassword = " + password + "\r\n";
    wizard.LBoxCfgFile->SetItems({"KXR-5640AP", "ssid = wiz", "password = " + password});
    wizard.EdPassword->SetText(password);
    prompter.Clear();
    // Taken before the write, so the second round does not count requests or the restart of the
    // first.
    const int since = sim.NextEvent();
    form->WriteConfigToDevices("wizard");
    EXPECT_EQ(Flashed(1), text);
    EXPECT_EQ(form->AccessPassword, "pw");
    if (password != "pw") {
      ASSERT_EQ(prompter.Count(), 1u);
      EXPECT_EQ(prompter.Calls()[0].text,
                "After AP reboot, please input new password in system setting!");
      EXPECT_EQ(prompter.Calls()[0].caption, "warning");
    } else {
      EXPECT_EQ(prompter.Count(), 0u);
    }
    EXPECT_EQ(Status(1), "OK");
    // Fetch and flash are signed with the old password, the restart with
    // the wizard's: the device knows the new one only once it has flashed.
    std::vector<bool> digests;
    for (const QJsonValue& e : sim.Events(since, SimMac(1))) {
      const QJsonObject o = e.toObject();
      if (o.value("kind").toString() == "request") digests.push_back(o.value("digest_ok").toBool());
    }
    // Without a minimum, an empty list would equal the list of zero trues on the next line and the
    // digest check would pass with nothing checked.
    ASSERT_GE(digests.size(), 3u);
    EXPECT_EQ(digests, std::vector<bool>(digests.size(), true));
    EXPECT_FALSE(sim.WaitEvent("restart", SimMac(1), since, 5000).isEmpty());
  }
  WizardForm1930 = savedWizard;
}

TEST_F(ConfigDriversE2E, WriteThatRaisesPutsBackWhatItChanged) {
  Start(1);
  ScriptedWizard wizard;
  form->WizardForm = &wizard;
  wizard.LBoxCfgFile->SetItems({"KXR-5640AP", "wpa_key = k3y"});
  wizard.EdPassword->SetText("new");
  form->RebootTime = 70;
  std::string passwordDuringRun;
  // While the queue runs: the selection handler rewrites RebootTime, and a
  // command raises.
  auto* timer = new QTimer(form.get());
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, form.get(), [&, timer] {
    if (!ProgressForm) return;
    timer->stop();
    passwordDuringRun = form->AccessPassword;
    form->RebootTime = 3000;
    // The planned commands are dropped, so no device fetches the file. Operation 34 then raises
    // inside the run, and the exception must travel out through WriteConfigToDevices.
    queue->Clear();
    SetRowStatus(rows[0], kStatusTakesPart);
    queue->Enqueue(34, rows[0], 0);
  });
  timer->start();
  EXPECT_THROW(form->WriteConfigToDevices("wizard"), Exception);
  EXPECT_EQ(passwordDuringRun, "new");
  EXPECT_EQ(form->AccessPassword, "pw");
  EXPECT_EQ(form->RebootTime, 70);
  EXPECT_TRUE(queue->IsEmpty());
  // The progress form may need events processed before it goes, so the test pumps for up to one
  // second.
  ApSim::PumpUntil([] { return ProgressForm == nullptr; }, 1000);
  EXPECT_EQ(ProgressForm, nullptr);
  EXPECT_EQ(Plain(WrFile(1)), "KXR-5640AP\r\nwpa_key = k3y\r\n")
      << "a file no device fetched is not left plain";
}

}  // namespace
