// plWhileCommand: the script command `while` and plWhileFunctionBlocker, the recorder that keeps
// the loop's calls until its endwhile and then repeats them while the condition holds.  The
// directory owns an installed recorder; it is handed back and deleted when the loop ends.
#ifndef plWhileCommand_h
#define plWhileCommand_h

#include "plCommandBase.h"
#include "plIfCommand.h"
#include "plRecordingFunctionBlocker.h"

#include <vector>

class plWhileFunctionBlocker : public plRecordingFunctionBlocker
{
public:
  plWhileFunctionBlocker() {}
  ~plWhileFunctionBlocker() override {}
  bool IsFunctionBlocked(const plListFileFunction& lff,
                         plMakefile& mf,
                         plExecutionStatus& status) override;
  bool ShouldRemove(const plListFileFunction& lff, plMakefile& mf) override;

  std::vector<plListFileArgument> OpeningArguments;

private:
  void Loop(plMakefile& mf, plExecutionStatus& status);

  plConditionSite Condition;
};

class plWhileCommand : public plCommandBase<plWhileCommand>
{
public:
  static constexpr const char* ClassName = "plWhileCommand";
  // The condition is kept as written and expanded again before every evaluation.
  bool InvokeInitialPass(const std::vector<plListFileArgument>& args,
                         plExecutionStatus& status) override;
  bool InitialPass(std::vector<std::string> const&, plExecutionStatus&) override { return false; }
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "while"; }
  const char* GetTerseDocumentation() override
  {
    return "Evaluate a group of commands while a condition is true";
  }
  const char* GetFullDocumentation() override
  {
    return "  while(condition)\n"
           "    COMMAND1(ARGS ...)\n"
           "    COMMAND2(ARGS ...)\n"
           "    ...\n"
           "  endwhile(condition)\n"
           "All commands between while and the matching endwhile are recorded without being "
           "invoked.  Once the endwhile is evaluated, the recorded list of commands is "
           "invoked as long as the condition is true.  The condition is evaluated using "
           "the same logic as the if command.";
  }
};

#endif
