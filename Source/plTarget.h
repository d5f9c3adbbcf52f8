// plTarget: one build target of one source directory (an executable, a library, a utility or
// global target, or an imported file made elsewhere), with its properties, link libraries,
// sources and per-configuration answers.  Targets live by value in their directory's map (or,
// imported, owned by the directory); the directory owns the sources a target lists.
#ifndef plTarget_h
#define plTarget_h

#include "plListFileCache.h"
#include "plPolicies.h"
#include "plPropertyMap.h"
#include "plTargetDepend.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class plComputeLinkInformation;
class plCustomCommand;
class plMakefile;
class plSourceFile;
class plTargetInternals;
class plTargetTraceDependencies;
class plon;

// An ordered set of names (target names, file paths).
typedef std::set<std::string> plTargetSet;
// Configuration name to the files that targets produce in it.
typedef std::map<std::string, plTargetSet> plTargetManifest;
// The targets one target must wait for in the build order, each once.
typedef std::set<plTargetDepend> plTargetDependSet;

// Configuration name, exactly as passed, to its owned link computation (null when the
// computation failed).  Copying gives an empty map: targets are copied only while new.
// Defined beside the link implementation (plTargetLink.cxx).
class plTargetLinkInformationMap : public std::map<std::string, plComputeLinkInformation*>
{
public:
  plTargetLinkInformationMap();
  plTargetLinkInformationMap(const plTargetLinkInformationMap& other);
  plTargetLinkInformationMap& operator=(const plTargetLinkInformationMap& other);
  ~plTargetLinkInformationMap();
};

// Owns the private record of one target; never null.  A copy holds a fresh record with only
// the source entries of the original, so the copy computes its caches itself.
class plTargetInternalPointer
{
public:
  plTargetInternalPointer();
  plTargetInternalPointer(const plTargetInternalPointer& other);
  plTargetInternalPointer& operator=(const plTargetInternalPointer& other);
  ~plTargetInternalPointer();

  plTargetInternals* operator->() const { return this->Pointer; }
  plTargetInternals* Get() const { return this->Pointer; }

private:
  plTargetInternals* Pointer;
};

class plTarget
{
public:
  enum TargetType
  {
    EXECUTABLE,
    STATIC_LIBRARY,
    SHARED_LIBRARY,
    MODULE_LIBRARY,
    UTILITY,
    GLOBAL_TARGET,
    INSTALL_FILES,
    INSTALL_PROGRAMS,
    INSTALL_DIRECTORY,
    UNKNOWN_LIBRARY
  };
  // Indexed by TargetType; each text is the enumerator's own name.
  static const char* const TargetTypeNames[];

  enum LinkLibraryType
  {
    GENERAL,
    DEBUG,
    OPTIMIZED
  };

  // Chooses the list that a rule of add_custom_command(TARGET ...) joins.
  enum CustomCommandType
  {
    PRE_BUILD,
    PRE_LINK,
    POST_BUILD
  };

  // A link library: its name and kind.  The same name with two kinds is two libraries.
  typedef std::pair<std::string, LinkLibraryType> LibraryID;
  typedef std::vector<LibraryID> LinkLibraryVectorType;

  // ---- Per-configuration records --------------------------------------------------------

  // What the target itself links in one configuration.
  struct LinkImplementation
  {
    std::vector<std::string> Languages; // of the target's own sources, sorted, each once
    std::vector<std::string> Libraries; // linked in this configuration, declaration order
    std::vector<std::string> OtherConfigLibraries; // declared for the other kind only
  };

  // What a target linking to this one must link too.
  struct LinkInterface
  {
    std::vector<std::string> Languages; // run-time languages (static libraries only)
    std::vector<std::string> Libraries;
    std::vector<std::string> DependentLibraries; // shared libraries needed at run time only
    unsigned int Multiplicity = 0; // repetitions of a static-library cycle on the link line
    std::vector<std::string> OtherConfigLibraries;
  };

  // The languages taking part in the link and the one whose linker is used.
  struct LinkClosure
  {
    std::string LinkerLanguage;         // empty when none was found
    std::vector<std::string> Languages; // sorted, each once
  };

  // The answers of an imported target in one configuration.
  struct ImportInfo
  {
    bool NoSoname = false;
    std::string Location;
    std::string Soname;
    std::string ImportLibrary;
    plTarget::LinkInterface LinkInterface;
  };

  // Full paths of the directories that receive the main file and the import library.
  struct OutputInfo
  {
    std::string OutDir;
    std::string ImpDir;
  };

  // How a source is placed inside an Apple bundle or framework.
  enum class SourceFileRole
  {
    Normal,
    PrivateHeader,
    PublicHeader,
    Resource,
    PackageContent
  };
  struct SourceFileFlags
  {
    SourceFileRole Role = SourceFileRole::Normal;
    // "Headers", "PrivateHeaders", "Resources" or the source's MACOSX_PACKAGE_LOCATION; null
    // for a normal source.  Borrowed from the source or a literal.
    const char* PackageFolder = nullptr;
  };

  // ---- Life and binding ------------------------------------------------------------------
  plTarget();
  plTarget(const plTarget& other);
  plTarget& operator=(const plTarget& other);
  ~plTarget();

  // Sets the name, then the type; the three INSTALL_ types are refused with an internal error.
  void SetType(TargetType type, const char* name);
  TargetType GetType() const { return this->Type; }
  const char* GetName() const { return this->Name.c_str(); }

  // Binds the target to its directory and copies the platform flag, the property defaults
  // (from PLON_<property> variables), the call stack and the policy settings from it.
  void SetMakefile(plMakefile* mf);
  plMakefile* GetMakefile() const { return this->Makefile; }

  void MarkAsImported() { this->IsImported = true; }
  bool IsImportedTarget() const { return this->IsImported; }
  bool IsOnDLLPlatform() const { return this->IsDLLPlatform; }
  bool GetRecordsDependencies() const { return this->RecordsDependencies; }

  // Called once per target after its directory's scripts have run.
  void FinishConfigure();
  // Empties the link implementation, interface and closure caches.
  void ClearLinkMaps();

  // The script call stack when the target was bound to its directory.
  const plListFileBacktrace& GetBacktrace() const;
  // "<binary dir>/PlonFiles/<name>.dir".
  std::string GetSupportDirectory() const;

  bool IsExecutableWithExports();
  bool IsLinkable();
  bool HasImportLibrary();
  bool IsFrameworkOnApple();
  bool IsAppBundleOnApple();

  // ---- Plain members ---------------------------------------------------------------------
  std::vector<plCustomCommand>& GetPreBuildCommands() { return this->PreBuildCommands; }
  std::vector<plCustomCommand>& GetPreLinkCommands() { return this->PreLinkCommands; }
  std::vector<plCustomCommand>& GetPostBuildCommands() { return this->PostBuildCommands; }
  const std::vector<plCustomCommand>& GetPreBuildCommands() const { return this->PreBuildCommands; }
  const std::vector<plCustomCommand>& GetPreLinkCommands() const { return this->PreLinkCommands; }
  const std::vector<plCustomCommand>& GetPostBuildCommands() const
  {
    return this->PostBuildCommands;
  }

  // Targets built before this one without being linked.
  void AddUtility(const char* name) { this->Utilities.insert(name); }
  const std::set<std::string>& GetUtilities() const { return this->Utilities; }

  bool GetHaveInstallRule() const { return this->HasInstallRule; }
  void SetHaveInstallRule(bool h) { this->HasInstallRule = h; }
  const std::string& GetInstallPath() const { return this->InstallPath; }
  void SetInstallPath(const char* name) { this->InstallPath = name ? name : ""; }
  const std::string& GetRuntimeInstallPath() const { return this->RuntimeInstallPath; }
  void SetRuntimeInstallPath(const char* name) { this->RuntimeInstallPath = name ? name : ""; }

  plPropertyMap& GetProperties() { return this->Properties; }

  plPolicies::PolicyStatus GetPolicyStatusPLP0003() const { return this->PolicyStatusPLP0003; }
  plPolicies::PolicyStatus GetPolicyStatusPLP0004() const { return this->PolicyStatusPLP0004; }
  plPolicies::PolicyStatus GetPolicyStatusPLP0008() const { return this->PolicyStatusPLP0008; }

  // ---- Properties ------------------------------------------------------------------------
  static void DefineProperties(plon* pl);
  // A null value removes the property.
  void SetProperty(const char* prop, const char* value);
  void AppendProperty(const char* prop, const char* value);
  // Also computes IMPORTED, TYPE, LOCATION, LOCATION_<CONFIG>, <CONFIG>_LOCATION and SOURCES.
  const char* GetProperty(const char* prop);
  const char* GetProperty(const char* prop, plProperty::ScopeType scope);
  bool GetPropertyAsBool(const char* prop);
  // <feature>_<CONFIG>, then <feature>, then the directory's feature.
  const char* GetFeature(const char* feature, const char* config);
  // Reports link-type keywords in the value of a link-interface property.
  void CheckProperty(const char* prop, plMakefile* context);

  // ---- Declared link libraries and the old dependency analysis --------------------------
  void AddLinkLibrary(plMakefile& mf, const char* target, const char* lib, LinkLibraryType llt);
  // Adds the items of the directory's list that came after the last merge.
  void MergeLinkLibraries(plMakefile& mf, const char* selfname, const LinkLibraryVectorType& libs);
  void AddLinkDirectory(const char* d);
  const std::vector<std::string>& GetLinkDirectories() const { return this->LinkDirectories; }
  // The declared libraries followed, after configuring, by the analysis' order.
  const LinkLibraryVectorType& GetLinkLibraries() const { return this->LinkLibraries; }
  // Every library as declared, never analysed.
  const LinkLibraryVectorType& GetOriginalLinkLibraries() const
  {
    return this->OriginalLinkLibraries;
  }
  const std::vector<std::string>& GetFrameworks() const { return this->Frameworks; }
  // DEBUG for a debug configuration, else OPTIMIZED.
  LinkLibraryType ComputeLinkType(const char* config);
  // Empties the "<target>_LIB_DEPENDS" cache entry of a library target.
  void ClearDependencyInformation(plMakefile& mf, const char* target);
  bool NameResolvesToFramework(const std::string& libname);
  bool AddFramework(const std::string& lib, LinkLibraryType llt);
  void AnalyzeLibDependencies(plMakefile& mf);

  // ---- Link interface, implementation and closure ---------------------------------------
  // The pointers stay valid until the cache holding them is emptied (ClearLinkMaps).
  LinkImplementation* GetLinkImplementation(const char* config);
  LinkInterface* GetLinkInterface(const char* config);
  LinkClosure* GetLinkClosure(const char* config);
  // Null when no linker language was found.
  const char* GetLinkerLanguage(const char* config = nullptr);
  void GetLanguages(std::set<std::string>& languages) const;
  plComputeLinkInformation* GetLinkInformation(const char* config);
  // The item without surrounding white space; reports according to PLP0004.
  std::string CheckPLP0004(std::string const& item);

  // ---- Imported targets ------------------------------------------------------------------
  // Null unless imported and a location or import library was found for the configuration.
  ImportInfo* GetImportInfo(const char* config);
  std::string ImportedGetFullPath(const char* config, bool implib);
  std::string GetFullNameImported(const char* config, bool implib);
  std::string ImportedGetLocation(const char* config);
  bool IsImportedSharedLibWithoutSOName(const char* config);

  // ---- Sources ---------------------------------------------------------------------------
  // Each source is listed once, at the place of its first addition.
  void AddSourceFile(plSourceFile* sf);
  plSourceFile* AddSource(const char* src);
  void AddSources(std::vector<std::string> const& srcs);
  const std::vector<plSourceFile*>& GetSourceFiles() const { return this->SourceFiles; }
  // The sources that tracing found the source to depend on; null for a source not listed.
  std::vector<plSourceFile*> const* GetSourceDepends(plSourceFile* sf);
  // False at the first source without a full path (its error text is reported).
  bool FindSourceFiles();
  SourceFileFlags GetTargetSourceFileFlags(const plSourceFile* sf);

  // Adds the generated files and utilities the target's rules need (plTargetTraceDependencies).
  void TraceDependencies(const char* vsProjectFile);

  // ---- Output names and directories ------------------------------------------------------
  // Null for an imported target, and (after an internal error) for a target that builds no
  // file.
  OutputInfo* GetOutputInfo(const char* config);
  std::string GetDirectory(const char* config = nullptr, bool implib = false);
  // "RUNTIME", "LIBRARY", "ARCHIVE" or "".
  const char* GetOutputTargetType(bool implib);
  void ComputeOutputDir(const char* config, bool implib, std::string& out);
  std::string GetOutputName(const char* config, bool implib);
  const char* GetCreateRuleVariable();
  const char* GetPrefixVariableInternal(bool implib);
  const char* GetSuffixVariableInternal(bool implib);
  void GetFullNameInternal(const char* config,
                           bool implib,
                           std::string& outPrefix,
                           std::string& outBase,
                           std::string& outSuffix);
  std::string GetFullNameInternal(const char* config, bool implib);
  void GetFullNameComponents(std::string& prefix,
                             std::string& base,
                             std::string& suffix,
                             const char* config = nullptr,
                             bool implib = false);
  std::string GetFullName(const char* config = nullptr, bool implib = false);
  void GetLibraryNames(std::string& name,
                       std::string& soName,
                       std::string& realName,
                       std::string& impName,
                       std::string& pdbName,
                       const char* config);
  void GetExecutableNames(std::string& name,
                          std::string& realName,
                          std::string& impName,
                          std::string& pdbName,
                          const char* config);
  std::string GetSOName(const char* config);
  std::string NormalGetRealName(const char* config);
  std::string GetPDBName(const char* config = nullptr);
  std::string GetFullPath(const char* config = nullptr, bool implib = false, bool realname = false);
  std::string NormalGetFullPath(const char* config, bool implib, bool realname);
  // The location of the main file; for a null configuration the configuration-independent one.
  std::string GetLocation(const char* config);
  std::string NormalGetLocation(const char* config);
  void GetTargetVersion(int& major, int& minor);
  void GetTargetVersion(bool soversion, int& major, int& minor, int& patch);
  std::string GetFrameworkVersion();
  // Empty for a target that exports no symbols.
  std::string GetExportMacro();
  void GetAppleArchs(const char* config, std::vector<std::string>& archVec);
  void ComputeObjectFiles();

  // ---- Install-tree decisions and manifest -----------------------------------------------
  bool HaveBuildTreeRPATH();
  bool HaveInstallTreeRPATH();
  bool IsChrpathUsed(const char* config);
  bool NeedRelinkBeforeInstall(const char* config);
  std::string GetInstallNameDirForBuildTree(const char* config, bool forXcode = false);
  std::string GetInstallNameDirForInstallTree(const char* config, bool forXcode = false);
  void GenerateTargetManifest(const char* config);

private:
  friend class plTargetTraceDependencies;

  // Sets the property from PLON_<property> when defined (even empty), else from the default.
  void SetPropertyDefault(const char* property, const char* default_value);
  // Drops the caches that a change of this property makes stale.
  void MaybeInvalidatePropertyCache(const char* prop);
  // The LOCATION and SOURCES values, stored before they are looked up.
  void ComputeReadOnlyProperties(const char* prop);

  void ComputeLinkImplementation(const char* config, LinkImplementation& impl);
  bool ComputeLinkInterface(const char* config, LinkInterface& iface);
  void ComputeLinkClosure(const char* config, LinkClosure& lc);
  // The targets named by the link interface, in order.
  std::vector<plTarget*> GetInterfaceTargets(const char* config);
  // The run-time languages of the link interface and of every target it reaches, sorted;
  // remembered per configuration for every target the walk completes.
  std::vector<std::string> const& GetInterfaceLanguageClosure(const char* config);
  void ComputeImportInfo(std::string const& desired_config, ImportInfo& info);
  void ConstructSourceFileFlags();

  std::string Name;
  std::vector<plCustomCommand> PreBuildCommands;
  std::vector<plCustomCommand> PreLinkCommands;
  std::vector<plCustomCommand> PostBuildCommands;
  TargetType Type = UTILITY;
  std::vector<plSourceFile*> SourceFiles;
  LinkLibraryVectorType LinkLibraries;
  LinkLibraryVectorType PrevLinkedLibraries;
  std::vector<std::string> Frameworks;
  std::vector<std::string> LinkDirectories;
  std::set<std::string> KnownLinkDirectories;
  bool HasInstallRule = false;
  std::string InstallPath;
  std::string RuntimeInstallPath;
  std::set<std::string> Utilities;
  bool RecordsDependencies = false;
  plPropertyMap Properties;
  LinkLibraryVectorType OriginalLinkLibraries;
  bool IsDLLPlatform = false;
  bool IsImported = false;
  plTargetLinkInformationMap LinkInformationCache;
  plMakefile* Makefile = nullptr;
  plPolicies::PolicyStatus PolicyStatusPLP0003 = plPolicies::WARN;
  plPolicies::PolicyStatus PolicyStatusPLP0004 = plPolicies::WARN;
  plPolicies::PolicyStatus PolicyStatusPLP0008 = plPolicies::WARN;
  plTargetInternalPointer Internal;
};

// The private record of one target: per-source data and the per-configuration caches.  The
// maps are node-based, so a returned record keeps its address while others are inserted.
// Configuration keys are upper case ("NOCONFIG" or "" without a configuration, as each cache
// defines).
class plTargetInternals
{
public:
  // A link interface together with whether the target has one at all.
  struct OptionalLinkInterface : public plTarget::LinkInterface
  {
    bool Defined = false;
  };

  // The sources a traced source depends on, in the order found (repeats kept).
  struct SourceEntry
  {
    std::vector<plSourceFile*> Dependencies;
  };

  std::map<const plSourceFile*, plTarget::SourceFileFlags> SourceFlags;
  bool SourceFlagsDone = false;
  plListFileBacktrace Backtrace;
  std::map<std::string, OptionalLinkInterface> LinkInterfaceCache;
  std::map<std::string, plTarget::OutputInfo> OutputInfoCache;
  std::map<std::string, plTarget::ImportInfo> ImportInfoCache;
  std::map<std::string, plTarget::LinkImplementation> LinkImplementationCache;
  std::map<std::string, plTarget::LinkClosure> LinkClosureCache;
  std::map<std::string, std::vector<std::string>> InterfaceLanguageCache;
  std::map<plSourceFile*, SourceEntry> SourceEntries;
};

#endif
