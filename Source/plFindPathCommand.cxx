#include "plFindPathCommand.h"

#include "hosys/Glob.h"
#include "hosys/SystemTools.h"
#include "plMakefile.h"

#include <cstring>

plFindPathCommand::plFindPathCommand()
{
  this->EnvironmentPath = "INCLUDE";
}

void plFindPathCommand::GenerateDocumentation()
{
  this->plFindBase::GenerateDocumentation();
  this->ReplaceDocumentationPlaceholders("find_path",
                                         "INCLUDE",
                                         "FRAMEWORK",
                                         "INCLUDE",
                                         "directory containing the named file",
                                         "file in a directory",
                                         "include");
  if (!this->ResultIsFilePath) {
    this->CommandDocumentation +=
      "\n"
      "When searching for frameworks, if the file is specified as A/b.h, then the framework "
      "search will look for A.framework/Headers/b.h.  If that is found the path will be set "
      "to the path to the framework.  Plon will convert this to the correct -F option to "
      "include the file.  ";
  }
}

bool plFindPathCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  this->VariableDocumentation = "Path to a file.";
  this->PlonPathName = "INCLUDE";
  if (!this->ParseArguments(args)) {
    return false;
  }
  std::string result;
  if (!this->FoundInCache) {
    result = this->FindHeader();
  }
  this->StoreResult(result,
                    this->ResultIsFilePath ? plCacheManager::FILEPATH : plCacheManager::PATH);
  return true;
}

std::string plFindPathCommand::FindHeader()
{
  std::string header;
  if (this->SearchFrameworkFirst || this->SearchFrameworkOnly) {
    header = this->FindFrameworkHeader();
  }
  if (header.empty() && !this->SearchFrameworkOnly) {
    header = this->FindNormalHeader();
  }
  if (header.empty() && this->SearchFrameworkLast) {
    header = this->FindFrameworkHeader();
  }
  return header;
}

std::string plFindPathCommand::FindNormalHeader()
{
  for (std::string const& name : this->Names) {
    for (std::string const& dir : this->SearchPaths) {
      std::string candidate = dir + name;
      if (plsys::SystemTools::FileExists(candidate.c_str())) {
        return this->ResultIsFilePath ? candidate : dir;
      }
    }
  }
  return std::string();
}

std::string plFindPathCommand::FindFrameworkHeader()
{
  for (std::string const& name : this->Names) {
    for (std::string const& dir : this->SearchPaths) {
      std::string found = this->FindHeaderInFramework(name, dir);
      if (!found.empty()) {
        return found;
      }
    }
  }
  return std::string();
}

std::string plFindPathCommand::FindHeaderInFramework(std::string const& file,
                                                     std::string const& dir)
{
  std::string::size_type slash = file.find('/');
  if (slash != std::string::npos && slash > 0) {
    std::string frameworkPath = dir + file.substr(0, slash) + ".framework";
    std::string inner = frameworkPath + "/Headers/" + file.substr(slash + 1);
    if (plsys::SystemTools::FileExists(inner.c_str())) {
      return this->ResultIsFilePath ? inner : frameworkPath;
    }
  }
  plsys::Glob glob;
  glob.FindFiles(dir + "*.framework/Headers/" + file);
  std::vector<std::string>& files = glob.GetFiles();
  if (files.empty()) {
    return std::string();
  }
  std::string found = plsys::SystemTools::CollapseFullPath(files[0].c_str());
  return this->ResultIsFilePath ? found : plsys::SystemTools::GetFilenamePath(found);
}
