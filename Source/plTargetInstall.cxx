// How a target's built file becomes its installed file: whether it has run-time search paths
// in each tree, whether installing relinks it or edits its ELF run-time path in place, its
// install-name directories, and the files it adds to the build manifest.
#include "plTarget.h"

#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"

#include <cstring>

namespace {

std::string FrameworkDirectories(plTarget* target, const char* config)
{
  return target->GetFullName(config, false) + ".framework/Versions/" +
    target->GetFrameworkVersion() + "/";
}

} // namespace

bool plTarget::HaveBuildTreeRPATH()
{
  return !this->GetPropertyAsBool("SKIP_BUILD_RPATH") && !this->LinkLibraries.empty();
}

bool plTarget::HaveInstallTreeRPATH()
{
  const char* install_rpath = this->GetProperty("INSTALL_RPATH");
  return install_rpath && *install_rpath;
}

bool plTarget::IsChrpathUsed(const char* config)
{
  if (this->Type != SHARED_LIBRARY && this->Type != MODULE_LIBRARY && this->Type != EXECUTABLE) {
    return false;
  }
  // Without an install rule the built file is never installed, so never edited.
  if (!this->HasInstallRule || this->Makefile->IsOn("PLON_SKIP_RPATH") ||
      this->GetPropertyAsBool("BUILD_WITH_INSTALL_RPATH") ||
      this->Makefile->IsOn("PLON_NO_BUILTIN_CHRPATH")) {
    return false;
  }
  const char* ll = this->GetLinkerLanguage(config);
  if (!ll) {
    return false;
  }
  // The editor rewrites a path in place, which needs a separator the linker accepts.
  std::string sepVar = std::string("PLON_SHARED_LIBRARY_RUNTIME_") + ll + "_FLAG_SEP";
  const char* sep = this->Makefile->GetDefinition(sepVar);
  if (!sep || !*sep) {
    return false;
  }
  const char* format = this->Makefile->GetDefinition("PLON_EXECUTABLE_FORMAT");
  return format && strcmp(format, "ELF") == 0;
}

bool plTarget::NeedRelinkBeforeInstall(const char* config)
{
  if (this->Type != EXECUTABLE && this->Type != SHARED_LIBRARY && this->Type != MODULE_LIBRARY) {
    return false;
  }
  if (!this->HasInstallRule || this->Makefile->IsOn("PLON_SKIP_RPATH") ||
      this->GetPropertyAsBool("BUILD_WITH_INSTALL_RPATH")) {
    return false;
  }
  // Editing the run-time path in place makes a relink unnecessary.
  if (this->IsChrpathUsed(config)) {
    return false;
  }
  const char* ll = this->GetLinkerLanguage(config);
  if (!ll) {
    return false;
  }
  std::string flagVar = std::string("PLON_SHARED_LIBRARY_RUNTIME_") + ll + "_FLAG";
  if (!this->Makefile->IsSet(flagVar)) {
    return false;
  }
  // The build tree and the install tree differ only when either has a run-time path.
  return this->HaveBuildTreeRPATH() || this->HaveInstallTreeRPATH();
}

std::string plTarget::GetInstallNameDirForBuildTree(const char* config, bool forXcode)
{
  if (this->GetPropertyAsBool("BUILD_WITH_INSTALL_RPATH")) {
    return this->GetInstallNameDirForInstallTree(config, forXcode);
  }
  if (!this->Makefile->IsOn("PLON_PLATFORM_HAS_INSTALLNAME") ||
      this->Makefile->IsOn("PLON_SKIP_RPATH") || this->GetPropertyAsBool("SKIP_BUILD_RPATH")) {
    return std::string();
  }
  std::string dir = this->GetDirectory(config, false);
  dir += "/";
  if (this->IsFrameworkOnApple() && !forXcode) {
    dir += FrameworkDirectories(this, config);
  }
  return dir;
}

std::string plTarget::GetInstallNameDirForInstallTree(const char* config, bool forXcode)
{
  if (!this->Makefile->IsOn("PLON_PLATFORM_HAS_INSTALLNAME")) {
    return std::string();
  }
  std::string dir;
  const char* install_name_dir = this->GetProperty("INSTALL_NAME_DIR");
  if (!this->Makefile->IsOn("PLON_SKIP_RPATH") && install_name_dir && *install_name_dir) {
    dir = install_name_dir;
    dir += "/";
  }
  // Without INSTALL_NAME_DIR a framework's install name is relative.
  if (this->IsFrameworkOnApple() && !forXcode) {
    dir += FrameworkDirectories(this, config);
  }
  return dir;
}

void plTarget::GenerateTargetManifest(const char* config)
{
  plLocalGenerator* lg = this->Makefile->GetLocalGenerator();
  plGlobalGenerator* gg = lg ? lg->GetGlobalGenerator() : nullptr;
  if (!gg) {
    return;
  }

  std::string name;
  std::string soName;
  std::string realName;
  std::string impName;
  std::string pdbName;
  if (this->Type == EXECUTABLE) {
    this->GetExecutableNames(name, realName, impName, pdbName, config);
  } else if (this->Type == STATIC_LIBRARY || this->Type == SHARED_LIBRARY ||
             this->Type == MODULE_LIBRARY) {
    this->GetLibraryNames(name, soName, realName, impName, pdbName, config);
  } else {
    return;
  }

  const char* manifestConfig = config ? config : "";
  std::string dir = this->GetDirectory(config, false);
  for (std::string const* file : { &name, &soName, &realName, &pdbName }) {
    if (!file->empty()) {
      gg->AddToManifest(manifestConfig, dir + "/" + *file);
    }
  }
  if (!impName.empty()) {
    gg->AddToManifest(manifestConfig, this->GetDirectory(config, true) + "/" + impName);
  }
}
