// The Set IP dialog and its address series: the series as a table, checked
// against python3's ipaddress for the addresses of the network; the dialog's
// modes, its input check and the focus on the first octet.
#include <gtest/gtest.h>

#include <QApplication>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/SetIP.h"
#include "config/EditConstraintExt.h"
#include "support/Fixtures.h"
#include "support/RecordingPrompter.h"
#include "ui/Delay.h"

namespace {

using Held = std::map<std::string, size_t>;  // address -> the device that holds it

std::vector<std::string> Plan(const std::string& first, const std::string& mask, size_t count,
                              const Held& held = {}, bool* ok = nullptr) {
  std::vector<std::string> out;
  bool r = PlanIPSeries(
      first, mask, count,
      [&](const std::string& a, size_t device) {
        auto it = held.find(a);
        return it != held.end() && it->second != device;
      },
      &out);
  if (ok) *ok = r;
  return out;
}

constexpr size_t kOther = 999;  // a listed device that is not selected

TEST(SetIPSeries, Table) {
  struct Case {
    const char* name;
    std::string first, mask;
    size_t count;
    Held held;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"three in a row",
       "10.1.2.10",
       "255.255.255.0",
       3,
       {},
       {"10.1.2.10", "10.1.2.11", "10.1.2.12"}},
      {"wraps after 254",
       "10.1.2.253",
       "255.255.255.0",
       3,
       {},
       {"10.1.2.253", "10.1.2.254", "10.1.2.1"}},
      {"held by another device",
       "10.1.2.10",
       "255.255.255.0",
       1,
       {{"10.1.2.10", kOther}},
       {"10.1.2.11"}},
      {"a device keeps its own",
       "10.1.2.10",
       "255.255.255.0",
       1,
       {{"10.1.2.10", 0}},
       {"10.1.2.10"}},
      {"a later device's address is skipped by the first",
       "10.1.2.10",
       "255.255.255.0",
       2,
       {{"10.1.2.10", 1}},
       {"10.1.2.11", "10.1.2.12"}},
      // The series is planned before any row changes, against the rows' own
      // addresses: device 0 still holds .11, so device 1 takes .12 (a
      // row-by-row rewrite of the cells would give .11).
      {"a start below the rows' own addresses",
       "10.1.2.10",
       "255.255.255.0",
       2,
       {{"10.1.2.11", 0}, {"10.1.2.12", 1}},
       {"10.1.2.10", "10.1.2.12"}},
      // /25: .127 is the broadcast address and .128 up lie outside.
      {"stays inside a /25",
       "10.1.2.125",
       "255.255.255.128",
       4,
       {},
       {"10.1.2.125", "10.1.2.126", "10.1.2.1", "10.1.2.2"}},
      // Upper half of a /25: .128 is the network address.
      {"upper /25",
       "10.1.2.253",
       "255.255.255.128",
       3,
       {},
       {"10.1.2.253", "10.1.2.254", "10.1.2.129"}},
      // A /16 keeps the third octet; the series never picks .0 or .255.
      {"a /16", "172.16.5.254", "255.255.0.0", 2, {}, {"172.16.5.254", "172.16.5.1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool ok = false;
    EXPECT_EQ(Plan(c.first, c.mask, c.count, c.held, &ok), c.want);
    EXPECT_TRUE(ok);
  }
}

TEST(SetIPSeries, RefusedWhenNoAddressIsLeft) {
  Held all;
  for (int i = 1; i <= 254; ++i) all["10.1.2." + std::to_string(i)] = kOther;
  bool ok = true;
  std::vector<std::string> out = {"untouched"};
  EXPECT_FALSE(PlanIPSeries(
      "10.1.2.7", "255.255.255.0", 1,
      [&](const std::string& a, size_t) { return all.count(a) > 0; }, &out));
  EXPECT_EQ(out, std::vector<std::string>{"untouched"});
  // 254 hosts for 254 devices fit; the 255th does not.
  EXPECT_EQ(Plan("10.1.2.7", "255.255.255.0", 254, {}, &ok).size(), 254u);
  EXPECT_TRUE(ok);
  Plan("10.1.2.7", "255.255.255.0", 255, {}, &ok);
  EXPECT_FALSE(ok);
  // A /30 has two hosts.
  EXPECT_EQ(Plan("10.1.2.5", "255.255.255.252", 2, {}, &ok),
            (std::vector<std::string>{"10.1.2.5", "10.1.2.6"}));
  Plan("10.1.2.5", "255.255.255.252", 3, {}, &ok);
  EXPECT_FALSE(ok);
}

// Every planned address is a host of the first address's network, as
// python3's ipaddress sees it, and no two devices share one.
TEST(SetIPSeries, AddressesAreHostsOfTheNetwork) {
  if (!HaveCommand("python3")) GTEST_SKIP() << "needs python3";
  struct Run {
    std::string first, mask;
    size_t count;
  };
  const Run runs[] = {{"192.168.7.200", "255.255.255.192", 62},
                      {"10.9.8.3", "255.255.255.248", 6},
                      {"10.9.8.250", "255.255.255.0", 254},
                      {"172.20.3.100", "255.255.240.0", 40},
                      {"192.0.2.130", "255.255.255.224", 30}};
  TempDir dir;
  std::string script = "import ipaddress, sys\nbad = 0\n";
  for (const Run& r : runs) {
    bool ok = false;
    std::vector<std::string> got = Plan(r.first, r.mask, r.count, {}, &ok);
    ASSERT_TRUE(ok) << r.first << "/" << r.mask;
    EXPECT_EQ(std::set<std::string>(got.begin(), got.end()).size(), got.size());
    script += "n = ipaddress.ip_network('" + r.first + "/" + r.mask + "', strict=False)\n";
    script += "h = set(str(a) for a in n.hosts())\n";
    for (const std::string& a : got) script += "bad += '" + a + "' not in h\n";
  }
  script += "print(bad)\n";
  WriteText(dir.File("check.py"), script);
  std::string out;
  ASSERT_EQ(RunCommand("python3 " + dir.File("check.py"), &out), 0);
  EXPECT_EQ(out, "0\n");
}

TEST(SetIPDialog, InputCheck) {
  const struct {
    const char* ip;
    const char* mask;
    bool ok;
  } cases[] = {
      {"10.0.0.2", "255.255.255.0", true},
      {"", "255.255.255.0", false},
      {"10.0.0.2", "", false},
      {"0.0.0.0", "255.255.255.0", false},
      {"255.255.255.255", "0.0.0.0", false},
      {"10.0.0.2", "0.0.0.0", false},
      {"10.0.0.2", "255.0.255.0", false},
      {"10.0.0.255", "255.255.255.0", false},
      {"10.0.0.128", "255.255.255.128", false},
      {"10.0.0.129", "255.255.255.128", true},
      {"10.0.0.2", "255.255.x.0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ip) + " " + c.mask);
    EXPECT_EQ(AcceptableSetIPInput(c.ip, c.mask), c.ok);
  }
}

TEST(SetIPDialog, ModesAndPanels) {
  TSetIPForm form;
  EXPECT_EQ(form.Name(), "SetIPForm");
  form.SetSingleMode();
  EXPECT_EQ(form.Caption(), "IP Setting");
  EXPECT_EQ(form.LabelIPAddress->Caption(), "IP Address");
  form.SetMultipleMode();
  EXPECT_EQ(form.Caption(), "Multiple IP Setting");
  EXPECT_EQ(form.LabelIPAddress->Caption(), "First IP");
  EXPECT_EQ(form.LabelMask->Caption(), "IP Netmask");
  EXPECT_EQ(PanelOctets(form.PanelIPBegin).size(), 4u);
  SetDialogAddress(&form, "192.168.0.1");
  SetDialogNetmask(&form, "255.255.255.0");
  EXPECT_EQ(form.PanelIPBegin->Text(), "192.168.0.1");
  EXPECT_EQ(form.PanelMask->Text(), "255.255.255.0");
  EXPECT_EQ(PanelOctets(form.PanelIPBegin)[3]->Text(), "1");
}

TEST(SetIPDialog, WrongInputKeepsTheDialogOpenAndOkClosesIt) {
  RecordingPrompter prompter;
  TSetIPForm form;
  SetDialogAddress(&form, "192.168.0.1");
  SetDialogNetmask(&form, "0.0.0.0");
  int result = -1;
  bool focused = false;
  // Click OK once with the wrong mask, then put a good one and click again.
  // Posted twice so that it runs after the focus move the dialog posts when
  // it shows; the offscreen window becomes active only when asked.
  QMetaObject::invokeMethod(
      &form,
      [&] {
        form.BtnCancel->SetFocus();  // elsewhere, until the posted move
        QMetaObject::invokeMethod(
            &form,
            [&] {
              form.activateWindow();
              Delay(2);
              focused = PanelOctets(form.PanelIPBegin)[0]->Focused();
            },
            Qt::QueuedConnection);
      },
      Qt::QueuedConnection);
  QMetaObject::invokeMethod(
      &form,
      [&] {
        Delay(10);
        form.BtnOK->Click();
        EXPECT_TRUE(form.Modal());
        SetDialogNetmask(&form, "255.255.255.0");
        form.BtnOK->Click();
      },
      Qt::QueuedConnection);
  result = form.ShowModal();
  EXPECT_EQ(result, mrOk);
  EXPECT_TRUE(focused) << "the first octet has the focus once the dialog shows";
  ASSERT_EQ(prompter.Count(), 1u);
  EXPECT_EQ(prompter.Last().text, "Wrong IP address, or Net Mask!");
  EXPECT_EQ(prompter.Last().caption, "Error");
  EXPECT_EQ(prompter.Last().flags, MB_OK);
}

}  // namespace
