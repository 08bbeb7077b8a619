#pragma once
// The one table that turns the handler names of the form's control rows
// into the form's member functions. A name is one of three shapes: a plain
// event (sender), a key press (sender, character) or a list view's row
// selection (sender, row, selected).
#include <span>
#include <string_view>

class TConfig_KXR_3460;
class TControl;
class TListItem;

struct FormHandler {
  const char* name;
  void (TConfig_KXR_3460::*onSender)(TControl* sender) = nullptr;
  void (TConfig_KXR_3460::*onKey)(TControl* sender, char& key) = nullptr;
  void (TConfig_KXR_3460::*onSelect)(TControl* sender, TListItem* item, bool selected) = nullptr;
};

// The handler of that name (exact spelling), or null.
const FormHandler* FindFormHandler(std::string_view name);
// Every handler, sorted by name.
std::span<const FormHandler> FormHandlers();
