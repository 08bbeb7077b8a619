// Steps the operation drivers share: the checks of the selected rows and the
// progress protocol around the queue.
#include "app/CmdExec.h"
#include "app/progress.h"

namespace {
constexpr int kAbsentImage = 1;  // the device list's image of a device that did not answer
}  // namespace

bool AnyRowAbsent(const std::vector<TListItem*>& rows) {
  for (const TListItem* row : rows)
    if (row->ImageIndex() == kAbsentImage) return true;
  return false;
}

void RunWithProgress(TForm* parent, const std::string& caption, const std::string& prompt) {
  RunWithProgress(parent, caption, prompt, [] { RunQueue(GlobalCommandQueue); });
}

void RunWithProgress(TForm* parent, const std::string& caption, const std::string& prompt,
                     const std::function<void()>& run) {
  BeginProgress(parent, caption, prompt);
  try {
    run();
  } catch (...) {
    EndProgress();
    throw;
  }
  EndProgress();
}
