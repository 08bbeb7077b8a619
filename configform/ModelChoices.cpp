/*
 * Fills both AP-mode boxes from one flag, replacing each list whole; the designed items are looked
 * up per box.
 */
#include "configform/ModelChoices.h"

#include "configform/FormLayout.h"
#include "configform/KXR_3460.h"

void SetAPModeChoices(TConfig_KXR_3460& form, bool wdsModel) {
  const std::vector<std::string> wds{"Access Point", "WDS with AP", "WDS"};
  form.CBox11aAPMode->SetItems(wdsModel ? wds : DesignItems("CBox11aAPMode"));
  form.CBox11gAPMode->SetItems(wdsModel ? wds : DesignItems("CBox11gAPMode"));
}
