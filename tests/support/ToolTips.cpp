/*
 * Sends the tool tip event straight to the widget, so no real pointer or hover delay is needed,
 * then reads what Qt shows.
 */
#include "support/ToolTips.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include "platform/Wait.h"
#include "ui/Control.h"

std::string TipAt(QWidget* w, QPoint pos) {
  QToolTip::hideText();
  for (int i = 0; i < 200 && QToolTip::isVisible(); ++i) PumpFor(10);
  QHelpEvent e(QEvent::ToolTip, pos, w->mapToGlobal(pos));
  QApplication::sendEvent(w, &e);
  return QToolTip::isVisible() ? FromQt(QToolTip::text()) : std::string();
}
