// plIncludeExternalMSProjectCommand: the script command `include_external_msproject`; its arguments
// are checked and it does nothing on this platform. Prototype owned by the command table; each call
// runs on a fresh clone.
#ifndef plIncludeExternalMSProjectCommand_h
#define plIncludeExternalMSProjectCommand_h

#include "plCommandBase.h"

class plIncludeExternalMSProjectCommand : public plCommandBase<plIncludeExternalMSProjectCommand>
{
public:
  static constexpr const char* ClassName = "plIncludeExternalMSProjectCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "include_external_msproject"; }
  const char* GetTerseDocumentation() override
  {
    return "Include an external Microsoft project file in a workspace.";
  }
  const char* GetFullDocumentation() override
  {
    return "  include_external_msproject(projectname location\n"
           "                             dep1 dep2 ...)\n"
           "Includes an external Microsoft project in the generated workspace file.  "
           "Currently does nothing on UNIX.  This will create a target named "
           "[projectname].  This can be used in the add_dependencies command to make things "
           "depend on the external project.";
  }
};

#endif
