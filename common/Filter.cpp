/*
 * Evaluates boolean filter expressions held as sequences of ints, where a value below 256 is a
 * byte of syntax and a higher one refers to a stored operand. Evaluator::Expression reduces
 * parentheses, splits at "|" and "&", handles a leading "!" and hands each leaf to Comparison,
 * which splits it at an operator and compares both sides as bytes. Views only borrow their
 * symbols, so the sequence behind a view has to outlive it. The functions taking plain text
 * convert it to symbols first and share the same helpers.
 */
#include "common/Filter.h"

#include <QDateTime>
#include <QLocale>
#include <charconv>
#include <span>

#include "common/ErrorTexts.h"
#include "common/TextUtil.h"

// Two-character operators come first, or "a>=b" would split at ">" and leave "=b" on the right.
// Compare switches on these positions, so the table and its cases must change together.
const char* const kComparisonOperators[] = {"<>", ">=", "<=", ">", "<", "=", nullptr};

namespace {

constexpr int kBadOperand = 1;              // "Bad logic operand!"
constexpr double kUnixEpochDays = 25569.0;  // days from 30 Dec 1899 to 1 Jan 1970
constexpr double kMsPerDay = 86400000.0;

using Seq = std::vector<int>;
using View = std::span<const int>;

constexpr size_t kNone = static_cast<size_t>(-1);

// Going through unsigned char keeps bytes from 0x80 up at 128 to 255 where char is signed.
int Sym(char c) { return static_cast<unsigned char>(c); }

bool IsLiteral(int s) { return s < TvFilterExpression::kOperandBase; }

// The literal test must come first: operand symbol 288 cut to a char would be 32, a blank.
bool IsBlankSym(int s) { return IsLiteral(s) && IsWhiteSpace(static_cast<char>(s)); }

size_t Find(View v, char c, size_t from = 0) {
  for (size_t i = from; i < v.size(); ++i)
    if (v[i] == Sym(c)) return i;
  return kNone;
}

// First occurrence of the literal text op; operands never match.
size_t FindText(View v, std::string_view op) {
  if (op.empty() || op.size() > v.size()) return kNone;
  for (size_t i = 0; i + op.size() <= v.size(); ++i) {
    size_t k = 0;
    while (k < op.size() && v[i + k] == Sym(op[k])) ++k;
    if (k == op.size()) return i;
  }
  return kNone;
}

bool SameWord(View v, std::string_view word) {
  if (v.size() != word.size()) return false;
  for (size_t i = 0; i < v.size(); ++i)
    if (!IsLiteral(v[i]) || AsciiLower(static_cast<char>(v[i])) != AsciiLower(word[i]))
      return false;
  return true;
}

View TrimSyms(View v) {
  size_t b = 0, e = v.size();
  while (b < e && IsBlankSym(v[b])) ++b;
  while (e > b && IsBlankSym(v[e - 1])) --e;
  return v.subspan(b, e - b);
}

// Looks at symbols, not values, so quotes inside an operand's value stay. Only one pair goes.
View StripQuoteSyms(View v) {
  if (v.empty()) return v;
  if (v.size() == 1) return v[0] == Sym('"') ? v.subspan(0, 0) : v;
  if (v.front() == Sym('"') && v.back() == Sym('"')) return v.subspan(1, v.size() - 2);
  return v;
}

// Table order decides, not position in the text: "a=b<c" splits at "<" into "a=b" and "c", because
// "<" is tried before "=". The results are views into text.
int SplitSyms(const char* const* operators, View text, View* left, View* right) {
  for (int i = 0; operators && operators[i]; ++i) {
    std::string_view op(operators[i]);
    size_t at = FindText(text, op);
    if (at == kNone) continue;
    *left = text.subspan(0, at);
    *right = text.subspan(at + op.size());
    return i;
  }
  *left = *right = View();
  return -1;
}

// Byte-wise comparison as unsigned 8-bit values; a prefix is the lesser.
int CompareBytes(const std::string& a, const std::string& b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// op is an index into kComparisonOperators; the default case is "=". Order is that of bytes, so
// "10" is less than "9".
bool Compare(int op, const std::string& l, const std::string& r) {
  int c = CompareBytes(l, r);
  switch (op) {
    case 0:
      return c != 0;
    case 1:
      return c >= 0;
    case 2:
      return c <= 0;
    case 3:
      return c > 0;
    case 4:
      return c < 0;
    default:
      return c == 0;
  }
}

Seq Concat(View a, std::string_view middle, View b) {
  Seq out(a.begin(), a.end());
  for (char c : middle) out.push_back(Sym(c));
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

class Evaluator {
 public:
  explicit Evaluator(const std::vector<std::string>& operands) : operands_(operands) {}

  // The order of the steps sets the precedence: "|" is split first and binds weakest, then "&",
  // then "!". So "!a=b&c=d" negates only "a=b".
  bool Expression(View text) {
    // Only the first pair of double quotes protects operator characters.
    size_t q1 = Find(text, '"');
    size_t q2 = q1 == kNone ? kNone : Find(text, '"', q1 + 1);
    auto quoted = [&](size_t pos) { return q2 != kNone && pos > q1 && pos < q2; };

    size_t open = Find(text, '(');
    size_t close = open == kNone ? kNone : MatchingClose(text, open);
    if (open != kNone && close != kNone && !quoted(open) && !quoted(close)) {
      bool inner = Expression(text.subspan(open + 1, close - open - 1));
      // The group's result is put back as a word and the whole text is read again: "(a=a)&b=c"
      // becomes "true&b=c". Each round removes one pair of parentheses, so the recursion ends.
      // next owns the symbols that the recursive call views.
      Seq next = Concat(text.subspan(0, open), inner ? "true" : "false", text.subspan(close + 1));
      return Expression(next);
    }
    size_t bar = Find(text, '|');
    if (bar != kNone && !quoted(bar)) {
      // The right part is not evaluated once the left one decides, so a bad leaf there raises
      // nothing. Groups in parentheses have already been evaluated by then.
      if (Expression(text.subspan(0, bar))) return true;
      return Expression(text.subspan(bar + 1));
    }
    size_t amp = Find(text, '&');
    if (amp != kNone && !quoted(amp)) {
      if (!Expression(text.subspan(0, amp))) return false;
      return Expression(text.subspan(amp + 1));
    }
    // A "!" negates when only blanks stand before it; a "!" anywhere else is
    // an ordinary character of its leaf.
    View head = TrimSyms(text);
    // head is a view into text, so the pointer difference is the number of blanks skipped.
    size_t lead = static_cast<size_t>(head.data() - text.data());
    if (!head.empty() && head.front() == Sym('!') && !quoted(lead))
      return !Expression(text.subspan(lead + 1));
    return Comparison(text);
  }

  // An empty leaf raises, and so does a lone operand whose value is "true", since an operand is
  // one symbol and never matches a word.
  bool Comparison(View text) {
    View left, right;
    int op = SplitSyms(kComparisonOperators, text, &left, &right);
    if (op < 0) {
      // Blanks around a word are what a replaced group leaves behind, as in
      // "(a=a) & (b=b)"; the word is still read.
      View word = TrimSyms(text);
      if (SameWord(word, "true")) return true;
      if (SameWord(word, "false")) return false;
      RaiseCommonError(kBadOperand);
    }
    return Compare(op, Side(left), Side(right));
  }

 private:
  // Counts nesting from the parenthesis at open: in "(a(b)c)" the match for index 0 is index 6,
  // not 4. An unmatched one gives kNone, and Expression then leaves it as an ordinary character.
  static size_t MatchingClose(View text, size_t open) {
    int depth = 1;
    for (size_t i = open + 1; i < text.size(); ++i) {
      if (text[i] == Sym('(')) ++depth;
      if (text[i] == Sym(')') && --depth == 0) return i;
    }
    return kNone;
  }

  // Trimming comes before unquoting, so blanks inside the quotes survive. Operand values are
  // inserted only after the test for the clock word, which keeps an operand "NOW" as plain
  // letters.
  std::string Side(View v) {
    v = StripQuoteSyms(TrimSyms(v));
    if (SameWord(v, "NOW")) return NowAsFilterText();
    std::string out;
    for (int s : v) {
      if (IsLiteral(s))
        out += static_cast<char>(s);
      else
        out += operands_[static_cast<size_t>(s - TvFilterExpression::kOperandBase)];
    }
    return out;
  }

  // Borrowed, so the vector must outlive the evaluator.
  const std::vector<std::string>& operands_;
};

Seq ToSyms(std::string_view text) {
  Seq out;
  out.reserve(text.size());
  for (char c : text) out.push_back(Sym(c));
  return out;
}

std::string FromLiteralSyms(View v) {
  std::string out;
  for (int s : v) out += static_cast<char>(s);
  return out;
}

}  // namespace

void TvFilterExpression::AppendText(std::string_view text) {
  for (char c : text) symbols_.push_back(Sym(c));
}

void TvFilterExpression::AppendOperand(std::string_view value) {
  // The symbol is made before the value is stored, so that size() is still the new operand's
  // index: the first operand gets 256, the second 257.
  symbols_.push_back(kOperandBase + static_cast<int>(operands_.size()));
  operands_.emplace_back(value);
}

std::string TvFilterExpression::Text() const {
  std::string out;
  for (int s : symbols_) {
    if (IsLiteral(s))
      out += static_cast<char>(s);
    else
      out += "\"" + operands_[static_cast<size_t>(s - kOperandBase)] + "\"";
  }
  return out;
}

bool EvaluateExpression(const TvFilterExpression& expression) {
  Evaluator e(expression.Operands());
  return e.Expression(expression.Symbols());
}

bool EvaluateExpression(std::string_view text) {
  return EvaluateExpression(TvFilterExpression(text));
}

bool EvaluateComparison(std::string_view text) {
  // ToSyms yields only bytes, so Side never looks up an operand in this empty list.
  std::vector<std::string> none;
  Evaluator e(none);
  Seq syms = ToSyms(text);
  return e.Comparison(syms);
}

int SplitAtOperator(const char* const* operators, std::string_view text, std::string& left,
                    std::string& right) {
  // The copy also lets text refer to left or right, which are overwritten below.
  Seq syms = ToSyms(text);
  View l, r;
  int op = SplitSyms(operators, syms, &l, &r);
  left = FromLiteralSyms(l);
  right = FromLiteralSyms(r);
  return op;
}

std::string StripQuotes(std::string_view text) {
  Seq syms = ToSyms(text);
  return FromLiteralSyms(StripQuoteSyms(syms));
}

std::string NowAsFilterText() {
  QDateTime now = QDateTime::currentDateTime();
  // offsetFromUtc is in seconds. Adding it gives local wall-clock time: noon on 2 January 1970 is
  // 129600000 ms, or 1.5 days, and yields 25570.5.
  double ms = static_cast<double>(now.toMSecsSinceEpoch()) + now.offsetFromUtc() * 1000.0;
  double days = ms / kMsPerDay + kUnixEpochDays;
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, days, std::chars_format::general, 15);
  std::string text(buf, res.ptr);
  QString sep = QLocale::system().decimalPoint();
  // A separator that is not a single ASCII character leaves the "." written by to_chars.
  char dp = sep.size() == 1 && sep[0].unicode() < 0x80 ? static_cast<char>(sep[0].unicode()) : '.';
  for (char& c : text)
    if (c == '.') c = dp;
  return text;
}
