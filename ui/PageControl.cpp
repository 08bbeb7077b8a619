/*
 * Builds a tabbed container on QTabWidget whose pages ask their owner for their own index. Page
 * changes made by code raise silent_ around the Qt call and lower it afterwards. The
 * currentChanged handler reads that flag, so OnChange runs only for changes made while it is down.
 */
#include "ui/PageControl.h"

#include <QPalette>
#include <QTabBar>

TTabSheet::TTabSheet(TPageControl* owner, const std::string& caption, const std::string& name)
    : QWidget(nullptr), TControl(this), owner_(owner) {
  InitName(name);
  SetCaption(caption);
}

std::string TTabSheet::Caption() const { return TControl::Caption(); }

void TTabSheet::SetCaption(const std::string& caption) {
  TControl::SetCaption(caption);
  // The constructor gets here before AddPage has added the sheet, so the index is -1 and the tab
  // text is left to addTab.
  const int i = PageIndex();
  if (i >= 0) owner_->setTabText(i, ToQt(caption));
}

int TTabSheet::PageIndex() const { return owner_ != nullptr ? owner_->indexOf(this) : -1; }

void TTabSheet::SetTabVisible(bool on) { owner_->SetTabVisible(this, on); }

void TTabSheet::SetColor(QColor color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  setPalette(p);
  setAutoFillBackground(true);
}

TPageControl::TPageControl(QWidget* parent, const std::string& name)
    : QTabWidget(parent), TControl(this) {
  InitName(name);
  // currentChanged also comes from code (adding, hiding, setting pages);
  // only the user's changes reach OnChange.
  QObject::connect(this, &QTabWidget::currentChanged, this, [this](int) {
    if (!silent_ && OnChange) Fire([&] { OnChange(this); });
  });
}

TTabSheet* TPageControl::AddPage(const std::string& caption, const std::string& name) {
  auto* page = new TTabSheet(this, caption, name);
  // The first page added becomes current, so even addTab can emit currentChanged.
  silent_ = true;
  addTab(page, ToQt(caption));
  silent_ = false;
  return page;
}

TTabSheet* TPageControl::Page(int index) const { return dynamic_cast<TTabSheet*>(widget(index)); }

void TPageControl::SetPageIndex(int index) {
  silent_ = true;
  if (index >= 0 && index < count()) setCurrentIndex(index);
  silent_ = false;
}

TTabSheet* TPageControl::ActivePage() const { return Page(currentIndex()); }

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page != nullptr) SetPageIndex(indexOf(page));
}

void TPageControl::SetTabVisible(int index, bool on) {
  TTabSheet* page = Page(index);
  if (page == nullptr) return;
  page->tabVisible_ = on;
  // Hiding the current tab makes Qt switch to another page, which must not look like the user's
  // choice.
  silent_ = true;
  setTabVisible(index, on);
  silent_ = false;
}

void TPageControl::SetTabVisible(TTabSheet* page, bool on) {
  if (page != nullptr) SetTabVisible(indexOf(page), on);
}

// Leaves silent_ down, so a real change runs OnChange; choosing the page already shown changes
// nothing and fires nothing.
void TPageControl::ChooseByUser(int index) {
  if (index < 0 || index >= count() || !isTabVisible(index)) return;
  setCurrentIndex(index);
}
