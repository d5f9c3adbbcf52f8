// plExecProgramCommand: the discouraged script command `exec_program`; runs one command line
// through the shell and hands its merged output and exit status to the script.  Prototype
// owned by the command table; each call runs on a fresh clone.
#ifndef plExecProgramCommand_h
#define plExecProgramCommand_h

#include "plCommandBase.h"

#include <string>
#include <vector>

class plExecProgramCommand : public plCommandBase<plExecProgramCommand>
{
public:
  static constexpr const char* ClassName = "plExecProgramCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  bool IsDiscouraged() override { return true; }
  const char* GetName() override { return "exec_program"; }
  const char* GetTerseDocumentation() override
  {
    return "Deprecated.  Use the execute_process() command instead.";
  }
  const char* GetFullDocumentation() override;
};

#endif
