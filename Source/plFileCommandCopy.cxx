// file(COPY) and file(INSTALL): hand the call to the copier or the installer; the install
// script's list of what it installed.
#include "plFileCommand.h"

#include "plFileCopier.h"
#include "plFileInstaller.h"
#include "plFileReplacement.h"
#include "plGeneratedFileTemporaries.h"
#include "plMakefile.h"
#include "plSystemTools.h"

#include "hosys/SystemTools.h"

namespace {

// Puts text in file's place whole: two installs at once, or a stop, never leave a mixed or cut
// list.  False with errno set, the old file kept.
bool ReplaceWithText(std::string const& file, std::string const& text)
{
  plFileReplacement replacement(file);
  return replacement.Write(text) &&
    replacement.SetMode(plGeneratedFileTemporaries::NewFileMode()) && replacement.Commit();
}

} // namespace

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

bool plFileCommand::HandleInstallManifestCommand(std::vector<std::string> const& args)
{
  if (args.size() != 3) {
    this->SetError("INSTALL_MANIFEST given incorrect number of arguments.");
    return false;
  }
  // The list is read as the install script's loops read it: "\;" is a ';' of a name.
  std::vector<std::string> files;
  plSystemTools::ExpandListArgument(this->Makefile->GetSafeDefinition(args[2].c_str()), files);
  std::string text;
  for (std::string const& file : files) {
    text += file;
    text += '\n';
  }
  std::string const manifest = this->SourcePath(args[1]);
  plsys::SystemTools::MakeDirectory(plsys::SystemTools::GetFilenamePath(manifest).c_str());
  if (!ReplaceWithText(manifest, text)) {
    this->SetError("cannot write the install manifest " + manifest + ": " +
                   plsys::SystemTools::GetLastSystemError());
    return false;
  }
  return true;
}
