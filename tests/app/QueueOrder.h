#pragma once
// The queued commands as a short text per command, for tests that compare a
// driver's sequence with its documented order: "op", or "op A", "op B", ...
// for a command on the first, second, ... of the given rows.
#include <string>
#include <vector>

#include "app/CmdQueue.h"

inline std::vector<std::string> QueueOrder(const CommandQueue& queue,
                                           const std::vector<TListItem*>& rows) {
  std::vector<std::string> out;
  for (size_t i = 0; const Command* c = queue.Peek(i); ++i) {
    std::string s = std::to_string(c->Op);
    for (size_t r = 0; r < rows.size(); ++r)
      if (c->RowItem() == rows[r]) s += std::string(" ") + static_cast<char>('A' + r);
    out.push_back(s);
  }
  return out;
}

// "14 A, 19 A, 2" -> {"14 A", "19 A", "2"}.
inline std::vector<std::string> SplitOrder(const std::string& text) {
  std::vector<std::string> out;
  size_t b = 0;
  while (b < text.size()) {
    size_t e = text.find(", ", b);
    if (e == std::string::npos) e = text.size();
    out.push_back(text.substr(b, e - b));
    b = e + 2;
  }
  return out;
}
