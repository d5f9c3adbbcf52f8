// plAddCustomTargetCommand: the script command `add_custom_target`; it creates a utility
// target of the calling directory that has no output file and runs its commands every time
// it is built.  Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plAddCustomTargetCommand_h
#define plAddCustomTargetCommand_h

#include "plCommandBase.h"

class plAddCustomTargetCommand : public plCommandBase<plAddCustomTargetCommand>
{
public:
  static constexpr const char* ClassName = "plAddCustomTargetCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "add_custom_target"; }
  const char* GetTerseDocumentation() override
  {
    return "Add a target with no output so it will always be built.";
  }
  const char* GetFullDocumentation() override
  {
    return "  add_custom_target(Name [ALL] [command1 [args1...]]\n"
           "                    [COMMAND command2 [args2...] ...]\n"
           "                    [DEPENDS depend depend depend ... ]\n"
           "                    [WORKING_DIRECTORY dir]\n"
           "                    [COMMENT comment] [VERBATIM]\n"
           "                    [SOURCES src1 [src2...]])\n"
           "Adds a target called Name that runs the commands.  It has no output file, so it is "
           "out of date every time and its commands run whenever it is built.  ALL, only "
           "directly after the name, puts it into the default build; without it the target runs "
           "only when asked for.  DEPENDS names files the commands need, WORKING_DIRECTORY where "
           "they run and COMMENT what is printed before them.  VERBATIM escapes every argument "
           "for the build tool so that the command receives it exactly; without it the older "
           "escaping applies.  SOURCES adds files to the target that IDE projects show; they get "
           "no build rules.  add_dependencies makes the target depend on other targets.";
  }
};

#endif
