// file(COPY) and file(INSTALL): hand the call to the copier or the installer.
#include "plFileCommand.h"

#include "plFileCopier.h"
#include "plFileInstaller.h"

bool plFileCommand::HandleCopyCommand(std::vector<std::string> const& args)
{
  plFileCopier copier(this);
  return copier.Run(args);
}

bool plFileCommand::HandleInstallCommand(std::vector<std::string> const& args)
{
  plFileInstaller installer(this);
  return installer.Run(args);
}
