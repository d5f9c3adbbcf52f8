// plEnableTestingCommand: the script command `enable_testing`; it switches on the test
// manifest of the directory and of the directories configured from it afterwards.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plEnableTestingCommand_h
#define plEnableTestingCommand_h

#include "plCommandBase.h"

class plEnableTestingCommand : public plCommandBase<plEnableTestingCommand>
{
public:
  static constexpr const char* ClassName = "plEnableTestingCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "enable_testing"; }
  const char* GetTerseDocumentation() override
  {
    return "Enable testing for current directory and below.";
  }
  const char* GetFullDocumentation() override
  {
    return "  enable_testing()\n"
           "Enables testing for this directory and the directories below it: the build "
           "gets a test target and each directory a test manifest for pruvo.  Put it in "
           "the top directory's script.";
  }
};

#endif
