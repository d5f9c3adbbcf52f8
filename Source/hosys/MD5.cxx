/*
 * Computes MD5 digests piece by piece over 64-byte blocks. md5_append counts the bits, keeps an
 * incomplete block in the state and passes each full one to md5_process, which mixes it into four
 * chaining words; md5_finish sends the padding and length through the same path and writes the
 * words out. The plsysMD5 functions wrap that state in a heap context, to be used in the order
 * New, Initialize, Append as often as needed, Finalize, Delete. Words are read and written byte by
 * byte, low byte first, so the result does not depend on the machine's byte order.
 */
#include "hosys/MD5.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

typedef std::uint32_t md5_word_t;

struct md5_state_t
{
  md5_word_t count[2]; // message length in bits, low word first
  md5_word_t abcd[4];  // chaining values
  // The unfinished block. Its fill level is not stored but derived from count.
  unsigned char buf[64];
};

const md5_word_t md5_T[64] = {
  0xd76aa478u, 0xe8c7b756u, 0x242070dbu, 0xc1bdceeeu, 0xf57c0fafu, 0x4787c62au, 0xa8304613u,
  0xfd469501u, 0x698098d8u, 0x8b44f7afu, 0xffff5bb1u, 0x895cd7beu, 0x6b901122u, 0xfd987193u,
  0xa679438eu, 0x49b40821u, 0xf61e2562u, 0xc040b340u, 0x265e5a51u, 0xe9b6c7aau, 0xd62f105du,
  0x02441453u, 0xd8a1e681u, 0xe7d3fbc8u, 0x21e1cde6u, 0xc33707d6u, 0xf4d50d87u, 0x455a14edu,
  0xa9e3e905u, 0xfcefa3f8u, 0x676f02d9u, 0x8d2a4c8au, 0xfffa3942u, 0x8771f681u, 0x6d9d6122u,
  0xfde5380cu, 0xa4beea44u, 0x4bdecfa9u, 0xf6bb4b60u, 0xbebfbc70u, 0x289b7ec6u, 0xeaa127fau,
  0xd4ef3085u, 0x04881d05u, 0xd9d4d039u, 0xe6db99e5u, 0x1fa27cf8u, 0xc4ac5665u, 0xf4292244u,
  0x432aff97u, 0xab9423a7u, 0xfc93a039u, 0x655b59c3u, 0x8f0ccc92u, 0xffeff47du, 0x85845dd1u,
  0x6fa87e4fu, 0xfe2ce6e0u, 0xa3014314u, 0x4e0811a1u, 0xf7537e82u, 0xbd3af235u, 0x2ad7d2bbu,
  0xeb86d391u,
};

// Per-round rotation amounts and the message-word order of each round.
const int md5_S[4][4] = { { 7, 12, 17, 22 },
                          { 5, 9, 14, 20 },
                          { 4, 11, 16, 23 },
                          { 6, 10, 15, 21 } };

// n must be 1 to 31, since a shift by 32 is undefined; the amounts in md5_S run from 4 to 23.
inline md5_word_t md5_rotate(md5_word_t x, int n)
{
  return (x << n) | (x >> (32 - n));
}

// Reads exactly 64 bytes from data, which need no alignment.
void md5_process(md5_state_t* pms, const unsigned char* data)
{
  md5_word_t X[16];
  for (int i = 0; i < 16; ++i) {
    const unsigned char* p = data + 4 * i;
    // The bytes 01 02 03 04 give 0x04030201. Widening each byte to an unsigned word first keeps
    // the shift by 24 out of an int's sign bit.
    X[i] = md5_word_t(p[0]) | (md5_word_t(p[1]) << 8) | (md5_word_t(p[2]) << 16) |
      (md5_word_t(p[3]) << 24);
  }

  md5_word_t a = pms->abcd[0], b = pms->abcd[1], c = pms->abcd[2], d = pms->abcd[3];
  for (int i = 0; i < 64; ++i) {
    int round = i / 16;
    md5_word_t f;
    int k;
    switch (round) {
      case 0:
        f = (b & c) | (~b & d);
        k = i;
        break;
      case 1:
        f = (b & d) | (c & ~d);
        // Steps 16, 17 and 18 take the words 1, 6 and 11; each round visits all sixteen words once
        // in its own order.
        k = (1 + 5 * i) % 16;
        break;
      case 2:
        f = b ^ c ^ d;
        k = (5 + 3 * i) % 16;
        break;
      default:
        f = c ^ (b | ~d);
        k = (7 * i) % 16;
        break;
    }
    // Must be computed before the four variables change places, as it needs the old a and b.
    md5_word_t t = b + md5_rotate(a + f + X[k] + md5_T[i], md5_S[round][i % 4]);
    a = d;
    d = c;
    c = b;
    b = t;
  }
  // Adds the block's result to the earlier chaining values, so each digest depends on all the
  // blocks before.
  pms->abcd[0] += a;
  pms->abcd[1] += b;
  pms->abcd[2] += c;
  pms->abcd[3] += d;
}

void md5_init(md5_state_t* pms)
{
  pms->count[0] = pms->count[1] = 0;
  pms->abcd[0] = 0x67452301u;
  pms->abcd[1] = 0xefcdab89u;
  pms->abcd[2] = 0x98badcfeu;
  pms->abcd[3] = 0x10325476u;
}

void md5_append(md5_state_t* pms, const unsigned char* data, int nbytes)
{
  if (nbytes <= 0) {
    return;
  }
  const unsigned char* p = data;
  std::size_t left = static_cast<std::size_t>(nbytes);
  // Bytes waiting in buf: after 70 bytes the count is 560 bits, and 70 & 63 gives 6.
  std::size_t offset = (pms->count[0] >> 3) & 63;
  md5_word_t nbits = static_cast<md5_word_t>(nbytes) << 3;

  // The top three bits of the byte count, which the shift by 3 pushes out of nbits.
  pms->count[1] += static_cast<md5_word_t>(nbytes) >> 29;
  pms->count[0] += nbits;
  // An unsigned sum smaller than what was added has wrapped, so one is carried into the high word.
  if (pms->count[0] < nbits) {
    pms->count[1]++;
  }

  // Tops up the waiting block first: with 60 bytes held and 10 given, 4 complete it and 6 remain.
  // If it is still not full, nothing is processed yet.
  if (offset) {
    std::size_t copy = offset + left > 64 ? 64 - offset : left;
    std::memcpy(pms->buf + offset, p, copy);
    if (offset + copy < 64) {
      return;
    }
    p += copy;
    left -= copy;
    md5_process(pms, pms->buf);
  }
  for (; left >= 64; p += 64, left -= 64) {
    md5_process(pms, p);
  }
  // Fewer than 64 bytes are left and buf holds nothing pending, so they go to its start.
  if (left) {
    std::memcpy(pms->buf, p, left);
  }
}

void md5_finish(md5_state_t* pms, unsigned char digest[16])
{
  static const unsigned char pad[64] = { 0x80 };
  unsigned char data[8];
  // The length must be saved before padding, because md5_append counts the padding too. After 3
  // bytes the padding is 53, reaching 56; after 56 bytes it is 64, reaching 120, and the length
  // then fills the block to 128.
  for (int i = 0; i < 8; ++i) {
    data[i] = static_cast<unsigned char>(pms->count[i >> 2] >> ((i & 3) << 3));
  }
  // Pad to 56 bytes mod 64, then the length saved above completes the last block.
  md5_append(pms, pad, static_cast<int>(((55 - (pms->count[0] >> 3)) & 63) + 1));
  md5_append(pms, data, 8);
  for (int i = 0; i < 16; ++i) {
    digest[i] = static_cast<unsigned char>(pms->abcd[i >> 2] >> ((i & 3) << 3));
  }
}

} // namespace

struct plsysMD5_s
{
  md5_state_t md5_state;
};

plsysMD5* plsysMD5_New()
{
  // The memory is not cleared, so the counters and chaining words are indeterminate until
  // plsysMD5_Initialize.
  return static_cast<plsysMD5*>(std::malloc(sizeof(plsysMD5)));
}

void plsysMD5_Delete(plsysMD5* md5)
{
  std::free(md5);
}

void plsysMD5_Initialize(plsysMD5* md5)
{
  md5_init(&md5->md5_state);
}

void plsysMD5_Append(plsysMD5* md5, unsigned char const* data, int length)
{
  if (length < 0) {
    std::size_t n = std::strlen(reinterpret_cast<char const*>(data));
    // Text longer than an int can count goes in int-sized pieces.
    while (n > 0) {
      // Text of three times 0x40000000 bytes goes in three equal pieces, each within the range of
      // an int.
      int piece = n > 0x40000000u ? 0x40000000 : static_cast<int>(n);
      md5_append(&md5->md5_state, data, piece);
      data += piece;
      n -= static_cast<std::size_t>(piece);
    }
    return;
  }
  md5_append(&md5->md5_state, data, length);
}

// The padding has then been counted and mixed into the state, which is why it cannot simply be
// appended to afterwards.
void plsysMD5_Finalize(plsysMD5* md5, unsigned char digest[16])
{
  md5_finish(&md5->md5_state, digest);
}

void plsysMD5_FinalizeHex(plsysMD5* md5, char buffer[32])
{
  unsigned char digest[16];
  plsysMD5_Finalize(md5, digest);
  plsysMD5_DigestToHex(digest, buffer);
}

void plsysMD5_DigestToHex(unsigned char const digest[16], char buffer[32])
{
  static char const hexdigits[] = "0123456789abcdef";
  for (int i = 0; i < 16; ++i) {
    // The byte 0xa7 becomes `a` then `7`; the last write is at index 31.
    buffer[2 * i] = hexdigits[(digest[i] >> 4) & 0xf];
    buffer[2 * i + 1] = hexdigits[digest[i] & 0xf];
  }
}
