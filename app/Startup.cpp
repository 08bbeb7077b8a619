#include "app/Startup.h"

#include <QApplication>
#include <memory>

#include "app/CheckFormUnit.h"
#include "app/Discovery.h"
#include "app/Main.h"
#include "app/MainConfigHost.h"
#include "app/ProgramEnv.h"
#include "app/PromptLog.h"
#include "app/SingleInstance.h"
#include "configform/KXR_3460.h"
#include "helm/TFTPSession.h"
#include "platform/Guard.h"
#include "platform/Paths.h"
#include "ui/Application.h"
#include "ui/FormFont.h"
#include "ui/Prompter.h"
#include "wizard/wizard.h"

namespace {

template <class F>
void CreateStep(const char* name, F&& create) {
  GuardedCall([&] {
    TraceStartupStep(name);
    create();
  });
}

template <class T>
void DestroyForm(const char* name, T*& form) {
  TraceStartupStep(name);
  T* doomed = form;
  form = nullptr;
  delete doomed;
}

}  // namespace

void RemoveOwnLeftovers() {
  // A run that was killed can leave an upload half received (plain text,
  // perhaps a pass phrase) or the list half saved; nothing else removes them.
  const std::string dir = ProgramDir();
  RemoveLeftoverTempFiles(dir + "Config/Temp/", kTftpTempPrefix);
  RemoveLeftoverTempFiles(dir, std::string(kDeviceListFileName) + kAtomicTempInfix);
}

void CreateProgramForms() {
  CreateStep("Create:MainForm", [] {
    MainForm = new TMainForm(nullptr);
    MainForm->FormCreate();
    InstallMainConfigHost();
  });
  CreateStep("Create:Config_KXR_3460", [] { Config_KXR_3460 = new TConfig_KXR_3460(nullptr); });
  CreateStep("Create:CheckForm", [] { CheckForm = new TCheckForm(nullptr); });
  CreateStep("Create:SetIPForm", [] { CreateSetIPForm(); });
  CreateStep("Create:WizardForm1930", [] { WizardForm1930 = new TWizardForm1930(nullptr); });
}

void DestroyProgramForms() {
  DestroyForm("Free:WizardForm1930", WizardForm1930);
  TraceStartupStep("Free:SetIPForm");
  DestroySetIPForm();
  DestroyForm("Free:CheckForm", CheckForm);
  DestroyForm("Free:Config_KXR_3460", Config_KXR_3460);
  DestroyForm("Free:MainForm", MainForm);
  RemoveMainConfigHost();
}

int RunNorvane(int argc, char** argv) {
  QApplication app(argc, argv);
  UseFormFont();  // the first message box already speaks in the forms' font
  ApplyProgramEnvironment();
  std::unique_ptr<PromptLog> promptLog;
  if (std::string path = PromptLogPath(); !path.empty()) {
    promptLog = std::make_unique<PromptLog>(path);
    SetPrompter(promptLog.get());
  }
  InstallExceptionDisplay();

  // Held until the process ends; the kernel releases it however it ends.
  static SingleInstanceLock instanceLock;
  if (!instanceLock.Acquire(kInstanceMarkerTitle)) {
    AppMessageBox("Another Norvane is running!", "Warning", MB_OK);
    SetPrompter(nullptr);
    return 0;
  }
  // Only now: until the lock is ours, such files may be another run's.
  GuardedCall([] { RemoveOwnLeftovers(); });

  GuardedCall([] {
    Application().SetTitle(kApplicationTitle);
    CreateProgramForms();
    if (MainForm) MainForm->Show();
    QApplication::exec();
  });
  GuardedCall([] { DestroyProgramForms(); });
  SetPrompter(nullptr);
  return 0;
}
