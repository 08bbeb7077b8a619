#include "ui/Application.h"

#include <QApplication>

#include "ui/Control.h"

void TApplication::SetTitle(const std::string& title) {
  // Kept here only: Qt's display name would be appended to every caption.
  title_ = title;
}

void TApplication::SetIcon(const QIcon& icon) {
  icon_ = icon;
  if (qApp != nullptr) QApplication::setWindowIcon(icon);
}

TApplication& Application() {
  static TApplication app;
  return app;
}
