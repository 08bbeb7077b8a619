// The AP mode rule of both radios on the real form (offscreen): per mode the
// remote fields, the site survey box by its flag, the authentication types
// and the one kept, XR, the automatic channel scan ("GB" too), load
// balancing and the Multi-SSID warning; then the remote AP list's Add, Del,
// edit change and list click. Expected values come from the written rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <string>
#include <vector>

#include "RadioTestSupport.h"
#include "configform/KXR_3460.h"
#include "platform/Wait.h"
#include "support/RecordingConfigHost.h"
#include "support/RecordingPrompter.h"
#include "ui/Controls.h"

namespace {

using F = TConfig_KXR_3460;
using namespace radiotest;

// The missing blank after the comma and the blank at the end belong to the expected text, which is
// compared exactly.
const std::string kMssid11a = "If you enable AP Mode,IEEE802.11a MSSID will be disabled! ";
const std::string kMssid11g = "If you enable AP Mode,IEEE802.11g MSSID will be disabled! ";

// The controls of one radio that the AP mode rule touches.
struct Radio {
  TComboBox* mode;
  TComboBox* xr;
  TComboBox* auth;
  TLabel* label;
  TPanel* panel;
  TListBox* list;
  TMaskEdit* edit;
  TMaskEdit* rootMac;
  TEdit* rootSsid;
  TGroupBox* survey;
  TComboBox* scan;
  TButton* add;
  TButton* del;
  // These two point into the form's Captured state, so a test can switch the survey flags that the
  // mode rule reads. They are valid as long as the form lives.
  bool* wdsSurvey;
  bool* survey11;
};

Radio RadioOf(F& f, bool a) {
  CapturedConfigState& s = f.Captured;
  if (a) {
    // The values are matched to Radio's members by position. Several neighbours share a type, for
    // example edit and rootMac or the two flags, so a swapped pair would compile and quietly test
    // the wrong control. The 802.11g list below must keep the same order.
    return {f.CBox11aAPMode,          f.CBox11aXR,
            f.CBox11aAuthType,        f.Label11aAPModeMacAddress,
            f.RemoteAPMacPanel11a,    f.LB11aRemoteAPMac,
            f.Ed11aRemoteAPMac,       f.Ed11aRootMac,
            f.Ed11aRootSSID,          f.GBox11aSiteSurvey,
            f.CBox11aAutoChannelScan, f.Btn11aRemoteAPMacAdd,
            f.Btn11aRemoteAPMacDel,   &s.WdsSiteSurvey11aSupported,
            &s.SiteSurvey11aSupported};
  }
  return {f.CBox11gAPMode,          f.CBox11gXR,
          f.CBox11gAuthType,        f.Label11gAPModeMacAddress,
          f.RemoteAPMacPanel11g,    f.LB11gRemoteAPMac,
          f.Ed11gRemoteAPMac,       f.Ed11gRootMac,
          f.Ed11gRootSSID,          f.GBox11gSiteSurvey,
          f.CBox11gAutoChannelScan, f.Btn11gRemoteAPMacAdd,
          f.Btn11gRemoteAPMacDel,   &s.WdsSiteSurvey11gSupported,
          &s.SiteSurvey11gSupported};
}

class ApModeRules : public ::testing::Test {
 protected:
  // Multi-SSID on for both bands, as a load of such a device leaves it.
  void MultiSsidOnBoth() {
    // With the button for both bands chosen, Multi-SSID covers whichever radio a case changes.
    form.Rboth->SetChecked(true);
    form.ChkMultiSSIDver->SetChecked(true);
  }

  // The prompter and the host come before the form so that they are constructed first and
  // destroyed last.
  RecordingPrompter prompter;
  RecordingConfigHost host;
  F form;
};

TEST_F(ApModeRules, EachModeShowsItsFieldsAndOffersItsAuthenticationTypes) {
  enum Survey { kHidden, kShown };
  // WDS and bridge rows follow wdsSurveyFlag in both directions: PtP Bridge hides a shown survey
  // box when it is off. Repeater and client rows show the box for surveyFlag; with that flag off,
  // the repeater row expects a shown box still shown and the client row a hidden one still hidden.
  // "AP Repeter" is the text of the 802.11a item, and it expects the same as the empty mode, not
  // the same as "AP Repeater".
  const struct {
    bool band11a;
    const char* mode;
    bool wdsSurveyFlag, surveyFlag;
    Survey surveyBefore;
    const char* label;  // nullptr: hidden
    bool panel, listEnabled, rootMac, rootSsid;
    Survey surveyAfter;
    const Items& auth;
    bool xrKept;
    const char* scan;  // "": enabled and kept; else its text, disabled
    bool mssidMessage;
  } cases[] = {
      {true, "WDS with AP", true, false, kHidden, "Remote AP Mac Address", true, true, false, false,
       kShown, kWdsAuth, false, "Disable", true},
      {true, "WDS", false, true, kShown, "Remote AP Mac Address", true, true, false, false, kHidden,
       kWdsAuth, false, "Disable", true},
      {true, "Access Point", true, true, kShown, nullptr, false, false, false, false, kHidden,
       kApAuth, true, "", false},
      {true, "AP Repeter", true, true, kShown, nullptr, false, false, false, false, kHidden,
       kApAuth, false, "Disable", false},
      {false, "PtP Bridge", false, false, kShown, "Remote AP Mac Address", true, true, false, false,
       kHidden, kWdsAuth, false, "Disable", false},
      {false, "PtMP Bridge", true, false, kHidden, "Remote AP Mac Address", true, true, false,
       false, kShown, kWdsAuth, false, "Disable", false},
      {false, "AP Repeater", false, true, kHidden, "Remote AP Mac Address", false, false, true,
       false, kShown, kRepeaterAuth, false, "Disable", false},
      {false, "AP Repeater", true, false, kShown, "Remote AP Mac Address", false, false, true,
       false, kShown, kRepeaterAuth, false, "Disable", false},
      {false, "AP Client", false, true, kHidden, "Remote AP SSID", false, false, false, true,
       kShown, kClientAuth, false, "Disable", false},
      {false, "AP Client", true, false, kHidden, "Remote AP SSID", false, false, false, true,
       kHidden, kClientAuth, false, "Disable", false},
      {false, "", true, true, kShown, nullptr, false, false, false, false, kHidden, kApAuth, false,
       "Disable", false},
      {false, "Access Point", false, false, kShown, nullptr, false, false, false, false, kHidden,
       kApAuth, true, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.band11a ? "11a " : "11g ") + '"' + c.mode + '"');
    // A mode other than "Access Point" takes Multi-SSID off its band, so
    // every case starts with it on both.
    MultiSsidOnBoth();
    const Radio r = RadioOf(form, c.band11a);
    *r.wdsSurvey = c.wdsSurveyFlag;
    *r.survey11 = c.surveyFlag;
    r.survey->SetVisible(c.surveyBefore == kShown);
    // XR and the scan start at "Enable", with the scan box enabled, so that a reset to "Disable"
    // can be told from a value left alone. Select runs no rule, so this preparation does not
    // itself trigger one.
    Select(r.xr, "Enable");
    r.scan->SetEnabled(true);
    Select(r.scan, "Enable");
    // Clearing comes last before the choice, so that messages from the setup or an earlier case do
    // not count.
    prompter.Clear();
    Choose(r.mode, c.mode);

    EXPECT_EQ(r.label->Visible(), c.label != nullptr);
    if (c.label) {
      EXPECT_EQ(r.label->Caption(), c.label);
    }
    EXPECT_EQ(r.panel->Visible(), c.panel);
    EXPECT_EQ(r.list->Enabled(), c.listEnabled);
    EXPECT_EQ(r.rootMac->Visible(), c.rootMac);
    EXPECT_EQ(r.rootMac->Enabled(), c.rootMac);
    EXPECT_EQ(r.rootSsid->Visible(), c.rootSsid);
    EXPECT_EQ(r.rootSsid->Enabled(), c.rootSsid);
    EXPECT_EQ(r.survey->Visible(), c.surveyAfter == kShown);
    EXPECT_EQ(r.auth->Items(), c.auth);
    EXPECT_EQ(r.xr->Text(), c.xrKept ? "Enable" : "Disable");
    if (*c.scan) {
      EXPECT_EQ(r.scan->Text(), c.scan);
      EXPECT_FALSE(r.scan->Enabled());
    } else {
      EXPECT_EQ(r.scan->Text(), "Enable");
      EXPECT_TRUE(r.scan->Enabled());
    }
    // No 802.11g row expects the message, as the modes listed for that radio are not WDS ones. The
    // next test covers its warning by giving the box WDS items.
    const std::vector<std::string> messages =
        c.mssidMessage ? std::vector<std::string>{c.band11a ? kMssid11a : kMssid11g}
                       : std::vector<std::string>{};
    EXPECT_EQ(prompter.Texts(), messages);
  }
}

TEST_F(ApModeRules, TheMultiSsidWarningNeedsTheBandCovered) {
  // Choose looks an item up by its text and fails if it is absent, so the 802.11g box is given the
  // WDS modes first.
  form.CBox11gAPMode->SetItems({"Access Point", "WDS with AP", "WDS"});
  radiotest::ExpectWarningsByCover(
      form, prompter,
      [&] {
        Choose(form.CBox11aAPMode, "WDS with AP");
        // Going back to "Access Point" must be silent: the texts are compared as a whole list, so
        // a second message here would fail the cover.
        Choose(form.CBox11aAPMode, "Access Point");
      },
      [&] {
        Choose(form.CBox11gAPMode, "WDS");
        Choose(form.CBox11gAPMode, "Access Point");
      },
      kMssid11a, kMssid11g);
}

TEST_F(ApModeRules, TheAuthenticationTypeSurvivesByItsDeviceWord) {
  // The lists name the same setting differently: WPA2-Personal is WPA2-PSK for a client, and "Open
  // System/Shared Key" is "Both" for a repeater. A type with no counterpart in the new mode, such
  // as WPA2-Enterprise for a client, falls back to "Open".
  const struct {
    const char* mode;
    const char* before;  // in the access point items
    const char* after;
  } toClass[] = {
      {"AP Client", "WPA2-Personal", "WPA2-PSK"},
      {"AP Client", "WPA-Personal", "WPA-PSK"},
      {"AP Client", "WPA-Auto-Personal", "WPA-Auto-PSK"},
      {"AP Client", "Shared", "Shared"},
      {"AP Client", "WPA2-Enterprise", "Open"},
      {"AP Repeater", "Open System/Shared Key", "Both"},
      {"AP Repeater", "WPA-Personal", "Open"},
      {"PtMP Bridge", "WPA2-Personal", "WPA2-Personal"},
      {"PtP Bridge", "WPA-Auto-Enterprise", "Open"},
  };
  for (const auto& c : toClass) {
    SCOPED_TRACE(std::string(c.mode) + ": " + c.before);
    // Each case starts from an access point because the value in "before" is named as in that
    // mode's list.
    Choose(form.CBox11gAPMode, "Access Point");
    Select(form.CBox11gAuthType, c.before);
    Choose(form.CBox11gAPMode, c.mode);
    EXPECT_EQ(form.CBox11gAuthType->Text(), c.after);
    // And back to an access point.
    const std::string kept = c.after;
    Choose(form.CBox11gAPMode, "Access Point");
    // Only the label is translated back. A type that had fallen to "Open" stays "Open"; the
    // earlier choice is not remembered.
    const std::string back = kept == "WPA2-PSK"       ? "WPA2-Personal"
                             : kept == "WPA-PSK"      ? "WPA-Personal"
                             : kept == "WPA-Auto-PSK" ? "WPA-Auto-Personal"
                             : kept == "Both"         ? "Open System/Shared Key"
                                                      : kept;
    EXPECT_EQ(form.CBox11gAuthType->Text(), back);
  }
}

TEST_F(ApModeRules, CountryGBScansIn11aAccessPointModeAndNeverElse) {
  // Both spellings must work, so the country is compared without regard to case.
  for (const char* country : {"GB", "gb"}) {
    SCOPED_TRACE(country);
    form.Captured.FileCountry = country;
    // The box starts enabled and at "Disable", so the rule has to change both its text and its
    // state to pass.
    form.CBox11aAutoChannelScan->SetEnabled(true);
    Select(form.CBox11aAutoChannelScan, "Disable");
    Choose(form.CBox11aAPMode, "Access Point");
    EXPECT_EQ(form.CBox11aAutoChannelScan->Text(), "Enable");
    EXPECT_FALSE(form.CBox11aAutoChannelScan->Enabled());
    EXPECT_FALSE(form.CBox11aChannel->Enabled()) << "the scan rule ran";
    Choose(form.CBox11aAPMode, "WDS");
    EXPECT_EQ(form.CBox11aAutoChannelScan->Text(), "Disable");
    EXPECT_FALSE(form.CBox11aAutoChannelScan->Enabled());
    // With the scan off the channel can be chosen by hand again, so leaving access point mode must
    // also undo what the scan rule did to the channel box.
    EXPECT_TRUE(form.CBox11aChannel->Enabled());
    // 802.11g follows the plain rule.
    Choose(form.CBox11gAPMode, "Access Point");
    EXPECT_TRUE(form.CBox11gAutoChannelScan->Enabled());
  }
  form.Captured.FileCountry = "us";
  Choose(form.CBox11aAPMode, "Access Point");
  EXPECT_TRUE(form.CBox11aAutoChannelScan->Enabled());
  // The plain rule enables the box but does not touch its text, so the "Disable" set by the last
  // "WDS" choice is still there.
  EXPECT_EQ(form.CBox11aAutoChannelScan->Text(), "Disable");
}

TEST_F(ApModeRules, WdsInEitherRadioTurnsLoadBalancingOff) {
  Choose(form.CBox11aAPMode, "Access Point");
  Choose(form.CBox11gAPMode, "Access Point");
  // The check box comes first because the combo is enabled only while it is checked.
  form.ChkLoadBalance->SetChecked(true);
  Select(form.CBoxLoadBalance, "Enable");
  ASSERT_TRUE(form.CBoxLoadBalance->Enabled());

  Choose(form.CBox11aAPMode, "WDS");
  EXPECT_EQ(form.CBoxLoadBalance->Text(), "Disable");
  EXPECT_FALSE(form.CBoxLoadBalance->Enabled());
  EXPECT_FALSE(form.ChkLoadBalance->Checked());
  EXPECT_FALSE(form.ChkLoadBalance->Enabled());

  // A bridge mode is no "WDS": only the 802.11a mode keeps it off.
  Choose(form.CBox11gAPMode, "PtMP Bridge");
  // The rule looks at both radios: 802.11g changing to a bridge must not release load balancing
  // while 802.11a is still in WDS.
  EXPECT_FALSE(form.ChkLoadBalance->Enabled());
  Choose(form.CBox11aAPMode, "Access Point");
  EXPECT_TRUE(form.ChkLoadBalance->Enabled());
  // Leaving WDS makes the check box available again but does not restore the check it had before,
  // so load balancing stays off until it is switched on again.
  EXPECT_FALSE(form.ChkLoadBalance->Checked());
  EXPECT_FALSE(form.CBoxLoadBalance->Enabled()) << "the combo follows its check box";
  form.ChkLoadBalance->SetChecked(true);
  EXPECT_TRUE(form.CBoxLoadBalance->Enabled());

  form.CBox11gAPMode->SetItems({"Access Point", "WDS with AP", "WDS"});
  // "WDS with AP" counts as WDS as well, and the 802.11g radio alone is enough to switch load
  // balancing off.
  Choose(form.CBox11gAPMode, "WDS with AP");
  EXPECT_FALSE(form.ChkLoadBalance->Enabled());
}

class RemoteAPList : public ApModeRules {
 protected:
  // The 802.11g radio in a WDS-class mode with these entries.
  void ListOf(const std::string& mode, const Items& entries) {
    // The entries go in under "Access Point", so that choosing the mode afterwards is a real
    // change and its rule runs on a list that is already filled.
    Choose(form.CBox11gAPMode, "Access Point");
    form.LB11gRemoteAPMac->SetItems(entries);
    Choose(form.CBox11gAPMode, mode);
  }
  void Add(const std::string& mac) {
    form.Ed11gRemoteAPMac->SetEditText(mac);
    form.Btn11gRemoteAPMacAdd->Click();
  }
  Items List() const { return form.LB11gRemoteAPMac->Items(); }
};

std::string Mac(int n) {
  // The fixed part has 15 characters and %02X adds two for n up to 255, so Mac(7) ends in ":07"
  // and the text with its end mark takes 18 of the 24 bytes.
  char buf[24];
  std::snprintf(buf, sizeof buf, "00:A0:C5:00:00:%02X", n);
  return buf;
}

TEST_F(RemoteAPList, AddTakesWholeNewAddressesUpToTheModesLimit) {
  ListOf("PtMP Bridge", {});
  Add(Mac(1));
  Add(Mac(2));
  EXPECT_EQ(List(), (Items{Mac(1), Mac(2)}));
  EXPECT_EQ(form.LB11gRemoteAPMac->ItemIndex(), 1) << "the new entry is selected";
  EXPECT_EQ(form.Ed11gRemoteAPMac->EditText(), Mac(2)) << "the edit keeps its text";

  // Nothing and no message for a listed address, the empty edit, or text a
  // survey row put in that is no address.
  Add(Mac(1));
  // The mask shows an emptied edit as zeros, so Add sees a complete-looking address and has to
  // refuse it by its value. The ASSERT makes sure that this is the text being tried.
  form.Ed11gRemoteAPMac->SetText("");
  ASSERT_EQ(form.Ed11gRemoteAPMac->EditText(), "00:00:00:00:00:00");
  form.Btn11gRemoteAPMacAdd->Click();
  // This one has the length and colons of an address but Z is no hex digit, so checking the shape
  // alone would let it in.
  Add("ZZ:11:22:33:44:55");
  Add("not a bssid");
  EXPECT_EQ(List(), (Items{Mac(1), Mac(2)}));
  EXPECT_TRUE(prompter.Texts().empty());

  for (int n = 3; n <= 8; ++n) Add(Mac(n));
  ASSERT_EQ(List().size(), 8u);
  // Entries 3 to 8 bring the list to its limit of eight without a message; the ninth is refused
  // with one and the list stays as it was.
  Add(Mac(9));
  EXPECT_EQ(prompter.Texts(),
            (std::vector<std::string>{
                "Only 8 Remote AP MAC addresses is available in WDS or WDS with AP mode!"}));
  EXPECT_EQ(List().size(), 8u);
}

TEST_F(RemoteAPList, PtPBridgeKeepsTheFirstEntryAndRefusesASecond) {
  ListOf("PtMP Bridge", {Mac(1), Mac(2), Mac(3)});
  // The change of mode itself cuts the list to its first entry, before Add is used at all.
  Choose(form.CBox11gAPMode, "PtP Bridge");
  EXPECT_EQ(List(), (Items{Mac(1)}));
  Add(Mac(4));
  EXPECT_EQ(
      prompter.Texts(),
      (std::vector<std::string>{"Only one Remote AP MAC address is available in bridge mode!"}));
  EXPECT_EQ(List(), (Items{Mac(1)}));
  prompter.Clear();
  // The check for a listed address comes before the limit. In the other order, adding the one
  // entry again would bring up the message about the limit.
  Add(Mac(1));
  EXPECT_TRUE(prompter.Texts().empty()) << "a listed address is ignored first";

  form.LB11gRemoteAPMac->SetItems({});
  Add(Mac(4));
  EXPECT_EQ(List(), (Items{Mac(4)}));
}

TEST_F(RemoteAPList, DelEditChangeAndListClick) {
  form.CBox11gAPMode->SetItems({"Access Point", "WDS with AP", "WDS"});
  ListOf("WDS", {Mac(1), Mac(2), Mac(3)});

  // Typing a listed address selects its entry; another selects none.
  form.Ed11gRemoteAPMac->SetEditText(Mac(2));
  EXPECT_EQ(form.LB11gRemoteAPMac->ItemIndex(), 1);
  form.Ed11gRemoteAPMac->SetEditText(Mac(7));
  EXPECT_EQ(form.LB11gRemoteAPMac->ItemIndex(), -1);

  // Del goes by the address in the edit. Mac(7) is not listed, so the list and the edit both stay
  // unchanged.
  form.Btn11gRemoteAPMacDel->Click();
  EXPECT_EQ(List().size(), 3u) << "an unlisted address deletes nothing";
  EXPECT_EQ(form.Ed11gRemoteAPMac->EditText(), Mac(7));
  form.Ed11gRemoteAPMac->SetEditText(Mac(2));
  form.Btn11gRemoteAPMacDel->Click();
  EXPECT_EQ(List(), (Items{Mac(1), Mac(3)}));
  // After a deletion the edit is cleared, which the mask shows as zeros; a Del that finds nothing
  // leaves the text alone.
  EXPECT_EQ(form.Ed11gRemoteAPMac->EditText(), "00:00:00:00:00:00");

  // A click on an entry puts it into the edit.
  form.Show();
  // The click below needs the list laid out on screen, so the form is shown with the list's page
  // active and the pending events are run first.
  form.PageConfig->SetActivePage(form.TabShtAPMode);
  for (int i = 0; i < 20; ++i) ProcessMessages();
  TListBox* list = form.LB11gRemoteAPMac;
  // visualItemRect gives coordinates of the viewport, so the click goes there and not to the list
  // itself. After the deletion, item 1 is Mac(3).
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(form.Ed11gRemoteAPMac->EditText(), Mac(3));
  form.Hide();
}

TEST_F(RemoteAPList, The11aRadioHasItsOwnList) {
  Choose(form.CBox11aAPMode, "WDS with AP");
  form.Ed11aRemoteAPMac->SetEditText(Mac(5));
  form.Btn11aRemoteAPMacAdd->Click();
  EXPECT_EQ(form.LB11aRemoteAPMac->Items(), (Items{Mac(5)}));
  EXPECT_TRUE(List().empty());
  // Add leaves its address in the edit, so Del can find and remove it without typing it again.
  form.Btn11aRemoteAPMacDel->Click();
  EXPECT_TRUE(form.LB11aRemoteAPMac->Items().empty());
}

}  // namespace
