// plEndForEachCommand: the script command `endforeach`.  The foreach recorder claims the closing
// call, so the command itself runs only when it is misplaced, and then always fails.  Prototype
// owned by the command table.
#ifndef plEndForEachCommand_h
#define plEndForEachCommand_h

#include "plCommandBase.h"

class plEndForEachCommand : public plCommandBase<plEndForEachCommand>
{
public:
  static constexpr const char* ClassName = "plEndForEachCommand";
  // The arguments are not expanded: a misplaced closer is an error whatever they hold.
  bool InvokeInitialPass(const std::vector<plListFileArgument>& args,
                         plExecutionStatus& status) override;
  bool InitialPass(std::vector<std::string> const&, plExecutionStatus&) override { return false; }
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "endforeach"; }
  const char* GetTerseDocumentation() override
  {
    return "Ends a list of commands in a FOREACH block.";
  }
  const char* GetFullDocumentation() override
  {
    return "  endforeach(expression)\nSee the foreach command.";
  }
};

#endif
