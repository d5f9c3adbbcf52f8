// plBreakCommand: the script command `break`; it marks its call's status so that the innermost
// running loop ends after the current call.  Prototype owned by the command table.
#ifndef plBreakCommand_h
#define plBreakCommand_h

#include "plCommandBase.h"

class plBreakCommand : public plCommandBase<plBreakCommand>
{
public:
  static constexpr const char* ClassName = "plBreakCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "break"; }
  const char* GetTerseDocumentation() override
  {
    return "Break from an enclosing foreach or while loop.";
  }
  const char* GetFullDocumentation() override
  {
    return "  break()\n"
           "Breaks from an enclosing foreach loop or while loop.  The calls after the "
           "loop run normally.";
  }
};

#endif
