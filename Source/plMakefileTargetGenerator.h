// plMakefileTargetGenerator: writes the rule files of one target ("build.make", "flags.make",
// the depend stub, "DependInfo.plon", link scripts) below its directory's build tree.  Made
// by New for one target, used once by the directory generator and deleted by it.
#ifndef plMakefileTargetGenerator_h
#define plMakefileTargetGenerator_h

#include "plLocalUnixMakefileGenerator3.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class plCustomCommand;
class plGeneratedFileStream;
class plGlobalUnixMakefileGenerator3;
class plMakefile;
class plSourceFile;
class plTarget;

class plMakefileTargetGenerator
{
public:
  // The rule writer for the target's type; null for types that get no rule files.  The caller
  // owns the result.
  static plMakefileTargetGenerator* New(plTarget* tgt);

  virtual ~plMakefileTargetGenerator();
  plMakefileTargetGenerator(const plMakefileTargetGenerator&) = delete;
  plMakefileTargetGenerator& operator=(const plMakefileTargetGenerator&) = delete;

  // Writes every rule file of the target; ends with CloseFileStreams.
  virtual void WriteRuleFiles() = 0;

  // Read by the global generator's progress record after WriteRuleFiles.
  virtual unsigned long GetNumberOfProgressActions() { return this->NumberOfProgressActions; }
  const std::string& GetProgressFileNameFull() const { return this->ProgressFileNameFull; }
  // Whether the rule file has the goal "/generated": the outputs of the custom commands of the
  // target's sources, which its depend goal makes before the dependency check.
  bool GetHasGeneratedGoal() const { return this->HasGeneratedGoal; }
  plTarget* GetTarget() const { return this->Target; }

  // Commits "build.make", "DependInfo.plon" and "flags.make", in this order.
  virtual void CloseFileStreams();

  // The file in a target's directory that names, one full path a line, the files its rules
  // write (kept outputs aside): plon_target_build reads it only when the step was stopped.
  static const char* const RuleOutputsFile;

protected:
  explicit plMakefileTargetGenerator(plTarget* target);

  // Which rule drives the outputs of the custom commands of the target's sources.
  enum CustomCommandDriveType
  {
    OnBuild,
    OnDepends,
    OnUtility
  };

  // ---- Rule file and source rules ---------------------------------------------------------
  void CreateRuleFile();
  void WriteTargetBuildRules();
  // The depend/progress/flags includes, the depend stub and the head of "flags.make".
  void WriteCommonCodeRules();
  // The per-language part of "flags.make".
  void WriteTargetLanguageFlags();
  // A feature property of the target for the configuration, or of its directories.
  const char* GetFeature(const char* feature);
  bool GetFeatureAsBool(const char* feature);
  // The request for the flags of a language with what the target decides (its features), for
  // the directory generator to complete in one call.
  plLocalGenerator::CompileFlagsRequest CompileFlagsFor(const char* lang);
  // A file as an include line of a rule file names it, relative to the top build directory.
  std::string ConvertToIncludePath(std::string const& file);
  // Text that make reads literally in an include line or a variable's value: "$" doubled and
  // "#" escaped.
  static std::string EscapeForMakeText(std::string const& text);

  void WriteObjectRuleFiles(plSourceFile& source);
  void WriteObjectBuildFile(std::string& obj,
                            const char* lang,
                            plSourceFile& source,
                            std::vector<std::string>& depends);
  void WriteObjectDependRules(plSourceFile& source, std::vector<std::string>& depends);
  void WriteMacOSXContentRules(plSourceFile& source, const char* pkgloc);
  // The outputs of the custom commands of the target's sources, in source order.
  void DriveCustomCommands(std::vector<std::string>& depends);

  // Whether a custom command's output may be one of the user's own files: outside the top
  // build directory, or in the source tree unless the build tree is a directory of its own
  // inside it.  make keeps such an output when its rule fails or is interrupted; everything
  // else make deletes, so that the next make runs the rule again.
  bool MayBeUsersFile(std::string const& output);
  bool MayHoldUsersFiles(std::string const& directory);
  // The stamp in the target directory that stands for a kept output: its rule removes the
  // stamp first and writes it last, so a failed or interrupted rule leaves it missing and the
  // next make runs the rule again.
  std::string KeptOutputStamp(std::string const& output) const;
  // For a kept output, adds its stamp to the rule's dependencies and commands and gives the
  // stamp; gives "" for any other output.
  std::string StampIfKept(std::string const& output,
                          std::vector<std::string>& depends,
                          std::vector<std::string>& commands);
  // Writes the stamp, new to the build tree, with the time of the output when the output is
  // there and not older than any of the rule's dependencies (all there too).
  static void StampIfUpToDate(std::string const& stamp,
                              std::string const& output,
                              std::vector<std::string> const& depends);
  void WriteKeptOutputsRule();
  // Records a file a rule of build.make writes, for RuleOutputsFile.
  void AddRuleOutput(std::string const& output);
  void WriteRuleOutputsFile();

  // Writes the rule of a custom command; gives the stamp of its first output when that one is
  // kept (StampIfKept), else "".
  std::string GenerateCustomRuleFile(const plCustomCommand& cc);
  // A rule for `out` that depends on `in` only, recorded as a multiple-output pair whose
  // dependee, removed when `out` is missing, is `remade` (`in` unless given).
  void GenerateExtraOutput(const char* out,
                           const char* in,
                           bool symbolic = false,
                           const char* remade = nullptr);
  void AddMultipleOutputPair(const char* depender, const char* dependee);

  // ---- Requires, depend and clean rules ----------------------------------------------------
  void WriteTargetRequiresRules();
  // The goal that makes the target's objects only, which the build graph runs before the
  // targets this one links to are linked.
  void WriteTargetObjectsRule();
  // A phony goal of the target directory that depends on every object path + objectSuffix.
  void WriteObjectsGoal(const char* objectSuffix, const char* goal);
  void WriteTargetDependRules();
  void WriteTargetCleanRules();

  // ---- Object lists, response files, link scripts ------------------------------------------
  void WriteObjectsVariable(std::string& variableName, std::string& variableNameExternal);
  // Packs the converted object names into strings of at most `limit` characters (one name
  // alone may pass it); std::string::npos means no limit.
  void WriteObjectsStrings(std::vector<std::string>& objStrings,
                           std::string::size_type limit = std::string::npos);
  void WriteObjectsString(std::string& buildObjs);
  void CreateObjectLists(bool useLinkScript,
                         bool useArchiveRules,
                         bool useResponseFile,
                         std::string& buildObjs,
                         std::vector<std::string>& makefileDepends);
  // Returns the file's path relative to the directory's build directory.
  std::string CreateResponseFile(const char* name,
                                 std::string const& options,
                                 std::vector<std::string>& makefileDepends);
  void CreateLinkScript(const char* name,
                        std::vector<std::string> const& linkCommands,
                        std::vector<std::string>& makefileCommands,
                        std::vector<std::string>& makefileDepends);

  // ---- The link rules of executables and libraries ----------------------------------------
  // One file a link rule writes: its name, its full path, its path as the rule's commands
  // name it (for the shell, from the directory's build directory) and as the link commands
  // name it (for plon_link_script when they go into a link script, which make never reads).
  struct LinkOutput
  {
    std::string Name;
    std::string Full;
    std::string Shell;
    std::string Link;
  };
  // The files of a link rule; an executable's SO name is its name.
  struct LinkOutputs
  {
    LinkOutput Target;
    LinkOutput SO;
    LinkOutput Real;
    LinkOutput Import;
    LinkOutput PDB;
  };
  // Fills the full and shell paths of the named outputs: below outpath, the import library
  // below importDir.  The PDB file is named by its full path.
  void SetLinkOutputPaths(LinkOutputs& outputs,
                          std::string const& outpath,
                          std::string const& importDir);
  // Fills the paths of the link commands, in the directory generator's current shell mode:
  // called while the link templates are expanded.
  void SetLinkCommandPaths(LinkOutputs& outputs);
  void ConvertLinkOutputPaths(LinkOutputs& outputs, std::string LinkOutput::*path);
  // The clean names of a link rule's outputs: the target, its real and SO names where they
  // differ, and the import library.  The PDB file goes to CleanFiles at once.
  std::vector<std::string> CollectLinkCleanFiles(LinkOutputs const& outputs);
  // The target's object directory as a link rule's commands name it.
  std::string GetLinkObjectDirectory();
  // Where a link rule writes the target, ending in "/": `dir`, or the relink directory for
  // the relink rule; importDir likewise for the import library, empty without one.  Both are
  // made.
  std::string PrepareLinkOutputDirectory(std::string const& dir,
                                         bool relink,
                                         bool hasImportLibrary,
                                         std::string& importDir);
  // The target's link language; null, with the error reported, when none is known.
  const char* GetRequiredLinkerLanguage();
  // The link commands of a link rule, through its link script ("link.txt", "relink.txt" for
  // the relink rule) or as they are, run in the directory's build directory after the lines
  // (which run there too).
  void AppendLinkCommands(std::vector<std::string>& commands,
                          std::vector<std::string> lines,
                          std::vector<std::string> const& linkCommands,
                          bool useLinkScript,
                          bool relink,
                          std::vector<std::string>& makefileDepends);
  // The lines as commands run in the directory's build directory.
  void AppendInBuildDirectory(std::vector<std::string>& commands, std::vector<std::string> lines);

  // ---- Driver rule, link dependencies, progress, link flag helpers -------------------------
  void WriteTargetDriverRule(const char* mainOutput, bool relink);
  void AppendTargetDepends(std::vector<std::string>& depends);
  void AppendLinkDepends(std::vector<std::string>& depends);
  void AppendProgress(std::vector<std::string>& commands);
  // The progress report and the message of one step.  With colour on the echo command reports
  // the progress itself: one process less per step, and the percentage stays on its line.
  void AppendProgressEcho(std::vector<std::string>& commands,
                          std::string const& text,
                          plLocalUnixMakefileGenerator3::EchoColor color);
  // The mark variable of the last step counted.
  std::string ProgressMark() const;
  // Appends the lines of a rule, run in the directory's build directory, after the rule's
  // message (if any).  Unless VERBOSE is set, one command prints the message, runs the leading
  // lines that are one program each and becomes the last of them (one program start per line
  // instead of an echo and a shell each); with VERBOSE the lines are run and shown as written.
  void AppendAfterMessage(std::vector<std::string>& commands, std::vector<std::string> lines);
  // Takes out every whole flag that PLON_<linkLang><flagVar> lists.
  void RemoveForbiddenFlags(const char* flagVar, const char* linkLang, std::string& linkFlags);
  std::string GetFrameworkFlags();
  // Null when the target has no Fortran module directory.
  const char* GetFortranModuleDirectory();
  void AddFortranFlags(std::string& flags);
  void AddModuleDefinitionFlag(std::string& flags);
  // The flags of the target's property and of its form for the configuration,
  // <property>_<CONFIG>.
  void AppendTargetPropertyFlags(std::string& flags, std::string const& property);

  // ---- Data --------------------------------------------------------------------------------
  plTarget* Target;
  plLocalUnixMakefileGenerator3* LocalGenerator;
  plGlobalUnixMakefileGenerator3* GlobalGenerator;
  plMakefile* Makefile;
  const char* ConfigName;
  CustomCommandDriveType CustomCommandDriver = OnBuild;
  bool HasGeneratedGoal = false;

  std::string BuildFileName;
  std::string BuildFileNameFull;
  std::string ProgressFileNameFull;
  unsigned long NumberOfProgressActions = 0;
  // Rules whose message and first command share one program start.
  unsigned long NumberOfSharedStarts = 0;
  bool NoRuleMessages = false;

  std::string TargetBuildDirectory;
  std::string TargetBuildDirectoryFull;

  std::unique_ptr<plGeneratedFileStream> BuildFileStream;
  std::string FlagFileNameFull;
  std::unique_ptr<plGeneratedFileStream> FlagFileStream;
  std::string InfoFileNameFull;
  std::unique_ptr<plGeneratedFileStream> InfoFileStream;

  // The outputs make keeps on failure, the verdict on each directory asked about, and the top
  // trees those verdicts are judged by, resolved once at the first question.
  std::vector<std::string> KeptOutputs;
  std::unordered_map<std::string, bool> UsersDirectories;
  std::string ResolvedBuildTree;
  std::string ResolvedSourceTree;

  std::vector<std::string> CleanFiles;
  // The files the rules write that are not kept outputs, as full paths (AddRuleOutput).
  std::vector<std::string> RuleOutputs;
  std::vector<std::string> Objects;
  std::vector<std::string> ExternalObjects;
  std::string ModuleDefinitionFile;
  std::set<std::string> ObjectFiles;
  std::set<std::string> ExtraFiles;
  std::map<std::string, std::string> MultipleOutputPairs;

  std::string TargetNameOut;
  std::string TargetNameSO;
  std::string TargetNameReal;
  std::string TargetNameImport;
  std::string TargetNamePDB;

  std::string MacContentDirectory;
  std::set<std::string> MacContentFolders;

  bool FortranModuleDirectoryComputed = false;
  std::string FortranModuleDirectory;
};

#endif
