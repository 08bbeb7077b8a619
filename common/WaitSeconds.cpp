/*
 * Passes the wait to PumpFor in milliseconds, widened first so nothing wraps.
 */
#include "common/WaitSeconds.h"

#include <cstdint>

#include "platform/Wait.h"

void WaitSeconds(unsigned seconds) { PumpFor(static_cast<int64_t>(seconds) * 1000); }
