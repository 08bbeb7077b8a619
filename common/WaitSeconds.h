#pragma once
// A wait that keeps the program alive: returns after the given number of
// seconds while timers, socket notifications and user input are handled
// (a nested event loop, never a spin). Handlers of other events run inside
// it, so a caller's own state may change while it waits. 0 returns at once
// without processing anything.
void WaitSeconds(unsigned seconds);
