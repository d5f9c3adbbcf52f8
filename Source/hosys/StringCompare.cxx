#include "hosys/StringCompare.h"

namespace {

// Built at compile time so that no locale can change the mapping.
struct LowerTable
{
  unsigned char map[256];
  constexpr LowerTable()
    : map()
  {
    for (int i = 0; i < 256; ++i) {
      map[i] = static_cast<unsigned char>((i >= 'A' && i <= 'Z') ? i - 'A' + 'a' : i);
    }
  }
};

constexpr LowerTable hosysString_strcasecmp_tolower;

// The mapped byte read as a signed 8-bit number, spelled out instead of relying on the
// implementation's char conversion.
inline int MappedValue(const char* p)
{
  int v = hosysString_strcasecmp_tolower.map[static_cast<unsigned char>(*p)];
  return v < 128 ? v : v - 256;
}

} // namespace

int plsysString_strcasecmp(const char* lhs, const char* rhs)
{
  for (;; ++lhs, ++rhs) {
    int result = MappedValue(lhs) - MappedValue(rhs);
    if (result != 0 || *lhs == '\0') {
      return result;
    }
  }
}

int plsysString_strncasecmp(const char* lhs, const char* rhs, std::size_t n)
{
  for (; n != 0; --n, ++lhs, ++rhs) {
    int result = MappedValue(lhs) - MappedValue(rhs);
    if (result != 0 || *lhs == '\0') {
      return result;
    }
  }
  return 0;
}
