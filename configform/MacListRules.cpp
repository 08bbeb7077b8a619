#include "configform/MacListRules.h"

#include <optional>
#include <string>

#include "configform/RadioRules.h"
#include "ui/Prompter.h"

void MacListAdd(const MacListControls& c, int limit, const char* fullMessage) {
  // Only a whole MAC address is an entry: the all-zero text of an empty
  // edit, and anything else a site survey row may have put into the edit,
  // are ignored.
  const std::optional<std::string> mac = MacEntryText(c.edit->EditText());
  if (!mac || c.list->IndexOf(*mac) >= 0) return;
  if (c.list->Count() >= limit) {
    ShowMessage(fullMessage);
    return;
  }
  c.list->AddItem(*mac);
  c.list->SetItemIndex(c.list->Count() - 1);
}

void MacListDel(const MacListControls& c) {
  const int index = c.list->IndexOf(c.edit->EditText());
  if (index < 0) return;
  c.list->DeleteItem(index);
  c.edit->SetText("");
}

void MacListEditChange(const MacListControls& c) {
  c.list->SetItemIndex(c.list->IndexOf(c.edit->EditText()));
}

void MacListClick(const MacListControls& c) {
  const int index = c.list->ItemIndex();
  if (index >= 0) c.edit->SetEditText(c.list->Item(index));
}
