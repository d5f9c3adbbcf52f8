// plRemoveCommand: the discouraged script command `remove`; removes values from a list variable.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plRemoveCommand_h
#define plRemoveCommand_h

#include "plCommand.h"

#include <string>
#include <vector>

class plRemoveCommand : public plCommand
{
public:
  ~plRemoveCommand() override;
  const char* GetNameOfClass() override { return "plRemoveCommand"; }
  bool IsA(const char* type) override;
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  plCommand* Clone() override { return new plRemoveCommand; }
  bool IsScriptable() override { return true; }
  bool IsDiscouraged() override { return true; }
  const char* GetName() override { return "remove"; }
  const char* GetTerseDocumentation() override
  {
    return "Deprecated. Use the list(REMOVE_ITEM ) command instead.";
  }
  const char* GetFullDocumentation() override;
};

#endif
