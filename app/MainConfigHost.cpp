/*
 * Connects the configuration forms to the main window, the global command queue and the progress
 * and log functions. Each method forwards to one of these and keeps no state of its own, so every
 * answer reflects the program at the moment of the call. Without a main window, reads give an
 * empty text, 0, false or no rows, and writes to the window are dropped. The one host object is
 * registered and unregistered by the two functions at the end.
 */
#include "app/MainConfigHost.h"

#include "app/CmdQueue.h"
#include "app/DeviceListLog.h"
#include "app/Main.h"
#include "config/ConfigHost.h"

namespace {

// Reads the program-wide main window at every call, so nothing is used
// after the window is gone.
class MainConfigHost : public TConfigHost {
 public:
  std::string ExeDir() const override { return MainForm ? MainForm->ExeDir : std::string(); }
  std::string AccessPassword() const override {
    return MainForm ? MainForm->AccessPassword : std::string();
  }
  // The settings are held in ticks as floating-point numbers; a time-out is
  // a whole number of ticks, truncated toward zero.
  int32_t ConfigUploadTime() const override { return Ticks(&TMainForm::ConfigUploadTime); }
  int32_t TimingTolerance() const override { return Ticks(&TMainForm::TimingTolerance); }
  int32_t ClinetInfoTime() const override { return Ticks(&TMainForm::ClinetInfoTime); }
  int32_t HelmSetTimeout() const override { return Ticks(&TMainForm::HelmSetTimeout); }
  bool DebugMode() const override { return MainForm && MainForm->DebugMode; }

  TListItem* FirstSelectedRow() const override {
    return MainForm && MainForm->DeviceListView ? MainForm->DeviceListView->Selected() : nullptr;
  }

  std::vector<TListItem*> SelectedRows() const override {
    return MainForm && MainForm->DeviceListView ? MainForm->DeviceListView->SelectedItems()
                                                : std::vector<TListItem*>();
  }

  void Enqueue(uint8_t op, TListItem* row, int32_t number,
               std::vector<std::string> params) override {
    ::Enqueue(GlobalCommandQueue, op, row, number, std::move(params));
  }
  void RunQueue() override { ::RunQueue(GlobalCommandQueue); }
  void ClearQueue() override {
    if (GlobalCommandQueue) GlobalCommandQueue->Clear();
  }
  // Without the leading :: the name would find this method itself, which would then call itself
  // without end.
  bool OperationRunning() const override { return ::OperationRunning(); }

  void BeginProgress(TForm* parent, const std::string& caption,
                     const std::string& prompt) override {
    ::BeginProgress(parent, caption, prompt);
  }
  void EndProgress() override { ::EndProgress(); }

  void LogMessage(const std::string& text) override {
    if (MainForm) ::LogMessage(MainForm, text);
  }

  void WriteConfigToDevices(const std::string& mode) override {
    if (MainForm) MainForm->WriteConfigToDevices(mode);
  }

 private:
  // Takes a pointer to member so that one null check serves the four time-outs. A field of 250.9
  // gives 250.
  static int32_t Ticks(float TMainForm::*field) {
    return MainForm ? static_cast<int32_t>(MainForm->*field) : 0;
  }
};

MainConfigHost mainConfigHost;

}  // namespace

void InstallMainConfigHost() { SetConfigHost(&mainConfigHost); }

// Unregisters only while this host is the installed one, so a host set by other code in the
// meantime stays.
void RemoveMainConfigHost() {
  if (ConfigHost() == &mainConfigHost) SetConfigHost(nullptr);
}
