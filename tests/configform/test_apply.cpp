// Apply on the real form (offscreen platform, recording prompter): a valid
// device configuration read through the real reader, then one change per
// check. Each stop shows exactly its message and writes nothing; pairs of
// changes show that the earlier check wins; what the steps before a stop
// changed stays; a run that passes hands over to the write driver, with the
// form hidden, the rest of the program blocked and the client-list timer
// still. The texts expected here are the ones written for each check.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "config/DeviceRows.h"
#include "config/EditConstraintExt.h"
#include "config/Envelope.h"
#include "configform/KXR_3460.h"
#include "platform/Guard.h"
#include "platform/Paths.h"
#include "platform/Wait.h"
#include "support/Fixtures.h"
#include "support/RecordingConfigHost.h"
#include "support/RecordingPrompter.h"
#include "ui/Controls.h"
#include "ui/Delay.h"

namespace {

using F = TConfig_KXR_3460;
using Lines = std::vector<std::string>;
using Change = std::function<void(F&, TListItem* deviceRow)>;

// Handling one message can queue another, such as a focus change, so the queue is pumped for
// several rounds. The fixed count ends the loop even if handlers keep posting, but it does not
// wait for timers that fall due later.
void Settle() {
  for (int i = 0; i < 20; ++i) ProcessMessages();
}

std::string DataFile(const std::string& name) {
  return ReadText(SourceDir() + "/tests/configform/data/" + name);
}

// The address goes in through the form's own constraint helper rather than into the octet fields
// one by one. An empty string is accepted too: the stored-entry test below blanks WINS that way
// and expects 0.0.0.0.
void Panel(F& f, TPanel* panel, const std::string& dotted) {
  f.EditConstraints->SetPanelAddress(panel, dotted);
}

// A missing item is reported with the control's name and the test runs on. Without this check the
// box could keep its old choice, and the case would fail later with a message that points
// elsewhere.
void Choose(TComboBox* box, const std::string& item) {
  EXPECT_TRUE(box->SelectByText(item)) << box->Name() << " has no item " << item;
}

// A band in a WDS mode; the 11g list gets the dual-band model's items first,
// as the main window gives them.
void Wds(TComboBox* apMode, const std::string& mode) {
  apMode->SetItems({"Access Point", "WDS with AP", "WDS"});
  Choose(apMode, mode);
}

// The baseline file's dynamic pool is 192.168.10.100 with 10 addresses.
void StaticEntryAt(F& f, const std::string& ip) {
  // The row goes straight into the list, with no dialog involved. With the baseline pool, last
  // octets 100 to 109 collide (100 + 10 - 1 = 109) and 110 is the first free one, which is why the
  // cases use those edges.
  TListItem* entry = f.LVStaticPool->AddItem();
  entry->SetCaption("00:11:22:33:44:88");
  entry->SetSubItems({ip, "ON",
                      ip + " 255.255.255.0 0.0.0.0 0.0.0.0 0.0.0.0 \"\" "
                           "00:11:22:33:44:88 enable"});
}

// An ASCII key typed into a key field shaped for ASCII groups.
void AsciiKey(F& f, TComboBox* type, TComboBox* size, TMaskEdit* key, const std::string& text) {
  // Type, size and mask must be in place before the first character, because the text is typed
  // through the mask. Size 64 goes with five characters. A shorter text leaves places open, which
  // the short-key tests rely on.
  Choose(type, "ASCII");
  Choose(size, "64");
  f.EditConstraints->SetHexMode(false);
  f.EditConstraints->SetByteMask(key, ' ', 5);
  for (char c : text) key->TypeChar(c);
}

// A case changes either a control or the device row, because the pool check also reads the address
// of the selected device. The message must be the whole text shown, and the name appears in the
// failure trace.
struct StopCase {
  const char* name;
  Change change;
  std::string message;
};

// One change per check, in Apply's order.
const std::vector<StopCase>& OrderTable() {
  // The list is built once and shared by two tests. Row order matters: the pair test takes
  // neighbours from it, so a new check belongs at the place where Apply runs it, not at the end.
  static const std::vector<StopCase> table = {
      {"1 device name", [](F& f, TListItem*) { f.EdDeviceName->SetText("h\xE9ll"); },
       "Invalid value in Device name."},
      {"2a public community", [](F& f, TListItem*) { f.EdPublicstream->SetText("p\xFC"); },
       "Invalid value in Public stream."},
      {"2b private community", [](F& f, TListItem*) { f.EdPivatestream->SetText("p\xFC"); },
       "Invalid value in Private stream."},
      {"3a 11a SSID", [](F& f, TListItem*) { f.Ed11aSSid->SetText("l\xE4"); },
       "Invalid value in 802.11a SSID."},
      {"3b 11g SSID", [](F& f, TListItem*) { f.Ed11bSSid->SetText("\xF6"); },
       "Invalid value in 802.11g SSID."},
      {"4a SMTP sender", [](F& f, TListItem*) { f.EdtSMTPsender->SetText("\xE9@x"); },
       "Invalid value in SMTP Sender."},
      {"4b SMTP recipient", [](F& f, TListItem*) { f.EdtSMTPrecipient->SetText("\xE9@x"); },
       "Invalid value in SMTP recipient."},
      {"5 11a pass phrase", [](F& f, TListItem*) { f.Ed11aPassPhrase->SetText("1234567"); },
       "Valid pass phrase length is 8~63"},
      {"6 11g pass phrase",
       [](F& f, TListItem*) {
         // The baseline has a Personal type on 11a and an Enterprise type on 11g. Swapping them
         // brings the 11g phrase into play and takes 11a out, so the message both bands share
         // comes from 11g. The 64 characters are one more than the limit of 63.
         Choose(f.CBox11gAuthType, "WPA2-Personal");
         Choose(f.CBox11aAuthType, "WPA-Enterprise");
         f.Ed11gPassPhrase->SetText(std::string(64, 'p'));
       },
       "Valid pass phrase length is 8~63"},
      {"7a RADIUS server", [](F& f, TListItem*) { Panel(f, f.Ed11gRadiusServer, "0.0.0.0"); },
       "The Radius Server's IP is illegal."},
      {"7b accounting server",
       [](F& f, TListItem*) { Panel(f, f.Ed11gAccServer, "255.255.255.255"); },
       "The Accounting server's IP is illegal."},
      {"7c accounting port", [](F& f, TListItem*) { f.Ed11gAccPort->SetText("0"); },
       "The range of Accounting Port is 1-65535."},
      {"7d RADIUS port", [](F& f, TListItem*) { f.Ed11gRadiusPort->SetText(""); },
       "The range of Radius Port is (1-65535)"},
      {"7 RADIUS secret", [](F& f, TListItem*) { f.Ed11gRadiusSecret->SetText("s\xE9"); },
       "Invalid value in Radius Secret."},
      {"8a 11a WDS", [](F& f, TListItem*) { Choose(f.CBox11aAPMode, "WDS with AP"); },
       "Please input MAC Address.Format xx:xx:xx:xx:xx:xx(x:0-9;A-f)"},
      {"8b 11g WDS", [](F& f, TListItem*) { Wds(f.CBox11gAPMode, "WDS"); },
       "Please input MAC Address.Format xx:xx:xx:xx:xx:xx(x:0-9;A-f)"},
      {"9a SMTP server", [](F& f, TListItem*) { Panel(f, f.PSMTPserverIP, "0.0.0.0"); },
       "Invalid IP address in SMTP Server IP."},
      {"9b SMTP sender", [](F& f, TListItem*) { f.EdtSMTPsender->SetText(""); },
       "You must input SMTP Sender!"},
      {"9c SMTP recipient", [](F& f, TListItem*) { f.EdtSMTPrecipient->SetText(""); },
       "You must input SMTP Recipient!"},
      {"11.1 pool address", [](F& f, TListItem*) { Panel(f, f.DynaIP, "0.0.0.0"); },
       "Invalid IP Address in Dynamic Pool Settings!"},
      {"11.2 pool mask", [](F& f, TListItem*) { Panel(f, f.DynaSubMask, "0.0.0.0"); },
       "Invalid SubMask in Dynamic Pool Settings!"},
      {"11.3 lease", [](F& f, TListItem*) { f.EdLeaseTime->SetText("59"); },
       "Valid value: 60 ~ 31536000"},
      {"11 range", [](F& f, TListItem*) { f.EdDynaRange->SetText("0"); }, "Valid value: 1 ~ 255"},
      {"11.5 AP in the pool",
       [](F&, TListItem* row) { SetRowField(row, "IP Address", "192.168.10.109"); },
       "The range of Dynamic IP Address cover AP's IP"},
      {"11.6 static entry in the pool",
       [](F& f, TListItem*) { StaticEntryAt(f, "192.168.10.100"); },
       "The range of Dynamic IP Address shoulen't included Static IP Address!"},
      {"12 gateway", [](F& f, TListItem*) { Panel(f, f.DynaGateway, "255.255.255.255"); },
       "Wrong Format!! Currect input like:xxx.xxx.xxx.xxx(xxx=0~255)"},
      {"13 pool mask", [](F& f, TListItem*) { Panel(f, f.DynaSubMask, "255.0.255.0"); },
       "Invalid SubMask in Dynamic Pool Settings!"},
      {"14 LAN mask", [](F& f, TListItem*) { Panel(f, f.PanelMask, "255.255.255.255"); },
       "Invalid SubMask in LAN !"},
      {"15 lease, pool off",
       [](F& f, TListItem*) {
         // With the pool off, the lease check of step 11 no longer applies, so the same message
         // has to come from step 15. The field is enabled by hand so that this step looks at it,
         // and 31536001 is one above the upper limit.
         f.ChkDynaPool->SetChecked(false);
         f.EdLeaseTime->SetEnabled(true);
         f.EdLeaseTime->SetText("31536001");
       },
       "Valid value: 60 ~ 31536000"},
  };
  return table;
}

// One form with the baseline device configuration loaded, shown and
// active, its device row selected, and a write driver that writes the row's
// file through the form.
class Bench {
 public:
  Bench() {
    // These two are globals that outlive a Bench. Resetting them before the form loads its file
    // keeps one test's country or load result from leaking into the next.
    CurrentCountryId = "";
    LastLoadDeciphered = false;
    // The host's program directory is the temporary one, so the files of a run stay apart from
    // those of other tests and go away with the Bench.
    host.exeDir = dir.Path();
    row = devices.AddItem();
    row->SetCaption("1");
    row->SetSubItems(
        {"KXR-5640AP", "00A0C5000001", "192.168.10.2", "255.255.255.0", "2.0.1", "hall"});
    row->SetSelected(true);
    host.firstSelectedRow = row;
    // This callback stands in for the transfer to the device. It samples the form's visibility
    // during the call, as a look after Apply could not tell when the form was hidden, and it
    // produces the .WR file that Written reads.
    host.onWriteConfig = [this](const std::string&) {
      ++writes;
      formHiddenDuringWrite = !form.isVisible();
      EXPECT_EQ(form.WriteConfigFile(row, WrFile()), 0);
    };
    // The file name is the row's hardware address plus .RD, and the result goes next to it as .WR.
    // The row and host are set up before the load, and the form is shown only once its controls
    // are filled.
    const std::string path = dir.File("00A0C5000001.RD");
    WriteText(path, DataFile("apply_device.txt"));
    // A googletest ASSERT returns from its function and cannot be used in a constructor, so a
    // failed load is recorded and the test carries on.
    EXPECT_EQ(form.LoadConfigFile(path), 0);
    form.Show();
    form.activateWindow();
    Settle();
    // Whatever loading and showing the form may have prompted is dropped here, so a test starts
    // with an empty record.
    prompter.Clear();
  }
  ~Bench() {
    form.Hide();
    // The installed handler captures this Bench, so the earlier one has to be back before the
    // members are destroyed. It is restored after Hide, so an exception raised while hiding still
    // lands in lastRaised.
    SetExceptionDisplay(previousDisplay);
    CurrentCountryId = "";
  }
  // The write callback and the exception handler hold a pointer to this object, and a copy would
  // leave them pointing at the original.
  Bench(const Bench&) = delete;
  Bench& operator=(const Bench&) = delete;

  std::string WrFile() { return dir.File("00A0C5000001.WR"); }
  // Apply as a click that leaves the focus where it is (an accelerator).
  Lines Apply() {
    // Several tests apply twice on one Bench, so the record is cleared to return just this run's
    // messages. The writes counter and lastRaised are not reset and carry over from one run to the
    // next.
    prompter.Clear();
    form.BtnWriteConfig->Click();
    Settle();
    return prompter.Texts();
  }
  Lines Written() { return SplitTextLines(ReadText(WrFile())); }
  // This reads the form's bound lines in memory, so it works after a stop, when no file exists. It
  // returns key and value together, such as 80211a_channel=36. The key must be in the list, as the
  // index is not checked.
  std::string Line(const std::string& key) {
    return form.BindingList->Strings(form.BindingList->IndexOfName(key));
  }
  void Focus(TControl* c) {
    c->SetFocus();
    Settle();
  }
  // The counter covers the whole life of the Bench, so this must be called before any Apply that
  // goes through.
  void ExpectStopped(const std::string& why) {
    EXPECT_EQ(writes, 0) << why;
    EXPECT_FALSE(FileExists(WrFile())) << why;
    EXPECT_TRUE(form.isVisible()) << why << ": the form stays open";
  }

  std::string lastRaised;
  // The initializer installs the handler while the Bench is being built. Members are built in
  // declaration order, so lastRaised has to stay above this one for the handler to have a string
  // to write to.
  ExceptionDisplay previousDisplay =
      SetExceptionDisplay([this](const std::string& m) { lastRaised = m; });
  TempDir dir;
  RecordingPrompter prompter;
  RecordingConfigHost host;
  TListView devices{nullptr};
  TListItem* row = nullptr;
  int writes = 0;
  bool formHiddenDuringWrite = false;
  // Keep the form last: it is then built after the prompter, host and device list it works with,
  // and destroyed before them.
  TConfig_KXR_3460 form;
};

// The whole line must match, spaces included. Some keys are written with a blank before the equals
// sign and others, such as rogue_ap_security, without one.
bool Has(const Lines& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

TEST(Apply, BaselinePassesAndHandsOver) {
  Bench b;
  // The stop tests depend on this result: since the unchanged baseline passes without a message, a
  // stop elsewhere is due to the change that test made.
  EXPECT_EQ(b.Apply(), Lines{});
  EXPECT_EQ(b.lastRaised, "");
  EXPECT_EQ(b.writes, 1);
  EXPECT_TRUE(b.formHiddenDuringWrite);
  EXPECT_FALSE(b.form.isVisible());
  EXPECT_EQ(b.host.calls.back(), "WriteConfigToDevices upconfig");
}

TEST(Apply, EachCheckStopsWithItsMessage) {
  for (const StopCase& c : OrderTable()) {
    SCOPED_TRACE(c.name);
    // Each row gets a new Bench because a stopped Apply keeps what its earlier steps changed. The
    // comparison below takes the full message list, so a second message after the right one fails
    // as well.
    Bench b;
    c.change(b.form, b.row);
    EXPECT_EQ(b.Apply(), Lines{c.message});
    b.ExpectStopped(c.name);
    EXPECT_EQ(b.lastRaised, "");
  }
}

TEST(Apply, TheEarlierOfTwoFailuresWins) {
  const auto& table = OrderTable();
  // Each row is paired with the one after it, since the table already has Apply's order. Writing
  // the bound as i + 1 < size also keeps the unsigned arithmetic from wrapping if the table were
  // empty.
  for (size_t i = 0; i + 1 < table.size(); ++i) {
    SCOPED_TRACE(std::string(table[i].name) + " before " + table[i + 1].name);
    Bench b;
    // The later check's failure is put in first, so the winner cannot simply be the change made
    // first. Should both changes touch the same control, the earlier check's value would stand.
    table[i + 1].change(b.form, b.row);
    table[i].change(b.form, b.row);
    EXPECT_EQ(b.Apply(), Lines{table[i].message});
    b.ExpectStopped(table[i].name);
  }
}

// The mended checks and the edges of the checks, each on the baseline.
TEST(Apply, MendsAndEdges) {
  const std::string phrase = "Invalid value in passphrase.";
  const struct {
    const char* name;
    Change change;
    Lines messages;  // none: Apply goes through
  } cases[] = {
      {"pass phrase with an accented letter",
       [](F& f, TListItem*) { f.Ed11aPassPhrase->SetText("caf\xE9 phrase"); },
       {phrase}},
      {"pass phrase with a tab",
       [](F& f, TListItem*) { f.Ed11aPassPhrase->SetText("tab\there!"); },
       {phrase}},
      {"pass phrase with a quote",
       [](F& f, TListItem*) { f.Ed11aPassPhrase->SetText("say \"hi\" now"); },
       {phrase}},
      {"a quote travels as decimal codes",
       [](F& f, TListItem*) {
         // Without this flag text values are written between double quotes, and a quote inside one
         // is refused. With it the same phrase that stops the case above passes, and so does a
         // quoted device name.
         f.Captured.UseAsciiEncoding = true;
         f.Ed11aPassPhrase->SetText("say \"hi\" now");
         f.EdDeviceName->SetText("\"hall\"");
       },
       {}},
      {"device name with a line break",
       [](F& f, TListItem*) { f.EdDeviceName->SetText("a\nb"); },
       {"Invalid value in Device name."}},
      {"11a SSID with a quote",
       [](F& f, TListItem*) { f.Ed11aSSid->SetText("a\"b"); },
       {"Invalid value in 802.11a SSID."}},
      {"communities unchecked while SNMP is off",
       [](F& f, TListItem*) {
         // The community text is the one that stops row 2a, so the disabled SNMP status alone
         // makes the difference.
         Choose(f.CBoxSNMPStatus, "Disable");
         f.EdPublicstream->SetText("p\xFC");
       },
       {}},
      {"RADIUS port 0",
       [](F& f, TListItem*) { f.Ed11gRadiusPort->SetText("0"); },
       {"The range of Radius Port is (1-65535)"}},
      {"RADIUS port 70000",
       [](F& f, TListItem*) { f.Ed11gRadiusPort->SetText("70000"); },
       {"The range of Radius Port is (1-65535)"}},
      {"RADIUS port 65535", [](F& f, TListItem*) { f.Ed11gRadiusPort->SetText("65535"); }, {}},
      {"empty accounting port with accounting on",
       [](F& f, TListItem*) { f.Ed11gAccPort->SetText(""); },
       {"The range of Accounting Port is 1-65535."}},
      {"empty accounting port with accounting off",
       [](F& f, TListItem*) {
         Choose(f.Ed11gAccMode, "Disable");
         f.Ed11gAccPort->SetText("");
       },
       {}},
      {"accounting port 0 with accounting off",
       [](F& f, TListItem*) {
         // Turning accounting off excuses an empty port, as the case above shows, but not a wrong
         // one: a port that is filled in must still lie in 1-65535.
         Choose(f.Ed11gAccMode, "Disable");
         f.Ed11gAccPort->SetText("0");
       },
       {"The range of Accounting Port is 1-65535."}},
      {"secret checked whatever the types",
       [](F& f, TListItem*) {
         // 11g is the baseline's Enterprise band, so after this change neither band uses RADIUS,
         // and the secret is still checked.
         Choose(f.CBox11gAuthType, "WPA2-Personal");
         f.Ed11gRadiusSecret->SetText("s\xE9");
       },
       {"Invalid value in Radius Secret."}},
      {"lease 60", [](F& f, TListItem*) { f.EdLeaseTime->SetText("60"); }, {}},
      {"lease 31536000", [](F& f, TListItem*) { f.EdLeaseTime->SetText("31536000"); }, {}},
      {"lease 31536001",
       [](F& f, TListItem*) { f.EdLeaseTime->SetText("31536001"); },
       {"Valid value: 60 ~ 31536000"}},
      {"lease not a number counts as 0",
       [](F& f, TListItem*) { f.EdLeaseTime->SetText("x"); },
       {"Valid value: 60 ~ 31536000"}},
      {"lease 60 with the pool off",
       [](F& f, TListItem*) {
         f.ChkDynaPool->SetChecked(false);
         f.EdLeaseTime->SetEnabled(true);
         f.EdLeaseTime->SetText("60");
       },
       {}},
      {"range 256",
       [](F& f, TListItem*) { f.EdDynaRange->SetText("256"); },
       {"Valid value: 1 ~ 255"}},
      {"range 255", [](F& f, TListItem*) { f.EdDynaRange->SetText("255"); }, {}},
      {"AP at .110",
       [](F&, TListItem* row) { SetRowField(row, "IP Address", "192.168.10.110"); },
       {}},
      {"AP at .100",
       [](F&, TListItem* row) { SetRowField(row, "IP Address", "192.168.10.100"); },
       {"The range of Dynamic IP Address cover AP's IP"}},
      {"AP in another network",
       [](F&, TListItem* row) { SetRowField(row, "IP Address", "192.168.11.105"); },
       {}},
      {"static entry at .109",
       [](F& f, TListItem*) { StaticEntryAt(f, "192.168.10.109"); },
       {"The range of Dynamic IP Address shoulen't included Static IP Address!"}},
      {"static entry at .110", [](F& f, TListItem*) { StaticEntryAt(f, "192.168.10.110"); }, {}},
      {"static entry in another network",
       [](F& f, TListItem*) { StaticEntryAt(f, "192.168.1.100"); },
       {}},
      {"disabled gateway of all ones",
       [](F& f, TListItem*) {
         // The same address stops row 12 while the panel is enabled, so a disabled panel is left
         // out of the check.
         Panel(f, f.DynaGateway, "255.255.255.255");
         f.DynaGateway->SetEnabled(false);
       },
       {}},
      {"WINS of all ones",
       [](F& f, TListItem*) { Panel(f, f.DynaWins, "255.255.255.255"); },
       {"Wrong Format!! Currect input like:xxx.xxx.xxx.xxx(xxx=0~255)"}},
      {"DNS of all ones",
       [](F& f, TListItem*) { Panel(f, f.DynaDNS, "255.255.255.255"); },
       {"Wrong Format!! Currect input like:xxx.xxx.xxx.xxx(xxx=0~255)"}},
      {"WDS with a remote AP",
       [](F& f, TListItem*) {
         Choose(f.CBox11aAPMode, "WDS with AP");
         f.LB11aRemoteAPMac->AddItem("00:0A:0B:0C:0D:01");
       },
       {}},
      {"both radios off",
       [](F& f, TListItem*) {
         // Two radios off give one joint message, not one for each band.
         Choose(f.CBox11aRadioWave, "Disable");
         Choose(f.CBox11gRadioWave, "Disable");
       },
       {"11a and 11g Radio have been turned off,the Rogue AP Detection will be invalid!"}},
      {"11g radio off",
       [](F& f, TListItem*) { Choose(f.CBox11gRadioWave, "Disable"); },
       {"11g Radio have been turned off,the Rogue AP Detection will be invalid!"}},
      {"11a radio off",
       [](F& f, TListItem*) { Choose(f.CBox11aRadioWave, "Disable"); },
       {"11a Radio have been turned off,the Rogue AP Detection will be invalid!"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    c.change(b.form, b.row);
    EXPECT_EQ(b.Apply(), c.messages);
    // The radio messages are warnings: they are shown and the write still follows, so one write is
    // expected. The search for "Radio" does not catch the RADIUS stops, because their texts say
    // "Radius".
    const bool warning = !c.messages.empty() && c.messages[0].find("Radio") != std::string::npos;
    EXPECT_EQ(b.writes, c.messages.empty() || warning ? 1 : 0);
    EXPECT_EQ(b.lastRaised, "");
  }
}

TEST(Apply, PoolStopsShowTheFieldOnTheDhcpPage) {
  {
    Bench b;
    // The focus starts on another page, so the page change and the focus on the lease field must
    // come from Apply. The refused 59 is also replaced by the nearest allowed value, 60.
    b.Focus(b.form.EdDeviceName);
    b.form.EdLeaseTime->SetText("59");
    EXPECT_EQ(b.Apply(), Lines{"Valid value: 60 ~ 31536000"});
    EXPECT_EQ(b.form.EdLeaseTime->Text(), "60");
    EXPECT_EQ(b.form.PageConfig->PageIndex(), 6);
    EXPECT_TRUE(b.form.EdLeaseTime->Focused());
  }
  {
    Bench b;
    b.form.ChkDynaPool->SetChecked(false);
    b.form.EdLeaseTime->SetEnabled(true);
    b.form.EdLeaseTime->SetText("59");
    EXPECT_EQ(b.Apply(), Lines{"Valid value: 60 ~ 31536000"});
    EXPECT_EQ(b.form.EdLeaseTime->Text(), "60");
    EXPECT_EQ(b.form.PageConfig->PageIndex(), 0) << "step 15 leaves the page";
  }
  {
    Bench b;
    b.form.EdDynaRange->SetText("0");
    EXPECT_EQ(b.Apply(), Lines{"Valid value: 1 ~ 255"});
    EXPECT_EQ(b.form.PageConfig->PageIndex(), 6);
    EXPECT_TRUE(b.form.EdDynaRange->Focused());
    EXPECT_EQ(b.Line("dhcps_dynamic_entry"),
              "dhcps_dynamic_entry=192.168.10.100 255.255.255.0 192.168.10.1 10 3600 "
              "192.168.10.5 0.0.0.0 \"home\" enable")
        << "a refused range stores nothing";
  }
  {
    Bench b;
    // Last octet 105 lies within the pool's 100 to 109. No field of the form is wrong here, so the
    // cursor goes to the first octet of the pool address.
    SetRowField(b.row, "IP Address", "192.168.10.105");
    EXPECT_EQ(b.Apply(), Lines{"The range of Dynamic IP Address cover AP's IP"});
    EXPECT_EQ(b.form.PageConfig->PageIndex(), 6);
    EXPECT_TRUE(PanelOctets(b.form.DynaIP).front()->Focused()) << "the pool's first address";
  }
}

TEST(Apply, DynamicPoolChecksEverySelectedDevice) {
  {
    Bench b;
    TListItem* second = b.devices.AddItem();
    second->SetCaption("1");
    second->SetSubItems(
        {"KXR-5640AP", "00A0C5000002", "192.168.10.104", "255.255.255.0", "2.0.1", "hall 2"});
    // The first device, at .2, is outside the pool and the second, at .104, is inside. A check
    // that looked just at the first selected row would let this through.
    b.host.selectedRows = {b.row, second};
    EXPECT_EQ(b.Apply(), Lines{"The range of Dynamic IP Address cover AP's IP"});
    b.ExpectStopped("the second device lies in the pool");
  }
  {
    Bench b;
    // The row stays in the list with an address inside the pool, so passing shows that the check
    // goes by what the host reports as selected.
    b.host.firstSelectedRow = nullptr;  // a file opened without a device
    SetRowField(b.row, "IP Address", "192.168.10.100");
    EXPECT_EQ(b.Apply(), Lines{});
  }
}

TEST(Apply, AnAddressThatIsNoNumberStopsWithTheConversionError) {
  Bench b;
  // The first three octets match the pool's network, so the last one has to be converted to a
  // number. The conversion raises an exception, which reaches the exception display and not the
  // prompter, hence the empty message list.
  StaticEntryAt(b.form, "192.168.10.x");
  EXPECT_EQ(b.Apply(), Lines{});
  EXPECT_EQ(b.lastRaised, "'x' is not a valid integer value");
  b.ExpectStopped("conversion error");
}

TEST(Apply, DynamicPoolEntryIsStoredFromTheControls) {
  // No pool field was left: the entry comes from the controls all the same.
  Bench b;
  b.form.EdDynaRange->SetText("20");
  Panel(b.form, b.form.DynaWins, "");
  b.form.EdDynaDomainName->SetText("lan");
  EXPECT_EQ(b.Apply(), Lines{});
  EXPECT_TRUE(Has(b.Written(),
                  "dhcps_dynamic_entry =192.168.10.100 255.255.255.0 192.168.10.1 "
                  "20 3600 192.168.10.5 0.0.0.0 \"lan\" enable"));
}

TEST(Apply, WdsWithoutRemoteApStopsBeforeTheBoundLinesAreRewritten) {
  Bench b;
  Choose(b.form.CBox11aChannel, "40");
  Choose(b.form.CBox11aAPMode, "WDS with AP");
  b.form.Ed11gPassPhrase->SetText("a new phrase");
  EXPECT_EQ(b.Apply(), Lines{"Please input MAC Address.Format xx:xx:xx:xx:xx:xx(x:0-9;A-f)"});
  // Channel 40 was chosen, yet the bound line still says 36: the remote AP check comes before the
  // controls are copied into these lines.
  EXPECT_EQ(b.Line("80211a_channel"), "80211a_channel=36");
  EXPECT_EQ(b.Line("80211a_ap_mode"), "80211a_ap_mode=Access Point");

  // A later stop keeps the rewritten lines.
  b.form.LB11aRemoteAPMac->AddItem("00:0A:0B:0C:0D:01");
  Panel(b.form, b.form.DynaIP, "0.0.0.0");
  EXPECT_EQ(b.Apply(), Lines{"Invalid IP Address in Dynamic Pool Settings!"});
  EXPECT_EQ(b.Line("80211a_channel"), "80211a_channel=40");
  EXPECT_EQ(b.Line("80211a_ap_mode"), "80211a_ap_mode=WDS with AP");
  // The bound line takes the new phrase although 11g is Enterprise. What reaches the file is
  // decided separately: the pass phrase test below expects the device's earlier phrase there.
  EXPECT_EQ(b.Line("80211g_passphrase"), "80211g_passphrase=a new phrase");
  b.ExpectStopped("pool address");
}

TEST(Apply, AsciiKeysBecomeHexUntilAShortOneStops) {
  Bench b;
  F& f = b.form;
  AsciiKey(f, f.CBox11gWepKeyAH1, f.CBox11gWepKeyLen1, f.Ed11gWepKey1, "abcde");
  // Four characters are one short of the five needed, and the slot comes second so that slot 1 is
  // already converted when Apply stops.
  AsciiKey(f, f.CBox11gWepKeyAH2, f.CBox11gWepKeyLen2, f.Ed11gWepKey2, "abcd");
  f.ChkSecurityWep->SetChecked(true);
  f.ChkSecuritywpa2psk->SetChecked(true);
  EXPECT_EQ(b.Apply(), Lines{"At least need 5 characters for 1st key ,Try again "});
  EXPECT_EQ(b.prompter.Last().caption, "Warning");
  b.ExpectStopped("short ASCII key");
  // Slot 1 was converted before slot 2 stopped Apply, and stays so.
  EXPECT_EQ(f.Ed11gWepKey1->EditText(), "61 62 63 64 65");
  EXPECT_EQ(f.CBox11gWepKeyAH1->Text(), "HEX");
  EXPECT_EQ(f.CBox11gWepKeyAH2->Text(), "ASCII");
  // The rogue security bits of step 17 stay too.
  EXPECT_EQ(f.Captured.RogueSecurityBits, (std::array<int, 8>{0, 2, 0, 0, 0, 32, 0, 0}));

  // With the caret behind the four characters already there, the added e completes the five and
  // the second Apply can pass.
  f.Ed11gWepKey2->SetSelStart(7);
  f.Ed11gWepKey2->TypeChar('e');
  EXPECT_EQ(b.Apply(), Lines{});
  const Lines text = b.Written();
  EXPECT_TRUE(Has(text, "80211g_wep64_key =0x61 0x62 0x63 0x64 0x65"));
  // 34 is 2 + 32, the two values recorded for the ticked WEP and WPA2-PSK boxes.
  EXPECT_TRUE(Has(text, "rogue_ap_security=34"));
}

TEST(Apply, UneditedKeySlotsGoBackAsTheDeviceReportedThem) {
  Bench b;
  EXPECT_EQ(b.Apply(), Lines{});
  Lines keys;
  // The filter keeps file order, so the comparison also fixes the order of the slots, four for 11a
  // and then four for 11g. Slots reported as keep or empty go back with that word and zero bytes.
  for (const std::string& line : b.Written())
    if (line.find("_wep") != std::string::npos && line.find("_key ") != std::string::npos)
      keys.push_back(line);
  EXPECT_EQ(keys,
            (Lines{"80211a_wep64_key =keep 0x00 0x00 0x00 0x00",
                   "80211a_wep64_key =empty 0x00 0x00 0x00 0x00",
                   "80211a_wep128_key =0x01 0x02 0x03 0x04 0x05 0x06 0x07 0x08 0x09 0x0A 0x0B 0x0C "
                   "0x0D",
                   "80211a_wep64_key =0x11 0x22 0x33 0x44 0x55",
                   "80211g_wep64_key =0xA1 0xA2 0xA3 0xA4 0xA5",
                   "80211g_wep64_key =0xB1 0xB2 0xB3 0xB4 0xB5",
                   "80211g_wep64_key =0xC1 0xC2 0xC3 0xC4 0xC5",
                   "80211g_wep64_key =0xD1 0xD2 0xD3 0xD4 0xD5"}));
}

TEST(Apply, KeptKeySlotIsNeitherCheckedNorConvertedUntilAKeyIsEntered) {
  {
    // The "keep" slot of 11a turned ASCII but left empty: nothing to check.
    Bench b;
    Choose(b.form.CBox11aWepKeyAH1, "ASCII");
    EXPECT_TRUE(b.form.WepKeySlotKept(b.form.Ed11aWepKey1));
    EXPECT_EQ(b.Apply(), Lines{});
    EXPECT_TRUE(Has(b.Written(), "80211a_wep64_key =keep 0x00 0x00 0x00 0x00"));
  }
  {
    Bench b;
    F& f = b.form;
    // Typing into the slot ends its kept state, after which the length check applies, and two
    // characters are fewer than five.
    AsciiKey(f, f.CBox11aWepKeyAH1, f.CBox11aWepKeyLen1, f.Ed11aWepKey1, "ab");
    EXPECT_FALSE(f.WepKeySlotKept(f.Ed11aWepKey1));
    EXPECT_EQ(b.Apply(), Lines{"At least need 5 characters for 1st key ,Try again "});
  }
}

TEST(Apply, PersonalPassPhraseAsShownIsTheOneWritten) {
  Bench b;
  // Neither field gets the focus, so no exit handler stores the text. Apply has to take the 11a
  // phrase from the control itself.
  b.form.Ed11aPassPhrase->SetText("typed never left");
  b.form.Ed11gPassPhrase->SetText("not Personal here");
  EXPECT_EQ(b.Apply(), Lines{});
  const Lines text = b.Written();
  EXPECT_TRUE(Has(text, "80211a_passphrase =\"typed never left\""));
  EXPECT_TRUE(Has(text, "80211g_passphrase =\"gamma phrase\"")) << "11g is Enterprise";
}

TEST(Apply, TheFocusedControlIsLeftFirst) {
  Bench b;
  F& f = b.form;
  // A control on a page that is not showing cannot take the focus, so the page comes first.
  f.PageConfig->SetActivePage(f.TabShtWireless);
  b.Focus(f.Ed11aSSid);
  f.Ed11aSSid->SelectAll();
  for (char c : std::string(" lab")) f.Ed11aSSid->TypeChar(c);
  EXPECT_EQ(b.Apply(), Lines{"The first character can't be blank"});
  b.ExpectStopped("the SSID's own exit refused it");

  f.Ed11aSSid->SelectAll();
  for (char c : std::string("roof")) f.Ed11aSSid->TypeChar(c);
  // If the refusal had moved the focus away, the second Apply would no longer test leaving the
  // field, so the test ends here in that case.
  ASSERT_TRUE(f.Ed11aSSid->Focused());
  EXPECT_EQ(b.Apply(), Lines{});
  EXPECT_TRUE(Has(b.Written(), "80211a_ssid =\"roof\""));
}

TEST(Apply, WriteRunsHiddenWithTheProgramBlockedAndTheClientTimerStill) {
  Bench b;
  F& f = b.form;
  // Bench has already shown the form in the ordinary way. It is hidden so that ShowModal below can
  // show it again as a modal one.
  f.Hide();
  TForm main(nullptr, "MainForm");
  auto* mainButton = new TButton(&main, "TB_Discover");
  mainButton->SetBounds(0, 0, 80, 24);
  int mainClicks = 0;
  mainButton->OnClick = [&](TControl*) { ++mainClicks; };
  main.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

  // The client-list timer runs while "Client Info" is the page.
  int ticks = 0;
  // The handler is replaced by a counter, and the short interval gives the timer a chance to fire
  // during the write if it were left running.
  f.Timer2->OnTimer = [&] { ++ticks; };
  f.Timer2->SetInterval(5);
  f.PageConfig->SetActivePage(f.TabShtClientInfo);
  f.Timer2->SetEnabled(true);

  // Starting from true makes the later check fail if the callback is never reached.
  bool timerOnDuringWrite = true;
  b.host.onWriteConfig = [&](const std::string&) {
    ++b.writes;
    b.formHiddenDuringWrite = !f.isVisible();
    timerOnDuringWrite = f.Timer2->Enabled();
    // Ticks from before the write are legitimate, so counting starts again here.
    ticks = 0;
    // The button is clicked before and after the message pump, because the block on the main form
    // has to hold while messages are being handled too.
    QTest::mouseClick(mainButton, Qt::LeftButton);
    Delay(5);  // the driver's queue pumps messages
    QTest::mouseClick(mainButton, Qt::LeftButton);
  };
  // ShowModal does not return until the form closes, so the click is queued beforehand and runs
  // inside the modal loop.
  QTimer::singleShot(0, &f, [&] { f.BtnWriteConfig->Click(); });
  f.ShowModal();
  EXPECT_EQ(b.writes, 1);
  EXPECT_TRUE(b.formHiddenDuringWrite);
  EXPECT_FALSE(timerOnDuringWrite);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(mainClicks, 0);
  EXPECT_FALSE(f.isVisible());
  // The same click now counts, which shows that the earlier ones were blocked and did not just
  // miss the button.
  QTest::mouseClick(mainButton, Qt::LeftButton);
  EXPECT_EQ(mainClicks, 1);
}

}  // namespace
