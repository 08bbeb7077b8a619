/*
 * Wraps standard Qt widgets as named controls whose strings are std::string and whose events are
 * std::function members. A Qt signal or an overridden mouse handler leads to the event, which is
 * run inside Fire. Handlers are tested when the event occurs, so they may be empty or be set
 * later. A radio group goes one step further: it owns a set of radio buttons and turns their
 * events into its own index and event.
 */
#include "ui/StdControls.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include "platform/Exception.h"
#include "ui/Form.h"
#include "ui/Palette.h"

namespace {

Qt::Alignment QtAlign(TAlignment a) {
  switch (a) {
    case taRightJustify:
      return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter:
      return Qt::AlignCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}
}  // namespace

// ---- TLabel

TLabel::TLabel(QWidget* parent, const std::string& name) : QLabel(parent), TControl(this) {
  InitName(name);
  // Captions appear literally; otherwise QLabel would guess the format and could render a text
  // with tags as markup.
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

std::string TLabel::Caption() const { return FromQt(text()); }
void TLabel::SetCaption(const std::string& caption) { setText(ToQt(caption)); }
void TLabel::SetAlignment(TAlignment a) { setAlignment(QtAlign(a)); }
void TLabel::SetWordWrap(bool on) { setWordWrap(on); }

void TLabel::SetColor(QColor color) {
  SetRoleColor(this, QPalette::Window, color);
  // A label normally paints no background of its own, so the colour shows only with auto-fill on.
  // SetTransparent switches the same flag, and the later call wins.
  setAutoFillBackground(true);
}

void TLabel::SetFontColor(QColor color) { SetRoleColor(this, QPalette::WindowText, color); }
void TLabel::SetTransparent(bool on) { setAutoFillBackground(!on); }

// ---- TButton

TButton::TButton(QWidget* parent, const std::string& name) : QPushButton(parent), TControl(this) {
  InitName(name);
  // In a QDialog a push button is auto-default unless told otherwise, and would take Enter when
  // focused.
  setAutoDefault(false);
  QObject::connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

std::string TButton::Caption() const { return FromQt(text()); }
void TButton::SetCaption(const std::string& caption) { setText(ToQt(caption)); }

void TButton::Click() {
  Fire([&] {
    if (ModalResult != mrNone) {
      if (TForm* f = OwnerForm()) f->SetModalResult(ModalResult);
    }
    if (OnClick) OnClick(this);
  });
}

// ---- TSpeedButton

TSpeedButton::TSpeedButton(QWidget* parent, const std::string& name)
    : QToolButton(parent), TControl(this) {
  InitName(name);
  setAutoRaise(true);
  // A click leaves the focus on the control that had it.
  setFocusPolicy(Qt::NoFocus);
  QObject::connect(this, &QToolButton::clicked, this, [this] { Click(); });
}

std::string TSpeedButton::Caption() const { return FromQt(text()); }
void TSpeedButton::SetCaption(const std::string& caption) { setText(ToQt(caption)); }

void TSpeedButton::SetGlyph(const QPixmap& glyph) {
  setIcon(QIcon(glyph));
  // Without this Qt would scale a larger glyph down to the style's icon size.
  setIconSize(glyph.size());
}

void TSpeedButton::Click() {
  if (OnClick) Fire([&] { OnClick(this); });
}

// ---- TCheckBox

TCheckBox::TCheckBox(QWidget* parent, const std::string& name) : QCheckBox(parent), TControl(this) {
  InitName(name);
  // toggled comes only when the state really changes, so SetChecked with the current state runs no
  // handler.
  QObject::connect(this, &QCheckBox::toggled, this, [this](bool) {
    if (OnClick) Fire([&] { OnClick(this); });
  });
}

std::string TCheckBox::Caption() const { return FromQt(text()); }
void TCheckBox::SetCaption(const std::string& caption) { setText(ToQt(caption)); }
void TCheckBox::SetChecked(bool on) { setChecked(on); }
void TCheckBox::SetFontColor(QColor color) { SetRoleColor(this, QPalette::WindowText, color); }

void TCheckBox::mouseReleaseEvent(QMouseEvent* e) {
  const bool left = e->button() == Qt::LeftButton;
  // The base class toggles the box here and so runs OnClick first; OnMouseUp then sees the new
  // state.
  QCheckBox::mouseReleaseEvent(e);
  if (left && OnMouseUp) Fire([&] { OnMouseUp(this); });
}

// ---- TRadioButton

TRadioButton::TRadioButton(QWidget* parent, const std::string& name)
    : QRadioButton(parent), TControl(this) {
  InitName(name);
  // Checking one button unchecks another in its group, and both emit toggled; testing the new
  // state keeps that to one OnClick.
  QObject::connect(this, &QRadioButton::toggled, this, [this](bool on) {
    if (on && OnClick) Fire([&] { OnClick(this); });
  });
}

std::string TRadioButton::Caption() const { return FromQt(text()); }
void TRadioButton::SetCaption(const std::string& caption) { setText(ToQt(caption)); }

void TRadioButton::SetChecked(bool on) {
  if (on) {
    setChecked(true);
    return;
  }
  // Qt refuses to uncheck the checked button of an exclusive group.
  const bool exclusive = autoExclusive();
  setAutoExclusive(false);
  setChecked(false);
  // Without restoring this, checking the button later would no longer uncheck the others.
  setAutoExclusive(exclusive);
}

void TRadioButton::SetFontColor(QColor color) { SetRoleColor(this, QPalette::WindowText, color); }

// ---- TGroupBox

TGroupBox::TGroupBox(QWidget* parent, const std::string& name) : QGroupBox(parent), TControl(this) {
  InitName(name);
}

std::string TGroupBox::Caption() const { return FromQt(title()); }
void TGroupBox::SetCaption(const std::string& caption) { setTitle(ToQt(caption)); }

void TGroupBox::SetColor(QColor color) {
  SetRoleColor(this, QPalette::Window, color);
  setAutoFillBackground(true);
}

void TGroupBox::SetFontColor(QColor color) { SetRoleColor(this, QPalette::WindowText, color); }

// ---- TRadioGroup

TRadioGroup::TRadioGroup(QWidget* parent, const std::string& name)
    : QGroupBox(parent), TControl(this) {
  InitName(name);
}

std::string TRadioGroup::Caption() const { return FromQt(title()); }
void TRadioGroup::SetCaption(const std::string& caption) { setTitle(ToQt(caption)); }

void TRadioGroup::SetItems(const std::vector<std::string>& items) {
  items_ = items;
  // Cleared before Rebuild, which would otherwise check the new item at the old position. AddItem
  // keeps the index, so its selection survives.
  itemIndex_ = -1;
  Rebuild();
}

void TRadioGroup::AddItem(const std::string& item) {
  items_.push_back(item);
  Rebuild();
}

void TRadioGroup::SetItem(int index, const std::string& text) {
  if (index < 0 || index >= Count()) return;
  items_[static_cast<size_t>(index)] = text;
  // buttons_ matches items_ one to one outside Rebuild, so an index valid for one is valid for the
  // other. Renaming in place keeps the selection and the button pointers.
  buttons_[static_cast<size_t>(index)]->SetCaption(text);
}

TRadioButton* TRadioGroup::Button(int index) const {
  return index >= 0 && index < static_cast<int>(buttons_.size())
             ? buttons_[static_cast<size_t>(index)]
             : nullptr;
}

// Replaces the buttons with one new button per item, then restores the selection without running
// OnClick. Pointers obtained earlier from Button are no longer valid afterwards.
void TRadioGroup::Rebuild() {
  updating_ = true;
  for (TRadioButton* b : buttons_) delete b;
  buttons_.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    auto* b = new TRadioButton(this);
    b->SetCaption(items_[i]);
    const int index = static_cast<int>(i);
    b->OnClick = [this, index](TControl*) { ButtonChecked(index); };
    buttons_.push_back(b);
    // A child added to a parent that is already visible stays hidden until shown.
    b->show();
  }
  if (itemIndex_ >= Count()) itemIndex_ = -1;
  // This check reaches ButtonChecked, which returns at once because updating_ is set.
  if (itemIndex_ >= 0) buttons_[static_cast<size_t>(itemIndex_)]->SetChecked(true);
  updating_ = false;
  Arrange();
}

void TRadioGroup::Arrange() {
  if (buttons_.empty()) return;
  const int cols = columns_ < 1 ? 1 : columns_;
  // Rounds up, and items fill column by column. Seven items in three columns give (7 + 2) / 3 = 3
  // rows, so index 4 lands in column 1, row 1, both counted from 0. Four items give two rows and
  // leave the third column empty.
  const int rows = (Count() + cols - 1) / cols;
  // A contents rectangle of 200 by 100 becomes 184 by 80, so with three columns and three rows
  // each cell is 61 by 26. A button is at most 24 high, while the rows stay 26 apart.
  const QRect r = contentsRect().adjusted(8, 16, -8, -4);
  const int colWidth = r.width() / cols;
  const int rowHeight = rows > 0 ? r.height() / rows : r.height();
  for (int i = 0; i < Count(); ++i) {
    const int c = i / rows;
    const int row = i % rows;
    buttons_[static_cast<size_t>(i)]->setGeometry(r.left() + c * colWidth,
                                                  r.top() + row * rowHeight, colWidth,
                                                  rowHeight < 24 ? rowHeight : 24);
  }
}

void TRadioGroup::resizeEvent(QResizeEvent* e) {
  QGroupBox::resizeEvent(e);
  Arrange();
}

void TRadioGroup::SetColumns(int columns) {
  columns_ = columns < 1 ? 1 : columns;
  Arrange();
}

// Selecting goes through the button to ButtonChecked, which stores the index and runs OnClick.
// Clearing stores the index here and runs no OnClick, since radio buttons report only being
// checked. Setting the current index again does nothing.
void TRadioGroup::SetItemIndex(int index) {
  if (index < -1 || index >= Count()) index = -1;
  if (index == itemIndex_) return;
  if (index < 0) {
    updating_ = true;
    if (itemIndex_ >= 0) buttons_[static_cast<size_t>(itemIndex_)]->SetChecked(false);
    updating_ = false;
    itemIndex_ = -1;
    return;
  }
  buttons_[static_cast<size_t>(index)]->SetChecked(true);  // ButtonChecked fires OnClick
}

void TRadioGroup::ButtonChecked(int index) {
  if (updating_) return;
  // Stored before the handler runs, so the handler reads the new ItemIndex. OnClick is called
  // without Fire here because the radio button's own event is already running inside one.
  itemIndex_ = index;
  if (OnClick) OnClick(this);
}

// ---- TPanel

TPanel::TPanel(QWidget* parent, const std::string& name) : QFrame(parent), TControl(this) {
  InitName(name);
  SetBevel(bvRaised);
}

std::string TPanel::Caption() const { return caption_; }

void TPanel::SetCaption(const std::string& caption) {
  caption_ = caption;
  update();
}

void TPanel::SetBevel(TBevel outer) {
  switch (outer) {
    case bvNone:
      setFrameStyle(QFrame::NoFrame);
      break;
    case bvLowered:
      setFrameStyle(QFrame::Panel | QFrame::Sunken);
      break;
    case bvRaised:
      setFrameStyle(QFrame::Panel | QFrame::Raised);
      break;
  }
}

void TPanel::SetBorderSingle(bool on) {
  if (on) setFrameStyle(QFrame::Box | QFrame::Plain);
}

void TPanel::SetColor(QColor color) {
  SetRoleColor(this, QPalette::Window, color);
  setAutoFillBackground(true);
}

void TPanel::SetFontColor(QColor color) { SetRoleColor(this, QPalette::WindowText, color); }

void TPanel::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  if (caption_.empty()) return;
  QPainter p(this);
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(contentsRect(), Qt::AlignCenter, ToQt(caption_));
}

// ---- TListBox

TListBox::TListBox(QWidget* parent, const std::string& name) : QListWidget(parent), TControl(this) {
  InitName(name);
  // itemClicked comes from the mouse, so moving the current row by code or keyboard runs no
  // OnClick.
  QObject::connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem*) {
    if (OnClick) Fire([&] { OnClick(this); });
  });
  QObject::connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
    if (OnDblClick) Fire([&] { OnDblClick(this); });
  });
}

std::vector<std::string> TListBox::Items() const {
  std::vector<std::string> out;
  out.reserve(static_cast<size_t>(count()));
  for (int i = 0; i < count(); ++i) out.push_back(FromQt(item(i)->text()));
  return out;
}

void TListBox::SetItems(const std::vector<std::string>& items) {
  clear();
  for (const auto& s : items) addItem(ToQt(s));
  setCurrentRow(-1);
}

std::string TListBox::Item(int index) const {
  const QListWidgetItem* it = item(index);
  return it != nullptr ? FromQt(it->text()) : std::string();
}

void TListBox::SetItem(int index, const std::string& text) {
  if (QListWidgetItem* it = item(index)) it->setText(ToQt(text));
}

void TListBox::AddItem(const std::string& text) { addItem(ToQt(text)); }

// Clamps instead of rejecting: in a list of three, index 9 appends and -2 inserts at the front.
void TListBox::InsertItem(int index, const std::string& text) {
  if (index < 0) index = 0;
  if (index > count()) index = count();
  insertItem(index, ToQt(text));
}

void TListBox::DeleteItem(int index) {
  // takeItem detaches the item and passes its ownership to the caller, hence the delete.
  if (index >= 0 && index < count()) delete takeItem(index);
}

void TListBox::Clear() { clear(); }

int TListBox::IndexOf(const std::string& text) const {
  for (int i = 0; i < count(); ++i) {
    const std::string s = FromQt(item(i)->text());
    if (s.size() != text.size()) continue;
    bool same = true;
    for (size_t k = 0; k < s.size() && same; ++k) {
      // Folds only A to Z by adding 32, so 'A' (65) becomes 'a' (97). Other bytes must match
      // exactly.
      auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
      same = lower(s[k]) == lower(text[k]);
    }
    if (same) return i;
  }
  return -1;
}

int TListBox::ItemIndex() const { return currentRow(); }

void TListBox::SetItemIndex(int index) {
  if (index < 0 || index >= count()) {
    setCurrentRow(-1);
    // Qt keeps the current row and the selection apart, so both are cleared.
    clearSelection();
    return;
  }
  setCurrentRow(index);
}

void TListBox::SetMultiSelect(bool on) {
  setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool TListBox::IsSelected(int index) const {
  const QListWidgetItem* it = item(index);
  return it != nullptr && it->isSelected();
}

void TListBox::SetSelected(int index, bool on) {
  if (QListWidgetItem* it = item(index)) it->setSelected(on);
}

int TListBox::SelCount() const { return static_cast<int>(selectedItems().size()); }

// Lists and memos paint with Base and Text, not with Window and WindowText as labels do.
void TListBox::SetColor(QColor color) { SetRoleColor(this, QPalette::Base, color); }
void TListBox::SetFontColor(QColor color) { SetRoleColor(this, QPalette::Text, color); }

// ---- TMemo

TMemo::TMemo(QWidget* parent, const std::string& name) : QPlainTextEdit(parent), TControl(this) {
  InitName(name);
  // textChanged follows changes by code as well, so SetText, SetLines and AddLine can also run
  // OnChange.
  QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (OnChange) Fire([&] { OnChange(this); });
  });
}

std::string TMemo::Text() const { return FromQt(toPlainText()); }
void TMemo::SetText(const std::string& text) { setPlainText(ToQt(text)); }

// An empty text has no lines, though "a\n" has two, "a" and an empty one. A list holding one empty
// string therefore comes back after SetLines as no lines, and LineCount gives 0.
std::vector<std::string> TMemo::Lines() const {
  std::vector<std::string> out;
  const std::string all = Text();
  if (all.empty()) return out;
  size_t start = 0;
  for (;;) {
    const size_t nl = all.find('\n', start);
    if (nl == std::string::npos) {
      out.push_back(all.substr(start));
      break;
    }
    out.push_back(all.substr(start, nl - start));
    start = nl + 1;
  }
  return out;
}

void TMemo::SetLines(const std::vector<std::string>& lines) {
  std::string all;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) all += '\n';
    all += lines[i];
  }
  SetText(all);
}

void TMemo::AddLine(const std::string& line) { appendPlainText(ToQt(line)); }
int TMemo::LineCount() const { return static_cast<int>(Lines().size()); }
void TMemo::Clear() { clear(); }

void TMemo::SetWordWrap(bool on) {
  setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::SetColor(QColor color) { SetRoleColor(this, QPalette::Base, color); }
void TMemo::SetFontColor(QColor color) { SetRoleColor(this, QPalette::Text, color); }

// ---- TProgressBar

TProgressBar::TProgressBar(QWidget* parent, const std::string& name)
    : QProgressBar(parent), TControl(this) {
  InitName(name);
  setRange(0, 100);
  setValue(0);
  setTextVisible(false);
}

void TProgressBar::SetMin(int v) { setMinimum(v); }
void TProgressBar::SetMax(int v) { setMaximum(v); }

void TProgressBar::SetPosition(int v) {
  // QProgressBar ignores a value outside its range, so without the clamp 130 in 0..100 would leave
  // the bar where it was instead of filling it.
  if (v < minimum()) v = minimum();
  if (v > maximum()) v = maximum();
  setValue(v);
}

// ---- TImage

TImage::TImage(QWidget* parent, const std::string& name) : QLabel(parent), TControl(this) {
  InitName(name);
}

void TImage::LoadFromFile(const std::string& path) {
  // Loading into a local pixmap first leaves the shown picture as it was when the load fails and
  // throws.
  QPixmap p;
  if (!QFile::exists(ToQt(path)) || !p.load(ToQt(path))) {
    throw Exception("Cannot load picture " + path);
  }
  SetPicture(p);
}

void TImage::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  setPixmap(picture);
}

QPixmap TImage::Picture() const { return picture_; }
bool TImage::HasPicture() const { return !picture_.isNull(); }
void TImage::SetStretch(bool on) { setScaledContents(on); }

void TImage::mousePressEvent(QMouseEvent* e) {
  QLabel::mousePressEvent(e);
  // QLabel has no click signal, so the event is run on the press, not on the release.
  if (e->button() == Qt::LeftButton && OnClick) Fire([&] { OnClick(this); });
}

// ---- TStatusBar

TStatusBar::TStatusBar(QWidget* parent, const std::string& name)
    : QStatusBar(parent), TControl(this), simpleLabel_(new QLabel(this)) {
  InitName(name);
  setSizeGripEnabled(false);
  simpleLabel_->setTextFormat(Qt::PlainText);
  addWidget(simpleLabel_, 1);
}

void TStatusBar::SetSimplePanel(bool on) {
  simple_ = on;
  simpleLabel_->setVisible(on);
  for (QLabel* p : panels_) p->setVisible(!on);
}

std::string TStatusBar::SimpleText() const { return FromQt(simpleLabel_->text()); }
void TStatusBar::SetSimpleText(const std::string& text) { simpleLabel_->setText(ToQt(text)); }

void TStatusBar::AddPanel(const std::string& text, int width) {
  auto* l = new QLabel(ToQt(text), this);
  l->setTextFormat(Qt::PlainText);
  if (width > 0) l->setFixedWidth(width);
  // Panels added in simple mode, which is the initial one, stay hidden until SetSimplePanel(false)
  // shows them.
  l->setVisible(!simple_);
  addWidget(l);
  panels_.push_back(l);
}

std::string TStatusBar::PanelText(int index) const {
  if (index < 0 || index >= PanelCount()) return {};
  return FromQt(panels_[static_cast<size_t>(index)]->text());
}

void TStatusBar::SetPanelText(int index, const std::string& text) {
  if (index < 0 || index >= PanelCount()) return;
  panels_[static_cast<size_t>(index)]->setText(ToQt(text));
}

void TStatusBar::SetColor(QColor color) {
  SetRoleColor(this, QPalette::Window, color);
  setAutoFillBackground(true);
}

void TStatusBar::SetFontColor(QColor color) { SetRoleColor(this, QPalette::WindowText, color); }
