// What reaches the configuration form's binding list when the user leaves a
// control (real focus moves on the offscreen platform), what a value line
// shows in its control without the configuration reader, and the page
// change that drives the client-list timer. The keys expected here are those
// of the form's written binding rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "configform/KXR_3460.h"
#include "platform/Wait.h"
#include "support/RecordingConfigHost.h"
#include "support/RecordingPrompter.h"
#include "ui/Controls.h"

namespace {

// Lets posted focus requests and their consequences run; bounded in count.
void Settle() {
  for (int i = 0; i < 20; ++i) ProcessMessages();
}

void Type(TCustomEdit* edit, const std::string& text) {
  for (char c : text) edit->TypeChar(c);
}

class FormExitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.Show();
    form_.activateWindow();
    Settle();
  }
  void TearDown() override { form_.Hide(); }

  // The line of a key, by the written key (the first line of that name).
  std::string Line(const std::string& key) {
    const int index = form_.BindingList->IndexOfName(key);
    EXPECT_GE(index, 0) << key;
    return form_.BindingList->Strings(index);
  }
  // All lines of the binding list with that name, in order.
  std::vector<std::string> Lines(const std::string& key) {
    std::vector<std::string> out;
    for (int i = 0; i < form_.BindingList->Count(); ++i) {
      if (form_.BindingList->Names(i) == key) out.push_back(form_.BindingList->Strings(i));
    }
    return out;
  }
  void SetLine(const std::string& key, const std::string& value) {
    for (int i = 0; i < form_.BindingList->Count(); ++i) {
      if (form_.BindingList->Names(i) == key) form_.BindingList->SetStrings(i, key + "=" + value);
    }
  }
  void OnPage(TTabSheet* page) {
    form_.PageConfig->SetActivePage(page);
    Settle();
  }
  void Focus(TControl* c) {
    c->SetFocus();
    Settle();
  }
  bool HasFocus(TControl* c) { return QApplication::focusWidget() == c->Widget(); }
  void TypeOctets(TPanel* panel, const std::vector<std::string>& octets) {
    std::vector<TEdit*> edits = PanelOctets(panel);
    for (size_t i = 0; i < octets.size(); ++i) {
      Focus(edits[i]);
      edits[i]->SelectAll();
      Type(edits[i], octets[i]);
    }
  }
  void TypeMac(TMaskEdit* edit, const std::string& keys) {
    Focus(edit);
    edit->SetSelStart(0);
    Type(edit, keys);
  }
  void Choose(TComboBox* box, const std::string& item) {
    Focus(box);
    box->ChooseByUser(box->IndexOf(item));
  }

  RecordingPrompter prompter_;
  RecordingConfigHost host_;
  TConfig_KXR_3460 form_;
};

TEST_F(FormExitTest, LeavingABoundControlStoresItsText) {
  OnPage(form_.TabShtComm);
  Focus(form_.EdDeviceName);
  Type(form_.EdDeviceName, "ap-1");
  Focus(form_.EdPublicstream);
  EXPECT_EQ(Line("device_name"), "device_name=ap-1");

  form_.ChkIP->SetChecked(true);  // its group enables the panel
  TypeOctets(form_.PanelIP, {"192", "168", "1", "20"});
  // A complete octet moves on; after the mask's last one that is the
  // gateway, whose empty first octet an address panel would refuse.
  TypeOctets(form_.PanelMask, {"255", "255", "255", "0"});
  TypeOctets(form_.PanelGateway, {"192", "168", "1", "1"});
  Focus(form_.EdDeviceName);
  EXPECT_EQ(Line("ip"), "ip=192.168.1.20");
  EXPECT_EQ(Line("mask"), "mask=255.255.255.0");
  EXPECT_EQ(Line("gateway"), "gateway=192.168.1.1");

  OnPage(form_.TabShtWireless);
  Choose(form_.CBox11aRate, "36");
  Focus(form_.Ed11aSSid);
  EXPECT_EQ(Line("80211a_rate"), "80211a_rate=36");

  // The root MAC edit, shown as the repeater mode shows it.
  OnPage(form_.TabShtAPMode);
  form_.Ed11aRootMac->SetVisible(true);
  form_.Ed11aRootMac->SetEnabled(true);
  TypeMac(form_.Ed11aRootMac, "0a1b2c3d4e5f");
  Focus(form_.CBox11aAPMode);
  EXPECT_EQ(Line("80211a_root_mac_set"), "80211a_root_mac_set=0A:1B:2C:3D:4E:5F");
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{});
}

TEST_F(FormExitTest, OneControlOfTwoKeysUpdatesTheFirstKeyOnly) {
  OnPage(form_.TabShtComm);
  // "Enable": the user limit, which "Disable" locks, stays editable.
  Choose(form_.CBoxLoadBalance, "Enable");
  Focus(form_.EdDeviceName);
  EXPECT_EQ(Line("80211a_iapp_status"), "80211a_iapp_status=Enable");
  EXPECT_EQ(Line("80211g_iapp_status"), "80211g_iapp_status=");

  Focus(form_.EdUserLimit);
  Type(form_.EdUserLimit, "12");
  Focus(form_.EdDeviceName);
  EXPECT_EQ(Line("80211a_iapp_stano"), "80211a_iapp_stano=12");
  EXPECT_EQ(Line("80211g_iapp_stano"), "80211g_iapp_stano=");
}

TEST_F(FormExitTest, UserLimitRefusesEmptyAndOutOfRange) {
  OnPage(form_.TabShtComm);
  SetLine("80211a_iapp_stano", "5");
  Focus(form_.EdUserLimit);
  Type(form_.EdUserLimit, "65");
  Focus(form_.EdDeviceName);
  ASSERT_EQ(prompter_.Count(), 1u);
  EXPECT_EQ(prompter_.Last().text, "Error: Available value is 0~64");
  EXPECT_EQ(prompter_.Last().caption, "Warning");
  EXPECT_EQ(form_.EdUserLimit->Text(), "");
  EXPECT_TRUE(HasFocus(form_.EdUserLimit));
  EXPECT_EQ(Line("80211a_iapp_stano"), "80211a_iapp_stano=5");

  Type(form_.EdUserLimit, " ");
  Focus(form_.EdDeviceName);
  ASSERT_EQ(prompter_.Count(), 2u);
  EXPECT_EQ(prompter_.Last().text, "Please input Value.");
  EXPECT_TRUE(HasFocus(form_.EdUserLimit));
  EXPECT_EQ(Line("80211a_iapp_stano"), "80211a_iapp_stano=5");

  form_.EdUserLimit->SetText("0");
  Focus(form_.EdDeviceName);
  EXPECT_EQ(Line("80211a_iapp_stano"), "80211a_iapp_stano=0");
  EXPECT_EQ(prompter_.Count(), 2u);
}

TEST_F(FormExitTest, RootMacTakesHexDigitsOnlyAfterAnAsciiKey) {
  // A WEP key switched to ASCII turns the shared byte-group mode off...
  form_.EditConstraints->SetHexMode(false);
  OnPage(form_.TabShtSecurity);
  form_.EditConstraints->SetByteMask(form_.Ed11aWepKey1, ' ', 5);
  Type(form_.Ed11aWepKey1, "Zz!9");
  EXPECT_EQ(form_.Ed11aWepKey1->EditText(), "Z z ! 9 0");

  // ...but a root MAC edit still refuses what is no hex digit.
  OnPage(form_.TabShtAPMode);
  for (TMaskEdit* mac : {form_.Ed11aRootMac, form_.Ed11gRootMac}) {
    mac->SetVisible(true);
    mac->SetEnabled(true);
    TypeMac(mac, "ZZ0a1b2c3d4e5f");
    EXPECT_EQ(mac->EditText(), "0A:1B:2C:3D:4E:5F") << mac->Name();
  }
  Focus(form_.CBox11aAPMode);
  EXPECT_EQ(Line("80211a_root_mac_set"), "80211a_root_mac_set=0A:1B:2C:3D:4E:5F");
  EXPECT_EQ(Line("80211g_root_mac_set"), "80211g_root_mac_set=0A:1B:2C:3D:4E:5F");
}

TEST_F(FormExitTest, AKeyOfTwoControlsGetsTheValueInBothLines) {
  OnPage(form_.TabShtWireless);
  Choose(form_.CBoxAutoDiver11a, "Disable");
  Focus(form_.CBox11aTxPower);
  EXPECT_EQ(Lines("auto_diversity"),
            (std::vector<std::string>{"auto_diversity=Disable", "auto_diversity=Disable"}));
  Choose(form_.CBoxAutoDiver11g, "Enable");
  Focus(form_.CBox11bTxPower);
  EXPECT_EQ(Lines("auto_diversity"),
            (std::vector<std::string>{"auto_diversity=Enable", "auto_diversity=Enable"}));

  // The accounting server of the Security page and the Multi-SSID editor's
  // read-only copy stand for one key.
  SetLine("80211g_account_server", "10.0.0.1");
  OnPage(form_.TabShtSecurity);
  // The security server is offered to an Enterprise type only, its
  // accounting to a device that supports it.
  form_.Captured.AccountingSupported = true;
  form_.CBox11gAuthType->SelectByText("WPA-Enterprise");
  form_.CBox11gAuthTypeChange(form_.CBox11gAuthType);
  form_.PageControl1->SetActivePage(form_.TabSecServer);
  Settle();
  TypeOctets(form_.Ed11gAccServer, {"10", "0", "0", "7"});
  Focus(form_.Ed11gRadiusPort);
  EXPECT_EQ(Lines("80211g_account_server"),
            (std::vector<std::string>{"80211g_account_server=10.0.0.7",
                                      "80211g_account_server=10.0.0.7"}));
}

struct ShownCase {
  const char* key;
  const char* value;
  const char* control;
  const char* shown;  // the control's text (a mask edit's displayed text)
};

// One row of each kind of binding, and the rows that share a key or a
// control. A key that stands twice shows the first line's value.
const ShownCase kShownCases[] = {
    {"device_name", "Lobby AP", "EdDeviceName", "Lobby AP"},
    {"80211a_root_mac_set", "00:11:22:AA:BB:CC", "Ed11aRootMac", "00:11:22:AA:BB:CC"},
    {"80211a_rate", "48", "CBox11aRate", "48"},
    {"80211g_tx_power", "half(-3db)", "CBox11bTxPower", "Half(-3dB)"},  // letter case aside
    {"ip", "10.0.0.2", "PanelIP", "10.0.0.2"},
    {"mask", "255.255.0.0", "PanelMask", "255.255.0.0"},
    {"80211a_iapp_status", "Disable", "CBoxLoadBalance", "Disable"},
    {"80211a_iapp_stano", "7", "EdUserLimit", "7"},
    {"auto_diversity", "Enable", "CBoxAutoDiver11g", "Enable"},
    {"80211g_account_port", "1813", "Ed11gAccPort", "1813"},
    {"80211g_account_server", "10.1.1.1", "Ed11gAccServer", "10.1.1.1"},
    {"sntp_daylight_saving ", "Disable", "CBoxDaySave", "Disable"},
    {"log_server_ip", "0.0.0.0", "PSyslogIP", "0.0.0.0"},
};

TEST_F(FormExitTest, AValueLineShowsInItsControl) {
  for (const ShownCase& c : kShownCases) {
    SCOPED_TRACE(c.key);
    SetLine(c.key, c.value);
    TControl* control = form_.FindControl(c.control);
    ASSERT_NE(control, nullptr);
    form_.ShowBoundValue(control);
    if (auto* mask = dynamic_cast<TMaskEdit*>(control)) {
      EXPECT_EQ(mask->EditText(), c.shown);
    } else if (auto* edit = dynamic_cast<TEdit*>(control)) {
      EXPECT_EQ(edit->Text(), c.shown);
    } else if (auto* box = dynamic_cast<TComboBox*>(control)) {
      EXPECT_EQ(box->Text(), c.shown);
    } else if (auto* panel = dynamic_cast<TPanel*>(control)) {
      EXPECT_EQ(panel->Text(), c.shown);
    }
  }
  // The second key of one control does not reach it: the first one's does.
  SetLine("80211g_iapp_stano", "9");
  form_.ShowBoundValue(form_.EdUserLimit);
  EXPECT_EQ(form_.EdUserLimit->Text(), "7");
  // An octet panel's edits take the pieces.
  std::vector<std::string> octets;
  for (TEdit* e : PanelOctets(form_.PanelIP)) octets.push_back(e->Text());
  EXPECT_EQ(octets, (std::vector<std::string>{"10", "0", "0", "2"}));
}

TEST_F(FormExitTest, AShownValueEditedThroughFocusGoesBack) {
  OnPage(form_.TabShtComm);
  form_.ChkIP->SetChecked(true);
  SetLine("ip", "10.0.0.2");
  form_.ShowBoundValue(form_.PanelIP);
  SetLine("device_name", "Lobby");
  form_.ShowBoundValue(form_.EdDeviceName);
  TypeOctets(form_.PanelIP, {"10", "0", "0", "9"});
  Focus(form_.EdDeviceName);
  form_.EdDeviceName->SetSelStart(5);
  Type(form_.EdDeviceName, " 2");
  Focus(form_.EdPublicstream);
  EXPECT_EQ(Line("ip"), "ip=10.0.0.9");
  EXPECT_EQ(Line("device_name"), "device_name=Lobby 2");

  // "0.0.0.0" in the SNTP and syslog panels survives being tabbed through.
  OnPage(form_.TabShtSNTP);
  TypeOctets(form_.PanelSNTPip, {"0"});
  Focus(form_.EdSNTPltime);
  EXPECT_EQ(Line("sntp_server_ip"), "sntp_server_ip=0.0.0.0");
  OnPage(form_.TabShtLog);
  form_.ChkRemoteSyslogStatus->SetChecked(true);
  TypeOctets(form_.PSyslogIP, {"0", "0", "0", "0"});
  Focus(form_.EdtSMTPsender);
  EXPECT_EQ(Line("log_server_ip"), "log_server_ip=0.0.0.0");
  EXPECT_EQ(prompter_.Count(), 0u);
}

TEST(FormPageChange, ClientInfoArmsTimer2AndTicksOnce) {
  RecordingConfigHost host;
  TConfig_KXR_3460 form;
  int ticks = 0;
  bool enabledAtTick = false;
  form.Timer2->OnTimer = [&] {
    ++ticks;
    enabledAtTick = form.Timer2->Enabled();
  };
  form.PageConfig->ChooseByUser(8);
  EXPECT_EQ(form.PageConfig->ActivePage(), form.TabShtClientInfo);
  EXPECT_TRUE(form.Timer2->Enabled());
  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(enabledAtTick);  // the tick sees the timer on: the lists come at once

  form.PageConfig->ChooseByUser(2);
  EXPECT_FALSE(form.Timer2->Enabled());
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(enabledAtTick);

  form.PageConfig->ChooseByUser(8);
  ASSERT_TRUE(form.Timer2->Enabled());
  bool canClose = false;
  form.OnCloseQuery(&form, canClose);
  EXPECT_TRUE(canClose);
  EXPECT_FALSE(form.Timer2->Enabled());

  form.PageConfig->ChooseByUser(8);
  form.Show();
  Settle();
  form.Close();
  EXPECT_FALSE(form.Timer2->Enabled());
}

}  // namespace
