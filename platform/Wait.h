#pragma once
// Message-pumping waits: a nested QEventLoop ended by a single-shot timer.
// They never spin, user input stays live, and they nest.
#include <cstdint>

// Returns after ms milliseconds, processing events meanwhile. 0 (or less)
// returns at once without processing anything.
void PumpFor(int64_t ms);

// Processes the events that are pending now, once.
void ProcessMessages();
