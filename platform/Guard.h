#pragma once
// No exception may cross Qt's event loop. Every adapter that calls our code
// from Qt (control events, timers, socket notifiers) runs it through
// GuardedCall, which hands a caught exception to the installed display
// (the widget layer installs one that shows a message box).
#include <functional>
#include <string>
#include <utility>

#include "platform/Exception.h"

using ExceptionDisplay = std::function<void(const std::string& message)>;

// Installs the display and returns the previous one.
ExceptionDisplay SetExceptionDisplay(ExceptionDisplay display);
void ShowException(const std::string& message);

template <class F>
void GuardedCall(F&& f) noexcept {
  try {
    std::forward<F>(f)();
  } catch (const Exception& e) {
    ShowException(e.Message());
  } catch (const std::exception& e) {
    ShowException(e.what());
  } catch (...) {
    ShowException("Unknown exception");
  }
}
