// The main window's Wizard button: its two refusals, the start steps in
// order around the wizard's read, the wizard shown only with the device's
// own lists, and no start while another operation runs.
#include <gtest/gtest.h>

#include "app/CmdQueue.h"
#include "app/Main.h"
#include "wizard/WizardHost.h"

namespace {

class WizardButton : public WizardTestBase {
 protected:
  void SetUp() override {
    WizardTestBase::SetUp();
    if (HasFatalFailure()) return;
    form = std::make_unique<TMainForm>();
    MainForm = form.get();
    wizard = std::make_unique<TWizardForm1930>();
    WizardForm1930 = wizard.get();
    host.selectedRow = [this] { return form->DeviceListView->Selected(); };
    SetConfigHost(&host);
    row = form->DeviceListView->AddItem();
    row->SetCaption("1");
    row->SetSubItems({"KXR-5640AP", kMac, "127.0.0.2", "255.0.0.0", "2.0.1", "hall"});
    row->SetImageIndex(0);
    row->SetSelected(true);
  }

  void TearDown() override {
    SetConfigHost(nullptr);
    WizardForm1930 = nullptr;
    wizard.reset();
    MainForm = nullptr;
    form.reset();
    WizardCountry.clear();
    WizardUseAscii = false;
  }

  // The queue as op 41 would end it: the device's text loaded into the
  // wizard, the row "OK"; or the read failed.
  void ReadGives(const std::string& text) { WizardTestBase::ReadGives(row, wizard, text); }

  std::unique_ptr<TMainForm> form;
  std::unique_ptr<TWizardForm1930> wizard;
  TListItem* row = nullptr;
};

TEST_F(WizardButton, Refusals) {
  row->SetSelected(false);
  form->TB_WizardClick();
  ASSERT_EQ(prompter.Count(), 1u);
  EXPECT_EQ(prompter.Last().kind, RecordingPrompter::kShowMessage);
  EXPECT_EQ(prompter.Last().text, "No device selected!");
  // Only the first selected row counts for the absent-device image.
  TListItem* absent = form->DeviceListView->AddItem();
  absent->SetSubItems({"KXR-5640AP", "00A0C5000002", "127.0.0.3", "255.0.0.0", "2.0.1", "b"});
  absent->SetImageIndex(1);
  absent->SetSelected(true);
  prompter.Clear();
  form->TB_WizardClick();
  ASSERT_EQ(prompter.Count(), 1u);
  EXPECT_EQ(prompter.Last().kind, RecordingPrompter::kMessageBox);
  EXPECT_EQ(prompter.Last().text, "Current APs isn't  exist");
  EXPECT_EQ(prompter.Last().caption, "Configure");
  EXPECT_EQ(prompter.Last().flags, MB_OK);
  EXPECT_TRUE(host.commands.empty());
  EXPECT_FALSE(wizard->isVisible());
  EXPECT_EQ(form->WizardForm, nullptr);
  // A MAC text that names no device cannot name its file either.
  absent->SetSelected(false);
  row->SetSubItem(1, "00A0C5../x");
  row->SetSelected(true);
  prompter.Clear();
  form->TB_WizardClick();
  EXPECT_EQ(GetRowField(row, "Status"), "Unsuccess!");
  EXPECT_TRUE(host.commands.empty());
  EXPECT_EQ(prompter.Count(), 0u);
}

TEST_F(WizardButton, StartStepsInOrder) {
  // What an earlier run left.
  wizard->WizardControl->SetPageIndex(4);
  wizard->btPrev->SetEnabled(true);
  wizard->btNext->SetCaption("&Finish");
  wizard->RB_wpapsk11g->SetChecked(true);
  wizard->RB_wep11a->SetChecked(true);
  wizard->EdPassword->SetText("old");
  wizard->EdVfPassword->SetText("old");
  bool checkedDuringRead = false;
  ReadGives(
      "KXR-5640AP\r\n80211g_ap_mode = normal\r\n80211g_superg = disable\r\n"
      "80211g_channellist = 1,2,3,4,5,6,7\r\n");
  auto load = host.onRunQueue;
  host.onRunQueue = [&] {
    checkedDuringRead = true;
    EXPECT_EQ(form->WizardForm, wizard.get());
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(wizard->WizardControl->PageIndex(), 0);
    EXPECT_FALSE(wizard->btPrev->Enabled());
    EXPECT_EQ(wizard->btNext->Caption(), "&Next");
    EXPECT_EQ(GetRowField(row, "Status"), ".....");
    load();
  };
  form->TB_WizardClick();
  EXPECT_TRUE(checkedDuringRead);
  ASSERT_EQ(host.commands.size(), 3u);
  EXPECT_EQ(host.commands[0].op, opReadConfig);
  EXPECT_EQ(host.commands[1].op, opDelay);
  EXPECT_EQ(host.commands[2].op, opLoadWizardConfig);
  EXPECT_EQ(host.commands[2].params, (std::vector<std::string>{RdPath()}));
  EXPECT_TRUE(wizard->isVisible());
  EXPECT_FALSE(wizard->Modal());
  EXPECT_EQ(wizard->CBoxChannel11g->Items().size(), 7u);
  EXPECT_EQ(wizard->CBoxChannel11g->Text(), "6");
  for (TRadioButton* r :
       {wizard->RB_wep11g, wizard->RB_wpapsk11g, wizard->RB_wep11a, wizard->RB_wpapsk11a})
    EXPECT_FALSE(r->Checked()) << r->Name();
  EXPECT_TRUE(wizard->RB_nosecurity11g->Checked());
  EXPECT_TRUE(wizard->RB_nosecurity11a->Checked());
  EXPECT_FALSE(wizard->EdPassPhrase11g->Enabled());
  EXPECT_FALSE(wizard->EdFirstKey11a->Enabled());
  EXPECT_EQ(wizard->EdPassword->Text(), "");
  EXPECT_EQ(wizard->EdVfPassword->Text(), "");
  EXPECT_EQ(prompter.Count(), 0u);

  // A second press while the wizard is open reloads the lists; FormShow
  // does not run again.
  wizard->EdSSID11g->SetText("hall");
  ReadGives(
      "KXR-5640AP\r\n80211g_ap_mode = normal\r\n80211g_superg = disable\r\n"
      "80211g_channellist = 1,6,11\r\n");
  form->TB_WizardClick();
  EXPECT_TRUE(wizard->isVisible());
  EXPECT_EQ(wizard->CBoxChannel11g->Items(), (std::vector<std::string>{"1", "6", "11"}));
  EXPECT_EQ(wizard->EdSSID11g->Text(), "hall");
}

TEST_F(WizardButton, FailedReadOpensNothing) {
  ReadGives("");
  form->TB_WizardClick();
  EXPECT_EQ(host.commands.size(), 3u);
  EXPECT_FALSE(wizard->isVisible());
  EXPECT_EQ(GetRowField(row, "Status"), "No Response!");
  // Open from an earlier run: it closes rather than offer the old lists.
  ReadGives("KXR-5640AP\r\n");
  form->TB_WizardClick();
  ASSERT_TRUE(wizard->isVisible());
  ReadGives("");
  form->TB_WizardClick();
  EXPECT_FALSE(wizard->isVisible());
  // A file that cannot be loaded.
  ReadGives("not a configuration\r\n");
  form->TB_WizardClick();
  EXPECT_EQ(GetRowField(row, "Status"), "Unsuccess!");
  EXPECT_FALSE(wizard->isVisible());
}

TEST_F(WizardButton, NoStartWhileAnotherOperationRuns) {
  ReadGives("KXR-5640AP\r\n");
  {
    OperationScope running;
    form->TB_WizardClick();
  }
  EXPECT_TRUE(host.commands.empty());
  EXPECT_FALSE(wizard->isVisible());
  EXPECT_EQ(prompter.Count(), 0u);
}

}  // namespace
