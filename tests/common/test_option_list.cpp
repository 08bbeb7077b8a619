// Option lists of the three kinds: lookups both ways as one table, and the
// list's own bookkeeping.
#include <gtest/gtest.h>

#include <string>

#include "common/OptionList.h"
#include "platform/Exception.h"
#include "ui/ComboBox.h"
#include "ui/StdControls.h"

namespace {

// Runs TvOptionList over three small tables, one for each kind of value, each closed by an empty
// row that is not counted as an entry. The lookup test puts one text through all four lookups, so
// a case shows which direction matches and what comes back when neither does. The other tests
// cover appending and clearing, the index bounds, and selection in two controls that must agree
// with each other.
const _OptionItem_s kRates[] = {{0, "Auto"}, {1, "1 Mbps"}, {11, "11 Mbps"}, {-2, "Off"}, {}};
// The last two values differ only in letter case: looking up "11G" stops at index 1 when case is
// ignored and reaches index 2 when it counts.
const _OptionItem_s kModes[] = {{"11b", "802.11b"}, {"11g", "802.11g"}, {"11G", "other G"}, {}};
const _OptionItem_s kPrefixes[] = {{"ch", "Channel "}, {"wds", "WDS "}, {nullptr, nullptr}};

// One input text with the result expected from each lookup. An index of -1 means no match, and the
// matching conversion then returns the input unchanged.
struct Lookup {
  const char* name;
  int kind;
  bool caseSensitive;
  const char* text;
  int indexOfText, indexOfValue;
  const char* valueToText;
  const char* textToValue;
};

TEST(OptionList, LookupsOfTheThreeKinds) {
  const Lookup cases[] = {
      // integer values
      {"integer value to text", kOptionInteger, false, "11", -1, 2, "11 Mbps", "11"},
      {"integer display text to value", kOptionInteger, false, "11 mbps", 2, -1, "11 mbps", "11"},
      {"integer zero", kOptionInteger, true, "0", -1, 0, "Auto", "0"},
      {"negative integer", kOptionInteger, true, "-2", -1, 3, "Off", "-2"},
      {"(NULL) matches no value, not even 0", kOptionInteger, true, "(NULL)", -1, -1, "(NULL)",
       "(NULL)"},
      {"a text that is no integer matches no value", kOptionInteger, true, "1x", -1, -1, "1x",
       "1x"},
      {"empty text matches nothing", kOptionInteger, true, "", -1, -1, "", ""},
      {"case-sensitive display text", kOptionInteger, true, "auto", -1, -1, "auto", "auto"},
      // text values
      {"text value to text", kOptionText, true, "11g", -1, 1, "802.11g", "11g"},
      {"case-sensitive text value", kOptionText, true, "11G", -1, 2, "other G", "11G"},
      {"first match without letter case", kOptionText, false, "11G", -1, 1, "802.11g", "11G"},
      {"text display text to value", kOptionText, false, "802.11B", 0, -1, "802.11B", "11b"},
      // prefixes
      {"value prefix to display prefix", kOptionPrefix, true, "ch6", -1, 0, "Channel 6", "ch6"},
      {"display prefix to value prefix", kOptionPrefix, true, "WDS 2", 1, -1, "WDS 2", "wds2"},
      {"prefix without letter case", kOptionPrefix, false, "CH11", -1, 0, "Channel 11", "CH11"},
      {"no prefix matches", kOptionPrefix, true, "x", -1, -1, "x", "x"},
  };
  for (const Lookup& c : cases) {
    SCOPED_TRACE(c.name);
    const _OptionItem_s* table = c.kind == kOptionInteger ? kRates
                                 : c.kind == kOptionText  ? kModes
                                                          : kPrefixes;
    TvOptionList list(table, c.kind, c.caseSensitive);
    EXPECT_EQ(list.IndexOfText(c.text), c.indexOfText);
    EXPECT_EQ(list.IndexOfValue(c.text), c.indexOfValue);
    // For prefixes only the matched part is exchanged and the rest is kept: "ch6" matches "ch" in
    // row 0 and becomes "Channel " plus "6".
    EXPECT_EQ(list.ValueToText(c.text), c.valueToText);
    EXPECT_EQ(list.TextToValue(c.text), c.textToValue);
  }
}

TEST(OptionList, EntriesAreCopiesAppendedInOrder) {
  // The first row has the value 0 and still counts, so a zero value alone does not end a table.
  EXPECT_EQ(CountOptionItems(kRates), 4);
  EXPECT_EQ(CountOptionItems(nullptr), 0);
  TvOptionList list(nullptr, kOptionText, true);
  EXPECT_EQ(list.Count(), 0);
  list.AddEntries(kModes);
  // Adding the same table again does not merge duplicates: 3 + 3 gives 6 entries, and index 3 is
  // the first row of the second copy.
  list.AddEntries(kModes);
  ASSERT_EQ(list.Count(), 6);
  EXPECT_EQ(list.Item(3).ValueText, "11b");
  EXPECT_EQ(list.Item(5).Text, "other G");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  // Skipping two of the four rows leaves the values 11 and -2 before the closing row, hence a
  // count of 2.
  list.AddEntries(kRates + 2);  // any row can start a table
  EXPECT_EQ(list.Count(), 2);
}

TEST(OptionList, IndexOutOfRangeRaisesText12) {
  TvOptionList list(kRates, kOptionInteger, false);
  // The table has four entries, so these are the nearest indexes on either side of the valid range
  // 0 to 3.
  for (int index : {-1, 4}) {
    try {
      list.Item(index);
      FAIL() << index;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "(TvCommon) Out of range at index of array or list!");
      EXPECT_EQ(e.HelpContext(), -12);
    }
  }
}

TEST(OptionList, SelectsInControlsByTextThenByValue) {
  TvOptionList list(kModes, kOptionText, false);
  TComboBox combo(nullptr, "CbMode");
  // The items stand in the same order as the rows of kModes, so an index means the same entry in
  // the list and in both controls.
  combo.SetItems({"802.11b", "802.11g", "other G"});
  TRadioGroup group(nullptr, "RgMode");
  group.SetItems({"802.11b", "802.11g", "other G"});
  struct Case {
    const char* text;
    int index;
  } cases[] = {{"802.11G", 1}, {"11b", 0}, {"other g", 2}, {"11a", -1}, {"", -1}};
  // The controls keep their selection from case to case. "11a" follows a case that left index 2
  // selected, so its -1 shows that a miss clears the selection. "11b" equals no display text and
  // is found as the value of row 0.
  for (const auto& c : cases) {
    list.SelectInComboBox(&combo, c.text);
    list.SelectInRadioGroup(&group, c.text);
    EXPECT_EQ(combo.ItemIndex(), c.index) << c.text;
    EXPECT_EQ(group.ItemIndex(), c.index) << c.text;
  }
}

}  // namespace
