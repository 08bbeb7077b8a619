#pragma once
// The common library's replaceable error texts. Failures of the library are
// raised with text N of the table in force and -N as the exception's help
// context, so an installation can reword every message without a new build.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Number of texts: codes 0 to -18.
constexpr int kCommonErrorCount = 19;

// The texts in force. Codes past the end of a short replacement list keep
// their built-in text.
class ErrorTextTable {
 public:
  ErrorTextTable() = default;  // the built-in texts
  explicit ErrorTextTable(std::vector<std::string> texts) : texts_(std::move(texts)) {}
  // Text n (0 to 18); the empty text for any other n.
  const std::string& Text(int n) const;
  const std::vector<std::string>& Loaded() const { return texts_; }

 private:
  std::vector<std::string> texts_;  // replacements, in code order
};

// The built-in text n (0 to 18), empty for any other n.
const std::string& BuiltInErrorText(int n);

// The program-wide table in force (at start, the built-in texts).
ErrorTextTable& CommonErrorTexts();

// Points table at the non-blank lines of the file at path: the N-th non-blank
// line becomes text N. Each line is kept whole, whatever its length, without
// its line end ("\r\n" or "\n") and with every other byte, blanks included.
// A file that is missing, unreadable or holds no non-blank line changes
// nothing. Never raises.
void LoadErrorTexts(ErrorTextTable& table, const std::string& path);
void LoadErrorTexts(const std::string& path);  // the program-wide table

// Placeholder replacements, such as {"[FILENAME]", path}, applied in order.
using ErrorPlaceholders = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// Text n of the table in force with its placeholders replaced.
std::string CommonErrorMessage(int n, ErrorPlaceholders replacements = {});

// Throws Exception (platform/Exception.h) with CommonErrorMessage(n, ...) as
// its message and -n as its help context.
[[noreturn]] void RaiseCommonError(int n, ErrorPlaceholders replacements = {});
