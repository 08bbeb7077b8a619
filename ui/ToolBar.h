#pragma once
// Tool bars of buttons and popup menus of items opened by code.
#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/ImageList.h"

class TToolBar;

class TToolButton : public QToolButton, public TControl {
 public:
  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  void SetImage(const QIcon& icon);
  void Click();  // as a user's click
  std::function<void(TControl* sender)> OnClick;

 private:
  friend class TToolBar;
  TToolButton(TToolBar* bar, const std::string& name);
};

class TToolBar : public QFrame, public TControl {
 public:
  explicit TToolBar(QWidget* parent, const std::string& name = "");
  // Appends a button; the bar owns it. Hidden buttons leave no gap.
  TToolButton* AddButton(const std::string& caption, const std::string& name = "");
  void AddSeparator();
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  TToolButton* Button(int index) const;
  void SetShowCaptions(bool on);
  // The size of every button, those there now and those added later; until
  // it is set, buttons take the size their icon and caption need.
  void SetButtonSize(int width, int height);
  QSize ButtonSize() const { return buttonSize_; }
  void SetColor(QColor color) override;

 private:
  QHBoxLayout* layout_;
  std::vector<TToolButton*> buttons_;
  bool showCaptions_ = true;
  QSize buttonSize_;  // invalid until SetButtonSize
};

class TPopupMenu;

// A named menu item (a component, found by name like a control).
class TMenuItem : public QAction {
 public:
  std::string Name() const;
  void SetName(const std::string& name);
  std::string Caption() const;
  void SetCaption(const std::string& caption);  // "-" makes a separator
  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool on) { setEnabled(on); }
  bool Visible() const { return isVisible(); }
  void SetVisible(bool on) { setVisible(on); }
  bool Checked() const { return isChecked(); }
  void SetChecked(bool on);
  std::string Hint() const;
  void SetHint(const std::string& hint);
  int Tag = 0;
  void Click();  // as a user's choice
  std::function<void(TMenuItem* sender)> OnClick;

 private:
  friend class TPopupMenu;
  TMenuItem(TPopupMenu* menu, const std::string& caption, const std::string& name);
};

class TPopupMenu : public QMenu {
 public:
  explicit TPopupMenu(QWidget* parent, const std::string& name = "");
  std::string Name() const;
  TMenuItem* AddItem(const std::string& caption, const std::string& name = "");
  int ItemCount() const { return static_cast<int>(items_.size()); }
  TMenuItem* Item(int index) const;
  // Opens the menu at screen position (x, y) without waiting for a choice;
  // OnPopup runs first.
  void Popup(int x, int y);
  std::function<void(TPopupMenu* sender)> OnPopup;

 private:
  std::vector<TMenuItem*> items_;
};
