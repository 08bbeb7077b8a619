// The Set IP driver against simulated devices on loopback: one and three
// devices move to their new addresses, the row shows an address only once
// its device acknowledged it, and the refusals.
#include <QTimer>
#include <cctype>

#include "ExecFixture.h"
#include "app/CmdExec.h"
#include "app/SetIP.h"
#include "app/progress.h"

namespace {

class SetIPE2E : public ExecFixture {
 protected:
  // Answers the dialog once it is shown: the address, the mask, then OK
  // (or Cancel).
  void AnswerDialog(const std::string& ip, const std::string& mask, bool ok = true) {
    QTimer::singleShot(0, form.get(), [=, this] {
      ASSERT_NE(SetIPForm, nullptr);
      ASSERT_TRUE(SetIPForm->Modal());
      dialogCaption = SetIPForm->Caption();
      dialogAddress = SetIPForm->PanelIPBegin->Text();
      SetDialogAddress(SetIPForm, ip);
      SetDialogNetmask(SetIPForm, mask);
      (ok ? SetIPForm->BtnOK : SetIPForm->BtnCancel)->Click();
    });
  }
  std::string SimIpOf(int n) { return sim.State(SimMac(n)).value("ip").toString().toStdString(); }
  std::string dialogCaption, dialogAddress;
};

TEST_F(SetIPE2E, OneDevice) {
  StartWith(1);
  AnswerDialog("127.0.0.60", "255.0.0.0");
  form->TB_SetIPClick();
  EXPECT_EQ(dialogCaption, "IP Setting");
  EXPECT_EQ(dialogAddress, SimIp(1)) << "the dialog starts with the row's address";
  EXPECT_EQ(Status(1), "OK");
  EXPECT_EQ(Cell(1, "Action"), "Set IP");
  EXPECT_EQ(Cell(1, "IP Address"), "127.0.0.60");
  EXPECT_EQ(Cell(1, "Netmask"), "255.0.0.0");
  EXPECT_EQ(SimIpOf(1), "127.0.0.60");
  EXPECT_EQ(SetIPForm, nullptr);
  EXPECT_EQ(ProgressForm, nullptr);
}

TEST_F(SetIPE2E, ThreeDevicesTakeASeriesAroundAHeldAddress) {
  StartWith(4, {}, false);
  for (int n = 1; n <= 3; ++n) AddRow(n);
  // A listed device that is not selected holds .71.
  TListItem* other = AddRow(4, "127.0.0.71");
  other->SetSelected(false);
  AnswerDialog("127.0.0.70", "255.0.0.0");
  form->TB_SetIPClick();
  EXPECT_EQ(dialogCaption, "Multiple IP Setting");
  const char* want[] = {"127.0.0.70", "127.0.0.72", "127.0.0.73"};
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Status(n), "OK");
    EXPECT_EQ(Cell(n, "IP Address"), want[n - 1]);
    EXPECT_EQ(SimIpOf(n), want[n - 1]);
  }
  EXPECT_EQ(Requests(4), 0);
}

TEST_F(SetIPE2E, SavedRowWithALowerCaseMac) {
  // A hand-edited saved list: the device's MAC in lower case.
  StartWith(1, {}, false);
  TListItem* saved = AddRow(1);
  std::string lower = SimMac(1);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  SetRowField(saved, "Mac Address", lower);
  form->SaveDeviceList();
  rows.clear();
  form->DeviceListView->Clear();
  form->LoadDeviceList();
  ASSERT_EQ(form->DeviceListView->ItemCount(), 1);
  TListItem* row = form->DeviceListView->Item(0);
  EXPECT_EQ(GetRowField(row, "Mac Address"), SimMac(1));
  Select(row);
  rows.push_back(row);
  AnswerDialog("127.0.0.90", "255.0.0.0");
  form->TB_SetIPClick();
  EXPECT_EQ(Status(1), "OK");
  EXPECT_EQ(Cell(1, "IP Address"), "127.0.0.90");
  EXPECT_EQ(SimIpOf(1), "127.0.0.90");
}

TEST_F(SetIPE2E, SilentDeviceKeepsItsAddressCell) {
  StartWith(2, {{2, QJsonObject{{"silent", true}}}});
  form->HelmSetTimeout = 0;  // the request's time-out: 5 s
  form->ConfigFlashUpdateTime = 0;
  AnswerDialog("127.0.0.80", "255.0.0.0");
  form->TB_SetIPClick();
  EXPECT_EQ(Status(1), "OK");
  EXPECT_EQ(Cell(1, "IP Address"), "127.0.0.80");
  EXPECT_EQ(Status(2), "No Response!");
  EXPECT_EQ(Cell(2, "IP Address"), SimIp(2)) << "no acknowledgement, no new address";
  EXPECT_EQ(Requests(2), 1) << "Set IP runs with Retry 0";
  EXPECT_TRUE(LogHas(SimMac(2) + " Helm Ack: Set IP Timeout!"));
}

TEST_F(SetIPE2E, RefusalsQueueNothing) {
  StartWith(2, {}, false);
  AddRow(1, "127.0.0.5");
  AddRow(2, "127.0.0.6");
  // Cancel: nothing queued, rows keep their cells.
  AnswerDialog("127.0.0.90", "255.0.0.0", false);
  form->TB_SetIPClick();
  EXPECT_EQ(Cell(1, "Status"), "Unknown Field!");
  // Every address of the series held by listed devices: refused.
  for (int i = 1; i <= 254; ++i) {
    if (i == 5 || i == 6) continue;
    AddRow(3, "127.0.1." + std::to_string(i))->SetSelected(false);
  }
  rows[0]->SetSubItem(2, "127.0.1.5");
  rows[1]->SetSubItem(2, "127.0.1.6");
  AnswerDialog("127.0.1.5", "255.0.0.0");
  form->TB_SetIPClick();
  EXPECT_EQ(Cell(1, "Status"), "OK") << "the two selected devices keep .5 and .6";
  prompter.Clear();
  AddRow(3, "127.0.1.9")->SetSelected(false);
  AddRow(3, "127.0.1.10")->SetSelected(true);  // a third selected device has no room left
  AnswerDialog("127.0.1.5", "255.0.0.0");
  const int before = Requests(1);
  form->TB_SetIPClick();
  ASSERT_EQ(prompter.Count(), 1u);
  EXPECT_EQ(prompter.Last().text, kNoFreeAddressText);
  EXPECT_EQ(prompter.Last().caption, "SetIP");
  EXPECT_EQ(Requests(1), before);
  EXPECT_TRUE(queue->IsEmpty());
  EXPECT_EQ(SetIPForm, nullptr);
  // No selection; an absent device.
  for (int i = 0; i < form->DeviceListView->ItemCount(); ++i)
    form->DeviceListView->Item(i)->SetSelected(false);
  form->TB_SetIPClick();
  EXPECT_EQ(prompter.Last().text, "No device selected!");
  rows[0]->SetSelected(true);
  rows[0]->SetImageIndex(1);
  form->TB_SetIPClick();
  EXPECT_EQ(prompter.Last().text, "Not all the selected AP existed");
  EXPECT_EQ(prompter.Last().caption, "SetIP");
}

}  // namespace
