#include "configform/MacListRules.h"

#include "config/PoolEntries.h"
#include "ui/Prompter.h"

void MacListAdd(const MacListControls& c, int limit, const char* fullMessage) {
  const std::string mac = c.edit->EditText();
  if (mac == kNoMacAddress || c.list->IndexOf(mac) >= 0) return;
  if (c.list->Count() >= limit) {
    ShowMessage(fullMessage);
    return;
  }
  c.list->AddItem(mac);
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
