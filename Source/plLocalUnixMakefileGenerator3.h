// plLocalUnixMakefileGenerator3: the directory generator of the "Unix Makefiles" generator.  It
// writes one directory's Makefile and information file, drives the target rule writers, offers
// them the make-syntax primitives, and runs the build-time dependency check of one target.
// Created and owned by plGlobalUnixMakefileGenerator3; owns its bookkeeping maps.
#ifndef plLocalUnixMakefileGenerator3_h
#define plLocalUnixMakefileGenerator3_h

#include "plDepends.h"
#include "plLocalGenerator.h"

#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

class plCustomCommand;
class plGeneratedFileStream;
class plGlobalUnixMakefileGenerator3;
class plMakefile;
class plSourceFile;
class plTarget;

class plLocalUnixMakefileGenerator3 : public plLocalGenerator
{
public:
  plLocalUnixMakefileGenerator3();
  ~plLocalUnixMakefileGenerator3() override;

  // The colour of a rule message; the option words of plon_echo_color per value.
  enum EchoColor
  {
    EchoPlain,
    EchoDependScan,
    EchoBuildObject,
    EchoLinkTarget,
    EchoCustomRule,
    EchoGlobalTarget
  };

  // One target of the directory that compiles an object of a given name.
  struct LocalObjectEntry
  {
    LocalObjectEntry() = default;
    LocalObjectEntry(plTarget* t, const char* lang)
      : Target(t)
      , Language(lang)
    {
    }
    plTarget* Target = nullptr;
    std::string Language;
  };
  // Every target compiling one object name, in rule-writing order, and what was written for it.
  struct LocalObjectInfo : public std::vector<LocalObjectEntry>
  {
    bool HasSourceExtension = false;
    bool HasPreprocessRule = false;
    bool HasAssembleRule = false;
  };
  typedef std::map<std::string, LocalObjectInfo> LocalObjectMap;

  // Object file (full path) -> the source it is scanned from (full path).
  typedef std::map<std::string, std::string> ImplicitDependFileMap;
  typedef std::map<std::string, ImplicitDependFileMap> ImplicitDependLanguageMap;
  typedef std::map<std::string, ImplicitDependLanguageMap> ImplicitDependTargetMap;

  // ---- Configure and generate ------------------------------------------------------------
  void Configure() override;
  void Generate() override;
  void WriteLocalMakefile();
  // This directory's build directory below the top one, "" for the top, else ending in "/".
  const std::string& GetHomeRelativeOutputPath() const { return this->HomeRelativeOutputPath; }
  plGlobalUnixMakefileGenerator3* GetUnixGlobalGenerator() const;

  // State the target rule writers share with this generator.
  const std::string& GetIncludeKeyword() const { return this->IncludeKeyword; }
  const std::string& GetConfigName() const { return this->BuildConfiguration; }
  bool GetColorMakefile() const { return this->ColorEcho; }
  bool GetSkipPreprocessedSourceRules() const { return this->SkipPreprocessRules; }
  bool GetSkipAssemblySourceRules() const { return this->SkipAssembleRules; }
  LocalObjectMap& GetLocalObjects() { return this->LocalObjects; }
  const std::vector<std::string>& GetHelpTargets() const { return this->HelpTargets; }

  // ---- Make rules and makefile syntax ------------------------------------------------------
  // One rule: comment lines, one line per dependency, tab-indented commands, ".PHONY" when
  // symbolic, an empty line.  Target and dependencies are file names relative to the top build
  // directory in make syntax ("$" doubled, "#" and ":" escaped); a dependency or target that
  // starts with a make variable reference of the writers ("$(NAME)...") keeps it.  A name that
  // make cannot hold (";", "%", a line break) is an error and the rule is not written.
  void WriteMakeRule(std::ostream& os,
                     const char* comment,
                     const std::string& target,
                     const std::vector<std::string>& depends,
                     const std::vector<std::string>& commands,
                     bool symbolic,
                     bool in_help = false);
  void WriteDivider(std::ostream& os);
  void WriteDisclaimer(std::ostream& os);
  // The text as one double-quoted argument of the command language, with "\\", "\"" and "$"
  // escaped so that it reads back unchanged.
  static void WritePlonArgument(std::ostream& os, const char* s);
  void WriteSpecialTargetsTop(std::ostream& os);
  void WriteMakeVariables(std::ostream& os);
  void WriteSpecialTargetsBottom(std::ostream& os);
  // "$(MAKE) -f <makefile> <target>"; the target is converted relative to the top build directory.
  std::string GetRecursiveMakeCall(const char* makefile, const char* tgt);
  // That call under "$(PLON_COMMAND) -E plon_make_goal", for a rule of the directory makefiles
  // that hands a goal on to the build's own makefiles: stopped, it returns only once nothing
  // it started runs.
  std::string GetGoalMakeCall(const char* makefile, const char* tgt);
  // Prefixes every command with "cd <tgtDir> && " unless tgtDir is the directory behind
  // relRetDir.  With `exec`, for commands of one program each, with "cd <tgtDir> && exec " or
  // "exec ": the shell make runs a line in (for the cd, or a quoted path) becomes the program,
  // so that make waits for the program itself when a stop by SIGTERM ends a shell at once.
  void CreateCDCommand(std::vector<std::string>& commands,
                       const char* tgtDir,
                       plLocalGenerator::RelativeRoot relRetDir,
                       bool exec = false);
  static std::string ConvertToQuotedOutputPath(const char* p);
  // The directory's build directory + "/" + localPath.
  std::string ConvertToFullPath(const std::string& localPath);
  // "PlonFiles/<name>.dir".
  std::string GetTargetDirectory(plTarget const& target) const override;
  // GetHomeRelativeOutputPath() + GetTargetDirectory(target).
  std::string GetRelativeTargetDirectory(plTarget& target);
  // Why make cannot hold the name as a target or dependency, even escaped; null when it can.
  static const char* MakeUnfitReason(const std::string& name);
  // The text of a file name as make reads it in a rule's target or dependency, or "" with an
  // error reported when make cannot hold it.
  std::string ConvertToMakefilePath(const std::string& path, bool* ok = nullptr);
  // A converted name in make syntax: "$" doubled, "#" and ":" escaped; a leading "$(NAME)"
  // reference of the writers is kept, unless the text is a path made from a file name.
  static std::string EscapeMakeRuleText(const std::string& text, bool path = false);

  // ---- Directory rules ---------------------------------------------------------------------
  void WriteLocalAllRules(std::ostream& ruleFileStream);
  void WriteLocalMakefileTargets(std::ostream& ruleFileStream, std::set<std::string>& emitted);
  void WriteObjectConvenienceRule(std::ostream& ruleFileStream,
                                  const char* comment,
                                  const char* output,
                                  LocalObjectInfo const& info);
  void WriteConvenienceRule(std::ostream& ruleFileStream,
                            const char* realTarget,
                            const char* helpTarget);
  void WriteDirectoryInformationFile();

  // ---- Object names and per-file targets ---------------------------------------------------
  // The object of the source below the target directory, relative to the build directory.
  std::string GetObjectFileName(plTarget& target,
                                const plSourceFile& source,
                                std::string* nameWithoutTargetDir = nullptr,
                                bool* hasSourceExtension = nullptr);
  void GetIndividualFileTargets(std::vector<std::string>& targets);
  void GetTargetObjectFileDirectories(plTarget* target, std::vector<std::string>& dirs) override;
  void AddImplicitDepends(plTarget const& tgt, const char* lang, const char* obj, const char* src);
  ImplicitDependLanguageMap const& GetImplicitDepends(plTarget const& tgt);

  // ---- Rule commands -----------------------------------------------------------------------
  // One echo command per line of the text; a coloured first line also takes `colorOptions`
  // (further operands of the colour echo command, each ending in a blank).
  void AppendEcho(std::vector<std::string>& commands,
                  std::string const& text,
                  EchoColor color = EchoPlain,
                  std::string const& colorOptions = std::string());
  // Whether AppendEcho writes a message of this colour through the colour echo command.
  bool EchoesInColor(EchoColor color) const;
  // A message as one operand of the colour echo command.  Plain text gets its blanks escaped
  // instead of quotes, so that make runs the command without a shell.
  std::string EscapeEchoOperand(std::string const& text) const;
  // "$(PLON_COMMAND) -E plon_target_build --outputs <list>" for the target directory tdir: the
  // start of a command that runs a make of the target's build.make and, when a stop cuts it
  // short, removes what the rules changed after the stop.
  std::string TargetBuildCommand(std::string const& tdir) const;
  // The make of tdir's build.make for goal (tdir + "/build" and the like) under that command.
  std::string TargetBuildMakeCall(std::string const& tdir, std::string const& goal);
  void AppendCustomCommands(
    std::vector<std::string>& commands,
    const std::vector<plCustomCommand>& ccs,
    plTarget* target,
    plLocalGenerator::RelativeRoot relative = plLocalGenerator::ROOT_HOME_OUTPUT,
    bool exec = false);
  // With a content stream, the working directory and the command lines without launcher go
  // into it (the text of the rule hash).  With `exec` each line becomes its program (see
  // CreateCDCommand).
  void AppendCustomCommand(
    std::vector<std::string>& commands,
    const plCustomCommand& cc,
    plTarget* target,
    bool echo_comment = false,
    plLocalGenerator::RelativeRoot relative = plLocalGenerator::ROOT_HOME_OUTPUT,
    std::ostream* content = nullptr,
    bool exec = false);
  std::string MakeLauncher(const plCustomCommand& cc,
                           plTarget* target,
                           plLocalGenerator::RelativeRoot relative);
  void AppendCustomDepends(std::vector<std::string>& depends,
                           const std::vector<plCustomCommand>& ccs);
  void AppendCustomDepend(std::vector<std::string>& depends, const plCustomCommand& cc);
  void AppendRuleDepend(std::vector<std::string>& depends, const char* ruleFileName);
  void AppendFlags(std::string& flags, const char* newFlags) override;
  // Writes the clean script of the target ("plon_clean.plon", or "plon_clean_<name>.plon")
  // and appends the command that runs it; nothing for an empty file list.
  void AppendCleanCommand(std::vector<std::string>& commands,
                          const std::vector<std::string>& files,
                          plTarget& target,
                          const char* filename = nullptr);
  // prefix + suffix as a make variable name, the same name for the same request.
  std::string CreateMakeVariable(const char* prefix, const char* suffix);
  // Lets one program run `joined` in place of `count` commands from `first` on unless VERBOSE
  // is set: each form goes into a variable of `os` whose name only the matching VERBOSE value
  // completes, and the commands become references to them.  A form that runs make stays a
  // recursive line.  Writes nothing and gives false when a form holds a "#", which would start
  // a comment in a variable.
  static bool WriteVerboseForms(std::ostream& os,
                                std::string const& name,
                                std::string const& joined,
                                std::vector<std::string>& commands,
                                size_t first,
                                size_t count);

  // ---- Build-time dependencies ---------------------------------------------------------------
  // The language part of a target's "DependInfo.plon".
  void WriteDependLanguageInfo(std::ostream& infoStream, plTarget& tgt);
  // True when the target's dependencies are up to date or were scanned, false when a
  // dependency file could not be written.
  bool UpdateDependencies(const char* tgtInfo, bool verbose, bool color) override;
  void ClearDependencies(plMakefile* mf, bool verbose) override;
  bool ScanDependencies(const char* targetDir, plDepends::DependencyMap& validDeps);
  void CheckMultipleOutputs(bool verbose);

  // Opens a file of the build tree under a temporary name of its own, so that two configures
  // (or builds) of one tree at once never take each other's temporary file.
  static void OpenBuildFile(plGeneratedFileStream& stream, const std::string& name);
  // The directory of the build-time progress files, as one shell argument.
  std::string MakeProgressDirectory();
  // The command of a target's depend rule: the dependency scan of the target, run from the top
  // build directory.
  std::string TargetDependCommand(plTarget const& target);
  // The operands of that scan, the generator name first: quoted for a shell, or escaped so that
  // make starts the command without one (`withoutShell`, where the text allows).
  std::string TargetDependOperands(plTarget const& target, bool withoutShell);
  // The relative name of the tree's build graph in recursive make calls.
  static const char* GetMakefile2Name() { return "PlonFiles/Makefile2"; }
  // The kinds of target that get rule files and make goals.
  static bool IsBuildableType(int type);

private:
  // Reports the target sources whose names no makefile rule can hold, once each.
  void CheckSourceFileNames();
  // A full path in shell form for a make variable assignment.
  std::string MakeVariableValue(const char* path);
  // The build-system check; clear is "0", or "1" to clear the dependencies too.
  std::string CheckBuildSystemCall(const char* clear);
  std::string GetDirectoryInformationFile();
  void WriteGlobalTargetRules(std::ostream& os);

  ImplicitDependTargetMap ImplicitDepends;
  std::string IncludeKeyword = "include";
  std::string BuildConfiguration;
  std::string PlainEchoCommand = "@echo ";
  bool PlainEchoEscaping = true;
  std::string HomeRelativeOutputPath;
  bool ColorEcho = false;
  bool SkipPreprocessRules = false;
  bool SkipAssembleRules = false;
  LocalObjectMap LocalObjects;
  std::vector<std::string> HelpTargets;
  std::map<std::string, std::string> MakeVariableNames;
  std::set<std::string> ShortMakeVariableNames;
  std::set<std::string> RefusedFileNames;
};

// The text from the last "." of name on (the dot included), "" without one; base receives the
// text before it.  name and base may be the same string.
std::string plSplitExtension(std::string const& name, std::string& base);

#endif
