/*
 * Decodes one UTF-8 sequence: the lead byte's count of leading ones gives the length, and each
 * continuation byte then adds six bits to the value.
 */
#include "plUTF8.h"

namespace {

// Leading one bits of a byte: 0 ASCII, 1 continuation, 2 to 6 lead bytes, 7 and 8 invalid.
unsigned char LeadingOnes(unsigned char c)
{
  unsigned char n = 0;
  while (n < 8 && (c & (0x80 >> n))) {
    ++n;
  }
  return n;
}

} // namespace

const char* pl_utf8_decode_character(const char* first, const char* last, uint32_t& out)
{
  static const unsigned char masks[7] = { 0, 0, 0x1F, 0x0F, 0x07, 0x03, 0x01 };
  static const uint32_t minimum[7] = { 0, 0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000 };
  unsigned char c = static_cast<unsigned char>(*first);
  unsigned char ones = LeadingOnes(c);
  if (ones == 0) {
    out = c;
    return first + 1;
  }
  if (ones == 1 || ones > 6) {
    return nullptr;
  }
  // The mask strips the length marker from the lead byte: E2 82 AC starts as 0x02, becomes 0x82,
  // then 0x20AC.
  uint32_t value = c & masks[ones];
  const char* p = first + 1;
  for (unsigned char i = 1; i < ones; ++i, ++p) {
    if (p == last) {
      return nullptr;
    }
    unsigned char cc = static_cast<unsigned char>(*p);
    if ((cc & 0xC0) != 0x80) {
      return nullptr;
    }
    value = (value << 6) | (cc & 0x3F);
  }
  // C1 81 would give 0x41, below the two-byte minimum of 0x80, so it is refused.
  if (value < minimum[ones]) {
    return nullptr;
  }
  out = value;
  return p;
}
