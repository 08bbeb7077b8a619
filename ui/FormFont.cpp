#include "ui/FormFont.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

#include "ui/Control.h"
#include "ui/StdControls.h"

const char* const kFormFontFamilies[] = {"Liberation Sans Narrow", "DejaVu Sans Condensed"};

namespace {

// QLineEdit keeps this many pixels free on each side of its text (Qt's
// fixed inner margin of a line edit).
constexpr int kLineEditInnerMargin = 2;

// Shows the whole caption of a control that cannot hold it, when the
// pointer rests on the control and the control has no hint of its own.
class CutCaptionTips : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() != QEvent::ToolTip || !obj->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(obj);
    if (dynamic_cast<TControl*>(w) == nullptr || !w->toolTip().isEmpty()) return false;
    const QString caption = ShownCaption(w);
    if (caption.isEmpty() || !TextCut(w, caption)) return false;
    QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), caption, w);
    return true;
  }
};

QPointer<CutCaptionTips>& InstalledTips() {
  static QPointer<CutCaptionTips> tips;
  return tips;
}

QStyleOptionButton ButtonOption(const QWidget* w) {
  QStyleOptionButton opt;
  opt.initFrom(w);
  opt.rect = w->rect();
  if (const auto* b = qobject_cast<const QPushButton*>(w); b && b->autoDefault())
    opt.features |= QStyleOptionButton::AutoDefaultButton;
  return opt;
}

int LabelRoom(const QLabel* l) {
  if (l->wordWrap()) return -1;  // several lines: its height decides
  int room = l->contentsRect().width() - 2 * l->margin();
  // A framed label without its own indent indents its text by half an 'x'.
  if (l->indent() > 0)
    room -= l->indent();
  else if (l->indent() < 0 && l->frameWidth() > 0)
    room -= l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
  return room;
}

int LineEditRoom(const QLineEdit* e) {
  QStyleOptionFrame opt;
  opt.initFrom(e);
  opt.rect = e->rect();
  opt.lineWidth =
      e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
  const QRect contents = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
  const QMargins text = e->textMargins();
  return contents.width() - text.left() - text.right() - 2 * kLineEditInnerMargin;
}

// A drop-down list draws the chosen item in its edit field, one pixel in
// from each side (Qt's common style).
int ComboBoxRoom(const QComboBox* c) {
  QStyleOptionComboBox opt;
  opt.initFrom(c);
  opt.rect = c->rect();
  opt.editable = false;
  opt.frame = c->hasFrame();
  return c->style()
             ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c)
             .width() -
         2;
}

}  // namespace

QFont FormFont() {
  QFont font;
  QStringList families;
  for (const char* f : kFormFontFamilies) families << QString::fromLatin1(f);
  font.setFamilies(families);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(kFormFontPixelSize);
  return font;
}

void UseFormFont() {
  if (qApp == nullptr || InstalledTips()) return;
  QApplication::setFont(FormFont());
  InstalledTips() = new CutCaptionTips(qApp);
  qApp->installEventFilter(InstalledTips());
}

int TextRoom(const QWidget* w) {
  if (w == nullptr) return -1;
  if (const auto* l = qobject_cast<const QLabel*>(w)) return LabelRoom(l);
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return LineEditRoom(e);
  if (qobject_cast<const QPushButton*>(w) != nullptr) {
    const QStyleOptionButton opt = ButtonOption(w);
    return w->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, w).width();
  }
  if (qobject_cast<const QCheckBox*>(w) != nullptr) {
    const QStyleOptionButton opt = ButtonOption(w);
    return w->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, w).width();
  }
  if (qobject_cast<const QRadioButton*>(w) != nullptr) {
    const QStyleOptionButton opt = ButtonOption(w);
    return w->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, w).width();
  }
  if (const auto* p = dynamic_cast<const TPanel*>(w)) return p->contentsRect().width();
  if (const auto* c = qobject_cast<const QComboBox*>(w); c && !c->isEditable())
    return ComboBoxRoom(c);
  return -1;
}

bool TextCut(const QWidget* w, const QString& text) {
  const int room = TextRoom(w);
  return room >= 0 && w->fontMetrics().horizontalAdvance(text) > room;
}

QString ShownCaption(const QWidget* w) {
  if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (const auto* p = dynamic_cast<const TPanel*>(w)) return ToQt(p->Caption());
  // An editable combo box's line edit scrolls its text; a drop-down list
  // shows the chosen item as a caption.
  if (const auto* c = qobject_cast<const QComboBox*>(w); c && !c->isEditable())
    return c->currentText();
  return QString();
}
