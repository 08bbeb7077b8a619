/*
 * Enforces short input rules on edit controls at two moments. AddConstraint parses a format into a
 * record and hooks the edit's events. Each change reaches OnEditChange, which removes one refused
 * character by rewriting the text; the rewrite raises the change event again, so the handler
 * re-enters itself until the text is clean. Leaving the edit reaches OnEditExit, which judges the
 * whole value and on failure puts LastText back. Both depend on the record's knowledge of whether
 * the text came from the user or from code, and that needs the textEdited signal to arrive before
 * the change event.
 */
#include "common/EditConstraint.h"

#include <QPointer>
#include <QTimer>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <utility>

#include "common/ErrorTexts.h"
#include "platform/Exception.h"
#include "ui/Form.h"
#include "ui/Prompter.h"

namespace {

constexpr std::string_view kTypes = "iufhsn";
constexpr std::string_view kNumberChars = "-0123456789.";
constexpr const char* kWarningCaption = "warning";
constexpr int kBeepHz = 1000;  // refused key stroke
constexpr int kBeepMs = 200;   // milliseconds

// Texts of the error table used by the checks.
enum : int {
  // These numbers are positions in the table of ErrorTexts.cpp, so an entry moved there must be
  // moved here too.
  kTextBadFormat = 2,
  kTextEmpty = 3,
  kTextStringMaxLen = 4,
  kTextStringLen = 5,
  kTextHexMaxLen = 6,
  kTextHexLen = 7,
  kTextNumberRange = 8,
  kTextListMaxCount = 9,
  kTextListCount = 10,
  kTextListRange = 11,
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool In(std::string_view set, char c) { return c != '\0' && set.find(c) != std::string_view::npos; }

// Both markers hold characters a number type refuses, so without this test a marker set by code in
// an "i" field would be stripped away character by character.
bool IsMarkerText(const std::string& text) { return text == "(NOTDONE)" || text == "(NULL)"; }

[[noreturn]] void BadFormat() { RaiseCommonError(kTextBadFormat); }

// The conversion failure of a number option that is made of the right
// characters but is no number ("n5-3", "x.").
[[noreturn]] void NotANumber(std::string_view text, const char* kind) {
  throw Exception("'" + std::string(text) + "' is not a valid " + kind + " value");
}

// from_chars stops at the first character it cannot use, so "5-3" ends after the 5 and the end
// test refuses it. It ignores the locale: the decimal sign is a point everywhere.
double ToDouble(std::string_view text) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) {
    NotANumber(text, "floating point");
  }
  return v;
}

// A run of digits above 2147483647 raises the exception instead of wrapping.
int32_t ToInt(std::string_view digits) {
  int32_t v = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (ec != std::errc() || end != digits.data() + digits.size()) NotANumber(digits, "integer");
  return v;
}

// The parsed format, kept apart from the record so that a format that raises halfway leaves an
// existing rule whole.
struct Rule {
  char type = 0;
  char delimiter = 0;
  double min = 0;
  double max = 0;
  int32_t maxLength = 0;
  uint16_t flags = 0;
  char endChar = 0;
  int width = 0;
};

// Must run before the options are read, because each option replaces only its own side: "%i{n5}"
// ends up with 5 to 2147483647.
void SetDefaults(Rule& r) {
  switch (r.type) {
    case 'i':
      r.min = -2147483648.0;
      r.max = 2147483647.0;
      break;
    case 'u':
    case 'n':
      r.min = 0;
      r.max = 4294967295.0;
      break;
    default:  // f, and h and s, which do not use the limits
      r.min = -DBL_MAX;
      r.max = DBL_MAX;
      break;
  }
}

// The run of characters from set that starts at i (inside the braces).
std::string_view TakeRun(const std::string& f, size_t& i, size_t end, std::string_view set) {
  size_t start = i;
  while (i < end && In(set, f[i])) ++i;
  // An option without its value, such as a bare "l", is a bad format. Otherwise i is left on the
  // first character not taken, where ParseOptions goes on.
  if (i == start) BadFormat();
  return std::string_view(f).substr(start, i - start);
}

// Options need no separator, since each value ends where its character set ends. "n0x255e.l3a"
// reads as minimum 0, maximum 255, end character ".", length 3 with flag a.
void ParseOptions(const std::string& f, size_t i, size_t end, Rule& r) {
  while (i < end) {
    char option = f[i++];
    switch (option) {
      case 'e':
        if (i >= end) BadFormat();
        // Taken as it stands, even if it is a letter that names an option.
        r.endChar = f[i++];
        break;
      case 'l': {
        r.maxLength = ToInt(TakeRun(f, i, end, "0123456789"));
        // An n directly behind the length is the value-required flag, not a minimum: in "l3n5" the
        // 5 is then no known option and the format is refused.
        for (int k = 0; k < 3 && i < end && In("afn", f[i]); ++k, ++i) {
          r.flags |= f[i] == 'a'   ? kConstraintMoveOnWhenFull
                     : f[i] == 'f' ? kConstraintFixedLength
                                   : kConstraintValueRequired;
        }
        break;
      }
      case 'n':
        r.min = ToDouble(TakeRun(f, i, end, kNumberChars));
        break;
      case 'x':
        r.max = ToDouble(TakeRun(f, i, end, kNumberChars));
        break;
      case 'w':
        r.width = ToInt(TakeRun(f, i, end, "0123456789"));
        break;
      default:
        BadFormat();
    }
  }
}

Rule ParseRule(const std::string& f) {
  if (f.size() < 2 || f[0] != '%' || !In(kTypes, f[1])) BadFormat();
  Rule r;
  r.type = f[1];
  size_t pos = 2;
  if (r.type == 'n') {
    if (f.size() < 3) BadFormat();
    r.delimiter = f[2];
    pos = 3;
  }
  SetDefaults(r);
  if (pos < f.size()) {
    // Anything behind the type must be one brace group reaching to the end of the format. Empty
    // braces, as in "%i{}", pass and leave the defaults.
    if (f[pos] != '{' || f.size() - pos < 2 || f.back() != '}') BadFormat();
    ParseOptions(f, pos + 1, f.size() - 1, r);
  }
  return r;
}

// Index of the first character the type does not accept while typing, or
// npos when the text is clean.
size_t FirstRefused(const _EditConstraint_s& rec, const std::string& text) {
  // Allows one decimal point: "1.2.3" gives index 3, the second point.
  bool seenPoint = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool ok = true;
    switch (rec.Type) {
      case 'i':
        ok = IsDigit(c) || (c == '-' && i == 0);
        break;
      case 'u':
        ok = IsDigit(c);
        break;
      case 'f':
        ok = IsDigit(c) || (c == '-' && i == 0) || (c == '.' && !seenPoint);
        if (c == '.') seenPoint = true;
        break;
      case 'h':
        ok = IsHexDigit(c);
        break;
      case 'n':
        // A delimiter may neither start the text nor follow another one. One at the end is
        // accepted, as the next number may still be on its way.
        ok = IsDigit(c) || (c == rec.Delimiter && i > 0 && text[i - 1] != rec.Delimiter);
        break;
      default:  // s
        break;
    }
    if (!ok) return i;
  }
  return std::string::npos;
}

// The number the text begins with: a sign, digits and, for type f, a
// fraction. A text that does not begin with a number reads as 0.
double LeadingNumber(const std::string& text, bool fraction) {
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  size_t digits = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  size_t wholeEnd = i;
  if (fraction && i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
  }
  // i is past wholeEnd by one when only a point follows. "-." has wholeEnd 1 and i 2 and reads as
  // 0, while ".5" has wholeEnd 0 and i 2 and goes on to give 0.5.
  if (wholeEnd == digits && i <= wholeEnd + 1) return 0;  // no digit at all
  double v = 0;
  std::from_chars(text.data(), text.data() + i, v);
  return v;
}

// A limit as the messages show it: whole numbers without a fraction.
std::string FormatNumber(double v) {
  // 300.0 is shown as "300" and 0.5 as "0.5". The bound keeps the cast within int64_t; larger
  // limits such as DBL_MAX take the general form below.
  if (std::trunc(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<int64_t>(v));
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

// A limit of type n cut to a whole unsigned 32-bit number.
unsigned int CutToUnsigned(double v) {
  // Converting a double outside the target's range is undefined in C++, so both ends are clamped
  // first: -5 gives 0, 5000000000 gives 4294967295 and 10.7 gives 10.
  if (!(v > 0)) return 0;
  if (v >= 4294967295.0) return 4294967295u;
  return static_cast<unsigned int>(v);
}

// Moves the focus to the next control in the owner form's tab order once
// the event loop runs again, as a dialog does for a typed Tab.
void PostFocusNext(TForm* form) {
  if (!form) return;
  QPointer<QWidget> window(form);
  // The delay lets the running change event finish first; moving the focus at once would start the
  // exit check in the middle of it. With the form as context, the call is dropped if the form is
  // destroyed.
  QTimer::singleShot(0, form, [window] {
    if (!window) return;
    QWidget* current = window->focusWidget();
    if (!current) return;
    // The focus chain is a ring, so coming back to current means no other control can take the
    // focus, and it stays where it is.
    for (QWidget* w = current->nextInFocusChain(); w && w != current; w = w->nextInFocusChain()) {
      if (w->window() == window && w->isEnabled() && w->isVisible() &&
          (w->focusPolicy() & Qt::TabFocus)) {
        w->setFocus(Qt::TabFocusReason);
        return;
      }
    }
  });
}

}  // namespace

// Handlers get the TControl part of an edit, so the record's pointer is converted to that type
// before comparing. Records are held by pointer: a result stays valid while the list grows, until
// Forget erases that record.
_EditConstraint_s* FindConstraint(const EditConstraintList& list, const TControl* control) {
  for (const auto& rec : list) {
    if (rec->Edit && static_cast<const TControl*>(rec->Edit) == control) return rec.get();
  }
  return nullptr;
}

TvEditConstraint::TvEditConstraint(TForm* ownerForm, bool remember)
    : ownerForm_(ownerForm),
      remember_(remember),
      self_(std::make_shared<TvEditConstraint*>(this)),
      context_(std::make_unique<QObject>()) {}

// The handlers on the edits hold only a weak pointer to this slot. Clearing it first also covers
// an event that arrives while the members are being destroyed and the slot can still be locked.
TvEditConstraint::~TvEditConstraint() { *self_ = nullptr; }

void TvEditConstraint::AddConstraint(const std::string& format, TEdit* edit) {
  // Parsed before anything else is touched, so a bad format raises with edit and record unchanged,
  // and also when edit is null.
  Rule r = ParseRule(format);
  if (!edit) return;
  _EditConstraint_s* rec = FindConstraint(records_, edit);
  bool fresh = rec == nullptr;
  if (fresh) {
    records_.push_back(std::make_unique<_EditConstraint_s>());
    rec = records_.back().get();
    rec->Edit = edit;
    // Saved on the first call only. Later the edit's handlers are this object's own, and saving
    // those would make OnEditChange call itself without end.
    rec->PrevChange = edit->OnChange;
    rec->PrevExit = edit->OnExit;
    // A text the user typed before the rule was attached has not been checked, so it does not
    // count as accepted; a refusal then empties the edit.
    rec->TextFromCode = !edit->Modified();
    rec->LastText = rec->TextFromCode ? edit->Text() : std::string();
  }
  rec->Type = r.type;
  rec->Delimiter = r.delimiter;
  rec->Min = r.min;
  rec->Max = r.max;
  rec->MaxLength = r.maxLength;
  rec->Flags = r.flags;
  rec->EndChar = r.endChar;
  if (r.width > 0) edit->SetWidth(r.width);
  // For type n the maximum length counts numbers, not characters.
  edit->SetMaxLength(r.type == 'n' ? 0 : r.maxLength);
  // The signals and handlers below stay in place when a rule is replaced, because they find the
  // record through its unchanged address.
  if (!fresh) return;
  // Qt reports a user's edit (typing, pasting, undo) just before the change
  // itself; a text set by code comes without it.
  QObject::connect(edit, &QLineEdit::textEdited, context_.get(),
                   [rec](const QString&) { rec->UserEditPending = true; });
  // A record must not outlive its edit: a new edit at the same address
  // would otherwise be taken for the old one.
  QObject::connect(edit, &QObject::destroyed, context_.get(), [this, rec] { Forget(rec); });
  std::weak_ptr<TvEditConstraint*> self = self_;
  edit->OnChange = [self](TControl* sender) {
    if (auto p = self.lock(); p && *p) (*p)->OnEditChange(sender);
  };
  edit->OnExit = [self](TControl* sender) {
    if (auto p = self.lock(); p && *p) (*p)->OnEditExit(sender);
  };
}

void TvEditConstraint::BuildPanel(TPanel* panel, const std::string& format,
                                  std::vector<TEdit*>* list) {
  // The x position of the next label or edit; each one placed moves it by its width plus 1.
  int left = 0;
  TEdit* previous = nullptr;
  std::string literal;
  auto flushLiteral = [&] {
    if (literal.empty()) return;
    auto* label = new TLabel(panel);
    label->SetCaption(literal);
    label->adjustSize();
    label->SetBounds(left, 0, label->Width(), label->Height());
    label->SetVisible(true);
    left += label->Width() + 1;
    literal.clear();
  };
  size_t i = 0;
  while (i < format.size()) {
    if (format[i] != '%') {
      literal += format[i++];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      literal += '%';
      i += 2;
      continue;
    }
    // Literal text in front of a field must become a label now, or the field would take its place
    // on the panel.
    flushLiteral();
    size_t start = i++;
    if (i < format.size()) ++i;                          // the type letter
    // The delimiter is skipped before the brace test, so a "{" used as delimiter does not open an
    // option group.
    if (i < format.size() && format[i - 1] == 'n') ++i;  // its delimiter
    if (i < format.size() && format[i] == '{') {
      int depth = 0;
      for (; i < format.size(); ++i) {
        // A "%" inside the braces would start another field in the middle
        // of this one.
        if (format[i] == '%') BadFormat();
        if (format[i] == '{') ++depth;
        if (format[i] == '}' && --depth == 0) break;
      }
      if (i == format.size()) BadFormat();  // the brace is never closed
      ++i;
    }
    auto* edit = new TEdit(panel);
    edit->SetBounds(left, 0, edit->Width(), edit->Height());
    AddConstraint(format.substr(start, i - start), edit);
    edit->SetVisible(true);
    // The fields follow each other in the tab order, first field first.
    if (previous) QWidget::setTabOrder(previous, edit);
    previous = edit;
    // Read after AddConstraint, whose w option may have changed the width.
    left += edit->Width() + 1;
    if (list) list->push_back(edit);
  }
  flushLiteral();
  panel->SetCaption("");
  panel->SetBevel(bvNone);
}

void TvEditConstraint::Forget(const _EditConstraint_s* rec) {
  // Runs when the edit is already being destroyed, so it compares record addresses and does not
  // touch the edit.
  std::erase_if(records_, [rec](const auto& r) { return r.get() == rec; });
}

void TvEditConstraint::RememberText(TControl* control) {
  if (_EditConstraint_s* rec = FindConstraint(records_, control)) rec->LastText = rec->Edit->Text();
}

void TvEditConstraint::Rewrite(_EditConstraint_s& rec, const std::string& text, bool byUser,
                               int caret) {
  // SetText raises the change event, which may call Rewrite again. Saving and restoring both flags
  // gives the outer call its own state back when the inner one returns.
  bool wasRewriting = rec.Rewriting;
  bool wasByUser = rec.RewriteByUser;
  rec.Rewriting = true;
  rec.RewriteByUser = byUser;
  rec.Edit->SetText(text);
  // Qt clears the modified flag when code sets a line edit's text; this text still counts as the
  // user's.
  if (byUser) rec.Edit->SetModified(true);
  if (caret >= 0) rec.Edit->SetSelStart(caret);
  rec.Rewriting = wasRewriting;
  rec.RewriteByUser = wasByUser;
}

void TvEditConstraint::OnEditChange(TControl* sender) {
  _EditConstraint_s* rec = FindConstraint(records_, sender);
  if (!rec) return;
  TEdit* edit = rec->Edit;
  // Within a rewrite the origin is the one Rewrite was given. Otherwise the pending flag is read
  // and cleared together, so the next text set by code is not taken for typed.
  bool byUser = rec->Rewriting ? rec->RewriteByUser : std::exchange(rec->UserEditPending, false);
  rec->TextFromCode = !byUser;
  std::string text = edit->Text();
  // A marker stands for a value that is not there; only code puts it in.
  if (!byUser && IsMarkerText(text)) {
    rec->LastText = text;
    return;
  }
  if (text.empty()) {
    // When the user clears the edit, LastText is kept, so that a refusal of the empty value has
    // something to put back.
    if (!byUser) rec->LastText = text;
    return;
  }
  // Comes before the type check, which would refuse most end characters with a beep. With "%u{e.}"
  // a typed "25." becomes "25" and the focus moves on.
  if (rec->EndChar != '\0') {
    size_t at = text.find(rec->EndChar);
    if (at != std::string::npos) {
      Rewrite(*rec, text.erase(at, 1), byUser, static_cast<int>(at));
      if (byUser) PostFocusNext(ownerForm_);
      return;
    }
  }
  size_t bad = FirstRefused(*rec, text);
  if (bad != std::string::npos) {
    // Pasting "1a2b" into a type u edit rewrites to "12b", and the nested event rewrites that to
    // "12". The return below is needed because the innermost call has already handled the clean
    // text and run PrevChange.
    Rewrite(*rec, text.erase(bad, 1), byUser, static_cast<int>(bad));
    if (byUser) Beep(kBeepHz, kBeepMs);
    return;
  }
  // A text set by code is taken as it stands: a refusal puts it back.
  if (!byUser) rec->LastText = text;
  if (rec->PrevChange) {
    rec->PrevChange(edit);
    // A veto here only keeps the focus from moving on; the text stays.
    if (edit->Tag == -1) return;
  }
  // Only the user's own edit moves the focus; code may fill a field while the user is working
  // elsewhere.
  if (byUser && (rec->Flags & kConstraintMoveOnWhenFull) && rec->MaxLength > 0 &&
      text.size() == static_cast<size_t>(rec->MaxLength)) {
    PostFocusNext(ownerForm_);
  }
}

std::string TvEditConstraint::ExitCheck(const _EditConstraint_s& rec,
                                        const std::string& text) const {
  // An empty result means the value passed.
  const std::string len = std::to_string(rec.MaxLength);
  const bool fixed = (rec.Flags & kConstraintFixedLength) != 0;
  switch (rec.Type) {
    case 'i':
    case 'u':
    case 'f': {
      // With "%i{n5x300}", "301" is refused as above 300, and a lone "-" reads as 0 and is refused
      // as below 5.
      double v = LeadingNumber(text, rec.Type == 'f');
      if (v < rec.Min || v > rec.Max) {
        return CommonErrorMessage(
            kTextNumberRange, {{"[MIN]", FormatNumber(rec.Min)}, {"[MAX]", FormatNumber(rec.Max)}});
      }
      return {};
    }
    case 'h':
    case 's': {
      if (rec.MaxLength <= 0) return {};
      bool hex = rec.Type == 'h';
      if (fixed && text.size() != static_cast<size_t>(rec.MaxLength)) {
        return CommonErrorMessage(hex ? kTextHexLen : kTextStringLen, {{"[LEN]", len}});
      }
      if (!fixed && text.size() > static_cast<size_t>(rec.MaxLength)) {
        return CommonErrorMessage(hex ? kTextHexMaxLen : kTextStringMaxLen, {{"[MAXLEN]", len}});
      }
      return {};
    }
    case 'n': {
      TvNumList<unsigned int> numbers(rec.Delimiter);
      numbers.ParseList(text);
      const std::string delimiter(1, rec.Delimiter);
      if (rec.MaxLength > 0) {
        if (fixed && numbers.Count != rec.MaxLength) {
          return CommonErrorMessage(kTextListCount, {{"[DELIMITER]", delimiter}, {"[COUNT]", len}});
        }
        if (!fixed && numbers.Count > rec.MaxLength) {
          return CommonErrorMessage(kTextListMaxCount,
                                    {{"[DELIMITER]", delimiter}, {"[MAXCOUNT]", len}});
        }
      }
      unsigned int lo = CutToUnsigned(rec.Min);
      unsigned int hi = CutToUnsigned(rec.Max);
      if (!numbers.InRange(lo, hi)) {
        return CommonErrorMessage(kTextListRange, {{"[DELIMITER]", delimiter},
                                                   {"[MIN]", std::to_string(lo)},
                                                   {"[MAX]", std::to_string(hi)}});
      }
      return {};
    }
    default:
      return {};
  }
}

void TvEditConstraint::Refuse(_EditConstraint_s& rec, const std::string& message) {
  AppMessageBox(message, kWarningCaption, MB_OK);
  // Put back as a text from code, so a marker held in LastText is recognised again and not
  // stripped.
  Rewrite(rec, rec.LastText, false, -1);
  PostFocus(rec.Edit);
}

void TvEditConstraint::OnEditExit(TControl* sender) {
  _EditConstraint_s* rec = FindConstraint(records_, sender);
  if (!rec) return;
  TEdit* edit = rec->Edit;
  std::string text = edit->Text();
  if (rec->TextFromCode && IsMarkerText(text)) return;
  // Empty text is settled here because ExitCheck would read it as the number 0.
  if (text.empty()) {
    if (rec->Flags & kConstraintValueRequired) Refuse(*rec, CommonErrorMessage(kTextEmpty));
    return;
  }
  std::string refusal = ExitCheck(*rec, text);
  if (!refusal.empty()) {
    Refuse(*rec, refusal);
    return;
  }
  // The edit's own handler sees only values that passed. Its veto puts the old text back without a
  // warning and without returning the focus.
  if (rec->PrevExit) {
    rec->PrevExit(edit);
    if (edit->Tag == -1) {
      Rewrite(*rec, rec->LastText, false, -1);
      return;
    }
  }
  // Without remember_, a refusal goes back to the last text set by code or stored through
  // RememberText.
  if (remember_) rec->LastText = text;
}

int TvNumList<unsigned int>::CountItems(const std::string& text) const {
  if (text.empty()) return 0;
  int count = 1;
  for (char c : text) count += c == Delimiter;
  return count;
}

void TvNumList<unsigned int>::ParseList(const std::string& text) {
  // Count is one more than the number of delimiters, and index grows by one at each delimiter, so
  // it stays inside Values.
  Count = CountItems(text);
  Values.assign(static_cast<size_t>(Count), 0);
  Valid = true;
  size_t index = 0;
  bool fraction = false;
  for (char c : text) {
    // Tested before the point, so "." separates when it is the delimiter. With "," as delimiter,
    // "1.9,2" gives 1 and 2.
    if (c == Delimiter) {
      ++index;
      fraction = false;
    } else if (c == '.') {
      fraction = true;
    } else if (!IsDigit(c)) {
      Valid = false;
    } else if (!fraction) {
      // Computed in 64 bits: the stored value is at most 4294967295, so ten times that plus 9
      // cannot overflow before the test below.
      uint64_t v = uint64_t{Values[index]} * 10 + static_cast<unsigned>(c - '0');
      if (v > 4294967295u) {
        Valid = false;  // stays above every limit instead of wrapping into range
        v = 4294967295u;
      }
      Values[index] = static_cast<unsigned int>(v);
    }
  }
}

bool TvNumList<unsigned int>::InRange(unsigned int minimum, unsigned int maximum) const {
  // An invalid list fails even if its stored values fit. An empty text gives a valid list without
  // numbers, which passes.
  if (!Valid) return false;
  for (unsigned int v : Values) {
    if (v < minimum || v > maximum) return false;
  }
  return true;
}
