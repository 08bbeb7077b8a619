// The channel and radio mode rules of the Wireless page on the real form
// (offscreen): the 802.11g channels by country and device list under each
// Super G choice, the 802.11a channels by AP mode and Super A choice, B/G
// mode, XR, the channel and auto channel scan rules, the Super mode warning,
// the "Wireless setting" mouse-up against a keyboard toggle, antenna
// diversity and the field checks on leaving an edit. The unit state is set
// as a load leaves it; expected values come from the written rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "RadioTestSupport.h"
#include "config/DeviceRows.h"
#include "configform/KXR_3460.h"
#include "platform/Wait.h"
#include "support/RecordingConfigHost.h"
#include "support/RecordingPrompter.h"
#include "ui/Controls.h"

namespace {

using radiotest::Choose;
using radiotest::Items;
using radiotest::Select;

// The order matters in these lists, since the tests compare a box's items with them as a whole. 1
// to 13 is what "eu" gives and 1 to 11 what "us" gives when the device sends no list of its own.
const Items k1To13 = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"};
const Items k1To11 = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
// Holds every entry of kRates11b, so a rate chosen under "11b only" can survive the return to an
// 802.11g mode. The reverse fails for a rate such as 54, which then becomes "Auto".
const Items kRates11g = {"Auto", "1",  "2",  "5.5", "6",  "9", "11",
                         "12",   "18", "24", "36",  "48", "54"};
const Items kRates11b = {"Auto", "1", "2", "5.5", "11"};

// Each test gets a new form, but CurrentCountryId lives outside the form and outlasts it. It is
// therefore cleared on both sides of a test, so that one test's country can't pick another's
// channels.
class WirelessRules : public ::testing::Test {
 protected:
  void SetUp() override { CurrentCountryId = ""; }
  void TearDown() override { CurrentCountryId = ""; }

  // What a load leaves: the device's lists, the 802.11g items to compute.
  void Loaded(const std::string& country, const std::string& list11g) {
    CurrentCountryId = country;
    form.Captured.ChannelList11g = list11g;
    // Emptying this text is what lets the next Super G change compute the channel items again. If
    // it were left filled, a test would go on seeing the items of an earlier country or device
    // list.
    form.Captured.ChannelListText11g.clear();
  }

  // The prompter and the host are declared before the form, so they exist when it is constructed
  // and are still there while it is destroyed. Keep this order.
  RecordingPrompter prompter;
  RecordingConfigHost host;
  TConfig_KXR_3460 form;
};

// Every row puts channel, rate and XR into a known state, makes one Super G choice and reads all
// three back. Example: with "eu", channel 11 and dynamic turbo, the items become 1 to 13, the
// channel moves to 6, the rate goes to a disabled "Auto" and XR goes to "Disable".
TEST_F(WirelessRules, SuperGChannelsByCountryAndDeviceList) {
  const struct {
    const char* name;
    const char* country;
    const char* list11g;  // the device's 80211g_channellist
    const char* superG;   // "" selects nothing
    const char* channelBefore;
    // A device list is split at commas and blanks and its empty pieces are dropped, so "1,,6,
    // ,11," gives 1, 6, 11. With no device list the country decides, in either letter case, and a
    // country without a list, here "jp", gives no items at all.
    Items items;
    // The old channel stays if the new items have it; otherwise the first item is taken, so 13
    // becomes 1 under "us". Turbo asks for 6 and also falls back to the first item: the list "1
    // 11" gives 1. With no Super G choice the items are filled but none is selected.
    const char* channel;
    const char* rate;
    bool rateEnabled;
    const char* xr;
  } cases[] = {
      {"eu plain", "eu", "", "Disable", "11", k1To13, "11", "54", true, "Enable"},
      {"us plain, 13 gone", "us", "", "Disable", "13", k1To11, "1", "54", true, "Enable"},
      {"EU in capitals", "EU", "", "Disable", "12", k1To13, "12", "54", true, "Enable"},
      {"an unlisted code", "jp", "", "Disable", "11", {}, "", "54", true, "Enable"},
      {"the device's list wins",
       "eu",
       "1,6 11",
       "Disable",
       "6",
       {"1", "6", "11"},
       "6",
       "54",
       true,
       "Enable"},
      {"empty pieces dropped",
       "us",
       "1,,6, ,11,",
       "Disable",
       "11",
       {"1", "6", "11"},
       "11",
       "54",
       true,
       "Enable"},
      {"dynamic turbo on 11", "eu", "", "Super G with Dynamic Turbo", "11", k1To13, "6", "Auto",
       false, "Disable"},
      {"static turbo on 3", "us", "", "Super G with Static Turbo", "3", k1To11, "6", "Auto", false,
       "Disable"},
      {"turbo without channel 6",
       "eu",
       "1 11",
       "Super G with Static Turbo",
       "11",
       {"1", "11"},
       "1",
       "Auto",
       false,
       "Disable"},
      {"without turbo keeps 11", "eu", "", "Super G without Turbo", "11", k1To13, "11", "Auto",
       false, "Disable"},
      {"no Super G choice", "eu", "", "", "11", k1To13, "", "54", true, "Disable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded(c.country, c.list11g);
    // The row before may have left a shorter list or none, so the full list is put back first;
    // otherwise a starting channel such as 13 would not be there to select.
    form.CBox11bChannel->SetItems(k1To13);
    Select(form.CBox11bChannel, c.channelBefore);
    // A Super G row leaves the rate disabled at "Auto". Without this reset, the next plain row
    // would fail its check for an enabled 54.
    form.CBox11bRate->SetEnabled(true);
    Select(form.CBox11bRate, "54");
    Select(form.CBox11gXR, "Enable");
    if (*c.superG) {
      Choose(form.CBox11gSuperG, c.superG);
    } else {
      // Choose needs an item's text, so the case of no selection sets the index to -1 and calls
      // the handler directly.
      form.CBox11gSuperG->SetItemIndex(-1);
      form.CBox11gSuperGChange(form.CBox11gSuperG);
    }
    EXPECT_EQ(form.CBox11bChannel->Items(), c.items);
    EXPECT_EQ(form.CBox11bChannel->Text(), c.channel);
    EXPECT_EQ(form.CBox11bRate->Text(), c.rate);
    EXPECT_EQ(form.CBox11bRate->Enabled(), c.rateEnabled);
    EXPECT_EQ(form.CBox11gXR->Text(), c.xr);
    EXPECT_TRUE(prompter.Texts().empty());
  }
}

// The items are computed once per load and then kept. The country is changed to "us" behind the
// form's back, and the 13 "eu" channels stay until Loaded empties the stored text.
TEST_F(WirelessRules, TheChannelItemsOfALoadAreChosenOnce) {
  Loaded("eu", "");
  Choose(form.CBox11gSuperG, "Disable");
  EXPECT_EQ(form.CBox11bChannel->Items(), k1To13);
  CurrentCountryId = "us";
  Choose(form.CBox11gSuperG, "Disable");
  EXPECT_EQ(form.CBox11bChannel->Items(), k1To13) << "until the next load empties them";
  Loaded("us", "");
  Choose(form.CBox11gSuperG, "Disable");
  EXPECT_EQ(form.CBox11bChannel->Items(), k1To11);
}

// Turbo works on channel 6 only, so the two boxes influence each other: choosing turbo moves the
// channel to 6, and choosing another channel drops turbo to "Super G without Turbo" instead of
// being undone.
TEST_F(WirelessRules, ChoosingAnotherChannelLeavesTheTurboMode) {
  Loaded("eu", "");
  form.CBox11bChannel->SetItems(k1To13);
  Select(form.CBox11bChannel, "11");
  Choose(form.CBox11gSuperG, "Super G with Dynamic Turbo");
  ASSERT_EQ(form.CBox11bChannel->Text(), "6");
  Choose(form.CBox11bChannel, "11");
  EXPECT_EQ(form.CBox11gSuperG->Text(), "Super G without Turbo");
  EXPECT_EQ(form.CBox11bChannel->Text(), "11");
  // The mode is changed here without its own rule running. The rate is still disabled from the
  // earlier turbo choice, and the chosen channel 11 is not touched again.
  EXPECT_FALSE(form.CBox11bRate->Enabled()) << "the Super G rule does not run";

  Choose(form.CBox11gSuperG, "Super G with Static Turbo");
  // The two cases that must leave the mode alone: channel 6 under turbo, and any other channel
  // when the mode has no turbo to leave.
  Choose(form.CBox11bChannel, "6");
  EXPECT_EQ(form.CBox11gSuperG->Text(), "Super G with Static Turbo");
  Choose(form.CBox11gSuperG, "Super G without Turbo");
  Choose(form.CBox11bChannel, "3");
  EXPECT_EQ(form.CBox11gSuperG->Text(), "Super G without Turbo");
}

// The AP mode picks between the device's normal lists and its WDS lists, and the Super A choice
// picks the plain, static or dynamic list among them. "Disable" and "Super A without Turbo" both
// use the plain list; they differ in whether the rate stays enabled.
TEST_F(WirelessRules, SuperAChannelsByApModeAndDeviceLists) {
  const struct {
    const char* name;
    const char* apMode;
    const char* superA;     // "" selects nothing
    const char* wds;        // the device's WDS list
    // Each empty WDS list falls back to its normal counterpart on its own. With a WDS list of "52"
    // and an empty static one, static turbo shows 42 and 50 from the normal static list, not 52.
    const char* wdsStatic;  // and its WDS static list
    Items items;
    // 40 is kept where the new items contain it, as in 36, 40, 44. Otherwise the first item is
    // selected, for example 42 out of 42 and 50.
    const char* channel;  // selected afterwards; 40 before
    bool rateEnabled;
  } cases[] = {
      {"AP, no turbo", "Access Point", "Disable", "", "", {"36", "40", "44"}, "40", true},
      {"AP, without turbo",
       "Access Point",
       "Super A without Turbo",
       "",
       "",
       {"36", "40", "44"},
       "40",
       false},
      {"AP, static",
       "Access Point",
       "Super A with Static Turbo",
       "",
       "",
       {"42", "50"},
       "42",
       false},
      {"AP, dynamic", "Access Point", "Super A with Dynamic Turbo", "", "", {"152"}, "152", false},
      {"WDS lists in WDS mode", "WDS with AP", "Disable", "52,56", "58", {"52", "56"}, "52", true},
      {"WDS static list", "WDS", "Super A with Static Turbo", "52 56", "58", {"58"}, "58", false},
      {"empty WDS static list",
       "WDS with AP",
       "Super A with Static Turbo",
       "52",
       "",
       {"42", "50"},
       "42",
       false},
      {"no WDS lists at all", "WDS", "Disable", "", "", {"36", "40", "44"}, "40", true},
      {"any mode but Access Point", "AP Repeter", "Disable", "52", "", {"52"}, "52", true},
      {"no Super A choice", "Access Point", "", "", "", {"1", "40"}, "40", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All six lists are written again for every row, because the rule stores its fallbacks in the
    // WDS lists. A fallback left by one row would otherwise pass for a device list in the next.
    CapturedConfigState& s = form.Captured;
    s.ChannelList11a = "36 40 44";
    s.StaticChannelList11a = "42 50";
    s.DynamicChannelList11a = "152";
    s.WdsChannelList11a = c.wds;
    s.WdsStaticChannelList11a = c.wdsStatic;
    s.WdsDynamicChannelList11a = "";
    form.CBox11aAPMode->SetItems({"Access Point", "WDS with AP", "WDS", "AP Repeter"});
    Select(form.CBox11aAPMode, c.apMode);
    // Channel 1 is in none of the device lists above. Finding it still there in the last row
    // proves that the items are left alone when no Super A choice is made.
    form.CBox11aChannel->SetItems({"1", "40"});
    Select(form.CBox11aChannel, "40");
    if (*c.superA) {
      Choose(form.CBox11aSuperA, c.superA);
    } else {
      form.CBox11aSuperA->SetItemIndex(-1);
      form.CBox11aSuperAChange(form.CBox11aSuperA);
    }
    EXPECT_EQ(form.CBox11aChannel->Items(), c.items);
    EXPECT_EQ(form.CBox11aChannel->Text(), c.channel);
    EXPECT_EQ(form.CBox11aRate->Enabled(), c.rateEnabled);
    // The rate's text is checked only where the rule forces it. The rows don't reset the rate, so
    // in the others its text is whatever an earlier row left.
    if (!c.rateEnabled) {
      EXPECT_EQ(form.CBox11aRate->Text(), "Auto");
    }
  }
  // The fallback stays until the next load.
  EXPECT_EQ(form.Captured.WdsChannelList11a, "36 40 44");
  EXPECT_EQ(form.Captured.WdsStaticChannelList11a, "42 50");
}

// Here the box offers a bare "Enable" instead of the turbo texts. It must act like the other Super
// A modes on the rate and XR, and going back to "Disable" enables the rate again without restoring
// the earlier 54.
TEST_F(WirelessRules, SuperAEnableOfANoTurboDeviceAndItsEffectOnXr) {
  form.Captured.ChannelList11a = "36 40";
  form.CBox11aSuperA->SetItems({"Disable", "Enable"});
  Select(form.CBox11aRate, "54");
  Select(form.CBox11aXR, "Enable");
  Choose(form.CBox11aSuperA, "Enable");
  EXPECT_EQ(form.CBox11aRate->Text(), "Auto");
  EXPECT_FALSE(form.CBox11aRate->Enabled());
  EXPECT_EQ(form.CBox11aXR->Text(), "Disable");
  Choose(form.CBox11aSuperA, "Disable");
  EXPECT_TRUE(form.CBox11aRate->Enabled());
  EXPECT_EQ(form.CBox11aRate->Text(), "Auto") << "the rate is kept";

  // Unlike Super G, no Super A choice leaves XR alone.
  Select(form.CBox11aXR, "Enable");
  form.CBox11aSuperA->SetItemIndex(-1);
  form.CBox11aSuperAChange(form.CBox11aSuperA);
  EXPECT_EQ(form.CBox11aXR->Text(), "Enable");
}

// Unlike 802.11g, where the country can supply channels, 802.11a has only the lists from the load.
// With all of them empty the box ends up with no items and no text.
TEST_F(WirelessRules, NoFileChannelListLeavesThe11aChannelsEmpty) {
  form.Captured = CapturedConfigState{};
  Select(form.CBox11aAPMode, "Access Point");
  Choose(form.CBox11aSuperA, "Disable");
  EXPECT_EQ(form.CBox11aChannel->Count(), 0);
  EXPECT_EQ(form.CBox11aChannel->Text(), "");
}

TEST_F(WirelessRules, BgModeRatesAndSuperG) {
  Loaded("eu", "");
  form.CBox11bChannel->SetItems(k1To13);
  Select(form.CBox11bChannel, "11");
  Select(form.CBox11bRate, "54");
  // Select only sets the box, while Choose also runs its change rule. The turbo rule has therefore
  // not run yet and the channel is still 11; had the mode change run it with turbo still chosen,
  // the channel would end at 6.
  Select(form.CBox11gSuperG, "Super G with Dynamic Turbo");
  Select(form.CBoxpreamble11g, "Short and Long");

  Choose(form.CBoxbgMode11g, "11b only");
  EXPECT_EQ(form.CBox11bRate->Items(), kRates11b);
  EXPECT_EQ(form.CBox11bRate->Text(), "Auto");
  EXPECT_TRUE(form.CBox11bRate->Enabled());
  EXPECT_EQ(form.CBox11gSuperG->Text(), "Disable");
  EXPECT_FALSE(form.CBox11gSuperG->Enabled());
  EXPECT_EQ(form.CBoxpreamble11g->Text(), "Long Only");
  EXPECT_FALSE(form.CBoxpreamble11g->Enabled());
  EXPECT_EQ(form.CBox11bChannel->Text(), "11") << "the Super G rule ran with Disable";

  Choose(form.CBoxbgMode11g, "Mixed");
  EXPECT_EQ(form.CBox11bRate->Items(), kRates11g);
  EXPECT_EQ(form.CBox11bRate->Text(), "Auto");
  EXPECT_TRUE(form.CBox11gSuperG->Enabled());
  EXPECT_TRUE(form.CBoxpreamble11g->Enabled());

  // 11 is in both rate lists, so it must survive the change in either direction, whereas the 54
  // above fell back to "Auto" under "11b only".
  Select(form.CBox11bRate, "11");
  Choose(form.CBoxbgMode11g, "11b only");
  EXPECT_EQ(form.CBox11bRate->Text(), "11") << "a rate 802.11b has stays";
  Choose(form.CBoxbgMode11g, "11g only");
  EXPECT_EQ(form.CBox11bRate->Items(), kRates11g);
  EXPECT_EQ(form.CBox11bRate->Text(), "11");
}

TEST_F(WirelessRules, AutoChannelScanTakesTheChannelFromTheUser) {
  const struct {
    TComboBox* scan;
    TCheckBox* channelBox;
    TComboBox* channel;
  } bands[] = {
      {form.CBox11aAutoChannelScan, form.CheaChannel, form.CBox11aChannel},
      {form.CBox11gAutoChannelScan, form.ChegChannel, form.CBox11bChannel},
  };
  for (const auto& b : bands) {
    SCOPED_TRACE(b.scan->Name());
    // Enabled by hand so that the test doesn't depend on the state in which a new form leaves the
    // scan box.
    b.scan->SetEnabled(true);
    Choose(b.scan, "Enable");
    EXPECT_FALSE(b.channelBox->Enabled());
    EXPECT_FALSE(b.channel->Enabled());
    // No choice changes nothing.
    b.scan->SetItemIndex(-1);
    // Each band has its own handler, so the case of no selection must call the one that belongs to
    // this box. The channel stays disabled from the "Enable" before it, which shows that the
    // handler did nothing.
    if (b.scan == form.CBox11aAutoChannelScan) {
      form.CBox11aAutoChannelScanChange(b.scan);
    } else {
      form.CBox11gAutoChannelScanChange(b.scan);
    }
    EXPECT_FALSE(b.channel->Enabled());
    Choose(b.scan, "Disable");
    EXPECT_TRUE(b.channelBox->Enabled());
    EXPECT_TRUE(b.channel->Enabled());
  }
}

// The XR and AP mode rules call for opposite things: XR on forces "Access Point", while a mode
// other than that forces XR off. The test starts each band in another mode, to see that switching
// XR on settles at "Access Point" with XR still on.
TEST_F(WirelessRules, XrMakesTheBandAnAccessPointAndKeepsItself) {
  // 802.11a in "WDS": XR on turns it into an access point; the AP mode rule
  // runs (the remote fields go) and leaves XR on.
  Select(form.CBox11aAPMode, "WDS");
  // Select doesn't run the AP mode rule, so it is called here. It shows the remote address fields
  // whose disappearance is checked below.
  form.CBox11aAPModeChange(form.CBox11aAPMode);
  ASSERT_TRUE(form.RemoteAPMacPanel11a->Visible());
  ASSERT_EQ(form.CBox11aXR->Text(), "Disable");
  Choose(form.CBox11aXR, "Enable");
  EXPECT_EQ(form.CBox11aAPMode->Text(), "Access Point");
  EXPECT_FALSE(form.RemoteAPMacPanel11a->Visible());
  EXPECT_EQ(form.CBox11aXR->Text(), "Enable");
  // The count must be back at zero when the handler returns, because the AP mode rule turns XR off
  // only outside an XR change.
  EXPECT_EQ(form.InXRChange, 0);

  Select(form.CBox11gAPMode, "AP Client");
  form.CBox11gAPModeChange(form.CBox11gAPMode);
  ASSERT_TRUE(form.Ed11gRootSSID->Visible());
  Choose(form.CBox11gXR, "Enable");
  EXPECT_EQ(form.CBox11gAPMode->Text(), "Access Point");
  EXPECT_FALSE(form.Ed11gRootSSID->Visible());
  EXPECT_EQ(form.CBox11gXR->Text(), "Enable");

  // Outside an XR change, any mode but "Access Point" turns XR off.
  Choose(form.CBox11gAPMode, "PtMP Bridge");
  EXPECT_EQ(form.CBox11gXR->Text(), "Disable");
  Choose(form.CBox11gXR, "Disable");
  EXPECT_EQ(form.CBox11gAPMode->Text(), "PtMP Bridge") << "XR off changes nothing";
}

// Both actions end with "Disable", so each leaves its band without a Super mode and can be run
// again from the same starting point.
TEST_F(WirelessRules, SuperModeWarningWhenMultiSsidCoversTheBand) {
  radiotest::ExpectWarningsByCover(
      form, prompter,
      [&] {
        Choose(form.CBox11aSuperA, "Super A with Static Turbo");
        Choose(form.CBox11aSuperA, "Disable");
      },
      [&] {
        Choose(form.CBox11gSuperG, "Super G without Turbo");
        Choose(form.CBox11gSuperG, "Disable");
      },
      "If you enable Super Mode,IEEE802.11a MSSID will be disabled!",
      "If you enable Super Mode,IEEE802.11g MSSID will be disabled!");
}

TEST_F(WirelessRules, AntennaDiversityIsOneSettingOnBothPages) {
  Choose(form.CBoxAutoDiver11a, "Enable");
  EXPECT_EQ(form.CBoxAutoDiver11g->Text(), "Enable");
  Choose(form.CBoxAutoDiver11g, "Disable");
  EXPECT_EQ(form.CBoxAutoDiver11a->Text(), "Disable");
  // Only the 802.11g box gets the extra item. The setting is carried over by its text, so the
  // 802.11a box finds no match and ends with nothing selected instead of keeping its old
  // "Disable".
  form.CBoxAutoDiver11g->SetItems({"Enable", "Disable", "Auto"});
  Choose(form.CBoxAutoDiver11g, "Auto");
  EXPECT_EQ(form.CBoxAutoDiver11a->Text(), "") << "no item of that text";
}

// Real input on the shown form: the mouse and the keyboard on "Wireless
// setting", and the checks of the radio fields when the focus leaves them.
class WirelessInput : public WirelessRules {
 protected:
  // Focus and mouse input need a shown, active window with the Wireless page in front, and the
  // events this causes must be handled before a test sends its own.
  void SetUp() override {
    WirelessRules::SetUp();
    form.Show();
    form.activateWindow();
    form.PageConfig->SetActivePage(form.TabShtWireless);
    Settle();
  }
  void TearDown() override {
    form.Hide();
    WirelessRules::TearDown();
  }
  static void Settle() {
    // Handling one event can post further ones, such as a focus change that brings the focus back,
    // so the queue is run several times instead of once.
    for (int i = 0; i < 20; ++i) ProcessMessages();
  }
  void Focus(TControl* c) {
    c->SetFocus();
    Settle();
  }
  bool HasFocus(TControl* c) { return QApplication::focusWidget() == c->Widget(); }
  static void Click(QWidget* w) {
    // Clicks near the left edge at half height, where the check box has its mark, since the widget
    // may be wider than its mark and text.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
    Settle();
  }
  static void Space(QWidget* w) {
    QTest::keyClick(w, Qt::Key_Space);
    Settle();
  }
};

TEST_F(WirelessInput, WirelessSettingMouseUpAgainstKeyboardToggle) {
  // Both bands start in a Super mode, which disables their rates. This is the state in which a
  // mouse click and a key press on the check box give different results.
  form.Captured.ChannelList11a = "36 40";
  Choose(form.CBox11aSuperA, "Super A with Dynamic Turbo");
  Loaded("eu", "");
  Choose(form.CBox11gSuperG, "Super G with Static Turbo");
  ASSERT_FALSE(form.CBox11aRate->Enabled());
  ASSERT_FALSE(form.CBox11bRate->Enabled());
  const struct {
    TCheckBox* box;
    TComboBox* rate;
    TControl* other;  // a field of the group that no Super mode rule touches
  } bands[] = {
      {form.Chk11aWireless, form.CBox11aRate, form.Ed11aDtim},
      {form.Chk11gWireless, form.CBox11bRate, form.Ed11bDtim},
  };
  for (const auto& b : bands) {
    SCOPED_TRACE(b.box->Name());
    ASSERT_TRUE(b.box->Checked());
    Click(b.box);
    EXPECT_FALSE(b.box->Checked());
    EXPECT_FALSE(b.rate->Enabled());
    EXPECT_FALSE(b.other->Enabled());
    // The mouse: the group enables the fields, the Super mode rule takes
    // the rate back.
    Click(b.box);
    EXPECT_TRUE(b.box->Checked());
    EXPECT_TRUE(b.other->Enabled());
    EXPECT_FALSE(b.rate->Enabled());
    // The keyboard: the group alone.
    Focus(b.box);
    Space(b.box->Widget());
    EXPECT_FALSE(b.box->Checked());
    Space(b.box->Widget());
    EXPECT_TRUE(b.box->Checked());
    EXPECT_TRUE(b.other->Enabled());
    // The Super mode is still chosen here, yet the rate is enabled: the rule that takes it back
    // runs on the mouse-up, and a key press has none.
    EXPECT_TRUE(b.rate->Enabled());
  }
}

TEST_F(WirelessInput, FieldChecksOnLeavingAnEdit) {
  const struct {
    // A pointer to member, so that a row names only the field; it is joined with the test's own
    // form inside the loop.
    TEdit* TConfig_KXR_3460::*edit;
    const char* key;
    const char* text;
    const char* message;  // nullptr: accepted
    const char* caption;  // of the message box; nullptr: a plain message
    // A value out of range or not a number is cleared from the field, as with "256" for a DTIM.
    // Empty or blank input and a refused SSID leave the text as typed, so "  " and " lab" stay.
    const char* textAfter;
  } cases[] = {
      {&TConfig_KXR_3460::Ed11aBconInterval, "80211a_beacon_interval", "", "Please input Value.",
       nullptr, ""},
      {&TConfig_KXR_3460::Ed11bBconInterval, "80211g_beacon_interval", "0",
       "Error: Available value is 20~1000", "Warning", ""},
      {&TConfig_KXR_3460::Ed11aBconInterval, "80211a_beacon_interval", "1000", nullptr, "", "1000"},
      {&TConfig_KXR_3460::Ed11bBconInterval, "80211g_beacon_interval", "20", nullptr, nullptr,
       "20"},
      {&TConfig_KXR_3460::Ed11aDtim, "80211a_dtim", "ab", "Error: Available value is 1~255",
       "Warning", ""},
      {&TConfig_KXR_3460::Ed11bDtim, "80211g_dtim", "  ", "Please input Value.", nullptr, "  "},
      {&TConfig_KXR_3460::Ed11aDtim, "80211a_dtim", "256", "Error: Available value is 1~255",
       "Warning", ""},
      {&TConfig_KXR_3460::Ed11bDtim, "80211g_dtim", "255", nullptr, nullptr, "255"},
      {&TConfig_KXR_3460::Ed11aFragThreshold, "80211a_frag_threshold", "", "Please input value!",
       nullptr, ""},
      {&TConfig_KXR_3460::Ed11bRtsThreshold, "80211g_rts_threshold", "2347",
       "Error: Available value is 256~2346", "Warning", ""},
      {&TConfig_KXR_3460::Ed11aRtsThreshold, "80211a_rts_threshold", "256", nullptr, nullptr,
       "256"},
      {&TConfig_KXR_3460::Ed11bFragThreshold, "80211g_frag_threshold", "2346", nullptr, "", "2346"},
      {&TConfig_KXR_3460::Ed11aSSid, "80211a_ssid", "", "Please input SSID", nullptr, ""},
      {&TConfig_KXR_3460::Ed11bSSid, "80211g_ssid", " lab", "The first character can't be blank",
       nullptr, " lab"},
      {&TConfig_KXR_3460::Ed11aSSid, "80211a_ssid", "   ", "The first character can't be blank",
       nullptr, "   "},
      {&TConfig_KXR_3460::Ed11bSSid, "80211g_ssid", "lab ", nullptr, nullptr, "lab "},
  };
  for (const auto& c : cases) {
    TEdit* edit = form.*c.edit;
    SCOPED_TRACE(edit->Name() + " \"" + c.text + "\"");
    // Seeds the stored setting with "old", so that a refused value can be seen to leave it alone
    // and an accepted one to replace it. The key must already be in BindingList for its index to
    // be found.
    form.BindingList->SetStrings(form.BindingList->IndexOfName(c.key), std::string(c.key) + "=old");
    Focus(edit);
    edit->SetText(c.text);
    // Cleared after the text is set and before the focus moves, so that only messages from leaving
    // the field are counted.
    prompter.Clear();
    // Moving the focus to a control outside the table is what triggers the check of the field
    // being left.
    Focus(form.CBox11aTxPower);
    EXPECT_EQ(edit->Text(), c.textAfter);
    if (c.message) {
      ASSERT_EQ(prompter.Count(), 1u);
      EXPECT_EQ(prompter.Last().text, c.message);
      if (c.caption) {
        EXPECT_EQ(prompter.Last().caption, c.caption);
      }
      EXPECT_TRUE(HasFocus(edit)) << "the focus comes back";
      EXPECT_EQ(form.BindingList->Values(c.key), "old");
      // Give the edit a value it takes, so the focus can move on.
      const std::string key = c.key;
      const bool ssid = key.find("ssid") != std::string::npos;
      const bool dtim = key.find("dtim") != std::string::npos;
      // 256 lies within both the beacon range of 20 to 1000 and the threshold range of 256 to
      // 2346, so one number serves all those fields; a DTIM stops at 255 and gets 1. Without a
      // valid value the field would hold on to the focus and its message would disturb the next
      // row.
      edit->SetText(ssid ? "x" : dtim ? "1" : "256");
      Focus(form.CBox11aTxPower);
    } else {
      EXPECT_EQ(prompter.Count(), 0u);
      EXPECT_TRUE(HasFocus(form.CBox11aTxPower));
      EXPECT_EQ(form.BindingList->Values(c.key), c.text);
    }
  }
}

}  // namespace
