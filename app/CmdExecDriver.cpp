// Steps the operation drivers share: the checks of the selected rows and the
// progress protocol around the queue.
#include <cctype>

#include "app/CmdExec.h"
#include "app/progress.h"

namespace {
constexpr int kAbsentImage = 1;  // the device list's image of a device that did not answer
constexpr size_t kMacDigits = 12;
}  // namespace

bool IsDeviceMacText(const std::string& mac) {
  if (mac.size() != kMacDigits) return false;
  for (char c : mac)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

bool AnyRowAbsent(const std::vector<TListItem*>& rows) {
  for (const TListItem* row : rows)
    if (row->ImageIndex() == kAbsentImage) return true;
  return false;
}

void RunWithProgress(TForm* parent, const std::string& caption, const std::string& prompt) {
  BeginProgress(parent, caption, prompt);
  try {
    RunQueue(GlobalCommandQueue);
  } catch (...) {
    EndProgress();
    throw;
  }
  EndProgress();
}
