/*
 * Implements the shared part of the controls by forwarding to the QWidget in widget_, and finds
 * the way back from a plain widget to its control by walking up the parents. It also moves focus
 * later, through zero-delay timers, so that a focus change already under way can finish first.
 * PostFocus keeps its request in one program-wide state, which RefocusPending and
 * RefocusInProgress read; PostFocusNext does not use that state.
 */
#include "ui/Control.h"

#include <QApplication>
#include <QPalette>
#include <QTimer>

#include "ui/Form.h"

QString ToQt(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Characters above U+00FF have no Latin-1 byte and do not survive this direction.
std::string FromQt(const QString& text) {
  const QByteArray b = text.toLatin1();
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}

TControl::TControl(QWidget* self) : widget_(self) {}

TControl::~TControl() = default;

void TControl::InitName(const std::string& name) {
  if (!name.empty()) widget_->setObjectName(ToQt(name));
}

std::string TControl::Name() const { return FromQt(widget_->objectName()); }

void TControl::SetName(const std::string& name) { widget_->setObjectName(ToQt(name)); }

void TControl::SetEnabled(bool on) {
  enabled_ = on;
  widget_->setEnabled(on);
}

void TControl::SetVisible(bool on) {
  visible_ = on;
  widget_->setVisible(on);
}

// A negative size becomes 0: a width of -3 and height of 20 give 0 by 20.
void TControl::SetBounds(int left, int top, int width, int height) {
  widget_->setGeometry(left, top, width < 0 ? 0 : width, height < 0 ? 0 : height);
}

int TControl::Left() const { return widget_->geometry().left(); }
int TControl::Top() const { return widget_->geometry().top(); }
int TControl::Width() const { return widget_->geometry().width(); }
int TControl::Height() const { return widget_->geometry().height(); }
void TControl::SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
void TControl::SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
void TControl::SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
void TControl::SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }

std::string TControl::Caption() const { return caption_; }
void TControl::SetCaption(const std::string& caption) { caption_ = caption; }

std::string TControl::Hint() const { return FromQt(widget_->toolTip()); }
void TControl::SetHint(const std::string& hint) { widget_->setToolTip(ToQt(hint)); }

QColor TControl::Color() const { return widget_->palette().color(widget_->backgroundRole()); }

void TControl::SetColor(QColor color) {
  QPalette p = widget_->palette();
  p.setColor(widget_->backgroundRole(), color);
  widget_->setPalette(p);
  // Without this a child widget does not normally paint its background, and the new colour would
  // not show.
  widget_->setAutoFillBackground(true);
}

QColor TControl::FontColor() const { return widget_->palette().color(widget_->foregroundRole()); }

void TControl::SetFontColor(QColor color) {
  QPalette p = widget_->palette();
  p.setColor(widget_->foregroundRole(), color);
  widget_->setPalette(p);
}

void TControl::SetFont(const QFont& font) { widget_->setFont(font); }

void TControl::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }

bool TControl::Focused() const {
  const QWidget* f = QApplication::focusWidget();
  // Of returns the nearest control, so focus in a plain inner widget counts as this control's, but
  // focus in a nested control does not.
  return f != nullptr && Of(f) == this;
}

bool TControl::CanFocus() const {
  return widget_->isEnabled() && widget_->isVisible() && widget_->focusPolicy() != Qt::NoFocus;
}

TForm* TControl::OwnerForm() const {
  for (QWidget* w = widget_; w != nullptr; w = w->parentWidget()) {
    // The form test precedes the window test because a form may itself be the window. Stopping
    // there keeps a dialog from being credited to the form it is parented to.
    if (auto* f = dynamic_cast<TForm*>(w)) return f;
    if (w->isWindow()) break;
  }
  return nullptr;
}

TControl* TControl::ParentControl() const {
  if (widget_->isWindow()) return nullptr;
  return Of(widget_->parentWidget());
}

TControl* TControl::Of(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    // The cast fails for a widget whose control part is already destroyed.
    if (auto* c = dynamic_cast<TControl*>(const_cast<QWidget*>(w))) return c;
    if (w->isWindow()) break;
  }
  return nullptr;
}

namespace {
struct RefocusState {
  // Becomes null when the widget is destroyed, so a request whose target has died does not block
  // later ones.
  QPointer<QWidget> pending;
  bool running = false;
};
RefocusState& Refocus() {
  static RefocusState state;
  return state;
}
}  // namespace

bool RefocusInProgress() { return Refocus().running; }

bool RefocusPending() { return !Refocus().pending.isNull(); }

void PostFocus(TControl* control) {
  if (control == nullptr) return;
  RefocusState& st = Refocus();
  if (st.pending || st.running) return;  // one request at a time
  st.pending = control->Widget();
  QTimer::singleShot(0, control->Widget(), [] {
    RefocusState& s = Refocus();
    QPointer<QWidget> target = s.pending;
    s.pending = nullptr;
    if (!target) return;
    // An exception leaving the guarded call would keep running true, and each later PostFocus
    // would be dropped.
    s.running = true;
    // Focus changes and their exit handlers run synchronously inside
    // setFocus, so the guard covers all of them.
    GuardedCall([&] { target->setFocus(Qt::OtherFocusReason); });
    s.running = false;
  });
}

void PostFocusNext(TControl* control) {
  if (control == nullptr) return;
  QPointer<QWidget> from = control->Widget();
  QTimer::singleShot(0, from.data(), [from] {
    if (!from) return;
    QWidget* window = from->window();
    // The focus chain is a ring, so coming back to the start means nothing qualified and the focus
    // stays where it is.
    for (QWidget* w = from->nextInFocusChain(); w != nullptr && w != from;
         w = w->nextInFocusChain()) {
      const bool takesTab = (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
      // Skips the window itself, widgets that hand their focus to a proxy, and parts inside the
      // starting control, which would not count as moving on.
      if (w->window() == window && w != window && takesTab && w->isEnabled() && w->isVisible() &&
          w->focusProxy() == nullptr && !from->isAncestorOf(w)) {
        GuardedCall([w] { w->setFocus(Qt::TabFocusReason); });
        return;
      }
    }
  });
}
