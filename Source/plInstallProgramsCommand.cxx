/*
 * Records an `install_programs` call in InitialPass and turns it into one plInstallFilesGenerator
 * in FinalPass, with the programs flag set. Unlike `install_files`, it defers its FILES form too,
 * so no path is looked up before the final pass. InstallDir and DeferredArgs carry the call from
 * one pass to the other, and the path and destination helpers are shared with
 * plInstallFilesCommand.
 */
#include "plInstallProgramsCommand.h"

#include "plGlobalGenerator.h"
#include "plInstallFilesCommand.h"
#include "plInstallFilesGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"

bool plInstallProgramsCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  // One argument after the directory is the least that FinalPass can work with, since its last
  // branch reads DeferredArgs[0] without a check.
  if (args.size() < 2) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  plGlobalGenerator* gg = this->Makefile->GetLocalGenerator()->GetGlobalGenerator();
  gg->EnableInstallTarget();
  this->InstallDir = args[0];
  this->DeferredArgs.assign(args.begin() + 1, args.end());
  gg->AddInstallComponent("Unspecified");
  return true;
}

void plInstallProgramsCommand::FinalPass()
{
  bool filesForm = !this->DeferredArgs.empty() && this->DeferredArgs[0] == "FILES";
  if (this->DeferredArgs.size() > 1 || filesForm) {
    // "FILES run.sh" starts at index 1 and takes run.sh; "a.sh b.sh" starts at 0 and takes both.
    // FILES alone runs the loop zero times and leaves an empty list, which still makes a rule.
    for (std::size_t i = filesForm ? 1 : 0; i < this->DeferredArgs.size(); ++i) {
      this->ProgramFiles.push_back(this->FindInstallSource(this->DeferredArgs[i].c_str()));
    }
  } else {
    std::vector<std::string> names;
    // A lone argument is an expression matched against the source directory; no match leaves names
    // empty and is not an error here.
    plSystemTools::Glob(this->Makefile->GetStartDirectory(), this->DeferredArgs[0].c_str(), names);
    for (std::string const& name : names) {
      this->ProgramFiles.push_back(this->FindInstallSource(name.c_str()));
    }
  }
  std::string destination = plInstallLegacyDestination(this->InstallDir);
  // The true argument selects the program type, which AddInstallRule writes as TYPE PROGRAM.
  this->Makefile->AddInstallGenerator(new plInstallFilesGenerator(this->ProgramFiles,
                                                                  destination.c_str(),
                                                                  true,
                                                                  "",
                                                                  std::vector<std::string>(),
                                                                  "Unspecified",
                                                                  "",
                                                                  false));
}

std::string plInstallProgramsCommand::FindInstallSource(const char* name) const
{
  return plInstallFindSource(*this->Makefile, name);
}

const char* plInstallProgramsCommand::GetFullDocumentation()
{
  return "This command has been superseded by the install command.  It is provided for "
         "compatibility with older Plon code.  The FILES form is directly replaced by the "
         "PROGRAMS form of the install command.  The regexp form can be expressed more "
         "clearly using the GLOB form of the file command.\n"
         "  install_programs(<dir> file1 file2 [file3 ...])\n"
         "  install_programs(<dir> FILES file1 [file2 ...])\n"
         "Create rules to install the listed programs into the given directory.  Use the "
         "FILES argument to guarantee that the file list version of the command will be used "
         "even when there is only one argument.\n"
         "  install_programs(<dir> regexp)\n"
         "In the second form any program in the current source directory that matches the "
         "regular expression will be installed.\n"
         "This command is intended to install programs that are not built by Plon, such as "
         "shell scripts.  See the TARGETS form of the install command to create installation "
         "rules for targets built by Plon.\n"
         "The directory <dir> is relative to the installation prefix, which is stored in the "
         "variable PLON_INSTALL_PREFIX.";
}
