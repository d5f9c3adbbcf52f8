// Comparisons of null-terminated strings that ignore the case of ASCII letters, for file searches
// and keyword tests.  Plain functions; they keep no state and own nothing.
#ifndef plsys_StringCompare_h
#define plsys_StringCompare_h

#include <cstddef>

// Zero when equal ignoring ASCII case, negative when lhs orders first, positive otherwise.
// Bytes 0x80 and above count as negative values and order before all ASCII characters.
int plsysString_strcasecmp(const char* lhs, const char* rhs);

// The same over at most n characters; n = 0 gives 0.
int plsysString_strncasecmp(const char* lhs, const char* rhs, std::size_t n);

#endif
