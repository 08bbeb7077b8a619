// Which handler fires for which action, by the user or by code, for each kind
// of control; and the rules the editing code depends on (own flags, combo
// selection, MaxLength, masks).
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/Form.h"

namespace {

// One form holding one control of each kind, every event counted by name.
struct Board {
  // Must stay the first member: members are initialised in declaration order, and each control
  // below is given the address of form.
  TForm form{nullptr, "Board"};
  TEdit* edit = new TEdit(&form, "Ed");
  TMaskEdit* mask = new TMaskEdit(&form, "EdMac");
  TComboBox* combo = new TComboBox(&form, "CBox", csDropDownList);
  TComboBox* editCombo = new TComboBox(&form, "CBoxEdit", csDropDown);
  TCheckBox* check = new TCheckBox(&form, "Chk");
  TRadioButton* radioA = new TRadioButton(&form, "RA");
  TRadioButton* radioB = new TRadioButton(&form, "RB");
  TRadioGroup* group = new TRadioGroup(&form, "RG");
  TPageControl* pages = new TPageControl(&form, "Pages");
  TListView* list = new TListView(&form, "LV");
  std::map<std::string, int> fired;

  Board() {
    // Makes a handler that adds to the counter called n. It keeps this, so it must not run after
    // the Board is gone.
    auto count = [this](const std::string& n) { return [this, n](TControl*) { ++fired[n]; }; };
    edit->SetBounds(0, 0, 100, 20);
    edit->OnChange = count("edit");
    mask->SetBounds(0, 25, 150, 20);
    mask->SetMask(6, bgHex, ':');
    mask->OnChange = count("mask");
    combo->SetBounds(0, 50, 100, 20);
    combo->SetItems({"ON", "OFF", "Auto"});
    combo->OnChange = count("combo");
    editCombo->SetBounds(0, 75, 100, 20);
    editCombo->SetItems({"64", "128"});
    editCombo->OnChange = count("editCombo");
    check->SetBounds(0, 100, 100, 20);
    check->OnClick = count("check");
    // Counted apart from OnClick because the two can come separately: the space key makes a click
    // without a release, and a release outside the box comes without a click.
    check->OnMouseUp = count("checkUp");
    radioA->SetBounds(0, 125, 100, 20);
    radioA->OnClick = count("radioA");
    radioB->SetBounds(0, 150, 100, 20);
    radioB->OnClick = count("radioB");
    group->SetBounds(120, 0, 150, 100);
    group->SetItems({"one", "two"});
    group->OnClick = count("group");
    pages->SetBounds(120, 110, 200, 100);
    pages->AddPage("P0", "Page0");
    pages->AddPage("P1", "Page1");
    pages->AddPage("P2", "Page2");
    pages->OnChange = count("pages");
    list->SetBounds(0, 220, 300, 100);
    list->AddColumn("Exist", 40);
    list->AddItem()->SetCaption("r0");
    list->AddItem()->SetCaption("r1");
    // Selecting and deselecting have their own counters, so a selection that moves from one row to
    // another shows as both.
    list->OnSelectItem = [this](TControl*, TListItem*, bool on) {
      ++fired[on ? "select" : "deselect"];
    };
    form.SetBounds(0, 0, 340, 340);
    form.Show();
    // The cases that type or call setFocus need an active window, or the keys may not reach the
    // control.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    // Filling the controls above can fire handlers too, so the counters are emptied last and hold
    // only what the case does.
    fired.clear();
  }
};

struct Case {
  const char* name;
  std::function<void(Board&)> act;
  std::map<std::string, int> expect;  // every other counter stays 0
};

// Aims 5 pixels from the left edge, where check boxes and radio buttons draw their mark, at half
// the height.
void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2)); }

// The rule differs by control. Changing a text, a check mark, a radio group index or a list
// selection by code fires the handler, while changing a combo box or the active page by code does
// not. Setting the value a control already has fires nothing.
const Case kCases[] = {
    {"edit typed", [](Board& b) { QTest::keyClicks(b.edit, "ab"); }, {{"edit", 2}}},
    {"edit set by code", [](Board& b) { b.edit->SetText("x"); }, {{"edit", 1}}},
    {"edit set to same text", [](Board& b) { b.edit->SetText(""); }, {}},
    {"mask typed", [](Board& b) { QTest::keyClicks(b.mask, "0a"); }, {{"mask", 2}}},
    {"mask set by code", [](Board& b) { b.mask->SetEditText("00:11:22:33:44:55"); }, {{"mask", 1}}},
    {"combo chosen with a key",
     [](Board& b) {
       b.combo->setFocus();
       QTest::keyClick(b.combo, Qt::Key_Down);
     },
     {{"combo", 1}}},
    {"combo index by code", [](Board& b) { b.combo->SetItemIndex(1); }, {}},
    {"combo text by code", [](Board& b) { b.combo->SetText("Auto"); }, {}},
    {"combo items by code",
     [](Board& b) {
       b.combo->SetItems({"a", "b"});
     },
     {}},
    {"combo select by text", [](Board& b) { b.combo->SelectByText("off"); }, {}},
    {"editable combo typed",
     [](Board& b) { QTest::keyClicks(b.editCombo->lineEdit(), "7"); },
     {{"editCombo", 1}}},
    {"editable combo by code",
     [](Board& b) {
       // Neither the text nor the index set by code counts, although one typed character does in
       // the case above.
       b.editCombo->SetText("128");
       b.editCombo->SetItemIndex(0);
     },
     {}},
    {"check clicked", [](Board& b) { Click(b.check); }, {{"check", 1}, {"checkUp", 1}}},
    {"check toggled with the space key",
     [](Board& b) {
       // A key toggles the box without any mouse release, so checkUp must stay 0.
       b.check->setFocus();
       QTest::keyClick(b.check, Qt::Key_Space);
     },
     {{"check", 1}}},
    {"check pressed, released outside",
     [](Board& b) {
       // The box is 20 pixels high, so y = 200 lies well outside. Qt still sends the release to
       // the widget that took the press, but makes no click of it.
       QTest::mousePress(b.check, Qt::LeftButton, {}, QPoint(5, 10));
       QTest::mouseRelease(b.check, Qt::LeftButton, {}, QPoint(5, 200));
     },
     {{"checkUp", 1}}},
    {"check by code", [](Board& b) { b.check->SetChecked(true); }, {{"check", 1}}},
    {"check by code, no change", [](Board& b) { b.check->SetChecked(false); }, {}},
    {"check on and off by code",
     [](Board& b) {
       // Both directions fire for a check box, hence 2; a radio button fires only when it is
       // switched on.
       b.check->SetChecked(true);
       b.check->SetChecked(false);
     },
     {{"check", 2}}},
    {"radio clicked", [](Board& b) { Click(b.radioA); }, {{"radioA", 1}}},
    {"radio by code", [](Board& b) { b.radioA->SetChecked(true); }, {{"radioA", 1}}},
    {"radio unchecked by its sibling",
     [](Board& b) {
       // Switching radioB on clears radioA without a second event, so radioA keeps the 1 from its
       // own switching on.
       b.radioA->SetChecked(true);
       b.radioB->SetChecked(true);
     },
     {{"radioA", 1}, {"radioB", 1}}},
    {"radio unchecked by code",
     [](Board& b) {
       // The 1 comes from the first call; clearing the button adds nothing.
       b.radioA->SetChecked(true);
       b.radioA->SetChecked(false);
     },
     {{"radioA", 1}}},
    {"radio group clicked", [](Board& b) { Click(b.group->Button(1)); }, {{"group", 1}}},
    {"radio group index by code", [](Board& b) { b.group->SetItemIndex(0); }, {{"group", 1}}},
    {"page tab clicked",
     [](Board& b) {
       // Page 0 is the active one, so the click has to go to another tab to change anything.
       QTabBar* bar = b.pages->tabBar();
       QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
     },
     {{"pages", 1}}},
    {"page index by code", [](Board& b) { b.pages->SetPageIndex(1); }, {}},
    {"active page tab hidden", [](Board& b) { b.pages->SetTabVisible(0, false); }, {}},
    {"list row selected by code",
     [](Board& b) { b.list->Item(1)->SetSelected(true); },
     {{"select", 1}}},
    {"list row moved by code",
     [](Board& b) {
       b.list->Item(0)->SetSelected(true);
       b.list->Item(1)->SetSelected(true);  // single selection: row 0 goes
     },
     {{"select", 2}, {"deselect", 1}}},
    {"list row clicked",
     [](Board& b) {
       // An item view takes its mouse events on the viewport, and visualItemRect answers in
       // viewport coordinates.
       QWidget* vp = b.list->viewport();
       QTest::mouseClick(vp, Qt::LeftButton, {}, b.list->visualItemRect(b.list->Item(0)).center());
     },
     {{"select", 1}}},
};

// GoogleTest finds this overload by itself and prints the case's name; otherwise it would print
// the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class EventRule : public testing::TestWithParam<Case> {};

TEST_P(EventRule, FiresExactlyTheExpectedHandlers) {
  // Each case gets a new Board, so no selection, focus or counter carries over from another case.
  Board b;
  GetParam().act(b);
  std::map<std::string, int> got;
  for (const auto& [k, v] : b.fired) {
    // Only counters that moved are kept, so got can be compared with expect directly and a handler
    // that should have stayed silent shows up as an extra entry.
    if (v != 0) got[k] = v;
  }
  EXPECT_EQ(got, GetParam().expect);
}

INSTANTIATE_TEST_SUITE_P(Widgets, EventRule, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, and each must be unique. "check by code, no change" becomes
                           // "check_by_code__no_change", so two case names must not differ in
                           // punctuation alone.
                           std::string n = i.param.name;
                           for (char& c : n) {
                             // isalnum is undefined for negative values, which a plain char can
                             // hold.
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return n;
                         });

TEST(CheckBox, MouseUpFollowsTheClickItMakes) {
  Board b;
  std::vector<std::string> order;
  b.check->OnClick = [&](TControl*) {
    // Reads the state inside the handler, which shows that the box has already changed when
    // OnClick runs.
    order.push_back(b.check->Checked() ? "click on" : "click off");
  };
  b.check->OnMouseUp = [&](TControl*) { order.push_back("up"); };
  Click(b.check);
  Click(b.check);
  // The right button adds nothing to order: neither a click nor an "up".
  QTest::mouseClick(b.check, Qt::RightButton, {}, QPoint(5, b.check->height() / 2));
  EXPECT_EQ(order, (std::vector<std::string>{"click on", "up", "click off", "up"}));
}

TEST(OwnFlags, KeptOnANeverShownFormAndUnderADisabledParent) {
  TForm form(nullptr, "Hidden");
  auto* panel = new TPanel(&form, "Pnl");
  auto* edit = new TEdit(panel, "Ed");
  EXPECT_FALSE(form.Visible());
  EXPECT_TRUE(edit->Visible());  // Qt says invisible: the window was never shown
  EXPECT_FALSE(edit->isVisible());
  edit->SetVisible(false);
  EXPECT_FALSE(edit->Visible());
  edit->SetVisible(true);
  EXPECT_TRUE(edit->Visible());

  panel->SetEnabled(false);
  EXPECT_FALSE(panel->Enabled());
  EXPECT_TRUE(edit->Enabled());  // Qt says disabled through the parent
  EXPECT_FALSE(edit->isEnabled());
  // The edit is switched off while its parent is off already. Enabling the panel afterwards must
  // not bring it back, since its own flag still says no.
  edit->SetEnabled(false);
  panel->SetEnabled(true);
  EXPECT_FALSE(edit->Enabled());
  EXPECT_FALSE(edit->isEnabled());
  // The edit sits inside the panel, so the search has to go below the form's direct children.
  EXPECT_EQ(form.FindControl("Ed"), edit);
  EXPECT_EQ(form.FindControl("Nope"), nullptr);
  EXPECT_EQ(edit->OwnerForm(), &form);
}

TEST(ComboBox, ReplacingItemsLeavesNoSelectionAndIndexOutOfRangeSelectsNothing) {
  TForm form;
  for (TComboBoxStyle style : {csDropDownList, csDropDown}) {
    // A stack object with a Qt parent must be destroyed before that parent, or the parent would
    // delete it. Here it goes at the end of each round, while form is still alive.
    TComboBox combo(&form, "C", style);
    combo.AddItem("64");  // Qt would select a first item; we keep -1
    EXPECT_EQ(combo.ItemIndex(), -1);
    combo.SetItems({"HEX", "ASCII"});
    EXPECT_EQ(combo.ItemIndex(), -1);
    combo.SetItemIndex(1);
    // Adding an item keeps the selection, whereas replacing the list drops it.
    combo.AddItem("more");
    EXPECT_EQ(combo.ItemIndex(), 1);
    combo.SetItems({"Access Point", "WDS with AP", "WDS"});
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), "");
    combo.SetItemIndex(2);
    // Index 7 is past the three items. It clears the selection instead of leaving the 2 set just
    // before.
    combo.SetItemIndex(7);
    EXPECT_EQ(combo.ItemIndex(), -1);
    combo.SetItemIndex(0);
    combo.ClearItems();
    EXPECT_EQ(combo.ItemIndex(), -1);
  }
}

TEST(ComboBox, SelectByTextIgnoresAsciiLetterCaseOnly) {
  TForm form;
  TComboBox combo(&form, "C");
  // \xC4 is a single Latin-1 byte, a capital A with diaeresis, and \xE4 is its small form. Only A
  // to Z are folded, so "\xC4xr" finds this item through its last two letters while "\xE4xr" does
  // not.
  combo.SetItems({"Telnet", "SSH", "\xC4XR"});
  EXPECT_TRUE(combo.SelectByText("ssh"));
  EXPECT_EQ(combo.ItemIndex(), 1);
  EXPECT_TRUE(combo.SelectByText("TELNET"));
  EXPECT_EQ(combo.ItemIndex(), 0);
  EXPECT_FALSE(combo.SelectByText("\xE4xr"));  // not an ASCII letter: no folding
  // A failed search clears the selection; it was 0 after "TELNET".
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_TRUE(combo.SelectByText("\xC4xr"));
  EXPECT_EQ(combo.Text(), "\xC4XR");  // the bytes survive the trip through Qt
  // SetText selects the matching item as well, by the same letter-case rule.
  combo.SetText("sSh");
  EXPECT_EQ(combo.ItemIndex(), 1);
}

TEST(Edit, MaxLengthLimitsTypingButNeverTruncatesTextSetByCode) {
  TForm form;
  auto* edit = new TEdit(&form, "Ed");
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  edit->SetMaxLength(4);
  // Nine characters against a limit of four: a plain QLineEdit would cut the text here, so the
  // control must handle this itself.
  edit->SetText("123456789");
  EXPECT_EQ(edit->Text(), "123456789");
  edit->setFocus();
  // Moves the cursor to the end without selecting, so the typed key would append rather than
  // replace the text.
  edit->end(false);
  QTest::keyClicks(edit, "x");
  EXPECT_EQ(edit->Text(), "123456789");
  edit->SetText("12");
  edit->end(false);
  // Two of the four places are taken, so "a" and "b" fit and "c" is refused.
  QTest::keyClicks(edit, "abc");
  EXPECT_EQ(edit->Text(), "12ab");
  EXPECT_TRUE(edit->Modified());
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->Text(), "12a");
  // Zero means no limit, so typing goes past four characters again.
  edit->SetMaxLength(0);
  QTest::keyClicks(edit, "cdef");
  EXPECT_EQ(edit->Text(), "12acdef");
}

TEST(Edit, KeyPressSeesEachCharacterAndCanSwallowOrReplaceIt) {
  TForm form;
  auto* edit = new TEdit(&form, "Ed");
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  std::string seen;
  // The key is passed by reference: setting it to 0 swallows it, and any other value is typed in
  // its place. It is noted in seen before being changed.
  edit->OnKeyPress = [&](TControl*, char& key) {
    seen += key;
    if (key == 'x') key = 0;
    if (key == 'u') key = 'U';
  };
  edit->setFocus();
  QTest::keyClicks(edit, "axu1");
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(seen, std::string("axu1\b"));
  // "a" goes in, "x" is swallowed, "u" becomes "U", "1" goes in and Backspace takes it out again.
  EXPECT_EQ(edit->Text(), "aU");
  seen.clear();
  for (char16_t c : {u'\u00E9', u'\u20AC'}) {  // e-acute is a Latin-1 byte, the euro sign is not
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(c)));
    QApplication::sendEvent(edit, &press);
  }
  // The accented letter arrives as the single byte E9; the euro sign has no such byte and adds
  // nothing.
  EXPECT_EQ(edit->Text(), "aU\xE9");
  // These bytes are not valid UTF-8, so a conversion through UTF-8 would not give them back
  // unchanged.
  edit->SetText("\xFF\x80 raw");
  EXPECT_EQ(edit->Text(), "\xFF\x80 raw");
}

struct MaskCase {
  int groups;
  TByteGroupKind kind;
  char sep;
  const char* typed;
  // The last three fields are expected results: the mask string, the text with unfilled positions
  // shown as 0, and the text with those positions left blank.
  const char* mask;
  const char* editText;
  const char* text;
};

TEST(MaskEdit, ShowsUnfilledPositionsAsZeroAndKnowsWhetherAnythingWasTyped) {
  // With six hex groups, "a1b" fills A1 and half of the next byte: EditText shows "B0" but Text
  // keeps "B ". Fourteen digits typed into five groups keep only the first ten. In the ASCII case
  // the typed space counts as filled and stays a space in EditText, while the fifth position shows
  // 0. With no groups the mask is a single space and typing changes nothing.
  const MaskCase cases[] = {
      {6, bgHex, ':', "", ">aa:aa:aa:aa:aa:aa;1;0", "00:00:00:00:00:00", "  :  :  :  :  :  "},
      {6, bgHex, ':', "a1b", ">aa:aa:aa:aa:aa:aa;1;0", "A1:B0:00:00:00:00", "A1:B :  :  :  :  "},
      {5, bgHex, ' ', "00112233445566", ">aa aa aa aa aa;1;0", "00 11 22 33 44", "00 11 22 33 44"},
      {5, bgAscii, ' ', "ab c", "c c c c c;1;0", "a b   c 0", "a b   c  "},
      {1, bgHex, ':', "f", ">aa;1;0", "F0", "F "},
      {1, bgAscii, ':', "", "c;1;0", "0", " "},
      {0, bgHex, ':', "ab", " ", " ", " "},
      {0, bgAscii, ':', "", " ", " ", " "},
  };
  TForm form;
  auto* edit = new TMaskEdit(&form, "EdMac");
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  edit->setFocus();
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.mask);
    // Empties the control while the previous case's mask is still set, so nothing typed there
    // reaches the next case.
    edit->SetText("");
    edit->SetMask(c.groups, c.kind, c.sep);
    EXPECT_EQ(edit->EditMask(), c.mask);
    // The cases before this one typed into the same control, so this also shows that a new mask
    // starts out unmodified.
    EXPECT_FALSE(edit->Modified());
    // Typing starts at the cursor, so it is put on the first position.
    edit->home(false);
    QTest::keyClicks(edit, c.typed);
    EXPECT_EQ(edit->EditText(), c.editText);
    EXPECT_EQ(edit->Text(), c.text);
  }
}

TEST(MaskEdit, HexFilterAndCodeSetTexts) {
  TForm form;
  auto* edit = new TMaskEdit(&form, "EdMac");
  edit->SetMask(6, bgHex, ':');
  // Small hex letters set by code are raised to capitals, and the control does not count as
  // modified because nothing was typed.
  edit->SetEditText("00:1a:2B:3c:4D:5e");
  EXPECT_EQ(edit->EditText(), "00:1A:2B:3C:4D:5E");
  EXPECT_FALSE(edit->Modified());
  edit->SetText("");
  EXPECT_EQ(edit->EditText(), "00:00:00:00:00:00");
  // A key filter of the kind the byte masks install refuses non-hex keys.
  edit->OnKeyPress = [](TControl*, char& key) {
    if (!isxdigit(static_cast<unsigned char>(key))) key = 0;
  };
  // 'z' is refused and takes up no position, so the 'c' that follows lands in the first one.
  edit->TypeChar('z');
  edit->TypeChar('c');
  EXPECT_EQ(edit->EditText(), "C0:00:00:00:00:00");
  EXPECT_TRUE(edit->Modified());
  edit->TypeChar('\b');  // the filter refuses 8, yet Backspace still corrects
  EXPECT_EQ(edit->EditText(), "00:00:00:00:00:00");
}

TEST(PageControl, HiddenTabKeepsEveryPageIndex) {
  TForm form;
  TPageControl pages(&form, "PageConfig");
  for (int i = 0; i < 10; ++i) pages.AddPage("p" + std::to_string(i), "Tab" + std::to_string(i));
  pages.SetTabVisible(3, false);
  EXPECT_FALSE(pages.Page(3)->TabVisible());
  // Hiding takes away the tab, not the page, so page numbers used in code stay valid: page 8 is
  // still 8 with tab 3 hidden.
  EXPECT_EQ(pages.PageCount(), 10);
  EXPECT_EQ(pages.Page(8)->PageIndex(), 8);
  // The second argument of AddPage is the page's name.
  EXPECT_EQ(pages.Page(8)->Name(), "Tab8");
  pages.SetPageIndex(8);
  EXPECT_EQ(pages.ActivePage(), pages.Page(8));
  pages.SetTabVisible(3, true);
  // Showing a tab in front of the active page must not shift the active index.
  EXPECT_EQ(pages.PageIndex(), 8);
}

TEST(ListView, ColumnsRowsAndHiddenColumn) {
  TForm form;
  TListView lv(&form, "DeviceListView");
  lv.AddColumn("Exist", 40);
  lv.AddColumn("Model Name", 90);
  // A column of width 0 is hidden.
  lv.AddColumn("Retry", 0);
  EXPECT_TRUE(lv.isColumnHidden(2));
  EXPECT_FALSE(lv.isColumnHidden(1));
  TListItem* row = lv.AddItem();
  // Sub-items are counted from the second column, so sub-item 1 is column 2. Setting it before
  // sub-item 0 shows that the order of the calls does not matter.
  row->SetSubItem(1, "3");
  row->SetSubItem(0, "KXR-3460");
  EXPECT_EQ(row->SubItems(), (std::vector<std::string>{"KXR-3460", "3"}));
  EXPECT_EQ(row->text(2), QString("3"));  // a hidden column still holds its text
  lv.SetMultiSelect(true);
  lv.AddItem();
  lv.Item(0)->SetSelected(true);
  lv.Item(1)->SetSelected(true);
  EXPECT_EQ(lv.SelCount(), 2);
  // With several rows selected this gives the first one.
  EXPECT_EQ(lv.Selected(), lv.Item(0));
  lv.DeleteItem(0);
  EXPECT_EQ(lv.ItemCount(), 1);
  EXPECT_EQ(lv.Item(5), nullptr);
}

}  // namespace

namespace {

TEST(ListView, DeletingRowsInsideTheSelectionHandlerIsSafe) {
  TForm form;
  TListView lv(&form, "LVSiteSurvey11a");
  lv.AddColumn("BSSID", 90);
  lv.SetMultiSelect(true);
  for (int i = 0; i < 4; ++i) lv.AddItem()->SetCaption("r" + std::to_string(i));
  lv.Item(0)->SetSelected(true);
  lv.Item(2)->SetSelected(true);
  std::vector<std::string> seen;
  lv.OnSelectItem = [&](TControl*, TListItem* item, bool on) {
    seen.push_back((on ? "+" : "-") + item->Caption());
    // The rows go while clearSelection is still reporting, so the list must not touch the
    // remaining deselected rows afterwards.
    if (!on) lv.Clear();  // the first deselection removes every row
  };
  lv.selectAll();  // selects r1 and r3 too
  lv.clearSelection();
  EXPECT_EQ(lv.ItemCount(), 0);
  EXPECT_EQ(seen.front().substr(0, 2), "+r");
  EXPECT_EQ(seen.back().substr(0, 1), "-");
  lv.AddItem()->SetSelected(true);
  // Read after the new row was selected, since that selection is itself reported.
  const size_t reported = seen.size();
  delete lv.Item(0);  // a selected row deleted directly reports nothing
  EXPECT_EQ(lv.ItemCount(), 0);
  EXPECT_EQ(seen.size(), reported);
}

TEST(ListView, CustomDrawColoursEachCellAsTheHandlerSays) {
  TForm form;
  TListView lv(&form, "DeviceListView");
  lv.SetBounds(0, 0, 200, 100);
  lv.AddColumn("Exist", 40);
  lv.AddColumn("Status", 100);
  lv.AddItem()->SetSubItem(0, "OK");
  std::vector<int> columns;
  lv.OnCustomDrawItem = [&](TControl*, TListItem* item, int column, TCustomDraw& draw) {
    columns.push_back(column);
    // Column 1 shows sub-item 0, so only the "OK" cell is coloured and the first column keeps its
    // background.
    if (item->SubItem(0) == "OK" && column == 1) draw.background = QColor(Qt::yellow);
  };
  form.Show();
  const QImage shot = lv.viewport()->grab().toImage();
  const QRect cell = lv.visualRect(lv.model()->index(0, 1));
  // Sampled 2 pixels inside the right edge, clear of the "OK" drawn at the left, so the pixel
  // shows background and not text.
  EXPECT_EQ(QColor(shot.pixel(cell.right() - 2, cell.center().y())), QColor(Qt::yellow));
  EXPECT_NE(QColor(shot.pixel(lv.visualRect(lv.model()->index(0, 0)).center())),
            QColor(Qt::yellow));
  // The handler is asked about column 0 too, although it changes nothing there.
  EXPECT_NE(std::find(columns.begin(), columns.end(), 0), columns.end());
}

TEST(ListView, SmallImagesFollowTheirImageList) {
  TForm form;
  TImageList images(&form, "ImageList1");
  // The sizes tell the pictures apart: the first two are 16 pixels wide and the replacement is 24.
  QPixmap present(16, 16), absent(16, 16), other(24, 24);
  present.fill(Qt::green);
  absent.fill(Qt::red);
  other.fill(Qt::blue);
  images.Add(present);
  images.Add(absent);
  TListView lv(&form, "DeviceListView");
  lv.AddColumn("Exist", 40);
  lv.SetSmallImages(&images);
  TListItem* row = lv.AddItem();
  row->SetImageIndex(1);
  EXPECT_EQ(lv.ImageFor(row->ImageIndex()).availableSizes().value(0), QSize(16, 16));
  // The row holds only the index, so it shows the new picture without being touched.
  images.Replace(1, other);  // as the form texts' ".Pictures" do
  EXPECT_EQ(lv.ImageFor(row->ImageIndex()).availableSizes().value(0), QSize(24, 24));
  // Looking up an index past the two images gives an empty icon, whereas replacing one throws.
  EXPECT_TRUE(lv.ImageFor(5).isNull());
  EXPECT_THROW(images.Replace(2, other), Exception);
}

TEST(ComboBox, BackToTheListStyleKeepsOnlyATextThatIsAnItem) {
  TForm form;
  TComboBox combo(&form, "CBox11aAPMode");
  combo.SetItems({"Access Point", "WDS with AP", "WDS"});
  // "WDS" must match the whole item at index 2, not the start of "WDS with AP" at index 1. A text
  // that is no item, like "Repeater", is dropped and leaves an empty combo.
  const struct {
    const char* text;
    int index;
  } cases[] = {{"WDS", 2}, {"Repeater", -1}, {"", -1}, {"Access Point", 0}};
  for (const auto& c : cases) {
    combo.SetStyle(csDropDown);  // as a configuration load does
    combo.SetText(c.text);
    EXPECT_EQ(combo.Text(), c.text);
    combo.SetStyle(csDropDownList);
    EXPECT_EQ(combo.ItemIndex(), c.index) << c.text;
    EXPECT_EQ(combo.Text(), c.index < 0 ? "" : c.text);
  }
}

TEST(ComboBox, EditableStyleSetTwiceReportsEachTypedChangeOnce) {
  TForm form;
  TComboBox combo(&form, "CBoxKeySize", csDropDown);
  // Goes into the editable style again and again before typing. If each switch added another
  // connection, the two typed characters would be counted more than twice.
  combo.SetStyle(csDropDown);
  combo.SetStyle(csDropDownList);
  combo.SetStyle(csDropDown);
  int changes = 0;
  combo.OnChange = [&](TControl*) { ++changes; };
  QTest::keyClicks(combo.lineEdit(), "12");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(combo.Text(), "12");
}

}  // namespace
