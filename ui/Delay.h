#pragma once
// Delay(n): returns after n ticks of 10 ms, processing events meanwhile
// (a nested event loop ended by a timer; it never spins).
void Delay(int ticks);
