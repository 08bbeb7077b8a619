#include "platform/Timer.h"

#include "platform/Guard.h"

Timer::Timer() {
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, &context_, [this] {
    if (OnTimer) GuardedCall([this] { OnTimer(); });
  });
  Apply();
}

Timer::~Timer() { timer_.stop(); }

void Timer::SetInterval(int ms) {
  interval_ = ms < 0 ? 0 : ms;
  Apply();
}

void Timer::SetEnabled(bool on) {
  enabled_ = on;
  Apply();
}

void Timer::Apply() {
  // Qt fires a 0 ms timer on every pass of the loop; ours never fires.
  if (enabled_ && interval_ > 0)
    timer_.start(interval_);
  else
    timer_.stop();
}
