// plAddExecutableCommand: the script command `add_executable`; it creates an executable target
// of the calling directory, or an imported one that stands for a program made elsewhere.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plAddExecutableCommand_h
#define plAddExecutableCommand_h

#include "plCommandBase.h"

class plAddExecutableCommand : public plCommandBase<plAddExecutableCommand>
{
public:
  static constexpr const char* ClassName = "plAddExecutableCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "add_executable"; }
  const char* GetTerseDocumentation() override
  {
    return "Add an executable to the project using the specified source files.";
  }
  const char* GetFullDocumentation() override
  {
    return "  add_executable(<name> [WIN32] [MACOSX_BUNDLE] [EXCLUDE_FROM_ALL]\n"
           "                 source1 source2 ... sourceN)\n"
           "Adds an executable target called <name> to be built from the source files listed.  "
           "The name must be unique among the targets of the project.  WIN32 sets the "
           "WIN32_EXECUTABLE property (a program started without a console window on Windows); "
           "MACOSX_BUNDLE sets the MACOSX_BUNDLE property (an application bundle on Mac OS X); "
           "EXCLUDE_FROM_ALL keeps the target out of the default build.  The keywords come right "
           "after the name, in any order; the first other argument starts the source list.\n"
           "  add_executable(<name> IMPORTED)\n"
           "Adds an IMPORTED executable target that stands for a program outside the project.  "
           "No rules are written to build it; its IMPORTED_LOCATION property tells where it is, "
           "and the name can be used as a command of custom commands and tests like that of any "
           "other executable target.";
  }
};

#endif
