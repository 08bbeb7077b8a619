#pragma once
// Single-line edits: the plain edit and the byte-group mask edit.
#include <QLineEdit>
#include <functional>
#include <string>
#include <vector>

#include "ui/Control.h"

// What the edits share. OnChange fires on every text change, by the user or
// by code. OnKeyPress sees each character typed (Backspace as 8, Enter as 13,
// Escape as 27, control characters as their codes) before the edit does; a
// handler may replace the character or set it to 0 to swallow it.
class TCustomEdit : public QLineEdit, public TControl {
 public:
  virtual std::string Text() const;
  virtual void SetText(const std::string& text);
  // 0 = no limit. Limits typing and pasting only; text set by code is never
  // truncated.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int n) { maxLength_ = n < 0 ? 0 : n; }
  bool ReadOnly() const { return isReadOnly(); }
  void SetReadOnly(bool on) { setReadOnly(on); }
  char PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char c);  // 0 shows the text
  int SelStart() const;
  void SetSelStart(int pos);
  int SelLength() const;
  void SetSelLength(int n);
  void SelectAll() { selectAll(); }
  std::string SelText() const;
  // Whether the user changed the text since it was last set by code.
  bool Modified() const { return modified_; }
  void SetModified(bool on) { modified_ = on; }
  void SetColor(QColor color) override;
  void SetFontColor(QColor color) override;

  std::function<void(TControl* sender)> OnChange;
  std::function<void(TControl* sender, char& key)> OnKeyPress;

  // Delivers one character as if typed (OnKeyPress, then the edit's rules).
  virtual void TypeChar(char key);

 protected:
  TCustomEdit(QWidget* parent, const std::string& name);
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  // Returns the key after OnKeyPress (0 = swallowed).
  char FilterKey(char key);
  // Inserts a typed character at the cursor, honouring MaxLength.
  virtual void InsertTyped(char key);
  virtual void Paste();
  void contextMenuEvent(QContextMenuEvent* e) override;
  // The character code of a key event, -1 for keys that type nothing, or
  // kUnrepresentable for a character outside Latin-1.
  static int KeyCode(const QKeyEvent* e);
  static constexpr int kUnrepresentable = -2;
  // Code-driven text changes set this so textChanged is not taken as typing.
  bool settingByCode_ = false;

 private:
  int maxLength_ = 0;
  char passwordChar_ = 0;
  bool modified_ = false;
};

class TEdit : public TCustomEdit {
 public:
  explicit TEdit(QWidget* parent, const std::string& name = "");
};

enum TByteGroupKind { bgHex, bgAscii };

// An edit with a mask of input positions and literals. The mask language
// (a subset): '>' upper-cases what follows, '<' lower-cases, "<>" ends case
// conversion; 'a' optional letter or digit, 'A' required letter or digit;
// 'c' optional any character, 'C' required; '9' optional digit, '0' required
// digit, '#' optional digit or sign; 'l'/'L' optional/required letter; '_' a
// blank; '\' takes the next character as a literal; every other character is
// a literal. Then ";1" keeps the literals
// in Text (";0" drops them) and ";x" names the blank character x that shows
// unfilled positions in EditText. Typing overwrites positions and skips
// literals; a character that does not fit its position is refused.
class TMaskEdit : public TCustomEdit {
 public:
  explicit TMaskEdit(QWidget* parent, const std::string& name = "");

  std::string EditMask() const { return mask_; }
  void SetEditMask(const std::string& mask);  // "" removes the mask
  // N byte groups joined by the separator: hex groups of two letters or
  // digits forced to upper case, or ASCII groups of one character; unfilled
  // positions show '0'. N <= 0 gives a single blank literal.
  void SetMask(int groupCount, TByteGroupKind kind, char separator);
  static std::string ByteMask(int groupCount, TByteGroupKind kind, char separator);

  // The displayed text: literals in place, unfilled positions as the blank
  // character. Without a mask, the text.
  std::string EditText() const;
  void SetEditText(const std::string& text);
  // EditText with unfilled positions as ' ', literals dropped when the mask
  // says so. Setting fills the positions from the text.
  std::string Text() const override;
  void SetText(const std::string& text) override;
  bool IsMasked() const { return !slots_.empty(); }

  void TypeChar(char key) override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void InsertTyped(char key) override;
  void Paste() override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  struct Slot {
    bool literal = true;
    char ch = 0;       // the literal, or the character typed (0 = unfilled)
    char kind = 0;     // mask character of an input position
    int caseMode = 0;  // 1 upper, -1 lower
  };
  void FillFrom(const std::string& text);
  void Render();
  int NextInput(int pos) const;  // first input position at or after pos, or size
  int PrevInput(int pos) const;  // last input position before pos, or -1
  void ClearRange(int from, int to);
  void Backspace();
  void DeleteForward();
  static bool Fits(char kind, char c);
  std::string mask_;
  std::vector<Slot> slots_;
  bool saveLiterals_ = true;
  char blank_ = '_';
  std::string rendered_;  // Text() as last shown, to see changes Qt cannot
};
