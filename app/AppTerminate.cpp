#include "app/AppTerminate.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {
bool& Terminating() {
  static bool on = false;
  return on;
}
}  // namespace

void TerminateApplication() {
  Terminating() = true;
  // QCoreApplication::quit() before exec() would be lost; a queued call is
  // delivered by the first pass of the loop.
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

bool TerminateRequested() { return Terminating(); }

void ResetTerminateForTesting() { Terminating() = false; }
