// plElseIfCommand: the script command `elseif`.  Inside an if block the block's recorder claims
// the call, so the command itself runs only when it is misplaced.  Prototype owned by the
// command table.
#ifndef plElseIfCommand_h
#define plElseIfCommand_h

#include "plCommandBase.h"

class plElseIfCommand : public plCommandBase<plElseIfCommand>
{
public:
  static constexpr const char* ClassName = "plElseIfCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "elseif"; }
  const char* GetTerseDocumentation() override
  {
    return "Starts the elseif portion of an if block.";
  }
  const char* GetFullDocumentation() override
  {
    return "  elseif(expression)\nSee the if command.";
  }
};

#endif
