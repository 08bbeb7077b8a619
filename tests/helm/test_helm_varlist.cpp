// HELM variable lists built from the static tables: order, deep copies,
// readable value counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helm/HELMTypes.h"
#include "helm/HELMVarList.h"

namespace {

// Builds lists from the static row tables and checks what comes out: row order, values, and how
// far one list is independent of another after a copy. Plain lists are compared field by field.
// Extended lists go through this helper, which turns each entry into "Product/Id Name", so that a
// whole table compares as one vector of strings and a mismatch prints readably. Each test builds
// its own lists, so no order between the tests is needed.
std::vector<std::string> Names(const TvHELMVarListEx& l) {
  std::vector<std::string> n;
  for (int i = 0; i < l.Count(); ++i)
    n.push_back(std::to_string(l.Item(i)->Product) + "/" + std::to_string(l.Item(i)->Id) + " " +
                l.Item(i)->Name);
  return n;
}

TEST(VarList, EmptyTables) {
  // A table carries no length of its own, so counting stops at an end row. Here the end row comes
  // first and the count is 0, as for a null table.
  const _HELMVar_s empty[] = {{0, nullptr, 0, 0, nullptr, nullptr, nullptr}};
  EXPECT_EQ(CountVarItems(nullptr), 0);
  EXPECT_EQ(CountVarItems(empty), 0);
  TvHELMVarList a(nullptr);
  EXPECT_EQ(a.Count(), 0);
  TvHELMVarList b(VersionVars);
  b.Append(empty);
  b.Append(nullptr);
  // Neither append adds an entry, so index 1 is one past the end. Item answers null on both sides
  // of the range.
  EXPECT_EQ(b.Count(), 1);
  EXPECT_EQ(b.Item(1), nullptr);
  EXPECT_EQ(b.Item(-1), nullptr);
}

TEST(VarList, DiscoveryListHasSevenSubVariables) {
  TvHELMVarList l(DiscoveryVars);
  ASSERT_EQ(l.Count(), 1);
  const TvHELMVar* d = l.Item(0);
  EXPECT_EQ(d->Name, "Discovery");
  EXPECT_EQ(d->Type, 0);
  ASSERT_TRUE(d->SubVars);
  const char* names[] = {"Product Code", "Model Name",  "Mac Address", "IP Address",
                         "Netmask",      "F/W version", "Device Name"};
  // The three arrays run in parallel: i = 5 is "F/W version", id 12, displaystr. A new table row
  // has to go into all of them at the same place.
  const int ids[] = {235, 1, 2, 3, 4, 12, 251};
  const uint8_t types[] = {HelmType::uint16,    HelmType::displaystr, HelmType::macaddress,
                           HelmType::ipaddress, HelmType::ipaddress,  HelmType::displaystr,
                           HelmType::displaystr};
  ASSERT_EQ(d->SubVars->Count(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(d->SubVars->Item(i)->Name, names[i]);
    EXPECT_EQ(d->SubVars->Item(i)->Id, ids[i]);
    EXPECT_EQ(d->SubVars->Item(i)->Type, types[i]);
    EXPECT_EQ(d->SubVars->Item(i)->Value, "");
  }
  // The list has one entry at the top, so a count of 7 shows that the sub-variables are counted
  // too.
  EXPECT_EQ(l.ReadableValueCount(), 7);
  EXPECT_EQ(DiscoveryResponseList().Count(), 7);
  EXPECT_EQ(TvHELMVarList(TftpTransferVars).ReadableValueCount(), 0);
  EXPECT_EQ(TvHELMVarList(SetIpVars).ReadableValueCount(), 2);
}

TEST(VarList, AssignmentCopiesDeeplyAndKeepsName) {
  TvHELMVarList b(DiscoveryVars);
  b.Name = "b";
  b.Item(0)->SubVars->Item(1)->Value = "KXR-5640AP";
  TvHELMVarList a(VersionVars);
  a.Name = "a";
  a = b;
  EXPECT_EQ(a.Name, "a");
  ASSERT_EQ(a.Count(), 1);
  // Changing the source after the copy tells a deep copy from a shared SubVars, which would show
  // "changed" in a as well.
  b.Item(0)->SubVars->Item(1)->Value = "changed";
  EXPECT_EQ(a.Item(0)->SubVars->Item(1)->Value, "KXR-5640AP");
  // Self-assignment: clearing the target before reading the source would lose the entries here.
  a.Assign(a);
  EXPECT_EQ(a.Item(0)->SubVars->Item(1)->Value, "KXR-5640AP");
  TvHELMVarList c(b);
  EXPECT_EQ(c.Name, "");
  EXPECT_EQ(c.Item(0)->SubVars->Item(1)->Value, "changed");

  TvHELMVarListEx x(RogueDetectVars), y;
  y = x;
  x.Item(0)->Value = "2";
  EXPECT_EQ(y.Item(0)->Value, "");
  EXPECT_EQ(y.Item(0)->Product, 1);
  EXPECT_EQ(y.Item(0)->Id, 18);
}

TEST(VarList, AppendTwiceKeepsOrderAndPointers) {
  TvHELMVarList l(VersionVars);
  // Held across two appends, to check that entries stay where they are while the list grows.
  TvHELMVar* first = l.Item(0);
  l.Append(SetIpVars);
  l.Append(SetIpVars);
  EXPECT_EQ(first, l.Item(0));
  std::vector<std::string> names;
  for (int i = 0; i < l.Count(); ++i) names.push_back(l.Item(i)->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Version", "IP Address", "IP Netmask", "Action",
                                             "IP Address", "IP Netmask", "Action"}));
}

TEST(VarList, ExtendedTablesInOrderWithRepeats) {
  EXPECT_EQ(Names(TvHELMVarListEx(RogueDetectVars)),
            (std::vector<std::string>{"1/18 Rogue Bss Type", "1/19 Rogue AP Security",
                                      "1/20 Rogue AP Band", "0/5 Action", "0/92 Remote Server IP",
                                      "0/93 Remote File Name", "0/5 Action"}));
  EXPECT_EQ(Names(TvHELMVarListEx(AddRogueApVars)),
            (std::vector<std::string>{"1/15 Add to AP List", "0/92 Remote Server IP",
                                      "0/93 Remote File Name", "0/5 Action",
                                      "0/93 Remote File Name", "0/5 Action"}));
  // 1/27 stands for two different rows, so Product and Id together do not identify an entry; its
  // position does.
  EXPECT_EQ(Names(TvHELMVarListEx(SntpVars)),
            (std::vector<std::string>{"1/27 SNTP Server IP", "1/28 SNTP Time Zone Index",
                                      "1/27 SNTP DayLight Saving"}));
  EXPECT_EQ(Names(TvHELMVarListEx(DeleteApListVars))[0], "1/17 Delect from Rogue AP");
  struct Count {
    const _HELMVarEx_s* table;
    int rows;
  } counts[] = {{SystemLogVars, 6},     {DeleteSystemLogVars, 1}, {RogueSettingVars, 3},
                {DeleteRogueApVars, 4}, {WdsInfoVars, 3},         {WdsSiteSurveyVars, 3},
                {SntpListVars, 3}};
  for (const auto& c : counts) EXPECT_EQ(CountVarExItems(c.table), c.rows);
  const TvHELMVarListEx l(SystemLogVars);
  for (int i = 0; i < l.Count(); ++i) {
    const auto* v = l.Item(i);
    if (v->Product == 1) {
      EXPECT_EQ(v->Type, HelmType::int8);
      EXPECT_EQ(v->Access, HelmAccess::readwrite);
    } else {
      EXPECT_EQ(v->Access, HelmAccess::writeonly);
    }
  }
}

}  // namespace
