#include "plFindProgramCommand.h"

#include "hosys/SystemTools.h"
#include "plMakefile.h"

#include <cstring>

plFindProgramCommand::plFindProgramCommand() = default;

void plFindProgramCommand::GenerateDocumentation()
{
  this->plFindBase::GenerateDocumentation();
  this->ReplaceDocumentationPlaceholders(
    "find_program", "PROGRAM", "APPBUNDLE", "", "program", "program", "[s]bin");
}

bool plFindProgramCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  this->VariableDocumentation = "Path to a program.";
  this->PlonPathName = "PROGRAM";
  if (!this->ParseArguments(args)) {
    return false;
  }
  std::string result;
  if (!this->FoundInCache) {
    result = this->FindProgram(this->Names);
  }
  this->StoreResult(result, plCacheManager::FILEPATH);
  return true;
}

std::string plFindProgramCommand::FindProgram(std::vector<std::string> const& names)
{
  std::string program;
  if (this->SearchAppBundleFirst || this->SearchAppBundleOnly) {
    program = this->FindAppBundle(names);
  }
  if (program.empty() && !this->SearchAppBundleOnly) {
    // Only executable files count, and a name without a directory part is never taken from
    // the working directory unless that directory is one of the search paths.
    program = plsys::SystemTools::FindProgram(names, this->SearchPaths, true);
  }
  if (program.empty() && this->SearchAppBundleLast) {
    program = this->FindAppBundle(names);
  }
  return program;
}

std::string plFindProgramCommand::FindAppBundle(std::vector<std::string> const& names)
{
  for (std::string const& name : names) {
    std::string appName = name + ".app";
    std::string appPath =
      plsys::SystemTools::FindDirectory(appName.c_str(), this->SearchPaths, true);
    if (!appPath.empty()) {
      std::string executable = this->GetBundleExecutable(appPath);
      if (!executable.empty()) {
        return plsys::SystemTools::CollapseFullPath(executable.c_str());
      }
    }
  }
  return std::string();
}

std::string plFindProgramCommand::GetBundleExecutable(std::string const&)
{
  return std::string();
}
