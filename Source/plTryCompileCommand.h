// plTryCompileCommand: the script command `try_compile`; tells whether a project or one
// source file builds with this run's compilers.  Prototype owned by the command table; each
// call runs on a fresh clone.
#ifndef plTryCompileCommand_h
#define plTryCompileCommand_h

#include "plCommandBase.h"
#include "plCoreTryCompile.h"

class plTryCompileCommand : public plCommandBase<plTryCompileCommand, plCoreTryCompile>
{
public:
  static constexpr const char* ClassName = "plTryCompileCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "try_compile"; }
  const char* GetTerseDocumentation() override { return "Try building some code."; }
  const char* GetFullDocumentation() override;
};

#endif
