// plRegexCache: the compiled forms of the patterns a run has matched, so that a loop testing
// one pattern compiles it once.  Callers get a copy to match with: a copy keeps its own match
// state, so a nested match of the same pattern (a watch running script code) cannot disturb
// it.
#ifndef plRegexCache_h
#define plRegexCache_h

#include "hosys/RegularExpression.h"

#include <string>

class plRegexCache
{
public:
  // `re` becomes the compiled pattern; false, as compile answers, when it does not compile
  // (such a pattern is not kept, so its diagnostic comes at every try).
  static bool Compile(const std::string& pattern, plsys::RegularExpression& re);
};

#endif
