#pragma once
// Turns Qt's application-wide focus changes into OnExit/OnEnter of the
// controls of one window (see Form.h for the rules).
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

class TControl;

class FocusTracker {
 public:
  explicit FocusTracker(QWidget* window);
  FocusTracker(const FocusTracker&) = delete;
  FocusTracker& operator=(const FocusTracker&) = delete;

 private:
  void Changed(QWidget* old, QWidget* now);
  // The chain of controls from the one holding w out to (not including) the
  // window, innermost first.
  std::vector<QPointer<QWidget>> Chain(QWidget* w) const;
  QWidget* window_;
  QObject context_;
};
