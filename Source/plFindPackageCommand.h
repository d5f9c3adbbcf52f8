// plFindPackageCommand: the script command `find_package`.  Runs a package's find module, or
// searches installation prefixes for the package's configuration file, checks its version
// file, reads it and records the outcome.  Prototype owned by the command table; each call
// runs on a fresh clone, so every field lives for one call.
#ifndef plFindPackageCommand_h
#define plFindPackageCommand_h

#include "hosys/String.h"
#include "plCommandBase.h"
#include "plFindCommon.h"

#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class plFindPackageCommand : public plCommandBase<plFindPackageCommand, plFindCommon>
{
public:
  plFindPackageCommand();
  static constexpr const char* ClassName = "plFindPackageCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "find_package"; }
  const char* GetTerseDocumentation() override { return "Load settings for an external project."; }
  const char* GetFullDocumentation() override;
  void GenerateDocumentation() override;

  // The prefix walk of the layouts calls back into these.
  bool SearchDirectory(std::string const& dir);
  bool CheckDirectory(std::string const& dir);

private:
  struct OriginalDef
  {
    bool Existed = false;
    std::string OldValue;
  };
  struct ConfigFileInfo
  {
    std::string FileName;
    std::string VersionText;
  };
  enum PolicyScopeRule
  {
    SkipPolicyScope,
    PushPolicyScope
  };

  // Argument handling and module mode.
  bool ParseArguments(std::vector<std::string> const& args, std::string& components);
  void SetModuleVariables(std::string const& components);
  void AddFindDefinition(std::string const& var, const char* value);
  void RestoreFindDefinitions();
  bool FindModule(bool& found);
  bool ReadListFile(const char* path, PolicyScopeRule psr);
  void AppendSuccessInformation();
  void AppendToProperty(const char* property);

  // Config mode.
  bool HandlePackageMode();
  bool FindConfig();
  bool FindPrefixedConfig();
  bool FindFrameworkConfig();
  bool FindAppBundleConfig();
  void IssueNotFoundMessage();
  void ComputePrefixes();
  void AddPrefixesPlonVariable();
  void AddPrefixesPlonEnvironment();
  void AddPrefixesUserHints();
  void AddPrefixesSystemEnvironment();
  void AddPrefixesRegistry();
  void AddPrefixesBuilds();
  void AddPrefixesPlonSystemVariable();
  void AddPrefixesUserGuess();
  void ComputeFinalPrefixes();
  void LoadPackageRegistryDir(std::string const& dir);
  bool CheckPackageRegistryEntry(std::istream& is);

  // The layouts under one prefix.
  bool SearchPrefix(std::string const& prefix);
  bool SearchFrameworkPrefix(std::string const& prefix);
  bool SearchAppBundlePrefix(std::string const& prefix);
  bool FindConfigFile(std::string const& dir, std::string& file);

  // Version files.
  bool CheckVersion(std::string const& configFile);
  bool CheckVersionFile(std::string const& versionFile, std::string& versionText);
  void StoreVersionFound();

  // The numbers of a version; Count is how many of them the text gave.
  struct VersionNumbers
  {
    unsigned int Major = 0;
    unsigned int Minor = 0;
    unsigned int Patch = 0;
    unsigned int Tweak = 0;
    unsigned int Count = 0;
  };
  // Reads "%u.%u.%u.%u"; the components the text lacks stay 0.
  static VersionNumbers ParseVersion(std::string const& version);
  // The names <prefix>_MAJOR, _MINOR, _PATCH, _TWEAK and _COUNT with the version's numbers.
  static std::vector<std::pair<std::string, std::string>> VersionVariables(
    std::string const& prefix,
    VersionNumbers const& version);

  std::map<plsys::String, OriginalDef> SavedDefinitions;
  std::string CommandDocumentation;
  plsys::String PackageName;
  plsys::String DirVariable;
  plsys::String RequestedVersion;
  VersionNumbers Requested;
  bool RequestedExact = false;
  plsys::String ConfigFileFound;
  plsys::String FoundVersion;
  VersionNumbers Found;
  bool Quiet = false;
  bool Required = false;
  bool UpperCaseCompatibility = false;
  bool SkipModule = false;
  bool SkipPackageRegistry = false;
  bool SkipBuildsPath = false;
  bool FindDebug = false;
  bool SearchLib64 = false;
  bool OwnPolicyScope = true;
  std::vector<std::string> PackageNames;
  std::vector<std::string> ConfigFileNames;
  std::set<std::string> IgnoredDirectories;
  std::vector<ConfigFileInfo> ConsideredFiles;
};

#endif
