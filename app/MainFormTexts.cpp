// The main window's and the About box's form texts: their sections of
// system.ini, pictures from bmp/. A picture that cannot be loaded keeps the
// built-in one and says so in the action log.
#include <string>
#include <vector>

#include "app/About.h"
#include "app/DeviceListLog.h"
#include "app/Main.h"
#include "common/FormTexts.h"
#include "ui/Application.h"

namespace {
constexpr const char* kMainFormSection = "Main Form";
constexpr const char* kAboutFormSection = "About Form";
}  // namespace

// Starts at the application object, so the application's title and icon
// ("Application.Title", "Application.Icon") come from this section too.
void TMainForm::LoadMainFormTexts() {
  std::vector<std::string> notes;
  LoadFormTexts(Application(), ExeDir + "system.ini", kMainFormSection, ExeDir + "bmp", &notes);
  for (const std::string& note : notes) LogMessage(this, note);
}

void TMainForm::LoadAboutFormTexts() {
  if (AboutForm == nullptr) return;
  std::vector<std::string> notes;
  LoadFormTexts(AboutForm, ExeDir + "system.ini", kAboutFormSection, ExeDir + "bmp", &notes);
  for (const std::string& note : notes) LogMessage(this, note);
}
