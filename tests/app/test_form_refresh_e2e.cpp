// The configuration form's refresh and copy against simulated devices: the
// steps the device is asked for, the zone list and the configuration in the
// form, and the failures: a silent device, a device without a zone list,
// "Exit" while the read runs.
#include <QTimer>

#include "FormE2E.h"

namespace {

// Each zone is one CRLF line with its index in front. The plain list keeps that index and the
// user's list drops it: "0(GMT) London" becomes "(GMT) London".
const char* const kZones = "0(GMT) London\r\n1(GMT+01:00) Paris, Rome\r\n";

class FormRefreshE2E : public FormE2E {
 protected:
  // A return here leaves only this helper, not the test, so each test asks IsSkipped() again
  // before it touches the form.
  void Start(int count, const std::vector<std::pair<int, QJsonObject>>& faults = {}) {
    FormE2E::Start(count, faults);
    if (HasFatalFailure() || IsSkipped()) return;
    for (int n = 1; n <= count; ++n) {
      // The name tells the devices apart in the form's edit: dev1 for the first, dev2 for the
      // second.
      Give(n, QJsonObject{{"config", "KXR-5640AP\r\ndevice_name=dev" + QString::number(n) +
                                         "\r\nsntp_tzone_idx=2\r\n"},
                          {"results", QJsonObject{{"sntp_list", kZones}}}});
    }
  }
};

TEST_F(FormRefreshE2E, ReadsTheZoneListThenTheConfiguration) {
  Start(1);
  if (IsSkipped()) return;
  // Turned off first, so that finding it enabled at the end shows the refresh did it.
  config->BtnWriteConfig->SetEnabled(false);
  config->RefreshFromDevice();
  EXPECT_EQ(Transfers(1), (std::vector<std::string>{"config", "sntp_list"}));
  EXPECT_EQ(Status(1), "OK");
  EXPECT_EQ(config->CBoxSNTPtime->Items(),
            (std::vector<std::string>{"0(GMT) London", "1(GMT+01:00) Paris, Rome"}));
  EXPECT_EQ(config->CBoxSNTPtimetoUser->Items(),
            (std::vector<std::string>{"(GMT) London", "(GMT+01:00) Paris, Rome"}));
  // sntp_tzone_idx=2 picks the second zone, which is item 1. An index can only select an item that
  // is already there, so the list has to be filled before the configuration is applied, although
  // "config" is the first transfer.
  EXPECT_EQ(config->CBoxSNTPtime->ItemIndex(), 1) << "the configuration loaded after the list";
  EXPECT_EQ(config->EdDeviceName->Text(), "dev1");
  EXPECT_TRUE(config->BtnWriteConfig->Enabled());
  EXPECT_TRUE(config->PageConfig->Enabled());
  EXPECT_EQ(ProgressForm, nullptr);
}

TEST_F(FormRefreshE2E, ASilentDeviceLeavesTheResetFormAndApplyOff) {
  Start(1, {{1, QJsonObject{{"silent", true}}}});
  if (IsSkipped()) return;
  config->EdDeviceName->SetText("old");
  // A leftover entry, so that a count of 0 afterwards proves the reset happened although the read
  // failed.
  config->LB11aAclMac->AddItem("00:11:22:33:44:55");
  config->RefreshFromDevice();
  EXPECT_EQ(Status(1), "No Response!");
  EXPECT_TRUE(Transfers(1).empty());
  EXPECT_EQ(config->LB11aAclMac->Count(), 0) << "the lists were reset";
  EXPECT_FALSE(config->BtnWriteConfig->Enabled());
  EXPECT_TRUE(config->BtnReadConfig->Enabled());
  EXPECT_TRUE(config->PageConfig->Enabled());
}

// The device refuses the zone list: the configuration loads all the same.
TEST_F(FormE2E, ADeviceWithoutAZoneListStillOpens) {
  // The plain fixture's Start is used here, and the Give below supplies a configuration but no
  // "sntp_list" result.
  Start(1);
  if (IsSkipped()) return;
  Give(1, QJsonObject{{"config", "KXR-5640AP\r\ndevice_name=solo\r\n"}});
  config->RefreshFromDevice();
  EXPECT_EQ(Transfers(1), (std::vector<std::string>{"config"}));
  EXPECT_EQ(Status(1), "OK");
  EXPECT_EQ(config->EdDeviceName->Text(), "solo");
  EXPECT_TRUE(config->BtnWriteConfig->Enabled());
}

TEST_F(FormRefreshE2E, ExitWhileTheReadRunsDropsTheRestAndClosesAfterTheHandler) {
  Start(1, {{1, QJsonObject{{"late_ack", 1.0}}}});
  if (IsSkipped()) return;
  config->ShowAsDeviceConfiguration();
  bool refreshReturned = false;
  bool modalEndedFirst = false;
  // The outer timer fires inside ShowModal's event loop. The Exit click is scheduled before Read
  // is clicked, because that click returns only when the refresh has ended; the late ACK keeps the
  // read going past the 300 ms.
  QTimer::singleShot(0, config.get(), [&] {
    QTimer::singleShot(300, config.get(), [&] { config->BtnExit->click(); });
    config->BtnReadConfig->click();
    refreshReturned = true;
    // Sampled right after the handler returns: had Exit ended the modal state during the read,
    // Modal() would already be false.
    modalEndedFirst = !config->Modal();
  });
  const int result = config->ShowModal();
  EXPECT_TRUE(refreshReturned);
  EXPECT_FALSE(modalEndedFirst) << "the form stays until the handler has returned";
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(Cell(1, "Retry"), "0");
  EXPECT_TRUE(queue->IsEmpty());
  // The device may still be finishing its transfer after the form has closed, so the test pumps
  // events before it looks at the final list.
  EXPECT_TRUE(ApSim::PumpUntil([&] { return Transfers(1).size() == 1; }, 3000));
  EXPECT_EQ(Transfers(1), (std::vector<std::string>{"config"})) << "no zone list asked for";
  EXPECT_NE(Status(1), "OK");
}

TEST_F(FormRefreshE2E, CopyLeavesTheTargetOk) {
  Start(2);
  if (IsSkipped()) return;
  config->CopyConfiguration(rows[0], rows[1]);
  EXPECT_EQ(Status(2), "OK");
  EXPECT_EQ(config->EdDeviceName->Text(), "dev1");
  // The copy only loads the source into the form: device 1 sends its file, device 2 transfers
  // nothing, and the enabled write button leaves the writing as a separate step.
  EXPECT_EQ(Transfers(1), (std::vector<std::string>{"config"})) << "no zone list for a copy";
  EXPECT_TRUE(Transfers(2).empty());
  EXPECT_TRUE(config->BtnWriteConfig->Enabled());
}

}  // namespace
