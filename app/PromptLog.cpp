/*
 * Answers prompts without showing them, so that a run never waits for a user. Each prompt passes
 * through Append, which writes one tab-separated record, and then returns a fixed answer.
 */
#include "app/PromptLog.h"

#include <cstdio>

#include "ui/Application.h"

namespace {
// Line ends inside a text would split a record; they are written as "\n".
std::string OneLine(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}
}  // namespace

void PromptLog::Append(const std::string& kind, const std::string& caption,
                       const std::string& text) {
  // The file is opened and closed for each record, so earlier records are already written if the
  // program ends abruptly. A file that cannot be opened loses the record without a report.
  if (FILE* f = std::fopen(path_.c_str(), "ab")) {
    std::string line = kind + '\t' + OneLine(caption) + '\t' + OneLine(text) + '\n';
    std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
  }
}

int PromptLog::MessageBox(const std::string& text, const std::string& caption, int flags) {
  Append("MessageBox", caption, text);
  return FirstButton(flags);
}

void PromptLog::ShowMessage(const std::string& text) {
  Append("ShowMessage", Application().Title(), text);
}

bool PromptLog::OpenFileDialog(const std::string& title, const std::string&, const std::string&,
                               std::string*) {
  Append("OpenFileDialog", title, "");
  // False means cancelled; the path argument is left untouched.
  return false;
}

bool PromptLog::SaveFileDialog(const std::string& title, const std::string&, const std::string&,
                               const std::string&, std::string*) {
  Append("SaveFileDialog", title, "");
  return false;
}
