// plExecProgramCommand: the discouraged script command `exec_program`; runs one command line
// through the shell and hands its merged output and exit status to the script.  Prototype
// owned by the command table; each call runs on a fresh clone.
#ifndef plExecProgramCommand_h
#define plExecProgramCommand_h

#include "plCommand.h"

#include <string>
#include <vector>

class plExecProgramCommand : public plCommand
{
public:
  ~plExecProgramCommand() override;
  const char* GetNameOfClass() override { return "plExecProgramCommand"; }
  bool IsA(const char* type) override;
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  plCommand* Clone() override { return new plExecProgramCommand; }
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
