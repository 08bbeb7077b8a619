// The filter-expression evaluator: one table over the language, and the
// cases where a device's value goes in as an operand and must stay one.
#include <gtest/gtest.h>

#include <string>

#include "common/Filter.h"
#include "platform/Exception.h"

namespace {

enum Outcome { kFalse, kTrue, kBadOperand };

Outcome Evaluate(const TvFilterExpression& e) {
  try {
    return EvaluateExpression(e) ? kTrue : kFalse;
  } catch (const Exception& x) {
    EXPECT_EQ(x.Message(), "(TvCommon) Bad logic operand!");
    EXPECT_EQ(x.HelpContext(), -1);
    return kBadOperand;
  }
}

TEST(Filter, ExpressionTable) {
  struct Case {
    const char* text;
    Outcome expected;
  } cases[] = {
      // comparisons: byte-wise, letter case counts, never numeric
      {"KXR-5640AP=KXR-5640AP", kTrue},
      {"KXR-5640AP=kxr-5640ap", kFalse},
      {"9>10", kTrue},
      {"ab<abc", kTrue},  // a prefix is the lesser
      {"abc<>abc", kFalse},
      {"abd<>abc", kTrue},
      {"b>=b", kTrue},
      {"a<=b", kTrue},
      {"\xe9>z", kTrue},  // bytes compare unsigned
      // operators in search order: the first operator of the table that
      // occurs at all splits the leaf
      {"a=b<c", kTrue},   // "a=b" < "c", not "a" = "b<c"
      {"b>a=", kTrue},    // "b" > "a=", not "b>a" = ""
      {"a<>b=c", kTrue},  // "a" <> "b=c"
      // blanks and quotes
      {" a = a ", kTrue},
      {"\" a \"=a", kFalse},
      {"\" a \" = \" a \"", kTrue},
      {"\"a b\"=a b", kTrue},
      {"\"\"=", kTrue},
      {"\"a=b\"=c", kFalse},  // comparison operators inside quotes still split
      // words
      {"TRUE", kTrue},
      {"False", kFalse},
      {"", kBadOperand},
      {"maybe", kBadOperand},
      {"\"true\"", kBadOperand},
      // NOW: today's day count since 30 December 1899 (4xxxx for this century)
      {"NOW>40000", kTrue},
      {"now<5", kTrue},
      {"\"NOW\"<5", kTrue},
      // | & ! and parentheses
      {"a=b|c=c", kTrue},
      {"a=a&b=c", kFalse},
      {"x=y&a=a|b=b", kTrue},  // & binds more strongly than |
      {"a=b|c=d&e=e", kFalse},
      {"!a=b", kTrue},
      {"!!a=a", kTrue},
      {"!(a=b)", kTrue},
      {"!(a=a|b=c)", kFalse},
      {"(a=a)&(b=c)", kFalse},
      {"(a=b)|((c=c))", kTrue},
      {"(a=a) & (b=b)", kTrue},  // the blanks a replaced group leaves behind
      {"a=a& !b=c", kTrue},      // blanks before a "!"
      {"a!=b", kFalse},          // a "!" inside a leaf is an ordinary character
      {"(a=a", kFalse},          // no matching ")": "(a" = "a"
      // short-circuit: the undecided side is never read
      {"a=a|bad", kTrue},
      {"a=b&bad", kFalse},
      {"bad|a=a", kBadOperand},
      {"a=a&bad", kBadOperand},
      // only the first quoted pair protects, and only the first occurrence of
      // each operator character is looked at
      {"\"a|b\"=a|b", kTrue},
      {"\"a|b\"=x|a=a", kFalse},  // no split at the later "|" either
      {"\"a&b\"=a&b", kTrue},
      {"\"(a\"=(a", kTrue},
  };
  for (const auto& c : cases) EXPECT_EQ(Evaluate(TvFilterExpression(c.text)), c.expected) << c.text;
}

TEST(Filter, Helpers) {
  std::string left = "x", right = "y";
  EXPECT_EQ(SplitAtOperator(kComparisonOperators, "a=b<c", left, right), 4);
  EXPECT_EQ(left, "a=b");
  EXPECT_EQ(right, "c");
  EXPECT_EQ(SplitAtOperator(kComparisonOperators, "a<>b", left, right), 0);
  EXPECT_EQ(SplitAtOperator(kComparisonOperators, "abc", left, right), -1);
  EXPECT_EQ(left, "");
  EXPECT_EQ(right, "");

  struct Case {
    const char *in, *out;
  } quotes[] = {{"", ""},       {"\"", ""},     {"\"a\"", "a"}, {"\"\"a\"\"", "\"a\""},
                {"a\"", "a\""}, {"\"a", "\"a"}, {"\"\"", ""},   {" \"a\" ", " \"a\" "}};
  for (const auto& q : quotes) EXPECT_EQ(StripQuotes(q.in), q.out) << q.in;

  EXPECT_TRUE(EvaluateComparison(" x = x "));
  EXPECT_THROW(EvaluateComparison("x"), Exception);
  EXPECT_GT(std::stod(NowAsFilterText()), 40000.0);
}

// A device's value as the left operand of the discovery filter "$0.1=KXR-5640AP".
TvFilterExpression ModelFilter(const std::string& model) {
  TvFilterExpression e;
  e.AppendOperand(model);
  e.AppendText("=KXR-5640AP");
  return e;
}

TEST(Filter, OperandsAreNeverParsed) {
  struct Case {
    const char* model;
    Outcome expected;
  } cases[] = {
      {"KXR-5640AP", kTrue},
      {"KXR-3460AP", kFalse},
      {"kxr-5640ap", kFalse},
      {"A<B", kFalse},
      {"A\"|B", kFalse},
      {"x\"=x|\"", kFalse},  // as text: "x"=x|""=KXR-5640AP, which passes
      {"x)|(a=a", kFalse},
      {"(KXR-5640AP)", kFalse},
      {"!", kFalse},
      {"true|", kFalse},
      {"", kFalse},
      {" KXR-5640AP", kFalse},  // an operand keeps its blanks
      {"\"KXR-5640AP\"", kFalse},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    EXPECT_EQ(Evaluate(ModelFilter(c.model)), c.expected);
  }
  // The same value substituted as quoted text is misread; the operand is not.
  EXPECT_EQ(Evaluate(TvFilterExpression(ModelFilter("x\"=x|\"").Text())), kTrue);
  EXPECT_EQ(Evaluate(TvFilterExpression(ModelFilter("A\"|B").Text())), kBadOperand);
}

TEST(Filter, OperandsInLargerExpressions) {
  // "NOW" from a device is three letters, not the clock.
  TvFilterExpression now;
  now.AppendOperand("NOW");
  now.AppendText("<5");
  EXPECT_EQ(Evaluate(now), kFalse);

  // (($0.1=KXR-5640AP) | $0.1="") & !$0.6=lab, with operands for each $
  auto build = [](const std::string& model, const std::string& name) {
    TvFilterExpression e;
    e.AppendText("((");
    e.AppendOperand(model);
    e.AppendText("=KXR-5640AP) | ");
    e.AppendOperand(model);
    e.AppendText("=\"\") & !");
    e.AppendOperand(name);
    e.AppendText("=lab");
    return e;
  };
  EXPECT_EQ(Evaluate(build("KXR-5640AP", "office")), kTrue);
  EXPECT_EQ(Evaluate(build("", "office")), kTrue);
  EXPECT_EQ(Evaluate(build("KXR-5640AP", "lab")), kFalse);
  EXPECT_EQ(Evaluate(build("KXR-3460AP", "office")), kFalse);
  EXPECT_EQ(Evaluate(build("a)|(b", "x&y")), kFalse);
  EXPECT_EQ(Evaluate(build("KXR-5640AP", "lab\"|\"")), kTrue);

  // Operands between literal quotes, and next to literal text.
  TvFilterExpression quoted;
  quoted.AppendText("\"");
  quoted.AppendOperand(" a ");
  quoted.AppendText("\"=\" a \"");
  EXPECT_EQ(Evaluate(quoted), kTrue);
  TvFilterExpression joined;
  joined.AppendText("X");
  joined.AppendOperand("Y|");
  joined.AppendText("=\"XY|\"");
  EXPECT_EQ(Evaluate(joined), kTrue);  // an operand joins the text beside it
  EXPECT_EQ(joined.Text(), "X\"Y|\"=\"XY|\"");
}

}  // namespace
