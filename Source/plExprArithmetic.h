// plExprArithmetic: the operators of math(EXPR) on signed 32-bit values, shared by the
// expression parser and its fast path so that both compute alike.  Sums, differences,
// products, left shifts and quotients wrap; shift counts use their low five bits; a right
// shift keeps the sign.  Division and remainder expect a divisor the caller has checked for 0.
#ifndef plExprArithmetic_h
#define plExprArithmetic_h

#include <cstdint>
#include <cstring>

class plExprArithmetic
{
public:
  static int32_t ShiftLeft(int32_t a, int32_t b) { return Value(Bits(a) << (Bits(b) & 31u)); }
  static int32_t ShiftRight(int32_t a, int32_t b)
  {
    uint32_t const n = Bits(b) & 31u;
    uint32_t const u = Bits(a);
    return Value(a < 0 ? ~(~u >> n) : u >> n);
  }
  static int32_t Add(int32_t a, int32_t b) { return Value(Bits(a) + Bits(b)); }
  static int32_t Subtract(int32_t a, int32_t b) { return Value(Bits(a) - Bits(b)); }
  static int32_t Multiply(int32_t a, int32_t b) { return Value(Bits(a) * Bits(b)); }
  // b is not 0.  A quotient by -1 is the wrapped negation, so INT32_MIN / -1 gives INT32_MIN
  // instead of the hardware's division trap.
  static int32_t Divide(int32_t a, int32_t b) { return b == -1 ? Subtract(0, a) : a / b; }
  // b is not 0.  The remainder by -1 is 0, also of INT32_MIN where the hardware would trap.
  static int32_t Modulo(int32_t a, int32_t b) { return b == -1 ? 0 : a % b; }

private:
  static uint32_t Bits(int32_t v) { return static_cast<uint32_t>(v); }
  static int32_t Value(uint32_t v)
  {
    int32_t r;
    std::memcpy(&r, &v, sizeof r);
    return r;
  }
};

#endif
