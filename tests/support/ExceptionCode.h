#pragma once
// The help context of the framework exception a call throws.
#include <functional>

#include "platform/Exception.h"

// Runs f and returns the HelpContext() of the Exception it throws, or 0 when
// it returns normally. Other exceptions pass through.
inline int CodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Exception& e) {
    return e.HelpContext();
  }
  return 0;
}
