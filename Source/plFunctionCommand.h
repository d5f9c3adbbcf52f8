// plFunctionCommand: the script command `function`, its recorder plFunctionFunctionBlocker, and
// plFunctionHelperCommand, the command a definition registers.  The directory owns an installed
// recorder; the run's command table owns the registered helper prototype.
#ifndef plFunctionCommand_h
#define plFunctionCommand_h

#include "plCommand.h"
#include "plFunctionBlocker.h"
#include "plPolicies.h"

#include <map>
#include <string>
#include <vector>

class plFunctionHelperCommand : public plCommand
{
public:
  plFunctionHelperCommand() {}
  ~plFunctionHelperCommand() override;
  const char* GetNameOfClass() override { return "plFunctionHelperCommand"; }
  bool IsA(const char* type) override;
  bool InvokeInitialPass(const std::vector<plListFileArgument>& args,
                         plExecutionStatus& status) override;
  bool InitialPass(std::vector<std::string> const&, plExecutionStatus&) override { return false; }
  plCommand* Clone() override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return this->NameAndParameters[0].c_str(); }
  const char* GetTerseDocumentation() override;
  const char* GetFullDocumentation() override { return this->GetTerseDocumentation(); }

  // The joining rule of ARGV and ARGN, shared with macro calls: a ";" goes before an element
  // only once the text is not empty, so empty elements at the front vanish.
  static std::string JoinArguments(std::vector<std::string>::const_iterator first,
                                   std::vector<std::string>::const_iterator last);

  std::vector<std::string> NameAndParameters;
  std::vector<plListFileFunction> Body;
  std::map<plPolicies::PolicyID, plPolicies::PolicyStatus> RecordedPolicies;

private:
  std::string Documentation;
};

class plFunctionFunctionBlocker : public plFunctionBlocker
{
public:
  plFunctionFunctionBlocker() {}
  ~plFunctionFunctionBlocker() override {}
  bool IsFunctionBlocked(const plListFileFunction& lff,
                         plMakefile& mf,
                         plExecutionStatus& status) override;
  bool ShouldRemove(const plListFileFunction& lff, plMakefile& mf) override;

  // Whether a recorded call has that command name, ignoring case; shared with the macro
  // recorder.
  static bool IsNamed(const plListFileFunction& lff, const char* name);

  std::vector<std::string> NameAndParameters;
  std::vector<plListFileFunction> Body;
  int NestingDepth = 0;
};

class plFunctionCommand : public plCommand
{
public:
  ~plFunctionCommand() override;
  const char* GetNameOfClass() override { return "plFunctionCommand"; }
  bool IsA(const char* type) override;
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  plCommand* Clone() override { return new plFunctionCommand; }
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "function"; }
  const char* GetTerseDocumentation() override
  {
    return "Start recording a function for later invocation as a command.";
  }
  const char* GetFullDocumentation() override
  {
    return "  function(<name> [arg1 [arg2 [arg3 ...]]])\n"
           "    COMMAND1(ARGS ...)\n"
           "    COMMAND2(ARGS ...)\n"
           "    ...\n"
           "  endfunction(<name>)\n"
           "Defines a function named <name> that takes arguments named arg1 arg2 arg3 "
           "(...).  Commands listed after function, but before the matching endfunction, "
           "are not invoked until the function is invoked.  When it is invoked, the "
           "commands run in a variable scope of their own, with the parameters set to "
           "the values passed, ARGC to the number of arguments, ARGV0, ARGV1, ... to each "
           "argument, ARGV to the list of all arguments and ARGN to the list of those "
           "past the last expected one.  Use set(... PARENT_SCOPE) to hand a value to the "
           "caller.";
  }
};

#endif
