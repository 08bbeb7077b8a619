/*
 * Plays the person at the keyboard for code that opens boxes and dialogs. Answers come from two
 * queues, one of button ids and one of file paths, and each call is recorded once its answer is
 * settled, so a test can check both what was asked and what was returned.
 */
#include "RecordingPrompter.h"

#include "ui/Application.h"

// SetPrompter hands back the prompter it replaces, so nested recorders must be destroyed in
// reverse order of construction.
RecordingPrompter::RecordingPrompter() : previous_(SetPrompter(this)) {}

RecordingPrompter::~RecordingPrompter() { SetPrompter(previous_); }

std::vector<std::string> RecordingPrompter::Texts() const {
  std::vector<std::string> out;
  for (const Call& c : calls_) out.push_back(c.text);
  return out;
}

int RecordingPrompter::MessageBox(const std::string& text, const std::string& caption, int flags) {
  int answer = FirstButton(flags);
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  calls_.push_back({kMessageBox, caption, text, flags, {}, {}, answer, {}});
  return answer;
}

void RecordingPrompter::ShowMessage(const std::string& text) {
  calls_.push_back({kShowMessage, Application().Title(), text, MB_OK, {}, {}, IDOK, {}});
}

bool RecordingPrompter::FileAnswer(std::string* path) {
  if (paths_.empty()) return false;
  const std::string p = paths_.front();
  paths_.pop_front();
  // This one-NUL path is the mark that CancelDialog queues; it is used up like any other answer
  // and leaves *path untouched.
  if (p == std::string(1, '\0')) return false;
  *path = p;
  return true;
}

bool RecordingPrompter::OpenFileDialog(const std::string& title, const std::string& filter,
                                       const std::string& initialDir, std::string* path) {
  // Copied first because FileAnswer overwrites *path on success.
  const std::string proposed = *path;
  const bool ok = FileAnswer(path);
  calls_.push_back({kOpenFile, title, filter, 0, initialDir, {}, ok ? 1 : 0, proposed});
  return ok;
}

bool RecordingPrompter::SaveFileDialog(const std::string& title, const std::string& filter,
                                       const std::string& initialDir, const std::string& defaultExt,
                                       std::string* path) {
  const std::string proposed = *path;
  const bool ok = FileAnswer(path);
  calls_.push_back({kSaveFile, title, filter, 0, initialDir, defaultExt, ok ? 1 : 0, proposed});
  return ok;
}
