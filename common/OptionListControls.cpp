// The option list's selection in the widget layer's controls, kept apart so
// the rest of the list needs no widgets.
#include "common/OptionList.h"
#include "ui/ComboBox.h"
#include "ui/StdControls.h"

void TvOptionList::SelectInComboBox(TComboBox* combo, std::string_view text) const {
  if (combo) combo->SetItemIndex(IndexFor(text));
}

void TvOptionList::SelectInRadioGroup(TRadioGroup* group, std::string_view text) const {
  if (group) group->SetItemIndex(IndexFor(text));
}
