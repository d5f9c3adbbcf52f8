// plExportLibraryDependenciesCommand: the discouraged script command
// `export_library_dependencies`; after all directories are read it writes a script that sets,
// for every library of the project, the libraries it links to.  Prototype owned by the command
// table; the clone of a call is kept by its directory until the final pass.
#ifndef plExportLibraryDependenciesCommand_h
#define plExportLibraryDependenciesCommand_h

#include "plCommandBase.h"

#include <string>

class plExportLibraryDependenciesCommand : public plCommandBase<plExportLibraryDependenciesCommand>
{
public:
  static constexpr const char* ClassName = "plExportLibraryDependenciesCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  void FinalPass() override;
  bool HasFinalPass() const override { return true; }
  bool IsDiscouraged() override { return true; }
  const char* GetName() override { return "export_library_dependencies"; }
  const char* GetTerseDocumentation() override
  {
    return "Deprecated.  Use INSTALL(EXPORT) or EXPORT command.";
  }
  const char* GetFullDocumentation() override
  {
    return "  export_library_dependencies(<file> [APPEND])\n"
           "Kept for older projects; install(EXPORT) and export() replace it.  At the end "
           "of the configure step, writes <file> (relative to the working directory), a "
           "script that sets <library>_LIB_DEPENDS to the libraries each library target "
           "of the project links to.  APPEND adds the script to the file instead of "
           "replacing it.";
  }

private:
  void ConstFinalPass() const;

  std::string Filename;
  bool Append = false;
};

#endif
