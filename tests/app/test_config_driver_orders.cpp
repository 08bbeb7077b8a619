// The configuration write's command sequence and file steps, and the choice
// of the configuration form by model, without devices: the orders the write
// is documented to run in, a writer that fails, the address a configuration
// read from one device carries to others, and the AP-mode choices.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CmdExec.h"
#include "app/CmdQueue.h"
#include "app/Main.h"
#include "QueueFixture.h"
#include "config/Envelope.h"
#include "configform/FormLayout.h"
#include "configform/KXR_3460.h"
#include "platform/Paths.h"
#include "support/Fixtures.h"
#include "support/RecordingPrompter.h"

namespace {

// Lets the tests call WriteRowFiles and QueueConfigWrite directly, on real files in a temporary
// folder and a queue that is only inspected. WriteRowFiles calls a writer per row and returns the
// rows that may go on; QueueConfigWrite then turns such rows and their files into commands, which
// the tests compare by order, wait time and parameters. SelectFormTest builds on the same rows to
// check which models the configuration form accepts.
class WriteOrderTest : public TwoRowOrderTest {
 protected:
  void SetUp() override {
    TwoRowOrderTest::SetUp();
    // The paths handed to the writers start at ExeDir, so it has to be the temporary folder for
    // File() to name the same files.
    form->ExeDir = dir.Path();
    ASSERT_TRUE(MakeDirs(dir.Path() + "Config/Temp/"));
    form->ConfigDownloadTime = 3000;
    rows[1]->SetSubItem(2, "10.0.0.3");
  }

  // Builds the path from the row's current MAC field on each call, so a test that changes that
  // field also changes the path.
  std::string File(int i, const char* ext = ".WR") const {
    return dir.Path() + "Config/Temp/" + GetRowField(rows[static_cast<size_t>(i)], "Mac Address") +
           ext;
  }
  // The queued commands whose op is op, in order.
  std::vector<const Command*> Of(uint8_t op) const {
    std::vector<const Command*> out;
    for (size_t i = 0; const Command* c = queue->Peek(i); ++i)
      if (c->Op == op) out.push_back(c);
    return out;
  }

  TempDir dir;
  RecordingPrompter prompter;
};


TEST_F(WriteOrderTest, SequencesOfOneAndTwoDevices) {
  const struct {
    const char* name;
    size_t rows;
    const char* ip;  // the "ip" line of the written files
    bool applyReset;
    const char* order;
  } cases[] = {
      {"two devices, ApplyReset", 2, "10.0.0.9", true,
       "14 A, 19 A, 14 B, 19 B, 2, 42 A, 11 A, 22 A, 42 B, 11 B, 22 B, 1, 10 A, 17 A, 10 B, 17 B"},
      {"two devices", 2, "10.0.0.9", false, "14 A, 19 A, 14 B, 19 B, 2, 10 A, 17 A, 10 B, 17 B"},
      {"one device, usable address, ApplyReset", 1, "10.0.0.9", true,
       "11 A, 13 A, 2, 1, 14 A, 19 A, 2, 42 A, 11 A, 22 A, 1, 10 A, 17 A"},
      {"one device, address 0.0.0.0", 1, "0.0.0.0", false, "2, 1, 14 A, 19 A, 2, 10 A, 17 A"},
      {"one device, address 255.255.255.255", 1, "255.255.255.255", false,
       "2, 1, 14 A, 19 A, 2, 10 A, 17 A"},
      {"one device, no address", 1, nullptr, false, "2, 1, 14 A, 19 A, 2, 10 A, 17 A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    queue->Clear();
    form->ApplyReset = c.applyReset;
    std::vector<TListItem*> selected(rows.begin(), rows.begin() + static_cast<long>(c.rows));
    // The files must exist before the commands are queued, because the address that decides on the
    // leading 11 and 13 comes from the file and not from the row, which says 10.0.0.2.
    for (size_t i = 0; i < c.rows; ++i) {
      WriteText(File(static_cast<int>(i)), std::string("KXR-5640AP\r\n") +
                                               (c.ip ? "ip = " + std::string(c.ip) + "\r\n" : "") +
                                               "mask = 255.255.255.0\r\n");
    }
    // The third argument selects the single-device order, with its extra 2 and 1 in front of the
    // download.
    QueueConfigWrite(*form, selected, c.rows == 1, "secret");
    EXPECT_EQ(Order(), SplitOrder(c.order));
  }
}

// The indexes follow the order "11 A, 13 A, 2, 1, 14 A, 19 A, 2, 42 A, 11 A, 22 A, 1, 10 A, 17 A".
// The waits are sums of the fixture's settings: the download gets 3000 + 500 = 3500 ticks and the
// flash 6000 + 500 = 6500.
TEST_F(WriteOrderTest, TimesAndParameters) {
  form->ApplyReset = true;
  WriteText(File(0), "KXR-5640AP\r\nip = 10.0.0.9\r\nmask = 255.255.0.0\r\n");
  // "new pw" differs from the form's AccessPassword, "secret", so the parameters show which
  // password each command carries.
  QueueConfigWrite(*form, {rows[0]}, true, "new pw");
  const struct {
    size_t index;
    int32_t arg;
    std::vector<std::string> params;
  } details[] = {
      {0, 0, {"0"}},
      {1, 0, {"secret", "10.0.0.9", "255.255.0.0"}},
      {2, 1000 + kAckWaitMarginTicks, {".."}},  // never shorter than Set IP's HelmSetTimeout + 500
      {3, 500, {}},
      {4, 3500, {"secret", File(0)}},  // ConfigDownloadTime + TimingTolerance
      {5, 0, {"secret"}},
      {6, 6500, {".."}},  // ConfigFlashUpdateTime + TimingTolerance
      {7, 0, {File(0)}},
      {8, 0, {"1"}},
      {9, 0, {"new pw"}},  // the restart is signed with the password after the flash
      {10, 3000, {}},
      {11, 0, {"..", "....."}},
      {12, 0, {File(0), File(0, ".RD")}},
  };
  // Peek() returns null past the end, so a short queue has to stop the test before the loop
  // dereferences its result.
  ASSERT_EQ(queue->Count(), 13u);
  for (const auto& d : details) {
    SCOPED_TRACE(d.index);
    const Command* c = queue->Peek(d.index);
    EXPECT_EQ(c->Arg, d.arg);
    EXPECT_EQ(c->Params, d.params);
  }
}

// Both old files exist beforehand, which shows that WriteRowFiles removes a row's file before
// calling its writer. One row's failure does not keep the next row from being written.
TEST_F(WriteOrderTest, RowWhoseWriterFailsDropsOut) {
  WriteText(File(0), "old A");
  WriteText(File(1), "old B");
  std::vector<std::string> calls;
  // A's writer fails after writing part of its file; B's writer succeeds
  // only when its old file is gone.
  const std::vector<TListItem*> taking = WriteRowFiles(
      *form, rows,
      [&](TListItem* row, const std::string& file) {
        calls.push_back(file);
        if (row == rows[0]) {
          WriteText(file, "KXR-5640AP\r\nwpa_key = half");
          return -1;
        }
        // If the old file were still there, this would leave "old B" in place and the content
        // check below would fail.
        if (FileExists(file)) return 0;
        WriteText(file, "KXR-5640AP\r\n");
        return 0;
      },
      true);
  EXPECT_EQ(calls, (std::vector<std::string>{File(0), File(1)}));
  EXPECT_EQ(taking, std::vector<TListItem*>{rows[1]});
  EXPECT_EQ(GetRowField(rows[0], "Status"), "Unsuccess!");
  EXPECT_EQ(GetRowField(rows[1], "Status"), ".....");
  EXPECT_EQ(ReadText(File(1)), "KXR-5640AP\r\n");
  // A writer that reports success without a file drops its row too.
  const std::vector<TListItem*> none = WriteRowFiles(
      *form, {rows[1]}, [](TListItem*, const std::string&) { return 0; }, true);
  // The first call left a file for B, so the row drops out only if that copy is gone before this
  // writer runs; a return of 0 alone is not enough.
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(GetRowField(rows[1], "Status"), "Unsuccess!");
  // One row is left, but the flag is false, so the order is that of several devices: the flag
  // decides, not the number of rows.
  QueueConfigWrite(*form, taking, false, "secret");
  EXPECT_EQ(Order(), SplitOrder("14 B, 19 B, 2, 10 B, 17 B")) << "nothing is queued for A";
}

TEST_F(WriteOrderTest, RowWhoseMacNamesNoDeviceDropsOut) {
  rows[0]->SetSubItem(1, "../../x");
  int written = 0;
  const std::vector<TListItem*> taking = WriteRowFiles(
      *form, rows,
      [&](TListItem*, const std::string& file) {
        ++written;
        WriteText(file, "KXR-5640AP\r\n");
        return 0;
      },
      true);
  EXPECT_EQ(written, 1);
  EXPECT_EQ(taking, std::vector<TListItem*>{rows[1]});
  EXPECT_EQ(GetRowField(rows[0], "Status"), "Unsuccess!");
}

TEST_F(WriteOrderTest, AddressOfTheDeviceReadBecomesEachRowsOwn) {
  form->ConfigReadAddress = "10.0.0.2";  // read from A
  form->ConfigReadNetmask = "255.255.255.0";
  rows[1]->SetSubItem(3, "255.255.0.0");
  const struct {
    const char* name;
    std::string text;  // written for B
    std::string want;
  } cases[] = {
      {"blank before =", "KXR-5640AP\r\nip = 10.0.0.2\r\nmask = 255.255.255.0\r\nx = 1\r\n",
       "KXR-5640AP\r\nip = 10.0.0.3\r\nmask = 255.255.0.0\r\nx = 1\r\n"},
      {"quoted, LF only, any letter case", "KXR-5640AP\nIP =\"10.0.0.2\"\nMask= 255.255.255.0",
       "KXR-5640AP\nIP =\"10.0.0.3\"\nMask= 255.255.0.0"},
      {"an address typed for B stays with its mask",
       "KXR-5640AP\r\nip = 10.0.0.40\r\nmask = 255.255.255.0\r\n",
       "KXR-5640AP\r\nip = 10.0.0.40\r\nmask = 255.255.255.0\r\n"},
      {"a mask typed for B stays", "KXR-5640AP\r\nip = 10.0.0.2\r\nmask = 255.0.0.0\r\n",
       "KXR-5640AP\r\nip = 10.0.0.3\r\nmask = 255.0.0.0\r\n"},
      {"no address lines", "KXR-5640AP\r\nssid = 10.0.0.2\r\n", "KXR-5640AP\r\nssid = 10.0.0.2\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRowFiles(
        *form, rows,
        [&](TListItem* row, const std::string& file) {
          WriteText(file, row == rows[0] ? "KXR-5640AP\r\nip = 10.0.0.2\r\n" : c.text);
          return 0;
        },
        true);
    EXPECT_EQ(ReadText(File(1)), c.want);
    EXPECT_EQ(ReadText(File(0)), "KXR-5640AP\r\nip = 10.0.0.2\r\n") << "A keeps its own";
  }
  // An enciphered file (the form opened one) is replaced inside its envelope.
  WriteRowFiles(
      *form, {rows[1]},
      [](TListItem*, const std::string& file) {
        WriteText(file, SealEnvelope("KXR-5640AP\r\nip = 10.0.0.2\r\n"));
        return 0;
      },
      true);
  std::string plain;
  // Opening the envelope must succeed, so the replaced text has been sealed again and not written
  // back as plain text.
  ASSERT_TRUE(OpenEnvelope(ReadText(File(1)), &plain));
  EXPECT_EQ(plain, "KXR-5640AP\r\nip = 10.0.0.3\r\n");
  // The wizard's files are its own: nothing is replaced.
  WriteRowFiles(
      *form, {rows[1]},
      [](TListItem*, const std::string& file) {
        WriteText(file, "KXR-5640AP\r\nip = 10.0.0.2\r\n");
        return 0;
      },
      false);
  EXPECT_EQ(ReadText(File(1)), "KXR-5640AP\r\nip = 10.0.0.2\r\n");
}

// The model rule of the configuration form, against the real form.
class SelectFormTest : public WriteOrderTest {
 protected:
  // Points the global at a fresh form whose mode lists still hold their design entries, and keeps
  // the earlier pointer for TearDown.
  void SetUp() override {
    WriteOrderTest::SetUp();
    saved = Config_KXR_3460;
    config = std::make_unique<TConfig_KXR_3460>();
    Config_KXR_3460 = config.get();
  }
  // The global is restored before the form is destroyed, so it never points to a deleted form.
  void TearDown() override {
    Config_KXR_3460 = saved;
    config.reset();
    WriteOrderTest::TearDown();
  }
  // ConfigForm is cleared first, so a pointer left by an earlier case cannot satisfy the check
  // after the call.
  int Select(const std::string& model) {
    form->DeviceListView->ClearSelection();
    rows[0]->SetSubItem(0, model);
    rows[0]->SetSelected(true);
    form->ConfigForm = nullptr;
    return form->SelectConfigForm();
  }
  TConfig_KXR_3460* saved = nullptr;
  std::unique_ptr<TConfig_KXR_3460> config;
};

// The sequence of cases matters, since the form keeps its lists between them: KXR-5640AP narrows
// them, and the next accepted model must bring the design lists back while a refused one must not.
// KXR-3420AP needs a further character, where E and 0xFE pass but 0xFF does not, and lower case is
// refused.
TEST_F(SelectFormTest, ModelsAndTheirForm) {
  const std::vector<std::string> wds{"Access Point", "WDS with AP", "WDS"};
  const std::vector<std::string> design11a = config->CBox11aAPMode->Items();
  const std::vector<std::string> design11g = config->CBox11gAPMode->Items();
  // If the design list already equalled the narrowed one, the checks below could not tell the two
  // states apart.
  ASSERT_NE(design11a, wds);
  const struct {
    std::string model;
    int result;
    bool narrowed;
  } cases[] = {
      {"KXR-5640AP", 0, true},     {"KXR-3480AP", 0, false},
      {"KXR-5640AP", 0, true},     {"KXR-3420APE", 0, false},  // a region letter
      {"KXR-5640AP", 0, true},     {"KXR-3420AP\xFE", 0, false},
      {"KXR-5640AP", 0, true},     {"KXR-3420AP", -1, true},    {"KXR-3420AP\xFF", -1, true},
      {"KXR-3460AP", -1, true},    {"", -1, true},
      {"kxr-5640ap", -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    prompter.Clear();
    EXPECT_EQ(Select(c.model), c.result);
    // This holds for refused models too: the result is -1, yet ConfigForm is set.
    EXPECT_EQ(form->ConfigForm, config.get());
    if (c.result == 0) {
      EXPECT_EQ(prompter.Count(), 0u);
    } else {
      ASSERT_EQ(prompter.Count(), 1u);
      EXPECT_EQ(prompter.Calls()[0].text, "Unknown Model:" + c.model);
    }
    // A refused model leaves the lists as they were (narrowed by the
    // KXR-5640AP just before it).
    EXPECT_EQ(config->CBox11aAPMode->Items(), c.narrowed ? wds : design11a);
    EXPECT_EQ(config->CBox11gAPMode->Items(), c.narrowed ? wds : design11g);
  }
  // Nothing selected: -1 without a message, the form in use unchanged.
  form->DeviceListView->ClearSelection();
  // Null makes a change visible: unlike the empty model name above, which sets the form and shows
  // a message, an empty selection must do neither.
  form->ConfigForm = nullptr;
  prompter.Clear();
  EXPECT_EQ(form->SelectConfigForm(), -1);
  EXPECT_EQ(form->ConfigForm, nullptr);
  EXPECT_EQ(prompter.Count(), 0u);
}

}  // namespace
