// plMathCommand: the script command `math`; evaluates an integer expression into a variable.
// Prototype owned by the command table; it keeps nothing of a call, so it runs the calls itself.
#ifndef plMathCommand_h
#define plMathCommand_h

#include "plCommandBase.h"

class plMathCommand : public plCommandBase<plMathCommand>
{
public:
  static constexpr const char* ClassName = "plMathCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  bool IsStateless() const override { return true; }
  const char* GetName() override { return "math"; }
  const char* GetTerseDocumentation() override { return "Mathematical expressions."; }
  const char* GetFullDocumentation() override;

protected:
  bool HandleExprCommand(std::vector<std::string> const& args);
};

#endif
