#include "plExprQuickEvaluator.h"

#include "plExprArithmetic.h"

namespace {

// Nesting deeper than this is left to the parser, whose stack has a fixed room.
int const MaxDepth = 50;

// The operators of each precedence level, loosest first, as the grammar orders them.
struct LevelOps
{
  int Count;
  int Ops[3];
};
int const LevelCount = 6;

} // namespace

bool plExprQuickEvaluator::Evaluate(const char* text, int32_t& value)
{
  plExprQuickEvaluator e(text);
  e.Advance();
  int32_t result = 0;
  if (!e.Level(0, result) || e.Current != End) {
    return false;
  }
  value = result;
  return true;
}

void plExprQuickEvaluator::Advance()
{
  while (*this->Next == ' ' || *this->Next == '\t' || *this->Next == '\n' || *this->Next == '\r') {
    ++this->Next;
  }
  char const c = *this->Next;
  if (c == 0) {
    this->Current = End;
    return;
  }
  if (c >= '0' && c <= '9') {
    int32_t v = 0;
    while (*this->Next >= '0' && *this->Next <= '9') {
      int32_t const digit = *this->Next - '0';
      if (v > (INT32_MAX - digit) / 10) {
        this->Current = Other;
        return;
      }
      v = v * 10 + digit;
      ++this->Next;
    }
    this->NumberValue = v;
    this->Current = Number;
    return;
  }
  ++this->Next;
  switch (c) {
    case '+':
      this->Current = Plus;
      return;
    case '-':
      this->Current = Minus;
      return;
    case '*':
      this->Current = Times;
      return;
    case '/':
      this->Current = Divide;
      return;
    case '%':
      this->Current = Modulo;
      return;
    case '|':
      this->Current = Or;
      return;
    case '&':
      this->Current = And;
      return;
    case '^':
      this->Current = Xor;
      return;
    case '(':
      this->Current = Open;
      return;
    case ')':
      this->Current = Close;
      return;
    case '<':
    case '>':
      if (*this->Next == c) {
        ++this->Next;
        this->Current = c == '<' ? ShiftLeft : ShiftRight;
        return;
      }
      break;
    default:
      break;
  }
  this->Current = Other;
}

bool plExprQuickEvaluator::Level(int level, int32_t& value)
{
  static const LevelOps levels[LevelCount] = {
    { 1, { Or } },          { 1, { Xor } },
    { 1, { And } },         { 2, { ShiftLeft, ShiftRight } },
    { 2, { Plus, Minus } }, { 3, { Times, Divide, Modulo } },
  };
  if (level == LevelCount) {
    return this->Factor(value);
  }
  if (!this->Level(level + 1, value)) {
    return false;
  }
  LevelOps const& ops = levels[level];
  for (;;) {
    Token const op = this->Current;
    bool const here = op == ops.Ops[0] || (ops.Count > 1 && op == ops.Ops[1]) ||
      (ops.Count > 2 && op == ops.Ops[2]);
    if (!here) {
      return true;
    }
    this->Advance();
    int32_t right = 0;
    if (!this->Level(level + 1, right) || !this->Apply(op, value, right)) {
      return false;
    }
  }
}

bool plExprQuickEvaluator::Factor(int32_t& value)
{
  if (this->Current == Number) {
    value = this->NumberValue;
    this->Advance();
    return true;
  }
  if (this->Current != Open || ++this->Depth > MaxDepth) {
    return false;
  }
  this->Advance();
  if (!this->Level(0, value) || this->Current != Close) {
    return false;
  }
  --this->Depth;
  this->Advance();
  return true;
}

bool plExprQuickEvaluator::Apply(Token op, int32_t& value, int32_t right) const
{
  switch (op) {
    case Or:
      value |= right;
      return true;
    case Xor:
      value ^= right;
      return true;
    case And:
      value &= right;
      return true;
    case ShiftLeft:
      value = plExprArithmetic::ShiftLeft(value, right);
      return true;
    case ShiftRight:
      value = plExprArithmetic::ShiftRight(value, right);
      return true;
    case Plus:
      value = plExprArithmetic::Add(value, right);
      return true;
    case Minus:
      value = plExprArithmetic::Subtract(value, right);
      return true;
    case Times:
      value = plExprArithmetic::Multiply(value, right);
      return true;
    case Divide:
      // The errors are the parser's to report.
      if (right == 0 || (value == INT32_MIN && right == -1)) {
        return false;
      }
      value = plExprArithmetic::Divide(value, right);
      return true;
    case Modulo:
      if (right == 0) {
        return false;
      }
      value = plExprArithmetic::Modulo(value, right);
      return true;
    default:
      return false;
  }
}
