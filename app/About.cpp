/*
 * Builds a small fixed-size dialog in code and ties its one button to closing it. Key presses on
 * that button pass through an event filter to Button1KeyDown, which can reveal LB_SVersion;
 * FormClose hides the label again. The constructor creates the button before installing the filter
 * on it.
 */
#include "app/About.h"

#include <QKeyEvent>

#include "app/Main.h"
#include "platform/Guard.h"

// Hands the OK button's key presses to Button1KeyDown; the key still reaches
// the button afterwards.
class TAboutForm::KeyFilter : public QObject {
 public:
  explicit KeyFilter(TAboutForm* form) : QObject(form), form_(form) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      GuardedCall([&] { form_->Button1KeyDown(key->key(), key->modifiers()); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // Not owned: the form is this filter's QObject parent and deletes it.
  TAboutForm* form_;
};

TAboutForm::TAboutForm(QWidget* owner) : TForm(owner, "AboutForm") {
  SetCaption("About");
  SetClientSize(330, 170);
  setFixedSize(330, 170);
  DeviceImage = new TImage(this, "DeviceImage");
  DeviceImage->SetBounds(16, 16, 32, 32);
  LB_ProgramName = new TLabel(this, "LB_ProgramName");
  LB_ProgramName->SetBounds(64, 16, 250, 18);
  QFont bold = LB_ProgramName->font();
  bold.setBold(true);
  LB_ProgramName->SetFont(bold);
  // MainForm may still be null here, so the constant caption stands in.
  LB_ProgramName->SetCaption(MainForm ? MainForm->Caption() : std::string(kMainFormCaption));
  LB_Version = new TLabel(this, "LB_Version");
  LB_Version->SetBounds(64, 40, 110, 18);
  LB_SVersion = new TLabel(this, "LB_SVersion");
  LB_SVersion->SetBounds(176, 40, 140, 18);
  LB_SVersion->SetFontColor(QColor(255, 0, 0));
  LB_SVersion->SetVisible(false);
  LB_Notice = new TLabel(this, "LB_Notice");
  LB_Notice->SetBounds(64, 66, 250, 40);
  LB_Notice->SetWordWrap(true);
  LB_Notice->SetCaption("Management console for dual-band wireless access points.");
  Button1 = new TButton(this, "Button1");
  Button1->SetCaption("OK");
  Button1->SetBounds(128, 124, 75, 25);
  Button1->Default = true;
  Button1->OnClick = [this](TControl*) { Button1Click(); };
  keyFilter_ = new KeyFilter(this);
  Button1->installEventFilter(keyFilter_);
  OnClose = [this](TControl*, TCloseAction& action) { FormClose(action); };
  // Centres the box on the owner; without one no position is set. An owner at (100, 100) sized 800
  // x 600 has its centre at (499, 399), so the box moves to (334, 314).
  if (owner) {
    QRect area = owner->geometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}

void TAboutForm::Button1Click() { Close(); }

void TAboutForm::Button1KeyDown(int key, Qt::KeyboardModifiers shift) {
  if (key == Qt::Key_F3 && (shift & Qt::ShiftModifier) && (shift & Qt::AltModifier))
    LB_SVersion->SetVisible(true);
}

// Hiding on close makes a form that is shown again start without the label.
void TAboutForm::FormClose(TCloseAction&) { LB_SVersion->SetVisible(false); }
