// The rules of the DHCP Server, General, Filters and SNTP pages of the
// configuration form, through real focus moves on the offscreen platform:
// the dynamic pool entry rebuilt and checked on every exit, the switches
// that lock and free other controls, the access control lists and the two
// time-zone combos. Messages come from the recording prompter.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <string>
#include <vector>

#include "config/EditConstraintExt.h"
#include "configform/KXR_3460.h"
#include "platform/Wait.h"
#include "support/RecordingConfigHost.h"
#include "support/RecordingPrompter.h"
#include "ui/Controls.h"

namespace {

// Runs the message loop a fixed twenty times rather than once, because handling one message can
// queue another, such as a focus change made inside an exit handler. Tests call it before reading
// any state that depends on such follow-up work.
void Settle() {
  for (int i = 0; i < 20; ++i) ProcessMessages();
}

// Feeds the text one character at a time, as keystrokes, at the current caret or selection. It
// does not clear the edit first; Retype and TypeOctets select the old text beforehand so that
// typing replaces it.
void Type(TCustomEdit* edit, const std::string& text) {
  for (char c : text) edit->TypeChar(c);
}

using Strings = std::vector<std::string>;

// Each test gets its own form, prompter, host and device list, so nothing carries over between
// tests. Within one test the form is shared, and tests that loop over cases have to restore what
// they rely on themselves.
class NetworkPagesTest : public ::testing::Test {
 public:
  void SetUp() override {
    devices_.AddColumn("Product Code", 80);
    form_.Show();
    // Qt gives keyboard focus only to widgets of the active window. Without this the focus moves,
    // and the enter and exit rules that hang on them, would not take place.
    form_.activateWindow();
    Settle();
  }
  void TearDown() override { form_.Hide(); }

  // Returns the whole "key=value" line, so expected values must spell out the key too. The check
  // is an EXPECT because the ASSERT macros cannot be used in a function that returns a value.
  std::string Line(const std::string& key) {
    const int index = form_.BindingList->IndexOfName(key);
    EXPECT_GE(index, 0) << key;
    return form_.BindingList->Strings(index);
  }
  // Overwrites a binding line directly, without going through the form's controls, so a test can
  // plant a known value and later see whether the form replaced it. A failed ASSERT here leaves
  // only this helper; the calling test goes on.
  void SetLine(const std::string& key, const std::string& value) {
    const int index = form_.BindingList->IndexOfName(key);
    ASSERT_GE(index, 0) << key;
    form_.BindingList->SetStrings(index, key + "=" + value);
  }
  // Moving the focus is how the tests trigger rules: the control that had it is left and the new
  // one is entered. Settling afterwards lets both handlers, and any focus change they make, finish
  // before the caller looks.
  void Focus(TControl* c) {
    c->SetFocus();
    Settle();
  }
  // Asks Qt where the focus really is, which can differ from the last Focus call when an exit rule
  // takes the focus back.
  bool HasFocus(TControl* c) { return QApplication::focusWidget() == c->Widget(); }
  // Types the octets into the panel's edits, moving from one to the next:
  // the panel is entered once and not left.
  void TypeOctets(TPanel* panel, const Strings& octets) {
    std::vector<TEdit*> edits = PanelOctets(panel);
    // The loop runs over the octets, so the caller must not pass more of them than the panel has
    // edits.
    for (size_t i = 0; i < octets.size(); ++i) {
      Focus(edits[i]);
      edits[i]->SelectAll();
      Type(edits[i], octets[i]);
    }
  }
  void Retype(TEdit* edit, const std::string& text) {
    Focus(edit);
    edit->SelectAll();
    Type(edit, text);
  }
  // Picks the item the way a user would, so the change rule runs. Tests that set a combo with
  // SelectByText or SetItemIndex call its change handler themselves when they want the rule.
  void Choose(TComboBox* box, const std::string& item) {
    Focus(box);
    box->ChooseByUser(box->IndexOf(item));
    Settle();
  }
  // The device the form was opened for, at this address.
  void DeviceAt(const std::string& ip) {
    TListItem* row = devices_.AddItem();
    row->SetCaption("1");
    row->SetSubItems({"KXR-5640AP", "00A0C5000001", ip, "255.255.255.0", "1.0", "ap"});
    // Rows of earlier cases stay in the device list; this pointer alone decides which one counts
    // as the form's device. Setting it to nullptr therefore removes the device for the next case.
    host_.firstSelectedRow = row;
  }
  // Puts a row straight into the static pool list without using the Add button. All rows share one
  // MAC address, so only the IP address, in the first sub-item and again at the start of the full
  // entry text, tells them apart.
  void StaticRowAt(const std::string& ip) {
    TListItem* row = form_.LVStaticPool->AddItem();
    row->SetCaption("00:11:22:33:44:55");
    row->SetSubItems(
        {ip, "ON", ip + " 0.0.0.0 0.0.0.0 0.0.0.0 0.0.0.0 \"\" 00:11:22:33:44:55 enable"});
  }

  // Members are destroyed in reverse order, so the form, declared last, goes first while the
  // prompter, host and device list still exist. Keep form_ last.
  RecordingPrompter prompter_;
  RecordingConfigHost host_;
  TListView devices_{nullptr, "DeviceListView"};
  TConfig_KXR_3460 form_;
};

// The dynamic pool, from 192.168.0.100 with a range of 50, left at one of
// its fields after a case's set-up. Each case: what the prompter shows, what
// the hidden entry edit holds, and whether the binding took it.
struct PoolCase {
  const char* name;
  // Runs once the baseline is in place and the focus is already in the field to leave. Where it
  // focuses a control, that is the same field, so it causes no extra exit.
  std::function<void(NetworkPagesTest&, TConfig_KXR_3460&)> setUp;
  // The field left (the focus then moves to the static pool's box, which
  // fires no pool rule).
  std::function<TControl*(TConfig_KXR_3460&)> left;
  // The exact messages in order; an empty list means that the exit must stay silent.
  Strings messages;
  // Expected even when the pool is refused, since the entry is rebuilt from the fields as they
  // stood at the exit. A typed range of 256 shows up as 256, and an empty range as 0.
  std::string entry;
  // False means that the binding must still hold kPrevious. This can happen without a message:
  // with an empty range, leaving the address panel stores nothing and says nothing.
  bool stored;
};

constexpr const char* kPrevious =
    "192.168.0.1 255.255.255.0 0.0.0.0 10 60 0.0.0.0 0.0.0.0 \"\" disable";

std::string PoolEntry(const std::string& range, const std::string& lease, const std::string& domain,
                      const std::string& status) {
  return "192.168.0.100 255.255.255.0 0.0.0.0 " + range + " " + lease + " 0.0.0.0 0.0.0.0 \"" +
         domain + "\" " + status;
}

}  // namespace

TEST_F(NetworkPagesTest, DynamicPoolExitRebuildsChecksAndStores) {
  auto range = [](TConfig_KXR_3460& f) -> TControl* { return f.EdDynaRange; };
  auto ip = [](TConfig_KXR_3460& f) -> TControl* { return f.DynaIP; };
  auto lease = [](TConfig_KXR_3460& f) -> TControl* { return f.EdLeaseTime; };
  auto domain = [](TConfig_KXR_3460& f) -> TControl* { return f.EdDynaDomainName; };
  auto status = [](TConfig_KXR_3460& f) -> TControl* { return f.CBoxDynaStatus; };
  auto nothing = [](NetworkPagesTest&, TConfig_KXR_3460&) {};
  // Returns a set-up step that keeps its own copy of the text. It sets the text in one go instead
  // of typing it, so a tab or a quote reaches the exit check without passing through key handling.
  auto setDomain = [](const std::string& text) {
    return [text](NetworkPagesTest& t, TConfig_KXR_3460& f) {
      t.Focus(f.EdDynaDomainName);
      f.EdDynaDomainName->SetText(text);
    };
  };
  const char* apMessage = "The range of Dynamic IP Address included AP's IP. Please input afresh!";
  // Compared letter for letter with what the form shows, so this text and the form's must change
  // together.
  const char* staticMessage =
      "The range of Dynamic IP Address shoulen't included Static IP Address";
  const char* domainMessage = "Invalid value in Domain Name.";
  // The baseline leaves the status combo with no item selected, and the entry then says "disable".
  const std::string plain = PoolEntry("50", "60", "", "disable");

  // The pool covers the start address plus range minus one: 100 + 50 - 1 = 149. So .120 and .149
  // are inside and .150 is the first address past it. The device's address is checked on leaving
  // the range as well as on leaving the address panel.
  const PoolCase cases[] = {
      {"AP inside the pool",
       [](auto& t, auto&) { t.DeviceAt("192.168.0.120"); },
       range,
       {apMessage},
       plain,
       false},
      {"AP just past the pool",
       [](auto& t, auto&) { t.DeviceAt("192.168.0.150"); },
       range,
       {},
       plain,
       true},
      {"AP inside, first address left",
       [](auto& t, auto&) { t.DeviceAt("192.168.0.120"); },
       ip,
       {apMessage},
       plain,
       false},
      {"AP of another network",
       [](auto& t, auto&) { t.DeviceAt("192.168.1.120"); },
       range,
       {},
       plain,
       true},
      {"no device row", nothing, range, {}, plain, true},
      {"static entry inside",
       [](auto& t, auto&) { t.StaticRowAt("192.168.0.149"); },
       range,
       {staticMessage},
       plain,
       false},
      {"static entry of another network",
       [](auto& t, auto&) {
         // The last octet, 120, would fall between 100 and 149, but the network differs, so the
         // full address has to be compared.
         t.StaticRowAt("192.168.1.120");
         // Same network, one below the first pool address: the lower edge from outside.
         t.StaticRowAt("192.168.0.99");
       },
       ip,
       {},
       plain,
       true},
      {"static entry scrolled out of view",
       [](auto& t, auto&) {
         // Forty harmless rows, .1 to .40, push the conflicting one out of the visible part of the
         // list. A check that read only the rows in view would miss it.
         for (int i = 1; i <= 40; ++i) t.StaticRowAt("192.168.0." + std::to_string(i));
         // The pool's own first address, which shows that the lower bound counts as inside.
         t.StaticRowAt("192.168.0.100");
       },
       range,
       {staticMessage},
       plain,
       false},
      {"range 0",
       [](auto& t, auto& f) { t.Retype(f.EdDynaRange, "0"); },
       range,
       {"Valid value: 1 ~ 255"},
       PoolEntry("0", "60", "", "disable"),
       false},
      {"range 256",
       [](auto& t, auto& f) { t.Retype(f.EdDynaRange, "256"); },
       range,
       {"Valid value: 1 ~ 255"},
       PoolEntry("256", "60", "", "disable"),
       false},
      {"empty range, first address left",
       [](auto&, auto& f) { f.EdDynaRange->SetText(""); },
       ip,
       {},
       PoolEntry("0", "60", "", "disable"),
       false},
      {"lease 59",
       [](auto& t, auto& f) { t.Retype(f.EdLeaseTime, "59"); },
       lease,
       {"Valid value: 60 ~ 31536000"},
       PoolEntry("50", "59", "", "disable"),
       false},
      {"lease 31536000",
       [](auto& t, auto& f) { t.Retype(f.EdLeaseTime, "31536000"); },
       lease,
       {},
       PoolEntry("50", "31536000", "", "disable"),
       true},
      {"domain",
       setDomain("lan.example"),
       domain,
       {},
       PoolEntry("50", "60", "lan.example", "disable"),
       true},
      {"domain above 127",
       setDomain("caf\xE9"),
       domain,
       {domainMessage},
       PoolEntry("50", "60", "caf\xE9", "disable"),
       false},
      {"domain with a double quote",
       setDomain("a\"b"),
       domain,
       {domainMessage},
       PoolEntry("50", "60", "a\"b", "disable"),
       false},
      {"domain with a tab",
       setDomain("a\tb"),
       domain,
       {domainMessage},
       PoolEntry("50", "60", "a\tb", "disable"),
       false},
      {"decimal codes",
       [](auto& t, auto& f) {
         // With this switch on, each character enters the entry as a three-digit decimal code and
         // a space: a is 097, the double quote 034, b 098. The quote that is refused as plain text
         // is therefore accepted here.
         f.Captured.UseAsciiEncoding = true;
         t.Focus(f.EdDynaDomainName);
         f.EdDynaDomainName->SetText("a\"b");
       },
       domain,
       {},
       PoolEntry("50", "60", "097 034 098 ", "disable"),
       true},
      {"status ON",
       [](auto& t, auto& f) { t.Choose(f.CBoxDynaStatus, "ON"); },
       status,
       {},
       PoolEntry("50", "60", "", "enable"),
       true},
      {"status OFF",
       [](auto& t, auto& f) { t.Choose(f.CBoxDynaStatus, "OFF"); },
       status,
       {},
       plain,
       true},
  };

  // The cases share one form, so each pass first restores every field, list and switch that
  // another case may have changed.
  for (const PoolCase& c : cases) {
    SCOPED_TRACE(c.name);
    TConfig_KXR_3460& f = form_;
    f.PageConfig->SetActivePage(f.TabShtDHCP);
    Settle();
    f.LVStaticPool->Clear();
    host_.firstSelectedRow = nullptr;
    f.Captured.UseAsciiEncoding = false;
    // The cases need the pool's box ticked. An ASSERT ends the whole test here, not just this
    // case.
    ASSERT_TRUE(f.ChkDynaPool->Checked());
    f.EditConstraints->SetPanelAddress(f.DynaIP, "192.168.0.100");
    f.EditConstraints->SetPanelAddress(f.DynaSubMask, "255.255.255.0");
    f.EditConstraints->SetPanelAddress(f.DynaGateway, "");
    f.EditConstraints->SetPanelAddress(f.DynaDNS, "");
    f.EditConstraints->SetPanelAddress(f.DynaWins, "");
    f.EdDynaRange->SetText("50");
    f.EdLeaseTime->SetText("60");
    f.EdDynaDomainName->SetText("");
    f.CBoxDynaStatus->SetItemIndex(-1);
    // Into the field to leave; the exits on the way there are set-up.
    TControl* left = c.left(f);
    // The address is a panel of four edits, so the focus goes to its last octet; edits and combos
    // give a null cast and are focused directly.
    auto* panel = dynamic_cast<TPanel*>(left);
    Focus(panel ? PanelOctets(panel)[3] : left);
    // Planted only after the focus has arrived, because exits on the way can rebuild and store an
    // entry or show a message. Moving this above the focus call would let set-up leak into the
    // result.
    SetLine("dhcps_dynamic_entry", kPrevious);
    prompter_.Clear();

    c.setUp(*this, f);
    // The exit under test: everything checked below follows from this one move.
    Focus(f.ChkStaticPool);

    EXPECT_EQ(prompter_.Texts(), c.messages);
    EXPECT_EQ(f.EdDynaPool->Text(), c.entry);
    EXPECT_EQ(Line("dhcps_dynamic_entry"),
              "dhcps_dynamic_entry=" + (c.stored ? c.entry : kPrevious));
    // Empty panels enter the entry as "0.0.0.0" and show it.
    EXPECT_EQ(f.DynaGateway->Text(), "0.0.0.0");
    EXPECT_EQ(f.DynaWins->Text(), "0.0.0.0");
  }
}

// After a refusal the field gets its least legal value, or an empty text for the domain, and the
// focus returns to it. The reset values are legal themselves, so the next case can move on from
// the field.
TEST_F(NetworkPagesTest, RefusedPoolFieldsAreResetAndKeepTheFocus) {
  struct Case {
    TEdit* edit;
    const char* typed;
    const char* reset;
  };
  form_.PageConfig->SetActivePage(form_.TabShtDHCP);
  for (const Case& c : {Case{form_.EdDynaRange, "0", "1"}, Case{form_.EdLeaseTime, "59", "60"},
                        Case{form_.EdDynaDomainName, "\xFF", ""}}) {
    SCOPED_TRACE(c.edit->Name());
    Retype(c.edit, c.typed);
    // Tries to leave the field. The settling inside Focus matters here, as the refusal has to win
    // the focus back before HasFocus looks.
    Focus(form_.ChkStaticPool);
    EXPECT_EQ(c.edit->Text(), c.reset);
    EXPECT_TRUE(HasFocus(c.edit));
  }
}

TEST_F(NetworkPagesTest, MovingBetweenOctetsOfThePoolAddressFiresNothing) {
  form_.PageConfig->SetActivePage(form_.TabShtDHCP);
  Settle();
  DeviceAt("192.168.0.120");
  // A range of 50 from .100 makes the device's .120 a conflict, so a rule that fired too early
  // would show up as a message.
  form_.EdDynaRange->SetText("50");
  const std::string before = form_.EdDynaPool->Text();
  TypeOctets(form_.DynaIP, {"192", "168", "0", "100"});
  EXPECT_EQ(form_.EdDynaPool->Text(), before);
  EXPECT_EQ(prompter_.Count(), 0u);
  // Leaves the panel as a whole, and only now does the check run, once.
  Focus(form_.EdDynaDomainName);
  EXPECT_EQ(prompter_.Texts(),
            Strings{"The range of Dynamic IP Address included AP's IP. Please input afresh!"});
}

TEST_F(NetworkPagesTest, EnteringRangeOrLeaseFillsTheLeastValue) {
  form_.PageConfig->SetActivePage(form_.TabShtDHCP);
  Settle();
  struct Case {
    TEdit* edit;
    const char* before;
    const char* after;
  };
  // Zero, empty and non-numeric text are replaced on entry by the least value, 1 for the range and
  // 60 for the lease; usable numbers stay.
  for (const Case& c : {Case{form_.EdDynaRange, "0", "1"}, Case{form_.EdDynaRange, "", "1"},
                        Case{form_.EdDynaRange, "x", "1"}, Case{form_.EdDynaRange, "7", "7"},
                        Case{form_.EdLeaseTime, "0", "60"}, Case{form_.EdLeaseTime, "", "60"},
                        Case{form_.EdLeaseTime, "600", "600"}}) {
    SCOPED_TRACE(std::string(c.edit->Name()) + " " + c.before);
    // The edit must be out of focus first, or the later Focus call would not enter it and nothing
    // would be filled in.
    Focus(form_.ChkStaticPool);
    c.edit->SetText(c.before);
    Focus(c.edit);
    EXPECT_EQ(c.edit->Text(), c.after);
  }
}

TEST_F(NetworkPagesTest, DhcpServerSwitchTurnsBothPoolsOffAndOn) {
  TConfig_KXR_3460& f = form_;
  f.PageConfig->SetActivePage(f.TabShtDHCP);
  Settle();
  ASSERT_TRUE(f.ChkDHCPSvrControl->Checked());
  Choose(f.CBoxDHCPSvrControl, "Disable");
  for (TCheckBox* box : {f.ChkDynaPool, f.ChkStaticPool}) {
    EXPECT_FALSE(box->Checked());
    EXPECT_FALSE(box->Enabled());
  }
  // The hidden entry edit keeps its state, as hidden members do.
  for (TControl* c : std::vector<TControl*>{f.DynaIP, f.EdDynaRange, f.BtnStaticPoolAdd,
                                            f.LVStaticPool, f.StaticPoolPanel}) {
    EXPECT_FALSE(c->Enabled()) << c->Name();
  }
  // Enabling ticks both pool boxes again as well as unlocking them.
  Choose(f.CBoxDHCPSvrControl, "Enable");
  for (TCheckBox* box : {f.ChkDynaPool, f.ChkStaticPool}) {
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(box->Enabled());
  }
  EXPECT_TRUE(f.LVStaticPool->Enabled());
  EXPECT_TRUE(f.EdLeaseTime->Enabled());

  // With the server's own box off the switch does nothing.
  f.ChkDHCPSvrControl->SetChecked(false);
  f.CBoxDHCPSvrControl->SelectByText("Disable");
  // Called by hand so that the handler surely runs, since the point is that it leaves the pools
  // alone. The pool box is still ticked from the Enable step above.
  f.CBoxDHCPSvrControlChange(f.CBoxDHCPSvrControl);
  EXPECT_TRUE(f.ChkDynaPool->Checked());
}

TEST_F(NetworkPagesTest, GeneralPageSwitches) {
  TConfig_KXR_3460& f = form_;
  f.PageConfig->SetActivePage(f.TabShtComm);
  Settle();
  const std::vector<TCheckBox*> lanBoxes{f.ChkIP, f.CheIPMask, f.ChkGateway};
  const std::vector<TPanel*> lanPanels{f.PanelIP, f.PanelMask, f.PanelGateway};
  // Ticked first, so that the clearing by the DHCP client switch can be seen.
  for (TCheckBox* box : lanBoxes) box->SetChecked(true);
  Choose(f.CBoxDhcpCliStatus, "Enable");
  for (TCheckBox* box : lanBoxes) {
    EXPECT_FALSE(box->Checked()) << box->Name();
    EXPECT_FALSE(box->Enabled()) << box->Name();
  }
  for (TPanel* panel : lanPanels) EXPECT_FALSE(panel->Enabled()) << panel->Name();
  // Switching the client off unlocks the three boxes but does not tick them again, unlike the DHCP
  // server and load balance switches. The panels are freed although their boxes stay clear.
  Choose(f.CBoxDhcpCliStatus, "Disable");
  for (TCheckBox* box : lanBoxes) {
    EXPECT_FALSE(box->Checked()) << box->Name();
    EXPECT_TRUE(box->Enabled()) << box->Name();
  }
  for (TPanel* panel : lanPanels) EXPECT_TRUE(panel->Enabled()) << panel->Name();

  Choose(f.CBoxLoadBalance, "Disable");
  EXPECT_FALSE(f.ChkUserLimit->Checked());
  EXPECT_FALSE(f.ChkUserLimit->Enabled());
  EXPECT_FALSE(f.EdUserLimit->Enabled());
  Choose(f.CBoxLoadBalance, "Enable");
  EXPECT_TRUE(f.ChkUserLimit->Checked());
  EXPECT_TRUE(f.ChkUserLimit->Enabled());
  EXPECT_TRUE(f.EdUserLimit->Enabled());

  // The user limit takes 0.
  Retype(f.EdUserLimit, "0");
  Focus(f.EdDeviceName);
  EXPECT_EQ(Line("80211a_iapp_stano"), "80211a_iapp_stano=0");

  // Chosen so that the return to "Telnet" on clearing the box is visible.
  f.CBoxConsoleProtocol->SelectByText("SSH");
  // Ticking first makes the next line a real change, whatever state the box started in.
  f.ChkConsoleStatus->SetChecked(true);
  f.ChkConsoleStatus->SetChecked(false);
  EXPECT_EQ(f.CBoxConsoleProtocol->Text(), "Telnet");
  EXPECT_FALSE(f.CBoxConsoleProtocol->Enabled());
  EXPECT_FALSE(f.CBoxTelnetTimeout->Enabled());
  f.ChkConsoleStatus->SetChecked(true);
  EXPECT_TRUE(f.CBoxConsoleProtocol->Enabled());
  EXPECT_TRUE(f.CBoxTelnetTimeout->Enabled());

  Choose(f.CBoxSNMPStatus, "Enable");
  EXPECT_TRUE(f.EdPublicstream->Enabled());
  EXPECT_TRUE(f.EdPivatestream->Enabled());
  Choose(f.CBoxSNMPStatus, "Disable");
  EXPECT_FALSE(f.EdPublicstream->Enabled());
  // "Enable" in a combo that is itself locked frees nothing.
  f.CBoxSNMPStatus->SelectByText("Enable");
  f.CBoxSNMPStatus->SetEnabled(false);
  f.CBoxSNMPStatusChange(f.CBoxSNMPStatus);
  EXPECT_FALSE(f.EdPublicstream->Enabled());
  EXPECT_FALSE(f.EdPivatestream->Enabled());
}

TEST_F(NetworkPagesTest, AccessControlListsOfBothRadios) {
  TConfig_KXR_3460& f = form_;
  f.PageConfig->SetActivePage(f.TabShtFilters);
  Settle();
  struct Radio {
    TComboBox* mode;
    TPanel* panel;
    TMaskEdit* edit;
    TListBox* list;
    TButton *add, *del;
  };
  // The second radio's controls mix 11b and 11g in their names; the 11g panel belongs with the 11b
  // mode, edit, list and buttons.
  for (const Radio& r : {Radio{f.CBox11aAclMode, f.Panel11aAclMac, f.Ed11aAclMac, f.LB11aAclMac,
                               f.Btn11aAclMacAdd, f.Btn11aAclMacDel},
                         Radio{f.CBox11bAclMode, f.Panel11gAclMac, f.Ed11bAclMac, f.LB11bAclMac,
                               f.Btn11bAclMacAdd, f.Btn11bAclMacDel}}) {
    SCOPED_TRACE(r.mode->Name());
    prompter_.Clear();
    Choose(r.mode, "Accept");
    EXPECT_TRUE(r.panel->Visible());
    EXPECT_TRUE(r.list->Enabled());

    // The all-zero address of an empty edit, then a typed one twice.
    r.add->Click();
    Focus(r.edit);
    // Typing starts at the first position of the mask. The twelve digits are given without colons
    // and in lower case; the edit supplies the colons and shows capitals.
    r.edit->SetSelStart(0);
    Type(r.edit, "0a1b2c3d4e5f");
    r.add->Click();
    r.add->Click();
    // Three clicks on Add leave one entry: the all-zero address and the repeat are both passed
    // over, without a message.
    EXPECT_EQ(r.list->Items(), Strings{"0A:1B:2C:3D:4E:5F"});
    EXPECT_EQ(r.list->ItemIndex(), 0);
    EXPECT_EQ(r.edit->EditText(), "0A:1B:2C:3D:4E:5F");

    // Up to 256 entries; the 257th is refused and the list keeps 256.
    for (int i = 1; r.list->Count() < 256; ++i) {
      char mac[24];  // room for any int, so no format is cut short
      std::snprintf(mac, sizeof mac, "00:00:00:00:%02X:%02X", i / 256, i % 256);
      r.edit->SetEditText(mac);
      r.add->Click();
    }
    EXPECT_EQ(prompter_.Count(), 0u);
    r.edit->SetEditText("FF:FF:FF:FF:FF:FF");
    r.add->Click();
    EXPECT_EQ(prompter_.Texts(), Strings{"Only 256 Mac addresses are available!"});
    EXPECT_EQ(r.list->Count(), 256);

    // The edit selects its entry; a click on the list fills the edit; Del
    // removes the edit's entry and empties the edit.
    r.edit->SetEditText("0A:1B:2C:3D:4E:5F");
    EXPECT_EQ(r.list->ItemIndex(), 0);
    r.edit->SetEditText("0A:1B:2C:3D:4E:50");
    EXPECT_EQ(r.list->ItemIndex(), -1);
    r.list->SetItemIndex(2);
    // The click handler is called by hand after setting the index, as a user's click would select
    // the row and then fire it.
    r.list->OnClick(r.list);
    EXPECT_EQ(r.edit->EditText(), r.list->Item(2));
    // Kept before Del, since the entry is gone afterwards and index 2 then means another address.
    const std::string third = r.list->Item(2);
    r.del->Click();
    EXPECT_EQ(r.list->Count(), 255);
    EXPECT_EQ(r.list->IndexOf(third), -1);
    EXPECT_EQ(r.edit->EditText(), "00:00:00:00:00:00");
    r.del->Click();  // an address the list lacks
    EXPECT_EQ(r.list->Count(), 255);

    // Reject uses the list just as Accept does; only Disable hides the panel and locks the list.
    Choose(r.mode, "Reject");
    EXPECT_TRUE(r.list->Enabled());
    Choose(r.mode, "Disable");
    EXPECT_FALSE(r.panel->Visible());
    EXPECT_FALSE(r.list->Enabled());
  }
}

TEST_F(NetworkPagesTest, TimeZoneCombosFollowEachOther) {
  TConfig_KXR_3460& f = form_;
  f.PageConfig->SetActivePage(f.TabShtSNTP);
  Settle();
  // The leading digit is a flag for daylight saving: with 0 the day-save combo is set to "Disable"
  // and locked, with 1 it is free. The user's combo shows the same lines without that digit, in
  // the same order, so both combos can share an index.
  const Strings lines{"1(GMT-05:00) Eastern Time", "0(GMT+08:00) Beijing", "1(GMT+01:00) Paris"};
  f.CBoxSNTPtime->SetItems(lines);
  Strings shown;
  for (const std::string& l : lines) shown.push_back(l.substr(1));
  f.CBoxSNTPtimetoUser->SetItems(shown);
  // Starts at "Enable", so the forced change to "Disable" can be seen.
  f.CBoxDaySave->SelectByText("Enable");

  Choose(f.CBoxSNTPtimetoUser, shown[1]);
  EXPECT_EQ(f.CBoxSNTPtime->ItemIndex(), 1);
  EXPECT_EQ(f.CBoxDaySave->Text(), "Disable");
  EXPECT_FALSE(f.CBoxDaySave->Enabled());
  Choose(f.CBoxSNTPtimetoUser, shown[2]);
  EXPECT_EQ(f.CBoxSNTPtime->ItemIndex(), 2);
  EXPECT_TRUE(f.CBoxDaySave->Enabled());
  EXPECT_EQ(f.CBoxDaySave->Text(), "Disable");  // kept, only unlocked

  f.CBoxSNTPtime->SetItemIndex(1);
  f.CBoxSNTPtimeChange(f.CBoxSNTPtime);
  EXPECT_EQ(f.CBoxSNTPtimetoUser->ItemIndex(), 1);
  EXPECT_FALSE(f.CBoxDaySave->Enabled());
}
