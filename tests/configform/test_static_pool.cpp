// The static pool: its dialog's parsing and formatting (which the
// configuration reader uses for every static pool line), the reader's rows,
// and the Add, Edit and Del buttons of the configuration form with the real
// dialog and the real ping. Tests that ping addresses other than loopback
// run inside a network namespace of their own, where one address answers
// (it is the namespace's own) and one network has no host.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "config/DeviceRows.h"
#include "config/EditConstraintExt.h"
#include "configform/KXR_3460.h"
#include "configform/StaticPool.h"
#include "platform/Icmp.h"
#include "platform/Paths.h"
#include "platform/Wait.h"
#include "support/Fixtures.h"
#include "support/RecordingConfigHost.h"
#include "support/RecordingPrompter.h"
#include "support/TestNetns.h"
#include "ui/Prompter.h"

namespace {

using Strings = std::vector<std::string>;

const std::string kDefault = TStaticPoolForm::kDefaultEntry;

// What a hidden dialog made with the default entry shows and formats after
// parsing one entry text.
struct Parsed {
  std::string ip, mask, gateway, dns, wins, domain, mac, status, formatted;
};

Parsed ParseThenFormat(const std::string& entry, bool decimalCodes) {
  TStaticPoolForm d(nullptr, "", decimalCodes);
  d.ParseEntry(entry);
  return {d.IP->Text(),  d.SubMask->Text(),    d.Gateway->Text(),
          d.DNS->Text(), d.Wins->Text(),       d.DomainName->Text(),
          d.MacText(),   d.CBoxStatus->Text(), d.FormatEntry()};
}

}  // namespace

TEST(StaticPoolEntry, ParseThenFormat) {
  struct Case {
    const char* name;
    bool codes;
    std::string entry;
    std::string formatted;  // "" for no entry
    std::string mac, status, domain, ip;
  };
  const std::string whole =
      "192.168.0.20 255.255.255.0 192.168.0.1 192.168.0.2 192.168.0.3 \"lan\" 00:A0:C5:00:00:01 "
      "enable";
  // An entry of 1.0.0.9 with four zero addresses.
  auto e = [](const std::string& domain, const std::string& mac, const std::string& status) {
    return "1.0.0.9 0.0.0.0 0.0.0.0 0.0.0.0 0.0.0.0 \"" + domain + "\" " + mac + " " + status;
  };
  const std::string mac = "00:11:22:33:44:55", none = "00:00:00:00:00:00";
  const Case cases[] = {
      {"whole entry", false, whole, whole, "00:A0:C5:00:00:01", "ON", "lan", "192.168.0.20"},
      {"decimal codes", true, e("097 098 ", mac, "disable"), e("097 098 ", mac, "disable"), mac,
       "OFF", "ab", "1.0.0.9"},
      {"codes read as plain text", false, e("097 098 ", mac, "disable"),
       e("097 098 ", mac, "disable"), mac, "OFF", "097 098 ", "1.0.0.9"},
      {"ON is no status word", false, e("", mac, "ON"), e("", mac, "disable"), mac, "OFF", "",
       "1.0.0.9"},
      {"Enable is no status word", false, e("", mac, "Enable"), e("", mac, "disable"), mac, "OFF",
       "", "1.0.0.9"},
      {"enable and a blank", false, e("", mac, "enable "), e("", mac, "disable"), mac, "OFF", "",
       "1.0.0.9"},
      {"lower-case MAC", false, e("", "0a:1b:2c:3d:4e:5f", "enable"),
       e("", "0A:1B:2C:3D:4E:5F", "enable"), "0A:1B:2C:3D:4E:5F", "ON", "", "1.0.0.9"},
      {"a quote inside the domain", false, e("a\"b", mac, "enable"), e("a\"b", mac, "enable"), mac,
       "ON", "a\"b", "1.0.0.9"},
      {"all-zero MAC", false, e("", none, "enable"), "", none, "ON", "", "1.0.0.9"},
      {"ends after the mask", false, "9.9.9.9 255.0.0.0", "", none, "OFF", "", "9.9.9.9"},
      {"ends after the MAC", false, "9.9.9.9 0.0.0.0 0.0.0.0 0.0.0.0 0.0.0.0 \"\" " + mac, "", none,
       "OFF", "", "9.9.9.9"},
      {"empty", false, "", "", none, "OFF", "", "1.0.0.0"},
      {"no domain quote", false,
       "1.1.1.1 2.2.2.2 3.3.3.3 4.4.4.4 5.5.5.5 lan 00:11:22:33:44:55 enable", "", none, "OFF", "",
       "1.1.1.1"},
      {"codes that are no numbers", true, e("12x ", mac, "enable"), e("", mac, "enable"), mac, "ON",
       "", "1.0.0.9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Parsed p = ParseThenFormat(c.entry, c.codes);
    EXPECT_EQ(p.formatted, c.formatted);
    EXPECT_EQ(p.mac, c.mac);
    EXPECT_EQ(p.status, c.status);
    EXPECT_EQ(p.domain, c.domain);
    EXPECT_EQ(p.ip, c.ip);
  }

  // The default entry: what a new row's dialog shows; no entry until a MAC
  // address is given.
  const Parsed d = ParseThenFormat(kDefault, false);
  EXPECT_EQ((Strings{d.ip, d.mask, d.gateway, d.dns, d.wins, d.domain, d.mac, d.status}),
            (Strings{"1.0.0.0", "0.0.0.0", "0.0.0.0", "0.0.0.0", "0.0.0.0", "", "00:00:00:00:00:00",
                     "OFF"}));
  EXPECT_EQ(d.formatted, "");

  // The domain name ab, typed, under the decimal-code form.
  TStaticPoolForm coded(nullptr, e("", mac, "enable"), true);
  coded.DomainName->SetText("ab");
  EXPECT_EQ(coded.FormatEntry(),
            "1.0.0.9 0.0.0.0 0.0.0.0 0.0.0.0 0.0.0.0 \"097 098 \" 00:11:22:33:44:55 enable");
}

// Short and damaged entries: nothing is read past its text, and what the
// dialog formats it parses back to the same text.
TEST(StaticPoolEntry, DamagedEntriesNormaliseOnce) {
  const std::string damaged[] = {
      " ",
      "\"",
      "\"\"\"",
      "     ",
      "a b c d e \"",
      "a b c d e \" f",
      "a b c d e \"x\" 00:11:22:33:44:55 enable",
      std::string("1.0.0.1\0 2.0.0.0 3 4 5 \"\0\" 00:11:22:33:44:55 enable", 47),
      "1 2 3 4 5 \"" + std::string(300, 'x') + "\" 11:22:33:44:55:66 enable",
      "1 2 3 4 5 \"\" 1 enable",
      "1 2 3 4 5 \"\"  enable",
      "1 2 3 4 5 \"\"x 11:22:33:44:55:66 enable",
      "1 2 3 4 5 \"" + std::string(1, '\xFF') + "\" zz:zz:zz:zz:zz:zz enable",
      "1 2 3 4 5 \"128 255 -1 \" 11:22:33:44:55:66 enable",
      "1 2 3 4 5 \"9999999999 \" 11:22:33:44:55:66 enable",
  };
  for (const std::string& entry : damaged) {
    for (bool codes : {false, true}) {
      SCOPED_TRACE(entry + (codes ? " (codes)" : ""));
      const Parsed once = ParseThenFormat(entry, codes);
      if (once.formatted.empty()) continue;
      EXPECT_EQ(ParseThenFormat(once.formatted, codes).formatted, once.formatted);
    }
  }
}

namespace {

class StaticPoolFormTest : public ::testing::Test {
 public:
  void SetUp() override {
    InstallExceptionDisplay();
    form.PageConfig->SetActivePage(form.TabShtDHCP);
  }

  // Runs a button's handler; once its dialog is up, fill changes it and OK
  // (or Cancel) closes it.
  void WithDialog(TButton* button, const std::function<void(TStaticPoolForm&)>& fill,
                  bool ok = true) {
    bool shown = false;
    QTimer::singleShot(0, &form, [&] {
      TStaticPoolForm* d = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* p = dynamic_cast<TStaticPoolForm*>(w); p && p->Modal()) d = p;
      }
      ASSERT_NE(d, nullptr);
      shown = true;
      d->activateWindow();
      for (int i = 0; i < 20; ++i) ProcessMessages();
      EXPECT_EQ(d->Caption(), "Static Pool Setting");
      fill(*d);
      (ok ? d->BtnOK : d->BtnCancel)->Click();
    });
    button->Click();
    EXPECT_TRUE(shown);
  }
  void Add(const std::string& entry, bool ok = true) {
    WithDialog(
        form.BtnStaticPoolAdd, [&](TStaticPoolForm& d) { d.ParseEntry(entry); }, ok);
  }
  void Edit(int row, const std::string& entry, bool ok = true) {
    form.LVStaticPool->ClearSelection();
    form.LVStaticPool->Item(row)->SetSelected(true);
    WithDialog(
        form.BtnStaticPoolEdit, [&](TStaticPoolForm& d) { d.ParseEntry(entry); }, ok);
  }
  // Each row as its caption and cells joined by "|".
  Strings Rows() const {
    Strings out;
    for (int i = 0; i < form.LVStaticPool->ItemCount(); ++i) {
      const TListItem* r = form.LVStaticPool->Item(i);
      std::string line = r->Caption();
      for (const std::string& cell : r->SubItems()) line += "|" + cell;
      out.push_back(line);
    }
    return out;
  }
  void Pool(const std::string& first, const std::string& range) {
    form.ChkDynaPool->SetChecked(true);
    form.EditConstraints->SetPanelAddress(form.DynaIP, first);
    form.EdDynaRange->SetText(range);
  }

  RecordingPrompter prompter;
  RecordingConfigHost host;
  TConfig_KXR_3460 form;
};

std::string Entry(const std::string& ip, const std::string& mac,
                  const std::string& status = "enable", const std::string& domain = "") {
  return ip + " 255.255.255.0 0.0.0.0 0.0.0.0 0.0.0.0 \"" + domain + "\" " + mac + " " + status;
}

std::string Row(const std::string& ip, const std::string& mac, const std::string& status = "enable",
                const std::string& domain = "") {
  return mac + "|" + ip + "|" + (status == "enable" ? "ON" : "OFF") + "|" +
         Entry(ip, mac, status, domain);
}

bool HaveIcmpSocket() {
  IcmpSocketKind kind;
  const int fd = OpenIcmpSocket(IcmpSocketKind::kAuto, &kind);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

// The reader takes each static pool line through the dialog: the row and
// the line in the form's text are what the dialog formats.
TEST_F(StaticPoolFormTest, ReaderRowsAreTheDialogsEntries) {
  TempDir dir;
  host.exeDir = dir.Path();
  const std::string path = dir.File("00A0C5000001.RD");
  WriteText(
      path,
      "KXR-5640AP\r\n"
      "dhcps_static_entry =10.0.0.5 255.0.0.0 10.0.0.1 0.0.0.0 0.0.0.0 \"lan\" 0a:1b:2c:3d:4e:5f "
      "enable\r\n"
      "dhcps_static_entry=10.0.0.6 255.0.0.0 10.0.0.1 0.0.0.0 0.0.0.0 \"\" 00:00:00:00:00:00 "
      "enable\r\n"
      "dhcps_static_entry=10.0.0.7 255.0.0.0 10.0.0.1 0.0.0.0 0.0.0.0 \"\" 00:11:22:33:44:55 "
      "Enable\r\n");
  ASSERT_EQ(form.LoadConfigFile(path), 0);
  const std::string first =
      "10.0.0.5 255.0.0.0 10.0.0.1 0.0.0.0 0.0.0.0 \"lan\" 0A:1B:2C:3D:4E:5F enable";
  const std::string third =
      "10.0.0.7 255.0.0.0 10.0.0.1 0.0.0.0 0.0.0.0 \"\" 00:11:22:33:44:55 disable";
  EXPECT_EQ(Rows(), (Strings{"0A:1B:2C:3D:4E:5F|10.0.0.5|ON|" + first,
                             "00:11:22:33:44:55|10.0.0.7|OFF|" + third}));
  const Strings text = form.LBoxCfgFile->Items();
  EXPECT_NE(std::find(text.begin(), text.end(), "dhcps_static_entry=" + first), text.end());
  EXPECT_NE(std::find(text.begin(), text.end(), "dhcps_static_entry=" + third), text.end());
}

// Refusals before the ping, on the loopback only.
TEST_F(StaticPoolFormTest, AddRefusesFieldsAndTheDefaultEntry) {
  if (!HaveIcmpSocket()) GTEST_SKIP() << "no ICMP socket for this user";
  const std::string mac = "00:11:22:33:44:55";
  struct Case {
    const char* name;
    std::string entry;
    const char* message;
  };
  const Case cases[] = {
      {"mask", "10.0.0.5 255.0.255.0 0.0.0.0 0.0.0.0 0.0.0.0 \"\" " + mac + " enable",
       "Mask is invalid. Please try again!"},
      {"domain above 127", Entry("10.0.0.5", mac, "enable", "caf\xE9"),
       "Invalid value in Domain Name."},
      {"domain with a double quote", Entry("10.0.0.5", mac, "enable", "a\"b"),
       "Invalid value in Domain Name."},
      {"domain with a tab", Entry("10.0.0.5", mac, "enable", "a\tb"),
       "Invalid value in Domain Name."},
      {"WINS all ones",
       "10.0.0.5 255.0.0.0 0.0.0.0 0.0.0.0 255.255.255.255 \"\" " + mac + " enable",
       "Wrong Format!! Currect input like:xxx.xxx.xxx.xxx(xxx=0~255)"},
      {"gateway all ones",
       "10.0.0.5 255.0.0.0 255.255.255.255 0.0.0.0 0.0.0.0 \"\" " + mac + " enable",
       "Wrong Format!! Currect input like:xxx.xxx.xxx.xxx(xxx=0~255)"},
      {"loopback answers", Entry("127.0.0.1", mac),
       "This IP address exist. Please choose another!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompter.Clear();
    Add(c.entry);
    EXPECT_EQ(prompter.Texts(), Strings{c.message});
    EXPECT_EQ(form.LVStaticPool->ItemCount(), 0);
  }
  // Cancel adds nothing and shows nothing.
  prompter.Clear();
  Add(Entry("10.0.0.5", mac), false);
  EXPECT_EQ(prompter.Count(), 0u);
  EXPECT_EQ(form.LVStaticPool->ItemCount(), 0);
  // Edit with no selected row shows no dialog; Del with none deletes nothing.
  form.BtnStaticPoolEdit->Click();
  form.BtnStaticPoolDel->Click();
  EXPECT_EQ(prompter.Count(), 0u);
}

// The namespace made by StaticPoolNetns.ButtonsWithTheRealPing: 10.9.0.7
// answers (an address of the namespace), 10.8.0.0/24 is a network without
// hosts, and nothing else is reachable.
TEST_F(StaticPoolFormTest, DISABLED_InNetnsButtons) {
  const std::string a = "00:11:22:33:44:55", b = "00:11:22:33:44:66", c = "00:11:22:33:44:77";

  // The default entry as it comes: its netmask 0.0.0.0 is refused first.
  WithDialog(form.BtnStaticPoolAdd, [](TStaticPoolForm&) {});
  EXPECT_EQ(prompter.Texts(), Strings{"Mask is invalid. Please try again!"});
  prompter.Clear();
  // With a netmask typed, its MAC address is all zeros.
  auto typeMask = [](TStaticPoolForm& d) {
    for (TEdit* octet : PanelOctets(d.SubMask)) {
      octet->SetFocus();
      octet->SelectAll();
      for (char ch : std::string(octet->Tag == 3 ? "0" : "255")) octet->TypeChar(ch);
    }
  };
  WithDialog(form.BtnStaticPoolAdd, typeMask);
  EXPECT_EQ(prompter.Texts(), Strings{"Mac Address should not be 00:00:00:00:00:00!"});
  EXPECT_EQ(form.LVStaticPool->ItemCount(), 0);
  prompter.Clear();
  // And with a MAC address typed as well, it is an entry.
  WithDialog(form.BtnStaticPoolAdd, [&](TStaticPoolForm& d) {
    typeMask(d);
    d.EdMac->SetFocus();
    d.EdMac->SetSelStart(0);
    for (char ch : std::string("001122334455")) d.EdMac->TypeChar(ch);
  });
  EXPECT_EQ(prompter.Texts(), Strings{});
  EXPECT_EQ(Rows(), Strings{a + "|1.0.0.0|OFF|1.0.0.0 255.255.255.0 0.0.0.0 0.0.0.0 0.0.0.0 \"\" " +
                            a + " disable"});
  form.LVStaticPool->Clear();

  // The same MAC address with a new address replaces its row; with the same
  // address it is refused.
  Add(Entry("10.0.0.5", a));
  Add(Entry("10.0.0.6", a, "disable"));
  EXPECT_EQ(Rows(), Strings{Row("10.0.0.6", a, "disable")});
  Add(Entry("10.0.0.6", a));
  EXPECT_EQ(prompter.Texts(), Strings{"This IP address exist. Please choose another!"});
  EXPECT_EQ(Rows(), Strings{Row("10.0.0.6", a, "disable")});
  prompter.Clear();

  // An answering client is refused; a network without hosts answers
  // nothing (three seconds of waiting).
  Add(Entry("10.9.0.7", b));
  EXPECT_EQ(prompter.Texts(), Strings{"This IP address exist. Please choose another!"});
  prompter.Clear();
  Add(Entry("10.8.0.9", b));
  EXPECT_EQ(prompter.Texts(), Strings{});
  EXPECT_EQ(Rows(), (Strings{Row("10.0.0.6", a, "disable"), Row("10.8.0.9", b)}));

  // The dynamic pool from x.y.z.100 with range 10.
  Pool("10.0.0.100", "10");
  for (const char* inside : {"10.0.0.100", "10.0.0.105", "10.0.0.109"}) {
    SCOPED_TRACE(inside);
    prompter.Clear();
    Add(Entry(inside, c));
    EXPECT_EQ(prompter.Texts(), Strings{"The static pool range should out of dynanic pool range!"});
    prompter.Clear();
    Edit(1, Entry(inside, b));
    EXPECT_EQ(prompter.Texts(), Strings{"Static IP should be out of the Dynamic IP range  !"});
  }
  prompter.Clear();
  Add(Entry("10.0.0.110", c));
  Edit(1, Entry("10.0.0.110", b));
  EXPECT_EQ(prompter.Texts(), Strings{"This IP Address is exist. Please input afresh!"});
  prompter.Clear();
  Edit(1, Entry("10.0.0.111", b));
  EXPECT_EQ(prompter.Texts(), Strings{});
  EXPECT_EQ(Rows(),
            (Strings{Row("10.0.0.6", a, "disable"), Row("10.0.0.111", b), Row("10.0.0.110", c)}));
  // A range that is no number: Edit lets the entry pass, Add shows the
  // conversion error and adds nothing.
  form.EdDynaRange->SetText("x");
  Edit(1, Entry("10.0.0.101", b));
  EXPECT_EQ(prompter.Texts(), Strings{});
  Add(Entry("10.0.0.120", "00:11:22:33:44:88"));
  EXPECT_EQ(prompter.Texts(), Strings{"'x' is not a valid integer value"});
  EXPECT_EQ(form.LVStaticPool->ItemCount(), 3);
  form.ChkDynaPool->SetChecked(false);
  prompter.Clear();

  // Edit: an entry at the answering address keeps it (its own client), and
  // runs Add's domain check; another row's address, MAC address or the
  // answering address are refused.
  form.LVStaticPool->Item(0)->SetSubItems({"10.9.0.7", "ON", Entry("10.9.0.7", a)});
  Edit(0, Entry("10.9.0.7", a, "disable", "lan"));
  EXPECT_EQ(prompter.Texts(), Strings{});
  EXPECT_EQ(Rows()[0], Row("10.9.0.7", a, "disable", "lan"));
  Edit(0, Entry("10.9.0.7", a, "enable", "a\"b"));
  EXPECT_EQ(prompter.Texts(), Strings{"Invalid value in Domain Name."});
  prompter.Clear();
  Edit(1, Entry("10.9.0.7", b));
  EXPECT_EQ(prompter.Texts(), Strings{"This IP Address is exist. Please chooce another!"});
  prompter.Clear();
  Edit(1, Entry("10.0.0.110", b));
  EXPECT_EQ(prompter.Texts(), Strings{"This IP Address is exist. Please input afresh!"});
  prompter.Clear();
  Edit(1, Entry("10.0.0.112", c));
  EXPECT_EQ(prompter.Texts(),
            Strings{"This MAC address belongs to another entry. Please choose another!"});
  prompter.Clear();
  Edit(1, Entry("10.0.0.112", "00:00:00:00:00:00"));
  EXPECT_EQ(prompter.Texts(), Strings{"Mac Address should not be 00:00:00:00:00:00!"});
  prompter.Clear();
  Edit(1, Entry("10.0.0.113", b), false);
  EXPECT_EQ(prompter.Count(), 0u);
  EXPECT_EQ(Rows(), (Strings{Row("10.9.0.7", a, "disable", "lan"), Row("10.0.0.101", b),
                             Row("10.0.0.110", c)}));

  // Del removes the selected row at once.
  form.LVStaticPool->ClearSelection();
  form.LVStaticPool->Item(1)->SetSelected(true);
  form.BtnStaticPoolDel->Click();
  EXPECT_EQ(Rows(), (Strings{Row("10.9.0.7", a, "disable", "lan"), Row("10.0.0.110", c)}));
  EXPECT_EQ(prompter.Count(), 0u);
}

TEST(StaticPoolNetns, ButtonsWithTheRealPing) {
  if (!IsRoot()) GTEST_SKIP() << "network namespaces need root";
  if (!HaveCommand("ip")) GTEST_SKIP() << "the ip command is not installed";
  TestNetns ns("pool");
  ASSERT_TRUE(ns.Ok());
  std::string out;
  ASSERT_EQ(ns.Exec("ip addr add 10.9.0.7/32 dev lo", &out), 0) << out;
  // A network with a route and no host: echo requests leave on one end of
  // a veth pair whose other end holds no address, and nothing answers.
  ASSERT_EQ(ns.Exec("ip link add nvpool0 type veth peer name nvpool1 && "
                    "ip addr add 10.8.0.1/24 dev nvpool0 && ip link set nvpool0 up && "
                    "ip link set nvpool1 up",
                    &out),
            0)
      << out;
  EXPECT_TRUE(ns.RunSelf("StaticPoolFormTest.DISABLED_InNetnsButtons", &out)) << out;
}
