#pragma once
// The choices of the configuration form that depend on the device's model.
class TConfig_KXR_3460;

// Both AP-mode boxes offer what the model can do: only "Access Point",
// "WDS with AP" and "WDS" for the WDS-only model, the designed lists for
// every other one, so that a list narrowed for one device never carries
// over to the next.
void SetAPModeChoices(TConfig_KXR_3460& form, bool wdsModel);
