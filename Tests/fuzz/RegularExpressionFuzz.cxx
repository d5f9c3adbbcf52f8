// Fuzz target of the regular-expression engine: the input is a pattern, a NUL byte and a text.
// Compiling and searching must never crash, never run past the work budget, and report only
// match positions that lie inside the text.
#include "hosys/RegularExpression.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const char* begin = reinterpret_cast<const char*>(data);
  const char* nul = static_cast<const char*>(std::memchr(begin, 0, size));
  std::string const pattern(begin, nul ? nul : begin + size);
  std::string const text = nul ? std::string(nul + 1, begin + size) : std::string();

  plsys::RegularExpression re;
  if (!re.compile(pattern.c_str())) {
    return 0;
  }
  // The engine reads up to the first NUL of the text.
  std::size_t const length = std::strlen(text.c_str());
  if (!re.find(text)) {
    return 0;
  }
  for (int n = 0; n < 10; ++n) {
    std::string::size_type const start = re.group_start(n);
    std::string::size_type const end = re.group_end(n);
    if (start == std::string::npos) {
      if (n == 0) {
        abort();
      }
      continue;
    }
    if (start > end || end > length) {
      abort();
    }
  }
  return 0;
}
