/*
 * Builds the progress window in code and runs its repeating bar: the constructor lays out the
 * controls, wires the handlers and then calls DoCreate, FormCreate starts the timer, and each tick
 * moves the bar by one step. Escape and the close button both go through Close, and FormClose
 * stops the ticks without deleting the form.
 */
#include "app/progress.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>

#include "app/Main.h"

TProgressForm::TProgressForm(QWidget* owner, TForm* parentForm) : TForm(owner, "ProgressForm") {
  if (parentForm != nullptr) {
    // Qt::Widget makes this a plain child drawn inside the parent form rather than a window, and
    // such a child shows its parent through unless it fills its own background.
    setParent(parentForm, Qt::Widget);
    setAutoFillBackground(true);
  } else {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  }
  SetClientSize(kClientWidth, kCaptionHeight + kClientHeight);
  setFixedSize(kClientWidth, kCaptionHeight + kClientHeight);

  captionBar_ = new QLabel(this);
  captionBar_->setObjectName("CaptionBar");
  captionBar_->setGeometry(0, 0, kClientWidth, kCaptionHeight);
  captionBar_->setIndent(6);
  captionBar_->setAutoFillBackground(true);
  captionBar_->setBackgroundRole(QPalette::Highlight);
  captionBar_->setForegroundRole(QPalette::HighlightedText);

  BT_Close = new TButton(this, "BT_Close");
  BT_Close->SetCaption("X");
  // An 18 by 18 button at x 338, inside the 20 pixel strip with 2 pixels left at its right.
  BT_Close->SetBounds(kClientWidth - kCaptionHeight, 1, kCaptionHeight - 2, kCaptionHeight - 2);
  BT_Close->Cancel = true;
  BT_Close->OnClick = [this](TControl*) { Close(); };

  LB_Prompt = new TLabel(this, "LB_Prompt");
  LB_Prompt->SetBounds(16, kCaptionHeight + 7, kClientWidth - 32, 18);
  QFont bold = LB_Prompt->font();
  bold.setBold(true);
  LB_Prompt->setFont(bold);

  ProgressBar = new TProgressBar(this, "ProgressBar");
  ProgressBar->SetBounds(16, kCaptionHeight + 32, 329, 16);
  ProgressBar->SetMin(0);
  ProgressBar->SetMax(kBarMax);
  ProgressBar->setTextVisible(false);

  ProgressTimer = std::make_unique<Timer>();
  ProgressTimer->SetEnabled(false);
  ProgressTimer->SetInterval(kStepMs);
  ProgressTimer->OnTimer = [this] { ProgressTimerTimer(); };

  TForm::SetCaption("Progress");
  captionBar_->setText("Progress");
  OnCreate = [this](TControl*) { FormCreate(); };
  OnClose = [this](TControl*, TCloseAction& action) { FormClose(action); };
  DoCreate();
}

TProgressForm::~TProgressForm() {
  ProgressTimer->SetEnabled(false);
  // Cleared only when the global still points here, so a pointer to another dialog survives.
  if (ProgressForm == this) ProgressForm = nullptr;
}

void TProgressForm::SetCaption(const std::string& caption) {
  TForm::SetCaption(caption);
  captionBar_->setText(ToQt(caption));
}

void TProgressForm::FormCreate() { ProgressTimer->SetEnabled(true); }

// The dialog leaves the window it was shown in; the driver frees it when
// its work has run.
void TProgressForm::FormClose(TCloseAction&) { ProgressTimer->SetEnabled(false); }

void TProgressForm::ProgressTimerTimer() {
  int position = ProgressBar->Position() + 1;
  // From 75 the next value is 76, the maximum, so it becomes 0 and the ticks never show a full
  // bar.
  if (position == ProgressBar->Max()) position = ProgressBar->Min();
  ProgressBar->SetPosition(position);
}

void TProgressForm::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    Close();
    return;
  }
  TForm::keyPressEvent(e);
}

void TProgressForm::showEvent(QShowEvent* e) {
  PlaceInParent();
  raise();
  // Key events go to the focused widget, so Escape needs the focus here.
  setFocus(Qt::OtherFocusReason);
  TForm::showEvent(e);
}

void TProgressForm::PlaceInParent() {
  if (QWidget* p = parentWidget()) move((p->width() - width()) / 2, (p->height() - height()) / 2);
}
