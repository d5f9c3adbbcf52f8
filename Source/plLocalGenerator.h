// plLocalGenerator: the generator of one source directory: its configure step and the services
// every build-file writer uses (paths, escaping, object names, flags, rule templates, the link
// line).  Created by a plGlobalGenerator and owned by it (or, for a single script run, by the
// caller); owns its plMakefile.
#ifndef plLocalGenerator_h
#define plLocalGenerator_h

#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class plCustomCommand;
class plGlobalGenerator;
class plMakefile;
class plSourceFile;
class plTarget;

class plLocalGenerator
{
public:
  // The directory a converted path is expressed against.
  enum RelativeRoot
  {
    ROOT_NONE,        // the path stays as given
    ROOT_FULL,        // the path is collapsed to a full path
    ROOT_HOME,        // top source directory
    ROOT_START,       // this directory's source directory
    ROOT_HOME_OUTPUT, // top build directory
    ROOT_START_OUTPUT // this directory's build directory
  };
  // How a converted path is written.
  enum OutputFormat
  {
    FORMAT_UNCHANGED,
    FORMAT_MAKEFILE, // single slashes, blanks escaped with a backslash
    FORMAT_SHELL,    // one shell argument, $(NAME) make references kept
    FORMAT_RESPONSE  // one shell argument for a response file
  };

  // The values of one build rule for the placeholders of a rule template.  Null means the
  // rule has no such value; nothing is owned, the caller keeps the texts alive.
  struct RuleVariables
  {
    plTarget* BuildTarget = nullptr;
    const char* TargetPDB = nullptr;
    const char* TargetVersionMajor = nullptr;
    const char* TargetVersionMinor = nullptr;
    const char* Language = nullptr;
    const char* Objects = nullptr;
    const char* Target = nullptr;
    const char* LinkLibraries = nullptr;
    const char* Source = nullptr;
    const char* AssemblySource = nullptr;
    const char* PreprocessedSource = nullptr;
    const char* Output = nullptr;
    const char* Object = nullptr;
    const char* ObjectDir = nullptr;
    const char* Flags = nullptr;
    const char* ObjectsQuoted = nullptr;
    const char* TargetSOName = nullptr;
    const char* TargetInstallNameDir = nullptr;
    const char* LinkFlags = nullptr;
    const char* LanguageCompileFlags = nullptr;
    const char* Defines = nullptr;
    // "RULE_LAUNCH_COMPILE", "RULE_LAUNCH_LINK", "RULE_LAUNCH_CUSTOM", or null.
    const char* RuleLauncher = nullptr;
  };

  plLocalGenerator();
  virtual ~plLocalGenerator();
  plLocalGenerator(const plLocalGenerator&) = delete;
  plLocalGenerator& operator=(const plLocalGenerator&) = delete;

  // ---- Lifecycle --------------------------------------------------------------------------
  // Binds to the global generator and creates this directory's plMakefile, homed at the
  // driver's top source and binary directories.
  void SetGlobalGenerator(plGlobalGenerator* gg);
  plGlobalGenerator* GetGlobalGenerator() const { return this->GlobalGenerator; }

  plMakefile* GetMakefile() const { return this->Makefile; }

  // The generator of the parent directory, null for the top directory.
  plLocalGenerator* GetParent() const { return this->Parent; }
  void SetParent(plLocalGenerator* parent) { this->Parent = parent; }
  // Children are not owned here: the global generator owns every directory generator.
  void AddChild(plLocalGenerator* child) { this->Children.push_back(child); }
  std::vector<plLocalGenerator*>& GetChildren() { return this->Children; }

  // Writes the directory's build files; the base writes none.
  virtual void Generate() {}
  // Creates "PlonFiles" below the binary directory, reads the directory's "PlonLists.txt" and
  // configures the children the script did not configure at once.
  virtual void Configure();
  // Traces the sources of every target, in target-name order.
  virtual void TraceDependencies();
  virtual void AddHelperCommands() {}
  virtual void ConfigureFinalPass();
  // The install script "plon_install.plon" and the test manifest "PruvoTestfile.plon"
  // (plLocalGeneratorScripts.cxx).
  virtual void GenerateInstallRules();
  virtual void GenerateTestFiles();
  // Records the output files of every target with the global generator.
  virtual void GenerateTargetManifest();
  bool GetConfigured() const { return this->Configured; }

  // Reads "PlonLists.txt" of the start directory; a subdirectory without one is reported as
  // policy PLP0014 says.
  void ReadInputFile();

  // The variables that a directory generator reads into settings of its own while the
  // scripts run, rather than when it writes build files.
  static std::vector<std::string> const& GetSettingVariables();

  // The compatibility level of PLON_BACKWARDS_COMPATIBILITY as major*65536+minor*256+patch.
  unsigned int GetBackwardsCompatibility();
  // Whether behaviour of the given version must be kept for PLON_BACKWARDS_COMPATIBILITY.
  bool NeedBackwardsCompatibility(unsigned int major,
                                  unsigned int minor,
                                  unsigned int patch = 0xFFu);

  // Whether the definition may be passed on a compiler command line; warns when not.
  virtual bool CheckDefinition(std::string const& define) const;

  virtual bool UpdateDependencies(const char* /*tgtInfo*/, bool /*verbose*/, bool /*color*/)
  {
    return true;
  }
  virtual void ClearDependencies(plMakefile* /*mf*/, bool /*verbose*/) {}
  // The directories that hold the target's objects; the makefile generator knows them.
  virtual void GetTargetObjectFileDirectories(plTarget* target, std::vector<std::string>& dirs);
  // The target's directory below the build directory; the makefile generator knows it.
  virtual std::string GetTargetDirectory(plTarget const& target) const;

  // ---- Paths ------------------------------------------------------------------------------
  // `source` expressed against `relative` and written in `output`.  With `optional` the path
  // becomes relative only when PLON_USE_RELATIVE_PATHS is on.
  std::string Convert(const char* source,
                      RelativeRoot relative,
                      OutputFormat output = FORMAT_UNCHANGED,
                      bool optional = false);
  std::string Convert(const std::string& source,
                      RelativeRoot relative,
                      OutputFormat output = FORMAT_UNCHANGED,
                      bool optional = false)
  {
    return this->Convert(source.c_str(), relative, output, optional);
  }
  // The directory `remote` (ROOT_HOME to ROOT_START_OUTPUT) relative to `local` (may be null).
  std::string Convert(RelativeRoot remote,
                      const char* local,
                      OutputFormat output = FORMAT_UNCHANGED,
                      bool optional = false);
  // Only the writing step of Convert.
  std::string ConvertToOutputFormat(const char* source, OutputFormat output);
  // `remote` relative to the directory split into `local`; full when it may not be relative.
  std::string ConvertToRelativePath(const std::vector<std::string>& local,
                                    const char* remote,
                                    bool force = false);
  // The directory behind ROOT_HOME to ROOT_START_OUTPUT; null for the others.
  const char* GetRelativeRootPath(RelativeRoot relroot) const;
  // The shell form of a path naming an existing file or directory.
  std::string ConvertToOutputForExisting(const char* remote,
                                         RelativeRoot local = ROOT_START_OUTPUT);
  std::string ConvertToOutputForExisting(RelativeRoot remote, const char* local = nullptr);
  // A library file path for a link command line.
  std::string ConvertToLinkReference(std::string const& lib);

  // The highest source and build directories relative paths may reach; the dependency driver
  // sets them from the directory information file.
  const std::string& GetRelativePathTopSource();
  const std::string& GetRelativePathTopBinary();
  void SetRelativePathTops(const std::string& topSource, const std::string& topBinary);

  // ---- Escaping ---------------------------------------------------------------------------
  // One argument for a command line in a makefile rule: quoted for the shell unless it is
  // exactly a redirection or pipe operator; with makeVars, $(NAME) references stay for make.
  std::string EscapeForShell(const char* str, bool makeVars = false, bool forEcho = false) const;
  // A backslash before every blank, nothing else changed.
  std::string EscapeForShellOldStyle(const char* str) const;
  // A double-quoted argument of the command language.
  std::string EscapeForPlon(const char* str) const;
  std::string EscapeForPlon(const std::string& str) const
  {
    return this->EscapeForPlon(str.c_str());
  }
  // Link-script mode: while on, shell escaping writes for the link-script runner instead of
  // for a makefile (a dollar sign is not doubled).
  void SetLinkScriptShell(bool b) { this->LinkScriptShell = b; }
  bool GetLinkScriptShell() const { return this->LinkScriptShell; }

  // ---- Object files -----------------------------------------------------------------------
  // Sets the longest full object path aimed for from PLON_OBJECT_PATH_MAX.
  void ComputeObjectMaxPath();
  unsigned int GetObjectPathMax() const { return this->ObjectPathMax; }
  // The object name of a source below the target directory `dirMax` (with its trailing
  // slash); `hasSourceExtension` receives whether the name keeps the source extension.
  std::string GetObjectFileNameWithoutTarget(const plSourceFile& source,
                                             std::string const& dirMax,
                                             bool* hasSourceExtension = nullptr);
  // The stored object name of `name`, made safe, unique in the directory and short enough.
  std::string& CreateSafeUniqueObjectFileName(const char* name, std::string const& dirMax);
  const char* GetSourceFileLanguage(const plSourceFile& source) const;

  // ---- Custom commands and bundles --------------------------------------------------------
  // The file a rule must depend on for the dependency `name`; false for a target without one.
  bool GetRealDependency(const char* name, const char* config, std::string& dep);
  // The comment shown while the command runs.
  std::string ConstructComment(const plCustomCommand& cc, const char* defaultComment = "");
  // Configure the "Info.plist" of an application bundle or a framework from its template.
  void GenerateAppleInfoPList(plTarget* target, const char* targetName, const char* fname);
  void GenerateFrameworkInfoPList(plTarget* target, const char* targetName, const char* fname);

  // ---- Rule templates ---------------------------------------------------------------------
  // Expands the <NAME> placeholders of the template in place, after inserting the launcher.
  void ExpandRuleVariables(std::string& s, const RuleVariables& replaceValues);
  // The replacement of one placeholder name; the name itself when it has none.
  std::string ExpandRuleVariable(std::string const& variable, const RuleVariables& replaceValues);
  // The launcher property of the target, or of the directory when there is no target.
  const char* GetRuleLauncher(plTarget* target, const char* prop);
  void InsertRuleLauncher(std::string& s, plTarget* target, const char* prop);
  // The import library answering "TARGET_IMPLIB", set by the link-rule writers.
  void SetTargetImplib(const std::string& implib) { this->TargetImplib = implib; }

  // ---- Flags ------------------------------------------------------------------------------
  // Flag strings hold flags separated by single blanks, without a leading blank.
  virtual void AppendFlags(std::string& flags, const char* newFlags);
  void AddConfigVariableFlags(std::string& flags, const char* var, const char* config);
  void AddLanguageFlags(std::string& flags, const char* lang, const char* config);
  void AddSharedFlags(std::string& flags, const char* lang, bool shared);
  void AppendFeatureOptions(std::string& flags, const char* lang, const char* feature);
  void AppendDefines(std::string& defines, const char* definesList, const char* lang);
  void AddArchitectureFlags(std::string& flags,
                            plTarget* target,
                            const char* lang,
                            const char* config);
  // What a target's rule writer decides about the flags of one language; the directory adds
  // its own flags around it.
  struct CompileFlagsRequest
  {
    plTarget* Target = nullptr;
    const char* Language = nullptr;
    const char* Config = nullptr;
    // The target's INTERPROCEDURAL_OPTIMIZATION feature is on.
    bool Interprocedural = false;
    // Flags of the target's own, after the architecture flags.
    std::string TargetFlags;
    bool Shared = false;
    bool Includes = false;
  };
  // The flags of the request's language in one call: those of the configuration, the feature
  // options, the architecture flags, the target's own, then the shared-library and the include
  // flags when asked for.
  void AppendCompileFlags(std::string& flags, CompileFlagsRequest const& request);
  // The include directories of the directory for a language, in emission order.
  void GetIncludeDirectories(std::vector<std::string>& dirs, const char* lang = "C");
  // Computed once per language; valid as long as this generator.
  const char* GetIncludeFlags(const char* lang);

  // ---- Link line --------------------------------------------------------------------------
  // Writes the libraries, search directories and run-time path of the target's link line.
  virtual void OutputLinkLibraries(std::ostream& fout, plTarget& tgt, bool relink);

protected:
  // Splits the four directories into components, once.
  void SetupPathConversions();
  void ConfigureRelativePaths();
  std::string FindRelativePathTopSource();
  std::string FindRelativePathTopBinary();
  // The rules of the directory's targets that carry an `install_targets` path, and their pre-
  // and post-install scripts (plLocalGeneratorScripts.cxx).
  void GenerateTargetInstallRules(std::ostream& os,
                                  const char* config,
                                  std::vector<std::string> const& configurationTypes);
  // The language-dependent tool and flag names of a template (PLON_C_COMPILER, PLON_AR ...).
  std::string ExpandLanguageRuleVariable(std::string const& variable);
  // The definition-dropping warning for the reason given.
  void WarnDroppedDefinition(const char* reason, std::string const& define) const;

  plMakefile* Makefile = nullptr;
  plGlobalGenerator* GlobalGenerator = nullptr;
  std::vector<std::string> HomeSourceComponents;
  std::vector<std::string> StartSourceComponents;
  std::vector<std::string> HomeOutputComponents;
  std::vector<std::string> StartOutputComponents;
  plLocalGenerator* Parent = nullptr;
  std::vector<plLocalGenerator*> Children;
  std::map<std::string, std::string> IncludeFlagsByLanguage;
  std::unordered_map<std::string, std::string> UniqueObjectNames;
  // The object names handed out, to find a clash without scanning UniqueObjectNames.
  std::set<std::string> UsedObjectNames;
  unsigned int ObjectPathMax = 1000;
  std::set<std::string> ObjectPathWarned;
  bool UseRelativePaths = false;
  bool Configured = false;
  std::string TargetImplib;
  std::string RelativePathTopSource;
  std::string RelativePathTopBinary;
  bool RelativePathsConfigured = false;
  bool PathConversionsSetup = false;
  unsigned int BackwardsCompatibility = 0;
  bool BackwardsCompatibilityFinal = false;
  bool LinkScriptShell = false;
};

// Makes a directory generator the global generator's current one for the life of the guard.
class plLocalGeneratorCurrent
{
public:
  explicit plLocalGeneratorCurrent(plLocalGenerator* lg);
  ~plLocalGeneratorCurrent();
  plLocalGeneratorCurrent(const plLocalGeneratorCurrent&) = delete;
  plLocalGeneratorCurrent& operator=(const plLocalGeneratorCurrent&) = delete;

private:
  plGlobalGenerator* GG;
  plLocalGenerator* Previous;
};

#endif
