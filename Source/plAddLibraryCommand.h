// plAddLibraryCommand: the script command `add_library`; it creates a static, shared or module
// library target of the calling directory, or an imported library made elsewhere.  Prototype
// owned by the command table; each call runs on a fresh clone.
#ifndef plAddLibraryCommand_h
#define plAddLibraryCommand_h

#include "plCommandBase.h"

class plAddLibraryCommand : public plCommandBase<plAddLibraryCommand>
{
public:
  static constexpr const char* ClassName = "plAddLibraryCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "add_library"; }
  const char* GetTerseDocumentation() override
  {
    return "Add a library to the project using the specified source files.";
  }
  const char* GetFullDocumentation() override
  {
    return "  add_library(<name> [STATIC | SHARED | MODULE] [EXCLUDE_FROM_ALL]\n"
           "              source1 source2 ... sourceN)\n"
           "Adds a library target called <name> to be built from the source files listed.  The "
           "name must be unique among the targets of the project.  STATIC makes an archive, "
           "SHARED a library that programs load when they start, MODULE a plug-in that programs "
           "load on purpose and that is never linked into another target.  Without a type the "
           "library is SHARED when the variable BUILD_SHARED_LIBS is true, else STATIC.  On a "
           "platform that supports only static libraries every library is built STATIC, with a "
           "warning.  EXCLUDE_FROM_ALL keeps the target out of the default build.\n"
           "  add_library(<name> <SHARED|STATIC|MODULE|UNKNOWN> IMPORTED)\n"
           "Adds an IMPORTED library target that stands for a library outside the project.  No "
           "rules are written to build it; its IMPORTED_ properties tell where its files are.  "
           "The UNKNOWN type, for a library file of unknown kind, is allowed only here.";
  }
};

#endif
