// plExecuteProcessCommand: the script command `execute_process`; runs a pipeline of child
// processes and hands their output and outcome to the script.  Prototype owned by the command
// table; each call runs on a fresh clone.
#ifndef plExecuteProcessCommand_h
#define plExecuteProcessCommand_h

#include "plCommandBase.h"

#include <string>
#include <vector>

class plExecuteProcessCommand : public plCommandBase<plExecuteProcessCommand>
{
public:
  static constexpr const char* ClassName = "plExecuteProcessCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "execute_process"; }
  const char* GetTerseDocumentation() override { return "Execute one or more child processes."; }
  const char* GetFullDocumentation() override;
};

#endif
