// plSubdirDependsCommand: the older script command `subdir_depends`, accepted and ignored.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plSubdirDependsCommand_h
#define plSubdirDependsCommand_h

#include "plCommand.h"

class plSubdirDependsCommand : public plCommand
{
public:
  const char* GetNameOfClass() override { return "plSubdirDependsCommand"; }
  bool IsA(const char* type) override;
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  plCommand* Clone() override { return new plSubdirDependsCommand; }
  bool IsDiscouraged() override { return true; }
  const char* GetName() override { return "subdir_depends"; }
  const char* GetTerseDocumentation() override { return "Deprecated.  Does nothing."; }
  const char* GetFullDocumentation() override
  {
    return "  subdir_depends(subdir dep1 dep2 ...)\n"
           "Does not do anything.  This command used to help projects order parallel builds "
           "correctly.  This functionality is now automatic.";
  }
};

#endif
