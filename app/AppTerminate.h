#pragma once
// A request to end the program that takes effect once the event loop runs.

// Asks the application to end. Called before the event loop runs (during
// start-up), the remaining start-up still runs and the program ends as soon
// as its event loop starts; called inside the loop, it ends when control
// returns to the loop.
void TerminateApplication();
bool TerminateRequested();
void ResetTerminateForTesting();
