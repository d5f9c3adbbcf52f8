// The built-in pattern tables of the build step: which lines of a build's output are errors
// and warnings, which look like them but are not, and where a message names its source file
// and line.  Static data; each list ends with a null entry.
#ifndef plPruvoBuildPatterns_h
#define plPruvoBuildPatterns_h

#include <string>

struct plPruvoBuildFileLineRow
{
  const char* Pattern;
  int FileIndex;
  int LineIndex;
};

extern const char* const plPruvoErrorMatches[];
extern const char* const plPruvoErrorExceptions[];
extern const char* const plPruvoWarningMatches[];
extern const char* const plPruvoWarningExceptions[];
extern const plPruvoBuildFileLineRow plPruvoWarningErrorFileLine[];

// The longest run of plain characters that every match of the pattern must contain, so that a
// line without it is passed over before the expression is tried; empty when none is known.
std::string plPruvoBuildRequiredLiteral(const std::string& pattern);

#endif
