#pragma once
// The combo box: OnChange only on the user's choice (or typing in the
// editable style); setting the index or text from code is silent. Replacing
// the items leaves no selection.
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "ui/Control.h"

enum TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public QComboBox, public TControl {
 public:
  explicit TComboBox(QWidget* parent, const std::string& name = "",
                     TComboBoxStyle style = csDropDownList);
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle style);

  std::vector<std::string> Items() const;
  void SetItems(const std::vector<std::string>& items);  // leaves index -1
  void AddItem(const std::string& item);                 // keeps the index
  void ClearItems();                                     // leaves index -1
  void SetItem(int index, const std::string& text);      // out of range: ignored
  int Count() const { return count(); }
  int IndexOf(const std::string& text) const;  // ASCII case-insensitive, -1 when absent

  int ItemIndex() const { return currentIndex(); }
  void SetItemIndex(int index);  // silent; out of range selects nothing (-1)
  // The selected item's text, or the edited text in the csDropDown style.
  std::string Text() const;
  // Silent. csDropDownList selects the item of that text (ASCII case-
  // insensitive; none: -1); csDropDown shows the text and selects the item
  // that matches it exactly, if any.
  void SetText(const std::string& text);
  // Selects the first item equal to text without regard to ASCII letter case;
  // returns false (and selects nothing) when there is none.
  bool SelectByText(const std::string& text);

  void SetColor(QColor color) override;
  void SetFontColor(QColor color) override;
  // Simulates the user choosing an item (OnChange fires).
  void ChooseByUser(int index);

  std::function<void(TControl* sender)> OnChange;

 private:
  TComboBoxStyle style_;
  bool silent_ = false;
  QPointer<QLineEdit> watchedEdit_;  // the editable style's line edit, connected once
};

// ASCII-only, locale-independent letter-case comparison.
bool SameTextAscii(const std::string& a, const std::string& b);
