// plFunctionCommand: the script command `function`, its recorder plFunctionFunctionBlocker, and
// plFunctionHelperCommand, the command a definition registers.  The directory owns an installed
// recorder; the run's command table owns the registered helper prototype.
#ifndef plFunctionCommand_h
#define plFunctionCommand_h

#include "plCommandBase.h"
#include "plRecordedCommand.h"
#include "plRecordingFunctionBlocker.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Turns the commands between `function` and `endfunction` into a new script command that replays
// them in a variable scope of its own. plFunctionCommand takes the name and parameters,
// plFunctionFunctionBlocker is asked about the calls that follow through IsFunctionBlocked and
// ShouldRemove, and plFunctionHelperCommand is the command that scripts then call. Helper
// instances hold their Definition through a shared pointer, so a clone costs no copy of the
// recorded commands.
class plFunctionHelperCommand : public plCommandBase<plFunctionHelperCommand, plRecordedCommand>
{
public:
  static constexpr const char* ClassName = "plFunctionHelperCommand";
  // Delegates with a fresh Definition, so two helpers made this way never share one; only the
  // private constructor shares.
  plFunctionHelperCommand()
    : plFunctionHelperCommand(std::make_shared<Definition>())
  {
  }
  // Receives plListFileArgument objects, while InitialPass of plFunctionCommand receives plain
  // strings, so the two see their arguments in different forms.
  bool InvokeInitialPass(const std::vector<plListFileArgument>& args,
                         plExecutionStatus& status) override;
  plCommand* Clone() override;

private:
  // Every call runs on a clone: sharing the definition, it allocates none of its own.
  explicit plFunctionHelperCommand(std::shared_ptr<Definition> def)
    : plCommandBase("Function named: ", std::move(def))
  {
  }
};

class plFunctionFunctionBlocker : public plRecordingFunctionBlocker
{
public:
  plFunctionFunctionBlocker() {}
  ~plFunctionFunctionBlocker() override {}
  bool IsFunctionBlocked(const plListFileFunction& lff,
                         plMakefile& mf,
                         plExecutionStatus& status) override;
  bool ShouldRemove(const plListFileFunction& lff, plMakefile& mf) override;

  std::vector<std::string> NameAndParameters;
};

class plFunctionCommand : public plCommandBase<plFunctionCommand>
{
public:
  static constexpr const char* ClassName = "plFunctionCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "function"; }
  const char* GetTerseDocumentation() override
  {
    return "Start recording a function for later invocation as a command.";
  }
  const char* GetFullDocumentation() override
  {
    // For example, after function(f a b) the call f(1 2 3 4) sets a to 1, b to 2, ARGC to 4, ARGV2
    // to 3 and ARGN to the list of 3 and 4.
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
