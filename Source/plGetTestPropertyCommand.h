// plGetTestPropertyCommand: the script command `get_test_property`; it reads one property of a
// test of the calling directory, "NOTFOUND" when there is none.  Prototype owned by the
// command table; each call runs on a fresh clone.
#ifndef plGetTestPropertyCommand_h
#define plGetTestPropertyCommand_h

#include "plCommandBase.h"

class plGetTestPropertyCommand : public plCommandBase<plGetTestPropertyCommand>
{
public:
  static constexpr const char* ClassName = "plGetTestPropertyCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "get_test_property"; }
  const char* GetTerseDocumentation() override { return "Get a property of the test."; }
  const char* GetFullDocumentation() override
  {
    return "  get_test_property(test property VAR)\n"
           "Stores the value of a test's property in VAR, or NOTFOUND when the test does "
           "not exist in this directory or the property is not set.";
  }
};

#endif
