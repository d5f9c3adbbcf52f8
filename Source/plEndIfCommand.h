// plEndIfCommand: the script command `endif`.  Inside an if block the block's recorder claims
// the call, so the command itself runs only when it is misplaced.  Prototype owned by the
// command table.
#ifndef plEndIfCommand_h
#define plEndIfCommand_h

#include "plCommand.h"

class plEndIfCommand : public plCommand
{
public:
  ~plEndIfCommand() override;
  const char* GetNameOfClass() override { return "plEndIfCommand"; }
  bool IsA(const char* type) override;
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  plCommand* Clone() override { return new plEndIfCommand; }
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "endif"; }
  const char* GetTerseDocumentation() override { return "Ends a list of commands in an if block."; }
  const char* GetFullDocumentation() override { return "  endif(expression)\nSee the if command."; }
};

#endif
