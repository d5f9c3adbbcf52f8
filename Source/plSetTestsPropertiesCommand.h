// plSetTestsPropertiesCommand: the script command `set_tests_properties`; it sets name/value
// pairs as properties of tests of the calling directory.  Prototype owned by the command
// table; each call runs on a fresh clone.
#ifndef plSetTestsPropertiesCommand_h
#define plSetTestsPropertiesCommand_h

#include "plCommandBase.h"

#include <string>

class plSetTestsPropertiesCommand : public plCommandBase<plSetTestsPropertiesCommand>
{
public:
  static constexpr const char* ClassName = "plSetTestsPropertiesCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "set_tests_properties"; }
  const char* GetTerseDocumentation() override { return "Set a property of the tests."; }
  const char* GetFullDocumentation() override
  {
    return "  set_tests_properties(test1 [test2...] PROPERTIES prop1 value1 prop2 value2)\n"
           "Sets properties of tests of this directory; a test that does not exist is an "
           "error.  Among those the test driver understands: WILL_FAIL (the test passes "
           "when its command fails), PASS_REGULAR_EXPRESSION and FAIL_REGULAR_EXPRESSION "
           "(the output decides), TIMEOUT (seconds), ENVIRONMENT, LABELS, COST, DEPENDS, "
           "RUN_SERIAL and WORKING_DIRECTORY.";
  }

  // False with the message in `errors` when the test is not found.
  static bool SetOneTest(const std::string& name,
                         std::vector<std::string> const& pairs,
                         plMakefile* mf,
                         std::string& errors);
};

#endif
