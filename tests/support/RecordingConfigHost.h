#pragma once
// A configuration-form host for tests: answers with the settings a test
// gives it and records what the form asks of the main window (queued
// commands, queue runs, progress dialogs, log lines, the write driver), in
// order. It installs itself on construction and puts the previous host back
// on destruction. Header-only, so a test links only its own folder's library.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/ConfigHost.h"

class RecordingConfigHost : public TConfigHost {
 public:
  struct Command {
    uint8_t op;
    TListItem* row;
    int32_t number;
    std::vector<std::string> params;
  };

  RecordingConfigHost() : previous_(ConfigHost()) { SetConfigHost(this); }
  ~RecordingConfigHost() override { SetConfigHost(previous_); }
  RecordingConfigHost(const RecordingConfigHost&) = delete;
  RecordingConfigHost& operator=(const RecordingConfigHost&) = delete;

  // What the host answers; timings in 10 ms ticks.
  std::string exeDir = "/nonexistent/";
  std::string accessPassword;
  int32_t configUploadTime = 3000, timingTolerance = 500, clinetInfoTime = 600,
          helmSetTimeout = 500;
  bool debugMode = false;
  bool operationRunning = false;
  TListItem* firstSelectedRow = nullptr;
  // When set, answers FirstSelectedRow instead (a test's own device list).
  std::function<TListItem*()> selectedRow;
  // Empty: the first selected row alone, when there is one.
  std::vector<TListItem*> selectedRows;
  // Runs inside RunQueue when set (a test's stand-in for the device).
  std::function<void()> onRunQueue;
  // Runs inside WriteConfigToDevices when set, with its mode.
  std::function<void(const std::string&)> onWriteConfig;

  // Every queued command, and every call in order ("Enqueue 16",
  // "RunQueue", "BeginProgress <caption>|<prompt>", "EndProgress",
  // "Log <text>", "WriteConfigToDevices <mode>", "ClearQueue").
  std::vector<Command> commands;
  std::vector<std::string> calls;

  std::string ExeDir() const override { return exeDir; }
  std::string AccessPassword() const override { return accessPassword; }
  int32_t ConfigUploadTime() const override { return configUploadTime; }
  int32_t TimingTolerance() const override { return timingTolerance; }
  int32_t ClinetInfoTime() const override { return clinetInfoTime; }
  int32_t HelmSetTimeout() const override { return helmSetTimeout; }
  bool DebugMode() const override { return debugMode; }
  TListItem* FirstSelectedRow() const override {
    return selectedRow ? selectedRow() : firstSelectedRow;
  }
  std::vector<TListItem*> SelectedRows() const override {
    if (!selectedRows.empty()) return selectedRows;
    if (TListItem* first = FirstSelectedRow()) return {first};
    return {};
  }
  void Enqueue(uint8_t op, TListItem* row, int32_t number,
               std::vector<std::string> params) override {
    commands.push_back(Command{op, row, number, std::move(params)});
    calls.push_back("Enqueue " + std::to_string(op));
  }
  void RunQueue() override {
    calls.push_back("RunQueue");
    if (onRunQueue) onRunQueue();
  }
  void ClearQueue() override { calls.push_back("ClearQueue"); }
  bool OperationRunning() const override { return operationRunning; }
  void BeginProgress(TForm*, const std::string& caption, const std::string& prompt) override {
    calls.push_back("BeginProgress " + caption + "|" + prompt);
  }
  void EndProgress() override { calls.push_back("EndProgress"); }
  void LogMessage(const std::string& text) override { calls.push_back("Log " + text); }
  void WriteConfigToDevices(const std::string& mode) override {
    calls.push_back("WriteConfigToDevices " + mode);
    if (onWriteConfig) onWriteConfig(mode);
  }

  // The modes WriteConfigToDevices was called with, in order.
  std::vector<std::string> Writes() const {
    static const std::string kPrefix = "WriteConfigToDevices ";
    std::vector<std::string> modes;
    for (const std::string& call : calls)
      if (call.rfind(kPrefix, 0) == 0) modes.push_back(call.substr(kPrefix.size()));
    return modes;
  }

 private:
  TConfigHost* previous_;
};
