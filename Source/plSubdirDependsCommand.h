// plSubdirDependsCommand: the older script command `subdir_depends`, accepted and ignored.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plSubdirDependsCommand_h
#define plSubdirDependsCommand_h

#include "plCommandBase.h"

class plSubdirDependsCommand : public plCommandBase<plSubdirDependsCommand>
{
public:
  static constexpr const char* ClassName = "plSubdirDependsCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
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
