#pragma once
// A GUI timer with the framework's rules: it fires OnTimer every Interval
// milliseconds while Enabled; an interval of 0 never fires. The handler runs
// guarded, so an exception reaches the exception display, not the loop.
#include <QObject>
#include <QTimer>
#include <functional>

class Timer {
 public:
  Timer();
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void SetInterval(int ms);
  int Interval() const { return interval_; }
  void SetEnabled(bool on);
  bool Enabled() const { return enabled_; }
  std::function<void()> OnTimer;

 private:
  void Apply();
  QTimer timer_;
  QObject context_;
  int interval_ = 1000;
  bool enabled_ = true;
};
