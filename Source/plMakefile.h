// plMakefile: the state of one source directory while its scripts run and afterwards, when the
// generators read it: variable scopes, block recorders, policy stack, call stack, targets and
// directory settings.  Owned by the directory's plLocalGenerator (or by its creator when bare).
#ifndef plMakefile_h
#define plMakefile_h

#include "hosys/RegularExpression.h"
#include "plCacheManager.h"
#include "plDefinitions.h"
#include "plListFileCache.h"
#include "plPolicies.h"
#include "plProperty.h"
#include "plPropertyMap.h"
#include "plRecordedBody.h"
#include "plTarget.h"
#include "plon.h"

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class plCommand;
class plCustomCommandLines;
class plExecutionStatus;
class plFunctionBlocker;
class plInstallGenerator;
class plLocalGenerator;
class plSourceFile;
class plSourceGroup;
class plTest;
class plTestGenerator;
class plVariableWatch;

class plMakefile
{
public:
  // ---- Records ----------------------------------------------------------------------------

  // A stack of name sets, one per variable scope, where a new scope starts as a copy of the
  // one below.  Each level stores only its own changes (false hides a name of a lower level),
  // so opening a scope costs nothing however many names the directory has set.
  class ScopedNameSet
  {
  public:
    ScopedNameSet() { this->Levels.emplace_back(); }
    bool Contains(const std::string& name) const;
    void Insert(const std::string& name) { this->Levels.back()[name] = true; }
    void Erase(const std::string& name);
    std::size_t Depth() const { return this->Levels.size(); }
    bool TopEmpty() const { return this->Levels.back().empty(); }
    void Push() { this->Levels.emplace_back(); }
    // Drops the top level; its names other than `except` move into the new top.
    void Pop(const std::set<plsys::String>& except);
    // Every name of the top set, flattened.
    std::set<std::string> Flatten() const;
    void Assign(const std::set<std::string>& names);

  private:
    std::vector<std::unordered_map<std::string, bool>> Levels;
  };

  // The variable scopes, innermost last, and per scope the names set/removed and the names
  // read.  A deque keeps every scope at its address, so the parent links stay valid.  The
  // three always have the same depth.
  struct Internals
  {
    std::deque<plDefinitions> VariableScopes;
    ScopedNameSet InitializedVariables;
    ScopedNameSet UsedVariables;
    // The tables of closed scopes, kept for the next scopes opened: a function call then
    // binds its arguments without allocating.
    std::vector<plVariableTable> SpareScopeTables;
  };

  // One running call: both objects belong to the caller of ExecuteCommand.
  struct CallStackEntry
  {
    const plListFileContext* Context;
    plExecutionStatus* Status;
  };

  typedef std::map<plPolicies::PolicyID, plPolicies::PolicyStatus> PolicyMap;

  // One policy scope; a weak scope passes every setting on to the scope below it.  Recorded
  // settings (those of a function or macro definition) are shared, not copied per call; the
  // scope's own settings, made later, come first.
  struct PolicyStackEntry : public PolicyMap
  {
    PolicyStackEntry(bool w = false, std::shared_ptr<const PolicyMap> recorded = nullptr)
      : Weak(w)
      , Recorded(std::move(recorded))
    {
    }
    // The setting of the policy in this scope, or null.
    const plPolicies::PolicyStatus* Find(plPolicies::PolicyID id) const
    {
      auto found = this->find(id);
      if (found != this->end()) {
        return &found->second;
      }
      if (this->Recorded) {
        auto r = this->Recorded->find(id);
        if (r != this->Recorded->end()) {
          return &r->second;
        }
      }
      return nullptr;
    }
    bool Empty() const { return this->empty() && (!this->Recorded || this->Recorded->empty()); }
    bool Weak;
    std::shared_ptr<const PolicyMap> Recorded;
  };

  // Deepest nesting of running calls (include, function and macro recursion) before the run
  // is stopped with a fatal error instead of exhausting the process stack.
  static constexpr std::size_t MaxCallDepth = 1000;
  // The fatal error of calls nested beyond MaxCallDepth, or, when blocks is true, of blocks
  // nested beyond it (reported once per run).
  void ReportNestingTooDeep(bool blocks);

  // ---- Construction -----------------------------------------------------------------------
  plMakefile();
  // Continues from `mf`'s variables and settings (the packager copies its configured
  // directory).  Source files, tests and install/test rules are shared with `mf`; open block
  // recorders and final-pass commands are not taken over.
  plMakefile(const plMakefile& mf);
  plMakefile& operator=(const plMakefile&) = delete;
  ~plMakefile();

  void Initialize();
  void AddDefaultDefinitions();

  // ---- Directories and driver links -------------------------------------------------------
  void SetLocalGenerator(plLocalGenerator*);
  plLocalGenerator* GetLocalGenerator() const { return this->LocalGenerator; }

  void SetHomeDirectory(const std::string& dir);
  const char* GetHomeDirectory() const { return this->plHomeDirectory.c_str(); }
  void SetHomeOutputDirectory(const std::string& dir);
  const char* GetHomeOutputDirectory() const { return this->HomeOutputDirectory.c_str(); }
  void SetStartDirectory(const std::string& dir);
  const char* GetStartDirectory() const { return this->plStartDirectory.c_str(); }
  void SetStartOutputDirectory(const std::string& dir);
  const char* GetStartOutputDirectory() const { return this->StartOutputDirectory.c_str(); }

  const char* GetCurrentListFile() const { return this->CurrentListFile.c_str(); }
  void SetCheckPLP0000(bool b) { this->CheckPLP0000 = b; }
  bool GetCheckPLP0000() const { return this->CheckPLP0000; }

  // Null without a directory generator that belongs to a global generator with a driver.
  plon* GetPlonInstance() const;
  plVariableWatch* GetVariableWatch() const;
  plCacheManager* GetCacheManager() const;
  plPolicies* GetPolicies() const;

  unsigned int GetCacheMajorVersion() const;
  unsigned int GetCacheMinorVersion() const;
  bool NeedCacheCompatibility(int major, int minor) const;
  bool NeedBackwardsCompatibility(unsigned int major,
                                  unsigned int minor,
                                  unsigned int patch = 0xFFu) const;
  void DisplayStatus(const char* message, float progress) const;

  bool PlatformIs64Bit() const;
  void Print() const;
  void PrintStringVector(const char* s, std::vector<std::string> const& v) const;
  void PrintStringVector(const char* s, std::vector<std::pair<std::string, bool>> const& v) const;

  // ---- Script reading and command execution -----------------------------------------------
  bool ReadListFile(const char* listfile,
                    const char* external = 0,
                    std::string* fullPath = 0,
                    bool noPolicyScope = true);
  bool ExecuteCommand(const plListFileFunction& lff, plExecutionStatus& status);
  bool ExpandArguments(std::vector<plListFileArgument> const& inArgs,
                       std::vector<std::string>& outArgs);
  // How ExpandArguments treats an argument of this text (plListFileArgument::Form).
  static plListFileArgument::Expansion ExpansionOf(const std::string& value, bool quoted);
  void IssueMessage(plon::MessageType t, std::string const& text) const;
  plListFileBacktrace GetBacktrace() const;
  bool GetBacktrace(plListFileBacktrace& backtrace) const;
  bool CommandExists(const char* name) const;
  void AddCommand(plCommand* command); // the driver takes ownership
  void FinalPass();
  void ConfigureFinalPass();
  std::string GetListFileStack() const;
  void EnforceDirectoryLevelRules();
  const std::deque<std::string>& GetListFileStackEntries() const { return this->ListFileStack; }
  const std::deque<CallStackEntry>& GetCallStack() const { return this->CallStack; }
  const std::vector<std::string>& GetListFiles() const { return this->DependFiles; }
  const std::vector<std::string>& GetOutputFiles() const { return this->OutputFiles; }

  // Guards a script read: a policy scope (as PLP0011 decides) and a policy barrier.
  class IncludeScope
  {
  public:
    IncludeScope(plMakefile* mf, const char* fname, bool noPolicyScope);
    ~IncludeScope();
    IncludeScope(const IncludeScope&) = delete;
    IncludeScope& operator=(const IncludeScope&) = delete;
    void Quiet() { this->ReportError = false; }

  private:
    void EnforcePLP0011();
    plMakefile* Makefile;
    const char* File;
    bool NoPolicyScope;
    bool CheckPLP0011 = false;
    bool ReportError = true;
  };

  // ---- Block recorders, lexical scopes, macros --------------------------------------------
  bool IsFunctionBlocked(const plListFileFunction& lff, plExecutionStatus& status);
  void AddFunctionBlocker(plFunctionBlocker* fb); // takes ownership
  // Hands ownership back to the caller; null when `fb` is not open in this lexical scope.
  plFunctionBlocker* RemoveFunctionBlocker(plFunctionBlocker* fb, const plListFileFunction& lff);
  void PushFunctionBlockerBarrier();
  void PopFunctionBlockerBarrier(bool reportError = true);
  void AddMacro(const char* name, const char* signature);
  void GetListOfMacros(std::string& macros) const;

  class LexicalPushPop
  {
  public:
    LexicalPushPop(plMakefile* mf);
    ~LexicalPushPop();
    LexicalPushPop(const LexicalPushPop&) = delete;
    LexicalPushPop& operator=(const LexicalPushPop&) = delete;
    void Quiet() { this->ReportError = false; }

  private:
    plMakefile* Makefile;
    bool ReportError = true;
  };

  // Pushes a call-stack entry for a call that a block recorder runs itself (an elseif
  // condition), so that its diagnostics point at that call.
  class CallScope
  {
  public:
    CallScope(plMakefile* mf, const plListFileContext& lfc, plExecutionStatus& status);
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

  private:
    plMakefile* Makefile;
  };

  // Marks a stored run of calls as the one being replayed while it lives, so that the block
  // recorders share the calls they record from it instead of copying them.
  class ReplayScope
  {
  public:
    ReplayScope(plMakefile* mf, std::shared_ptr<const plRecordedBody::Calls> calls);
    ~ReplayScope();
    ReplayScope(const ReplayScope&) = delete;
    ReplayScope& operator=(const ReplayScope&) = delete;

  private:
    plMakefile* Makefile;
    std::shared_ptr<const plRecordedBody::Calls> Outer;
  };
  const std::shared_ptr<const plRecordedBody::Calls>& GetReplayedCalls() const
  {
    return this->ReplayedCalls;
  }

  // ---- Variables and scopes ---------------------------------------------------------------
  const char* GetDefinition(const std::string& name) const;
  const char* GetSafeDefinition(const std::string& name) const;
  const char* GetRequiredDefinition(const std::string& name) const;
  bool IsDefinitionSet(const std::string& name) const;
  bool IsOn(const std::string& name) const;
  bool IsSet(const std::string& name) const;
  std::vector<std::string> GetDefinitions(bool cacheOnly = false) const;
  // While set, the name of every variable read through GetDefinition or IsDefinitionSet in
  // any directory is added here: the generate step records what its writers depend on.
  static void SetDefinitionReadLog(std::unordered_set<std::string>* log)
  {
    DefinitionReadLog = log;
  }
  void AddDefinition(const std::string& name, const char* value);
  void AddDefinition(const std::string& name, bool value);
  void RemoveDefinition(const std::string& name);
  void AddCacheDefinition(const std::string& name,
                          const char* value,
                          const char* doc,
                          plCacheManager::CacheEntryType type,
                          bool force = false);
  void RemoveCacheDefinition(const std::string& name);
  void MarkVariableAsUsed(const std::string& name);
  bool VariableInitialized(const std::string& name) const;
  bool VariableUsed(const std::string& name) const;
  // AddDefinition(name, old value + text) without copying the old value, so that appending
  // an item costs only the item.  False, with nothing done, when no variable scope holds the
  // name (unset, or set only in the cache).
  bool AppendToDefinition(const std::string& name, const std::string& text);
  // The value GetDefinition gives, split into list items (empty ones kept, none for an
  // empty value); null when the variable is not set.  Kept beside the value between reads.
  // `value`, when given, receives the text GetDefinition gives.
  std::shared_ptr<const plListItems> GetDefinitionItems(const std::string& name,
                                                        const char** value = nullptr) const;
  void CheckForUnused(const char* reason, const std::string& name) const;
  // The name bookkeeping of a set or unset variable (the unused warning reads it).
  void NoteVariableChanged(const char* reason, const std::string& name);
  // Whether the names set and read are recorded: only the unused-variable and
  // uninitialized-variable warnings read them.  Always while no driver is known.
  bool TracksVariableNames() const;
  void CheckForUnusedVariables() const;
  void PushScope();
  void PopScope();
  void RaiseScope(const std::string& var, const char* value);
  bool CanIWriteThisFile(const char* fileName) const;
  void ExpandVariables();
  // The variable scopes, for a child directory that starts from its parent's (read-only use).
  const Internals& GetInternals() const { return *this->Internal; }
  Internals& GetInternals() { return *this->Internal; }

  class ScopePushPop
  {
  public:
    ScopePushPop(plMakefile* m)
      : Makefile(m)
    {
      this->Makefile->PushScope();
    }
    ~ScopePushPop() { this->Makefile->PopScope(); }
    ScopePushPop(const ScopePushPop&) = delete;
    ScopePushPop& operator=(const ScopePushPop&) = delete;

  private:
    plMakefile* Makefile;
  };

  // ---- Policy stack -----------------------------------------------------------------------
  plPolicies::PolicyStatus GetPolicyStatus(plPolicies::PolicyID id);
  plPolicies::PolicyStatus GetPolicyStatusInternal(plPolicies::PolicyID id);
  bool SetPolicy(plPolicies::PolicyID id, plPolicies::PolicyStatus status);
  bool SetPolicy(const char* id, plPolicies::PolicyStatus status);
  bool SetPolicyVersion(const char* version);
  void PushPolicy(bool weak = false, std::shared_ptr<const PolicyMap> recorded = nullptr);
  void PopPolicy();
  void PushPolicyBarrier();
  void PopPolicyBarrier(bool reportError = true);
  void RecordPolicies(PolicyMap& pm);

  class PolicyPushPop
  {
  public:
    PolicyPushPop(plMakefile* m,
                  bool weak = false,
                  std::shared_ptr<const PolicyMap> recorded = nullptr);
    ~PolicyPushPop();
    PolicyPushPop(const PolicyPushPop&) = delete;
    PolicyPushPop& operator=(const PolicyPushPop&) = delete;
    void Quiet() { this->ReportError = false; }

  private:
    plMakefile* Makefile;
    bool ReportError = true;
  };

  // ---- Install and test rules -------------------------------------------------------------
  // The directory takes ownership (shared with its copies); null is ignored.
  void AddInstallGenerator(plInstallGenerator* g);
  void AddTestGenerator(plTestGenerator* g);

  // ---- Targets, source files and tests ----------------------------------------------------
  void SetProjectName(const char* name) { this->ProjectName = name ? name : ""; }
  // Sets PLON_CFG_INTDIR and hands the languages to the run's global generator.
  void EnableLanguage(std::vector<std::string> const& languages, bool optional);
  // Creates the entry, or reuses the one of that name; typed, bound to this directory and
  // registered with the run.  The pointer stays valid as long as the directory.
  plTarget* AddNewTarget(plTarget::TargetType type, const char* name);
  plTarget* AddExecutable(const char* exename,
                          const std::vector<std::string>& srcs,
                          bool excludeFromAll = false);
  // Types other than the three library kinds become STATIC_LIBRARY, except UNKNOWN_LIBRARY,
  // which only an imported target may have: that is refused with a fatal error and null.
  plTarget* AddLibrary(const char* lname,
                       plTarget::TargetType type,
                       const std::vector<std::string>& srcs,
                       bool excludeFromAll = false);
  void AddGlobalLinkInformation(const char* name, plTarget& target);
  plTarget* AddImportedTarget(const char* name, plTarget::TargetType type);
  // This directory's own targets only.
  plTarget* FindTarget(const std::string& name);
  // Imported targets visible here, then this directory's, then any target of the run.
  plTarget* FindTargetToUse(const std::string& name);
  // Whether a target of that name may be created (policy PLP0002); false with the reason.
  bool EnforceUniqueName(const std::string& name, std::string& msg, bool isCustom = false);
  // The binary directory may serve one source directory only (policy PLP0013).
  bool EnforceUniqueDir(const char* srcPath, const char* binPath);

  // The first source, in creation order, that the name refers to; null when none.
  plSourceFile* GetSource(const char* sourceName);
  plSourceFile* GetOrCreateSource(const char* sourceName, bool generated = false);
  void ExpandSourceListArguments(const std::vector<std::string>& argsIn,
                                 std::vector<std::string>& argsOut,
                                 unsigned int startArgumentIndex) const;

  plTest* CreateTest(const char* testName);
  plTest* GetTest(const char* testName) const;

  // ---- Custom commands and utility targets ------------------------------------------------
  // Appends a pre-build, pre-link or post-build step; a target not of this directory is
  // ignored.
  void AddCustomCommandToTarget(const char* target,
                                const std::vector<std::string>& depends,
                                const plCustomCommandLines& commandLines,
                                plTarget::CustomCommandType type,
                                const char* comment,
                                const char* workingDir,
                                bool escapeOldStyle = true);
  // A rule for outputs sits on its main dependency when that is free, else on a source named
  // after the first output with ".rule" appended; every output becomes a generated source.
  void AddCustomCommandToOutput(const std::vector<std::string>& outputs,
                                const std::vector<std::string>& depends,
                                const char* main_dependency,
                                const plCustomCommandLines& commandLines,
                                const char* comment,
                                const char* workingDir,
                                bool replace = false,
                                bool escapeOldStyle = true);
  void AddCustomCommandToOutput(const char* output,
                                const std::vector<std::string>& depends,
                                const char* main_dependency,
                                const plCustomCommandLines& commandLines,
                                const char* comment,
                                const char* workingDir,
                                bool replace = false,
                                bool escapeOldStyle = true);
  void AddCustomCommandOldStyle(const char* target,
                                const std::vector<std::string>& outputs,
                                const std::vector<std::string>& depends,
                                const char* source,
                                const plCustomCommandLines& commandLines,
                                const char* comment);
  // A target whose only content is one always-run rule on a symbolic source.
  plTarget* AddUtilityCommand(const char* utilityName,
                              bool excludeFromAll,
                              const char* workingDirectory,
                              const std::vector<std::string>& depends,
                              const plCustomCommandLines& commandLines,
                              bool escapeOldStyle = true,
                              const char* comment = 0);
  void AddUtilityCommand(const char* utilityName,
                         bool excludeFromAll,
                         const std::vector<std::string>& depends,
                         const char* workingDirectory,
                         const char* command,
                         const char* arg1 = 0,
                         const char* arg2 = 0,
                         const char* arg3 = 0,
                         const char* arg4 = 0);
  // The first source whose rule has an output ending in `name` at a path-component boundary.
  plSourceFile* GetSourceFileWithOutput(const char* name) const;
  // Called by a source of this directory whenever its rule changes, so that the index of
  // rule outputs is rebuilt before the next output lookup.
  void SourceRuleChanged() { ++this->RuleGeneration; }

  // ---- Read access for the generators ----------------------------------------------------
  typedef std::map<std::string, plTarget> plTargets;
  plTargets& GetTargets() { return this->Targets; }
  const std::vector<std::shared_ptr<plSourceFile>>& GetSourceFiles() const
  {
    return this->SourceFiles;
  }
  const std::map<std::string, std::shared_ptr<plTest>>& GetTests() const { return this->Tests; }
  const std::vector<std::shared_ptr<plInstallGenerator>>& GetInstallGenerators() const
  {
    return this->InstallGenerators;
  }
  const std::vector<std::shared_ptr<plTestGenerator>>& GetTestGenerators() const
  {
    return this->TestGenerators;
  }
  const std::vector<std::string>& GetIncludeDirectories() const { return this->IncludeDirectories; }
  const std::vector<std::string>& GetLinkDirectories() const { return this->LinkDirectories; }
  const std::vector<plSourceGroup>& GetSourceGroups() const { return this->SourceGroups; }
  const std::vector<std::string>& GetSourceExtensions() const { return this->SourceFileExtensions; }
  const std::vector<std::string>& GetHeaderExtensions() const { return this->HeaderFileExtensions; }
  const char* GetProjectName() const { return this->ProjectName.c_str(); }
  const char* GetDefineFlags() const { return this->DefineFlags.c_str(); }

  // References in strings, directory properties, subdirectories with their include and link
  // settings, source groups, configured files and modules.
  const char* ExpandVariablesInString(std::string& source);
  // Whether the text holds a reference or an escape: most arguments do not, and expand to
  // themselves.  One pass over the bytes (find_first_of searches the set once per byte).
  static bool MayNeedExpansion(const std::string& text)
  {
    for (char c : text) {
      if (c == '$' || c == '@' || c == '\\') {
        return true;
      }
    }
    return false;
  }
  const char* ExpandVariablesInString(std::string& source, bool escapeQuotes, bool noEscapes,
                                      bool atOnly = false, const char* filename = 0,
                                      long long line = -1, bool removeEmpty = false,
                                      bool replaceAt = true);
  void SetProperty(const char* prop, const char* value);
  void AppendProperty(const char* prop, const char* value, bool asString = false);
  const char* GetProperty(const char* prop);
  const char* GetProperty(const char* prop, plProperty::ScopeType scope);
  bool GetPropertyAsBool(const char* prop);
  bool IsRootMakefile() const;
  int ConfigureFile(const char* infile, const char* outfile, bool copyonly, bool atOnly,
                    bool escapeQuotes);
  void ConfigureString(const std::string& input, std::string& output, bool atOnly,
                       bool escapeQuotes);
  std::string GetModulesFile(const char* name);
  void AddPlonDependFile(const std::string& file);
  void AddPlonOutputFile(const std::string& file);
  void AddSourceGroup(const char* name, const char* regex = 0);

  // Deletes ${}, $ENV{} (unless atOnly) and @VAR@ references instead of expanding them.
  void RemoveVariablesInString(std::string& source, bool atOnly = false) const;

  // Directory properties.  Computed values stay valid until that property's value changes.
  const char* GetPropertyOrDefinition(const std::string& prop);
  const char* GetFeature(const char* feature, const char* config);
  static void DefineProperties(plon* pl);
  // The plain property values; the directory generator binds the map to the driver.
  plPropertyMap& GetProperties() { return this->Properties; }

  // Subdirectories and the settings a child inherits.
  void AddSubDirectory(const char* fullSrcDir, const char* fullBinDir, bool excludeFromAll,
                       bool preorder, bool immediate);
  void AddSubDirectory(const char* name, bool excludeFromAll = false, bool preorder = false);
  void ConfigureSubDirectory(plLocalGenerator* child);
  void InitializeFromParent();
  bool GetPreOrder() const { return this->PreOrder; }
  void SetPreOrder(bool p) { this->PreOrder = p; }

  // Include and link settings.
  void AddIncludeDirectory(const char* dir, bool before = false);
  void AddSystemIncludeDirectory(const char* dir);
  bool IsSystemIncludeDirectory(const char* dir) const;
  const std::set<std::string>& GetSystemIncludeDirectories() const
  {
    return this->SystemIncludeDirectories;
  }
  void AddLinkDirectory(const char* dir);
  void AddLinkDirectoryForTarget(const char* target, const char* dir);
  void AddLinkLibrary(const char* lib, plTarget::LinkLibraryType llt);
  void AddLinkLibrary(const char* lib);
  void AddLinkLibraryForTarget(const char* target, const char* lib,
                               plTarget::LinkLibraryType llt);
  const std::vector<std::pair<std::string, plTarget::LinkLibraryType>>& GetLinkLibraries() const
  {
    return this->LinkLibraries;
  }
  void AddDefineFlag(const char* flag);
  void RemoveDefineFlag(const char* flag);
  const char* GetAllDefineFlags() const { return this->AllDefineFlags.c_str(); }
  void AddExtraDirectory(const char* dir);
  const std::vector<std::string>& GetExtraDirectories() const { return this->ExtraDirectories; }
  void SetIncludeRegularExpression(const char* regex)
  {
    this->IncludeRegularExpression = regex ? regex : "";
  }
  const char* GetIncludeRegularExpression() const
  {
    return this->IncludeRegularExpression.c_str();
  }
  void SetComplainRegularExpression(const char* regex)
  {
    this->ComplainRegularExpression = regex ? regex : "";
  }
  const char* GetComplainRegularExpression() const
  {
    return this->ComplainRegularExpression.c_str();
  }

  // Source groups; the pointers returned are invalidated by the next group added.
  plSourceGroup* GetSourceGroup(const std::vector<std::string>& name);
  void AddSourceGroup(const std::vector<std::string>& name, const char* regex = 0);
  plSourceGroup* FindSourceGroup(const char* source, std::vector<plSourceGroup>& groups);
  std::vector<plSourceGroup>& GetSourceGroups() { return this->SourceGroups; }

  // A multi-configuration generator's PLON_CONFIGURATION_TYPES (result null); otherwise
  // PLON_BUILD_TYPE, appended when single and non-empty, and returned.
  const char* GetConfigurations(std::vector<std::string>& configs, bool single = true) const;

  // Configures, generates and builds the project in srcdir inside bindir with a nested driver
  // of this run's generator; 0 when the build succeeded, the build's result when it failed and
  // -1 when the project could not be set up (its language's compiler missing or not working,
  // an error reported).  cacheArgs are command-line words
  // (the first is skipped, as a program name is); output receives the build transcript.
  int TryCompile(const char* srcdir,
                 const char* bindir,
                 const char* projectName,
                 const char* targetName,
                 bool fast,
                 const std::vector<std::string>* cacheArgs,
                 std::string* output);

private:
  // The driver's policy table, or one shared by directories without a driver, so that ids,
  // texts and defaults are known either way.
  plPolicies* GetPolicyTable() const;
  bool ExecuteCommandInternal(const plListFileFunction& lff, plExecutionStatus& status);

  bool ParseDefineFlag(std::string const& def, bool remove);
  // The directory of the parent directory generator, or null at the top.
  plMakefile* GetParentMakefile() const;
  // Keeps a computed property value; the text stays valid until that value changes.
  const char* StoreComputedProperty(const char* prop, const std::string& value);
  // GetSource, leaving in `keys` the index keys of the name, which a source created for the
  // name can be indexed under at once.
  plSourceFile* FindSource(const char* sourceName, std::vector<std::string>& keys);
  // One stored text per computed property name, so that one read never overwrites another's.
  std::map<std::string, std::string> ComputedProperties;

  // Fields in the order the directory's lifecycle depends on; released in reverse.
  std::unique_ptr<Internals> Internal;
  std::vector<std::string> ExtraDirectories;
  std::string plStartDirectory;
  std::string StartOutputDirectory;
  std::string plHomeDirectory;
  std::string HomeOutputDirectory;
  std::string CurrentListFile;
  std::string ProjectName;
  // A node-based map: other objects keep pointers to the targets.
  plTargets Targets;
  // Shared with copies of this directory, so each object is deleted once by its last holder.
  std::vector<std::shared_ptr<plSourceFile>> SourceFiles;
  std::map<std::string, std::shared_ptr<plTest>> Tests;
  // Positions in SourceFiles, in creation order, by "<directory>/<stem>": the stem is the file
  // name before its first dot, the directory each full directory the reference may mean.  A
  // name can only refer to a source that shares one of its keys, and refinement keeps the
  // keys true, so a lookup reads a bucket or two instead of every source.  Catches up with
  // SourceFiles on use, so a copy of the directory builds its own.
  std::unordered_map<std::string, std::vector<std::size_t>> SourceIndex;
  std::size_t SourcesIndexed = 0;
  // Positions in SourceFiles of the sources whose rule has an output of a given file name
  // (the text after its last "/"), ascending; rebuilt on lookup when RuleGeneration moved.
  mutable std::unordered_map<std::string, std::vector<std::size_t>> OutputIndex;
  mutable std::size_t OutputIndexGeneration = 0;
  mutable bool OutputIndexBuilt = false;
  std::size_t RuleGeneration = 0;
  std::vector<std::string> IncludeDirectories;
  std::vector<std::string> LinkDirectories;
  std::set<std::string> SystemIncludeDirectories;
  std::vector<std::string> DependFiles;
  std::vector<std::string> OutputFiles;
  std::vector<std::pair<std::string, plTarget::LinkLibraryType>> LinkLibraries;
  std::vector<std::shared_ptr<plInstallGenerator>> InstallGenerators;
  std::vector<std::shared_ptr<plTestGenerator>> TestGenerators;
  std::string IncludeRegularExpression;
  std::string ComplainRegularExpression;
  std::vector<std::string> SourceFileExtensions;
  std::vector<std::string> HeaderFileExtensions;
  std::string DefineFlags;
  std::string AllDefineFlags;
  std::vector<plSourceGroup> SourceGroups;
  std::vector<std::unique_ptr<plCommand>> FinalPassCommands;
  plLocalGenerator* LocalGenerator = nullptr;
  std::vector<std::unique_ptr<plFunctionBlocker>> FunctionBlockers;
  std::vector<std::size_t> FunctionBlockerBarriers;
  std::shared_ptr<const plRecordedBody::Calls> ReplayedCalls;
  std::map<std::string, std::string> Macros;
  plsys::RegularExpression DefineLineRegex;
  plsys::RegularExpression Define01LineRegex;
  plsys::RegularExpression AtVariableRegex;
  plPropertyMap Properties;
  bool PreOrder = false;
  bool WarnUnused = false;
  bool CheckSystemVars = false;
  std::deque<std::string> ListFileStack;
  std::deque<CallStackEntry> CallStack;
  std::vector<std::unique_ptr<plTarget>> ImportedTargetsOwned;
  std::map<std::string, plTarget*> ImportedTargets;
  std::vector<PolicyStackEntry> PolicyStack;
  std::vector<std::size_t> PolicyBarriers;
  bool CheckPLP0000 = false;
  // Every ExecuteCommand entry, blocked calls included: bounds the native stack depth too.
  std::size_t ExecutionDepth = 0;
  static std::unordered_set<std::string>* DefinitionReadLog;
};

#endif
