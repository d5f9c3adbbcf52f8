// plExprQuickEvaluator: evaluates the common math(EXPR) texts (numbers, the binary operators,
// parentheses and blanks) without the scanner and parser, which cost more than such an
// expression.  It gives up on everything else, every error included, so that the parser,
// which then runs, alone decides what is wrong and how it is reported.
#ifndef plExprQuickEvaluator_h
#define plExprQuickEvaluator_h

#include <cstdint>

class plExprQuickEvaluator
{
public:
  // True with the value when the text is such a well-formed expression that evaluates
  // without error.
  static bool Evaluate(const char* text, int32_t& value);

private:
  enum Token
  {
    Number,
    Plus,
    Minus,
    Times,
    Divide,
    Modulo,
    ShiftLeft,
    ShiftRight,
    Or,
    And,
    Xor,
    Open,
    Close,
    End,
    Other
  };

  explicit plExprQuickEvaluator(const char* text)
    : Next(text)
  {
  }

  void Advance();
  // The precedence level of a binary operator, 0 for the loosest; below 0 for any other token.
  static int LevelOf(Token op);
  // An operand followed by the operators of at least `minLevel` and their operands.
  bool Operand(int minLevel, int32_t& value);
  bool Factor(int32_t& value);
  bool Apply(Token op, int32_t& value, int32_t right) const;

  const char* Next;
  Token Current = Other;
  int32_t NumberValue = 0;
  int Depth = 0;
};

#endif
