#pragma once
// Filter expressions: a small boolean language over texts with which a
// request decides whether a reply counts. Leaves compare two texts with one
// of "<>", ">=", "<=", ">", "<", "=" (byte-wise, letter case counts, never
// numerically) or are the words "true" and "false"; "|", "&", a leading "!"
// and parentheses combine them; double quotes keep blanks and operator
// characters of a value. The word "NOW" stands for the current local date and
// time as a day count since 30 December 1899.
//
// Values that come from outside (a device's reply) must never be read as
// expression text, or a model name such as A"|B could change the meaning of
// the filter. Such values go into a TvFilterExpression as operands: an
// operand is one opaque unit that stands for its value text exactly; the
// evaluator never looks for quotes, operators or parentheses inside it, and
// an operand "NOW" is the three letters, not the clock.
#include <string>
#include <string_view>
#include <vector>

class TvFilterExpression {
 public:
  TvFilterExpression() = default;
  explicit TvFilterExpression(std::string_view text) { AppendText(text); }

  // Appends expression text: read with the full syntax.
  void AppendText(std::string_view text);
  // Appends one value that is compared as it is and never parsed.
  void AppendOperand(std::string_view value);

  bool Empty() const { return symbols_.empty(); }
  // The expression as plain text with every operand in double quotes, for
  // traces and display; evaluating this text is not the same as evaluating
  // the expression when an operand holds quotes or operators.
  std::string Text() const;

  // A symbol is a byte of expression text (0 to 255) or kOperandBase plus
  // the index of an operand.
  static constexpr int kOperandBase = 256;
  const std::vector<int>& Symbols() const { return symbols_; }
  const std::vector<std::string>& Operands() const { return operands_; }

 private:
  std::vector<int> symbols_;
  std::vector<std::string> operands_;
};

// The comparison operators in search order, ending with a null entry.
extern const char* const kComparisonOperators[];

// Evaluates a whole expression. Raises error text 1 ("Bad logic operand!",
// code -1) for a leaf that is neither a comparison nor "true"/"false".
bool EvaluateExpression(const TvFilterExpression& expression);
bool EvaluateExpression(std::string_view text);

// Evaluates one leaf; raises like EvaluateExpression.
bool EvaluateComparison(std::string_view text);

// Takes the operators of the null-ended table in order and splits text at the
// first occurrence of the first one that occurs at all. Returns its index, or
// -1 (left and right then empty) when none occurs.
int SplitAtOperator(const char* const* operators, std::string_view text, std::string& left,
                    std::string& right);

// Removes one pair of enclosing double quotes; a lone double quote gives an
// empty text; anything else is returned unchanged.
std::string StripQuotes(std::string_view text);

// The current local date and time as days since 30 December 1899 with the
// fraction of the day, in general number format with up to 15 significant
// digits and the system's decimal separator: the text "NOW" stands for.
std::string NowAsFilterText();
