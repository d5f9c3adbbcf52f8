/*
 * Turns the text of a script into a list of command calls. ParseFile and ParseString each create a
 * lexer, run a short-lived plListFileParser over it and delete the lexer on every way out. The
 * parser pulls one token at a time and appends each finished call to the caller's Functions, so
 * calls read before a syntax error stay there although the result is false. Only a top-level
 * ParseFile then goes on to the implicit policy version and the implicit project call, in that
 * order.
 */
#include "plListFileCache.h"

#include "plListFileLexer.h"
#include "plMakefile.h"
#include "plSystemTools.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <unordered_set>
#include <utility>

plListFileArgument::plListFileArgument() = default;

// Stores the `file` pointer itself, not a copy of the path, so it must outlive every copy of the
// argument; null becomes the empty string.
plListFileArgument::plListFileArgument(std::string value,
                                       bool quoted,
                                       const char* file,
                                       long long line)
  : Value(std::move(value))
  , Quoted(quoted)
  , FilePath(file ? file : "")
  , Line(line)
{
  // Works on the members because `value` has already been moved from, and needs Quoted as well as
  // the text to choose the form.
  this->Form = plMakefile::ExpansionOf(this->Value, this->Quoted);
}

bool plListFileArgument::operator==(plListFileArgument const& r) const
{
  return this->Value == r.Value && this->Quoted == r.Quoted;
}

std::ostream& operator<<(std::ostream& os, plListFileContext const& lfc)
{
  os << lfc.FilePath;
  if (lfc.Line) {
    os << ":" << lfc.Line;
    if (!lfc.Name.empty()) {
      os << " (" << lfc.Name << ")";
    }
  }
  return os;
}

const char* plListFile::InternPath(const std::string& path)
{
  // Never destroyed: arguments copied into long-lived records point here up
  // to the very end of the process, static destructors included.
  static std::unordered_set<std::string>* paths = new std::unordered_set<std::string>;
  // Elements of a node-based set never move, so the pointer stays valid.
  return paths->insert(path).first->c_str();
}

namespace {

// One parse of one input: the lexer, the path as given and its interned
// copy for the arguments.
class plListFileParser
{
public:
  plListFileParser(plListFileLexer* lexer,
                   const char* path,
                   std::vector<plListFileFunction>& functions)
    : Lexer(lexer)
    , Path(path)
    , InternedPath(plListFile::InternPath(path))
    , Functions(functions)
  {
  }

  // False after the first syntax error, which has been reported.
  bool Parse();

private:
  // Called with the command name already consumed; reads from the opening parenthesis through the
  // one that matches it.
  bool ParseFunction(plListFileFunction& function);
  void Error(long long line, const std::string& message) const;
  std::string Found(plListFileLexerToken const* token) const;

  // Borrowed from the caller, who deletes it after Parse returns.
  plListFileLexer* Lexer;
  const char* Path;
  const char* InternedPath;
  std::vector<plListFileFunction>& Functions;
};

bool plListFileParser::Parse()
{
  // True at the start, so the first command needs no newline before it. It stays false after a
  // call's closing parenthesis, which makes `a() b()` on one line an error at `b`. Newlines inside
  // the parentheses are consumed by ParseFunction and never arrive here.
  bool atLineStart = true;
  while (plListFileLexerToken* token = plListFileLexer_Scan(this->Lexer)) {
    if (token->type == plListFileLexer_Token_Newline) {
      atLineStart = true;
    } else if (token->type == plListFileLexer_Token_Identifier) {
      if (!atLineStart) {
        this->Error(token->line, "Parse error.  Expected a newline, got " + this->Found(token));
        return false;
      }
      atLineStart = false;
      // Filled apart from the list and added only once complete, so a call broken off by an error
      // never enters Functions.
      plListFileFunction function;
      // Name and line are copied now because ParseFunction scans on, and each scan overwrites the
      // token record.
      function.Name.assign(token->text);
      function.FilePath = this->Path;
      function.Line = token->line;
      if (!this->ParseFunction(function)) {
        return false;
      }
      this->Functions.push_back(std::move(function));
    } else {
      this->Error(token->line, "Parse error.  Expected a command name, got " + this->Found(token));
      return false;
    }
  }
  return true;
}

bool plListFileParser::ParseFunction(plListFileFunction& function)
{
  // Once the input has ended the lexer no longer knows its position, so the
  // line is taken before each scan.
  long long lastLine = plListFileLexer_GetCurrentLine(this->Lexer);
  plListFileLexerToken* token = plListFileLexer_Scan(this->Lexer);
  if (!token) {
    this->Error(lastLine, "Parse error.  Function missing opening \"(\".");
    return false;
  }
  // A newline between the command name and its parenthesis is a token too, and therefore ends up
  // here as an error.
  if (token->type != plListFileLexer_Token_ParenLeft) {
    this->Error(plListFileLexer_GetCurrentLine(this->Lexer),
                "Parse error.  Expected \"(\", got " + this->Found(token));
    return false;
  }

  // Counts the nested parentheses still open, the call's own not included. For `if((A) B)` the
  // arguments become `(`, `A`, `)`, `B`: the inner `)` arrives at depth 1 and is kept, the last
  // one arrives at depth 0 and ends the call.
  unsigned long depth = 0;
  for (;;) {
    lastLine = plListFileLexer_GetCurrentLine(this->Lexer);
    token = plListFileLexer_Scan(this->Lexer);
    if (!token) {
      this->Error(lastLine,
                  "Parse error.  Function missing ending \")\".  "
                  "End of file reached.");
      return false;
    }
    switch (token->type) {
      // Inside a call a newline carries no meaning, so arguments may spread over several lines.
      case plListFileLexer_Token_Newline:
        break;
      // The lexer reports a name-like word as an identifier wherever it stands; between
      // parentheses it is just an unquoted argument.
      case plListFileLexer_Token_Identifier:
      case plListFileLexer_Token_ArgumentUnquoted:
        function.Arguments.emplace_back(token->text, false, this->InternedPath, token->line);
        break;
      case plListFileLexer_Token_ArgumentQuoted:
        function.Arguments.emplace_back(token->text, true, this->InternedPath, token->line);
        break;
      case plListFileLexer_Token_ParenLeft:
        // Marked unquoted, which keeps a grouping parenthesis distinct from a quoted "(" that has
        // the same text.
        function.Arguments.emplace_back("(", false, this->InternedPath, token->line);
        ++depth;
        break;
      case plListFileLexer_Token_ParenRight:
        if (depth == 0) {
          return true;
        }
        function.Arguments.emplace_back(")", false, this->InternedPath, token->line);
        --depth;
        break;
      // Bad characters and bad strings from the lexer arrive here and stop the parse.
      default:
        this->Error(plListFileLexer_GetCurrentLine(this->Lexer),
                    "Parse error.  Function missing ending \")\".  "
                    "Instead found " +
                      this->Found(token));
        return false;
    }
  }
}

// Must run before the next scan, while the token's text is still valid. A null text is shown as
// empty quotes.
std::string plListFileParser::Found(plListFileLexerToken const* token) const
{
  std::string found = plListFileLexer_GetTypeAsString(this->Lexer, token->type);
  found += " with text \"";
  found += token->text ? token->text : "";
  found += "\".";
  return found;
}

void plListFileParser::Error(long long line, const std::string& message) const
{
  std::string text = "Error in plon code at\n";
  text += this->Path;
  text += ":";
  text += std::to_string(line);
  text += ":\n";
  text += message;
  plSystemTools::Error(text.c_str());
}

// Only the call's name is lowered, so `lower` must already be in lower case.
bool plListFileNameIs(plListFileFunction const& function, const char* lower)
{
  return plsys::SystemTools::LowerCase(function.Name) == lower;
}

// A script that neither states a policy version nor stays within the few
// commands that behave the same under every version gets the oldest policy
// settings, and the directory is asked to warn about it.
void plListFileApplyImplicitPolicyVersion(std::vector<plListFileFunction> const& functions,
                                          plMakefile* mf)
{
  static const char* const harmless[] = { "project",        "set",         "if",
                                          "endif",          "else",        "elseif",
                                          "add_executable", "add_library", "target_link_libraries",
                                          "option",         "message" };
  // Length alone is enough: 29 `set` calls pass as harmless, 30 do not.
  bool problem = functions.size() >= 30;
  for (plListFileFunction const& function : functions) {
    std::string const name = plsys::SystemTools::LowerCase(function.Name);
    // Checked for every call, even after a problem was found, because a version stated further
    // down still cancels everything.
    if (name == "plon_minimum_required") {
      return;
    }
    if (std::find_if(std::begin(harmless), std::end(harmless), [&name](const char* h) {
          return name == h;
        }) == std::end(harmless)) {
      problem = true;
    }
  }
  if (!problem || !mf) {
    return;
  }
  mf->SetCheckPLP0000(true);
  // The version is known to the policy table; its answer changes nothing.
  mf->SetPolicyVersion("2.4");
}

// One project call in any letter case, anywhere in the script, leaves the list unchanged.
void plListFileAddImplicitProject(std::vector<plListFileFunction>& functions, const char* path)
{
  for (plListFileFunction const& function : functions) {
    if (plListFileNameIs(function, "project")) {
      return;
    }
  }
  plListFileFunction project;
  project.Name = "PROJECT";
  project.FilePath = "";
  project.Line = 0;
  project.Arguments.emplace_back("Project", false, plListFile::InternPath(path), 0);
  functions.insert(functions.begin(), std::move(project));
}

} // namespace

bool plListFile::ParseFile(const char* path, bool topLevel, plMakefile* mf)
{
  if (!path || !plsys::SystemTools::FileExists(path)) {
    return false;
  }
  // Opening a pipe would wait for a writer.
  if (!plsys::SystemTools::FileIsRegular(path)) {
    plSystemTools::Error("plListFileCache: ", path, " is not a regular file");
    return false;
  }

  plListFileLexer* lexer = plListFileLexer_New();
  if (!lexer) {
    plSystemTools::Error("plListFileCache: error allocating lexer ");
    return false;
  }
  if (!plListFileLexer_SetFileName(lexer, path)) {
    plListFileLexer_Delete(lexer);
    plSystemTools::Error("plListFileCache: error can not open file ", path);
    return false;
  }

  // Taken before the parse, so a file changed meanwhile is left with a recorded time older than
  // its own.
  this->ModifiedTime = plsys::SystemTools::ModifiedTime(path);
  bool const ok = plListFileParser(lexer, path, this->Functions).Parse();
  if (!ok) {
    // Back to the value of a plListFile that has parsed nothing.
    this->ModifiedTime = 0;
  }
  plListFileLexer_Delete(lexer);

  // Runs after a syntax error as well, on the calls read up to it; the result remains false.
  if (topLevel) {
    // The count is taken before the implicit project call joins the list.
    plListFileApplyImplicitPolicyVersion(this->Functions, mf);
    plListFileAddImplicitProject(this->Functions, path);
  }
  return ok;
}

// `path` is never opened, the makefile is ignored, and ModifiedTime keeps whatever value it had.
bool plListFile::ParseString(const char* text, const char* path, plMakefile*)
{
  if (!text || !path) {
    return false;
  }
  plListFileLexer* lexer = plListFileLexer_New();
  if (!lexer) {
    plSystemTools::Error("plListFileCache: error allocating lexer ");
    return false;
  }
  if (!plListFileLexer_SetString(lexer, text)) {
    plListFileLexer_Delete(lexer);
    plSystemTools::Error("plListFileCache: error allocating lexer ");
    return false;
  }
  bool const ok = plListFileParser(lexer, path, this->Functions).Parse();
  plListFileLexer_Delete(lexer);
  return ok;
}
