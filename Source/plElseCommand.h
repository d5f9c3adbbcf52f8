// plElseCommand: the script command `else`.  Inside an if block the block's recorder claims
// the call, so the command itself runs only when it is misplaced.  Prototype owned by the
// command table.
#ifndef plElseCommand_h
#define plElseCommand_h

#include "plCommand.h"

class plElseCommand : public plCommand
{
public:
  ~plElseCommand() override;
  const char* GetNameOfClass() override { return "plElseCommand"; }
  bool IsA(const char* type) override;
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  plCommand* Clone() override { return new plElseCommand; }
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "else"; }
  const char* GetTerseDocumentation() override { return "Starts the else portion of an if block."; }
  const char* GetFullDocumentation() override { return "  else(expression)\nSee the if command."; }
};

#endif
