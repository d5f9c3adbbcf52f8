// plExportCommand: the script command `export`; it writes an import file for targets of the
// build tree, or records the current binary directory in the user's package registry.
// Prototype owned by the command table; each call runs on a fresh clone with its own keyword
// arguments.
#ifndef plExportCommand_h
#define plExportCommand_h

#include "plCommandArgumentsHelper.h"
#include "plCommandBase.h"

#include <string>

class plExportCommand : public plCommandBase<plExportCommand>
{
public:
  plExportCommand();
  static constexpr const char* ClassName = "plExportCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "export"; }
  const char* GetTerseDocumentation() override
  {
    return "Export targets from the build tree for use by outside projects.";
  }
  const char* GetFullDocumentation() override
  {
    return "  export(TARGETS [target1 [target2 [...]]] [NAMESPACE <namespace>]\n"
           "         [APPEND] FILE <filename>)\n"
           "Writes the file <filename>, which must end in \".plon\", with code that creates "
           "the targets as imported targets, their files referenced in this build tree.  "
           "Another project includes it to use the targets without installing them.  A "
           "relative file name is placed in the current binary directory.  NAMESPACE is "
           "put before every target name; APPEND adds to the file instead of replacing it, "
           "so several calls can fill one file.  Targets that an exported target links to "
           "must be exported by the same call unless APPEND is given.\n"
           "  export(PACKAGE <name>)\n"
           "Records the current binary directory in the user's package registry "
           "(\"$HOME/.plon/packages/<name>\"), where find_package looks for package "
           "configuration files.";
  }

  // The first error the import-file writer found; empty until then.
  std::string ErrorMessage;

private:
  bool HandlePackage(std::vector<std::string> const& args);
  // Writes the registry entry unless something is at its name; one that cannot be written
  // gives a warning.
  void StorePackageRegistryDir(std::string const& package, const char* content, const char* hash);

  // Declared before the arguments that join it.
  plCommandArgumentGroup OptionGroup;
  plCAStringVector TargetsArg;
  plCAEnabler AppendArg;
  plCAString NamespaceArg;
  plCAString FileArg;
};

#endif
