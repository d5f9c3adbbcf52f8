// plMacroCommand: the script command `macro`, its recorder plMacroFunctionBlocker, and
// plMacroHelperCommand, the command a definition registers, which replays its body by text
// replacement (plMacroSubstitution).  The directory owns an installed recorder; the command
// table the helper.
#ifndef plMacroCommand_h
#define plMacroCommand_h

#include "plCommandBase.h"
#include "plMacroSubstitution.h"
#include "plRecordedCommand.h"
#include "plRecordingFunctionBlocker.h"

#include <memory>
#include <string>
#include <vector>

class plMacroHelperCommand : public plCommandBase<plMacroHelperCommand, plRecordedCommand>
{
public:
  static constexpr const char* ClassName = "plMacroHelperCommand";
  plMacroHelperCommand()
    : plMacroHelperCommand(std::make_shared<Definition>(), nullptr)
  {
  }
  bool InvokeInitialPass(const std::vector<plListFileArgument>& args,
                         plExecutionStatus& status) override;
  plCommand* Clone() override;

  // Made once Def is filled in; shared with the clones.
  std::shared_ptr<plMacroSubstitution> Substitution;

private:
  // Every call runs on a clone: sharing the definition and its substitution, it allocates
  // none of its own.
  plMacroHelperCommand(std::shared_ptr<Definition> def,
                       std::shared_ptr<plMacroSubstitution> substitution)
    : plCommandBase("Macro named: ", std::move(def))
    , Substitution(std::move(substitution))
  {
  }
};

class plMacroFunctionBlocker : public plRecordingFunctionBlocker
{
public:
  plMacroFunctionBlocker() {}
  ~plMacroFunctionBlocker() override {}
  bool IsFunctionBlocked(const plListFileFunction& lff,
                         plMakefile& mf,
                         plExecutionStatus& status) override;
  bool ShouldRemove(const plListFileFunction& lff, plMakefile& mf) override;

  std::vector<std::string> NameAndParameters;
};

class plMacroCommand : public plCommandBase<plMacroCommand>
{
public:
  static constexpr const char* ClassName = "plMacroCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "macro"; }
  const char* GetTerseDocumentation() override
  {
    return "Start recording a macro for later invocation as a command.";
  }
  const char* GetFullDocumentation() override
  {
    return "  macro(<name> [arg1 [arg2 [arg3 ...]]])\n"
           "    COMMAND1(ARGS ...)\n"
           "    COMMAND2(ARGS ...)\n"
           "    ...\n"
           "  endmacro(<name>)\n"
           "Defines a macro named <name> that takes arguments named arg1 arg2 arg3 (...).  "
           "Commands listed after macro, but before the matching endmacro, are not "
           "invoked until the macro is invoked.  When it is invoked, the references "
           "${arg1}, ${ARGC}, ${ARGV}, ${ARGN} and ${ARGV0}, ${ARGV1}, ... in the recorded "
           "commands are replaced by the actual values as text, and the commands run in "
           "the caller's scope.  These are not variables: if(arg1) does not test the "
           "parameter.";
  }
};

#endif
