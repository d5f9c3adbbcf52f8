// plon: the run-wide driver object of every program that reads scripts.  It owns the cache,
// the policy table, the variable watches, the command table, the generator registries, the
// global generator, the global properties and the command-line switches of one task.
#ifndef plon_h
#define plon_h

#include "hosys/FileLock.h"
#include "plListFileCache.h"
#include "plProperty.h"
#include "plPropertyDefinitionMap.h"
#include "plPropertyMap.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class plCacheManager;
class plCommand;
class plDocumentationSection;
class plExternalMakefileProjectGenerator;
class plFileTimeComparison;
class plGlobalGenerator;
class plLocalGenerator;
class plMakefile;
class plPolicies;
class plPropertyDefinition;
class plVariableWatch;
struct plDocumentationEntry;

class plon
{
public:
  enum MessageType
  {
    AUTHOR_WARNING,
    FATAL_ERROR,
    INTERNAL_ERROR,
    MESSAGE,
    WARNING
  };

  typedef void (*ProgressCallbackType)(const char* msg, float progress, void* clientData);
  typedef plGlobalGenerator* (*CreateGeneratorFunctionType)();
  typedef plExternalMakefileProjectGenerator* (*CreateExtraGeneratorFunctionType)();

  plon();
  ~plon();
  plon(const plon&) = delete;
  plon& operator=(const plon&) = delete;

  // ---- Diagnostics ----------------------------------------------------------------------
  void IssueMessage(plon::MessageType t,
                    std::string const& text,
                    plListFileBacktrace const& backtrace = plListFileBacktrace());

  // ---- Command table (keys are lower-case command names) ---------------------------------
  plCommand* GetCommand(const char* name);
  // The same for the name of a call, remembered in the call until the table changes.
  plCommand* GetCommand(const plListFileFunction& call);
  void AddCommand(plCommand* command);
  bool CommandExists(const char* name) const;
  void RenameCommand(const char* oldName, const char* newName);
  void RemoveCommand(const char* name);
  void RemoveUnscriptableCommands();
  void CleanupCommandsAndMacros();
  void AddDefaultCommands();
  // Lower-case keys in name order, for "COMMANDS" and the documentation.
  const std::map<std::string, std::unique_ptr<plCommand>>& GetCommands() const
  {
    return this->Commands;
  }

  // ---- Generator registries --------------------------------------------------------------
  void AddDefaultGenerators();
  void AddDefaultExtraGenerators();
  void AddExtraGenerator(const char* name, CreateExtraGeneratorFunctionType factory);
  void GetRegisteredGenerators(std::vector<std::string>& names);
  plGlobalGenerator* CreateGlobalGenerator(const char* name);
  plGlobalGenerator* GetGlobalGenerator() { return this->GlobalGenerator; }
  void SetGlobalGenerator(plGlobalGenerator* generator);

  // ---- Owned services --------------------------------------------------------------------
  plCacheManager* GetCacheManager() { return this->CacheManager; }
  plPolicies* GetPolicies() { return this->Policies; }
  plVariableWatch* GetVariableWatch() { return this->VariableWatch; }
  plFileTimeComparison* GetFileComparison() { return this->FileTimeComparison; }

  // ---- Switches --------------------------------------------------------------------------
  bool GetWarnUninitialized() const { return this->WarnUninitialized; }
  void SetWarnUninitialized(bool b) { this->WarnUninitialized = b; }
  bool GetWarnUnused() const { return this->WarnUnused; }
  void SetWarnUnused(bool b) { this->WarnUnused = b; }
  bool GetWarnUnusedCli() const { return this->WarnUnusedCli; }
  void SetWarnUnusedCli(bool b) { this->WarnUnusedCli = b; }
  bool GetCheckSystemVars() const { return this->CheckSystemVars; }
  bool GetScriptMode() const { return this->ScriptMode; }
  void SetScriptMode(bool mode) { this->ScriptMode = mode; }
  bool GetTrace() const { return this->Trace; }
  void SetTrace(bool b) { this->Trace = b; }
  bool GetIsInTryCompile() const { return this->InTryCompile; }
  void SetIsInTryCompile(bool b) { this->InTryCompile = b; }
  bool GetDebugOutput() const { return this->DebugOutput; }
  bool GetDebugTryCompile() const { return this->DebugTryCompile; }
  bool GetVerbose() const { return this->Verbose; }
  void SetVerbose(bool b) { this->Verbose = b; }
  bool GetSuppressDevWarnings() const { return this->SuppressDevWarnings; }

  // ---- Progress --------------------------------------------------------------------------
  void SetProgressCallback(ProgressCallbackType f, void* clientData = nullptr);
  void UpdateProgress(const char* msg, float prog);

  // ---- Directories -----------------------------------------------------------------------
  void SetHomeDirectory(const char* dir);
  const char* GetHomeDirectory() const { return this->HomeDirectory.c_str(); }
  void SetHomeOutputDirectory(const char* dir);
  const char* GetHomeOutputDirectory() const { return this->HomeOutputDirectory.c_str(); }
  void SetStartDirectory(const char* dir);
  const char* GetStartDirectory() const { return this->StartDirectory.c_str(); }
  void SetStartOutputDirectory(const char* dir);
  const char* GetStartOutputDirectory() const { return this->StartOutputDirectory.c_str(); }

  // ---- Command line ----------------------------------------------------------------------
  void SetArgs(const std::vector<std::string>& args, bool directoriesSetBefore = false);
  bool SetCacheArgs(const std::vector<std::string>& args);
  void SetDirectoriesFromFile(const char* arg);
  void ReadListFile(const char* path);
  void WatchUnusedCli(const char* var);
  void UnwatchUnusedCli(const char* var);
  void MarkCliAsUsed(const std::string& variable);
  void RunCheckForUnusedVariables(const std::string& reason) const;
  // Whether every variable set on the command line has been read (or none was set).
  bool AllCliVariablesUsed() const;

  // ---- Configure and generate ------------------------------------------------------------
  int Run(const std::vector<std::string>& args, bool noconfigure = false);
  int Configure();
  int ActualConfigure();
  int DoPreConfigureChecks();
  // Rebuilds the cache for a delete-cache request: 1 when configure must run again, else the
  // configure's result (0 in a try-compile, -1 after an error).
  int HandleDeleteCacheVariables(const char* var);
  void PreLoadPlonFiles();
  int LoadCache();
  int Generate();
  // Takes the build tree's lock (PlonFiles/plon.lock) for a configure or generate, waiting, and
  // saying for whom, while another process holds it (then `waited` is set); held until
  // UnlockBuildTree or the end of the driver.  While held, the temporary files that a killed
  // run left in the tree are removed as their files are written again.  False, with an error
  // reported, when the lock cannot be had.
  bool LockBuildTree(bool* waited = nullptr);
  void UnlockBuildTree();
  void AddCacheEntry(const char* key, const char* value, const char* helpString, int type);
  const char* GetCacheDefinition(const char* name) const;
  void UpdateConversionPathTable();
  void TruncateOutputLog(const char* fname);
  void GenerateGraphViz(const char* fileName) const;
  const std::string& GetProgramPath() const { return this->ProgramPath; }
  void SetProgramPath(const std::string& path) { this->ProgramPath = path; }

  // The build mode (plonBuild.cxx): builds the tree in dir with the build tool and generator
  // its cache names; the tool's exit status, 1 when the tree or its cache is unusable.
  int Build(const std::string& dir,
            const std::string& target,
            const std::string& config,
            const std::vector<std::string>& nativeOptions,
            bool clean);
  // The system-information mode (plonSystemInformation.cxx): args are the program's
  // arguments without the option itself.
  int GetSystemInformation(std::vector<std::string>& args);

  // ---- Programs and modules of the suite -------------------------------------------------
  int AddPlonPaths();
  std::string FindPlonProgram(const char* name) const;
  const char* GetPruvoCommand();
  const char* GetBundoCommand();
  void SetEditCommandName(const char* name) { this->EditCommandName = name ? name : ""; }

  // Global properties (plonProperties.cxx).
  void InitializeProperties();
  static void DefineProperties(plon* pl);
  void DefineProperty(const char* name,
                      plProperty::ScopeType scope,
                      const char* ShortDescription,
                      const char* FullDescription,
                      bool chain = false,
                      const char* variableGroup = 0);
  plPropertyDefinition* GetPropertyDefinition(const char* name, plProperty::ScopeType scope);
  bool IsPropertyDefined(const char* name, plProperty::ScopeType scope);
  bool IsPropertyChained(const char* name, plProperty::ScopeType scope);
  void SetProperty(const char* prop, const char* value);
  void AppendProperty(const char* prop, const char* value, bool asString = false);
  const char* GetProperty(const char* prop);
  const char* GetProperty(const char* prop, plProperty::ScopeType scope);
  bool GetPropertyAsBool(const char* prop);
  const plPropertyMap& GetProperties() const { return this->Properties; }
  void RecordPropertyAccess(const char* name, plProperty::ScopeType scope);
  void ReportUndefinedPropertyAccesses(const char* filename);
  std::vector<std::string> const& GetDebugConfigs();
  void GetCommandDocumentation(std::vector<plDocumentationEntry>& entries,
                               bool withCurrentCommands = true,
                               bool withCompatCommands = true) const;
  void GetPolicyDocumentation(std::vector<plDocumentationEntry>& entries);
  void GetPropertiesDocumentation(std::map<std::string, plDocumentationSection*>& sections);
  void GetGeneratorDocumentation(std::vector<plDocumentationEntry>& entries);

  // The regeneration check (plonCheckBuildSystem.cxx).
  int CheckBuildSystem();

  // Tool mode (plonToolMode.cxx, plonBuildTimeCommands.cxx).
  // Runs "plon -E <command> ..." (args[0] the program, args[1] the command) and gives the
  // exit status.  Builds a driver object only for plon_depends and a script in a rule's row.
  static int ExecutePlonCommand(std::vector<std::string>& args);
  // Runs the script file as "<program> -P <script>" does and gives that exit status.
  static int RunScript(std::string const& program, std::string const& script);
  // The build-time commands of generated makefiles; each takes the whole argument list.
  static int ExecuteEchoColor(std::vector<std::string>& args);
  static int ExecuteLinkScript(std::vector<std::string>& args);
  // plon_depends: rescans the implicit dependencies of one target through the named generator.
  static int ExecuteDepends(std::vector<std::string>& args);
  // plon_target_build: a target's dependency check, the make of its rule file and its "Built
  // target" line in one program.
  static int ExecuteTargetBuild(std::vector<std::string>& args);
  // plon_make_goal: the make of a goal of the directory makefiles, which returns after a stop
  // only once nothing it started runs.
  static int ExecuteGoalMake(std::vector<std::string>& args);
  static int SymlinkLibrary(std::vector<std::string>& args);
  static int SymlinkExecutable(std::vector<std::string>& args);
  // Replaces whatever is at link by a link holding the file name of file; a failure is
  // reported as an error of the tool with the system's reason.
  static bool SymlinkInternal(const char* tool, std::string const& file, std::string const& link);
  // Link wrappers (plonLinkWrappers.cxx).
  // vs_link_exe (type 1) and vs_link_dll (type 2): run a Visual Studio link command and embed
  // its manifest.  0 success, -1 failure, or the manifest tool's unexpected exit value.
  static int VisualStudioLink(std::vector<std::string>& args, int type);
  // The link command (args from element 2 on) and its output file; -1 when either is empty.
  static int ParseVisualStudioLinkCommand(std::vector<std::string>& args,
                                          std::vector<std::string>& command,
                                          std::string& targetName);
  // Runs one step and prints its output.  With retCodeOut any normal exit succeeds and its
  // value is stored there; without, only exit value 0 does.  A child that cannot start, is
  // killed or times out always fails.
  static bool RunCommand(const char* comment,
                         std::vector<std::string>& command,
                         bool verbose,
                         int* retCodeOut = nullptr);
  static int VisualStudioLinkIncremental(std::vector<std::string>& args, int type, bool verbose);
  // The end of an incremental link once the manifest tool ended with mtExitValue: a second
  // resource pass and link when the manifest changed.
  static int FinishVisualStudioIncrementalLink(int mtExitValue,
                                               std::vector<std::string>& rcCommand,
                                               std::vector<std::string>& linkCommand,
                                               bool verbose);
  static int VisualStudioLinkNonIncremental(std::vector<std::string>& args,
                                            int type,
                                            bool hasManifest,
                                            bool verbose);

private:
  plPropertyMap Properties;
  std::set<std::pair<std::string, plProperty::ScopeType>> AccessedProperties;
  std::map<plProperty::ScopeType, plPropertyDefinitionMap>& Definitions();
  std::map<plProperty::ScopeType, plPropertyDefinitionMap> PropertyDefinitions;
  bool PropertiesDefined = false;
  std::map<std::string, std::unique_ptr<plCommand>> Commands;
  // GetCommand's answers by the name as a script wrote it (null for an unknown one); emptied
  // whenever the table changes.
  std::unordered_map<std::string, plCommand*> CommandLookup;
  // Changes with every change of the table, to a number no table of the process had before, so
  // that an answer a call remembers is never taken for one of another table or state.
  unsigned long long CommandGeneration = 0;
  void CommandTableChanged();
  // Built-ins pushed off the table by RenameCommand, restored at the next configure.
  std::vector<std::unique_ptr<plCommand>> ShadowedCommands;
  // Prototypes taken off the table while they ran a call, kept for the call to return into.
  std::vector<std::unique_ptr<plCommand>> DroppedWhileRunning;
  // Empties a slot of the table, keeping its prototype aside when it is running.
  void Drop(std::unique_ptr<plCommand>& slot);
  std::map<std::string, CreateGeneratorFunctionType> Generators;
  std::map<std::string, CreateExtraGeneratorFunctionType> ExtraGenerators;
  plPolicies* Policies = nullptr;
  plGlobalGenerator* GlobalGenerator = nullptr;
  plCacheManager* CacheManager = nullptr;
  std::string HomeDirectory;
  std::string HomeOutputDirectory;
  plsys::FileLock BuildTreeLock;
  std::string StartDirectory;
  std::string StartOutputDirectory;
  bool SuppressDevWarnings = false;
  bool DoSuppressDevWarnings = false;
  plVariableWatch* VariableWatch = nullptr;
  ProgressCallbackType ProgressCallback = nullptr;
  void* ProgressCallbackClientData = nullptr;
  bool Verbose = false;
  bool InTryCompile = false;
  bool ScriptMode = false;
  bool DebugOutput = false;
  bool Trace = false;
  bool WarnUninitialized = false;
  bool WarnUnused = false;
  bool WarnUnusedCli = true;
  bool CheckSystemVars = false;
  std::map<std::string, bool> UsedCliVariables;
  std::string EditCommandName;
  std::string ProgramPath;
  std::string SavedCXX;
  std::string SavedCC;
  std::string CheckBuildSystemArgument;
  std::string CheckStampFile;
  std::string CheckStampList;
  std::string TestDriverPath;
  std::string PackagerPath;
  bool ClearBuildSystem = false;
  bool DebugTryCompile = false;
  plFileTimeComparison* FileTimeComparison = nullptr;
  std::string GraphVizFile;
  std::vector<std::string> DebugConfigs;
};

// The stamp checks of the generated build system (plonCheckBuildSystem.cxx).
bool plonCheckStampFile(const char* stampName);
bool plonCheckStampList(const char* stampList);
// --- end regeneration check stamp checks

#endif
