// plCustomCommand: one build rule as the scripts declared it: command lines, outputs,
// dependencies, comment, working directory, escaping choices and the call stack of its creation.
// Held by value by targets and owned through a pointer by the source file it generates.
#ifndef plCustomCommand_h
#define plCustomCommand_h

#include "hosys/String.h"
#include "plListFileCache.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class plMakefile;

// One command line: the program first, then its arguments, each unescaped.
class plCustomCommandLine : public std::vector<std::string>
{
public:
  using std::vector<std::string>::vector;
};

// The command lines of a rule, in the order they run.
class plCustomCommandLines : public std::vector<plCustomCommandLine>
{
public:
  using std::vector<plCustomCommandLine>::vector;
};

class plCustomCommand
{
public:
  // (language, file) pairs whose implicit dependencies are scanned at build time.
  typedef std::vector<std::pair<plsys::String, plsys::String>> ImplicitDependsList;

  plCustomCommand();
  // A null comment means none was given; a null working directory means none.  With a
  // directory, the rule keeps the directory's current call stack for later diagnostics.
  plCustomCommand(plMakefile* mf,
                  const std::vector<std::string>& outputs,
                  const std::vector<std::string>& depends,
                  const plCustomCommandLines& commandLines,
                  const char* comment,
                  const char* workingDirectory);
  plCustomCommand(const plCustomCommand& r);
  plCustomCommand& operator=(const plCustomCommand& r);
  ~plCustomCommand();

  const std::vector<std::string>& GetOutputs() const { return this->Outputs; }
  const std::vector<std::string>& GetDepends() const { return this->Depends; }
  const plCustomCommandLines& GetCommandLines() const { return this->CommandLines; }

  // Null when no comment was given; an empty comment given on purpose stays "".
  const char* GetComment() const;
  // Null when the working directory is empty.
  const char* GetWorkingDirectory() const;

  void AppendCommands(const plCustomCommandLines& commandLines);
  void AppendDepends(const std::vector<std::string>& depends);

  bool GetEscapeOldStyle() const { return this->EscapeOldStyle; }
  void SetEscapeOldStyle(bool b) { this->EscapeOldStyle = b; }
  bool GetEscapeAllowMakeVars() const { return this->EscapeAllowMakeVars; }
  void SetEscapeAllowMakeVars(bool b) { this->EscapeAllowMakeVars = b; }

  const plListFileBacktrace& GetBacktrace() const { return *this->Backtrace; }

  const ImplicitDependsList& GetImplicitDepends() const { return this->ImplicitDepends; }
  void SetImplicitDepends(const ImplicitDependsList& l) { this->ImplicitDepends = l; }
  void AppendImplicitDepends(const ImplicitDependsList& l);

private:
  std::vector<std::string> Outputs;
  std::vector<std::string> Depends;
  plCustomCommandLines CommandLines;
  bool HaveComment = false;
  std::string Comment;
  std::string WorkingDirectory;
  bool EscapeAllowMakeVars = false;
  bool EscapeOldStyle = true;
  // Never null: each copy owns its own.
  std::unique_ptr<plListFileBacktrace> Backtrace;
  ImplicitDependsList ImplicitDepends;
};

#endif
