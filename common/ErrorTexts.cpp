/*
 * Supplies the numbered messages shared by the program and fills in their placeholders. A number
 * is looked up in the table loaded from a file, then in the built-in one if the loaded table is
 * too short; a number outside the range gives an empty text. RaiseCommonError throws the finished
 * message as an exception.
 */
#include "common/ErrorTexts.h"

#include <fstream>

#include "common/TextUtil.h"
#include "platform/Exception.h"

namespace {

// The position is the message number callers pass, so inserting an entry in the middle renumbers
// those behind it.
const std::string kBuiltIn[kCommonErrorCount] = {
    "(TvCommon) Ok!",
    "(TvCommon) Bad logic operand!",
    "(TvCommon) Bad format specifier of edit's constraint!",
    "(TvCommon) Empty value is not allowed!",
    "(TvCommon) Please enter a string whose length is less than [MAXLEN]!",
    "(TvCommon) Please enter a string whose length is [LEN]!",
    "(TvCommon) Please enter a hex string whose length is less than [MAXLEN]!",
    "(TvCommon) Please enter a hex string whose length is [LEN]!",
    " Please enter a number between [MIN] and [MAX]!",
    "(TvCommon) Please enter a delimited number string with delimiter '[DELIMITER]'.\n"
    "Here,the count of the number is less than [MAXCOUNT]!",
    "(TvCommon) Please enter a delimited number string with delimiter '[DELIMITER]'.\n"
    "Here,the count of the number is equal to [COUNT]!",
    "(TvCommon) Please enter a delimited number string with delimiter '[DELIMITER]'.\n"
    "Here,each number is between [MIN] and [MAX]!",
    "(TvCommon) Out of range at index of array or list!",
    "(TvCommon) Destination buffer is undersize!",
    "(TvCommon) The source to dncrypt is not encrypted!",
    "(TvCommon) Fail to read data from file([FILENAME])!",
    "(TvCommon) Fail to write data to file([FILENAME])!",
    "(TvCommon) Fail to write value in ini file([FILENAME])!",
    "(TvCommon) Fail to read option data from file([FILENAME])!",
};

// Callers get a reference, so the empty text has to outlive the call.
const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

}  // namespace

const std::string& BuiltInErrorText(int n) {
  if (n < 0 || n >= kCommonErrorCount) return EmptyText();
  return kBuiltIn[n];
}

const std::string& ErrorTextTable::Text(int n) const {
  if (n < 0 || n >= kCommonErrorCount) return EmptyText();
  // A loaded file of five lines supplies texts 0 to 4; number 8 still comes from the built-in
  // table.
  if (static_cast<size_t>(n) < texts_.size()) return texts_[static_cast<size_t>(n)];
  return kBuiltIn[n];
}

ErrorTextTable& CommonErrorTexts() {
  // A later load replaces the contents, so do not keep a reference from Text across it.
  static ErrorTextTable table;
  return table;
}

void LoadErrorTexts(ErrorTextTable& table, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::vector<std::string> texts;
  std::string line;
  while (std::getline(in, line)) {
    // getline drops the "\n"; the "\r" of a "\r\n" line end goes too.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines take no number; the next text moves up.
    if (TrimView(line).empty()) continue;
    texts.push_back(line);
  }
  // A failed read or a file without texts leaves the table as it was.
  if (in.bad() || texts.empty()) return;
  table = ErrorTextTable(std::move(texts));
}

void LoadErrorTexts(const std::string& path) { LoadErrorTexts(CommonErrorTexts(), path); }

std::string CommonErrorMessage(int n, ErrorPlaceholders replacements) {
  // One pass over the text, so an inserted value (a file name holding
  // "[MAX]", say) is never taken for a placeholder itself.
  const std::string& text = CommonErrorTexts().Text(n);
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    bool replaced = false;
    for (const auto& [find, value] : replacements) {
      // An empty placeholder would match without moving pos and loop forever. The first match in
      // the list wins.
      if (!find.empty() && text.compare(pos, find.size(), find) == 0) {
        out.append(value);
        pos += find.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[pos++];
  }
  return out;
}

void RaiseCommonError(int n, ErrorPlaceholders replacements) {
  // The exception code is the negated number: text 2 gives -2.
  throw Exception(CommonErrorMessage(n, replacements), -n);
}
