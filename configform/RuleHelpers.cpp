// Helpers that the rules of several pages share.
#include "common/TextUtil.h"
#include "config/Convert.h"
#include "configform/KXR_3460.h"
#include "ui/Prompter.h"

// Blank text is left alone and gets emptyMessage, text that CheckRange refuses is erased, and both
// send the focus back; only a value that passes reaches ExitControl.
void TConfig_KXR_3460::NumberFieldExit(TControl* sender, int minimum, int maximum,
                                       const char* emptyMessage) {
  auto* edit = dynamic_cast<TCustomEdit*>(sender);
  if (!edit) return;
  if (Trim(edit->Text()).empty()) {
    ShowMessage(emptyMessage);
    PostFocus(edit);
    return;
  }
  if (!CheckRange(minimum, maximum, edit->Text())) {
    edit->SetText("");
    PostFocus(edit);
    return;
  }
  ExitControl(edit);
}

// Rboth counts for either band, so with it checked the message appears whichever radio is passed;
// a load stays silent.
void TConfig_KXR_3460::WarnMultiSsidBand(TRadioButton* bandRadio, const char* message) {
  if (LoadInProgress) return;
  const bool on = ChkMultiSSIDver->Checked() || ChkVLANState->Checked();
  if (on && (Rboth->Checked() || bandRadio->Checked())) ShowMessage(message);
}
