#include "platform/Guard.h"

#include <cstdio>

namespace {
ExceptionDisplay& Display() {
  static ExceptionDisplay display;
  return display;
}
}  // namespace

ExceptionDisplay SetExceptionDisplay(ExceptionDisplay display) {
  return std::exchange(Display(), std::move(display));
}

void ShowException(const std::string& message) {
  // A display that throws must not take the event loop down either.
  try {
    if (Display()) {
      Display()(message);
      return;
    }
  } catch (...) {
  }
  std::fprintf(stderr, "%s\n", message.c_str());
}
