#include "ui/FocusTracker.h"

#include <QApplication>
#include <algorithm>

#include "platform/Guard.h"
#include "ui/Control.h"

FocusTracker::FocusTracker(QWidget* window) : window_(window) {
  QObject::connect(qApp, &QApplication::focusChanged, &context_,
                   [this](QWidget* old, QWidget* now) { Changed(old, now); });
}

std::vector<QPointer<QWidget>> FocusTracker::Chain(QWidget* w) const {
  std::vector<QPointer<QWidget>> chain;
  for (TControl* c = TControl::Of(w); c != nullptr; c = c->ParentControl()) {
    if (c->Widget() == window_) break;
    chain.emplace_back(c->Widget());
  }
  return chain;
}

void FocusTracker::Changed(QWidget* old, QWidget* now) {
  // Only a move between two widgets of this window counts: deactivation
  // (now is null), a message box or a popup taking the focus (another
  // window) and the focus coming back from one fire nothing.
  if (old == nullptr || now == nullptr) return;
  if (old->window() != window_ || now->window() != window_) return;
  // Code that hides or disables the focused control (or a container of it)
  // takes the focus away without the user leaving anything: no events, as
  // when a control is removed from under the focus.
  if (!old->isVisible() || !old->isEnabled()) return;
  const auto from = Chain(old);
  const auto to = Chain(now);
  auto contains = [](const std::vector<QPointer<QWidget>>& v, const QWidget* w) {
    return std::find(v.begin(), v.end(), w) != v.end();
  };
  const bool refocus = RefocusInProgress();
  for (const auto& w : from) {
    if (contains(to, w)) break;  // the rest encloses the new focus too
    if (refocus || !w) continue;
    TControl* c = dynamic_cast<TControl*>(w.data());
    if (c != nullptr && c->OnExit) {
      GuardedCall([&] { c->OnExit(c); });
    }
  }
  std::vector<QPointer<QWidget>> entered;
  for (const auto& w : to) {
    if (contains(from, w)) break;
    entered.push_back(w);
  }
  for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
    if (!*it) continue;
    TControl* c = dynamic_cast<TControl*>(it->data());
    if (c != nullptr && c->OnEnter) {
      GuardedCall([&] { c->OnEnter(c); });
    }
  }
}
