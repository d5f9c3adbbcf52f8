// plProjectCommand: the script command `project`; it names the directory's project, records
// the project's directories as variables and cache entries and enables its languages.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plProjectCommand_h
#define plProjectCommand_h

#include "plCommandBase.h"

class plProjectCommand : public plCommandBase<plProjectCommand>
{
public:
  static constexpr const char* ClassName = "plProjectCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "project"; }
  const char* GetTerseDocumentation() override { return "Set a name for the entire project."; }
  const char* GetFullDocumentation() override
  {
    return "  project(<projectname> [languageName1 languageName2 ... ] )\n"
           "Sets the name of the project.  The cache entries <projectname>_BINARY_DIR and "
           "<projectname>_SOURCE_DIR and the variables PROJECT_BINARY_DIR, "
           "PROJECT_SOURCE_DIR and PROJECT_NAME receive the current binary and source "
           "directories and the name; the first project of a build tree also sets "
           "PLON_PROJECT_NAME.  The languages named are enabled, C and CXX when none is "
           "given; the language NONE enables no compiler.";
  }
};

#endif
