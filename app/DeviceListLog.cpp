/*
 * Builds a time-stamped line and appends it to the main window's action list, taking the time from
 * a replaceable source or else the local clock.
 */
#include "app/DeviceListLog.h"

#include <QTime>
#include <cstdio>
#include <utility>

#include "app/Main.h"

namespace {
TimeOfDaySource& CurrentSource() {
  static TimeOfDaySource source;
  return source;
}
}  // namespace

TimeOfDaySource SetLogTimeSource(TimeOfDaySource source) {
  return std::exchange(CurrentSource(), std::move(source));
}

TimeOfDay LocalTimeOfDay() {
  // Read once, so that all four fields belong to the same instant.
  QTime now = QTime::currentTime();
  return TimeOfDay{now.hour(), now.minute(), now.second(), now.msec()};
}

std::string FormatLogStamp(const TimeOfDay& t, bool debugMode) {
  char buf[64];
  // Hundredths are cut, not rounded: 987 ms gives 98, and 999 still fits two digits.
  if (debugMode)
    std::snprintf(buf, sizeof buf, "%02d:%02d %02d'%03d ", t.Hour, t.Minute, t.Second,
                  t.Millisecond);
  else
    std::snprintf(buf, sizeof buf, "%02d:%02d %02d'%02d ", t.Hour, t.Minute, t.Second,
                  t.Millisecond / 10);
  return buf;
}

void LogMessage(TMainForm* form, const std::string& text) {
  if (!form || !form->MO_ActionMessage) return;
  // An empty source must not be called: std::function would throw.
  TimeOfDay now = CurrentSource() ? CurrentSource()() : LocalTimeOfDay();
  TListBox* list = form->MO_ActionMessage;
  list->AddItem(FormatLogStamp(now, form->DebugMode) + text);
  list->SetItemIndex(list->Count() - 1);
  list->scrollToItem(list->item(list->Count() - 1));
}
