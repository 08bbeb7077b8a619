/*
 * Keeps the interface alive during a wait by running events on the calling thread, so handlers can
 * run before either function returns.
 */
#include "platform/Wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

void PumpFor(int64_t ms) {
  if (ms <= 0) return;
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  // QTimer takes an int, so longer waits are capped.
  timer.start(static_cast<int>(ms > 0x7fffffff ? 0x7fffffff : ms));
  loop.exec(QEventLoop::AllEvents);
}

void ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }
