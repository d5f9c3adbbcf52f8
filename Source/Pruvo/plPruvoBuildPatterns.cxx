// The pattern texts are in the dialect of plsys::RegularExpression, matched anywhere in a line.
// Raw strings keep every backslash as the engine must see it.
#include "Pruvo/plPruvoBuildPatterns.h"

// A warning line can match here too: "a.c:12: warning: x" fits the entry for file, number and
// text, and it is the ": warning" entry of plPruvoErrorExceptions that sets it apart. Entries
// without "^" match in mid-line, so a short text added here can hit ordinary output. The closing
// nullptr is the one end mark, so new entries go before it.
const char* const plPruvoErrorMatches[] = {
  R"~(^[Bb]us [Ee]rror)~",
  R"~(^[Ss]egmentation [Vv]iolation)~",
  R"~(^[Ss]egmentation [Ff]ault)~",
  R"~(:.*[Pp]ermission [Dd]enied)~",
  R"~(([^ :]+):([0-9]+): ([^ \t]))~",
  R"~(([^:]+): error[ \t]*[0-9]+[ \t]*:)~",
  R"~(^Error ([0-9]+):)~",
  R"~(^Fatal)~",
  R"~(^Error: )~",
  R"~(^Error )~",
  R"~([0-9] ERROR: )~",
  R"~(^"[^"]+", line [0-9]+: [^Ww])~",
  R"~(^cc[^C]*CC: ERROR File = ([^,]+), Line = ([0-9]+))~",
  R"~(^ld([^:])*:([ \t])*ERROR([^:])*:)~",
  R"~(^ild:([ \t])*\(undefined symbol\))~",
  R"~(([^ :]+) : (error|fatal error|catastrophic error))~",
  R"~(([^:]+): (Error:|error|undefined reference|multiply defined))~",
  R"~(([^:]+)\(([^\)]+)\) : (error|fatal error|catastrophic error))~",
  R"~(^fatal error C[0-9]+:)~",
  R"~(: syntax error )~",
  R"~(^collect2: ld returned 1 exit status)~",
  R"~(ld terminated with signal)~",
  R"~(Unsatisfied symbol)~",
  R"~(^Unresolved:)~",
  R"~(Undefined symbol)~",
  R"~(^Undefined[ \t]+first referenced)~",
  R"~(^Plon Error.*:)~",
  R"~(:[ \t]cannot find)~",
  R"~(:[ \t]can't find)~",
  R"~(: \*\*\* No rule to make target \`.*\'.  Stop)~",
  R"~(: \*\*\* No targets specified and no makefile found)~",
  R"~(: Invalid loader fixup for symbol)~",
  R"~(: Invalid fixups exist)~",
  R"~(: Can't find library for)~",
  R"~(: internal link edit command failed)~",
  R"~(: Unrecognized option \`.*\')~",
  R"~(", line [0-9]+\.[0-9]+: [0-9]+-[0-9]+ \([^WI]\))~",
  R"~(ld: 0706-006 Cannot find or open library file: -l )~",
  R"~(ild: \(argument error\) can't find library argument ::)~",
  R"~(^could not be found and will not be loaded.)~",
  R"~(s:616 string too big)~",
  R"~(make: Fatal error: )~",
  R"~(ld: 0711-993 Error occurred while writing to the output file:)~",
  R"~(ld: fatal: )~",
  R"~(final link failed:)~",
  R"~(make: \*\*\*.*Error)~",
  R"~(make\[.*\]: \*\*\*.*Error)~",
  R"~(\*\*\* Error code)~",
  R"~(nternal error:)~",
  R"~(Makefile:[0-9]+: \*\*\* .*  Stop\.)~",
  R"~(: No such file or directory)~",
  R"~(: Invalid argument)~",
  R"~(^The project cannot be built\.)~",
  nullptr,
};

// Matching is case-sensitive, hence both spellings of "makefile:". The ": note" entry keeps
// "a.c:5: note: x" out of the errors, while plPruvoWarningMatches has an entry that takes the same
// line as a warning.
const char* const plPruvoErrorExceptions[] = {
  R"~(instantiated from )~",
  R"~(candidates are:)~",
  R"~(: warning)~",
  R"~(: \(Warning\))~",
  R"~(: note)~",
  R"~(makefile:)~",
  R"~(Makefile:)~",
  R"~(:[ \t]+Where:)~",
  R"~(([^ :]+):([0-9]+): Warning)~",
  R"~(------ Build started: .* ------)~",
  nullptr,
};

const char* const plPruvoWarningMatches[] = {
  R"~(([^ :]+):([0-9]+): warning:)~",
  R"~(([^ :]+):([0-9]+): note:)~",
  R"~(^cc[^C]*CC: WARNING File = ([^,]+), Line = ([0-9]+))~",
  R"~(^ld([^:])*:([ \t])*WARNING([^:])*:)~",
  R"~(([^:]+): warning ([0-9]+):)~",
  R"~(^"[^"]+", line [0-9]+: [Ww](arning|arnung))~",
  R"~(([^:]+): warning[ \t]*[0-9]+[ \t]*:)~",
  R"~(^(Warning|Warnung) ([0-9]+):)~",
  R"~(^(Warning|Warnung) )~",
  R"~(WARNING: )~",
  R"~(([^ :]+) : warning)~",
  R"~(([^:]+): warning)~",
  R"~(", line [0-9]+\.[0-9]+: [0-9]+-[0-9]+ \([WI]\))~",
  R"~(^cxx: Warning:)~",
  R"~(.*file: .* has no symbols)~",
  R"~(([^ :]+):([0-9]+): (Warning|Warnung))~",
  R"~(\([0-9]*\): remark #[0-9]*)~",
  R"~(".*", line [0-9]+: remark\([0-9]*\):)~",
  R"~(cc-[0-9]* CC: REMARK File = .*, Line = [0-9]*)~",
  R"~(^Plon Warning.*:)~",
  nullptr,
};

// Unescaped dots stand for any character, so ".OPT:REF" also fits "/OPT:REF".
const char* const plPruvoWarningExceptions[] = {
  R"~(/usr/.*/X11/Xlib\.h:[0-9]+: war.*: ANSI C\+\+ forbids declaration)~",
  R"~(/usr/.*/X11/Xutil\.h:[0-9]+: war.*: ANSI C\+\+ forbids declaration)~",
  R"~(/usr/.*/X11/XResource\.h:[0-9]+: war.*: ANSI C\+\+ forbids declaration)~",
  R"~(WARNING 84 :)~",
  R"~(WARNING 47 :)~",
  R"~(makefile:)~",
  R"~(Makefile:)~",
  R"~(warning:  Clock skew detected.  Your build may be incomplete.)~",
  R"~(/usr/openwin/include/GL/[^:]+:)~",
  R"~(bind_at_load)~",
  R"~(XrmQGetResource)~",
  R"~(IceFlush)~",
  R"~(warning LNK4089: all references to [^ \t]+ discarded by .OPT:REF)~",
  R"~(ld32: WARNING 85: definition of dataKey in)~",
  R"~(cc: warning 422: Unknown option "\+b)~",
  R"~(_with_warning_C)~",
  nullptr,
};

// FileIndex and LineIndex are group numbers: "src/a.c:12: x" fits the second row, with "src/a.c"
// as group 1 and "12" as group 2. The fourth row takes a line with a leading "3>", which the third
// cannot, as its set has no ">". The sixth pattern holds a parenthesis followed by a quote, which
// is why the raw strings need the "~" delimiter. A null Pattern ends the table.
const plPruvoBuildFileLineRow plPruvoWarningErrorFileLine[] = {
  { R"~(^Warning W[0-9]+ ([a-zA-Z.\:/0-9_+ ~-]+) ([0-9]+):)~", 1, 2 },
  { R"~(^([a-zA-Z./0-9_+ ~-]+):([0-9]+):)~", 1, 2 },
  { R"~(^([a-zA-Z.\:/0-9_+ ~-]+)\(([0-9]+)\))~", 1, 2 },
  { R"~(^[0-9]+>([a-zA-Z.\:/0-9_+ ~-]+)\(([0-9]+)\))~", 1, 2 },
  { R"~(^([a-zA-Z./0-9_+ ~-]+)\(([0-9]+)\))~", 1, 2 },
  { R"~("([a-zA-Z./0-9_+ ~-]+)", line ([0-9]+))~", 1, 2 },
  { R"~(File = ([a-zA-Z./0-9_+ ~-]+), Line = ([0-9]+))~", 1, 2 },
  { nullptr, 0, 0 },
};

// Only the top level of the pattern is read: groups and bracket sets end a run, a character
// under "*" or "?" is optional and leaves it, and an alternation there gives no literal at all.
std::string plPruvoBuildRequiredLiteral(const std::string& pattern)
{
  // For "^Error ([0-9]+):" the runs are "Error " and ":", and the six-character one is returned.
  std::string best;
  std::string run;
  auto endRun = [&best, &run]() {
    // The strict comparison keeps the earlier of two equal runs.
    if (run.size() > best.size()) {
      best = run;
    }
    run.clear();
  };
  int depth = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // Sets are skipped before groups are looked at, so the parenthesis in "[^\)]" does not change
    // depth.
    if (c == '[') {
      // A "]" right after "[" or "[^" is a member of the set.
      size_t j = i + 1;
      if (j < pattern.size() && pattern[j] == '^') {
        ++j;
      }
      if (j < pattern.size() && pattern[j] == ']') {
        ++j;
      }
      j = pattern.find(']', j);
      if (j == std::string::npos) {
        // An unclosed set cannot be read, and an empty result claims no required text.
        return std::string();
      }
      i = j;
      endRun();
      continue;
    }
    if (c == '(') {
      ++depth;
      endRun();
      continue;
    }
    if (c == ')') {
      --depth;
      continue;
    }
    // Either side may match without the other's text, so no run is required.
    if (c == '|' && depth == 0) {
      return std::string();
    }
    if (depth > 0) {
      // An escaped parenthesis inside a group must not change depth.
      if (c == '\\') {
        ++i;
      }
      continue;
    }
    if (c == '*' || c == '?') {
      // The character before is optional: it leaves the run.
      if (!run.empty()) {
        // In "ab*c" this drops "b" and leaves "a"; after a set or group the run is already empty.
        run.pop_back();
      }
      endRun();
      continue;
    }
    if (c == '+') {
      // Required once, but what follows need not be next to it.
      endRun();
      continue;
    }
    if (c == '^' || c == '$' || c == '.') {
      endRun();
      continue;
    }
    if (c == '\\') {
      // The escaped character joins the run as itself, so "\*\*\* Error code" gives "*** Error
      // code".
      if (++i >= pattern.size()) {
        return std::string();
      }
      c = pattern[i];
    }
    run += c;
  }
  // An unclosed "(" leaves depth above 0, and no run can then be relied on.
  if (depth != 0) {
    return std::string();
  }
  // A run that reaches the end of the pattern has no special character to close it.
  endRun();
  return best;
}
