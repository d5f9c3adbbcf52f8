// plGlobalGenerator: the build-system generator of one run.  Owned by the driver object
// (plon); it owns the directory generators it has added and its extra IDE generator.
#ifndef plGlobalGenerator_h
#define plGlobalGenerator_h

#include "plTarget.h"

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class plExternalMakefileProjectGenerator;
class plLocalGenerator;
class plMakefile;
class plon;
struct plDocumentationEntry;

class plGlobalGenerator
{
public:
  plGlobalGenerator();
  virtual ~plGlobalGenerator();
  plGlobalGenerator(const plGlobalGenerator&) = delete;
  plGlobalGenerator& operator=(const plGlobalGenerator&) = delete;

  // A new directory generator bound to this generator, with its own plMakefile.  The caller
  // owns it (AddLocalGenerator hands it to this generator).
  virtual plLocalGenerator* CreateLocalGenerator();

  virtual const char* GetName() const { return "Generic"; }
  virtual void GetDocumentation(plDocumentationEntry& entry) const;
  virtual bool IsMultiConfig() const { return false; }
  virtual const char* GetPlonCFGInitDirectory() const { return "."; }
  virtual void CreateGUID(const char*) {}

  void SetPlonInstance(plon* pl) { this->PlonInstance = pl; }
  plon* GetPlonInstance() const { return this->PlonInstance; }

  // Takes ownership of the extra generator and tells it its global generator.
  void SetExternalMakefileProjectGenerator(plExternalMakefileProjectGenerator* extra);
  const char* GetExtraGeneratorName() const;

  bool GetForceUnixPaths() const { return this->ForceUnixPaths; }

  // Reads all scripts of the tree, starting at the driver's home directories.
  virtual void Configure();
  // Writes the build system of all directories.
  virtual void Generate();

  // Enables the languages for the asking directory.  Only "NONE" can be enabled so far; any
  // other language is a fatal error that names it, until compiler support exists.
  virtual void EnableLanguage(std::vector<std::string> const& languages,
                              plMakefile* mf,
                              bool optional);
  bool GetLanguageEnabled(const std::string& lang) const;

  // The command line that runs the build tool: the tool, " -i" to ignore errors, the options
  // and the target.  Generators that write for another tool compose their own.
  virtual std::string GenerateBuildCommand(const char* makeProgram,
                                           const char* projectName,
                                           const char* additionalOptions,
                                           const char* targetName,
                                           const char* config,
                                           bool ignoreErrors,
                                           bool fast);
  void ClearEnabledLanguages();
  void GetEnabledLanguages(std::vector<std::string>& lang) const;

  // Takes ownership and advances the configure progress.
  void AddLocalGenerator(plLocalGenerator* lg);
  const std::vector<plLocalGenerator*>& GetLocalGenerators() const { return this->LocalGenerators; }
  // The first directory generator, in creation order, whose source directory is exactly `dir`.
  plLocalGenerator* FindLocalGenerator(const char* dir) const;

  // The directory generator whose scripts run now, or null; read by message callbacks.
  plLocalGenerator* GetCurrentLocalGenerator() const { return this->CurrentLocalGenerator; }
  void SetCurrentLocalGenerator(plLocalGenerator* lg) { this->CurrentLocalGenerator = lg; }

  // Binary directories in use during one configure.
  std::set<std::string> BinaryDirectories;

  // Whether the generator makes a target of that name itself (its default global targets and
  // the build tool's own goals), which a project target of the name would clash with.
  virtual bool IsReservedTarget(const std::string& /*name*/) const { return false; }

  // The run's non-imported targets by name; the directories own them.
  void AddTarget(std::pair<const std::string, plTarget>& target);
  // With a null project name: the target of that name registered anywhere in the run so far.
  plTarget* FindTarget(const char* project, const std::string& name) const;

  // A path to a framework, or the name of a target of the run built as an Apple framework.
  bool NameResolvesToFramework(const std::string& libname) const;

  // Records the linker preference of a language from PLON_<LANG>_LINKER_PREFERENCE, once per
  // generator; the language's other tables come with language enabling.
  void SetLanguageEnabledMaps(const std::string& lang, plMakefile* mf);
  // The preference recorded for the language, 0 for one without.
  int GetLinkerPreference(const std::string& lang) const;

  // Maps each item of PLON_<LANG>_SOURCE_FILE_EXTENSIONS to the language (a later language
  // takes over an extension).
  void FillExtensionToLanguageMap(const std::string& lang, plMakefile* mf);
  // One leading dot is skipped; null for an extension of no enabled language.
  const char* GetLanguageFromExtension(const char* ext) const;

  // Generators that build each configuration in a directory of its own append
  // prefix + that directory + suffix to dir; this one builds every configuration in one tree.
  virtual void AppendDirectoryForConfig(const char* /*prefix*/,
                                        const char* /*config*/,
                                        const char* /*suffix*/,
                                        std::string& /*dir*/)
  {
  }

  // Records a file the build will produce for the configuration ("" for none).
  void AddToManifest(const char* config, std::string const& file);
  const plTargetManifest& GetTargetManifest() const { return this->TargetManifest; }
  // The names of the files recorded for the directory (no trailing slash), empty when none.
  const std::set<std::string>& GetDirectoryManifest(std::string const& dir) const;
  // The recorded names of the directory (compared as an exact string) and, with needDisk, its
  // entries on disk, read on the first such request of the run and never again.
  const std::set<std::string>& GetDirectoryContent(std::string const& dir, bool needDisk);

protected:
  void DeleteLocalGenerators();
  // Marks the language enabled and fills its tables.
  void SetLanguageEnabled(const std::string& lang, plMakefile* mf);

  bool ForceUnixPaths = false;
  plon* PlonInstance = nullptr;
  std::vector<plLocalGenerator*> LocalGenerators;
  plLocalGenerator* CurrentLocalGenerator = nullptr;
  plExternalMakefileProjectGenerator* ExtraGenerator = nullptr;
  std::set<std::string> LanguageEnabled;
  std::vector<std::string> EnabledLanguages;
  std::unordered_map<std::string, plTarget*> TargetsByName;
  std::map<std::string, int> LanguageToLinkerPreference;
  std::unordered_map<std::string, std::string> ExtensionToLanguage;
  plTargetManifest TargetManifest;
  // The file names of one directory: those recorded, plus those on disk once LoadedFromDisk.
  struct DirectoryContent : public std::set<std::string>
  {
    bool LoadedFromDisk = false;
  };
  std::map<std::string, DirectoryContent> DirectoryContents;
};

#endif
