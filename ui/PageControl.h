#pragma once
// Page control with tab sheets. A page's tab can be hidden without changing
// any page index; OnChange fires only when the user changes the page.
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <string>

#include "ui/Control.h"

class TPageControl;

class TTabSheet : public QWidget, public TControl {
 public:
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  TPageControl* PageControl() const { return owner_; }
  int PageIndex() const;
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool on);
  void SetColor(QColor color) override;

 private:
  friend class TPageControl;
  TTabSheet(TPageControl* owner, const std::string& caption, const std::string& name);
  TPageControl* owner_;
  bool tabVisible_ = true;
};

class TPageControl : public QTabWidget, public TControl {
 public:
  explicit TPageControl(QWidget* parent, const std::string& name = "");
  // Appends a page; the control owns it.
  TTabSheet* AddPage(const std::string& caption, const std::string& name = "");
  int PageCount() const { return count(); }
  TTabSheet* Page(int index) const;
  int PageIndex() const { return currentIndex(); }
  void SetPageIndex(int index);  // silent
  TTabSheet* ActivePage() const;
  void SetActivePage(TTabSheet* page);  // silent
  void SetTabVisible(TTabSheet* page, bool on);
  void SetTabVisible(int index, bool on);
  // Simulates the user choosing a page (OnChange fires).
  void ChooseByUser(int index);

  std::function<void(TControl* sender)> OnChange;

 private:
  bool silent_ = false;
};
