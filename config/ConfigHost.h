#pragma once
// What the configuration forms and the setup wizard need of the main window:
// its program folder, access password, timings and debug flag, the first
// selected device row, the program-wide command queue, the progress dialog,
// the action log and the write driver. The main window lives above this
// layer, so it installs an implementation at start-up (SetConfigHost) and
// the forms reach it only through ConfigHost(). Tests install a recording
// one.
#include <cstdint>
#include <string>
#include <vector>

class TForm;
class TListItem;

class TConfigHost {
 public:
  virtual ~TConfigHost() = default;

  // The program folder with its trailing '/'.
  virtual std::string ExeDir() const = 0;
  // The access password in clear text: p0 of every device request. Never
  // logged or shown.
  virtual std::string AccessPassword() const = 0;
  // Settings of "system.ini" section "System", in 10 ms ticks.
  virtual int32_t ConfigUploadTime() const = 0;
  virtual int32_t TimingTolerance() const = 0;
  virtual int32_t ClinetInfoTime() const = 0;
  virtual int32_t HelmSetTimeout() const = 0;
  virtual bool DebugMode() const = 0;

  // The first selected row of the device list, or null.
  virtual TListItem* FirstSelectedRow() const = 0;
  // Every selected row of the device list, in list order.
  virtual std::vector<TListItem*> SelectedRows() const = 0;

  // The program-wide command queue: append one command (texts copied in
  // order; an empty text is a parameter like any other), then run the queue
  // until it is empty. RunQueue may be entered again from a handler that
  // runs inside it; it then works on the same queue.
  virtual void Enqueue(uint8_t op, TListItem* row, int32_t number,
                       std::vector<std::string> params) = 0;
  virtual void RunQueue() = 0;
  // Drops every pending command, sets the selected rows' Retry to "0" and
  // ends the queue's wait; a running RunQueue then returns.
  virtual void ClearQueue() = 0;
  // True while an operation (a discovery, or the queue running) is under way.
  virtual bool OperationRunning() const = 0;

  // The progress dialog around a device data operation: a new dialog with
  // this caption and prompt whose close asks to abort; EndProgress removes
  // it.
  virtual void BeginProgress(TForm* parent, const std::string& caption,
                             const std::string& prompt) = 0;
  virtual void EndProgress() = 0;

  // One line in the action-message log (the time stamp is added).
  virtual void LogMessage(const std::string& text) = 0;

  // The write driver: "upconfig" (the configuration form's WriteConfigFile)
  // or "wizard" (the wizard's WriteWizardConfigFile), for every selected row.
  virtual void WriteConfigToDevices(const std::string& mode) = 0;
};

// The installed host, or null before the main window has installed one.
TConfigHost* ConfigHost();
// Installs the host (null removes it); the caller keeps ownership.
void SetConfigHost(TConfigHost* host);

// A file in the work folder of the files exchanged with devices
// ("Config/Temp/" in the program folder).
std::string WorkFile(const TConfigHost& host, const std::string& name);

// Queues the read of the row's configuration into file (operation 16, with
// the access password; the wait is the upload time and the tolerance).
void EnqueueConfigRead(TConfigHost& host, TListItem* row, const std::string& file);
