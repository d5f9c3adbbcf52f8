// plAddDependenciesCommand: the script command `add_dependencies`; it makes a target wait for
// other targets of the project without linking them.  Prototype owned by the command table;
// each call runs on a fresh clone.
#ifndef plAddDependenciesCommand_h
#define plAddDependenciesCommand_h

#include "plCommandBase.h"

class plAddDependenciesCommand : public plCommandBase<plAddDependenciesCommand>
{
public:
  static constexpr const char* ClassName = "plAddDependenciesCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "add_dependencies"; }
  const char* GetTerseDocumentation() override
  {
    return "Add a dependency between top-level targets.";
  }
  const char* GetFullDocumentation() override
  {
    return "  add_dependencies(target-name depend-target1\n"
           "                   depend-target2 ...)\n"
           "Makes the target wait for the other targets: they are built before it, but nothing "
           "is linked.  The targets are those of add_executable, add_library and "
           "add_custom_target; the names after the first are checked only when the build order "
           "is computed, so they may be defined later.  For dependencies on files of custom "
           "rules see the DEPENDS option of add_custom_command and add_custom_target.";
  }
};

#endif
