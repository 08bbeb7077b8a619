#pragma once
// The plain controls: labels, buttons, check boxes, radio buttons and
// groups, containers, lists, memos, progress bars, images and status bars.
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "ui/Control.h"

// Modal results of buttons and forms.
enum : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrAll = 8,
  mrNoToAll = 9,
  mrYesToAll = 10,
};

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel : public QLabel, public TControl {
 public:
  explicit TLabel(QWidget* parent, const std::string& name = "");
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  void SetAlignment(TAlignment a);
  void SetWordWrap(bool on);
  void SetColor(QColor color) override;
  void SetFontColor(QColor color) override;
  void SetTransparent(bool on);
};

class TButton : public QPushButton, public TControl {
 public:
  explicit TButton(QWidget* parent, const std::string& name = "");
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  // A non-zero modal result is given to the owner form when the button is
  // clicked, before OnClick runs.
  int ModalResult = mrNone;
  // Enter (Default) or Escape (Cancel) in the form clicks this button.
  bool Default = false;
  bool Cancel = false;
  void Click();  // as a user's click
  std::function<void(TControl* sender)> OnClick;
};

// A button that stays flat until the pointer is over it.
class TSpeedButton : public QToolButton, public TControl {
 public:
  explicit TSpeedButton(QWidget* parent, const std::string& name = "");
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  void SetGlyph(const QPixmap& glyph);
  void Click();
  std::function<void(TControl* sender)> OnClick;
};

// OnClick whenever Checked changes, by the user or by code. OnMouseUp when
// the left mouse button is released over the box, after the click that the
// release makes; a keyboard toggle runs OnClick only.
class TCheckBox : public QCheckBox, public TControl {
 public:
  explicit TCheckBox(QWidget* parent, const std::string& name = "");
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  bool Checked() const { return isChecked(); }
  void SetChecked(bool on);
  void SetFontColor(QColor color) override;
  std::function<void(TControl* sender)> OnClick;
  std::function<void(TControl* sender)> OnMouseUp;

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
};

// Radio buttons with the same parent form one group. OnClick when the button
// becomes checked, by the user or by code; never on becoming unchecked.
class TRadioButton : public QRadioButton, public TControl {
 public:
  explicit TRadioButton(QWidget* parent, const std::string& name = "");
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  bool Checked() const { return isChecked(); }
  void SetChecked(bool on);  // false also unchecks the group's checked button
  void SetFontColor(QColor color) override;
  std::function<void(TControl* sender)> OnClick;
};

class TGroupBox : public QGroupBox, public TControl {
 public:
  explicit TGroupBox(QWidget* parent, const std::string& name = "");
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  void SetColor(QColor color) override;
  void SetFontColor(QColor color) override;
};

// A group box of radio buttons, one per item, stacked in Columns columns.
// OnClick when an item becomes checked, by the user or through SetItemIndex.
class TRadioGroup : public QGroupBox, public TControl {
 public:
  explicit TRadioGroup(QWidget* parent, const std::string& name = "");
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(const std::vector<std::string>& items);  // leaves no selection
  void AddItem(const std::string& item);
  void SetItem(int index, const std::string& text);
  int Count() const { return static_cast<int>(items_.size()); }
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);  // out of range: nothing selected
  void SetColumns(int columns);
  TRadioButton* Button(int index) const;
  std::function<void(TControl* sender)> OnClick;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Rebuild();
  void Arrange();
  void ButtonChecked(int index);
  std::vector<std::string> items_;
  std::vector<TRadioButton*> buttons_;
  int itemIndex_ = -1;
  int columns_ = 1;
  bool updating_ = false;
};

enum TBevel { bvNone, bvLowered, bvRaised };

// A container. Its caption is drawn centred; OnExit (TControl) fires when the
// focus leaves it for a control outside it.
class TPanel : public QFrame, public TControl {
 public:
  explicit TPanel(QWidget* parent, const std::string& name = "");
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  std::string Text() const { return Caption(); }
  void SetText(const std::string& text) { SetCaption(text); }
  void SetBevel(TBevel outer);
  void SetBorderSingle(bool on);
  void SetColor(QColor color) override;
  void SetFontColor(QColor color) override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  std::string caption_;
};

class TListBox : public QListWidget, public TControl {
 public:
  explicit TListBox(QWidget* parent, const std::string& name = "");
  std::vector<std::string> Items() const;
  void SetItems(const std::vector<std::string>& items);  // leaves no selection
  std::string Item(int index) const;                     // "" out of range
  void SetItem(int index, const std::string& text);
  void AddItem(const std::string& text);
  void InsertItem(int index, const std::string& text);
  void DeleteItem(int index);
  void Clear();
  int Count() const { return count(); }
  int IndexOf(const std::string& text) const;  // ASCII case-insensitive, -1 when absent
  int ItemIndex() const;
  void SetItemIndex(int index);  // out of range: nothing selected
  void SetMultiSelect(bool on);
  bool IsSelected(int index) const;
  void SetSelected(int index, bool on);
  int SelCount() const;
  void SetColor(QColor color) override;
  void SetFontColor(QColor color) override;
  std::function<void(TControl*sender)> OnClick, OnDblClick;

 private:
  bool silent_ = false;
};

class TMemo : public QPlainTextEdit, public TControl {
 public:
  explicit TMemo(QWidget* parent, const std::string& name = "");
  std::string Text() const;
  void SetText(const std::string& text);
  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& lines);
  void AddLine(const std::string& line);
  int LineCount() const;
  void Clear();
  bool ReadOnly() const { return isReadOnly(); }
  void SetReadOnly(bool on) { setReadOnly(on); }
  void SetWordWrap(bool on);
  void SetColor(QColor color) override;
  void SetFontColor(QColor color) override;
  std::function<void(TControl* sender)> OnChange;
};

class TProgressBar : public QProgressBar, public TControl {
 public:
  explicit TProgressBar(QWidget* parent, const std::string& name = "");
  int Min() const { return minimum(); }
  int Max() const { return maximum(); }
  int Position() const { return value(); }
  void SetMin(int v);
  void SetMax(int v);
  void SetPosition(int v);  // clamped to Min..Max
};

class TImage : public QLabel, public TControl {
 public:
  explicit TImage(QWidget* parent, const std::string& name = "");
  // Loads a picture file; throws Exception when it cannot be read.
  void LoadFromFile(const std::string& path);
  void SetPicture(const QPixmap& picture);
  QPixmap Picture() const;
  bool HasPicture() const;
  void SetStretch(bool on);
  std::function<void(TControl* sender)> OnClick;

 protected:
  void mousePressEvent(QMouseEvent* e) override;

 private:
  QPixmap picture_;
};

// A status bar in simple mode shows one text; otherwise a row of panels.
class TStatusBar : public QStatusBar, public TControl {
 public:
  explicit TStatusBar(QWidget* parent, const std::string& name = "");
  bool SimplePanel() const { return simple_; }
  void SetSimplePanel(bool on);
  std::string SimpleText() const;
  void SetSimpleText(const std::string& text);
  int PanelCount() const { return static_cast<int>(panels_.size()); }
  void AddPanel(const std::string& text, int width);
  std::string PanelText(int index) const;                 // "" out of range
  void SetPanelText(int index, const std::string& text);  // out of range: ignored
  void SetColor(QColor color) override;
  void SetFontColor(QColor color) override;

 private:
  bool simple_ = true;
  QLabel* simpleLabel_;
  std::vector<QLabel*> panels_;
};
