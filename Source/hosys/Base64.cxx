#include "hosys/Base64.h"

#include <cstring>

namespace {

const unsigned char hosysBase64EncodeTable[65] =
  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct DecodeTable
{
  unsigned char Values[256];
  DecodeTable()
  {
    std::memset(this->Values, 0xFF, sizeof(this->Values));
    for (unsigned char i = 0; i < 64; ++i) {
      this->Values[hosysBase64EncodeTable[i]] = i;
    }
    this->Values['='] = 0;
  }
};
const DecodeTable hosysBase64DecodeTable;

inline unsigned char hosysBase64EncodeChar(unsigned char c)
{
  return hosysBase64EncodeTable[c];
}

inline unsigned char hosysBase64DecodeChar(unsigned char c)
{
  return hosysBase64DecodeTable.Values[c];
}

// Decodes a group into a scratch buffer and copies at most room of its real bytes.
size_t DecodeGroupInto(const unsigned char* src, unsigned char* dest, size_t room, int& result)
{
  unsigned char scratch[3];
  result = plsysBase64_Decode3(src, scratch);
  size_t n = static_cast<size_t>(result) < room ? static_cast<size_t>(result) : room;
  std::memcpy(dest, scratch, n);
  return n;
}

// True when four characters of a null-terminated source are there to be read.
bool GroupAvailable(const unsigned char* p)
{
  return p[0] && p[1] && p[2] && p[3];
}

} // namespace

void plsysBase64_Encode3(const unsigned char* src, unsigned char* dest)
{
  dest[0] = hosysBase64EncodeChar((src[0] >> 2) & 0x3F);
  dest[1] = hosysBase64EncodeChar(((src[0] << 4) & 0x30) | ((src[1] >> 4) & 0x0F));
  dest[2] = hosysBase64EncodeChar(((src[1] << 2) & 0x3C) | ((src[2] >> 6) & 0x03));
  dest[3] = hosysBase64EncodeChar(src[2] & 0x3F);
}

void plsysBase64_Encode2(const unsigned char* src, unsigned char* dest)
{
  dest[0] = hosysBase64EncodeChar((src[0] >> 2) & 0x3F);
  dest[1] = hosysBase64EncodeChar(((src[0] << 4) & 0x30) | ((src[1] >> 4) & 0x0F));
  dest[2] = hosysBase64EncodeChar((src[1] << 2) & 0x3C);
  dest[3] = '=';
}

void plsysBase64_Encode1(const unsigned char* src, unsigned char* dest)
{
  dest[0] = hosysBase64EncodeChar((src[0] >> 2) & 0x3F);
  dest[1] = hosysBase64EncodeChar((src[0] << 4) & 0x30);
  dest[2] = '=';
  dest[3] = '=';
}

size_t plsysBase64_Encode(const unsigned char* input,
                          size_t length,
                          unsigned char* output,
                          int mark)
{
  const unsigned char* ptr = input;
  const unsigned char* end = input + length;
  unsigned char* optr = output;
  for (; end - ptr >= 3; ptr += 3, optr += 4) {
    plsysBase64_Encode3(ptr, optr);
  }
  if (end - ptr == 2) {
    plsysBase64_Encode2(ptr, optr);
    optr += 4;
  } else if (end - ptr == 1) {
    plsysBase64_Encode1(ptr, optr);
    optr += 4;
  } else if (mark) {
    std::memcpy(optr, "====", 4);
    optr += 4;
  }
  return static_cast<size_t>(optr - output);
}

int plsysBase64_Decode3(const unsigned char* src, unsigned char* dest)
{
  unsigned char d0 = hosysBase64DecodeChar(src[0]);
  unsigned char d1 = hosysBase64DecodeChar(src[1]);
  unsigned char d2 = hosysBase64DecodeChar(src[2]);
  unsigned char d3 = hosysBase64DecodeChar(src[3]);
  if (d0 == 0xFF || d1 == 0xFF || d2 == 0xFF || d3 == 0xFF) {
    return 0;
  }
  dest[0] = static_cast<unsigned char>((d0 << 2) | ((d1 >> 4) & 0x03));
  dest[1] = static_cast<unsigned char>(((d1 << 4) & 0xF0) | ((d2 >> 2) & 0x0F));
  dest[2] = static_cast<unsigned char>(((d2 << 6) & 0xC0) | (d3 & 0x3F));
  if (src[2] == '=') {
    return 1;
  }
  if (src[3] == '=') {
    return 2;
  }
  return 3;
}

size_t plsysBase64_Decode(const unsigned char* input,
                          size_t length,
                          unsigned char* output,
                          size_t max_input_length)
{
  const unsigned char* ptr = input;
  unsigned char* optr = output;
  // The wanted length bounds the output, so 0 wants nothing; only with a maximum does a
  // wanted length of 0 leave the maximum alone to bound it.
  size_t room = (length || !max_input_length) ? length : static_cast<size_t>(-1);
  int result = 3;
  if (max_input_length) {
    const unsigned char* end = input + max_input_length;
    while (result == 3 && room > 0 && end - ptr >= 4) {
      size_t n = DecodeGroupInto(ptr, optr, room, result);
      optr += n;
      room -= n;
      ptr += 4;
    }
    return static_cast<size_t>(optr - output);
  }
  while (result == 3 && room > 0 && GroupAvailable(ptr)) {
    size_t n = DecodeGroupInto(ptr, optr, room, result);
    optr += n;
    room -= n;
    ptr += 4;
  }
  return static_cast<size_t>(optr - output);
}
