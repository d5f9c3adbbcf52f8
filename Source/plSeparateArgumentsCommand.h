// plSeparateArgumentsCommand: the script command `separate_arguments`; turns a command-line
// string into a `;`-list.  Prototype owned by the command table; each call runs on a clone.
#ifndef plSeparateArgumentsCommand_h
#define plSeparateArgumentsCommand_h

#include "plCommandBase.h"

class plSeparateArgumentsCommand : public plCommandBase<plSeparateArgumentsCommand>
{
public:
  static constexpr const char* ClassName = "plSeparateArgumentsCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "separate_arguments"; }
  const char* GetTerseDocumentation() override
  {
    return "Parse space-separated arguments into a semicolon-separated list.";
  }
  const char* GetFullDocumentation() override;
};

#endif
