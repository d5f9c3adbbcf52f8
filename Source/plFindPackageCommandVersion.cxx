// Version files of find_package: a candidate configuration file is accepted only when the
// version file beside it agrees with the request; the accepted version is published.
#include "plFindPackageCommand.h"

#include "hosys/SystemTools.h"
#include "plMakefile.h"

bool plFindPackageCommand::CheckVersion(std::string const& configFile)
{
  bool result = false;
  std::string version = "unknown";
  std::string base = configFile.substr(0, configFile.rfind('.'));
  std::string dashVersion = base + "-version.plon";
  std::string camelVersion = base + "Version.plon";
  if (plsys::SystemTools::FileExists(dashVersion.c_str(), true)) {
    result = this->CheckVersionFile(dashVersion, version);
  } else if (plsys::SystemTools::FileExists(camelVersion.c_str(), true)) {
    result = this->CheckVersionFile(camelVersion, version);
  } else {
    // Without a version file only a request for no particular version is satisfied.
    result = this->RequestedVersion.empty();
  }
  ConfigFileInfo info;
  info.FileName = configFile;
  info.VersionText = version;
  this->ConsideredFiles.push_back(std::move(info));
  return result;
}

bool plFindPackageCommand::CheckVersionFile(std::string const& versionFile,
                                            std::string& versionText)
{
  // Nothing the version file sets may leak: neither variables nor policy settings.
  plMakefile::ScopePushPop varScope(this->Makefile);
  plMakefile::PolicyPushPop polScope(this->Makefile);

  this->Makefile->RemoveDefinition("PACKAGE_VERSION");
  this->Makefile->RemoveDefinition("PACKAGE_VERSION_UNSUITABLE");
  this->Makefile->RemoveDefinition("PACKAGE_VERSION_COMPATIBLE");
  this->Makefile->RemoveDefinition("PACKAGE_VERSION_EXACT");

  this->Makefile->AddDefinition("PACKAGE_FIND_NAME", this->PackageName.c_str());
  this->Makefile->AddDefinition("PACKAGE_FIND_VERSION", this->RequestedVersion.c_str());
  for (auto const& var : VersionVariables("PACKAGE_FIND_VERSION", this->Requested)) {
    this->Makefile->AddDefinition(var.first, var.second.c_str());
  }

  bool suitable = false;
  if (this->ReadListFile(versionFile.c_str(), SkipPolicyScope)) {
    bool okay = this->Makefile->IsOn("PACKAGE_VERSION_EXACT");
    bool unsuitable = this->Makefile->IsOn("PACKAGE_VERSION_UNSUITABLE");
    if (!okay && !this->RequestedExact) {
      okay = this->Makefile->IsOn("PACKAGE_VERSION_COMPATIBLE");
    }
    suitable = !unsuitable && (okay || this->RequestedVersion.empty());
    if (suitable) {
      this->FoundVersion = this->Makefile->GetSafeDefinition("PACKAGE_VERSION");
      this->Found = ParseVersion(this->FoundVersion);
    }
  }
  versionText = this->Makefile->GetSafeDefinition("PACKAGE_VERSION");
  if (versionText.empty()) {
    versionText = "unknown";
  }
  return suitable;
}

void plFindPackageCommand::StoreVersionFound()
{
  std::string ver = this->PackageName + "_VERSION";
  if (this->FoundVersion.empty()) {
    this->Makefile->RemoveDefinition(ver);
  } else {
    this->Makefile->AddDefinition(ver, this->FoundVersion.c_str());
  }
  for (auto const& var : VersionVariables(ver, this->Found)) {
    this->Makefile->AddDefinition(var.first, var.second.c_str());
  }
}
