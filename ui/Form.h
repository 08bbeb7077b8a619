#pragma once
// A top-level window built in code.
//
// Focus exit: when the focus moves from one control to another control of
// the same window, OnExit fires for the control that lost it, then for each
// enclosing control that the focus left (an octet edit, then its panel, then
// a page), innermost first; then OnEnter for each control entered, outermost
// first. Nothing fires when the window is deactivated or when the focus
// moves to another window (a message box, a popup).
//
// ShowModal runs a nested event loop and returns the modal result; the rest
// of the application gets no input until ShowModal returns, even when the
// form hides itself inside one of its handlers.
#include <QEventLoop>
#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "ui/Control.h"
#include "ui/StdControls.h"

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TFormBorderStyle { bsSizeable, bsDialog, bsSingle, bsNone, bsToolWindow };

class FocusTracker;

class TForm : public QWidget, public TControl {
 public:
  explicit TForm(QWidget* owner = nullptr, const std::string& name = "");
  ~TForm() override;

  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  void SetIcon(const QIcon& icon);
  void SetColor(QColor color) override;
  void SetFontColor(QColor color) override;
  void SetClientSize(int width, int height);
  // The window's frame and which title-bar buttons it has. Call before the
  // form is first shown.
  void SetBorderStyle(TFormBorderStyle style);
  void SetBorderIcons(bool systemMenu, bool minimize, bool maximize);
  // Shows the form as a child window inside parent (null: a window of its
  // own again).
  void SetParentForm(QWidget* parent);
  // Centres the form over another window (or the screen when null).
  void CenterOver(QWidget* other);

  void SetVisible(bool on) override;  // Show or Hide
  void Show();
  void Hide();
  // Runs OnCloseQuery and OnClose; the action decides what happens (caHide
  // by default). Inside ShowModal it ends the modal loop with mrCancel.
  void Close();
  int ShowModal();
  bool Modal() const { return modalLoop_ != nullptr; }
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result);  // non-zero ends a running ShowModal

  TControl* ActiveControl() const;
  void SetActiveControl(TControl* control);
  // The control of that objectName anywhere in this window, or null.
  TControl* FindControl(const std::string& name) const;
  template <class T>
  T* Find(const std::string& name) const {
    return dynamic_cast<T*>(FindControl(name));
  }

  std::function<void(TControl*sender)> OnCreate, OnShow, OnHide, OnDestroy, OnActivate;
  std::function<void(TControl* sender, bool& canClose)> OnCloseQuery;
  std::function<void(TControl* sender, TCloseAction& action)> OnClose;

  // Runs OnCreate; a derived form calls it at the end of its constructor.
  void DoCreate();
  // Runs OnDestroy once; a derived form whose handler uses its members calls
  // it first in its destructor (the base destructor runs it otherwise).
  void DoDestroy();

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;

 private:
  bool CloseQueryAndAction(TCloseAction* action);
  void EndModalLoop();
  std::unique_ptr<FocusTracker> tracker_;
  QEventLoop* modalLoop_ = nullptr;
  int modalResult_ = mrNone;
  void ApplyFlags();
  TFormBorderStyle borderStyle_ = bsSizeable;
  bool systemMenu_ = true, minimize_ = true, maximize_ = true;
  bool destroyed_ = false;
  bool closing_ = false;
};
