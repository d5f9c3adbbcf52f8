// The fixed text the build-log scanner looks for before it tries a pattern: what it takes from
// the pattern forms, and that it never passes over a line that a built-in pattern matches.
#include "Pruvo/plPruvoBuildPatterns.h"
#include "hosys/RegularExpression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(plPruvoBuildRequiredLiteral, PatternForms)
{
  struct Case
  {
    const char* Pattern;
    const char* Literal;
  };
  static const Case cases[] = {
    { "abc", "abc" },
    { "^Error: ", "Error: " },
    { "ab*cd", "cd" }, // b is optional, so a alone is a run of one
    { "abc?", "ab" },
    { "ab+cd", "ab" }, // b may repeat: "ab" and "cd" need not touch
    { "a.bc", "bc" },
    { "x\\.y\\*z*", "x.y*" },            // escapes are plain characters; z is optional
    { "(abc)def", "def" },               // a group is skipped, with what is inside
    { "(ab|cd)ef", "ef" },               // an alternation inside a group does not count
    { "ab|cdef", "" },                   // one at the top level leaves nothing required
    { "([^\\)]+)\\) : err", ") : err" }, // ")" inside a set does not close the group
    { "[]x]yz", "yz" },                  // "]" first in a set is a member
    { "\\(([0-9]+)\\): remark", "): remark" },
    { "(unclosed", "" },
    { "[unclosed", "" },
    { "", "" },
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plPruvoBuildRequiredLiteral(c.Pattern), c.Literal) << c.Pattern;
  }
}

// Lines of the forms the built-in tables are written for; every line that a pattern matches
// must hold that pattern's literal, or the scanner would lose it.
TEST(plPruvoBuildRequiredLiteral, NeverHidesAMatchOfTheTables)
{
  static const char* const lines[] = {
    "Bus error",
    "Segmentation fault",
    "x.c: Permission denied",
    "/src/a.c:3:5: error: 'x' undeclared",
    "a.c: error 42 :",
    "Error 3: bad",
    "Fatal thing",
    "Error: x",
    "\"a.c\", line 3: e",
    "cc-1 CC: ERROR File = a.c, Line = 4",
    "ld foo: ERROR bar:",
    "a.c : fatal error x",
    "a.c:(.text+0x5): undefined reference to `missing'",
    "a.c(12) : error C2065",
    "collect2: ld returned 1 exit status",
    "collect2: error: ld returned 1 exit status",
    "make: *** No rule to make target `all'.  Stop",
    "x: Unrecognized option `-q'",
    "\"a.c\", line 3.4: 1506-001 (S) bad",
    "make[2]: *** [sub/app] Error 1",
    "make: *** [Makefile:73: all] Error 2",
    "Makefile:12: *** missing separator.  Stop.",
    "a.c: No such file or directory",
    "a.c:1:2: warning: unused variable 'y' [-Wunused-variable]",
    "a.c:1:5: note: declared here",
    "a.c: In instantiation of x: required from here",
    "a.c: (Warning) x",
    "x:\tWhere: y",
    "------ Build started: Project: x ------",
    "a.c: warning 12:",
    "Warning 12: x",
    "Warnung x",
    "a.c : warning x",
    "cxx: Warning: x",
    "ranlib: file: libx.a(y.o) has no symbols",
    "a.c(12): remark #123 x",
    "\"a.c\", line 3: remark(12): x",
    "cc-12 CC: REMARK File = a.c, Line = 3",
    "Plon Warning (dev) at x:",
    "/usr/X/X11/Xlib.h:12: warning: ANSI C++ forbids declaration",
    "warning:  Clock skew detected.  Your build may be incomplete.",
    "warning LNK4089: all references to x discarded by /OPT:REF",
    "cc: warning 422: Unknown option \"+b\" ignored",
    "[ 50%] Building C object sub/PlonFiles/t.dir/a.c.o",
  };
  std::vector<const char*> patterns;
  for (const char* const* table : { plPruvoErrorMatches,
                                    plPruvoErrorExceptions,
                                    plPruvoWarningMatches,
                                    plPruvoWarningExceptions }) {
    for (; *table; ++table) {
      patterns.push_back(*table);
    }
  }
  EXPECT_EQ(patterns.size(), 53u + 10u + 20u + 16u);
  size_t matches = 0;
  for (const char* p : patterns) {
    plsys::RegularExpression re(p);
    std::string literal = plPruvoBuildRequiredLiteral(p);
    for (const char* line : lines) {
      if (re.find(line)) {
        ++matches;
        EXPECT_NE(std::string(line).find(literal), std::string::npos)
          << "pattern [" << p << "] literal [" << literal << "] line [" << line << "]";
      }
    }
  }
  // The lines reach a good part of the tables, so the check above has something to check.
  EXPECT_GT(matches, 60u);
}

} // namespace
