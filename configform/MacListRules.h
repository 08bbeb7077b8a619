#pragma once
// The rules of a list of MAC addresses edited through a MAC edit beside it
// and its Add and Del buttons (the access control lists of the Filters page,
// the remote AP lists of the AP Mode page): no entry twice, never the all-zero address an empty
// edit shows, and at most a given number of entries.
#include "ui/Controls.h"

struct MacListControls {
  TMaskEdit* edit;
  TListBox* list;
};

// Add: the edit's address is appended and selected, unless it is all zeros,
// no whole address, or listed already (nothing happens); a full list shows fullMessage
// instead. The edit keeps its text.
void MacListAdd(const MacListControls& c, int limit, const char* fullMessage);
// Del: the edit's address leaves the list and the edit is emptied; an
// address the list lacks changes nothing.
void MacListDel(const MacListControls& c);
// Edit change: the list selects the edit's address, or nothing.
void MacListEditChange(const MacListControls& c);
// List click: the selected address, if any, goes into the edit.
void MacListClick(const MacListControls& c);
