/*
 * Runs a top-level or embedded window: its show, hide and close events, its modal loop and its
 * Enter and Escape handling. The close button and Close both lead to CloseQueryAndAction, at once
 * for an ordinary form, but for a modal one only after its event loop has been ended. modalLoop_
 * marks a form as modal and modalResult_ carries the answer; Hide, Close and SetModalResult can
 * set it, and ShowModal then decides whether the form really closes.
 */
#include "ui/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QScreen>
#include <vector>

#include "platform/Guard.h"
#include "ui/FocusTracker.h"
#include "ui/FormFont.h"

namespace {

// While a form runs modally, user input to the windows that were open when
// it started is dropped. Qt's own window modality ends as soon as the modal
// window is hidden; this keeps the block until ShowModal returns.
class ModalBlocker : public QObject {
 public:
  // Only windows visible at this moment are blocked; those opened during the modal run, such as
  // message boxes, keep working.
  explicit ModalBlocker(QWidget* modal) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w != modal && w->isVisible()) blocked_.emplace_back(w);
    }
    qApp->installEventFilter(this);
  }
  ~ModalBlocker() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    // Other events, such as paint and timer, pass, so blocked windows still redraw.
    if (!IsInput(e->type()) || !obj->isWidgetType()) return false;
    const QWidget* win = static_cast<QWidget*>(obj)->window();
    for (const auto& b : blocked_) {
      if (b == win) return true;
    }
    return false;
  }

 private:
  static bool IsInput(QEvent::Type t) {
    switch (t) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Wheel:
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
        return true;
      default:
        return false;
    }
  }
  std::vector<QPointer<QWidget>> blocked_;
};

}  // namespace

TForm::TForm(QWidget* owner, const std::string& name) : QWidget(owner, Qt::Window), TControl(this) {
  InitName(name);
  SetOwnVisible(false);
  // Every form is laid out for the one form font; the first form sets it,
  // and a widget made before that (this one) takes it explicitly.
  UseFormFont();
  setFont(QApplication::font());
  tracker_ = std::make_unique<FocusTracker>(this);
}

TForm::~TForm() {
  // OnDestroy runs while the child controls still exist; QWidget's destructor deletes them later.
  DoDestroy();
  tracker_.reset();
}

void TForm::DoCreate() {
  if (OnCreate) Fire([&] { OnCreate(this); });
}

void TForm::DoDestroy() {
  if (destroyed_) return;
  // Set before the handler runs, so OnDestroy fires at most once even if DoDestroy is called
  // earlier or from the handler.
  destroyed_ = true;
  if (OnDestroy) Fire([&] { OnDestroy(this); });
}

std::string TForm::Caption() const { return FromQt(windowTitle()); }
void TForm::SetCaption(const std::string& caption) { setWindowTitle(ToQt(caption)); }
void TForm::SetIcon(const QIcon& icon) { setWindowIcon(icon); }

void TForm::SetColor(QColor color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  setPalette(p);
  // Without this, an embedded form would not paint its background, since Qt fills it unasked only
  // for windows.
  setAutoFillBackground(true);
}

void TForm::SetFontColor(QColor color) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, color);
  setPalette(p);
}

void TForm::SetClientSize(int width, int height) { resize(width, height); }

void TForm::SetBorderStyle(TFormBorderStyle style) {
  borderStyle_ = style;
  ApplyFlags();
}

void TForm::SetBorderIcons(bool systemMenu, bool minimize, bool maximize) {
  systemMenu_ = systemMenu;
  minimize_ = minimize;
  maximize_ = maximize;
  ApplyFlags();
}

void TForm::ApplyFlags() {
  // For an embedded form the flags would turn it back into a window; the settings are kept and
  // applied when SetParentForm(nullptr) is called.
  if (!isWindow()) return;
  const bool shown = isVisible();
  Qt::WindowFlags f = borderStyle_ == bsDialog ? Qt::Dialog : Qt::Window;
  if (borderStyle_ == bsToolWindow) f = Qt::Tool;
  if (borderStyle_ == bsNone) {
    f |= Qt::FramelessWindowHint;
  } else {
    // CustomizeWindowHint turns off the default buttons, leaving only those added here.
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (systemMenu_) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (systemMenu_ && minimize_ && borderStyle_ != bsDialog) f |= Qt::WindowMinimizeButtonHint;
    if (systemMenu_ && maximize_ && borderStyle_ != bsDialog) f |= Qt::WindowMaximizeButtonHint;
  }
  setWindowFlags(f);
  // setWindowFlags hides the window, so a visible one has to be shown again.
  if (shown) QWidget::show();
}

void TForm::SetParentForm(QWidget* parent) {
  const bool shown = isVisible();
  if (parent != nullptr) {
    setParent(parent, Qt::Widget);
  } else {
    setParent(nullptr, Qt::Window);
    ApplyFlags();
  }
  if (shown) QWidget::show();
}

void TForm::CenterOver(QWidget* other) {
  QRect area;
  if (!isWindow() && parentWidget() != nullptr) {
    area = parentWidget()->rect();
  } else if (other != nullptr) {
    area = other->frameGeometry();
  } else if (screen() != nullptr) {
    area = screen()->availableGeometry();
  }
  // For a 200x100 form in an 800x600 parent, (399, 299) - (99, 49) moves it to (300, 250).
  if (area.isValid()) move(area.center() - rect().center());
}

void TForm::SetVisible(bool on) {
  if (on) {
    Show();
  } else {
    Hide();
  }
}

void TForm::Show() {
  SetOwnVisible(true);
  QWidget::show();
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
  activateWindow();
}

void TForm::Hide() {
  SetOwnVisible(false);
  // A modal form that hides itself ends its modal loop, but ShowModal only
  // returns once the handler that hid it has returned to the loop.
  if (modalLoop_ != nullptr && modalResult_ == mrNone) SetModalResult(mrCancel);
  QWidget::hide();
}

bool TForm::CloseQueryAndAction(TCloseAction* action) {
  bool canClose = true;
  if (OnCloseQuery) Fire([&] { OnCloseQuery(this, canClose); });
  // A veto leaves OnClose uncalled; OnClose can still refuse with caNone.
  if (!canClose) return false;
  *action = caHide;
  if (OnClose) Fire([&] { OnClose(this, *action); });
  return *action != caNone;
}

void TForm::Close() {
  // ShowModal asks the close handlers once its loop has ended; asking here too would ask twice.
  if (modalLoop_ != nullptr) {
    SetModalResult(mrCancel);
    return;
  }
  TCloseAction action = caHide;
  if (!CloseQueryAndAction(&action)) return;
  switch (action) {
    case caHide:
      Hide();
      break;
    case caMinimize:
      showMinimized();
      break;
    case caFree:
      Hide();
      // Deferred, because Close may be running inside one of this form's own handlers.
      deleteLater();
      break;
    case caNone:
      break;
  }
}

void TForm::SetModalResult(int result) {
  modalResult_ = result;
  if (result != mrNone) EndModalLoop();
}

void TForm::EndModalLoop() {
  if (modalLoop_ != nullptr) modalLoop_->exit(0);
}

int TForm::ShowModal() {
  // A second run would overwrite modalLoop_ while the first loop is still using it.
  if (modalLoop_ != nullptr) throw Exception("Cannot make a visible window modal");
  modalResult_ = mrNone;
  const Qt::WindowModality oldModality = windowModality();
  const bool wasVisible = isVisible();
  if (wasVisible) QWidget::hide();  // modality only changes on a hidden window
  setWindowModality(Qt::ApplicationModal);
  ModalBlocker blocker(this);
  QEventLoop loop;
  modalLoop_ = &loop;
  // modalLoop_ is set before this, so an OnShow handler can already end the run.
  Show();
  for (;;) {
    // Calling exit on a loop not yet started has no effect, so a result set during Show must skip
    // exec, or the form would keep waiting.
    if (modalResult_ == mrNone) loop.exec(QEventLoop::DialogExec);
    // Only SetModalResult ends the loop with a result; anything else ending
    // it (the application quitting) cancels the form.
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    // Closing a modal form still asks OnCloseQuery and OnClose; caNone
    // keeps it open.
    TCloseAction action = caHide;
    if (CloseQueryAndAction(&action)) break;
    modalResult_ = mrNone;
    // Hide ends the loop too, so a refused close may find the form hidden.
    if (!isVisible()) Show();
  }
  // The loop is a local; with the pointer cleared, later Close or Hide calls take the ordinary
  // path.
  modalLoop_ = nullptr;
  SetOwnVisible(false);
  QWidget::hide();
  setWindowModality(oldModality);
  return modalResult_;
}

TControl* TForm::ActiveControl() const {
  QWidget* f = focusWidget();
  if (f == nullptr || f == this) return nullptr;
  return TControl::Of(f);
}

void TForm::SetActiveControl(TControl* control) {
  if (control != nullptr) control->Widget()->setFocus(Qt::OtherFocusReason);
}

TControl* TForm::FindControl(const std::string& name) const {
  const QString qname = ToQt(name);
  for (QWidget* w : findChildren<QWidget*>(qname)) {
    if (auto* c = dynamic_cast<TControl*>(w)) return c;
  }
  return nullptr;
}

void TForm::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Spontaneous events come from the window system, such as restoring a minimised window, and do
  // not count as showing.
  if (e->spontaneous()) return;
  SetOwnVisible(true);
  if (OnShow) Fire([&] { OnShow(this); });
}

void TForm::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  if (e->spontaneous()) return;
  if (OnHide) Fire([&] { OnHide(this); });
}

void TForm::closeEvent(QCloseEvent* e) {
  // The window's close button: our own close rules decide; the form hides
  // itself (or not) through Close.
  e->ignore();
  // A second close request while a handler is still running, for example in a message box, is
  // dropped.
  if (closing_) return;
  closing_ = true;
  GuardedCall([&] { Close(); });
  closing_ = false;
}

void TForm::keyPressEvent(QKeyEvent* e) {
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  const bool escape = e->key() == Qt::Key_Escape;
  // Keypad Enter carries KeypadModifier, so that one is masked out; with Ctrl, Shift or Alt the
  // key clicks nothing here.
  if (enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    // Enter on a focused button clicks that button, else the default one.
    if (auto* focused = dynamic_cast<TButton*>(focusWidget())) {
      if (focused->isEnabled()) {
        focused->Click();
        return;
      }
    }
  }
  if ((enter || escape) && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    for (TButton* b : findChildren<TButton*>()) {
      // findChildren also returns buttons in windows owned by this form, which must not react.
      // Buttons of an embedded form belong to the host window, whose own key handler finds them.
      if (b->window() != this || !b->isVisible() || !b->isEnabled()) continue;
      if ((enter && b->Default) || (escape && b->Cancel)) {
        b->Click();
        return;
      }
    }
  }
  QWidget::keyPressEvent(e);
}

bool TForm::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && OnActivate) {
    Fire([&] { OnActivate(this); });
  }
  return QWidget::event(e);
}
