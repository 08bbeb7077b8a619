/*
 * Gives a line edit byte text, a per-character key filter and an optional input mask. Typed keys,
 * pasted text and input-method commits become single bytes, pass OnKeyPress and are then inserted
 * by virtual methods that the masked edit overrides. While a mask is set, the slots hold the value
 * and the Qt text is only its picture: an edit changes slots, then Render shows them. One slot
 * stands for one shown character, so cursor and selection positions index the slots directly.
 */
#include "ui/Edits.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPalette>
#include <memory>

#include "ui/Palette.h"
#include "ui/Prompter.h"

// ---- TCustomEdit

TCustomEdit::TCustomEdit(QWidget* parent, const std::string& name)
    : QLineEdit(parent), TControl(this) {
  InitName(name);
  // Our own limit decides (QLineEdit's would truncate text set by code).
  QLineEdit::setMaxLength(32767);
  setAcceptDrops(false);
  QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString&) {
    if (!settingByCode_) modified_ = true;
  });
  QObject::connect(this, &QLineEdit::textChanged, this, [this](const QString&) {
    if (OnChange) Fire([&] { OnChange(this); });
  });
}

std::string TCustomEdit::Text() const { return FromQt(text()); }

void TCustomEdit::SetText(const std::string& text) {
  settingByCode_ = true;
  setText(ToQt(text));
  settingByCode_ = false;
  modified_ = false;
}

void TCustomEdit::SetPasswordChar(char c) {
  passwordChar_ = c;
  setEchoMode(c != 0 ? QLineEdit::Password : QLineEdit::Normal);
}

int TCustomEdit::SelStart() const {
  return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TCustomEdit::SetSelStart(int pos) {
  deselect();
  setCursorPosition(pos);
}

int TCustomEdit::SelLength() const { return hasSelectedText() ? selectionLength() : 0; }

void TCustomEdit::SetSelLength(int n) {
  const int start = SelStart();
  if (n <= 0) {
    SetSelStart(start);
    return;
  }
  setSelection(start, n);
}

std::string TCustomEdit::SelText() const { return FromQt(selectedText()); }

void TCustomEdit::SetColor(QColor color) { SetRoleColor(this, QPalette::Base, color); }
void TCustomEdit::SetFontColor(QColor color) { SetRoleColor(this, QPalette::Text, color); }

// Named keys are mapped first, whatever text they carry. For the rest the text decides: U+00E9
// gives 233, U+20AC gives kUnrepresentable, and an arrow key, which has no text, gives -1.
int TCustomEdit::KeyCode(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Escape:
      return 27;
    default:
      break;
  }
  const QString t = e->text();
  if (t.isEmpty()) return -1;
  // Texts are bytes: a character beyond Latin-1 cannot be held.
  for (QChar c : t) {
    if (c.unicode() > 0xFF) return kUnrepresentable;
  }
  if (t.size() != 1) return -1;
  if (t[0].unicode() == 0x7F) return -1;  // Delete is an editing key, not a character
  return t[0].unicode();
}

char TCustomEdit::FilterKey(char key) {
  if (!OnKeyPress) return key;
  char k = key;
  // Cleared only after the handler returns, so a handler that does not finish counts as having
  // swallowed the key.
  bool failed = true;
  GuardedCall([&] {
    OnKeyPress(this, k);
    failed = false;
  });
  return failed ? 0 : k;
}

void TCustomEdit::InsertTyped(char key) {
  if (isReadOnly()) return;
  const int len = static_cast<int>(text().size());
  // The insertion replaces the selection, so selected characters do not count: with a limit of 5
  // and 5 characters, 2 of them selected, 5 - 2 + 1 = 4 fits, while without a selection 6 is
  // refused.
  const int sel = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
  if (maxLength_ > 0 && len - sel + 1 > maxLength_) {
    Beep();
    return;
  }
  // Without the unsigned cast, a byte such as 0xE9 would be negative where char is signed and
  // become a different character.
  insert(QString(QChar(static_cast<unsigned char>(key))));
  modified_ = true;
}

void TCustomEdit::TypeChar(char key) {
  const char k = FilterKey(key);
  if (k == 0 || isReadOnly()) return;
  if (k == 8) {
    backspace();
    modified_ = true;
  } else if (static_cast<unsigned char>(k) >= 32) {
    InsertTyped(k);
  }
}

void TCustomEdit::Paste() {
  if (isReadOnly()) return;
  // Pasted text goes through the same rules as typed text.
  const std::string clip = FromQt(QApplication::clipboard()->text());
  for (char c : clip) {
    if (c == '\r' || c == '\n') break;
    TypeChar(c);
  }
}

void TCustomEdit::keyPressEvent(QKeyEvent* e) {
  // Taken before QLineEdit sees it, since its own paste would insert the whole text past
  // OnKeyPress and MaxLength.
  if (e->matches(QKeySequence::Paste)) {
    Paste();
    return;
  }
  const int code = KeyCode(e);
  if (code == kUnrepresentable) {
    Beep();
    return;
  }
  if (code < 0) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  const char original = static_cast<char>(code);
  const char k = FilterKey(original);
  // The event stays accepted, as Qt delivers it, so a swallowed Enter or Escape does not go on to
  // the form's default or cancel button.
  if (k == 0) return;  // swallowed
  if (static_cast<unsigned char>(k) >= 32) {
    if (!isReadOnly()) InsertTyped(k);
    return;
  }
  if (k == original) {
    QLineEdit::keyPressEvent(e);  // Backspace, Enter, Escape, control keys
  } else if (k == 8 && !isReadOnly()) {
    backspace();
    modified_ = true;
  }
}

// The base handler is not called, because it would insert the committed text directly. TypeChar is
// virtual, so a mask applies here too.
void TCustomEdit::inputMethodEvent(QInputMethodEvent* e) {
  for (QChar c : e->commitString()) {
    if (c.unicode() > 0xFF) {
      Beep();
      continue;
    }
    TypeChar(static_cast<char>(c.unicode()));
  }
  e->accept();
}

void TCustomEdit::contextMenuEvent(QContextMenuEvent* e) {
  std::unique_ptr<QMenu> menu(createStandardContextMenu());
  for (QAction* a : menu->actions()) {
    if (a->objectName() == QLatin1String("edit-paste")) {
      // Dropping the built-in connection keeps the text from being pasted twice, once without the
      // filter.
      QObject::disconnect(a, nullptr, nullptr, nullptr);
      QObject::connect(a, &QAction::triggered, this, [this] { Paste(); });
    }
  }
  menu->exec(e->globalPos());
}

// ---- TEdit

TEdit::TEdit(QWidget* parent, const std::string& name) : TCustomEdit(parent, name) {}

// ---- TMaskEdit

TMaskEdit::TMaskEdit(QWidget* parent, const std::string& name) : TCustomEdit(parent, name) {}

// ByteMask(3, bgHex, '-') starts with ">", adds "aa-" twice and ends with "aa;1;0", giving
// ">aa-aa-aa;1;0". The single blank for no groups is a literal, so the edit then counts as masked
// but accepts no typing.
std::string TMaskEdit::ByteMask(int groupCount, TByteGroupKind kind, char separator) {
  if (groupCount <= 0) return " ";
  const std::string group = kind == bgHex ? "aa" : "c";
  std::string m = kind == bgHex ? ">" : "";
  for (int i = 0; i < groupCount - 1; ++i) m += group + separator;
  return m + group + ";1;0";
}

void TMaskEdit::SetMask(int groupCount, TByteGroupKind kind, char separator) {
  SetEditMask(ByteMask(groupCount, kind, separator));
}

void TMaskEdit::SetEditMask(const std::string& mask) {
  // The current value position by position, unfilled positions as blanks.
  std::string old = FromQt(text());
  // The shown text cannot be reused as it is: with blank '0' an unfilled position shows "0", and
  // FillFrom would take that for a typed zero.
  if (!mask_.empty()) {
    old.clear();
    for (const Slot& s : slots_) old += s.literal ? s.ch : (s.ch != 0 ? s.ch : ' ');
  }
  mask_ = mask;
  slots_.clear();
  saveLiterals_ = true;
  blank_ = '_';
  if (mask.empty()) {
    TCustomEdit::SetText(old);
    return;
  }
  // The last two unescaped ';' split off the save-literals flag and the
  // blank character.
  std::vector<size_t> semis;
  // Skips the character after a backslash, so an escaped ';' stays part of the mask body.
  for (size_t i = 0; i < mask.size(); ++i) {
    if (mask[i] == '\\') {
      ++i;
    } else if (mask[i] == ';') {
      semis.push_back(i);
    }
  }
  std::string body = mask;
  // For "aa;1;0" the semicolons are at 2 and 4: the body is "aa", the flag "1" keeps literals and
  // the blank is '0'. Any flag other than "0" keeps them.
  if (semis.size() >= 2) {
    const size_t a = semis[semis.size() - 2];
    const size_t b = semis.back();
    body = mask.substr(0, a);
    saveLiterals_ = mask.substr(a + 1, b - a - 1) != "0";
    if (b + 1 < mask.size()) blank_ = mask[b + 1];
  } else if (semis.size() == 1) {
    body = mask.substr(0, semis[0]);
    saveLiterals_ = mask.substr(semis[0] + 1) != "0";
  }
  int caseMode = 0;
  for (size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    Slot s;
    if (c == '>' || c == '<') {
      // Tested as a pair first; otherwise the '>' of "<>" would be read on its own and switch
      // upper case on.
      if (c == '<' && i + 1 < body.size() && body[i + 1] == '>') {
        caseMode = 0;
        ++i;
      } else {
        caseMode = c == '>' ? 1 : -1;
      }
      // Case marks add no slot, which keeps slot indexes equal to positions in the shown text.
      continue;
    }
    if (c == '\\' && i + 1 < body.size()) {
      s.ch = body[++i];
    } else if (std::string("LlAaCc09#").find(c) != std::string::npos) {
      s.literal = false;
      s.kind = c;
      s.caseMode = caseMode;
    } else {
      s.ch = c == '_' ? ' ' : c;
    }
    slots_.push_back(s);
  }
  FillFrom(old);
  Render();
}

// Required and optional kinds pass the same test. Letters are ASCII only: byte 0xE9 is refused by
// 'L' but accepted by 'c', which compares the unsigned value.
bool TMaskEdit::Fits(char kind, char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  const bool digit = c >= '0' && c <= '9';
  const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  switch (kind) {
    case 'L':
    case 'l':
      return letter;
    case 'A':
    case 'a':
      return letter || digit;
    case 'C':
    case 'c':
      return u >= 32 && u != 0x7F;
    case '0':
    case '9':
      return digit;
    case '#':
      return digit || c == '+' || c == '-';
    default:
      return false;
  }
}

namespace {
char ApplyCase(int mode, char c) {
  if (mode > 0 && c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
  if (mode < 0 && c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
  return c;
}
}  // namespace

// Each input position is rewritten, so a text shorter than the mask clears the rest. Characters
// standing over literals are passed by without comparison: "12x34" and "12-34" fill "aa-aa" alike.
void TMaskEdit::FillFrom(const std::string& text) {
  // Position by position; a blank or a character that does not fit leaves
  // its position unfilled.
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (s.literal) continue;
    const char c = i < text.size() ? text[i] : 0;
    s.ch = (c != 0 && c != ' ' && Fits(s.kind, c)) ? ApplyCase(s.caseMode, c) : 0;
  }
}

void TMaskEdit::Render() {
  // setText moves the cursor to the end, so it is put back below; callers that want it elsewhere
  // must set it after Render.
  const int cursor = cursorPosition();
  const QString shown = ToQt(EditText());
  const std::string value = Text();
  // setText emits textChanged, and with it OnChange, only when the shown text differs. With blank
  // '0', typing 0 keeps the shown "0" while the value goes from " " to "0".
  const bool qtSeesChange = shown != text();
  settingByCode_ = true;
  QLineEdit::setText(shown);
  settingByCode_ = false;
  setCursorPosition(cursor);
  // Typing '0' over an unfilled position leaves the shown text as it was
  // but changes the value: that is a change too.
  if (!qtSeesChange && value != rendered_ && OnChange) Fire([&] { OnChange(this); });
  rendered_ = value;
}

std::string TMaskEdit::EditText() const {
  if (mask_.empty()) return FromQt(text());
  std::string out;
  for (const Slot& s : slots_) out += s.literal ? s.ch : (s.ch != 0 ? s.ch : blank_);
  return out;
}

void TMaskEdit::SetEditText(const std::string& text) {
  if (mask_.empty()) {
    TCustomEdit::SetText(text);
    return;
  }
  FillFrom(text);
  Render();
  SetModified(false);
}

// Unfilled positions count as spaces, so the length does not vary with filling: for "aa-aa" it is
// 5 with literals and 4 without.
std::string TMaskEdit::Text() const {
  if (mask_.empty()) return FromQt(text());
  std::string out;
  for (const Slot& s : slots_) {
    if (s.literal) {
      if (saveLiterals_) out += s.ch;
    } else {
      out += s.ch != 0 ? s.ch : ' ';
    }
  }
  return out;
}

void TMaskEdit::SetText(const std::string& text) {
  if (mask_.empty() || saveLiterals_) {
    SetEditText(text);
    return;
  }
  // Without literals in the value, the text fills the input positions in order.
  std::string spread(slots_.size(), ' ');
  size_t k = 0;
  // With mask "aa-aa;0;0", "12AB" is spread to "12 AB"; FillFrom ignores the gap under the literal
  // and the edit shows 12-AB.
  for (size_t i = 0; i < slots_.size() && k < text.size(); ++i) {
    if (!slots_[i].literal) spread[i] = text[k++];
  }
  SetEditText(spread);
}

int TMaskEdit::NextInput(int pos) const {
  const int n = static_cast<int>(slots_.size());
  if (pos < 0) pos = 0;
  while (pos < n && slots_[static_cast<size_t>(pos)].literal) ++pos;
  return pos;
}

int TMaskEdit::PrevInput(int pos) const {
  if (pos > static_cast<int>(slots_.size())) pos = static_cast<int>(slots_.size());
  for (int i = pos - 1; i >= 0; --i) {
    if (!slots_[static_cast<size_t>(i)].literal) return i;
  }
  return -1;
}

// Clears from up to but not including to, leaving literals in place. It shows nothing itself;
// callers follow it with Render.
void TMaskEdit::ClearRange(int from, int to) {
  const int n = static_cast<int>(slots_.size());
  for (int i = from < 0 ? 0 : from; i < to && i < n; ++i) {
    if (!slots_[static_cast<size_t>(i)].literal) slots_[static_cast<size_t>(i)].ch = 0;
  }
}

void TMaskEdit::InsertTyped(char key) {
  if (mask_.empty()) {
    TCustomEdit::InsertTyped(key);
    return;
  }
  if (isReadOnly()) return;
  int pos = cursorPosition();
  if (hasSelectedText()) {
    pos = selectionStart();
    ClearRange(pos, pos + selectionLength());
  }
  const int p = NextInput(pos);
  if (p >= static_cast<int>(slots_.size()) || !Fits(slots_[static_cast<size_t>(p)].kind, key)) {
    Beep();
    // A refused key may already have cleared a selection, so the slots are shown here as well.
    Render();
    return;
  }
  Slot& s = slots_[static_cast<size_t>(p)];
  s.ch = ApplyCase(s.caseMode, key);
  SetModified(true);
  Render();
  // Must follow Render, which restores the old cursor. After slot 1 of "aa-aa" the cursor goes to
  // 3, past the literal.
  setCursorPosition(NextInput(p + 1));
}

// Empties the position without moving later ones. In "12-34" with the cursor at 3, PrevInput
// passes the literal at 2, slot 1 is cleared and the cursor lands on 1.
void TMaskEdit::Backspace() {
  if (hasSelectedText()) {
    const int start = selectionStart();
    ClearRange(start, start + selectionLength());
    Render();
    setCursorPosition(start);
  } else {
    const int p = PrevInput(cursorPosition());
    if (p < 0) return;
    slots_[static_cast<size_t>(p)].ch = 0;
    Render();
    setCursorPosition(p);
  }
  SetModified(true);
}

// The cursor does not move: in "12-34" at 2, slot 3 is cleared and the cursor stays at 2. The
// start is read before Render, which drops the selection.
void TMaskEdit::DeleteForward() {
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  if (hasSelectedText()) {
    ClearRange(start, start + selectionLength());
  } else {
    const int p = NextInput(start);
    if (p >= static_cast<int>(slots_.size())) return;
    slots_[static_cast<size_t>(p)].ch = 0;
  }
  Render();
  setCursorPosition(start);
  SetModified(true);
}

void TMaskEdit::TypeChar(char key) {
  if (mask_.empty()) {
    TCustomEdit::TypeChar(key);
    return;
  }
  // Backspace edits the mask itself: a key filter sees it but cannot stop it,
  // so a filter that admits only hex digits still lets the user correct.
  if (key == 8) {
    FilterKey(key);
    if (!isReadOnly()) Backspace();
    return;
  }
  const char k = FilterKey(key);
  if (k == 0 || isReadOnly()) return;
  if (static_cast<unsigned char>(k) >= 32) InsertTyped(k);
}

void TMaskEdit::Paste() {
  if (mask_.empty()) {
    TCustomEdit::Paste();
    return;
  }
  const std::string clip = FromQt(QApplication::clipboard()->text());
  for (char c : clip) {
    if (c == '\r' || c == '\n') break;
    // Literals in the pasted text are skipped over, as typing does.
    const int p = NextInput(cursorPosition());
    const bool isLiteralHere = cursorPosition() < static_cast<int>(slots_.size()) &&
                               slots_[static_cast<size_t>(cursorPosition())].literal &&
                               slots_[static_cast<size_t>(cursorPosition())].ch == c;
    if (isLiteralHere) {
      setCursorPosition(p);
      continue;
    }
    TypeChar(c);
  }
}

void TMaskEdit::keyPressEvent(QKeyEvent* e) {
  if (mask_.empty()) {
    TCustomEdit::keyPressEvent(e);
    return;
  }
  if (e->matches(QKeySequence::Paste)) {
    Paste();
    return;
  }
  if (e->matches(QKeySequence::Cut)) {
    if (hasSelectedText() && echoMode() == QLineEdit::Normal) {
      QApplication::clipboard()->setText(selectedText());
    }
    if (!isReadOnly()) DeleteForward();
    return;
  }
  // These would change QLineEdit's text without the slots, and its undo history knows nothing of
  // them.
  if (e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo) ||
      e->matches(QKeySequence::DeleteEndOfWord) || e->matches(QKeySequence::DeleteStartOfWord) ||
      e->matches(QKeySequence::DeleteEndOfLine) || e->matches(QKeySequence::DeleteCompleteLine)) {
    return;
  }
  if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::NoModifier) {
    if (!isReadOnly()) DeleteForward();
    return;
  }
  const int code = KeyCode(e);
  if (code == kUnrepresentable) {
    Beep();
    return;
  }
  // TypeChar calls the filter itself, so these codes must not be filtered here first.
  if (code == 8 || code >= 32) {
    TypeChar(static_cast<char>(code));
    return;
  }
  if (code >= 0) {
    // Enter, Escape and control keys: OnKeyPress first, then the edit.
    if (FilterKey(static_cast<char>(code)) == 0) return;
  }
  // Navigation, selection and copying: the line edit's own handling, with
  // any change it makes to the text undone.
  const std::string before = EditText();
  const std::vector<Slot> saved = slots_;
  QLineEdit::keyPressEvent(e);
  if (FromQt(text()) != before) {
    slots_ = saved;
    Render();
  }
}

void TMaskEdit::contextMenuEvent(QContextMenuEvent* e) {
  if (mask_.empty()) {
    TCustomEdit::contextMenuEvent(e);
    return;
  }
  std::unique_ptr<QMenu> menu(createStandardContextMenu());
  for (QAction* a : menu->actions()) {
    const QString n = a->objectName();
    if (n == QLatin1String("edit-paste")) {
      QObject::disconnect(a, nullptr, nullptr, nullptr);
      QObject::connect(a, &QAction::triggered, this, [this] { Paste(); });
    } else if (n == QLatin1String("edit-cut") || n == QLatin1String("edit-delete") ||
               n == QLatin1String("edit-undo") || n == QLatin1String("edit-redo")) {
      // These would edit the shown text without the slots. Copying and selecting change nothing
      // and remain.
      a->setVisible(false);
    }
  }
  menu->exec(e->globalPos());
}
