#pragma once
// The mixin every control of our widget layer carries. A control is a Qt
// widget subclass that also derives from TControl; TControl keeps the
// control's own Enabled and Visible flags (as last set on it, independent of
// its parents and of whether its window was ever shown) and the focus events.
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

class TForm;

// Texts are byte strings; they cross into Qt as Latin-1 so every byte survives.
QString ToQt(const std::string& bytes);
std::string FromQt(const QString& text);

class TControl {
 public:
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  QWidget* Widget() const { return widget_; }  // the QWidget this control is
  std::string Name() const;                    // the objectName
  void SetName(const std::string& name);

  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool on);
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool on);
  int Tag = 0;

  void SetBounds(int left, int top, int width, int height);
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int v);
  void SetTop(int v);
  void SetWidth(int v);
  void SetHeight(int v);

  // The caption, where the control shows one; a control without one keeps
  // the text so that a caption set on it reads back.
  virtual std::string Caption() const;
  virtual void SetCaption(const std::string& caption);

  std::string Hint() const;
  void SetHint(const std::string& hint);
  QColor Color() const;
  virtual void SetColor(QColor color);  // background colour
  QColor FontColor() const;
  virtual void SetFontColor(QColor color);
  int FontCharset() const { return fontCharset_; }  // kept for the form texts; 1 = default
  void SetFontCharset(int charset) { fontCharset_ = charset; }
  void SetFont(const QFont& font);

  void SetFocus();
  bool Focused() const;  // this control (or a part of it) has the keyboard focus
  bool CanFocus() const;

  TForm* OwnerForm() const;         // the form whose window holds this control
  TControl* ParentControl() const;  // the nearest enclosing control, or null

  // Fired by the owning form's focus tracker (see Form.h for the rules).
  std::function<void(TControl*sender)> OnEnter, OnExit;

  // The control that a widget belongs to: the widget itself when it is a
  // control, else its nearest ancestor that is one (null when none).
  static TControl* Of(const QWidget* widget);

 protected:
  explicit TControl(QWidget* self);
  // Applies a name given to a constructor (empty leaves the objectName).
  void InitName(const std::string& name);
  // Runs a handler guarded: no exception crosses into Qt.
  template <class F>
  static void Fire(F&& f);
  // The own flags without touching the widget (forms manage their window).
  void SetOwnVisible(bool on) { visible_ = on; }
  void SetOwnEnabled(bool on) { enabled_ = on; }

 private:
  QWidget* widget_;
  bool enabled_ = true;
  bool visible_ = true;
  int fontCharset_ = 1;
  std::string caption_;
};

// Moves the focus to the control once control returns to the event loop.
// A refusing exit handler calls it to take the focus back. Only one request
// is pending at a time (a later one while one waits is dropped), and exit
// handlers do not run while the focus is being taken back, so two refusing
// controls cannot bounce the focus between them forever.
void PostFocus(TControl* control);
// Moves the focus, once control returns to the event loop, to the next
// control after this one in its window's tab order (as Tab would).
void PostFocusNext(TControl* control);
// True while a posted focus request is moving the focus.
bool RefocusInProgress();
// True while a posted focus request waits for the event loop: an exit
// handler that has just run refused its value.
bool RefocusPending();

#include "platform/Guard.h"

template <class F>
void TControl::Fire(F&& f) {
  GuardedCall(std::forward<F>(f));
}
