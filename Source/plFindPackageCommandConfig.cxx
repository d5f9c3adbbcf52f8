// Config mode of find_package: the cached package directory, the prefix groups (with the
// user's package registry), the search over them and the not-found message.
#include "plFindPackageCommand.h"

#include "hosys/Directory.h"
#include "hosys/SystemTools.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plVariableWatch.h"
#include "plon.h"

#include <cerrno>
#include <fstream>
#include <sys/stat.h>

namespace {

// Version 1.6 turned a package's _DIR variable into upper case; a project reading the old
// name while it is undefined is told why.
void plFindPackageNeedBackwardsCompatibility(const std::string& variable,
                                             int accessType,
                                             void*,
                                             const char*,
                                             const plMakefile*)
{
  if (accessType == plVariableWatch::UNKNOWN_VARIABLE_READ_ACCESS) {
    std::string message = "An attempt was made to access a variable: ";
    message += variable;
    message += " that has not been defined. This variable is created by the FIND_PACKAGE "
               "command. Plon version 1.6 always converted the variable name to upper-case, "
               "but this behavior is no longer the case.  To fix this you might need to set "
               "the cache value of PLON_BACKWARDS_COMPATIBILITY to 1.6 or less.  If you are "
               "writing a Plon listfile, you should change the variable reference to use "
               "the case of the argument to FIND_PACKAGE.";
    plSystemTools::Error(message.c_str());
  }
}

bool IsOffValue(const char* value)
{
  return !value || plSystemTools::IsOff(value);
}

// A package name that names one directory inside the registry and no other place.
bool IsRegistryPackageName(std::string const& name)
{
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." &&
    name != "..";
}

// Only a path that certainly does not exist makes a registry entry stale; one that merely
// cannot be examined (a directory without search permission) is kept.
bool PathIsMissing(std::string const& path)
{
  struct stat st;
  return stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

} // namespace

bool plFindPackageCommand::HandlePackageMode()
{
  this->ConsideredFiles.clear();

  std::string upperDir = plsys::SystemTools::UpperCase(this->PackageName) + "_DIR";
  std::string upperFound = plsys::SystemTools::UpperCase(this->PackageName) + "_FOUND";
  if (upperDir == this->DirVariable) {
    this->UpperCaseCompatibility = false;
  }

  const char* def = this->Makefile->GetDefinition(this->DirVariable);
  if (this->UpperCaseCompatibility && IsOffValue(def)) {
    const char* upperDef = this->Makefile->GetDefinition(upperDir);
    if (!IsOffValue(upperDef)) {
      this->Makefile->AddDefinition(this->DirVariable, upperDef);
      def = this->Makefile->GetDefinition(this->DirVariable);
    }
  }

  bool fileFound = false;
  if (!IsOffValue(def)) {
    std::string dir = def;
    plsys::SystemTools::ConvertToUnixSlashes(dir);
    if (!plsys::SystemTools::FileIsFullPath(dir.c_str())) {
      dir = std::string(this->Makefile->GetStartDirectory()) + "/" + dir;
    }
    std::string file;
    if (this->FindConfigFile(dir, file)) {
      this->ConfigFileFound = file;
      fileFound = true;
    }
    def = this->Makefile->GetDefinition(this->DirVariable);
  }
  if (IsOffValue(def) || !fileFound) {
    fileFound = this->FindConfig();
    def = this->Makefile->GetDefinition(this->DirVariable);
  }

  if (fileFound && this->ConfigFileFound.empty()) {
    this->Makefile->IssueMessage(plon::INTERNAL_ERROR, "fileFound is true but FileFound is empty!");
    fileFound = false;
  }

  bool result = true;
  bool found = false;
  if (fileFound) {
    this->StoreVersionFound();
    if (this->ReadListFile(this->ConfigFileFound.c_str(), PushPolicyScope)) {
      found = true;
    } else {
      result = false;
    }
  } else if (!this->Quiet || this->Required) {
    this->IssueNotFoundMessage();
  }

  std::string foundVar = this->PackageName + "_FOUND";
  this->Makefile->AddDefinition(foundVar, found ? "1" : "0");
  std::string configVar = this->PackageName + "_CONFIG";
  if (found) {
    this->Makefile->AddDefinition(configVar, this->ConfigFileFound.c_str());
  } else {
    this->Makefile->RemoveDefinition(configVar);
  }

  if (this->UpperCaseCompatibility) {
    if (const char* dirValue = this->Makefile->GetDefinition(this->DirVariable)) {
      this->Makefile->AddDefinition(upperDir, dirValue);
    }
    if (const char* foundValue = this->Makefile->GetDefinition(foundVar)) {
      this->Makefile->AddDefinition(upperFound, foundValue);
    }
  }

  if (upperDir != this->DirVariable) {
    if (plVariableWatch* vw = this->Makefile->GetVariableWatch()) {
      if (this->UpperCaseCompatibility) {
        vw->RemoveWatch(upperDir, plFindPackageNeedBackwardsCompatibility);
      } else {
        vw->AddWatch(upperDir, plFindPackageNeedBackwardsCompatibility, nullptr);
      }
    }
  }

  std::string consideredConfigs;
  std::string consideredVersions;
  const char* sep = "";
  for (ConfigFileInfo const& info : this->ConsideredFiles) {
    consideredConfigs += sep + info.FileName;
    consideredVersions += sep + info.VersionText;
    sep = ";";
  }
  this->Makefile->AddDefinition(this->PackageName + "_CONSIDERED_CONFIGS",
                                consideredConfigs.c_str());
  this->Makefile->AddDefinition(this->PackageName + "_CONSIDERED_VERSIONS",
                                consideredVersions.c_str());
  return result;
}

void plFindPackageCommand::IssueNotFoundMessage()
{
  std::string e;
  if (!this->ConsideredFiles.empty()) {
    e = "Could not find a configuration file for package \"" + this->PackageName + "\" that ";
    e += this->RequestedExact ? "exactly matches" : "is compatible with";
    e += " requested version \"" + this->RequestedVersion + "\".\n";
    e += "The following configuration files were considered but not accepted:\n";
    for (ConfigFileInfo const& info : this->ConsideredFiles) {
      e += "  " + info.FileName + ", version: " + info.VersionText + "\n";
    }
  } else {
    e = "Could not find ";
    if (!this->SkipModule) {
      e += "module Find" + this->PackageName + ".plon or ";
    }
    e += "a configuration file for package " + this->PackageName + ".\n";
    if (!this->SkipModule) {
      e += "Adjust PLON_MODULE_PATH to find Find" + this->PackageName + ".plon or set ";
    } else {
      e += "Set ";
    }
    e += this->DirVariable + " to the directory containing a Plon configuration file for " +
      this->PackageName + ".  ";
    if (this->ConfigFileNames.size() == 1) {
      e += "The file will be called " + this->ConfigFileNames[0];
    } else {
      e += "The file will have one of the following names:\n";
      for (std::string const& name : this->ConfigFileNames) {
        e += "  " + name + "\n";
      }
    }
  }
  this->Makefile->IssueMessage(this->Required ? plon::FATAL_ERROR : plon::WARNING, e);
}

bool plFindPackageCommand::FindConfig()
{
  this->ComputePrefixes();

  bool found = false;
  if (this->SearchFrameworkFirst || this->SearchFrameworkOnly) {
    found = this->FindFrameworkConfig();
  }
  if (!found && (this->SearchAppBundleFirst || this->SearchAppBundleOnly)) {
    found = this->FindAppBundleConfig();
  }
  if (!found && !(this->SearchFrameworkOnly || this->SearchAppBundleOnly)) {
    found = this->FindPrefixedConfig();
  }
  if (!found && this->SearchFrameworkLast) {
    found = this->FindFrameworkConfig();
  }
  if (!found && this->SearchAppBundleLast) {
    found = this->FindAppBundleConfig();
  }

  std::string init;
  if (found) {
    init = plsys::SystemTools::GetFilenamePath(this->ConfigFileFound);
  } else {
    init = this->DirVariable + "-NOTFOUND";
  }
  std::string help =
    "The directory containing a Plon configuration file for " + this->PackageName + ".";
  this->Makefile->AddCacheDefinition(
    this->DirVariable, init.c_str(), help.c_str(), plCacheManager::PATH, true);
  return found;
}

bool plFindPackageCommand::FindPrefixedConfig()
{
  for (std::string const& prefix : this->SearchPaths) {
    if (this->SearchPrefix(prefix)) {
      return true;
    }
  }
  return false;
}

bool plFindPackageCommand::FindFrameworkConfig()
{
  for (std::string const& prefix : this->SearchPaths) {
    if (this->SearchFrameworkPrefix(prefix)) {
      return true;
    }
  }
  return false;
}

bool plFindPackageCommand::FindAppBundleConfig()
{
  for (std::string const& prefix : this->SearchPaths) {
    if (this->SearchAppBundlePrefix(prefix)) {
      return true;
    }
  }
  return false;
}

void plFindPackageCommand::ComputePrefixes()
{
  if (!this->NoDefaultPath) {
    if (!this->NoPlonPath) {
      this->AddPrefixesPlonVariable();
    }
    if (!this->NoPlonEnvironmentPath) {
      this->AddPrefixesPlonEnvironment();
    }
  }
  this->AddPrefixesUserHints();
  if (!this->NoDefaultPath) {
    if (!this->NoSystemEnvironmentPath) {
      this->AddPrefixesSystemEnvironment();
    }
    if (!this->SkipPackageRegistry) {
      this->AddPrefixesRegistry();
    }
    if (!this->SkipBuildsPath) {
      this->AddPrefixesBuilds();
    }
    if (!this->NoPlonSystemPath) {
      this->AddPrefixesPlonSystemVariable();
    }
  }
  this->AddPrefixesUserGuess();
  this->ComputeFinalPrefixes();
}

void plFindPackageCommand::AddPrefixesPlonVariable()
{
  this->AddPlonPath("PLON_PREFIX_PATH");
  this->AddPlonPath("PLON_FRAMEWORK_PATH");
  this->AddPlonPath("PLON_APPBUNDLE_PATH");
}

void plFindPackageCommand::AddPrefixesPlonEnvironment()
{
  std::string dir;
  if (plsys::SystemTools::GetEnv(this->DirVariable.c_str(), dir) && !dir.empty()) {
    plsys::SystemTools::ConvertToUnixSlashes(dir);
    this->AddPathInternal(dir, PathTypeEnv);
  }
  this->AddEnvPath("PLON_PREFIX_PATH");
  this->AddEnvPath("PLON_FRAMEWORK_PATH");
  this->AddEnvPath("PLON_APPBUNDLE_PATH");
}

void plFindPackageCommand::AddPrefixesUserHints()
{
  this->AddPathsInternal(this->UserHintsPaths, PathTypePlon);
}

void plFindPackageCommand::AddPrefixesSystemEnvironment()
{
  std::vector<std::string> paths;
  plsys::SystemTools::GetPath(paths);
  for (std::string& dir : paths) {
    std::string::size_type n = dir.size();
    if ((n >= 4 && dir.compare(n - 4, 4, "/bin") == 0) ||
        (n >= 5 && dir.compare(n - 5, 5, "/sbin") == 0)) {
      dir = plsys::SystemTools::GetFilenamePath(dir);
    }
    this->AddPathInternal(dir, PathTypeEnv);
  }
}

void plFindPackageCommand::AddPrefixesRegistry()
{
  // The name becomes one path component of the registry; anything else would read (and
  // clean) some other directory.
  if (!IsRegistryPackageName(this->PackageName)) {
    return;
  }
  std::string home;
  if (plsys::SystemTools::GetEnv("HOME", home)) {
    this->LoadPackageRegistryDir(home + "/.plon/packages/" + this->PackageName);
  }
}

void plFindPackageCommand::AddPrefixesBuilds()
{
  for (int i = 0; i <= 10; ++i) {
    std::string value = "[HKEY_CURRENT_USER\\Software\\Hollin\\PlonSetup\\Settings\\StartPath;"
                        "WhereBuild" +
      std::to_string(i) + "]";
    plSystemTools::ExpandRegistryValues(value);
    plsys::SystemTools::ConvertToUnixSlashes(value);
    if (plsys::SystemTools::FileIsFullPath(value.c_str()) &&
        plsys::SystemTools::FileIsDirectory(value.c_str())) {
      this->AddPathInternal(value, PathTypeFull);
    }
  }
}

void plFindPackageCommand::AddPrefixesPlonSystemVariable()
{
  this->AddPlonPath("PLON_SYSTEM_PREFIX_PATH");
  this->AddPlonPath("PLON_SYSTEM_FRAMEWORK_PATH");
  this->AddPlonPath("PLON_SYSTEM_APPBUNDLE_PATH");
}

void plFindPackageCommand::AddPrefixesUserGuess()
{
  this->AddPathsInternal(this->UserGuessPaths, PathTypePlon);
}

void plFindPackageCommand::ComputeFinalPrefixes()
{
  this->RerootPaths(this->SearchPaths);
  AddTrailingSlashes(this->SearchPaths);
}

void plFindPackageCommand::LoadPackageRegistryDir(std::string const& dir)
{
  plsys::Directory files;
  if (!files.Load(dir.c_str())) {
    return;
  }
  for (unsigned long i = 0; i < files.GetNumberOfFiles(); ++i) {
    std::string path = plsys::Directory::JoinEntry(dir, files.GetFile(i));
    // Only plain files are entries: a link could lead the clean-up out of the registry, and
    // opening a pipe or a device could block the run.
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      continue;
    }
    std::ifstream fin(path.c_str(), std::ios::in | std::ios::binary);
    // An entry that cannot be read is someone else's business, never a reason to delete it.
    if (fin && !this->CheckPackageRegistryEntry(fin)) {
      fin.close();
      plsys::SystemTools::RemoveFile(path.c_str());
    }
  }
}

bool plFindPackageCommand::CheckPackageRegistryEntry(std::istream& is)
{
  std::string fname;
  if (!plsys::SystemTools::GetLineFromStream(is, fname) ||
      !plsys::SystemTools::FileIsFullPath(fname.c_str())) {
    // Not a path: leave the entry alone.
    return true;
  }
  if (PathIsMissing(fname)) {
    return false;
  }
  std::string prefix = fname;
  if (!plsys::SystemTools::FileIsDirectory(prefix.c_str())) {
    prefix = plsys::SystemTools::GetFilenamePath(prefix);
  }
  this->AddPathInternal(prefix, PathTypeFull);
  return true;
}
