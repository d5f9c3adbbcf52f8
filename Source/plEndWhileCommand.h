// plEndWhileCommand: the script command `endwhile`.  The while recorder claims the closing call,
// so the command itself runs only when it is misplaced, and then always fails.  Prototype
// owned by the command table.
#ifndef plEndWhileCommand_h
#define plEndWhileCommand_h

#include "plCommandBase.h"

class plEndWhileCommand : public plCommandBase<plEndWhileCommand>
{
public:
  static constexpr const char* ClassName = "plEndWhileCommand";
  // The arguments are not expanded: a misplaced closer is an error whatever they hold.
  bool InvokeInitialPass(const std::vector<plListFileArgument>& args,
                         plExecutionStatus& status) override;
  bool InitialPass(std::vector<std::string> const&, plExecutionStatus&) override { return false; }
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "endwhile"; }
  const char* GetTerseDocumentation() override
  {
    return "Ends a list of commands in a while block.";
  }
  const char* GetFullDocumentation() override
  {
    return "  endwhile(expression)\nSee the while command.";
  }
};

#endif
