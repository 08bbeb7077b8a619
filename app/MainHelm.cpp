// The main window's start-up steps on the HELM side that need no client of
// their own.
#include "app/Main.h"
#include "helm/HELMRequest.h"

// Every request object created from now on targets every device and is
// signed with the empty password until the settings supply one.
void TMainForm::SetDefaultHELMDevice() {
  DefaultHELMDevice.Mac = "FFFFFFFFFFFF";
  DefaultHELMDevice.Password = "";
}
