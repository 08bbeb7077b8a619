#pragma once
// The rules that switch a check group's box on or off from code.
#include "config/EditConstraintExt.h"
#include "ui/Controls.h"

// The box becomes enabled and checked, or unchecked and disabled, and its
// group is applied, so its members follow even when the box's state did
// not change.
inline void SetGroupBox(TvChkGroupsList& groups, TCheckBox* box, bool on) {
  box->SetEnabled(on);
  box->SetChecked(on);
  groups.GroupClick(box);
}
