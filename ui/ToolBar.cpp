/*
 * Wraps Qt tool buttons and menu actions so that a choice ends in an OnClick function set by the
 * caller. A button's clicked signal calls Click, which calls OnClick; a menu item goes the other
 * way, Click triggering the action and its signal calling OnClick. The bar and the menu keep their
 * children in vectors in order of adding, and these serve the index lookups. The bar also
 * remembers its caption mode and button size, so that later buttons match earlier ones.
 */
#include "ui/ToolBar.h"

#include <QPalette>

#include "platform/Exception.h"

// ---- TToolButton

TToolButton::TToolButton(TToolBar* bar, const std::string& name)
    : QToolButton(bar), TControl(this) {
  InitName(name);
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
  setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  QObject::connect(this, &QToolButton::clicked, this, [this] { Click(); });
}

std::string TToolButton::Caption() const { return FromQt(text()); }
void TToolButton::SetCaption(const std::string& caption) { setText(ToQt(caption)); }
void TToolButton::SetImage(const QIcon& icon) { setIcon(icon); }

void TToolButton::Click() {
  if (OnClick) Fire([&] { OnClick(this); });
}

// ---- TToolBar

TToolBar::TToolBar(QWidget* parent, const std::string& name)
    : QFrame(parent), TControl(this), layout_(new QHBoxLayout(this)) {
  InitName(name);
  layout_->setContentsMargins(2, 2, 2, 2);
  layout_->setSpacing(1);
  // This stretch stays the last layout item and takes the spare width, which keeps the buttons
  // packed at the left.
  layout_->addStretch(1);
}

TToolButton* TToolBar::AddButton(const std::string& caption, const std::string& name) {
  auto* b = new TToolButton(this, name);
  b->SetCaption(caption);
  // Replaces the style from the button's constructor, as the bar may already be showing icons
  // only.
  b->setToolButtonStyle(showCaptions_ ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
  if (buttonSize_.isValid()) b->setFixedSize(buttonSize_);
  // Inserts before the stretch: with two buttons the count is 3, so the third goes in at index 2.
  layout_->insertWidget(layout_->count() - 1, b);
  buttons_.push_back(b);
  return b;
}

void TToolBar::AddSeparator() {
  // The line goes into the layout but not into buttons_, so separators do not shift button
  // indexes.
  auto* line = new QFrame(this);
  line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
  layout_->insertWidget(layout_->count() - 1, line);
}

TToolButton* TToolBar::Button(int index) const {
  return index >= 0 && index < ButtonCount() ? buttons_[static_cast<size_t>(index)] : nullptr;
}

void TToolBar::SetShowCaptions(bool on) {
  showCaptions_ = on;
  for (TToolButton* b : buttons_) {
    b->setToolButtonStyle(on ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
  }
}

void TToolBar::SetButtonSize(int width, int height) {
  buttonSize_ = QSize(width, height);
  for (TToolButton* b : buttons_) b->setFixedSize(buttonSize_);
}

void TToolBar::SetColor(QColor color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  setPalette(p);
  // Without this a child widget does not paint its Window colour.
  setAutoFillBackground(true);
}

// ---- TMenuItem

TMenuItem::TMenuItem(TPopupMenu* menu, const std::string& caption, const std::string& name)
    : QAction(menu) {
  SetName(name);
  SetCaption(caption);
  QObject::connect(this, &QAction::triggered, this, [this](bool) {
    if (OnClick) GuardedCall([&] { OnClick(this); });
  });
}

std::string TMenuItem::Name() const { return FromQt(objectName()); }
void TMenuItem::SetName(const std::string& name) { setObjectName(ToQt(name)); }
std::string TMenuItem::Caption() const { return isSeparator() ? "-" : FromQt(text()); }

void TMenuItem::SetCaption(const std::string& caption) {
  // Any other caption turns a separator back into an ordinary item.
  setSeparator(caption == "-");
  setText(ToQt(caption));
}

void TMenuItem::SetChecked(bool on) {
  // Only a checkable action shows a mark; the item stays checkable when on is false.
  setCheckable(true);
  setChecked(on);
}

std::string TMenuItem::Hint() const { return FromQt(statusTip()); }
void TMenuItem::SetHint(const std::string& hint) { setStatusTip(ToQt(hint)); }

void TMenuItem::Click() {
  if (isEnabled()) trigger();
}

// ---- TPopupMenu

TPopupMenu::TPopupMenu(QWidget* parent, const std::string& name) : QMenu(parent) {
  setObjectName(ToQt(name));
}

std::string TPopupMenu::Name() const { return FromQt(objectName()); }

TMenuItem* TPopupMenu::AddItem(const std::string& caption, const std::string& name) {
  auto* item = new TMenuItem(this, caption, name);
  addAction(item);
  items_.push_back(item);
  return item;
}

TMenuItem* TPopupMenu::Item(int index) const {
  return index >= 0 && index < ItemCount() ? items_[static_cast<size_t>(index)] : nullptr;
}

void TPopupMenu::Popup(int x, int y) {
  // Runs before the menu is shown, so the handler can still change its items.
  if (OnPopup) GuardedCall([&] { OnPopup(this); });
  popup(QPoint(x, y));
}
