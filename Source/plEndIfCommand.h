// plEndIfCommand: the script command `endif`.  Inside an if block the block's recorder claims
// the call, so the command itself runs only when it is misplaced.  Prototype owned by the
// command table.
#ifndef plEndIfCommand_h
#define plEndIfCommand_h

#include "plCommandBase.h"

class plEndIfCommand : public plCommandBase<plEndIfCommand>
{
public:
  static constexpr const char* ClassName = "plEndIfCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "endif"; }
  const char* GetTerseDocumentation() override { return "Ends a list of commands in an if block."; }
  const char* GetFullDocumentation() override { return "  endif(expression)\nSee the if command."; }
};

#endif
