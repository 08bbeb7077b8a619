/*
 * Reads the kernel's monotonic clock through one shared object, built on first use, which
 * TickCount uses too.
 */
#include "platform/Clock.h"

#include <time.h>

namespace {
class MonotonicClock final : public Clock {
 public:
  int64_t NowMs() const override {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // 2 s and 345678901 ns give 2345; the fraction is cut.
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
  }
};
}  // namespace

Clock& SystemClock() {
  static MonotonicClock clock;
  return clock;
}

int64_t TickCount() { return SystemClock().NowMs(); }
