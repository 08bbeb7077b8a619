// WEP key entry and the security field checks of the Security page on the
// real form (offscreen, real focus moves): key sizes and HEX/ASCII against
// the key field and its visible edit, leaving a visible key edit, the hex
// key filter for typed and pasted text, which key controls the WEP status
// and key index leave editable, the shared byte-group type, the number
// exits, pass phrases, the RADIUS secret and the accounting mode. Expected
// values come from the written rules, never from the form's own tables.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <memory>
#include <string>
#include <vector>

#include "configform/KXR_3460.h"
#include "configform/RadioTestSupport.h"
#include "platform/Exception.h"
#include "platform/Guard.h"
#include "platform/Wait.h"
#include "support/RecordingConfigHost.h"
#include "support/RecordingPrompter.h"
#include "ui/Controls.h"

namespace {

using Texts = std::vector<std::string>;

// Lets posted focus requests and their consequences run; bounded in count.
void Settle() {
  // Several passes are needed because handling one message may post another: a focus move runs the
  // exit check of the edit left, and that check may ask for the focus back.
  for (int i = 0; i < 20; ++i) ProcessMessages();
}

// Sends each character through the key filter, unlike SetText, which puts the whole text in
// without it. Tests of exit checks use SetText, so that an unsuitable text is still there when the
// edit is left.
void Type(TCustomEdit* edit, const std::string& text) {
  for (char c : text) edit->TypeChar(c);
}

// Key n (1 to 4) of the 802.11a or 802.11g radio.
struct Key {
  // Size box with the choices "64", "128" and "152"; it decides the number of byte groups in the
  // field.
  TComboBox* length;
  // "HEX" gives two characters per byte group, "ASCII" one.
  TComboBox* type;
  // Masked edit that holds the key as groups parted by blanks, such as "AB CD EF 01 23".
  TMaskEdit* field;
  // Shows the same key without the blanks, "ABCDEF0123"; this is the edit the user types in and
  // leaves.
  TEdit* visible;
};

// Collects the four controls of one key so that a test can run the same steps for both radios. n
// must be 1 to 4: it is not checked, and n - 1 indexes the array directly.
Key KeyOf(TConfig_KXR_3460& f, bool is11a, int n) {
  const Key a[] = {{f.CBox11aWepKeyLen1, f.CBox11aWepKeyAH1, f.Ed11aWepKey1, f.Ed11aWepKey1toUser},
                   {f.CBox11aWepKeyLen2, f.CBox11aWepKeyAH2, f.Ed11aWepKey2, f.Ed11aWepKey2toUser},
                   {f.CBox11aWepKeyLen3, f.CBox11aWepKeyAH3, f.Ed11aWepKey3, f.Ed11aWepKey3toUser},
                   {f.CBox11aWepKeyLen4, f.CBox11aWepKeyAH4, f.Ed11aWepKey4, f.Ed11aWepKey4toUser}};
  const Key g[] = {{f.CBox11gWepKeyLen1, f.CBox11gWepKeyAH1, f.Ed11gWepKey1, f.Ed11gWepKey1toUser},
                   {f.CBox11gWepKeyLen2, f.CBox11gWepKeyAH2, f.Ed11gWepKey2, f.Ed11gWepKey2toUser},
                   {f.CBox11gWepKeyLen3, f.CBox11gWepKeyAH3, f.Ed11gWepKey3, f.Ed11gWepKey3toUser},
                   {f.CBox11gWepKeyLen4, f.CBox11gWepKeyAH4, f.Ed11gWepKey4, f.Ed11gWepKey4toUser}};
  return (is11a ? a : g)[n - 1];
}

using radiotest::Choose;

// n byte groups of '0' joined by blanks, two characters each in HEX.
std::string Zeros(int groups, bool hex) {
  // Zeros(5, true) gives "00 00 00 00 00" and Zeros(5, false) gives "0 0 0 0 0". The blank goes
  // before every group but the first, so the text has none at either end.
  std::string out;
  for (int i = 0; i < groups; ++i) {
    if (i) out += ' ';
    out += hex ? "00" : "0";
  }
  return out;
}

// A form shown on the Security page, its WEP key sub-page active; both
// radios "Open" with WEP status "Enable", key index 1.
class SecurityForm {
 public:
  // The exception display is replaced in the first member's initializer, before the form is built,
  // so an exception displayed during the form's construction fails the test too.
  SecurityForm()
      : previousDisplay(SetExceptionDisplay(
            [](const std::string& m) { ADD_FAILURE() << "a handler raised: " << m; })) {
    // The form must be shown and its window active before a control can take the real keyboard
    // focus, on which the exit tests depend.
    form.Show();
    form.activateWindow();
    Settle();
    form.PageConfig->SetActivePage(form.TabShtSecurity);
    form.PageControl1->SetPageIndex(0);
    for (bool is11a : {true, false}) {
      // The order of choices matters: the WEP status rule depends on the authentication type, and
      // the status in turn decides whether the key index can be chosen.
      TComboBox* auth = is11a ? form.CBox11aAuthType : form.CBox11gAuthType;
      Choose(auth, "Open");
      Choose(is11a ? form.CBox11aWepStatus : form.CBox11gWepStatus, "Enable");
      Choose(is11a ? form.CBox11aKeyIdx : form.CBox11gKeyIdx, "1");
    }
    Settle();
    // Tests compare the full list of messages, so any message raised while the form was being set
    // up is dropped here.
    prompter.Clear();
  }
  // Hiding the form may still run handlers, so the failing display stays in place until that is
  // done. The form itself is destroyed after this body, with the previous display back in force.
  ~SecurityForm() {
    form.Hide();
    SetExceptionDisplay(previousDisplay);
  }

  // Returns only after the exit check of the control left has had its chance to run, so a caller
  // can look at messages and focus at once. The focus may then be on the old control again.
  void Focus(TControl* c) {
    c->SetFocus();
    Settle();
  }
  // Asks Qt which widget really has the focus, so a control's own idea of it plays no part.
  bool HasFocus(TControl* c) { return QApplication::focusWidget() == c->Widget(); }
  // Returns the whole "name=value" line, which is why expected texts repeat the name. The index
  // found is used unchecked, so the name must be in the list.
  std::string Line(const std::string& key) {
    return form.BindingList->Strings(form.BindingList->IndexOfName(key));
  }
  // Changes every line of that name, since a name can occur twice, as "80211g_account_port" does.
  // A name that is not in the list is not added.
  void SetLine(const std::string& key, const std::string& value) {
    for (int i = 0; i < form.BindingList->Count(); ++i) {
      if (form.BindingList->Names(i) == key) form.BindingList->SetStrings(i, key + "=" + value);
    }
  }

  // A handler's exception fails the test instead of going to stderr.
  ExceptionDisplay previousDisplay;
  RecordingPrompter prompter;
  RecordingConfigHost host;
  // Declared last, so the form is built after the recorders and destroyed before them.
  TConfig_KXR_3460 form;
};

class SecurityKeysTest : public ::testing::Test {
 protected:
  // Must stay ahead of the reference below, which is bound to this object's form. Each test gets a
  // new fixture and so a form with no choices left from another test.
  SecurityForm s;
  TConfig_KXR_3460& form = s.form;
};

// The limit of the visible edit follows from the groups: 13 groups are 26 characters in HEX and 13
// in ASCII.
TEST_F(SecurityKeysTest, SizeAndTypeShapeAndClearTheKey) {
  struct Case {
    const char* length;
    const char* type;
    int groups;
    int visibleChars;
  };
  const Case cases[] = {
      {"64", "HEX", 5, 10},  {"128", "HEX", 13, 26},   {"152", "HEX", 16, 32},
      {"64", "ASCII", 5, 5}, {"128", "ASCII", 13, 13}, {"152", "ASCII", 16, 16},
  };
  for (bool is11a : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(is11a ? "11a " : "11g ") + c.length + " " + c.type);
      const Key k = KeyOf(form, is11a, 1);
      const bool hex = std::string(c.type) == "HEX";
      // A key typed before is cleared by a new size...
      Choose(k.type, c.type);
      // The same size is chosen twice. This first choice gives the field the right shape for the
      // sample key; the second, after the key is set, has to replace it with zeros.
      Choose(k.length, c.length);
      k.field->SetText(hex ? "AB CD EF 01 23" : "a b c d e");
      Choose(k.length, c.length);
      EXPECT_EQ(k.field->EditText(), Zeros(c.groups, hex));
      EXPECT_EQ(k.visible->Text(), std::string(static_cast<size_t>(c.visibleChars), '0'));
      EXPECT_EQ(k.visible->MaxLength(), c.visibleChars);
      EXPECT_EQ(form.EditConstraints->HexMode, hex);
      // ...and by a new type.
      k.field->SetText(hex ? "AB CD EF 01 23" : "a b c d e");
      // Going to the other type and back ends in the shape of the case again, so the expected
      // zeros and limit are those checked above and only the sample key must be gone.
      Choose(k.type, hex ? "ASCII" : "HEX");
      Choose(k.type, c.type);
      EXPECT_EQ(k.field->EditText(), Zeros(c.groups, hex));
      EXPECT_EQ(k.visible->MaxLength(), c.visibleChars);
    }
  }
  EXPECT_EQ(s.prompter.Texts(), Texts{});
}

// Setting one key's field runs a rule that rewrites the visible edits of the whole radio. Key 2
// has had no size or type chosen, so its field is empty and the planted text must give way to "".
TEST_F(SecurityKeysTest, AKeyFieldChangeShowsEveryKeyOfItsRadioAgain) {
  const Key k1 = KeyOf(form, true, 1);
  const Key k2 = KeyOf(form, true, 2);
  Choose(k1.type, "HEX");
  Choose(k1.length, "64");
  k2.visible->SetText("typed");
  k1.field->SetText("12 34 56 78 9A");
  EXPECT_EQ(k1.visible->Text(), "123456789A");
  // Every visible edit of the radio shows its own field again.
  EXPECT_EQ(k2.visible->Text(), "");
  EXPECT_EQ(KeyOf(form, false, 1).visible->Text(), "") << "the other radio is untouched";
}

// One row is one visit to a visible key edit. In the rows with a type, an accepted text ends up in
// the field in groups, while a refused one leaves a field of zeros. One digit short, as with 25 of
// 26, is enough to be refused.
struct ExitCase {
  const char* type;  // "" = no choice
  const char* length;
  // Also the number of the key under test, because only the key that the index selects is enabled
  // and able to take the focus.
  int key;              // the key index chosen
  const char* text;     // put into the visible edit
  const char* message;  // "" = none
  const char* field;    // the key field's displayed text after, "" = not checked
};

// clang-format off
const ExitCase kExitCases[] = {
    {"HEX", "128", 1, "0123456789abcdef0123456789", "", "01 23 45 67 89 AB CD EF 01 23 45 67 89"},
    {"HEX", "128", 1, "0123456789ABCDEF012345678", "Please input 26 characters.", "00 00 00 00 00 00 00 00 00 00 00 00 00"},
    {"HEX", "64", 2, "", "Please input 10 characters.", "00 00 00 00 00"},
    {"HEX", "64", 3, " ", "No key value in 3th Key.", "00 00 00 00 00"},
    {"HEX", "152", 4, "A0A1A2A3A4A5A6A7A8A9AAABACADAEAF", "", "A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF"},
    {"ASCII", "152", 1, "abcdefghijklmno", "Please input 16 characters.", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
    {"ASCII", "152", 2, "abcdefghijklmnop", "", "a b c d e f g h i j k l m n o p"},
    {"ASCII", "64", 1, "Ab!9z", "", "A b ! 9 z"},
    // No type chosen: no length is set, so only an empty text is taken.
    {"", "64", 1, "0123456789", "Please input 0 characters.", ""},
    {"", "64", 1, "", "", ""},
};
// clang-format on

TEST(SecurityKeyExit, LeavingTheVisibleKeyEdit) {
  for (bool is11a : {true, false}) {
    for (const ExitCase& c : kExitCases) {
      SCOPED_TRACE(std::string(is11a ? "11a " : "11g ") + c.type + " " + c.length + " key " +
                   std::to_string(c.key) + " \"" + c.text + "\"");
      // A new form for each row, because combo choices and the shared byte-group type would
      // otherwise carry over, and the rows without a type need a type box that was never set.
      SecurityForm s;
      const Key k = KeyOf(s.form, is11a, c.key);
      TComboBox* index = is11a ? s.form.CBox11aKeyIdx : s.form.CBox11gKeyIdx;
      Choose(index, std::to_string(c.key));
      // The type goes before the size, since the size rule shapes the field by the type chosen.
      // With no type the expected length stays 0, so ten digits are refused and an empty text
      // passes.
      if (*c.type) Choose(k.type, c.type);
      Choose(k.length, c.length);
      // Read after the size was chosen, not before: an 802.11g size change stores the cleared key
      // at once and would make a line taken earlier differ from the one at the end.
      const std::string line =
          s.Line(std::string(is11a ? "80211a" : "80211g") + "_wep_key" + std::to_string(c.key));
      s.Focus(k.visible);
      // Without the focus in the edit there would be no exit to test, and the rows that expect no
      // message would pass for nothing.
      ASSERT_TRUE(s.HasFocus(k.visible));
      k.visible->SetText(c.text);
      // This move is what triggers the check. The index box is a usable target because the WEP
      // status is "Enable".
      s.Focus(index);
      if (*c.message) {
        EXPECT_EQ(s.prompter.Texts(), Texts{c.message});
        EXPECT_TRUE(s.HasFocus(k.visible)) << "the focus returns";
      } else {
        EXPECT_EQ(s.prompter.Texts(), Texts{});
        EXPECT_TRUE(s.HasFocus(index));
      }
      if (*c.field) {
        EXPECT_EQ(k.field->EditText(), c.field);
      }
      if (*c.field && !*c.message) {
        // Takes the blanks out of the expected field text, so "A b ! 9 z" becomes "Ab!9z". For the
        // first row this also shows that hex digits typed in lower case come back in upper case.
        std::string plain = c.field;
        std::erase(plain, ' ');
        EXPECT_EQ(k.visible->Text(), plain) << "shown again from the field";
      }
      // Apply stores the key fields; leaving the edit does not.
      EXPECT_EQ(
          s.Line(std::string(is11a ? "80211a" : "80211g") + "_wep_key" + std::to_string(c.key)),
          line);
    }
  }
}

TEST_F(SecurityKeysTest, HexKeysTakeHexDigitsTypedOrPasted) {
  for (bool is11a : {true, false}) {
    SCOPED_TRACE(is11a ? "11a" : "11g");
    const Key k = KeyOf(form, is11a, 1);
    Choose(k.type, "HEX");
    Choose(k.length, "64");
    s.Focus(k.visible);
    // Choosing the size filled the edit with zeros up to its limit of 10, which would leave no
    // room for typed characters.
    k.visible->SetText("");
    s.prompter.Clear();
    // "g" is dropped with one message and the three digits after it are still taken, in the case
    // they were typed.
    Type(k.visible, "g1aF");
    EXPECT_EQ(k.visible->Text(), "1aF");
    EXPECT_EQ(s.prompter.Texts(), Texts{"Please input hexadecimal digitals."});
    Type(k.visible, "\b");
    EXPECT_EQ(k.visible->Text(), "1a");
    EXPECT_EQ(s.prompter.Count(), 1u) << "backspace passes";

    // A paste goes through the same filter, character by character.
    k.visible->SetText("");
    s.prompter.Clear();
    // Of "g1" only the "1" should arrive. The key event is sent straight to the widget and handled
    // before sendEvent returns, so no Settle is needed before the checks.
    QApplication::clipboard()->setText("g1");
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(k.visible->Widget(), &paste);
    EXPECT_EQ(k.visible->Text(), "1");
    EXPECT_EQ(s.prompter.Texts(), Texts{"Please input hexadecimal digitals."});

    // ASCII keys take every character.
    Choose(k.type, "ASCII");
    // The type change has filled the edit with 5 zeros, its limit for a 64-bit ASCII key, so it
    // must be emptied first.
    k.visible->SetText("");
    s.prompter.Clear();
    Type(k.visible, "g!z");
    EXPECT_EQ(k.visible->Text(), "g!z");
    EXPECT_EQ(s.prompter.Texts(), Texts{});
  }
}

// At most one key of a radio is editable: the one the index names, and only while the status is
// "Enable". The index box follows the status alone, so it stays enabled even with no choice made.
TEST_F(SecurityKeysTest, WepStatusAndKeyIndexDecideTheEditableKeyControls) {
  struct Case {
    const char* status;
    const char* index;  // "" = no choice
    bool indexEnabled;
    int activeKey;  // 0 = none
  };
  const Case cases[] = {
      {"Enable", "1", true, 1},   {"Enable", "3", true, 3}, {"Enable", "4", true, 4},
      {"Disable", "2", false, 0}, {"Enable", "", true, 0},
  };
  for (bool is11a : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(is11a ? "11a " : "11g ") + c.status + " " + c.index);
      TComboBox* status = is11a ? form.CBox11aWepStatus : form.CBox11gWepStatus;
      TComboBox* index = is11a ? form.CBox11aKeyIdx : form.CBox11gKeyIdx;
      // The row before may have left the status at "Disable"; this brings both boxes back to a
      // known state before the index is set.
      Choose(status, "Enable");
      if (*c.index) {
        Choose(index, c.index);
      } else {
        // An absent choice has no text to pick, so the index is cleared directly and the change
        // handler is called by hand.
        index->SetItemIndex(-1);
        index->OnChange(index);
      }
      // Chosen last, so the status rule must work with the index that already stands, not only
      // with an index chosen afterwards.
      Choose(status, c.status);
      EXPECT_EQ(index->Enabled(), c.indexEnabled);
      for (int n = 1; n <= 4; ++n) {
        const Key k = KeyOf(form, is11a, n);
        // Keys count from 1, so an activeKey of 0 matches none and all four must be disabled.
        const bool on = n == c.activeKey;
        EXPECT_EQ(k.length->Enabled(), on) << n;
        EXPECT_EQ(k.type->Enabled(), on) << n;
        EXPECT_EQ(k.field->Enabled(), on) << n;
        EXPECT_EQ(k.visible->Enabled(), on) << n;
      }
    }
  }
}

TEST_F(SecurityKeysTest, WepStatusRuleOfADisabledCombo) {
  // Under "Open" a disabled WEP status combo (its box unchecked) does nothing...
  form.Chk11aAuthType->SetChecked(false);
  // The text is selected and the handler called directly, so the rule runs with "Enable" chosen
  // while the box is disabled. The disabled box, not its text, must then decide.
  form.CBox11aWepStatus->SelectByText("Enable");
  form.CBox11aWepStatusChange(form.CBox11aWepStatus);
  EXPECT_FALSE(form.CBox11aKeyIdx->Enabled());
  EXPECT_FALSE(form.Ed11aWepKey1toUser->Enabled());
  // ...under "Shared", disabled by the authentication rule, it applies.
  form.Chk11aAuthType->SetChecked(true);
  // Only the authentication type differs now: the status box is disabled again, yet the keys are
  // usable. Key 1 is the editable one because the fixture chose index 1.
  Choose(form.CBox11aAuthType, "Shared");
  EXPECT_FALSE(form.CBox11aWepStatus->Enabled());
  EXPECT_TRUE(form.CBox11aKeyIdx->Enabled());
  EXPECT_TRUE(form.Ed11aWepKey1toUser->Enabled());
  EXPECT_FALSE(form.Ed11aWepKey2toUser->Enabled());
}

// HexMode belongs to the form's one constraint object, so it holds whatever type was applied last,
// on either radio. A size choice first applies the key's own type, if it has one, and then shapes
// the field.
TEST_F(SecurityKeysTest, TheByteGroupTypeIsSharedByAllKeys) {
  // The 802.11g key index 2: its controls are the ones enabled.
  Choose(form.CBox11gKeyIdx, "2");
  const Key a1 = KeyOf(form, true, 1);
  const Key g2 = KeyOf(form, false, 2);
  Choose(a1.type, "ASCII");
  Choose(a1.length, "64");
  EXPECT_FALSE(form.EditConstraints->HexMode);
  // A key without a type choice takes the type set last...
  Choose(g2.length, "64");
  // Five single characters, although this key is on the other radio and has no type: the "ASCII"
  // of the 802.11a key is still in force.
  EXPECT_EQ(g2.field->EditText(), Zeros(5, false));
  // ...its own "HEX" sets it back.
  Choose(g2.type, "HEX");
  Choose(g2.length, "128");
  EXPECT_EQ(g2.field->EditText(), Zeros(13, true));
  EXPECT_TRUE(form.EditConstraints->HexMode);
  // The 802.11a key keeps its ASCII type for its next size.
  Choose(a1.length, "152");
  // Only the size was chosen here, yet HexMode goes from true back to false, because the key's own
  // "ASCII" choice is applied again.
  EXPECT_EQ(a1.field->EditText(), Zeros(16, false));
  EXPECT_FALSE(form.EditConstraints->HexMode);
}

// Both lines start with the same old key and both radios get the same choices, so a difference at
// the end comes from the radios' own rules. The stored 802.11g value is 13 groups of "00".
TEST_F(SecurityKeysTest, An11gSizeChangeStoresTheClearedKeyAtOnce) {
  s.SetLine("80211a_wep_key1", "AB CD EF 01 23");
  s.SetLine("80211g_wep_key1", "AB CD EF 01 23");
  for (bool is11a : {true, false}) {
    const Key k = KeyOf(form, is11a, 1);
    Choose(k.type, "HEX");
    Choose(k.length, "128");
  }
  EXPECT_EQ(s.Line("80211g_wep_key1"), "80211g_wep_key1=" + Zeros(13, true));
  EXPECT_EQ(s.Line("80211a_wep_key1"), "80211a_wep_key1=AB CD EF 01 23") << "kept until Apply";
}

TEST_F(SecurityKeysTest, NoSizeChosenMakesTheTypeChangeShapeNothing) {
  for (bool is11a : {true, false}) {
    SCOPED_TRACE(is11a ? "11a" : "11g");
    const Key k = KeyOf(form, is11a, 1);
    Choose(k.type, "HEX");
    Choose(k.length, "64");
    k.field->SetText("AB CD EF 01 23");
    // A key the device reports "empty" leaves its size box without a choice.
    k.length->SetItemIndex(-1);
    // No size gives a limit of 7 (they give 5, 10, 13, 16, 26 or 32), so finding 7 afterwards
    // proves that the limit was not set again.
    k.visible->SetMaxLength(7);
    // Run directly: a failure must reach the test, not the event guard.
    k.type->SelectByText("ASCII");
    EXPECT_NO_THROW(is11a ? form.CBox11aWepKeyAH1Change(k.type)
                          : form.CBox11gWepKeyAH1Change(k.type));
    // The box now says "ASCII", but without a size there is no shape to build, so the old HEX key
    // stays as it was.
    EXPECT_EQ(k.field->EditText(), "AB CD EF 01 23");
    EXPECT_TRUE(form.EditConstraints->HexMode) << "the shared type is not touched";
    EXPECT_EQ(k.visible->MaxLength(), 7);
    // The size rule with no size: a field that takes nothing.
    k.length->OnChange(k.length);
    EXPECT_EQ(k.field->EditMask(), " ");
    EXPECT_EQ(k.visible->MaxLength(), 7);
  }
  EXPECT_EQ(s.prompter.Texts(), Texts{});
}

// The handlers find their key by the box's Tag, and one handler serves the boxes of all four keys
// of a radio. The type handlers report the same text as the size handlers, so both expect the name
// of the length box.
TEST_F(SecurityKeysTest, ABoxOutsideTheFourKeysIsAWiringFault) {
  TConfig_KXR_3460& f = form;
  struct Case {
    TComboBox* box;
    // A pointer to the handler, so the test can call it directly and catch the exception itself
    // before it reaches the display.
    void (TConfig_KXR_3460::*rule)(TControl*);
    const char* text;
  };
  const Case cases[] = {
      {f.CBox11aWepKeyLen1, &TConfig_KXR_3460::CBox11aWepKeyLenChange,
       "Wrong mapping of CBox11aWepKeyLen!"},
      {f.CBox11aWepKeyAH2, &TConfig_KXR_3460::CBox11aWepKeyAH1Change,
       "Wrong mapping of CBox11aWepKeyLen!"},
      {f.CBox11gWepKeyLen3, &TConfig_KXR_3460::CBox11gWepKeyLenChange,
       "Wrong mapping of CBox11gWepKeyLen!"},
      {f.CBox11gWepKeyAH4, &TConfig_KXR_3460::CBox11gWepKeyAH1Change,
       "Wrong mapping of CBox11gWepKeyLen!"},
  };
  for (const Case& c : cases) {
    // The nearest values outside the valid range of 1 to 4, one on each side.
    for (int tag : {0, 5}) {
      c.box->Tag = tag;
      // If the handler raises nothing, this text stays and the comparison fails, so a missing
      // exception cannot pass unnoticed.
      std::string raised = "(nothing)";
      try {
        (f.*c.rule)(c.box);
      } catch (const Exception& e) {
        raised = e.Message();
      }
      EXPECT_EQ(raised, c.text) << c.box->Name() << " with Tag " << tag;
    }
  }
}

// ---- Field exits.

struct NumberCase {
  const char* field;
  const char* text;
  const char* message;  // "" = none
  // A value out of range is replaced by a default, "1" for ports and "1800" for the key intervals.
  // The empty accounting port is refused too, but has nothing put in its place.
  const char* textAfter;
  bool focusBack;
  // Also supplies the key under test. A line still ending in "old" means that nothing was stored,
  // which is expected of refused texts and of accepted blank ones.
  const char* line;  // the binding line after (starting from "<key>=old")
};

// clang-format off
const NumberCase kNumberCases[] = {
    {"Ed11gRadiusPort", "0", "Error: Available value is 1~65535", "1", true, "80211g_radius_port=old"},
    {"Ed11gRadiusPort", "65536", "Error: Available value is 1~65535", "1", true, "80211g_radius_port=old"},
    {"Ed11gRadiusPort", "abc", "Error: Available value is 1~65535", "1", true, "80211g_radius_port=old"},
    {"Ed11gRadiusPort", "  ", "", "  ", false, "80211g_radius_port=old"},
    {"Ed11gRadiusPort", "1812", "", "1812", false, "80211g_radius_port=1812"},
    {"Ed11aGrpKeyUpdInteval", "299", "Error: Available value is 300~9999999", "1800", true, "80211a_group_key_update_interval=old"},
    {"Ed11aGrpKeyUpdInteval", "", "", "", false, "80211a_group_key_update_interval=old"},
    {"Ed11aGrpKeyUpdInteval", "300", "", "300", false, "80211a_group_key_update_interval=300"},
    {"Ed11gGrpKeyUpdInteval", "9999999", "", "9999999", false, "80211g_group_key_update_interval=9999999"},
    {"Ed11gGrpKeyUpdInteval", "x1", "Error: Available value is 300~9999999", "1800", true, "80211g_group_key_update_interval=old"},
    {"Ed11gAccPort", "", "Please input value in Accounting Port.", "", true, "80211g_account_port=old"},
    {"Ed11gAccPort", "70000", "Error: Available value is 1~65535", "1", true, "80211g_account_port=old"},
    {"Ed11gAccPort", "1813", "", "1813", false, "80211g_account_port=1813"},
};
// clang-format on

// The page of each field, and a control beside it to move the focus to.
struct Place {
  // Has to be the active sub-page, or the field could not take the focus.
  TTabSheet* page;
  TControl* other;
};

// Both port fields fall through to the server page, so a row for a field on another page needs its
// own branch here.
Place PlaceOf(TConfig_KXR_3460& f, const std::string& field) {
  if (field == "Ed11aGrpKeyUpdInteval") return {f.TabShtWPA11a, f.CBox11aCipherType};
  if (field == "Ed11gGrpKeyUpdInteval") return {f.TabShtWPA11g, f.CBox11gCipherType};
  return {f.TabSecServer, f.Ed11gAccMode};
}

TEST(SecurityFieldExit, NumberFields) {
  for (const NumberCase& c : kNumberCases) {
    SCOPED_TRACE(std::string(c.field) +
                 " "
                 " + c.text + "
                 "");
    SecurityForm s;
    TConfig_KXR_3460& f = s.form;
    f.Captured.AccountingSupported = true;
    // These choices make the fields usable: a WPA type on each radio for the key intervals,
    // "WPA-Enterprise" for the server page, and the accounting mode for the accounting port.
    Choose(f.CBox11aAuthType, "WPA-Personal");
    Choose(f.CBox11gAuthType, "WPA-Enterprise");
    Choose(f.Ed11gAccMode, "Enable");
    const std::string line = c.line;
    // "80211g_radius_port=1812" gives "80211g_radius_port", so a row cannot name one key and check
    // another.
    const std::string key = line.substr(0, line.find('='));
    s.SetLine(key, "old");
    const Place place = PlaceOf(f, c.field);
    f.PageControl1->SetActivePage(place.page);
    Settle();
    auto* edit = f.Find<TEdit>(c.field);
    ASSERT_NE(edit, nullptr);
    s.Focus(edit);
    ASSERT_TRUE(s.HasFocus(edit));
    edit->SetText(c.text);
    s.Focus(place.other);
    if (*c.message) {
      // Stops here unless there is exactly one message, since the checks below read the last one.
      ASSERT_EQ(s.prompter.Count(), 1u);
      EXPECT_EQ(s.prompter.Last().text, c.message);
      // True only when the text begins with "Error:", so the caption is checked for range messages
      // and not for the one about an empty accounting port.
      if (std::string(c.message).rfind("Error:", 0) == 0) {
        EXPECT_EQ(s.prompter.Last().caption, "Warning");
      }
    } else {
      EXPECT_EQ(s.prompter.Texts(), Texts{});
    }
    EXPECT_EQ(edit->Text(), c.textAfter);
    EXPECT_EQ(s.HasFocus(edit), c.focusBack);
    EXPECT_EQ(s.Line(key), line);
  }
}

TEST_F(SecurityKeysTest, BothAccountingPortLinesTakeTheAcceptedPort) {
  form.Captured.AccountingSupported = true;
  Choose(form.CBox11gAuthType, "WPA2-Enterprise");
  Choose(form.Ed11gAccMode, "Enable");
  form.PageControl1->SetActivePage(form.TabSecServer);
  Settle();
  s.Focus(form.Ed11gAccPort);
  form.Ed11gAccPort->SetText("1813");
  s.Focus(form.Ed11gRadiusPort);
  // All lines are walked because a lookup by name yields a single line. The count makes sure that
  // both were seen, as a loop that matched nothing would pass too.
  int lines = 0;
  for (int i = 0; i < form.BindingList->Count(); ++i) {
    if (form.BindingList->Names(i) != "80211g_account_port") continue;
    EXPECT_EQ(form.BindingList->Strings(i), "80211g_account_port=1813");
    ++lines;
  }
  EXPECT_EQ(lines, 2);
}

TEST_F(SecurityKeysTest, LeavingTheInnerPageControlDoesNothing) {
  // "1" is below the minimum of 300, so if the handler checked the field there would be a message
  // and the text would become "1800".
  form.Ed11aGrpKeyUpdInteval->SetText("1");
  form.EdGrpKeyUpdIntevalExit(form.PageControl1);
  EXPECT_EQ(s.prompter.Texts(), Texts{});
  EXPECT_EQ(form.Ed11aGrpKeyUpdInteval->Text(), "1");
}

struct PassCase {
  const char* field;
  std::string text;
  const char* message;  // "" = accepted
};

TEST(SecurityFieldExit, PassPhrases) {
  // The lengths sit on both sides of each limit: 7 and 64 are refused, 8 and 63 accepted. The
  // accented phrases are well within 8 to 63, so only their characters can be the reason for the
  // refusal.
  const PassCase cases[] = {
      {"Ed11gPassPhrase", "1234567", "Valid pass phrase length is 8~63"},
      {"Ed11gPassPhrase", "", "Valid pass phrase length is 8~63"},
      {"Ed11aPassPhrase", std::string(64, 'p'), "Valid pass phrase length is 8~63"},
      {"Ed11gPassPhrase", "passéword", "Invalid value in passphrase."},
      {"Ed11aPassPhrase", "café au lait", "Invalid value in passphrase."},
      {"Ed11gPassPhrase", "12345678", ""},
      {"Ed11aPassPhrase", std::string(63, 'q'), ""},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(std::string(c.field) +
                 " "
                 " + c.text + "
                 "");
    SecurityForm s;
    TConfig_KXR_3460& f = s.form;
    Choose(f.CBox11aAuthType, "WPA-Personal");
    Choose(f.CBox11gAuthType, "WPA2-Personal");
    // Different values for the two radios, so a phrase stored with the wrong radio shows up.
    f.Captured.PassPhrase11a = "before-a";
    f.Captured.PassPhrase11g = "before-g";
    const bool is11a = std::string(c.field) == "Ed11aPassPhrase";
    const std::string key = is11a ? "80211a_passphrase" : "80211g_passphrase";
    s.SetLine(key, "old");
    f.PageControl1->SetActivePage(is11a ? f.TabShtWPA11a : f.TabShtWPA11g);
    Settle();
    TEdit* edit = is11a ? f.Ed11aPassPhrase : f.Ed11gPassPhrase;
    s.Focus(edit);
    edit->SetText(c.text);
    s.Focus(is11a ? f.Ed11aGrpKeyUpdInteval : f.Ed11gGrpKeyUpdInteval);
    if (*c.message) {
      EXPECT_EQ(s.prompter.Texts(), Texts{c.message});
      EXPECT_TRUE(s.HasFocus(edit));
      EXPECT_EQ(s.Line(key), key + "=old");
      EXPECT_EQ(f.Captured.PassPhrase11a, "before-a");
      EXPECT_EQ(f.Captured.PassPhrase11g, "before-g");
    } else {
      EXPECT_EQ(s.prompter.Texts(), Texts{});
      EXPECT_EQ(s.Line(key), key + "=" + c.text);
      EXPECT_EQ(is11a ? f.Captured.PassPhrase11a : f.Captured.PassPhrase11g, c.text);
      // The radio that was not edited must keep its planted value.
      EXPECT_EQ(is11a ? f.Captured.PassPhrase11g : f.Captured.PassPhrase11a,
                is11a ? "before-g" : "before-a");
    }
  }
}

TEST_F(SecurityKeysTest, TheEditorsPassPhraseChangesNeitherRadio) {
  form.Captured.PassPhrase11a = "before-a";
  form.Captured.PassPhrase11g = "before-g";
  form.Ed11gMPassPhrase->SetText("editor-pass");
  // This edit shares the exit handler of the radios' pass phrases and its length check, but an
  // accepted phrase is not captured for either radio.
  form.EdPassPhraseExit(form.Ed11gMPassPhrase);
  EXPECT_EQ(s.prompter.Texts(), Texts{});
  EXPECT_EQ(form.Captured.PassPhrase11a, "before-a");
  EXPECT_EQ(form.Captured.PassPhrase11g, "before-g");
  form.Ed11gMPassPhrase->SetText("short");
  form.EdPassPhraseExit(form.Ed11gMPassPhrase);
  EXPECT_EQ(s.prompter.Texts(), Texts{"Valid pass phrase length is 8~63"});
}

TEST_F(SecurityKeysTest, TheSecretIsCheckedNeverStored) {
  Choose(form.CBox11gAuthType, "WPA-Enterprise");
  form.PageControl1->SetActivePage(form.TabSecServer);
  Settle();
  s.SetLine("80211g_radius_secret", "old");
  s.Focus(form.Ed11gRadiusSecret);
  form.Ed11gRadiusSecret->SetText("secret");
  s.Focus(form.Ed11gRadiusPort);
  EXPECT_EQ(s.prompter.Texts(), Texts{"Invalid value in Radius Secret."});
  EXPECT_TRUE(s.HasFocus(form.Ed11gRadiusSecret));

  // Empties the list so that the next check sees only what the second exit raises.
  s.prompter.Clear();
  form.Ed11gRadiusSecret->SetText("any 7-bit secret ~!");
  s.Focus(form.Ed11gRadiusPort);
  EXPECT_EQ(s.prompter.Texts(), Texts{});
  EXPECT_TRUE(s.HasFocus(form.Ed11gRadiusPort));
  // Unlike a pass phrase, an accepted secret is not written to its line on leaving the edit.
  EXPECT_EQ(s.Line("80211g_radius_secret"), "80211g_radius_secret=old");
}

TEST_F(SecurityKeysTest, AccountingModeEnablesServerAndPort) {
  // "Disable" goes first so that the later "Enable" has to switch both controls on, whatever state
  // the form started in.
  Choose(form.Ed11gAccMode, "Disable");
  EXPECT_FALSE(form.Ed11gAccServer->Enabled());
  EXPECT_FALSE(form.Ed11gAccPort->Enabled());
  Choose(form.Ed11gAccMode, "Enable");
  EXPECT_TRUE(form.Ed11gAccServer->Enabled());
  EXPECT_TRUE(form.Ed11gAccPort->Enabled());
}

}  // namespace
