// Parsed form of one script: the list of command calls with their arguments and the places
// they came from. A plListFile owns its calls; the interned file paths live to process end.
#ifndef plListFileCache_h
#define plListFileCache_h

#include <iosfwd>
#include <string>
#include <vector>

class plCommand;
class plMakefile;

// Where a call stands: the command name, the script and the line of the call.
struct plListFileContext
{
  std::string Name;
  std::string FilePath;
  long long Line = 0;
};

std::ostream& operator<<(std::ostream&, plListFileContext const&);

struct plListFileArgument
{
  plListFileArgument();
  plListFileArgument(std::string value, bool quoted, const char* file, long long line);

  // Compares Value and Quoted only: where an argument came from does not
  // change what it means.
  bool operator==(plListFileArgument const&) const;
  bool operator!=(plListFileArgument const& r) const { return !(*this == r); }

  // What expanding the text takes, worked out once when the argument is made from its text:
  // a parsed call may run many times.  Whoever rewrites the text (a macro call writing its
  // values into its body) works it out again.
  enum class Expansion : unsigned char
  {
    General,   // anything; the expander looks at the text itself (an argument made empty too)
    Word,      // no reference or escape: one argument, the text as it stands
    Literal,   // no reference or escape, but an unquoted text to split as a list (";", empty)
    References // ${NAME} references in plain text only (plCommandArgumentParserHelper)
  };

  std::string Value;
  bool Quoted = false;
  Expansion Form = Expansion::General;
  const char* FilePath = ""; // interned by plListFile::InternPath
  long long Line = 0;
};

struct plListFileFunction : public plListFileContext
{
  std::vector<plListFileArgument> Arguments;

  // The command the name stood for when the call last ran, kept by the command table that
  // answered (plon::GetCommand) with the table's generation then: a loop body runs the same
  // parsed calls round after round, and the table changes rarely.
  mutable plCommand* Command = nullptr;
  mutable unsigned long long CommandGeneration = 0;
};

// The stack of calls that led to a message, innermost first.
class plListFileBacktrace : public std::vector<plListFileContext>
{
};

struct plListFile
{
  long long ModifiedTime = 0;
  std::vector<plListFileFunction> Functions;

  // Reads and parses the script at `path`; false for a missing file (no
  // message) or after the first syntax error (reported through
  // plSystemTools::Error). `mf` is used only for a top-level script: it gets
  // the implicit policy version, and the script an implicit project call.
  bool ParseFile(const char* path, bool topLevel, plMakefile* mf);

  // A stable pointer, one per distinct path, valid to process end.
  static const char* InternPath(const std::string& path);

  // --- parsing of text already in memory (tests, fuzzing); `path` names
  // the text in messages. Same result rules as ParseFile without the
  // top-level additions.
  bool ParseString(const char* text, const char* path, plMakefile* mf);
};

#endif
