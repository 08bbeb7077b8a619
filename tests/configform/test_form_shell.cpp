// The configuration form right after construction: its binding list, check
// groups, pages and handlers, read on a form that was never shown; and the
// four form modes. Expected values come from the written rules of the form,
// never from its own tables.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <string>
#include <vector>

#include "configform/Handlers.h"
#include "configform/KXR_3460.h"
#include "support/Fixtures.h"
#include "support/RecordingConfigHost.h"
#include "ui/Controls.h"

namespace {

// The expected state of the form is written out as tables, and the tests walk them against a live
// form, finding controls by name and list entries by index. Order is therefore part of the
// expectation: a row inserted in the middle of the binding or group table shifts the comparison of
// the rows after it. The mode table works differently, as each of its rows becomes a test with a
// form of its own. Kind selects the exact class that a bound control must have.
enum class Kind { kEdit, kMaskEdit, kCombo, kPanel };
struct BoundRow {
  // Holds the whole line, "=" included, because a line without a value reads "ip=" and is compared
  // as it stands.
  const char* key;
  const char* control;
  Kind kind;
  // Compared for kEdit rows only; the 0 of the other kinds is a filler and is not checked.
  int maxLength = 0;
};

// The binding table as the form's rules give it, row by row.
// clang-format off
const BoundRow kExpectedBindings[] = {
    {"ip=", "PanelIP", Kind::kPanel},
    {"mask=", "PanelMask", Kind::kPanel},
    {"gateway=", "PanelGateway", Kind::kPanel},
    {"dhcp_client_status=", "CBoxDhcpCliStatus", Kind::kCombo},
    {"device_name=", "EdDeviceName", Kind::kEdit, 42},
    {"11a_11b_connection=", "CBox11a11bConnection", Kind::kCombo},
    {"telnet_timeout=", "CBoxTelnetTimeout", Kind::kCombo},
    {"80211a_iapp_status=", "CBoxLoadBalance", Kind::kCombo},
    {"80211g_iapp_status=", "CBoxLoadBalance", Kind::kCombo},
    {"80211a_iapp_stano=", "EdUserLimit", Kind::kEdit, 2},
    {"80211g_iapp_stano=", "EdUserLimit", Kind::kEdit, 2},
    {"ikcp_status=", "CBoxLinkIntegrity", Kind::kCombo},
    {"80211a_auth_type=", "CBox11aAuthType", Kind::kCombo},
    {"80211a_wep_status=", "CBox11aWepStatus", Kind::kCombo},
    {"80211a_channel=", "CBox11aChannel", Kind::kCombo},
    {"80211a_rate=", "CBox11aRate", Kind::kCombo},
    {"80211a_tx_power=", "CBox11aTxPower", Kind::kCombo},
    {"80211a_ssid=", "Ed11aSSid", Kind::kEdit, 32},
    {"80211a_beacon_interval=", "Ed11aBconInterval", Kind::kEdit, 4},
    {"80211a_dtim=", "Ed11aDtim", Kind::kEdit, 3},
    {"80211a_frag_threshold=", "Ed11aFragThreshold", Kind::kEdit, 4},
    {"80211a_rts_threshold=", "Ed11aRtsThreshold", Kind::kEdit, 4},
    {"80211a_unipkt_sta2sta=", "CBox11aUnipkt_sta2sta", Kind::kCombo},
    {"80211a_broadpkt_ap2sta=", "CBox11aBroadpkt_ap2sta", Kind::kCombo},
    {"80211a_active_key_index=", "CBox11aKeyIdx", Kind::kCombo},
    {"80211a_ssid_suppress=", "CBox11aSSIDSuppress", Kind::kCombo},
    {"80211a_radio_wave=", "CBox11aRadioWave", Kind::kCombo},
    {"80211a_xr=", "CBox11aXR", Kind::kCombo},
    {"80211a_channel_scan=", "CBox11aAutoChannelScan", Kind::kCombo},
    {"80211a_wep_key1=", "Ed11aWepKey1", Kind::kMaskEdit},
    {"80211a_wep_key2=", "Ed11aWepKey2", Kind::kMaskEdit},
    {"80211a_wep_key3=", "Ed11aWepKey3", Kind::kMaskEdit},
    {"80211a_wep_key4=", "Ed11aWepKey4", Kind::kMaskEdit},
    {"80211a_acl_mode=", "CBox11aAclMode", Kind::kCombo},
    {"80211a_ap_mode=", "CBox11aAPMode", Kind::kCombo},
    {"80211a_supera=", "CBox11aSuperA", Kind::kCombo},
    {"80211a_root_mac_set=", "Ed11aRootMac", Kind::kMaskEdit},
    {"80211a_passphrase=", "Ed11aPassPhrase", Kind::kEdit, 63},
    {"80211a_cipher_type=", "CBox11aCipherType", Kind::kCombo},
    {"80211a_group_key_update_interval=", "Ed86cPduLfsYbwLjbjqhf", Kind::kEdit, 7},
    {"80211g_bg_mode=", "CBoxbgMode11g", Kind::kCombo},
    {"80211g_channel=", "CBox11bChannel", Kind::kCombo},
    {"80211g_rate=", "CBox11bRate", Kind::kCombo},
    {"80211g_tx_power=", "CBox11bTxPower", Kind::kCombo},
    {"80211g_ssid=", "Ed11bSSid", Kind::kEdit, 32},
    {"80211g_beacon_interval=", "Ed11bBconInterval", Kind::kEdit, 4},
    {"80211g_dtim=", "Ed11bDtim", Kind::kEdit, 3},
    {"80211g_frag_threshold=", "Ed11bFragThreshold", Kind::kEdit, 4},
    {"80211g_rts_threshold=", "Ed11bRtsThreshold", Kind::kEdit, 4},
    {"80211g_unipkt_sta2sta=", "CBox11bUnipkt_sta2sta", Kind::kCombo},
    {"80211g_broadpkt_ap2sta=", "CBox11bBroadpkt_ap2sta", Kind::kCombo},
    {"80211g_active_key_index=", "CBox11gKeyIdx", Kind::kCombo},
    {"80211g_ssid_suppress=", "CBox11gSSIDSuppress", Kind::kCombo},
    {"80211g_superg=", "CBox11gSuperG", Kind::kCombo},
    {"80211g_radio_wave=", "CBox11gRadioWave", Kind::kCombo},
    {"80211g_xr=", "CBox11gXR", Kind::kCombo},
    {"80211g_channel_scan=", "CBox11gAutoChannelScan", Kind::kCombo},
    {"80211g_auth_type=", "CBox11gAuthType", Kind::kCombo},
    {"80211g_wep_status=", "CBox11gWepStatus", Kind::kCombo},
    {"80211g_wep_key1=", "Ed11gWepKey1", Kind::kMaskEdit},
    {"80211g_wep_key2=", "Ed11gWepKey2", Kind::kMaskEdit},
    {"80211g_wep_key3=", "Ed11gWepKey3", Kind::kMaskEdit},
    {"80211g_wep_key4=", "Ed11gWepKey4", Kind::kMaskEdit},
    {"80211g_acl_mode=", "CBox11bAclMode", Kind::kCombo},
    {"80211g_ap_mode=", "CBox11gAPMode", Kind::kCombo},
    {"80211g_root_mac_set=", "Ed11gRootMac", Kind::kMaskEdit},
    {"80211g_passphrase=", "Ed11gPassPhrase", Kind::kEdit, 63},
    {"80211g_cipher_type=", "CBox11gCipherType", Kind::kCombo},
    {"80211g_group_key_update_interval=", "Ed70bBkpIrqGfjWdoqtub", Kind::kEdit, 7},
    {"80211g_domain_name_server_ip_address=", "Panel11gDNSIP", Kind::kPanel},
    {"80211g_domain_name_server=", "Ed11gDNS", Kind::kEdit, 32},
    {"80211g_radius_server=", "Ed11gRadiusServer", Kind::kPanel},
    {"80211g_radius_port=", "Ed11gRadiusPort", Kind::kEdit, 5},
    {"80211g_radius_secret=", "Ed11gRadiusSecret", Kind::kEdit, 64},
    {"dhcps_status=", "CBoxDHCPSvrControl", Kind::kCombo},
    {"dhcps_dynamic_entry=", "EdDynaPool", Kind::kEdit, 256},
    {"sys_log_sys_level=", "CBoxSystem", Kind::kCombo},
    {"sys_log_wireless_level=", "CBoxWireless", Kind::kCombo},
    {"sys_log_notice_level=", "CBoxNotice", Kind::kCombo},
    {"log_server_ip=", "PSyslogIP", Kind::kPanel},
    {"snmp_status=", "CBoxSNMPStatus", Kind::kCombo},
    {"snmp_public_community=", "EdPublicstream", Kind::kEdit, 10},
    {"snmp_private_community=", "EdPivatestream", Kind::kEdit, 10},
    {"auto_diversity=", "CBoxAutoDiver11a", Kind::kCombo},
    {"auto_diversity=", "CBoxAutoDiver11g", Kind::kCombo},
    {"sntp_server_ip=", "PanelSNTPip", Kind::kPanel},
    {"sntp_daylight_saving =", "CBoxDaySave", Kind::kCombo},
    {"sntp_tzone_idx=", "CBoxSNTPtime", Kind::kCombo},
    {"sntp_local_time=", "EdSNTPltime", Kind::kEdit, 60},
    {"80211a_wmm=", "CBoxWMM11a", Kind::kCombo},
    {"80211g_wmm=", "CBoxWMM11g", Kind::kCombo},
    {"80211g_preamble=", "CBoxpreamble11g", Kind::kCombo},
    {"80211g_account_mode=", "Ed11gAccMode", Kind::kCombo},
    {"80211g_account_server=", "Ed11gMAccServer", Kind::kPanel},
    {"80211g_account_port=", "Ed11gMAccPort", Kind::kEdit, 5},
    {"80211g_account_server=", "Ed11gAccServer", Kind::kPanel},
    {"80211g_account_port=", "Ed11gAccPort", Kind::kEdit, 5},
    {"smtp_server_ip=", "PSMTPserverIP", Kind::kPanel},
    {"smtp_sender=", "EdtSMTPsender", Kind::kEdit, 63},
    {"smtp_recipient=", "EdtSMTPrecipient", Kind::kEdit, 63},
};
// clang-format on

struct Group {
  // The check box that leads the group. The form's own group list holds it as the first entry,
  // ahead of the members.
  const char* box;
  // Named in registration order. A panel is written once here, and Members() adds the controls
  // that sit on it.
  std::vector<const char*> members;
};

// The check groups 1 to 30 as the rules give them.
const Group kExpectedGroups[] = {
    {"Chk11aWireless",
     {"CBox11aRate", "CBox11aTxPower", "Ed11aBconInterval", "Ed11aDtim", "Ed11aFragThreshold",
      "Ed11aRtsThreshold", "CBox11aSSIDSuppress", "CBox11aSuperA", "CBox11aRadioWave"}},
    {"Chk11gWireless",
     {"CBox11bRate", "CBox11bTxPower", "Ed11bBconInterval", "Ed11bDtim", "Ed11bFragThreshold",
      "Ed11bRtsThreshold", "CBox11gSSIDSuppress", "CBox11gSuperG", "CBox11gRadioWave",
      "CBoxbgMode11g", "CBoxWMM11g", "CBoxAutoDiver11g", "CBox11gAutoChannelScan",
      "CBoxpreamble11g"}},
    {"ChkRemoteSyslogStatus", {"PSyslogIP"}},
    {"ChkDHCPSvrControl", {"CBoxDHCPSvrControl"}},
    {"ChkDynaPool",
     {"DynaIP", "EdDynaRange", "DynaSubMask", "DynaGateway", "DynaWins", "DynaDNS",
      "EdDynaDomainName", "EdLeaseTime", "CBoxDynaStatus", "EdDynaPool"}},
    {"ChkStaticPool", {"StaticPoolPanel", "LVStaticPool"}},
    {"ChkDeviceName", {"EdDeviceName"}},
    {"ChkIP", {"PanelIP"}},
    {"CheIPMask", {"PanelMask"}},
    {"CheaSSID", {"Ed11aSSid"}},
    {"ChegSSID", {"Ed11bSSid"}},
    {"CheaChannel", {"CBox11aChannel"}},
    {"ChegChannel", {"CBox11bChannel"}},
    {"ChkGateway", {"PanelGateway"}},
    {"ChkDhcpCliStatus", {"CBoxDhcpCliStatus"}},
    {"Chk11a11bConnection", {"CBox11a11bConnection"}},
    {"ChkLoadBalance", {"CBoxLoadBalance"}},
    {"ChkUserLimit", {"EdUserLimit"}},
    {"ChkLinkIntegrity", {"CBoxLinkIntegrity"}},
    {"Chk11aUnipkt_sta2sta", {"CBox11aUnipkt_sta2sta"}},
    {"Chk11aBroadpkt_ap2sta", {"CBox11aBroadpkt_ap2sta"}},
    {"Chk11aAclMode",
     {"CBox11aAclMode", "Ed11aAclMac", "LB11aAclMac", "Btn11aAclMacAdd", "Btn11aAclMacDel"}},
    {"Chk11aAPMode",
     {"CBox11aAPMode", "Ed11aRemoteAPMac", "LB11aRemoteAPMac", "Btn11aRemoteAPMacAdd",
      "Btn11aRemoteAPMacDel", "Ed11aRootMac"}},
    {"Chk11aWPA", {"Ed11aPassPhrase", "CBox11aCipherType", "Ed86cPduLfsYbwLjbjqhf"}},
    {"Chk11bUnipkt_sta2sta", {"CBox11bUnipkt_sta2sta"}},
    {"Chk11bBroadpkt_ap2sta", {"CBox11bBroadpkt_ap2sta"}},
    {"Chk11bAclMode",
     {"CBox11bAclMode", "Ed11bAclMac", "LB11bAclMac", "Btn11bAclMacAdd", "Btn11bAclMacDel"}},
    {"Chk11gAPMode",
     {"CBox11gAPMode", "Ed11gRemoteAPMac", "LB11gRemoteAPMac", "Btn11gRemoteAPMacAdd",
      "Btn11gRemoteAPMacDel", "Ed11gRootMac"}},
    {"Chk11gWPA", {"Ed11gPassPhrase", "CBox11gCipherType", "Ed70bBkpIrqGfjWdoqtub"}},
    {"ChkSMTPstatus", {"PSMTPserverIP", "EdtSMTPsender", "EdtSMTPrecipient"}},
};

// Every handler the form's rules name.
const char* const kRuleHandlers[] = {
    "BT_ClientClick",
    "BT_LogClearClick",
    "BT_LogClick",
    "Btn11aAclMacAddClick",
    "Btn11aAclMacDelClick",
    "Btn11aRemoteAPMacAddClick",
    "Btn11aRemoteAPMacDelClick",
    "Btn11aSitesurveyClick",
    "Btn11bAclMacAddClick",
    "Btn11bAclMacDelClick",
    "Btn11gRemoteAPMacAddClick",
    "Btn11gRemoteAPMacDelClick",
    "Btn11gSitesurveyClick",
    "BtnAddMSSIDClick",
    "BtnDeleteMSSIDClick",
    "BtnReadConfigClick",
    "BtnRogueAPAddClick",
    "BtnRogueAPDelClick",
    "BtnRogueAPDetectClick",
    "BtnStaticPoolAddClick",
    "BtnStaticPoolDelClick",
    "BtnStaticPoolEditClick",
    "BtnWriteConfigClick",
    "Button1Click",
    "Button2Click",
    "CBox11aAPModeChange",
    "CBox11aAclModeChange",
    "CBox11aAuthTypeChange",
    "CBox11aAutoChannelScanChange",
    "CBox11aKeyIdxChange",
    "CBox11aRadioWaveChange",
    "CBox11aSuperAChange",
    "CBox11aWepKeyAH1Change",
    "CBox11aWepKeyLenChange",
    "CBox11aWepStatusChange",
    "CBox11aXRChange",
    "CBox11bAclModeChange",
    "CBox11bChannelChange",
    "CBox11gAPModeChange",
    "CBox11gAuthTypeChange",
    "CBox11gAutoChannelScanChange",
    "CBox11gKeyIdxChange",
    "CBox11gRadioWaveChange",
    "CBox11gSuperGChange",
    "CBox11gWepKeyAH1Change",
    "CBox11gWepKeyLenChange",
    "CBox11gWepStatusChange",
    "CBox11gXRChange",
    "CBoxAutoDiver11aChange",
    "CBoxAutoDiver11gChange",
    "CBoxBandChange",
    "CBoxDHCPSvrControlChange",
    "CBoxDhcpCliStatusChange",
    "CBoxKeyIndexChange",
    "CBoxKeySizeChange",
    "CBoxKeyTypeChange",
    "CBoxLoadBalanceChange",
    "CBoxMIndexChange",
    "CBoxMSecruChange",
    "CBoxSNMPStatusChange",
    "CBoxSNTPtimeChange",
    "CBoxSNTPtimetoUserChange",
    "CBoxSecurityChange",
    "CBoxbgMode11gChange",
    "Chk11aAuthTypeClick",
    "Chk11aRemoteAPMacMouseUp",
    "Chk11aWirelessMouseUp",
    "Chk11gAuthTypeClick",
    "Chk11gRemoteAPMacMouseUp",
    "Chk11gWirelessMouseUp",
    "ChkConsoleStatusClick",
    "ChkMultiSSIDClick",
    "ChkMultiSSIDverClick",
    "ChkVLANStateClick",
    "ConfigButtonsBtnExitClick",
    "ConfigButtonsBtnOpenConfigClick",
    "ConfigButtonsBtnSaveConfigClick",
    "DynaPollExit",
    "Ed11aAclMacChange",
    "Ed11aRemoteAPMacChange",
    "Ed11aSSidExit",
    "Ed11aWepKey1Change",
    "Ed11aWepKey1toUserExit",
    "Ed11aWepKey1toUserKeyPress",
    "Ed11bAclMacChange",
    "Ed11bSSidExit",
    "Ed11gAccModeChange",
    "Ed11gAccPortExit",
    "Ed11gMGrpKeyUpdIntevalExit",
    "Ed11gMRadiusPortExit",
    "Ed11gRadiusSecretExit",
    "Ed11gRemoteAPMacChange",
    "Ed11gWepKey1Change",
    "Ed11gWepKey1toUserExit",
    "Ed11gWepKey1toUserKeyPress",
    "EdBconIntervalExit",
    "EdDtimExit",
    "EdDynaRangeEnter",
    "EdGroupIDExit",
    "EdGrpKeyUpdIntevalExit",
    "EdLeaseTimeEnter",
    "EdPassPhraseExit",
    "EdRadiusPortExit",
    "EdSSIDChange",
    "EdSSIDExit",
    "EdThresholdExit",
    "EdUserLimitExit",
    "EdWepKeyChange",
    "EdWepKeyExit",
    "EdWepKeytoUserExit",
    "EdWepKeytoUserKeyPress",
    "LB11aAclMacClick",
    "LB11aRemoteAPMacClick",
    "LB11bAclMacClick",
    "LB11gRemoteAPMacClick",
    "LVMultiSSIDSelectItem",
    "LVRogueAPListExit",
    "LVSiteSurvey11aSelectItem",
    "LVSiteSurvey11gSelectItem",
    "R11aClick",
    "R11gClick",
    "RBtnAPBssClick",
    "RBtnAPHocClick",
    "RBtnBothClick",
    "RbothClick",
    "Timer2Timer",
    "FormCreate",
    "PageConfigChange",
};

// Builds a new form for each test and looks controls up by their name, so that the tables above
// can stay plain text.
class FormShellTest : public ::testing::Test {
 protected:
  TControl* Control(const std::string& name) {
    TControl* c = form_.FindControl(name);
    // A function that returns a value cannot use ASSERT_NE, so an unknown name records a failure
    // and null goes back to the caller.
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // Control() does the lookup and this adds the class check. A dynamic_cast of null gives null, so
  // an unknown name is reported twice, once by each function, while a control of another class is
  // reported only here.
  template <class T>
  T* As(const std::string& name) {
    auto* c = dynamic_cast<T*>(Control(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // A group box's members with their own child controls (panels).
  std::vector<TControl*> Members(const Group& g) {
    std::vector<TControl*> out;
    for (const char* name : g.members) {
      TControl* c = Control(name);
      out.push_back(c);
      // The comparison is exact: a plain TPanel is expanded, whereas a class derived from TPanel
      // would count as a single member. Only direct children are taken, in the order in which Qt
      // lists them.
      if (typeid(*c) != typeid(TPanel)) continue;
      for (QObject* child : c->Widget()->children()) {
        // children() also returns objects that are not widgets, such as layouts, and the cast
        // drops these.
        if (auto* w = qobject_cast<QWidget*>(child)) {
          // A widget may belong to no control, which gives null, or to the panel itself, which is
          // already in the list. Both are passed over so that each entry stands for a further
          // control.
          if (TControl* inner = TControl::Of(w); inner && inner != c) out.push_back(inner);
        }
      }
    }
    return out;
  }

  // Declared before the form so that it exists during the form's construction and is destroyed
  // after it.
  RecordingConfigHost host_;
  TConfig_KXR_3460 form_;
};

TEST_F(FormShellTest, BindingListHoldsTheHundredRowsInOrder) {
  // Must stop the test on a mismatch, since the loop below reads 100 entries of both the list and
  // the table.
  ASSERT_EQ(form_.BindingList->Count(), 100);
  for (int i = 0; i < 100; ++i) {
    const BoundRow& row = kExpectedBindings[i];
    // Counts from 1, so "row 5 device_name=" in a failure is the fifth line of kExpectedBindings.
    SCOPED_TRACE(std::string("row ") + std::to_string(i + 1) + " " + row.key);
    EXPECT_EQ(form_.BindingList->Strings(i), row.key);  // no value before a load
    TControl* object = form_.BindingList->Objects(i);
    // Asserted because the next lines and the switch dereference the object.
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Name(), row.control);
    // The bound control has to belong to this very form, not merely carry the right name.
    EXPECT_EQ(object->OwnerForm(), &form_);
    switch (row.kind) {
      case Kind::kEdit:
        // typeid demands TEdit itself, where a dynamic_cast would also accept a derived class. It
        // is an assertion because the static_cast below relies on it.
        ASSERT_EQ(typeid(*object), typeid(TEdit));
        EXPECT_EQ(static_cast<TEdit*>(object)->MaxLength(), row.maxLength);
        break;
      case Kind::kMaskEdit:
        EXPECT_EQ(typeid(*object), typeid(TMaskEdit));
        break;
      case Kind::kCombo:
        ASSERT_EQ(typeid(*object), typeid(TComboBox));
        // The drop-down list style lets the user choose an item but not type free text into a
        // bound combo box.
        EXPECT_EQ(static_cast<TComboBox*>(object)->Style(), csDropDownList);
        break;
      case Kind::kPanel:
        ASSERT_EQ(typeid(*object), typeid(TPanel));
        // An address panel stands for four numbers, so it needs four edits. The size alone does
        // not show that each entry was found, which is why the next line looks for null.
        EXPECT_EQ(PanelOctets(static_cast<TPanel*>(object)).size(), 4u);
        for (TEdit* octet : PanelOctets(static_cast<TPanel*>(object))) EXPECT_NE(octet, nullptr);
        break;
    }
  }
  // Three keys stand twice, each time for another control.
  auto lines = [&](const std::string& key) {
    std::vector<std::string> controls;
    for (int i = 0; i < form_.BindingList->Count(); ++i) {
      // Names() gives the part before "=", so the sign is added back before the comparison:
      // "auto_diversity" + "=" matches "auto_diversity=". The + binds tighter than the ==.
      if (form_.BindingList->Names(i) + "=" == key) {
        controls.push_back(form_.BindingList->Objects(i)->Name());
      }
    }
    return controls;
  };
  // The order within each pair is checked as well, because a lookup by name that stops at the
  // first line reaches the first of the two controls. The load-balance box is the reverse case,
  // one control under two keys, and is covered by the row table.
  EXPECT_EQ(lines("auto_diversity="),
            (std::vector<std::string>{"CBoxAutoDiver11a", "CBoxAutoDiver11g"}));
  EXPECT_EQ(lines("80211g_account_server="),
            (std::vector<std::string>{"Ed11gMAccServer", "Ed11gAccServer"}));
  EXPECT_EQ(lines("80211g_account_port="),
            (std::vector<std::string>{"Ed11gMAccPort", "Ed11gAccPort"}));
}

TEST_F(FormShellTest, CheckGroupsInRegistrationOrder) {
  // Asserted for the same reason as the binding count: the loop reads 30 groups by index.
  ASSERT_EQ(form_.CheckGroups->Count(), 30);
  for (int n = 0; n < 30; ++n) {
    const Group& g = kExpectedGroups[n];
    SCOPED_TRACE(std::string("group ") + std::to_string(n + 1) + " " + g.box);
    // The expected group is flat: the box, then each member, with a panel followed by the controls
    // on it. For ChkIP that is ChkIP, PanelIP and then the panel's own controls.
    std::vector<TControl*> want{Control(g.box)};
    for (TControl* c : Members(g)) want.push_back(c);
    // Compares the pointers one by one, so a missing, additional or swapped member fails.
    EXPECT_EQ(form_.CheckGroups->Group(n), want);
  }
}

TEST_F(FormShellTest, StateRightAfterCreation) {
  EXPECT_FALSE(form_.isVisible());
  // Groups 1 to 29 are checked with their visible members enabled, except
  // the invisible link-integrity box, which check-all passes over, the IP
  // address box, which creation unchecks last, and the WPA boxes, which the
  // authentication rules of the refresh uncheck while no type is chosen.
  for (int n = 0; n < 29; ++n) {
    // The loop ends at index 28. Index 29 is ChkSMTPstatus, which starts unchecked and is tested
    // on its own further down.
    const Group& g = kExpectedGroups[n];
    const std::string box = g.box;
    // Four boxes are left out, so 25 of the 29 are tested here. The link-integrity and IP boxes
    // are asserted as unchecked below; the two WPA boxes are only skipped.
    if (box == "ChkLinkIntegrity" || box == "ChkIP" || box == "Chk11aWPA" || box == "Chk11gWPA") {
      continue;
    }
    SCOPED_TRACE(box);
    EXPECT_TRUE(As<TCheckBox>(box)->Checked());
  }
  // Groups whose members no rule of the refresh after creation touches.
  for (const char* box :
       {"ChkRemoteSyslogStatus", "ChkDHCPSvrControl", "ChkDynaPool", "ChkStaticPool",
        "ChkDeviceName", "CheIPMask", "CheaSSID", "ChegSSID", "ChkGateway", "Chk11a11bConnection",
        "Chk11aUnipkt_sta2sta", "Chk11aBroadpkt_ap2sta", "Chk11bUnipkt_sta2sta",
        "Chk11bBroadpkt_ap2sta"}) {
    // Each name in the list has to occur in kExpectedGroups, as the result of the search is
    // dereferenced directly. The std::string makes the comparison one of characters and not of
    // addresses.
    const Group& g = *std::find_if(std::begin(kExpectedGroups), std::end(kExpectedGroups),
                                   [&](const Group& x) { return std::string(x.box) == box; });
    // Members() includes the controls inside a panel, so an address panel passes only if its octet
    // edits are enabled too.
    for (TControl* member : Members(g))
      EXPECT_TRUE(member->Enabled()) << box << " " << member->Name();
  }
  EXPECT_FALSE(As<TCheckBox>("ChkLinkIntegrity")->Checked());
  EXPECT_FALSE(form_.ChkIP->Checked());
  EXPECT_FALSE(form_.PanelIP->Enabled());
  // The panel and its edits are separate members of the group, so each edit has to be switched off
  // as well.
  for (TEdit* octet : PanelOctets(form_.PanelIP)) EXPECT_FALSE(octet->Enabled());
  // "SMTP" keeps its design state while its members stay enabled.
  EXPECT_FALSE(form_.ChkSMTPstatus->Checked());
  // Here the box and its members disagree: the box is unchecked, yet the panel and both edits are
  // enabled. A change that applies the group rule to this box at creation would fail here.
  for (const char* name : {"PSMTPserverIP", "EdtSMTPsender", "EdtSMTPrecipient"}) {
    EXPECT_TRUE(Control(name)->Enabled()) << name;
  }
  EXPECT_FALSE(form_.ChkMultiSSIDver->Checked());

  // Pages: "General" active; three tabs hidden, the page indexes kept.
  const std::vector<std::string> pages = {
      "General",     "View File",   "Wireless",    "Security", "Filters", "AP Mode", "DHCP Server",
      "TabShtConst", "Client Info", "Site Survey", "Rogue AP", "Log",     "SNTP",    "Multi-SSID"};
  // Asserted because the loop indexes pages by the form's own page count.
  ASSERT_EQ(form_.PageConfig->PageCount(), static_cast<int>(pages.size()));
  for (int i = 0; i < form_.PageConfig->PageCount(); ++i) {
    EXPECT_EQ(form_.PageConfig->Page(i)->Caption(), pages[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(form_.PageConfig->ActivePage(), form_.TabShtComm);
  // Hidden tabs still take up an index. Counting only the visible pages, "Client Info" would be
  // number 6, since "View File" and "TabShtConst" stand before it; code that selects page 8
  // depends on the full count.
  EXPECT_EQ(form_.PageConfig->Page(8), form_.TabShtClientInfo);
  for (TTabSheet* hidden : {form_.TabShtConst, form_.TabFileView, form_.TabShtSiteSurvey}) {
    EXPECT_FALSE(hidden->TabVisible()) << hidden->Name();
  }
  EXPECT_TRUE(form_.TabShtClientInfo->TabVisible());

  // Window design, timer and the Multi-SSID editor's start.
  EXPECT_EQ(form_.Caption(), "KXR-3460AP");
  EXPECT_EQ(form_.InXRChange, 0);
  // The timer is off as long as the page that needs it has not been chosen.
  EXPECT_FALSE(form_.Timer2->Enabled());
  EXPECT_EQ(form_.Timer2->Interval(), 20000);
  EXPECT_EQ(form_.CBoxEthernet->Text(), "LAN1");
  EXPECT_EQ(form_.CBoxMIndex->Text(), "Primary SSID");
  EXPECT_EQ(form_.CBoxMSecru->Text(), "None");
  EXPECT_EQ(form_.CBoxKeyType->Text(), "HEX");
  EXPECT_EQ(form_.CBoxKeySize->Text(), "64");
  EXPECT_EQ(form_.CBoxKeyIndex->Text(), "1");
  EXPECT_EQ(PanelOctets(form_.Ed11gMRadiusServer).size(), 4u);
  EXPECT_EQ(form_.PanelSNTPip->Text(), "0.0.0.0");
  // The text has to match to the character: it starts with a space, and the escaped quotes are two
  // real quote characters around nothing. The 60 in the middle is the same value that EdLeaseTime
  // shows on the next line.
  EXPECT_EQ(form_.EdDynaPool->Text(), " 0.0.0.0 0.0.0.0 0.0.0.0 0 60 0.0.0.0 0.0.0.0 \"\" disable");
  EXPECT_EQ(form_.EdLeaseTime->Text(), "60");
  // The six MAC edits read all zeros before anything is typed.
  for (TMaskEdit* mac : {form_.Ed11aAclMac, form_.Ed11bAclMac, form_.Ed11aRemoteAPMac,
                         form_.Ed11gRemoteAPMac, form_.Ed11aRootMac, form_.Ed11gRootMac}) {
    EXPECT_EQ(mac->EditText(), "00:00:00:00:00:00") << mac->Name();
  }
  // The Open and Save dialogs.
  EXPECT_EQ(form_.OpenDialog.Title, "Open configurations file");
  EXPECT_EQ(form_.SaveDialog.Title, "Save configurations file");
  EXPECT_EQ(form_.OpenDialog.Filter, "*.*");
  // With Cancel set, the Escape key acts as a click on this button, and the modal result then
  // reports the dialog as cancelled.
  EXPECT_TRUE(form_.BtnExit->Cancel);
  EXPECT_EQ(form_.BtnExit->ModalResult, mrCancel);
}

TEST_F(FormShellTest, EveryRuleHandlerResolvesByName) {
  for (const char* name : kRuleHandlers) EXPECT_NE(FindFormHandler(name), nullptr) << name;
  // An unknown name is answered with null and not with an exception, which is what gives the null
  // checks in the loop above their meaning.
  EXPECT_EQ(FindFormHandler("NoSuchHandler"), nullptr);
  std::span<const FormHandler> all = FormHandlers();
  // Sorted by name is the order that a binary search by name needs. The comparison is by character
  // code, so capitals come before small letters: "BT_LogClick" stands before
  // "Btn11aAclMacAddClick". Equal neighbours would pass this check.
  EXPECT_TRUE(std::is_sorted(
      all.begin(), all.end(),
      [](const FormHandler& a, const FormHandler& b) { return std::string(a.name) < b.name; }));
  for (const FormHandler& h : all) {
    // Each comparison counts as 0 or 1, so the sum is the number of callbacks that are set.
    // Exactly one must be: 0 would be a name without a handler, and 2 would leave open which
    // signature applies.
    const int shapes = (h.onSender != nullptr) + (h.onKey != nullptr) + (h.onSelect != nullptr);
    EXPECT_EQ(shapes, 1) << h.name;
  }
}

TEST_F(FormShellTest, KeyFieldsCarryTheirSlotInTheirTag) {
  // Control names are put together from band, field and slot, for example "CBox" + "11a" +
  // "WepKeyLen" + "1". Two bands with four slots each give eight rounds.
  for (const char* band : {"11a", "11g"}) {
    for (int n = 1; n <= 4; ++n) {
      const std::string slot = std::to_string(n);
      // kRuleHandlers has a single CBox11aWepKeyLenChange for four such boxes, and the tag tells
      // the boxes apart by number. It runs from 1 to 4, so it is not an index that starts at zero.
      EXPECT_EQ(Control(std::string("CBox") + band + "WepKeyLen" + slot)->Tag, n);
      EXPECT_EQ(Control(std::string("CBox") + band + "WepKeyAH" + slot)->Tag, n);
      // The edit with the suffix "toUser" shows stars in place of the key that is typed.
      EXPECT_EQ(As<TEdit>(std::string("Ed") + band + "WepKey" + slot + "toUser")->PasswordChar(),
                '*');
    }
  }
}

// The order of the steps matters: the file is written and the host's folder set before the form is
// constructed, because the captions are already replaced when the constructor returns. The section
// carries the form's name and each key has the shape control.Caption.
TEST(FormShellTexts, FormTextsComeFromTheProgramFolder) {
  TempDir dir;
  WriteText(dir.File("system.ini"),
            "[Config_KXR_3460]\r\nBtnExit.Caption=Quit\r\nTabShtLog.Caption=System Log\r\n");
  RecordingConfigHost host;
  host.exeDir = dir.Path();
  TConfig_KXR_3460 form;
  EXPECT_EQ(form.BtnExit->Caption(), "Quit");
  EXPECT_EQ(form.TabShtLog->Caption(), "System Log");
  // The file has no line for this button, so a partial file changes only the captions that it
  // lists.
  EXPECT_EQ(form.BtnWriteConfig->Caption(), "Apply");  // no key: the design text
}

// One row is one test: the modes to apply, then the state that the form must show after the last
// of them.
struct ModeCase {
  const char* name;
  // Pointers to member functions, called in this order on the same form. Two entries show what the
  // first mode leaves behind for the second.
  std::vector<void (TConfig_KXR_3460::*)()> modes;
  const char* caption;
  // Whether BtnWriteConfig, BtnReadConfig and BtnOpenConfig are visible, in that order.
  bool apply, refresh, open;
  // Enabled and checked states of ChkDeviceName, ChkIP, CheIPMask.
  bool nameEnabled, nameChecked, ipEnabled, ipChecked, maskEnabled, maskChecked;
};

using F = TConfig_KXR_3460;

// The booleans follow the field order of ModeCase. Compare OneDevice with SeveralThenOne: after
// the detour the name box is enabled again but stays unchecked (true, false), and the mask box
// stays disabled (false, true), so the end state depends on the path. SeveralThenEdit, in
// contrast, enables the mask box again and ends with true, true.
const ModeCase kModeCases[] = {
    {"OneDevice",
     {&F::ShowAsDeviceConfiguration},
     "Device Configuration",
     true,
     true,
     true,
     true,
     true,
     true,
     false,
     true,
     true},
    {"SeveralDevices",
     {&F::ShowAsMultipleDeviceConfiguration},
     "Mutilple Device Configuration",
     true,
     false,
     true,
     false,
     false,
     false,
     false,
     false,
     true},
    {"SeveralThenOne",
     {&F::ShowAsMultipleDeviceConfiguration, &F::ShowAsDeviceConfiguration},
     "Device Configuration",
     true,
     true,
     true,
     true,
     false,
     true,
     false,
     false,
     true},
    {"Read",
     {&F::ShowAsReadConfigurations},
     "Read Configurations",
     false,
     true,
     false,
     true,
     true,
     true,
     false,
     true,
     true},
    {"SeveralThenEdit",
     {&F::ShowAsMultipleDeviceConfiguration, &F::ShowAsEditConfigurations},
     "Edit Configurations",
     false,
     false,
     true,
     true,
     false,
     true,
     false,
     true,
     true},
};

// Has no members: each case builds its own form in the test body, so nothing carries over from one
// row to the next.
class FormModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(FormModes, CaptionButtonsAndBoxes) {
  const ModeCase& c = GetParam();
  TConfig_KXR_3460 form;
  // These two pin the starting point. Without them, a box that was disabled or unchecked from the
  // outset could pass for the effect of a mode.
  ASSERT_TRUE(form.ChkIP->Enabled());
  ASSERT_TRUE(form.CheIPMask->Checked());
  // An IP address checked by the user before the form is put into a mode.
  for (auto mode : c.modes) (form.*mode)();
  EXPECT_EQ(form.Caption(), c.caption);
  EXPECT_EQ(form.BtnWriteConfig->Visible(), c.apply);
  EXPECT_EQ(form.BtnReadConfig->Visible(), c.refresh);
  EXPECT_EQ(form.BtnOpenConfig->Visible(), c.open);
  // These four buttons have no column in the table because no mode hides them.
  for (TButton* always : {form.BtnSaveConfig, form.Button1, form.Button2, form.BtnExit}) {
    EXPECT_TRUE(always->Visible()) << always->Name();
  }
  EXPECT_EQ(form.ChkDeviceName->Enabled(), c.nameEnabled);
  EXPECT_EQ(form.ChkDeviceName->Checked(), c.nameChecked);
  // Compared with the checked state and not with the enabled state of the box. Where several
  // devices are configured both are false, but after SeveralThenOne the box is enabled while the
  // edit is not.
  EXPECT_EQ(form.EdDeviceName->Enabled(), c.nameChecked);  // the group follows the box
  EXPECT_EQ(form.ChkIP->Enabled(), c.ipEnabled);
  EXPECT_EQ(form.ChkIP->Checked(), c.ipChecked);
  EXPECT_EQ(form.PanelIP->Enabled(), c.ipChecked);
  EXPECT_EQ(form.CheIPMask->Enabled(), c.maskEnabled);
  EXPECT_EQ(form.CheIPMask->Checked(), c.maskChecked);
  // The case of several devices shows the difference the other way round: the mask box is disabled
  // but still checked, so its panel remains enabled and a mask can be entered, although the user
  // cannot switch the box.
  EXPECT_EQ(form.PanelMask->Enabled(), c.maskChecked);
}

// The second argument builds the end of the test name from the row, as in
// "Sequences/FormModes.CaptionButtonsAndBoxes/Read". Googletest requires these names to be unique
// and free of spaces, so a new row needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(Sequences, FormModes, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormModesIp, SeveralDevicesUncheckAnIpAddressTheUserChecked) {
  TConfig_KXR_3460 form;
  // Setting the box from code has to run the group rule as a click would, which the assertion on
  // the panel confirms. Creation leaves this box unchecked, so the table above cannot cover a box
  // that is checked when the mode begins.
  form.ChkIP->SetChecked(true);
  ASSERT_TRUE(form.PanelIP->Enabled());
  // Clearing the box must also take the panel and its four edits along, not only change the mark.
  form.ShowAsMultipleDeviceConfiguration();
  EXPECT_FALSE(form.ChkIP->Checked());
  EXPECT_FALSE(form.PanelIP->Enabled());
  for (TEdit* octet : PanelOctets(form.PanelIP)) EXPECT_FALSE(octet->Enabled());
  // Going back to one device returns the box to the user but does not restore the earlier check
  // mark, so the address stays locked until the box is checked again.
  form.ShowAsDeviceConfiguration();
  EXPECT_TRUE(form.ChkIP->Enabled());
  EXPECT_FALSE(form.ChkIP->Checked());
  EXPECT_FALSE(form.PanelIP->Enabled());
}

}  // namespace
