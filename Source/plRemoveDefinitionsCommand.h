// plRemoveDefinitionsCommand: the script command `remove_definitions`; it takes flags added by
// add_definitions out of the directory again.  Prototype owned by the command table; each call
// runs on a fresh clone.
#ifndef plRemoveDefinitionsCommand_h
#define plRemoveDefinitionsCommand_h

#include "plCommandBase.h"

class plRemoveDefinitionsCommand : public plCommandBase<plRemoveDefinitionsCommand>
{
public:
  static constexpr const char* ClassName = "plRemoveDefinitionsCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "remove_definitions"; }
  const char* GetTerseDocumentation() override
  {
    return "Removes -D define flags added by add_definitions.";
  }
  const char* GetFullDocumentation() override
  {
    return "  remove_definitions(-DFOO -DBAR ...)\n"
           "Removes flags that add_definitions added to this directory: definitions from "
           "the directory property COMPILE_DEFINITIONS, other flags from the compile lines.";
  }
};

#endif
