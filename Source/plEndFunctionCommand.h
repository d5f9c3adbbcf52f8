// plEndFunctionCommand: the script command `endfunction`.  The function recorder claims the closing
// call, so the command itself runs only when it is misplaced, and then always fails.  Prototype
// owned by the command table.
#ifndef plEndFunctionCommand_h
#define plEndFunctionCommand_h

#include "plCommandBase.h"

class plEndFunctionCommand : public plCommandBase<plEndFunctionCommand>
{
public:
  static constexpr const char* ClassName = "plEndFunctionCommand";
  // The arguments are not expanded: a misplaced closer is an error whatever they hold.
  bool InvokeInitialPass(const std::vector<plListFileArgument>& args,
                         plExecutionStatus& status) override;
  bool InitialPass(std::vector<std::string> const&, plExecutionStatus&) override { return false; }
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "endfunction"; }
  const char* GetTerseDocumentation() override
  {
    return "Ends a list of commands in a function block.";
  }
  const char* GetFullDocumentation() override
  {
    return "  endfunction(expression)\nSee the function command.";
  }
};

#endif
