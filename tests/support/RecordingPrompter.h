#pragma once
// A prompter for tests: records every box and dialog in order and answers
// from a script instead of waiting for a person. It installs itself on
// construction and puts the previous prompter back on destruction.
#include <deque>
#include <string>
#include <vector>

#include "ui/Prompter.h"

class RecordingPrompter : public Prompter {
 public:
  enum Kind { kMessageBox, kShowMessage, kOpenFile, kSaveFile };
  struct Call {
    Kind kind;
    std::string caption;  // the box's caption or the dialog's title
    std::string text;     // the box's text; for dialogs the filter
    int flags = 0;        // MessageBox flags (MB_OK for ShowMessage)
    std::string initialDir;
    std::string defaultExt;
    int answer = 0;            // what was returned (IDOK..., or 1/0 for dialogs)
    std::string proposedName;  // the file name a dialog proposed
  };

  RecordingPrompter();
  ~RecordingPrompter() override;
  RecordingPrompter(const RecordingPrompter&) = delete;
  RecordingPrompter& operator=(const RecordingPrompter&) = delete;

  // Scripted answers, used in order. Without one, a box answers its first
  // button (IDOK, IDYES, IDABORT, IDRETRY) and a file dialog is cancelled.
  void Answer(int id) { answers_.push_back(id); }
  void AnswerPath(const std::string& path) { paths_.push_back(path); }
  void CancelDialog() { paths_.push_back(std::string(1, '\0')); }

  const std::vector<Call>& Calls() const { return calls_; }
  size_t Count() const { return calls_.size(); }
  const Call& Last() const { return calls_.back(); }
  std::vector<std::string> Texts() const;  // the texts of every call, in order
  void Clear() { calls_.clear(); }

  int MessageBox(const std::string& text, const std::string& caption, int flags) override;
  void ShowMessage(const std::string& text) override;
  bool OpenFileDialog(const std::string& title, const std::string& filter,
                      const std::string& initialDir, std::string* path) override;
  bool SaveFileDialog(const std::string& title, const std::string& filter,
                      const std::string& initialDir, const std::string& defaultExt,
                      std::string* path) override;

 private:
  bool FileAnswer(std::string* path);
  Prompter* previous_;
  std::vector<Call> calls_;
  std::deque<int> answers_;
  std::deque<std::string> paths_;
};
