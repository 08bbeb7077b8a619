/*
 * Turns ticks into milliseconds, widened to 64 bits before multiplying so they cannot overflow.
 */
#include "ui/Delay.h"

#include "platform/Wait.h"

void Delay(int ticks) { PumpFor(static_cast<int64_t>(ticks) * 10); }
