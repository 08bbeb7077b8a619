#pragma once
// The action-message log of the main window: time-stamped lines in the list
// box of the "Action Message" tab.
#include <functional>
#include <string>

class TMainForm;

// A local time of day, split as the log stamps it.
struct TimeOfDay {
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int Millisecond = 0;
};

// Where LogMessage takes the time from. Empty (the default) reads the local
// clock; tests install a fixed time. Returns the previous source.
using TimeOfDaySource = std::function<TimeOfDay()>;
TimeOfDaySource SetLogTimeSource(TimeOfDaySource source);
TimeOfDay LocalTimeOfDay();

// "hh:mm ss'cc " (hundredths), or "hh:mm ss'mmm " (milliseconds) in debug
// mode; both end in one blank.
std::string FormatLogStamp(const TimeOfDay& t, bool debugMode);

// Appends the stamp followed by the text to the form's MO_ActionMessage and
// selects that last line, which scrolls it into view. Lines are never removed
// here. A null form does nothing.
void LogMessage(TMainForm* form, const std::string& text);
