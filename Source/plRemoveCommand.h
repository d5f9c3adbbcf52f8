// plRemoveCommand: the discouraged script command `remove`; removes values from a list variable.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plRemoveCommand_h
#define plRemoveCommand_h

#include "plCommandBase.h"

#include <string>
#include <vector>

class plRemoveCommand : public plCommandBase<plRemoveCommand>
{
public:
  static constexpr const char* ClassName = "plRemoveCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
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
