#pragma once
// Monotonic 64-bit millisecond time. Protocol code takes a Clock& so tests
// can drive time-outs exactly; nothing here wraps.
#include <cstdint>

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t NowMs() const = 0;
};

// The process-wide monotonic clock (CLOCK_MONOTONIC).
Clock& SystemClock();

// Milliseconds on the monotonic clock; stands in for the tick counter.
int64_t TickCount();

// A clock that only moves when told to; for tests and simulations.
class ManualClock : public Clock {
 public:
  explicit ManualClock(int64_t start = 1000) : now_(start) {}
  int64_t NowMs() const override { return now_; }
  void Advance(int64_t ms) { now_ += ms; }
  void Set(int64_t ms) { now_ = ms; }

 private:
  int64_t now_;
};
