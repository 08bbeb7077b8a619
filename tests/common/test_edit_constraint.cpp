// Edit-control input constraints on real edits of a shown form: typing
// filters, exit checks with their warnings, focus return and move-on, the
// edit's own handlers and their veto, the panel builder and number lists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/EditConstraint.h"
#include "platform/Exception.h"
#include "platform/Wait.h"
#include "support/RecordingPrompter.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/Prompter.h"

namespace {

const std::string kRange5To300 = " Please enter a number between 5 and 300!";
const std::string kEmpty = "(TvCommon) Empty value is not allowed!";
const std::string kBadFormat = "(TvCommon) Bad format specifier of edit's constraint!";
const std::string kListHead =
    "(TvCommon) Please enter a delimited number string with delimiter '.'.\n";

// Lets posted focus requests and their consequences run; bounded in count.
void Settle() {
  for (int i = 0; i < 20; ++i) ProcessMessages();
}

void TypeText(TEdit* edit, const std::string& text) {
  for (char c : text) edit->TypeChar(c);
}

// A shown, active form with three edits in tab order.
class ConstraintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TForm>(nullptr, "ConstraintForm");
    form_->SetBounds(0, 0, 400, 200);
    for (int i = 0; i < 3; ++i) {
      edits_.push_back(new TEdit(form_.get(), "Ed" + std::to_string(i)));
      edits_.back()->SetBounds(10, 10 + 40 * i, 120, 24);
    }
    constraint_ = std::make_unique<TvEditConstraint>(form_.get(), true);
    form_->Show();
    form_->activateWindow();
    Settle();
  }
  void TearDown() override {
    constraint_.reset();
    form_.reset();
  }

  TEdit* Ed(int i) { return edits_[static_cast<size_t>(i)]; }

  // Focus into the edit, let the user type, then leave it for edit 2.
  void TypeAndLeave(TEdit* edit, const std::string& text) {
    Focus(edit);
    TypeText(edit, text);
    Focus(Ed(2));
  }
  void Focus(TEdit* edit) {
    edit->SetFocus();
    Settle();
  }
  bool HasFocus(TEdit* edit) { return QApplication::focusWidget() == edit; }

  RecordingPrompter prompter_;
  std::unique_ptr<TForm> form_;
  std::vector<TEdit*> edits_;
  std::unique_ptr<TvEditConstraint> constraint_;
};

struct Case {
  const char* format;
  const char* setByCode;  // null: nothing set before typing
  const char* typed;
  const char* expectedText;
  std::string message;  // empty: no warning
};

// The typing filter and the exit check, one edit per case: the text the
// edit holds after the user has left it, and the warning shown.
TEST_F(ConstraintTest, TypedAndSetTextsAfterLeaving) {
  const Case cases[] = {
      // Typing filters.
      {"%i", nullptr, "1a2", "12", ""},
      {"%i", nullptr, "-5-", "-5", ""},
      {"%u", nullptr, "-7x", "7", ""},
      {"%f", nullptr, "-1.2.5", "-1.25", ""},
      {"%h", nullptr, "0xAgf", "0Af", ""},
      {"%s", nullptr, "any (text)!", "any (text)!", ""},
      {"%n.", nullptr, ".1..2.", "1.2.", ""},
      {"%n,", nullptr, "10,,20x", "10,20", ""},
      {"%i{l3}", nullptr, "12345", "123", ""},
      // Ranges of i, u and f, with the limits written into text 8.
      {"%i{n5x300}", nullptr, "300", "300", ""},
      {"%i{n5x300}", nullptr, "301", "", kRange5To300},
      {"%i{n5x300}", nullptr, "4", "", kRange5To300},
      {"%i{n5x300}", "100", "\b", "10", ""},
      {"%i{n5x300}", "100", "0", "100", kRange5To300},
      {"%i{n5x300}", "100", "\b\b", "100", kRange5To300},
      {"%i", nullptr, "99999999999", "",
       " Please enter a number between -2147483648 and 2147483647!"},
      {"%u{x10}", nullptr, "11", "", " Please enter a number between 0 and 10!"},
      {"%f{n-1.5x2.25}", nullptr, "2.5", "", " Please enter a number between -1.5 and 2.25!"},
      {"%f{n-1.5x2.25}", nullptr, "-1.5", "-1.5", ""},
      {"%f", nullptr, "-0", "-0", ""},
      // Empty values.
      {"%i", "7", "\b", "", ""},
      {"%i{l5n}", "7", "\b", "7", kEmpty},
      // Lengths of h and s.
      {"%s{l4}", nullptr, "abcde", "abcd", ""},
      {"%s{l4f}", nullptr, "abc", "", "(TvCommon) Please enter a string whose length is 4!"},
      {"%s{l2}", "abc", "", "abc", "(TvCommon) Please enter a string whose length is less than 2!"},
      {"%h{l4f}", "12AB", "\b", "12AB", "(TvCommon) Please enter a hex string whose length is 4!"},
      {"%h{l2}", "abc", "", "abc",
       "(TvCommon) Please enter a hex string whose length is less than 2!"},
      // Delimited numbers: the count, then every number's range.
      {"%n.{l3f}", nullptr, "1.2.3", "1.2.3", ""},
      {"%n.{l3f}", nullptr, "1.2", "", kListHead + "Here,the count of the number is equal to 3!"},
      {"%n.{l2}", nullptr, "1.2.3", "", kListHead + "Here,the count of the number is less than 2!"},
      {"%n.{x255}", nullptr, "1.256", "", kListHead + "Here,each number is between 0 and 255!"},
      {"%n.{n-3x255.9}", nullptr, "0.255", "0.255", ""},
      {"%n.", nullptr, "4294967295", "4294967295", ""},
      {"%n.", "1", "4294967296", "1", kListHead + "Here,each number is between 0 and 4294967295!"},
      // Marker texts: honoured when set by code, checked when typed.
      {"%i{n5x300l3n}", "(NULL)", "", "(NULL)", ""},
      {"%s{l8f}", "(NOTDONE)", "", "(NOTDONE)", ""},
      {"%s{l8f}", nullptr, "(NULL)", "", "(TvCommon) Please enter a string whose length is 8!"},
      {"%i", "(NULL)", "5", "5", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " set " + (c.setByCode ? c.setByCode : "-") + " typed " +
                 c.typed);
    auto* edit = new TEdit(form_.get(), "EdCase");
    edit->SetBounds(200, 10, 120, 24);
    edit->SetVisible(true);
    constraint_->AddConstraint(c.format, edit);
    if (c.setByCode) edit->SetText(c.setByCode);
    prompter_.Clear();
    Focus(edit);
    edit->SetSelStart(static_cast<int>(edit->Text().size()));
    TypeText(edit, c.typed);
    Focus(Ed(2));
    EXPECT_EQ(edit->Text(), c.expectedText);
    if (c.message.empty()) {
      EXPECT_EQ(prompter_.Count(), 0u) << (prompter_.Count() ? prompter_.Last().text : "");
      EXPECT_FALSE(HasFocus(edit));
    } else {
      ASSERT_EQ(prompter_.Count(), 1u);
      EXPECT_EQ(prompter_.Last().kind, RecordingPrompter::kMessageBox);
      EXPECT_EQ(prompter_.Last().caption, "warning");
      EXPECT_EQ(prompter_.Last().flags, MB_OK);
      EXPECT_EQ(prompter_.Last().text, c.message);
      EXPECT_TRUE(HasFocus(edit)) << "the focus goes back to the refusing edit";
    }
    delete edit;
    Settle();
  }
}

// A text set by code that breaks the rule is refused on leaving, and stays.
TEST_F(ConstraintTest, RefusalPutsBackTheLastAcceptedText) {
  constraint_->AddConstraint("%i{n5x300}", Ed(0));
  TypeAndLeave(Ed(0), "42");
  EXPECT_EQ(prompter_.Count(), 0u);
  Focus(Ed(0));
  TypeText(Ed(0), "0");  // 420
  Focus(Ed(1));
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{kRange5To300});
  EXPECT_EQ(Ed(0)->Text(), "42");
  EXPECT_TRUE(HasFocus(Ed(0)));
  // Set by code, the text counts as accepted.
  Ed(0)->SetText("250");
  TypeText(Ed(0), "9");  // 2509
  Focus(Ed(1));
  EXPECT_EQ(Ed(0)->Text(), "250");
  EXPECT_EQ(prompter_.Count(), 2u);
}

// Two required edits left empty: the first refuses and takes the focus back;
// the second, left by that move, does not refuse in turn.
TEST_F(ConstraintTest, NoFocusBounceBetweenTwoRefusingEdits) {
  constraint_->AddConstraint("%i{l3n}", Ed(0));
  constraint_->AddConstraint("%i{l3n}", Ed(1));
  Focus(Ed(0));
  Focus(Ed(1));
  Settle();
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{kEmpty});
  EXPECT_TRUE(HasFocus(Ed(0)));
}

TEST_F(ConstraintTest, EndCharacterAndFullFieldMoveOn) {
  constraint_->AddConstraint("%u{n0x255e.l3a}", Ed(0));
  constraint_->AddConstraint("%u{n0x255e.l3a}", Ed(1));
  Focus(Ed(0));
  TypeText(Ed(0), "12.");
  Settle();
  EXPECT_EQ(Ed(0)->Text(), "12");
  EXPECT_TRUE(HasFocus(Ed(1)));
  TypeText(Ed(1), "255");
  Settle();
  EXPECT_TRUE(HasFocus(Ed(2)));
  EXPECT_EQ(prompter_.Count(), 0u);
  // Text set by code moves nothing.
  Focus(Ed(0));
  Ed(0)->SetText("1.2");
  Ed(0)->SetText("123");
  Settle();
  EXPECT_EQ(Ed(0)->Text(), "123");
  EXPECT_TRUE(HasFocus(Ed(0)));
}

// Each refused character typed or pasted by the user beeps once (1000 Hz,
// 200 ms); a text set by code is cleaned without a sound.
TEST_F(ConstraintTest, EachRefusedKeyStrokeBeepsOnce) {
  std::vector<std::pair<int, int>> beeps;
  BeepHook previous = SetBeepHook([&](int hz, int ms) { beeps.emplace_back(hz, ms); });
  constraint_->AddConstraint("%i", Ed(0));
  Focus(Ed(0));
  TypeText(Ed(0), "1a2");
  EXPECT_EQ(Ed(0)->Text(), "12");
  EXPECT_EQ(beeps, (std::vector<std::pair<int, int>>{{1000, 200}}));
  QApplication::clipboard()->setText("3xy4");
  QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
  QApplication::sendEvent(Ed(0), &paste);
  EXPECT_EQ(Ed(0)->Text(), "1234");
  EXPECT_EQ(beeps.size(), 3u) << "two letters pasted, two beeps";
  Ed(0)->SetText("5z");
  EXPECT_EQ(Ed(0)->Text(), "5");
  EXPECT_EQ(beeps.size(), 3u);
  SetBeepHook(std::move(previous));
}

TEST_F(ConstraintTest, OwnHandlersRunAfterTheRuleAndCanVeto) {
  std::vector<std::string> changes;
  int exits = 0;
  Ed(0)->OnChange = [&](TControl*) { changes.push_back(Ed(0)->Text()); };
  Ed(0)->OnExit = [&](TControl*) {
    ++exits;
    Ed(0)->Tag = Ed(0)->Text() == "13" ? -1 : 0;
  };
  constraint_->AddConstraint("%i{n5x300}", Ed(0));
  Ed(0)->SetText("12");
  Focus(Ed(0));
  TypeText(Ed(0), "x");  // refused: the own handler sees the clean text only
  EXPECT_EQ(changes, (std::vector<std::string>{"12", "12"}));
  Focus(Ed(1));
  EXPECT_EQ(exits, 1);
  // A refused value never reaches the own exit handler.
  Focus(Ed(0));
  TypeText(Ed(0), "00");  // 1200
  Focus(Ed(1));
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{kRange5To300});
  EXPECT_EQ(Ed(0)->Text(), "12");
  ASSERT_TRUE(HasFocus(Ed(0)));
  // Tag -1 from the own exit handler vetoes a value that passed the rule.
  TypeText(Ed(0), "\b3");  // 13
  Focus(Ed(1));
  EXPECT_EQ(exits, 2);
  EXPECT_EQ(Ed(0)->Text(), "12");
  EXPECT_EQ(prompter_.Count(), 1u);
}

// An edit that outlives its constraint object keeps working without it.
TEST_F(ConstraintTest, EditOutlivesConstraint) {
  constraint_->AddConstraint("%i", Ed(0));
  constraint_.reset();
  Focus(Ed(0));
  TypeText(Ed(0), "a1");
  Focus(Ed(1));
  EXPECT_EQ(Ed(0)->Text(), "a1");
}

TEST(EditConstraintFormat, MalformedFormatsRaiseText2AndKeepHandlers) {
  RecordingPrompter prompter;
  TForm form;
  TEdit edit(&form);
  bool ownChange = false;
  edit.OnChange = [&](TControl*) { ownChange = true; };
  TvEditConstraint constraint(&form, true);
  const char* bad[] = {"",      "%",       "i",     "%z",        "%n",    "%u{",
                       "%u}",   "%u{n5",   "%u{q}", "%u{l}",     "%u{e}", "%u{n}",
                       "%u{w}", "%u{la5}", "%u x",  "%i{l3afnx}"};
  for (const char* f : bad) {
    SCOPED_TRACE(f);
    try {
      constraint.AddConstraint(f, &edit);
      ADD_FAILURE() << "accepted";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), kBadFormat);
      EXPECT_EQ(e.HelpContext(), -2);
    }
  }
  EXPECT_TRUE(constraint.Records().empty());
  edit.SetText("x");
  EXPECT_TRUE(ownChange);
  // A number option of the right characters that is no number.
  EXPECT_THROW(constraint.AddConstraint("%i{n5-3}", &edit), Exception);
  EXPECT_THROW(constraint.AddConstraint("%i{x.}", &edit), Exception);
}

TEST(EditConstraintFormat, OptionsReachTheRecordAndTheEdit) {
  TForm form;
  TEdit a(&form), b(&form), c(&form);
  TvEditConstraint constraint(&form, true);
  constraint.AddConstraint("%u{n1x223e.l3a}", &a);
  constraint.AddConstraint("%n;{l4fnw80}", &b);
  constraint.AddConstraint("%s{e}}", &c);
  const _EditConstraint_s* ra = FindConstraint(constraint.Records(), &a);
  ASSERT_NE(ra, nullptr);
  EXPECT_EQ(ra->Type, 'u');
  EXPECT_EQ(ra->Min, 1);
  EXPECT_EQ(ra->Max, 223);
  EXPECT_EQ(ra->EndChar, '.');
  EXPECT_EQ(ra->MaxLength, 3);
  EXPECT_EQ(ra->Flags, kConstraintMoveOnWhenFull);
  EXPECT_EQ(a.MaxLength(), 3);
  const _EditConstraint_s* rb = FindConstraint(constraint.Records(), &b);
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->Delimiter, ';');
  EXPECT_EQ(rb->Flags, kConstraintFixedLength | kConstraintValueRequired);
  EXPECT_EQ(rb->Min, 0);
  EXPECT_EQ(rb->Max, 4294967295.0);
  EXPECT_EQ(b.Width(), 80);
  EXPECT_EQ(b.MaxLength(), 0) << "type n counts numbers, not characters";
  EXPECT_EQ(FindConstraint(constraint.Records(), &c)->EndChar, '}');
  EXPECT_EQ(FindConstraint(constraint.Records(), &form), nullptr);
  // Attaching again replaces the rule of that edit.
  constraint.AddConstraint("%i", &a);
  EXPECT_EQ(constraint.Records().size(), 3u);
  EXPECT_EQ(ra->Type, 'i');
  EXPECT_EQ(a.MaxLength(), 0);
}

TEST(EditConstraintPanel, FieldsAndLiterals) {
  TForm form;
  TPanel panel(&form, "PanelIP");
  panel.SetCaption("old");
  TvEditConstraint constraint(&form, true);
  std::vector<TEdit*> edits;
  constraint.BuildPanel(&panel, "%u{n1x223e.l3a}%u{n0x255}:%%%n.{l2}x", &edits);
  ASSERT_EQ(edits.size(), 3u);
  EXPECT_EQ(panel.Caption(), "");
  std::vector<TLabel*> labels;
  for (QObject* o : panel.children()) {
    if (auto* l = dynamic_cast<TLabel*>(o)) labels.push_back(l);
  }
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0]->Caption(), ":%");
  EXPECT_EQ(labels[1]->Caption(), "x");
  // Left to right with one pixel between, all at the top.
  EXPECT_EQ(edits[0]->Left(), 0);
  EXPECT_EQ(edits[1]->Left(), edits[0]->Width() + 1);
  EXPECT_EQ(labels[0]->Left(), edits[1]->Left() + edits[1]->Width() + 1);
  EXPECT_EQ(edits[2]->Left(), labels[0]->Left() + labels[0]->Width() + 1);
  EXPECT_EQ(labels[1]->Left(), edits[2]->Left() + edits[2]->Width() + 1);
  for (TEdit* e : edits) EXPECT_EQ(e->Top(), 0);
  EXPECT_EQ(edits[0]->nextInFocusChain(), edits[1]);
  EXPECT_EQ(FindConstraint(constraint.Records(), edits[0])->Max, 223);
  EXPECT_EQ(FindConstraint(constraint.Records(), edits[2])->Type, 'n');
  // Unterminated braces and a "%" inside braces are refused, not followed.
  for (const char* f : {"%u{n0x255", "%u{n0x{255}", "%u{n0%ux255}", "ab%"}) {
    SCOPED_TRACE(f);
    TPanel p(&form);
    try {
      constraint.BuildPanel(&p, f, nullptr);
      ADD_FAILURE() << "accepted";
    } catch (const Exception& e) {
      EXPECT_EQ(e.HelpContext(), -2);
    }
  }
}

TEST(NumList, CountParseAndRange) {
  struct NumCase {
    char delimiter;
    const char* text;
    int count;
    std::vector<unsigned int> values;
    bool inByteRange;  // InRange(0, 255)
  };
  const NumCase cases[] = {
      {'.', "", 0, {}, true},
      {'.', "10.0.0.1", 4, {10, 0, 0, 1}, true},
      {'.', "1..2", 3, {1, 0, 2}, true},
      {'.', "256.1", 2, {256, 1}, false},
      {',', "1.9,2", 2, {1, 2}, true},
      {',', "4294967295", 1, {4294967295u}, false},
      {',', "4294967296", 1, {4294967295u}, false},
      {',', "99999999999999999999", 1, {4294967295u}, false},
      {',', "1a", 1, {1}, false},
  };
  for (const NumCase& c : cases) {
    SCOPED_TRACE(c.text);
    TvNumList<unsigned int> list(c.delimiter);
    EXPECT_EQ(list.CountItems(c.text), c.count);
    list.ParseList(c.text);
    EXPECT_EQ(list.Count, c.count);
    EXPECT_EQ(list.Values, c.values);
    EXPECT_EQ(list.InRange(0, 255), c.inByteRange);
  }
  TvNumList<unsigned int> list;
  list.ParseList("4294967295");
  EXPECT_TRUE(list.InRange(0, 4294967295u));
  list.ParseList("4294967296");
  EXPECT_FALSE(list.InRange(0, 4294967295u));
}

}  // namespace
