/*
 * Turns an `install_files` call into one plInstallFilesGenerator on the current plMakefile.
 * InitialPass checks the arguments and either resolves the FILES list at once or stores the rest
 * in DeferredArguments, from which FinalPass resolves the extension and regular expression forms.
 * FilesFormUsed records which way was taken, so that the generator is made once per call. Both
 * ways collect paths in CollectedFiles and end in CreateInstallGenerator, which must come last
 * because the generator copies the list as it stands.
 */
#include "plInstallFilesCommand.h"

#include "hosys/SystemTools.h"
#include "plGlobalGenerator.h"
#include "plInstallFilesGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"

#include <cstring>

std::string plInstallFindSource(plMakefile const& mf, std::string const& name)
{
  // A full path is taken as given, without a test that the file exists.
  if (plsys::SystemTools::FileIsFullPath(name.c_str())) {
    return name;
  }
  std::string inBuild = std::string(mf.GetStartOutputDirectory()) + "/" + name;
  if (plsys::SystemTools::FileExists(inBuild.c_str())) {
    return inBuild;
  }
  std::string inSource = std::string(mf.GetStartDirectory()) + "/" + name;
  if (plsys::SystemTools::FileExists(inSource.c_str())) {
    return inSource;
  }
  // Neither tree has the file yet. This is no error, so a caller cannot tell a file still to be
  // generated from a mistyped name.
  return inBuild;
}

std::string plInstallLegacyDestination(std::string const& dir)
{
  // The first character is dropped whatever it is, so "/share/doc" gives "share/doc" and "/" gives
  // ".". The empty test is needed because substr(1) throws on an empty string.
  std::string destination = dir.empty() ? std::string() : dir.substr(1);
  plsys::SystemTools::ConvertToUnixSlashes(destination);
  return destination.empty() ? "." : destination;
}

bool plInstallFilesCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.size() < 2) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  plGlobalGenerator* gg = this->Makefile->GetLocalGenerator()->GetGlobalGenerator();
  gg->EnableInstallTarget();
  this->DestinationArgument = args[0];
  if (args[1] == "FILES") {
    this->FilesFormUsed = true;
    for (std::size_t i = 2; i < args.size(); ++i) {
      this->CollectedFiles.push_back(this->FindInstallSource(args[i].c_str()));
    }
    this->CreateInstallGenerator();
  } else {
    this->FilesFormUsed = false;
    // args[1] lands at index 0, where FinalPass expects the extension or the expression; the size
    // check above guarantees that it exists.
    this->DeferredArguments.assign(args.begin() + 1, args.end());
  }
  gg->AddInstallComponent("Unspecified");
  return true;
}

void plInstallFilesCommand::FinalPass()
{
  if (this->FilesFormUsed) {
    return;
  }
  std::string const& extension = this->DeferredArguments[0];
  // Two or more stored arguments mean an extension with files; a single one is a regular
  // expression.
  if (this->DeferredArguments.size() > 1) {
    for (std::size_t i = 1; i < this->DeferredArguments.size(); ++i) {
      std::string const& arg = this->DeferredArguments[i];
      std::string dir = plsys::SystemTools::GetFilenamePath(arg);
      std::string stem = plsys::SystemTools::GetFilenameWithoutLastExtension(arg);
      // With ".h", "sub/foo.cxx" gives "sub/foo.h". Only the last extension goes, so "a.b.cxx"
      // gives "a.b.h", and the new one is appended as given, so it must bring its own dot.
      std::string candidate = dir.empty() ? stem + extension : dir + "/" + stem + extension;
      this->CollectedFiles.push_back(this->FindInstallSource(candidate.c_str()));
    }
  } else {
    std::vector<std::string> names;
    plSystemTools::Glob(this->Makefile->GetStartDirectory(), extension.c_str(), names);
    for (std::string const& name : names) {
      // The search covers the source directory, but a relative match that also exists in the build
      // tree is installed from there.
      this->CollectedFiles.push_back(this->FindInstallSource(name.c_str()));
    }
  }
  this->CreateInstallGenerator();
}

std::string plInstallFilesCommand::FindInstallSource(const char* name) const
{
  return plInstallFindSource(*this->Makefile, name);
}

void plInstallFilesCommand::CreateInstallGenerator() const
{
  std::string destination = plInstallLegacyDestination(this->DestinationArgument);
  // The generator copies the list and the destination into its own members, so the local string
  // may end here.
  this->Makefile->AddInstallGenerator(new plInstallFilesGenerator(this->CollectedFiles,
                                                                  destination.c_str(),
                                                                  false,
                                                                  "",
                                                                  std::vector<std::string>(),
                                                                  "Unspecified",
                                                                  "",
                                                                  false));
}

const char* plInstallFilesCommand::GetFullDocumentation()
{
  return "This command has been superseded by the install command.  It is provided for "
         "compatibility with older Plon code.  The FILES form is directly replaced by the "
         "FILES form of the install command.  The regexp form can be expressed more clearly "
         "using the GLOB form of the file command.\n"
         "  install_files(<dir> extension file file ...)\n"
         "Create rules to install the listed files with the given extension into the given "
         "directory.  Only files existing in the current source tree or its corresponding "
         "location in the binary tree may be listed.  If a file specified already has an "
         "extension, that extension will be removed first.  This is useful for providing "
         "lists of source files such as foo.cxx when you want the corresponding foo.h to be "
         "installed.  A typical extension is '.h'.\n"
         "  install_files(<dir> regexp)\n"
         "Any files in the current source directory that match the regular expression will "
         "be installed.\n"
         "  install_files(<dir> FILES file file ...)\n"
         "Any files listed after the FILES keyword will be installed explicitly from the "
         "names given.  Full paths are allowed in this form.\n"
         "The directory <dir> is relative to the installation prefix, which is stored in the "
         "variable PLON_INSTALL_PREFIX.";
}
