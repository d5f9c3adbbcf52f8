// plInstallTargetsCommand: the older command `install_targets`, which marks targets of the
// current directory for installation into a directory below the install prefix; the directory's
// install script installs every target so marked.
#ifndef plInstallTargetsCommand_h
#define plInstallTargetsCommand_h

#include "plCommandBase.h"

class plInstallTargetsCommand : public plCommandBase<plInstallTargetsCommand>
{
public:
  static constexpr const char* ClassName = "plInstallTargetsCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsDiscouraged() override { return true; }
  const char* GetName() override { return "install_targets"; }
  const char* GetTerseDocumentation() override
  {
    return "Deprecated. Use the install(TARGETS )  command instead.";
  }
  const char* GetFullDocumentation() override
  {
    return "This command has been superseded by the install command.  It is provided for "
           "compatibility with older Plon code.\n"
           "  install_targets(<dir> [RUNTIME_DIRECTORY dir] target target)\n"
           "Create rules to install the listed targets into the given directory.  The "
           "directory <dir> is relative to the installation prefix, which is stored in the "
           "variable PLON_INSTALL_PREFIX.  If RUNTIME_DIRECTORY is specified, then on systems "
           "with special runtime files (Windows DLL), the files will be copied to that "
           "directory.";
  }
};

#endif
