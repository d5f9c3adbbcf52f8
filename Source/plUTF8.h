// A strict decoder of one UTF-8 sequence, for the XML escaping of outside text and for the
// test step's output checks.  Plain function, no state.
#ifndef plUTF8_h
#define plUTF8_h

#include <cstdint>

// Decodes the character at first (first < last).  Returns the position after it and stores
// the code point in out; returns null, leaving out alone, for a byte that cannot start a
// character, a missing or wrong continuation byte, or an overlong form.  Five- and six-byte
// forms, surrogates and values above 0x10FFFF are decoded; the caller judges them.
const char* pl_utf8_decode_character(const char* first, const char* last, uint32_t& out);

#endif
