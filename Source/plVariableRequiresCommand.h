// plVariableRequiresCommand: the older script command `variable_requires`; it checks that the
// variables an option needs are true.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plVariableRequiresCommand_h
#define plVariableRequiresCommand_h

#include "plCommandBase.h"

class plVariableRequiresCommand : public plCommandBase<plVariableRequiresCommand>
{
public:
  static constexpr const char* ClassName = "plVariableRequiresCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsDiscouraged() override { return true; }
  const char* GetName() override { return "variable_requires"; }
  const char* GetTerseDocumentation() override
  {
    return "Deprecated. Use the if() command instead.";
  }
  const char* GetFullDocumentation() override
  {
    return "Assert satisfaction of an option's required variables.\n"
           "  variable_requires(TEST_VARIABLE RESULT_VARIABLE\n"
           "                    REQUIRED_VARIABLE1\n"
           "                    REQUIRED_VARIABLE2 ...)\n"
           "The first argument (TEST_VARIABLE) is the name of the variable to be tested; if "
           "that variable is false nothing else is done.  If TEST_VARIABLE is true, then the "
           "next argument (RESULT_VARIABLE) is a variable that is set to true if all the "
           "required variables are set.  The rest of the arguments are variables that must "
           "be true or not set to NOTFOUND to avoid an error.  If any are not true, an error "
           "is reported.";
  }
};

#endif
