/*
 * Checks integer expression evaluation through tables of texts paired with an expected value or
 * error message. Value tables go through ExpectValues, which runs a text by ParseString and again
 * by ParseWithGrammar on a second helper, so that both ways must agree. Error tables go through
 * ExpectErrors, which compares the whole message, position included. Tests of what a helper keeps
 * between calls use one helper for several evaluations and depend on the order of those calls.
 */
#include "plExprParserHelper.h"

#include "plExprQuickEvaluator.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace {

// Holds a borrowed pointer: a text built at run time must stay alive until the table has been run.
struct ValueCase
{
  const char* Expression;
  int32_t Value;
};

// Error is the complete message with its "(position)" suffix. Both pointers are borrowed, which is
// why tests that compose messages keep them in named strings beside the table.
struct ErrorCase
{
  const char* Expression;
  const char* Error;
};

// The ends of the result range. Going one step past either end must arrive at the other.
const int32_t kMin = INT32_MIN;
const int32_t kMax = INT32_MAX;

// Uses a new helper for each case because error text outlives a later success: with a shared
// helper, one failing case would make the empty-error check fail for the cases after it. The
// checks are non-fatal, so one wrong row does not hide the rest.
void ExpectValues(const ValueCase* cases, size_t count)
{
  for (size_t i = 0; i < count; ++i) {
    plExprParserHelper helper;
    int const ok = helper.ParseString(cases[i].Expression, 0);
    EXPECT_EQ(ok, 1) << cases[i].Expression << ": " << helper.GetError();
    EXPECT_EQ(helper.GetResult(), cases[i].Value) << cases[i].Expression;
    EXPECT_STREQ(helper.GetError(), "") << cases[i].Expression;
    // The quick way and the grammar give the same value.
    plExprParserHelper grammar;
    EXPECT_EQ(grammar.ParseWithGrammar(cases[i].Expression), 1) << cases[i].Expression;
    EXPECT_EQ(grammar.GetResult(), cases[i].Value) << cases[i].Expression;
  }
}

// The position at the end of a message counts the bytes read so far, not where the token starts. A
// number ends only when the byte after it has been seen, so "2 3 4" reports 4 (the blank after
// "3"), while "1 2" reports 3 because the text ends there.
void ExpectErrors(const ErrorCase* cases, size_t count)
{
  for (size_t i = 0; i < count; ++i) {
    plExprParserHelper helper;
    EXPECT_EQ(helper.ParseString(cases[i].Expression, 0), 0) << cases[i].Expression;
    EXPECT_STREQ(helper.GetError(), cases[i].Error) << cases[i].Expression;
  }
}

// Builds depth opening parentheses, a 7 and as many closing ones: Nested(2) is "((7))". The depth
// must not be negative, as the cast would turn it into a huge length.
std::string Nested(int depth)
{
  return std::string(static_cast<size_t>(depth), '(') + "7" +
    std::string(static_cast<size_t>(depth), ')');
}

// The tail shared by syntax errors raised where an operand has to start. Where an operand is
// already complete, the message expects $end or a closing parenthesis instead.
const char* const kExpectOperand = "expecting exp_OPENPARENT or exp_NUMBER";

} // namespace

// Each case tells the intended grouping apart from the other one (shown in the comment).
TEST(plExprParserHelperPrecedence, LevelsBindLoosestToTightest)
{
  // From loosest to tightest the levels are |, ^, &, shifts, + and -, then *, / and %. For example
  // "1<<2+1" adds first, giving 1<<3 = 8. A new case should have two groupings with different
  // values, or it proves nothing about precedence.
  const ValueCase cases[] = {
    { "1+2*3", 7 },   // (1+2)*3 = 9
    { "2*3+1", 7 },   // 2*(3+1) = 8
    { "7-2*3", 1 },   // (7-2)*3 = 15
    { "7-6/3", 5 },   // (7-6)/3 = 0
    { "7-5%3", 5 },   // (7-5)%3 = 2
    { "1<<2+1", 8 },  // (1<<2)+1 = 5
    { "16>>1+1", 4 }, // (16>>1)+1 = 9
    { "2+1<<1", 6 },  // 2+(1<<1) = 4
    { "1&1<<1", 0 },  // (1&1)<<1 = 2
    { "2&4>>1", 2 },  // (2&4)>>1 = 0
    { "1^3&2", 3 },   // (1^3)&2 = 2
    { "6&3^1", 3 },   // 6&(3^1) = 2
    { "1|2^3", 1 },   // (1|2)^3 = 0
    { "3^2|1", 1 },   // 3^(2|1) = 0
    { "1|2^3&4", 3 }, // ((1|2)^3)&4 = 0
    { "6&3|8", 10 },  // 6&(3|8) = 2
    { "5^1<<1", 7 },  // (5^1)<<1 = 8
    { "(1+2)*3", 9 }, { "2*(3+4)", 14 }, { "(1|2)&2", 2 }, { "((((5))))", 5 },
  };
  ExpectValues(cases, sizeof cases / sizeof cases[0]);
}

// The quick way takes the usual shapes itself (chains that climb and fall between levels
// included) and agrees with the grammar; it leaves every error, and what it does not know, to
// the grammar.
TEST(plExprParserHelperQuick, TakesWellFormedExpressionsAndLeavesTheRest)
{
  // In "2|1*3+4<<1" the levels climb from | to * and then fall step by step: 1*3 = 3, 3+4 = 7,
  // 7<<1 = 14, 2|14 = 14. An evaluator that drops a pending operator on the way down would be
  // caught here.
  const char* const taken[] = {
    "(123 + 4567) % 100000",
    "41 + 9 % 7",
    "1*2+3*4",
    "1+2*3*4-5",
    "8-2-1*3-1",
    "2|1*3+4<<1",
    "1<<2|3&5^6*7-8/2%3",
    "7%4*2+1|16>>2",
    "(1+2)*(3+4)-((5))",
    "2147483647",
    " 1\t+\n2 ",
    "(0-2147483647-1)/(0-1)",
  };
  for (const char* text : taken) {
    int32_t quick = 0;
    EXPECT_TRUE(plExprQuickEvaluator::Evaluate(text, quick)) << text;
    // The grammar is called directly, since ParseString may itself answer by the quick way and the
    // comparison would then prove nothing.
    plExprParserHelper grammar;
    EXPECT_EQ(grammar.ParseWithGrammar(text), 1) << text;
    EXPECT_EQ(quick, grammar.GetResult()) << text;
  }
  // False does not have to mean that the text is wrong: "a1+b2" is refused here, yet ParseString
  // gives 3 for it because the grammar skips the letters. The other texts are syntax errors, zero
  // divisors (also a computed one, 2-2) and a number above the limit.
  const char* const left[] = {
    "", "1+", "(1", "1)", "-7", "1/0", "5%(2-2)", "2147483648", "1 2", "a1+b2", "~1",
  };
  for (const char* text : left) {
    int32_t quick = 0;
    EXPECT_FALSE(plExprQuickEvaluator::Evaluate(text, quick)) << text;
  }
}

TEST(plExprParserHelperPrecedence, EveryOperatorIsLeftAssociative)
{
  // Operators of one level run from left to right even when mixed: "7%4*2" is 3*2 = 6. The last
  // row has no alternative in a comment because &, ^ and | give the same value under either
  // grouping; it checks just the value of such a chain.
  const ValueCase cases[] = {
    { "10-4-3", 3 },     // 10-(4-3) = 9
    { "10-4+3", 9 },     // 10-(4+3) = 3
    { "100/10/5", 2 },   // 100/(10/5) = 50
    { "8/2*4", 16 },     // 8/(2*4) = 1
    { "100%7%3", 2 },    // 100%(7%3) = 0
    { "2*3%4", 2 },      // 2*(3%4) = 6
    { "7%4*2", 6 },      // 7%(4*2) = 7
    { "1<<3>>1", 4 },    // 1<<(3>>1) = 2
    { "256>>2>>1", 32 }, // 256>>(2>>1) = 128
    { "2<<2<<1", 16 },   // 2<<(2<<1) = 32
    { "6&3&1", 0 },      { "6^3^1", 4 }, { "4|2|1", 7 },
  };
  ExpectValues(cases, sizeof cases / sizeof cases[0]);
}

TEST(plExprParserHelperArithmetic, QuotientTruncatesTowardZero)
{
  // The remainder takes the sign of the dividend, so that quotient * divisor + remainder gives the
  // dividend back: 7/(0-3) is -2, and -2*-3 + 1 = 7. Negative operands are written as 0-n because
  // the grammar has no unary minus.
  const ValueCase cases[] = {
    { "7/2", 3 },          { "0-7/2", -3 }, { "(0-7)/2", -3 }, { "7/(0-2)", -3 },
    { "(0-7)/(0-2)", 3 },  { "7%3", 1 },    { "(0-7)%3", -1 }, { "7%(0-3)", 1 },
    { "(0-7)%(0-3)", -1 }, { "6%3", 0 },    { "0/5", 0 },
  };
  ExpectValues(cases, sizeof cases / sizeof cases[0]);
}

TEST(plExprParserHelperArithmetic, WrapsAroundAt32Bits)
{
  // Results are taken modulo 2^32: 2147483647*2 is 4294967294, which becomes -2. Signed overflow
  // is undefined in C++, so plain int32_t arithmetic cannot be relied on for these rows. The
  // smallest value is spelled 0-2147483647-1 because 2147483648 is refused as a literal.
  const ValueCase cases[] = {
    { "2147483647+1", kMin },
    { "0-2147483647-1", kMin },
    { "0-2147483647-2", kMax },
    { "0-(0-2147483647-1)", kMin },
    { "65536*65536", 0 },
    { "65536*32768", kMin },
    { "2147483647*2", -2 },
    { "(0-2147483647-1)*(0-1)", kMin },
    { "(0-2147483647-1)%(0-1)", 0 },
    { "5%(0-1)", 0 },
    { "5/(0-1)", -5 },
    { "(0-2147483647-1)/2", -1073741824 },
  };
  ExpectValues(cases, sizeof cases / sizeof cases[0]);
}

TEST(plExprParserHelperArithmetic, ShiftCountsUseTheLowFiveBits)
{
  // The count is masked with 31: 33 shifts by 1, and -1 shifts by 31. In "5<<(65536*65536)" the
  // count has already wrapped to 0. Right shifts copy the sign bit and so round down: (0-7)>>1 is
  // -4 where (0-7)/2 is -3, which means that one cannot replace the other for negative values.
  const ValueCase cases[] = {
    { "1<<31", kMin },
    { "3<<31", kMin },
    { "1<<32", 1 },
    { "1<<33", 2 },
    { "1<<(0-1)", kMin },
    { "5<<(65536*65536)", 5 },
    { "8>>32", 8 },
    { "8>>33", 4 },
    { "(0-8)>>1", -4 },
    { "(0-1)>>31", -1 },
    { "(0-2147483647-1)>>31", -1 },
    { "(0-2147483647-1)>>(0-1)", -1 },
    { "2147483647>>31", 0 },
    { "2147483647>>(0-1)", 0 },
    { "(0-7)>>1", -4 },
  };
  ExpectValues(cases, sizeof cases / sizeof cases[0]);
}

TEST(plExprParserHelperArithmetic, DivisionByZeroIsAnError)
{
  // In "1%0+3" the position is 4 because the "+" had to be read before the number 0 was known to
  // be complete. Division and modulo have separate messages.
  const ErrorCase cases[] = {
    { "1/0", "division by zero (3)" },     { "0/0", "division by zero (3)" },
    { "1%0", "modulo by zero (3)" },       { "1%0+3", "modulo by zero (4)" },
    { "5/(2-2)", "division by zero (7)" }, { "(0-2147483647-1)%(1-1)", "modulo by zero (22)" },
  };
  ExpectErrors(cases, sizeof cases / sizeof cases[0]);

  // The next evaluation works as usual.
  plExprParserHelper helper;
  // The same helper is used again on purpose. Its error text is not checked after the success,
  // since the text of the earlier failure remains.
  EXPECT_EQ(helper.ParseString("1/0", 0), 0);
  EXPECT_EQ(helper.ParseString("6/3", 0), 1);
  EXPECT_EQ(helper.GetResult(), 2);
}

// The one quotient beyond 32 bits wraps as every other operator does, wherever the dividend
// comes from, and neither way of evaluating traps; its neighbours keep their values.
TEST(plExprParserHelperArithmetic, QuotientBeyond32BitsWraps)
{
  // -2147483648 / -1 would be 2147483648, one more than fits, and wraps back to -2147483648. The
  // remainder for the same operands is 0, but C++ leaves that operation undefined too, so % needs
  // the same care as /. The rows with divisors 1 and -2, and with dividend -2147483647, keep
  // special handling from spreading to quotients that do fit.
  const ValueCase cases[] = {
    { "(0-2147483647-1)/(0-1)", kMin },
    { "(0 - 2147483647 - 1) / (0 - 1)", kMin },
    { "(2147483647+1)/(2147483647*2+1)", kMin }, // both wrapped
    { "(2147483647+1)/(1-2)+1", kMin + 1 },
    { "5*(0-2147483647-1)/(0-1)", kMin }, // 5*INT_MIN wraps to INT_MIN
    { "1 + (2147483647+1) / (0-1)", kMin + 1 },
    { "(0-2147483647-1)/(0-1)/(0-1)", kMin },
    { "(0-2147483647-1)%(0-1)", 0 },
    { "(0-2147483647-1)/1", kMin },
    { "(0-2147483647)/(0-1)", kMax },
    { "(0-2147483647-1)/(0-2)", 1073741824 },
  };
  ExpectValues(cases, sizeof cases / sizeof cases[0]);

  // A later division by zero is still the error.
  const ErrorCase errors[] = {
    { "(2147483647+1)/(0-1)/0", "division by zero (22)" },
  };
  ExpectErrors(errors, sizeof errors / sizeof errors[0]);
}

TEST(plExprParserHelperLiterals, DecimalDigitsOnly)
{
  // The long row of zeros shows that the range is judged by value and not by the count of digits.
  // "0xff+1" is read as 0, skipped letters, then +1, which gives 1.
  const ValueCase cases[] = {
    { "0", 0 },
    { "42", 42 },
    { "010", 10 }, // no octal
    { "007+1", 8 },
    { "2147483647", kMax },
    { "00000000002147483647", kMax },
    // No hexadecimal: "x" and "F" are skipped like any letter.
    { "0x", 0 },
    { "0xF", 0 },
    { "0xff+1", 1 },
  };
  ExpectValues(cases, sizeof cases / sizeof cases[0]);

  // With the "x" skipped, 0 and 10 are two numbers in a row, so this fails where "0xF" passes.
  const ErrorCase errors[] = {
    { "0x10", "syntax error, unexpected exp_NUMBER, expecting $end (4)" },
  };
  ExpectErrors(errors, sizeof errors / sizeof errors[0]);
}

// Wrapped, a number beyond the 32-bit range would stand for another one (4294967297 for 1), so
// it is an error naming the digits, at the position after them; only results wrap.
TEST(plExprParserHelperLiterals, NumbersBeyond32BitsAreAnError)
{
  // In "1 + 2147483648 * 0" the position is 15: four bytes before the number, its ten digits and
  // the blank that ends it. Multiplying by 0 does not rescue the literal.
  const ErrorCase cases[] = {
    { "2147483648", "number 2147483648 is larger than 2147483647 (10)" },
    { "4294967295", "number 4294967295 is larger than 2147483647 (10)" },
    { "4294967296", "number 4294967296 is larger than 2147483647 (10)" },
    { "4294967297", "number 4294967297 is larger than 2147483647 (10)" },
    { "99999999999999999999", "number 99999999999999999999 is larger than 2147483647 (20)" },
    { "1 + 2147483648 * 0", "number 2147483648 is larger than 2147483647 (15)" },
    { "(4294967296)", "number 4294967296 is larger than 2147483647 (12)" },
    // The number is refused before the syntax is looked at further.
    { "1 2147483648", "number 2147483648 is larger than 2147483647 (12)" },
  };
  ExpectErrors(cases, sizeof cases / sizeof cases[0]);

  // Contrasts the two rules on one helper: a literal that is too large fails, while a sum that
  // leaves the range wraps and succeeds.
  plExprParserHelper helper;
  EXPECT_EQ(helper.ParseString("4294967296", 0), 0);
  EXPECT_EQ(helper.ParseString("2147483647+1", 0), 1);
  EXPECT_EQ(helper.GetResult(), kMin);
}

TEST(plExprParserHelperLiterals, LongDigitStrings)
{
  // These go far beyond any fixed buffer of modest size. The value 42 must survive 5000 leading
  // zeros, and the message must quote all 5001 digits of the large number without cutting them.
  std::string const power = "1" + std::string(5000, '0');
  std::string const leading = std::string(5000, '0') + "42";
  std::string const sum = "7+" + power;
  const ValueCase cases[] = {
    { leading.c_str(), 42 },
  };
  ExpectValues(cases, sizeof cases / sizeof cases[0]);

  std::string const error = "number " + power + " is larger than 2147483647 (";
  for (std::string const& text : { power, sum }) {
    plExprParserHelper helper;
    EXPECT_EQ(helper.ParseString(text.c_str(), 0), 0);
    // The number ends the text in both cases, so the position equals the text length: 5001 for the
    // number alone and 5003 with "7+" before it.
    EXPECT_EQ(std::string(helper.GetError()), error + std::to_string(text.size()) + ")");
  }
}

TEST(plExprParserHelperScanner, OtherBytesAreSkipped)
{
  // The literal is split before the "2" because a hexadecimal escape takes as many digits as
  // follow; joined, "\x802" would be one escape. The bytes 0xff and 0x80 are negative where char
  // is signed, so they also exercise scanning outside the ASCII range.
  const ValueCase cases[] = {
    { " 1 + 2 ", 3 },
    { "\t1\n+\n2\n", 3 },
    { "a1+b2", 3 },
    { "1\xff+\x80"
      "2",
      3 },
    { "3 << 1", 6 },
    { "1<<<2", 4 }, // "<<" then a skipped "<"
    { "1>>>2", 0 },
    { "1<", 1 },
  };
  ExpectValues(cases, sizeof cases / sizeof cases[0]);

  // A single "<" or ">" counts as nothing, so "1<2" reads like "1 2": two numbers without an
  // operator. Two shift operators in a row do form tokens, and the second one is then the
  // unexpected one.
  const ErrorCase errors[] = {
    { "1<2", "syntax error, unexpected exp_NUMBER, expecting $end (3)" },
    { "1 > 2 > 3", "syntax error, unexpected exp_NUMBER, expecting $end (6)" },
    { "3 < < 1", "syntax error, unexpected exp_NUMBER, expecting $end (7)" },
    { "1a2", "syntax error, unexpected exp_NUMBER, expecting $end (3)" },
    { "1<<>>2",
      "syntax error, unexpected exp_SHIFTRIGHT, expecting exp_OPENPARENT or exp_NUMBER (5)" },
  };
  ExpectErrors(errors, sizeof errors / sizeof errors[0]);
}

TEST(plExprParserHelperErrors, NoUnaryOperators)
{
  // The composed messages are named variables because the table keeps just their c_str() pointers;
  // temporaries would be gone before ExpectErrors reads them.
  const std::string operand = kExpectOperand;
  const std::string minus = "syntax error, unexpected exp_MINUS, " + operand;
  const std::string plus = "syntax error, unexpected exp_PLUS, " + operand;
  const std::string bnot = "syntax error, unexpected exp_NOT, " + operand;
  const std::string minus1 = minus + " (1)";
  const std::string minus3 = minus + " (3)";
  const std::string plus1 = plus + " (1)";
  const std::string not1 = bnot + " (1)";
  const std::string not3 = bnot + " (3)";
  const ErrorCase cases[] = {
    { "-7", minus1.c_str() }, { "+7", plus1.c_str() },
    { "~1", not1.c_str() },   { "1*-2", minus3.c_str() },
    { "1+~2", not3.c_str() }, { "1~2", "syntax error, unexpected exp_NOT, expecting $end (2)" },
  };
  ExpectErrors(cases, sizeof cases / sizeof cases[0]);

  // The accepted way to write a negative value. After "*" it needs the parentheses, as 3*0-2 would
  // be -2.
  const ValueCase values[] = { { "0-7", -7 }, { "3*(0-2)", -6 } };
  ExpectValues(values, sizeof values / sizeof values[0]);
}

TEST(plExprParserHelperErrors, MessageNamesTokensAndPosition)
{
  // The digit at the end of each name is the reported position.
  const std::string operand = kExpectOperand;
  const std::string end0 = "syntax error, unexpected $end, " + operand + " (0)";
  const std::string end1 = "syntax error, unexpected $end, " + operand + " (1)";
  const std::string end2 = "syntax error, unexpected $end, " + operand + " (2)";
  const std::string end3 = "syntax error, unexpected $end, " + operand + " (3)";
  const std::string close1 = "syntax error, unexpected exp_CLOSEPARENT, " + operand + " (1)";
  const std::string close3 = "syntax error, unexpected exp_CLOSEPARENT, " + operand + " (3)";
  const std::string times3 = "syntax error, unexpected exp_TIMES, " + operand + " (3)";
  const std::string divide3 = "syntax error, unexpected exp_DIVIDE, " + operand + " (3)";
  const std::string mod1 = "syntax error, unexpected exp_MOD, " + operand + " (1)";
  const std::string left5 = "syntax error, unexpected exp_SHIFTLEFT, " + operand + " (5)";
  const std::string or1 = "syntax error, unexpected exp_OR, " + operand + " (1)";
  const std::string and1 = "syntax error, unexpected exp_AND, " + operand + " (1)";
  const std::string xor1 = "syntax error, unexpected exp_XOR, " + operand + " (1)";
  // What is expected depends on the place: an operand after an operator or "(", $end after a
  // complete outer expression, and exp_CLOSEPARENT or exp_OR after a complete one inside
  // parentheses. Doubled signs such as "||" are two tokens: the first already fails at position 1,
  // having no left operand.
  const ErrorCase cases[] = {
    { "", end0.c_str() },
    { "   ", "syntax error, unexpected $end, expecting exp_OPENPARENT or exp_NUMBER (3)" },
    { "1+", end2.c_str() },
    { "1*", end2.c_str() },
    { "1|", end2.c_str() },
    { "1<<", end3.c_str() },
    { "(", end1.c_str() },
    { ")", close1.c_str() },
    { "1+)", close3.c_str() },
    { "1**", times3.c_str() },
    { "1//", divide3.c_str() },
    { "%1", mod1.c_str() },
    { "1<<<<", left5.c_str() },
    { "||", or1.c_str() },
    { "&&", and1.c_str() },
    { "^^", xor1.c_str() },
    { "1 2", "syntax error, unexpected exp_NUMBER, expecting $end (3)" },
    { "2 3 4", "syntax error, unexpected exp_NUMBER, expecting $end (4)" },
    { "1)", "syntax error, unexpected exp_CLOSEPARENT, expecting $end (2)" },
    { "(1)(2)", "syntax error, unexpected exp_OPENPARENT, expecting $end (4)" },
    { "2*(3", "syntax error, unexpected $end, expecting exp_CLOSEPARENT or exp_OR (4)" },
    { "((1)", "syntax error, unexpected $end, expecting exp_CLOSEPARENT or exp_OR (4)" },
    { "(1 2", "syntax error, unexpected exp_NUMBER, expecting exp_CLOSEPARENT or exp_OR (4)" },
  };
  ExpectErrors(cases, sizeof cases / sizeof cases[0]);
}

TEST(plExprParserHelperErrors, StackHolds196NestedParentheses)
{
  // 196 is the deepest nesting that succeeds; 195 and 1 guard against a limit that is off by one
  // or tied to something else.
  for (int depth : { 1, 195, 196 }) {
    plExprParserHelper helper;
    EXPECT_EQ(helper.ParseString(Nested(depth).c_str(), 0), 1) << depth << helper.GetError();
    EXPECT_EQ(helper.GetResult(), 7);
  }
  // The positions show where the stack runs out. At depth 197 it is the first ")": 197 + 1 + 1 =
  // 199. At depth 198 the byte after the 7 has been read, giving 200. At depth 10000 parsing stops
  // at the 199th "(", long before the 7. A change in stack size or in how far the scanner reads
  // ahead moves these numbers.
  struct
  {
    int Depth;
    const char* Error;
  } const deep[] = {
    { 197, "parser stack overflow (199)" },
    { 198, "parser stack overflow (200)" },
    { 10000, "parser stack overflow (199)" },
  };
  for (auto const& c : deep) {
    plExprParserHelper helper;
    EXPECT_EQ(helper.ParseString(Nested(c.Depth).c_str(), 0), 0) << c.Depth;
    EXPECT_STREQ(helper.GetError(), c.Error) << c.Depth;
  }
}

TEST(plExprParserHelperState, ResultAndErrorAcrossEvaluations)
{
  // The steps below build on each other, so their order matters. A new helper starts with result 0
  // and an empty error.
  plExprParserHelper helper;
  EXPECT_EQ(helper.GetResult(), 0);
  EXPECT_STREQ(helper.GetError(), "");

  EXPECT_EQ(helper.ParseString("6*7", 0), 1);
  EXPECT_EQ(helper.GetResult(), 42);

  // A null expression fails at once and changes nothing.
  EXPECT_EQ(helper.ParseString(nullptr, 0), 0);
  EXPECT_EQ(helper.GetResult(), 42);
  EXPECT_STREQ(helper.GetError(), "");

  EXPECT_EQ(helper.ParseString("1+", 0), 0);
  // Copied into a string so that the later comparison is with the text as it stood at the failure,
  // whatever the returned pointer shows afterwards.
  std::string const error = helper.GetError();
  EXPECT_FALSE(error.empty());

  // A later success keeps the error text of the last failure.
  EXPECT_EQ(helper.ParseString("2+3", 0), 1);
  EXPECT_EQ(helper.GetResult(), 5);
  // Success must therefore be judged by the return value; a text in GetError may belong to an
  // earlier call.
  EXPECT_EQ(helper.GetError(), error);
}

TEST(plExprParserHelperState, VerboseWritesNothing)
{
  // Capturing starts before the helper exists, so output from its construction would be noticed
  // too. The second argument of 1 asks for verbose mode, tried here on a syntax error, a stack
  // overflow (300 levels against the limit of 196), a division by zero and a success.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  plExprParserHelper helper;
  EXPECT_EQ(helper.ParseString("1+", 1), 0);
  EXPECT_EQ(helper.ParseString(Nested(300).c_str(), 1), 0);
  EXPECT_EQ(helper.ParseString("1/0", 1), 0);
  EXPECT_EQ(helper.ParseString("1+1", 1), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(plExprParserHelperState, LexInputHandsOutOneByteAtATime)
{
  plExprParserHelper helper;
  // The parse stops after ")": "56" is still to be delivered.
  ASSERT_EQ(helper.ParseString(")56", 0), 0);
  // The filler shows how much is written: after a call with room for four bytes, buf[1] must still
  // be 'x'.
  char buf[4] = { 'x', 'x', 'x', 'x' };
  EXPECT_EQ(helper.LexInput(buf, 4), 1);
  EXPECT_EQ(buf[0], '5');
  EXPECT_EQ(buf[1], 'x');
  // With no room, nothing is delivered and nothing is lost: the next call still hands out '6'.
  EXPECT_EQ(helper.LexInput(buf, 0), 0);
  EXPECT_EQ(helper.LexInput(buf, 4), 1);
  EXPECT_EQ(buf[0], '6');
  // Everything was delivered: the end is reported with a line feed in the buffer.
  EXPECT_EQ(helper.LexInput(buf, 4), 0);
  EXPECT_EQ(buf[0], '\n');
  // Asking again after the end is allowed and keeps returning 0.
  EXPECT_EQ(helper.LexInput(buf, 4), 0);
}
