#include "plExprQuickEvaluator.h"

#include "plExprArithmetic.h"

namespace {

// Nesting deeper than this is left to the parser, whose stack has a fixed room.
int const MaxDepth = 50;

// No binary operator: below every level, so it ends every operand.
int const NotAnOperator = -1;

} // namespace

bool plExprQuickEvaluator::Evaluate(const char* text, int32_t& value)
{
  plExprQuickEvaluator e(text);
  e.Advance();
  int32_t result = 0;
  if (!e.Operand(0, result) || e.Current != End) {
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
    // Wider than the values, so that a number too large for them is seen before it wraps.
    int64_t v = 0;
    while (*this->Next >= '0' && *this->Next <= '9') {
      v = v * 10 + (*this->Next - '0');
      if (v > INT32_MAX) {
        this->Current = Other;
        return;
      }
      ++this->Next;
    }
    this->NumberValue = static_cast<int32_t>(v);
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

int plExprQuickEvaluator::LevelOf(Token op)
{
  // Loosest first, as the grammar orders them.
  switch (op) {
    case Or:
      return 0;
    case Xor:
      return 1;
    case And:
      return 2;
    case ShiftLeft:
    case ShiftRight:
      return 3;
    case Plus:
    case Minus:
      return 4;
    case Times:
    case Divide:
    case Modulo:
      return 5;
    default:
      return NotAnOperator;
  }
}

bool plExprQuickEvaluator::Operand(int minLevel, int32_t& value)
{
  // Precedence climbing: one step per operator, whatever the number of levels between them.
  if (!this->Factor(value)) {
    return false;
  }
  for (;;) {
    Token const op = this->Current;
    int const level = LevelOf(op);
    if (level < minLevel) {
      return true;
    }
    this->Advance();
    int32_t right = 0;
    // Only tighter operators join the right side, so equal ones associate to the left.
    if (!this->Operand(level + 1, right) || !this->Apply(op, value, right)) {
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
  if (!this->Operand(0, value) || this->Current != Close) {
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
      if (right == 0) {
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
