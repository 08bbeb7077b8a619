/*
 * Drives a Qt combo box with byte-string texts and reduces its signals to one OnChange event.
 * Methods that change items, index or text raise silent_ around the Qt calls, and both signal
 * handlers test it before firing; ChooseByUser leaves it down so that the same handler runs. The
 * flag is a plain bool, not a counter, so a silent method must not call another halfway: the inner
 * call would lower it too early.
 */
#include "ui/ComboBox.h"

#include <QLineEdit>
#include <QPalette>

namespace {
// 'A' is 65 and becomes 97, 'a'. A Latin-1 letter such as 0xC4 stays as it is, so it does not
// match its small form 0xE4.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
}  // namespace

bool SameTextAscii(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

TComboBox::TComboBox(QWidget* parent, const std::string& name, TComboBoxStyle style)
    : QComboBox(parent), TControl(this), style_(style) {
  InitName(name);
  setInsertPolicy(QComboBox::NoInsert);
  setMaxVisibleItems(8);
  SetStyle(style);
  // activated is emitted for the user's choice only, never for code.
  QObject::connect(this, &QComboBox::activated, this, [this](int) {
    if (!silent_ && OnChange) Fire([&] { OnChange(this); });
  });
}

void TComboBox::SetStyle(TComboBoxStyle style) {
  style_ = style;
  // Leaving the editable style keeps a typed text only when it is one of
  // the items (that item is then selected); otherwise nothing is selected.
  const int index = isEditable() && style == csDropDownList
                        ? findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive)
                        : currentIndex();
  silent_ = true;
  setEditable(style == csDropDown);
  // Turning editable again creates a new line edit, which needs its own connection. Setting
  // csDropDown twice in a row keeps the same edit; connecting that one again would fire OnChange
  // twice per keystroke.
  if (style == csDropDown && lineEdit() != nullptr && lineEdit() != watchedEdit_) {
    watchedEdit_ = lineEdit();
    setCompleter(nullptr);
    QObject::connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) {
      if (!silent_ && OnChange) Fire([&] { OnChange(this); });
    });
  }
  setCurrentIndex(index);
  silent_ = false;
}

std::vector<std::string> TComboBox::Items() const {
  std::vector<std::string> out;
  out.reserve(static_cast<size_t>(count()));
  for (int i = 0; i < count(); ++i) out.push_back(FromQt(itemText(i)));
  return out;
}

void TComboBox::SetItems(const std::vector<std::string>& items) {
  silent_ = true;
  clear();
  for (const auto& s : items) addItem(ToQt(s));
  setCurrentIndex(-1);
  if (isEditable()) setEditText(QString());
  silent_ = false;
}

void TComboBox::AddItem(const std::string& item) {
  // Qt selects the first item added to an empty list; the index stays.
  silent_ = true;
  const int index = currentIndex();
  const QString edit = isEditable() ? currentText() : QString();
  addItem(ToQt(item));
  // Adding to an empty list moves the index from -1 to 0. Putting -1 back blanks the edit, so the
  // typed text saved above is restored last.
  if (currentIndex() != index) setCurrentIndex(index);
  if (isEditable() && currentText() != edit) setEditText(edit);
  silent_ = false;
}

void TComboBox::ClearItems() {
  silent_ = true;
  clear();
  setCurrentIndex(-1);
  if (isEditable()) setEditText(QString());
  silent_ = false;
}

void TComboBox::SetItem(int index, const std::string& text) {
  if (index < 0 || index >= count()) return;
  silent_ = true;
  setItemText(index, ToQt(text));
  silent_ = false;
}

int TComboBox::IndexOf(const std::string& text) const {
  for (int i = 0; i < count(); ++i) {
    if (SameTextAscii(FromQt(itemText(i)), text)) return i;
  }
  return -1;
}

void TComboBox::SetItemIndex(int index) {
  silent_ = true;
  if (index < 0 || index >= count()) index = -1;
  setCurrentIndex(index);
  if (index < 0 && isEditable()) setEditText(QString());
  silent_ = false;
}

std::string TComboBox::Text() const {
  if (isEditable()) return FromQt(currentText());
  const int i = currentIndex();
  return i >= 0 ? FromQt(itemText(i)) : std::string();
}

void TComboBox::SetText(const std::string& text) {
  if (!isEditable()) {
    SetItemIndex(IndexOf(text));
    return;
  }
  silent_ = true;
  const int exact = findText(ToQt(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
  // Selecting comes first because it overwrites the edit's text. With the single item "Red",
  // setting "red" finds no exact match: the index becomes -1 and the edit shows "red", whereas
  // csDropDownList would select "Red".
  setCurrentIndex(exact);
  setEditText(ToQt(text));
  silent_ = false;
}

bool TComboBox::SelectByText(const std::string& text) {
  const int i = IndexOf(text);
  SetItemIndex(i);
  return i >= 0;
}

void TComboBox::SetColor(QColor color) {
  QPalette p = palette();
  p.setColor(QPalette::Base, color);
  p.setColor(QPalette::Button, color);
  setPalette(p);
}

void TComboBox::SetFontColor(QColor color) {
  QPalette p = palette();
  p.setColor(QPalette::Text, color);
  p.setColor(QPalette::ButtonText, color);
  setPalette(p);
}

void TComboBox::ChooseByUser(int index) {
  if (index < 0 || index >= count()) return;
  setCurrentIndex(index);
  Q_EMIT activated(index);
}
