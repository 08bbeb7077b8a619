#pragma once
// The binding list of a configuration form: one line per bound control,
// "key=value" in the device's key names, with the control attached to the
// line. Names (the text before the first "=") are compared without regard to
// ASCII letter case; a key may appear more than once, and lookups find the
// first line.
#include <string>
#include <vector>

class TControl;

class TBindingList {
 public:
  struct Line {
    std::string text;
    TControl* object = nullptr;
  };

  int Count() const { return static_cast<int>(lines_.size()); }
  // Out of range: "" and null; setting out of range is ignored.
  std::string Strings(int index) const;
  void SetStrings(int index, const std::string& text);
  TControl* Objects(int index) const;
  // The text before the first "=" ("" for a line without one), and after it.
  std::string Names(int index) const;
  std::string ValueFromIndex(int index) const;
  // Replaces the value of line index, keeping its name.
  void SetValueFromIndex(int index, const std::string& value);

  int Add(const std::string& text, TControl* object = nullptr);
  void Clear() { lines_.clear(); }
  // The first line of that name, or -1.
  int IndexOfName(const std::string& name) const;
  // The first line whose object is the control, or -1.
  int IndexOfObject(const TControl* object) const;
  // The value of the first line of that name, "" when there is none.
  std::string Values(const std::string& name) const;

  const std::vector<Line>& Lines() const { return lines_; }
  // Every line's text, in order.
  std::vector<std::string> Texts() const;

  // The name part of a "name=value" text, and the value part.
  static std::string NameOf(const std::string& text);
  static std::string ValueOf(const std::string& text);

 private:
  std::vector<Line> lines_;
};
