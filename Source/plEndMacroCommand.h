// plEndMacroCommand: the script command `endmacro`.  The macro recorder claims the closing call,
// so the command itself runs only when it is misplaced, and then always fails.  Prototype
// owned by the command table.
#ifndef plEndMacroCommand_h
#define plEndMacroCommand_h

#include "plCommandBase.h"

class plEndMacroCommand : public plCommandBase<plEndMacroCommand>
{
public:
  static constexpr const char* ClassName = "plEndMacroCommand";
  // The arguments are not expanded: a misplaced closer is an error whatever they hold.
  bool InvokeInitialPass(const std::vector<plListFileArgument>& args,
                         plExecutionStatus& status) override;
  bool InitialPass(std::vector<std::string> const&, plExecutionStatus&) override { return false; }
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "endmacro"; }
  const char* GetTerseDocumentation() override
  {
    return "Ends a list of commands in a macro block.";
  }
  const char* GetFullDocumentation() override
  {
    return "  endmacro(expression)\nSee the macro command.";
  }
};

#endif
