// plComputeLinkInformation: what the link step of one target in one configuration needs: the
// link-line items in order, the files the link depends on, the linker and framework search
// directories, the shared libraries linked and the run-time search path.  Created and owned
// by the target it serves (plTarget::GetLinkInformation), one per configuration name; it owns
// its directory orderers.
#ifndef plComputeLinkInformation_h
#define plComputeLinkInformation_h

#include "hosys/RegularExpression.h"

#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <vector>

class plGlobalGenerator;
class plMakefile;
class plOrderDirectories;
class plTarget;
class plon;

class plComputeLinkInformation
{
public:
  // config may be null; null and "" both mean no configuration.
  plComputeLinkInformation(plTarget* target, const char* config);
  ~plComputeLinkInformation();
  plComputeLinkInformation(const plComputeLinkInformation&) = delete;
  plComputeLinkInformation& operator=(const plComputeLinkInformation&) = delete;

  // False, silently, for a target that is not linked; false with an error when the target has
  // no linker language or a link policy stops it.  Called once.
  bool Compute();

  // One entry of the link line.
  struct Item
  {
    Item() = default;
    Item(std::string const& v, bool p, plTarget* t = nullptr)
      : Value(v)
      , IsPath(p)
      , Target(t)
    {
    }
    std::string Value;
    bool IsPath = true;         // a file path the generator converts; else used verbatim
    plTarget* Target = nullptr; // the target whose file Value names, if any
  };
  typedef std::vector<Item> ItemVector;

  enum LinkType
  {
    LinkUnknown,
    LinkStatic,
    LinkShared
  };

  // The results, meaningful after Compute returned true.
  ItemVector const& GetItems() const { return this->Items; }
  std::vector<std::string> const& GetDepends() const { return this->Depends; }
  std::vector<std::string> const& GetFrameworkPaths() const { return this->FrameworkPaths; }
  std::set<plTarget*> const& GetSharedLibrariesLinked() const
  {
    return this->SharedLibrariesLinked;
  }
  // The ordered linker search directories; the first call freezes them.
  std::vector<std::string> const& GetDirectories();

  // The configuration as given, null when none.
  const char* GetConfig() const { return this->HasConfig ? this->Config.c_str() : nullptr; }
  // The linker language for the configuration, null when the target has none.
  const char* GetLinkLanguage() const
  {
    return this->LinkLanguage.empty() ? nullptr : this->LinkLanguage.c_str();
  }
  std::string const& GetRuntimeFlag() const { return this->RuntimeFlag; }
  std::string const& GetRuntimeSep() const { return this->RuntimeSep; }
  std::string const& GetRPathLinkFlag() const { return this->RPathLinkFlag; }

  // The run-time search path.  The ordered directories of the libraries linked:
  std::vector<std::string> const& GetRuntimeSearchPath();
  // Appends the directories of the build-tree or install-tree run-time path.
  void GetRPath(std::vector<std::string>& runtimeDirs, bool forInstall);
  // The directories joined by the run-time separator; the build-tree text is padded to the
  // length of the install-tree one when the install step edits the file in place.
  std::string GetRPathString(bool forInstall);
  // The install-tree text when the install step edits the run-time path in place, else "".
  std::string GetChrpathString();
  // The directories where the linker finds the dependencies of shared libraries, joined by
  // ":"; "" when the platform has no flag for them.
  std::string GetRPathLinkString();

private:
  // How the shared libraries that linked shared libraries need are handled.
  enum SharedDepMode
  {
    DependencyModeNone,   // ignored
    DependencyModeDir,    // their directories go to the dependent-library path
    DependencyModeLibDir, // their directories go to the linker search path
    DependencyModeLink    // linked like direct items
  };

  // Construction.
  void ComputeLinkTypeInfo();
  void ComputeItemParserInfo();
  void AddLinkPrefix(const char* p);
  void AddLinkExtension(const char* e, LinkType type);
  std::string CreateExtensionRegex(std::vector<std::string> const& exts);
  void LoadImplicitLinkInfo();

  // One ordered entry of the link dependency analysis into link-line items.
  void AddItem(std::string const& item, plTarget* target);
  void AddSharedDepItem(std::string const& item, plTarget* target);
  void AddTargetItem(std::string const& lib, plTarget* target);
  void AddFullItem(std::string const& item);
  bool CheckImplicitDirItem(std::string const& item);
  bool CheckSharedLibNoSOName(std::string const& item);
  void AddSharedLibNoSOName(std::string const& item);
  void AddUserItem(std::string const& item, bool pathNotKnown);
  void AddDirectoryItem(std::string const& item);
  void DropDirectoryItem(std::string const& item);
  void AddFrameworkItem(std::string const& item);
  void AddFrameworkPath(std::string const& dir);
  void SetCurrentLinkType(LinkType lt);
  void AddImplicitLinkInfo();
  bool IsKnownLinkDirectory(std::string const& path) const;

  // The run-time path inputs.
  void AddLibraryRuntimeInfo(std::string const& fullPath, plTarget* target);
  void AddLibraryRuntimeInfo(std::string const& fullPath);

  // The compatibility link directories and the link policies.
  bool FinishLinkerSearchDirectories();
  void PrintLinkPolicyDiagnosis(std::ostream& os);
  void HandleBadFullItem(std::string const& item, std::string const& file);

  // Results.
  ItemVector Items;
  std::vector<std::string> Depends;
  std::vector<std::string> FrameworkPaths;
  std::set<plTarget*> SharedLibrariesLinked;

  // Context.
  plTarget* Target;
  plMakefile* Makefile;
  plGlobalGenerator* GlobalGenerator;
  plon* Driver;
  std::string Config;
  bool HasConfig;
  std::string LinkLanguage;

  // Platform settings.
  bool UseImportLibrary = false;
  bool HasLoaderFlag = false;
  std::string LoaderFlag;
  std::string LinkLibraryFlag;
  std::string LinkLibraryFileFlag;
  std::string LinkLibrarySuffix;
  std::string RuntimeFlag;
  std::string RuntimeSep;
  std::string RequiredRuntimePath;
  bool UseChrpath = false;
  bool PathWhenNoSOName = false;
  bool LinkWithRuntimePath = false;
  std::string RPathLinkFlag;
  SharedDepMode SharedDependencyMode = DependencyModeNone;

  // Link type switching.
  bool LinkTypeEnabled = false;
  std::string StaticLinkFlag;
  std::string DynamicLinkFlag;
  LinkType StartLinkType = LinkShared;
  LinkType CurrentLinkType = LinkShared;
  bool ArchivesMayBeShared = false;

  // Item parser: group 1 of a library pattern is the prefix, 2 the name, 3 the extension.
  std::set<std::string> LinkPrefixes;
  std::vector<std::string> StaticLinkExtensions;
  std::vector<std::string> SharedLinkExtensions;
  std::vector<std::string> LinkExtensions;
  plsys::RegularExpression StaticLibraryPattern;
  plsys::RegularExpression SharedLibraryPattern;
  plsys::RegularExpression AnyLibraryPattern;

  // Frameworks.
  std::set<std::string> FrameworkPathsAdded;
  plsys::RegularExpression FrameworkPattern;

  // Directory orderers; the dependent-library one only where the platform can use it.
  std::unique_ptr<plOrderDirectories> OrderLinkerSearchPath;
  std::unique_ptr<plOrderDirectories> OrderRuntimeSearchPath;
  std::unique_ptr<plOrderDirectories> OrderDependentLibraryPath;

  // Implicit link information of the platform and the linker language.
  std::set<std::string> ImplicitLinkDirectories;
  std::set<std::string> ImplicitLinkLibraries;
  std::vector<std::string> PlatformRuntimePath;

  // Compatibility with projects that relied on full-path directories being searched.
  bool OldLinkDirMode = false;
  std::set<std::string> KnownLinkDirectories;
  std::vector<std::string> CompatLinkDirItems;
  std::vector<std::string> CompatSearchedItems;
};

#endif
