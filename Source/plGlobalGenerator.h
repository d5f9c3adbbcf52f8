// plGlobalGenerator: the build-system generator of one configure-and-generate run.  Owned by
// the driver object (plon); it owns the directory generators it has added, its extra IDE
// generator and the records of its export sets, never the targets (their directories do).
#ifndef plGlobalGenerator_h
#define plGlobalGenerator_h

#include "plDirectoryIdentityCache.h"
#include "plGeneratedFileStream.h"
#include "plTarget.h"
#include "plTargetExport.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class plCustomCommandLines;
class plExternalMakefileProjectGenerator;
class plGenerateStamp;
class plInstallFilesGenerator;
class plInstallTargetGenerator;
class plLocalGenerator;
class plMakefile;
class plSourceFile;
class plon;
struct plDocumentationEntry;

class plGlobalGenerator
{
public:
  // The MD5 digest of one custom command rule, in 32 lower-case hexadecimal characters.
  struct RuleHash
  {
    char Data[32];
  };

  // The file names of one directory: those the build will create, plus those on disk once
  // LoadedFromDisk.
  struct DirectoryContent : public std::set<std::string>
  {
    bool LoadedFromDisk = false;
  };

  // Project name to the directories that lie in that project or below it.
  typedef std::map<std::string, std::vector<plLocalGenerator*>> ProjectMapType;
  // Directory to the targets its all target builds.
  typedef std::map<plLocalGenerator*, std::set<plTarget*>> LocalGeneratorTargetMap;
  // The installed targets of one export set, in the order added.
  typedef std::vector<std::unique_ptr<plTargetExport>> TargetExportList;

  plGlobalGenerator();
  virtual ~plGlobalGenerator();
  plGlobalGenerator(const plGlobalGenerator&) = delete;
  plGlobalGenerator& operator=(const plGlobalGenerator&) = delete;

  // ---- Virtual operations, in slot order -------------------------------------------------
  // A new directory generator bound to this generator, with its own plMakefile.  The caller
  // owns it (AddLocalGenerator hands it to this generator).
  virtual plLocalGenerator* CreateLocalGenerator();
  virtual const char* GetName() const { return "Generic"; }
  virtual void GetDocumentation(plDocumentationEntry& entry) const;
  // Reads all scripts of the tree, starting at the driver's start directories.
  virtual void Configure();
  // Checks the targets, adds the default global targets, computes the build order and lets
  // every directory write its build files, install script and test manifest.
  virtual void Generate();

  // ---- Language enabling (plGlobalGeneratorLanguages.cxx) --------------------------------
  // Finds the build tool and runs, per language, the platform, compiler-determination,
  // information and compiler-test scripts of the modules directory; fills the language tables.
  // A try-compile generator only accepts languages the outer run made ready.
  virtual void EnableLanguage(std::vector<std::string> const& languages,
                              plMakefile* mf,
                              bool optional);
  // For the generator of a try-compile run: the outer run's stored platform files, build tool
  // and language tables.
  virtual void EnableLanguagesFromGenerator(plGlobalGenerator* gen, plMakefile* mf);
  void SetConfiguredFilesPath(plGlobalGenerator* gen);
  // Makes sure PLON_MAKE_PROGRAM names the build tool, with FindMakeProgramFile's help.
  void FindMakeProgram(plMakefile* mf);
  bool GetLanguageEnabled(const std::string& lang) const;
  // Empties the enabled languages, so that a second configure on this generator enables its
  // languages afresh; ResetConfigureTables, which calls it, empties the other tables.
  void ClearEnabledLanguages();
  // Appends the enabled languages in name order.
  void GetEnabledLanguages(std::vector<std::string>& lang) const;
  void SetLanguageEnabled(const std::string& lang, plMakefile* mf);
  void SetLanguageEnabledFlag(const std::string& lang, plMakefile* mf);
  // Records linker preference, object extension and ignored extensions of a language from its
  // PLON_<LANG>_* variables, once per generator.
  void SetLanguageEnabledMaps(const std::string& lang, plMakefile* mf);
  // Maps each item of PLON_<LANG>_SOURCE_FILE_EXTENSIONS to the language (a later language
  // takes over an extension).
  void FillExtensionToLanguageMap(const std::string& lang, plMakefile* mf);
  // One leading dot is skipped; null for an extension of no enabled language.
  const char* GetLanguageFromExtension(const char* ext) const;
  // The object-file extension of a source: its language's, or its own when it is an object
  // file extension of some language; "" otherwise.
  const char* GetLanguageOutputExtension(plSourceFile const& source) const;
  // Whether a source of that extension gets no rule (listed as ignored, of no language).
  bool IgnoreFile(const char* ext) const;
  // The preference recorded for the language, 0 for one without.
  int GetLinkerPreference(const std::string& lang) const;
  // Records a cache entry that a try_compile or try_run answered (or was asked to) in this
  // configure, or that a script cached as INTERNAL with a new value.  When a language enabled
  // in the same configure had no working compiler, Configure removes these entries again: an
  // answer may rest on a check of that language that could not run (a header taken for
  // missing), and the next configure must check again.  What a language's enabling builds
  // and sets are its compiler's facts and are not recorded.
  void AddCheckAnswer(std::string const& name);
  // ---- end of language enabling ----------------------------------------------------------

  // Builds the test project of a try-compile with the build tool the outer run found; 0 for a
  // successful build.
  virtual int TryCompile(const char* srcdir,
                         const char* bindir,
                         const char* projectName,
                         const char* targetName,
                         bool fast,
                         std::string* output,
                         plMakefile* mf);
  // The command line that runs the build tool: the tool, " -i" to ignore errors, the options
  // and the target.  Generators that write for another tool compose their own.
  virtual std::string GenerateBuildCommand(const char* makeProgram,
                                           const char* projectName,
                                           const char* additionalOptions,
                                           const char* targetName,
                                           const char* config,
                                           bool ignoreErrors,
                                           bool fast);
  virtual const char* GetPlonCFGInitDirectory() const { return "."; }
  // Generators that build each configuration in a directory of its own append
  // prefix + that directory + suffix to dir; this one builds every configuration in one tree.
  virtual void AppendDirectoryForConfig(const char* /*prefix*/,
                                        const char* /*config*/,
                                        const char* /*suffix*/,
                                        std::string& /*dir*/)
  {
  }
  // Names of the standard targets; null: the generator has no such target.
  virtual const char* GetAllTargetName() const { return "ALL_BUILD"; }
  virtual const char* GetInstallTargetName() const { return "INSTALL"; }
  virtual const char* GetInstallLocalTargetName() const { return nullptr; }
  virtual const char* GetInstallStripTargetName() const { return nullptr; }
  virtual const char* GetPreinstallTargetName() const { return nullptr; }
  virtual const char* GetTestTargetName() const { return "RUN_TESTS"; }
  virtual const char* GetPackageTargetName() const { return "PACKAGE"; }
  virtual const char* GetPackageSourceTargetName() const { return nullptr; }
  virtual const char* GetEditCacheTargetName() const { return nullptr; }
  virtual const char* GetRebuildCacheTargetName() const { return nullptr; }
  virtual const char* GetCleanTargetName() const { return nullptr; }
  virtual void CreateGUID(const char*) {}
  virtual bool IsMultiConfig() const { return false; }
  // Adds to originalTargets the targets of the directories of `generators` that root's all
  // target builds, and to projectTargets those and every target they depend on.
  virtual void GetTargetSets(plTargetDependSet& projectTargets,
                             plTargetDependSet& originalTargets,
                             plLocalGenerator* root,
                             std::vector<plLocalGenerator*> const& generators);
  // A target that a subtree's target set takes from its root directory only.
  virtual bool IsRootOnlyTarget(plTarget* target) const;
  // The target-level build order; false after a forbidden cycle was reported.
  virtual bool ComputeTargetDepends();
  virtual bool CheckALLOW_DUPLICATE_CUSTOM_TARGETS();
  virtual std::string GetPredefinedTargetsFolder();
  virtual bool UseFolderProperty();
  // Warns of each project target that one of the generator's own targets (those it always
  // writes, and the global targets made for this tree) takes the place of.
  void WarnOnReservedTargetNames(std::map<std::string, plTarget> const& globalTargets) const;

  // ---- Binding and accessors -------------------------------------------------------------
  void SetPlonInstance(plon* pl) { this->PlonInstance = pl; }
  plon* GetPlonInstance() const { return this->PlonInstance; }
  bool GetNeedSymbolicMark() const { return this->SymbolicMarkNeeded; }
  bool GetUseLinkScript() const { return this->LinkScriptsUsed; }
  bool GetForceUnixPaths() const { return this->UnixPathsForced; }
  bool GetToolSupportsColor() const { return this->ColorEchoSupported; }

  // Takes ownership of the extra generator and tells it its global generator.
  void SetExternalMakefileProjectGenerator(plExternalMakefileProjectGenerator* extra);
  // Null without an extra generator.
  const char* GetExtraGeneratorName() const;

  // Forgets what an earlier configure on this generator recorded that the next one must not
  // inherit: install components, the install-target flag and the language tables.  The driver
  // calls it before each configure, except in a try-compile driver, whose language tables come
  // from the outer run.
  void ResetConfigureTables();

  // ---- Directory generators --------------------------------------------------------------
  // Takes ownership and advances the configure progress.
  void AddLocalGenerator(plLocalGenerator* lg);
  const std::vector<plLocalGenerator*>& GetLocalGenerators() const { return this->LocalGenerators; }
  // The first directory generator, in creation order, whose source directory is exactly `dir`.
  plLocalGenerator* FindLocalGenerator(const char* dir) const;
  // The directory generator whose scripts run now, or null; read by message callbacks.
  plLocalGenerator* GetCurrentLocalGenerator() const { return this->CurrentLocalGenerator; }
  void SetCurrentLocalGenerator(plLocalGenerator* lg) { this->CurrentLocalGenerator = lg; }
  const ProjectMapType& GetProjectMap() const { return this->ProjectMap; }
  const LocalGeneratorTargetMap& GetLocalGeneratorToTargetMap() const
  {
    return this->LocalGeneratorToTargetMap;
  }
  // True when the build directory was not in use yet.
  bool AddBinaryDirectory(const std::string& dir)
  {
    return this->BinaryDirectories.insert(dir).second;
  }
  // Whether gen's directory (or one between it and root) is left out of root's all target.
  bool IsExcluded(plLocalGenerator* root, plLocalGenerator* gen) const;
  bool IsExcluded(plLocalGenerator* root, plTarget& target) const;

  // Binary directories in use during one configure.
  std::set<std::string> BinaryDirectories;

  // ---- Targets ---------------------------------------------------------------------------
  // The run's non-imported targets by name; the directories own them.
  void AddTarget(std::pair<const std::string, plTarget>& target);
  // With a null project name: the target of that name registered anywhere in the run so far;
  // with one: the first directory of that project that has it.
  plTarget* FindTarget(const char* project, const std::string& name) const;
  // A path to a framework, or the name of a target of the run built as an Apple framework.
  bool NameResolvesToFramework(const std::string& libname) const;
  // Whether some target of the project depends directly on target (after ComputeTargetDepends).
  bool IsDependedOn(const char* project, plTarget* target);
  // The direct dependencies computed for the target; an empty set is stored when none were.
  plTargetDependSet& GetTargetDirectDepends(plTarget& target);
  // Adds target and, transitively, everything it depends on.
  void AddTargetDepends(plTarget* target, plTargetDependSet& projectTargets);
  void FileReplacedDuringGenerate(const std::string& filename);
  // Empties filenames and appends the names recorded during this generate step.
  void GetFilesReplacedDuringGenerate(std::vector<std::string>& filenames);

  // ---- Try-compile and build-tool runs ---------------------------------------------------
  // Changes into bindir, runs the clean target first when asked, runs the build command with
  // the native options appended and changes back: the tool's exit code, 1 when a command
  // could not run or the captured output holds "#error".  outputEndsAtExit: the tool's run
  // ends when it has exited (see plSystemTools::RunSingleCommand), as a try-compile's must.
  int Build(const char* srcdir,
            const char* bindir,
            const char* projectName,
            const char* target,
            std::string* output,
            const char* makeProgram,
            const char* config,
            bool clean,
            bool fast,
            double timeout,
            bool verbose,
            const char* extraOptions,
            std::vector<std::string> const& nativeOptions,
            bool outputEndsAtExit = false);

  // ---- Install components and export sets ------------------------------------------------
  void EnableInstallTarget() { this->InstallTargetEnabled = true; }
  bool GetInstallTargetEnabled() const { return this->InstallTargetEnabled; }
  // A null or empty name adds nothing.
  void AddInstallComponent(const char* component);
  const std::set<std::string>& GetInstallComponents() const { return this->InstallComponents; }
  // Records one installed target of the export set; nothing for an empty set name or no target.
  void AddTargetToExports(const char* exportSet,
                          plTarget* target,
                          plInstallTargetGenerator* archive,
                          plInstallTargetGenerator* runtime,
                          plInstallTargetGenerator* library,
                          plInstallTargetGenerator* framework,
                          plInstallTargetGenerator* bundle,
                          plInstallFilesGenerator* publicHeaders);
  // Null when no target was added to a set of that name.
  const TargetExportList* GetExportSet(const char* name) const;
  void ClearExportSets();

  // ---- Default global targets ------------------------------------------------------------
  // Adds the build tool's own targets (package, test, edit_cache, install ...) to targets.
  void CreateDefaultGlobalTargets(std::map<std::string, plTarget>& targets);
  plTarget CreateGlobalTarget(const char* name,
                              const char* message,
                              const plCustomCommandLines* commandLines,
                              std::vector<std::string> depends,
                              const char* workingDirectory);

  // ---- Rule hashes, summaries and manifest -----------------------------------------------
  // Records the digest of a custom command rule under its first output.
  void AddRuleHash(const std::vector<std::string>& outputs, std::string const& content);
  // Removes the outputs of rules changed since the last generate step and writes the new
  // "PlonRuleHashes.txt".
  void CheckRuleHashes();
  // Gives `take` the digest (32 hex digits) and the output of each rule that the file
  // "PlonRuleHashes.txt" `pfile` lists; nothing when there is no such file.
  static void ReadRuleHashes(
    std::string const& pfile,
    std::function<void(char const* digest, std::string const& output)> const& take);
  // Opens `fout` on a build file that two configures of one tree at once may each write: the
  // text goes to a temporary file of this writer's own beside it, renamed over it at the close
  // (never through a link in its place), so neither finds the other's half-written one.
  static void OpenReplaced(plGeneratedFileStream& fout, std::string const& name);
  // Writes "TargetDirectories.txt" and each labelled target's "Labels.txt".
  void WriteSummary();
  // Records a file the build will produce for the configuration ("" for none).
  void AddToManifest(const char* config, std::string const& file);
  const plTargetManifest& GetTargetManifest() const { return this->TargetManifest; }
  // The names of the files recorded for the directory (no trailing slash), empty when none.
  const std::set<std::string>& GetDirectoryManifest(std::string const& dir) const;
  // The recorded names of the directory (compared as an exact string) and, with needDisk, its
  // entries on disk, read on the first such request of the run and never again.
  const std::set<std::string>& GetDirectoryContent(std::string const& dir, bool needDisk);
  // Which directory on disk an include directory names, shared by every directory generator.
  plDirectoryIdentityCache& GetDirectoryIdentities() { return this->DirectoryIdentities; }

  // ---- Reuse of unchanged build files (plGlobalGeneratorStamp.cxx) -----------------------
  // Called where a writer's result depends on what is on disk (beside the project), which
  // the stamp of the build files does not capture: those files are then written every time.
  void NoteDiskDependence() { this->WritersReadDisk = true; }

protected:
  // Whether the build files of the last generate step can stay as they are (the writers are
  // then not run); otherwise the old stamp is removed and the files the writers write from
  // now on are recorded.  Called once the targets' dependencies are known.
  bool ReuseBuildFiles();
  // After the last writer: records the stamp of the files written, or, when they were
  // reused, gives the top Makefile the time a new writing would.
  void FinishBuildFiles();
  // At the start of the generate step: records from now on the variables read, which the
  // stamp of the build files depends on.
  void StartBuildFileStamp();
  // Whether this run may reuse or record build files at all.
  bool BuildFileReuseAllowed();
  // Starts or stops recording the files the writers write (only while a stamp is kept).
  void RecordBuildFiles(bool on);
  // The language tables as text, in a fixed order.
  std::string DescribeLanguageTables() const;

  void DeleteLocalGenerators();
  // At the end of a configure: removes the check answers from the cache when a compiler
  // failed, and forgets them.
  void DropCheckAnswersOfFailedCompiler();
  void CheckLocalGenerators();
  void FillProjectMap();
  void FillLocalGeneratorToTargetMap();
  // Records the files of every target of every directory, once per generate step.
  void RecordTargetManifest();
  bool CheckTargets();
  void CheckRuleHashes(std::string const& pfile, std::string const& home);
  void WriteRuleHashes(std::string const& pfile);
  void WriteSummary(plTarget* target);

  int TryCompileTimeLimit = 0;
  bool SymbolicMarkNeeded = false;
  bool LinkScriptsUsed = false;
  bool UnixPathsForced = false;
  bool ColorEchoSupported = false;
  plon* PlonInstance = nullptr;
  std::vector<plLocalGenerator*> LocalGenerators;
  plLocalGenerator* CurrentLocalGenerator = nullptr;
  ProjectMapType ProjectMap;
  LocalGeneratorTargetMap LocalGeneratorToTargetMap;
  std::set<std::string> InstallComponents;
  bool InstallTargetEnabled = false;
  std::map<std::string, TargetExportList> ExportSets;
  std::unordered_map<std::string, plTarget*> TargetsByName;
  plDirectoryIdentityCache DirectoryIdentities;
  float ConfigureProgress = 0.0f;
  // ---- Language tables (plGlobalGeneratorLanguages.cxx) ---------------------------------
  std::string FindMakeProgramFile;
  std::string ConfiguredFilesPath;
  plMakefile* OuterMakefile = nullptr;
  std::set<std::string> EnabledLanguages;
  std::set<std::string> LanguagesReadyForTryCompile;
  std::unordered_map<std::string, std::string> ExtensionToLanguage;
  std::unordered_map<std::string, std::string> LanguageToOutputExtension;
  std::unordered_map<std::string, std::string> OutputExtensions;
  std::unordered_map<std::string, bool> IgnoredExtensions;
  std::unordered_map<std::string, int> LanguageToLinkerPreference;
  // What AddCheckAnswer recorded in this configure, whether an enabled language's compiler
  // was missing or did not work (set by EnableLanguage), and whether EnableLanguage runs now.
  std::unordered_set<std::string> CheckAnswers;
  bool CompilerFailed = false;
  bool EnablingLanguage = false;
  // ---- end of language tables ------------------------------------------------------------
  std::map<std::string, RuleHash> RuleHashes;
  plExternalMakefileProjectGenerator* ExtraGenerator = nullptr;
  std::vector<std::string> FilesReplacedDuringGenerate;
  std::map<plTarget*, plTargetDependSet> TargetDirectDepends;
  plTargetManifest TargetManifest;
  std::map<std::string, DirectoryContent> DirectoryContents;
  // Set while the targets' files are not recorded yet: only the link computation reads them,
  // so a generate step that skips the writers records them only when asked.
  bool TargetManifestPending = false;
  // ---- Reuse of unchanged build files ----------------------------------------------------
  // Set by a generator whose writers are all seen by the stamp (the makefile generator).
  bool BuildFileReuseSupported = false;
  bool BuildFilesReused = false;
  bool WritersReadDisk = false;
  unsigned long MessagesBeforeWriters = 0;
  std::unique_ptr<plGenerateStamp> Stamp;
  std::vector<plGeneratedFileStream::Record> WrittenBuildFiles;
  // The rule digests that the writers recorded, before the old ones are merged in.
  std::map<std::string, RuleHash> WriterRuleHashes;
  std::unordered_set<std::string> DefinitionsRead;
};

#endif
