// plElseCommand: the script command `else`.  Inside an if block the block's recorder claims
// the call, so the command itself runs only when it is misplaced.  Prototype owned by the
// command table.
#ifndef plElseCommand_h
#define plElseCommand_h

#include "plCommandBase.h"

class plElseCommand : public plCommandBase<plElseCommand>
{
public:
  static constexpr const char* ClassName = "plElseCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "else"; }
  const char* GetTerseDocumentation() override { return "Starts the else portion of an if block."; }
  const char* GetFullDocumentation() override { return "  else(expression)\nSee the if command."; }
};

#endif
