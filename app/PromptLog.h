#pragma once
// A prompter for runs of the real program under test: it appends every
// message box to a file, one line each ("MessageBox<TAB>caption<TAB>text" or
// "ShowMessage<TAB><TAB>text"), and answers with the box's default button;
// file dialogs are cancelled. Installed by the program entry only when
// NORVANE_TEST_PROMPT_LOG names a file.
#include <string>

#include "ui/Prompter.h"

class PromptLog : public Prompter {
 public:
  explicit PromptLog(std::string path) : path_(std::move(path)) {}
  int MessageBox(const std::string& text, const std::string& caption, int flags) override;
  void ShowMessage(const std::string& text) override;
  bool OpenFileDialog(const std::string& title, const std::string& filter,
                      const std::string& initialDir, std::string* path) override;
  bool SaveFileDialog(const std::string& title, const std::string& filter,
                      const std::string& initialDir, const std::string& defaultExt,
                      std::string* path) override;

 private:
  void Append(const std::string& kind, const std::string& caption, const std::string& text);
  std::string path_;
};
