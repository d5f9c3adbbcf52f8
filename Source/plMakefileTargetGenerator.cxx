// plMakefileTargetGenerator: the rule file of a target, its flags file and the compile flags of
// its languages, the rules of its sources (objects, custom commands, bundle content) and its
// requires, depend and clean rules.  Object lists, link scripts, the driver rule and the
// helpers of link flags are in plMakefileTargetGeneratorLink.cxx.
#include "plMakefileTargetGenerator.h"

#include "hosys/MD5.h"
#include "hosys/RegularExpression.h"
#include "hosys/SystemTools.h"
#include "plComputeLinkInformation.h"
#include "plCustomCommand.h"
#include "plGeneratedFileStream.h"
#include "plGlobalUnixMakefileGenerator3.h"
#include "plLocalUnixMakefileGenerator3.h"
#include "plMakefile.h"
#include "plMakefileExecutableTargetGenerator.h"
#include "plMakefileLibraryTargetGenerator.h"
#include "plMakefileUtilityTargetGenerator.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plTarget.h"
#include "plon.h"

#include <sstream>
#include <utility>

// The caller owns the result. The three library kinds share one class. Target types without a rule
// file of their own give null, so the caller has to test the result before using it.
plMakefileTargetGenerator* plMakefileTargetGenerator::New(plTarget* tgt)
{
  switch (tgt->GetType()) {
    case plTarget::EXECUTABLE:
      return new plMakefileExecutableTargetGenerator(tgt);
    case plTarget::STATIC_LIBRARY:
    case plTarget::SHARED_LIBRARY:
    case plTarget::MODULE_LIBRARY:
      return new plMakefileLibraryTargetGenerator(tgt);
    case plTarget::UTILITY:
      return new plMakefileUtilityTargetGenerator(tgt);
    default:
      return nullptr;
  }
}

plMakefileTargetGenerator::plMakefileTargetGenerator(plTarget* target)
  : Target(target)
  , Makefile(target->GetMakefile())
{
  // The casts are unchecked: this class may be created only for a makefile whose local and global
  // generators are the Unix makefile ones. The local generator has to be set before the two lines
  // that read from it.
  this->LocalGenerator =
    static_cast<plLocalUnixMakefileGenerator3*>(this->Makefile->GetLocalGenerator());
  this->ConfigName = this->LocalGenerator->GetConfigName().c_str();
  this->GlobalGenerator =
    static_cast<plGlobalUnixMakefileGenerator3*>(this->LocalGenerator->GetGlobalGenerator());
  // An unset property leaves the flag at its initial value; a set one turns messages off only if
  // its text counts as off. The flag later decides whether the progress file is included in the
  // rule file.
  if (const char* ruleMessages = this->Makefile->GetPlonInstance()->GetProperty("RULE_MESSAGES")) {
    this->NoRuleMessages = plSystemTools::IsOff(ruleMessages);
  }
}

plMakefileTargetGenerator::~plMakefileTargetGenerator() = default;

// Releases the rule, info and flags streams. The writing methods dereference these streams without
// a test, so none of them may be called after this one.
void plMakefileTargetGenerator::CloseFileStreams()
{
  this->BuildFileStream.reset();
  this->InfoFileStream.reset();
  this->FlagFileStream.reset();
}

// ---- Rule file and source rules ---------------------------------------------------------

void plMakefileTargetGenerator::CreateRuleFile()
{
  // Has to run before the other writers: it sets the target's directories, which the later file
  // names are built from, and opens the rule file that they write to. The directory must exist on
  // disk before the stream is opened in it.
  this->TargetBuildDirectory = this->LocalGenerator->GetTargetDirectory(*this->Target);
  this->TargetBuildDirectoryFull =
    this->LocalGenerator->ConvertToFullPath(this->TargetBuildDirectory);
  plsys::SystemTools::MakeDirectory(this->TargetBuildDirectoryFull.c_str());

  this->BuildFileName = this->TargetBuildDirectory + "/build.make";
  this->BuildFileNameFull = this->TargetBuildDirectoryFull + "/build.make";
  this->ProgressFileNameFull = this->TargetBuildDirectoryFull + "/progress.make";
  this->NumberOfProgressActions = 0;

  this->BuildFileStream.reset(new plGeneratedFileStream(this->BuildFileNameFull.c_str()));
  // A rule file whose text comes out the same is not replaced, so its time stays as it was and
  // does not make anything that depends on it look out of date.
  this->BuildFileStream->SetCopyIfDifferent(true);
  this->LocalGenerator->WriteDisclaimer(*this->BuildFileStream);
  this->LocalGenerator->WriteSpecialTargetsTop(*this->BuildFileStream);
  // A tool that writes its output and then fails would leave a file newer than its inputs,
  // which the next make would take as built.  Only the rule files build files, so only they
  // name this target; make never deletes a phony target, nor one of the kept outputs.
  this->LocalGenerator->WriteMakeRule(*this->BuildFileStream,
                                      "Delete rule output on recipe failure.",
                                      ".DELETE_ON_ERROR",
                                      std::vector<std::string>(),
                                      std::vector<std::string>(),
                                      false);
}

// Goes through the sources once and sends each to the first branch that fits. This fills Objects,
// CleanFiles, ExternalObjects and the kept outputs, so the methods that list them
// (WriteObjectsGoal, WriteKeptOutputsRule, WriteTargetCleanRules) must come later.
void plMakefileTargetGenerator::WriteTargetBuildRules()
{
  if (const char* extra = this->Makefile->GetProperty("ADDITIONAL_MAKE_CLEAN_FILES")) {
    plSystemTools::ExpandListArgument(extra, this->CleanFiles);
  }
  bool const clean = plSystemTools::IsOff(this->Makefile->GetProperty("CLEAN_NO_CUSTOM"));

  for (plSourceFile* sf : this->Target->GetSourceFiles()) {
    if (const plCustomCommand* cc = sf->GetCustomCommand()) {
      // The rule is written whatever the clean setting says. The returned stamp is non-empty only
      // if the command's first output is a kept one.
      std::string const stamp = this->GenerateCustomRuleFile(*cc);
      if (clean) {
        // An output that may be the user's own file is never removed: cleaning removes its
        // stamp instead, so that the next make runs its command again.
        if (!stamp.empty()) {
          this->CleanFiles.push_back(
            this->LocalGenerator->Convert(stamp, plLocalGenerator::ROOT_START_OUTPUT));
        }
        for (std::string const& out : cc->GetOutputs()) {
          // Each output is judged by its own directory. A command that writes one file into the
          // build tree and one beside the sources has just the former removed by cleaning.
          if (!this->MayBeUsersFile(out)) {
            this->CleanFiles.push_back(
              this->LocalGenerator->Convert(out, plLocalGenerator::ROOT_START_OUTPUT));
          }
        }
      }
      // A source with a custom command is finished here. Its other properties are not looked at,
      // so the same entry is not compiled as well.
      continue;
    }
    plTarget::SourceFileFlags const tsFlags = this->Target->GetTargetSourceFileFlags(sf);
    // The package role is tested before the extension, so a file with a compilable extension that
    // is placed in a bundle is copied there, not compiled.
    if (tsFlags.Role != plTarget::SourceFileRole::Normal) {
      this->WriteMacOSXContentRules(*sf, tsFlags.PackageFolder);
    } else if (sf->GetPropertyAsBool("HEADER_FILE_ONLY")) {
      // Listed for the project's sake; nothing to build.
    } else if (!this->GlobalGenerator->IgnoreFile(sf->GetExtension().c_str())) {
      this->WriteObjectRuleFiles(*sf);
    } else if (sf->GetPropertyAsBool("EXTERNAL_OBJECT")) {
      // Reached only for extensions that the global generator ignores. A file marked
      // EXTERNAL_OBJECT whose extension is not ignored has already gone to WriteObjectRuleFiles.
      this->ExternalObjects.push_back(sf->GetFullPath());
    } else if (plsys::SystemTools::UpperCase(sf->GetExtension()) == "DEF") {
      // The comparison is made in upper case, so "exports.def" and "EXPORTS.DEF" both match. One
      // field holds the path, so with several such files the last one in source order is used.
      this->ModuleDefinitionFile = sf->GetFullPath();
    }
  }
}

void plMakefileTargetGenerator::WriteCommonCodeRules()
{
  // Writes the include lines of the rule file and opens the flags file. CreateRuleFile must have
  // run before, and WriteTargetLanguageFlags and the object rules must follow, since both write to
  // FlagFileStream.
  std::string const root =
    this->Makefile->IsOn("PLON_MAKE_INCLUDE_FROM_ROOT") ? "$(PLON_BINARY_DIR)/" : "";
  auto includeLine = [this, &root](std::string const& file) {
    return this->LocalGenerator->GetIncludeKeyword() + " " + root +
      this->ConvertToIncludePath(file) + "\n\n";
  };

  std::string const dependFile = this->TargetBuildDirectoryFull + "/depend.make";
  *this->BuildFileStream << "# Include any dependencies generated for this target.\n"
                         << includeLine(dependFile);
  if (!this->NoRuleMessages) {
    *this->BuildFileStream << "# Include the progress variables for this target.\n"
                           << includeLine(this->ProgressFileNameFull);
  }

  // The scanners replace the stub; an existing one holds scanned dependencies.
  if (!plsys::SystemTools::FileExists(dependFile.c_str())) {
    // make stops at a plain include line whose file is missing, so a file has to be there before
    // the first dependency scan. An existing one is left alone, or its scanned dependencies would
    // be lost until the next scan.
    plGeneratedFileStream depFileStream(dependFile.c_str());
    depFileStream.SetStub(true);
    depFileStream << "# Empty dependencies file for " << this->Target->GetName() << ".\n"
                  << "# This may be replaced when dependencies are built." << std::endl;
  }

  this->FlagFileNameFull = this->TargetBuildDirectoryFull + "/flags.make";
  this->FlagFileStream.reset(new plGeneratedFileStream(this->FlagFileNameFull.c_str()));
  // Object rules depend on this file. If its text is the same as before, it keeps its time and the
  // objects are not compiled again; if a flag changes, the new time makes them out of date.
  this->FlagFileStream->SetCopyIfDifferent(true);
  this->LocalGenerator->WriteDisclaimer(*this->FlagFileStream);

  *this->BuildFileStream << "# Include the compile flags for this target's objects.\n"
                         << includeLine(this->FlagFileNameFull);
}

std::string plMakefileTargetGenerator::EscapeForMakeText(std::string const& text)
{
  // A dollar sign is doubled so that make does not expand it, and a hash sign gets a backslash so
  // that it does not start a comment. For example, "a$b#c" becomes "a$$b\#c".
  std::string escaped;
  for (char c : text) {
    if (c == '$') {
      escaped += '$';
    } else if (c == '#') {
      escaped += '\\';
    }
    escaped += c;
  }
  return escaped;
}

std::string plMakefileTargetGenerator::ConvertToIncludePath(std::string const& file)
{
  // A ":" is plain in an include line, unlike in a rule.
  return EscapeForMakeText(this->LocalGenerator->Convert(
    file, plLocalGenerator::ROOT_HOME_OUTPUT, plLocalGenerator::FORMAT_MAKEFILE));
}

void plMakefileTargetGenerator::WriteTargetLanguageFlags()
{
  // The set holds each language once and in sorted order, so the same target gives the same text
  // on each run, which the copy-if-different handling of the flags file relies on.
  std::set<std::string> languages;
  this->Target->GetLanguages(languages);
  // The compiler is written as a comment for its effect on the text: choosing another compiler
  // changes the file and, through the dependency of the object rules on it, rebuilds the objects.
  for (std::string const& lang : languages) {
    *this->FlagFileStream << "# compile " << lang << " with "
                          << this->Makefile->GetSafeDefinition("PLON_" + lang + "_COMPILER")
                          << "\n";
  }

  plTarget::TargetType const type = this->Target->GetType();
  bool const shared = type == plTarget::SHARED_LIBRARY || type == plTarget::MODULE_LIBRARY;
  // The property name carries the configuration in upper case, so "Debug" gives
  // COMPILE_DEFINITIONS_DEBUG. The directory and the target are both asked for it.
  std::string const configUpper = plsys::SystemTools::UpperCase(this->ConfigName);
  std::string const configDefines = "COMPILE_DEFINITIONS_" + configUpper;
  std::string const exportMacro = this->Target->GetExportMacro();
  for (std::string const& lang : languages) {
    const char* l = lang.c_str();
    std::string flags;
    std::string defines;
    // Definitions are appended from the general to the specific: export macro, directory, target,
    // then the directory's and the target's values for the configuration. A source's own
    // definitions follow later, on the command line in WriteObjectBuildFile.
    if (!exportMacro.empty()) {
      this->LocalGenerator->AppendDefines(defines, exportMacro.c_str(), l);
    }
    this->LocalGenerator->AppendDefines(
      defines, this->Makefile->GetProperty("COMPILE_DEFINITIONS"), l);
    this->LocalGenerator->AppendDefines(
      defines, this->Target->GetProperty("COMPILE_DEFINITIONS"), l);
    this->LocalGenerator->AppendDefines(
      defines, this->Makefile->GetProperty(configDefines.c_str()), l);
    this->LocalGenerator->AppendDefines(
      defines, this->Target->GetProperty(configDefines.c_str()), l);

    // A fresh request is made for each language, so flags added for Fortran do not leak into the
    // next one. TargetFlags has to be complete before AppendCompileFlags reads it.
    plLocalGenerator::CompileFlagsRequest request = this->CompileFlagsFor(l);
    if (lang == "Fortran") {
      this->AddFortranFlags(request.TargetFlags);
    }
    request.Shared = shared;
    request.Includes = true;
    this->LocalGenerator->AppendCompileFlags(flags, request);
    this->LocalGenerator->AppendFlags(flags, this->GetFrameworkFlags().c_str());

    *this->FlagFileStream << lang << "_FLAGS = " << flags << "\n\n";
    *this->FlagFileStream << lang << "_DEFINES = " << defines << "\n\n";
  }

  // This is a comment line in the flags file, not a variable. WriteObjectBuildFile puts the
  // target's flags on each command line itself; repeating them here changes the file when they
  // change, so that the objects are rebuilt.
  if (const char* targetFlags = this->Target->GetProperty("COMPILE_FLAGS")) {
    std::string f;
    this->LocalGenerator->AppendFlags(f, targetFlags);
    *this->FlagFileStream << "# TARGET_FLAGS = " << f << "\n\n";
  }
}

const char* plMakefileTargetGenerator::GetFeature(const char* feature)
{
  return this->Target->GetFeature(feature, this->ConfigName);
}

bool plMakefileTargetGenerator::GetFeatureAsBool(const char* feature)
{
  return plSystemTools::IsOn(this->GetFeature(feature));
}

// Fills in what the target's compilations have in common. Shared and Includes keep their defaults,
// and a caller that needs them sets them on the returned copy.
plLocalGenerator::CompileFlagsRequest plMakefileTargetGenerator::CompileFlagsFor(const char* lang)
{
  plLocalGenerator::CompileFlagsRequest request;
  request.Target = this->Target;
  request.Language = lang;
  request.Config = this->ConfigName;
  request.Interprocedural = this->GetFeatureAsBool("INTERPROCEDURAL_OPTIMIZATION");
  return request;
}

void plMakefileTargetGenerator::WriteObjectRuleFiles(plSourceFile& source)
{
  const char* lang = this->LocalGenerator->GetSourceFileLanguage(source);
  // A source without a known language gets no rule and is not entered in the object lists. No
  // message is given for it.
  if (!lang) {
    return;
  }

  std::string nameNoDir;
  bool hasSourceExtension = true;
  std::string obj =
    this->LocalGenerator->GetObjectFileName(*this->Target, source, &nameNoDir, &hasSourceExtension);
  // The object name is the key. A source listed twice yields the same name, and a second rule with
  // commands for one file would conflict in make, so the repeat gets a warning and no rule.
  if (!this->ObjectFiles.insert(obj).second) {
    std::string err = "Warning: Source file \"";
    err += source.GetFullPath();
    err += "\" is listed multiple times for target \"";
    err += this->Target->GetName();
    err += "\".";
    plSystemTools::Message(err.c_str(), "Warning");
    return;
  }

  std::string const dir = plsys::SystemTools::GetFilenamePath(obj);
  // The compile rule does not create the object's directory, so it is made at generate time. A
  // source in a subdirectory can have an object directory that does not exist yet.
  plsys::SystemTools::MakeDirectory(this->LocalGenerator->ConvertToFullPath(dir).c_str());

  // Kept relative to the directory's own output directory. WriteObjectsGoal adds the home-relative
  // prefix to these names, and WriteTargetCleanRules changes into that directory before removing
  // them.
  this->Objects.push_back(obj);
  this->CleanFiles.push_back(obj);

  std::vector<std::string> depends;
  this->WriteObjectBuildFile(obj, lang, source, depends);

  std::string objFullPath = this->Makefile->GetStartOutputDirectory();
  objFullPath += "/";
  objFullPath += obj;
  // The scanner is given full paths of object and source, so the recorded pair does not depend on
  // the directory from which the scan is started.
  objFullPath = this->LocalGenerator->Convert(objFullPath, plLocalGenerator::ROOT_FULL);
  std::string const srcFullPath =
    this->LocalGenerator->Convert(source.GetFullPath(), plLocalGenerator::ROOT_FULL);
  this->LocalGenerator->AddImplicitDepends(
    *this->Target, lang, objFullPath.c_str(), srcFullPath.c_str());

  // The name becomes the key of a convenience entry of the directory. For a full path just the
  // file name is used, since a path from the root would not fit as a name within the directory.
  if (plsys::SystemTools::FileIsFullPath(nameNoDir.c_str())) {
    nameNoDir = plsys::SystemTools::GetFilenameName(nameNoDir);
  }
  // The entry is created on first use and shared by name. When two targets of the directory have
  // an object of the same name, both are appended to the one entry.
  plLocalUnixMakefileGenerator3::LocalObjectInfo& info =
    this->LocalGenerator->GetLocalObjects()[nameNoDir];
  info.HasSourceExtension = hasSourceExtension;
  info.push_back(plLocalUnixMakefileGenerator3::LocalObjectEntry(this->Target, lang));
}

namespace {

// The part of a path before its last dot; all of it when it has none.
std::string plMakefileTargetGeneratorBase(std::string const& path)
{
  // Without a dot rfind gives npos and substr returns the whole path. "foo.c.o" gives "foo.c",
  // from which the caller makes "foo.c.i" and "foo.c.s".
  return path.substr(0, path.rfind('.'));
}

} // namespace

// Two forms of the object's name are in use: obj, relative to the directory's output directory,
// goes into the commands, while relObj, relative to the top of the build tree, names the target in
// the rules. Mixing them up makes the rule's target differ from the file the compiler writes.
void plMakefileTargetGenerator::WriteObjectBuildFile(std::string& obj,
                                                     const char* lang,
                                                     plSourceFile& source,
                                                     std::vector<std::string>& depends)
{
  plLocalUnixMakefileGenerator3* lg = this->LocalGenerator;
  std::string const L = lang;
  // Makes each object depend on flags.make, so a change of the flags, definitions or compiler
  // recorded there triggers a new compilation even if no source has changed.
  lg->AppendRuleDepend(depends, this->FlagFileNameFull.c_str());
  this->WriteObjectDependRules(source, depends);

  std::string const relObj = lg->GetHomeRelativeOutputPath() + obj;

  std::string flags;
  // The command refers to the make variable from the included flags file, for instance $(C_FLAGS),
  // instead of repeating the text. Target flags and then source flags follow it, so the more
  // specific ones come later on the command line.
  lg->AppendFlags(flags, ("$(" + L + "_FLAGS)").c_str());
  if (const char* targetFlags = this->Target->GetProperty("COMPILE_FLAGS")) {
    // Where the language defines a flag pattern, the target's flags are split and just the
    // matching ones are kept. This lets a target with several languages hold flags that one of its
    // compilers does not accept. Without a pattern the text is appended unsplit.
    if (const char* regex = this->Makefile->GetDefinition("PLON_" + L + "_FLAG_REGEX")) {
      plsys::RegularExpression filter(regex);
      std::vector<std::string> args;
      plSystemTools::ParseWindowsCommandLine(targetFlags, args);
      for (std::string const& arg : args) {
        if (filter.find(arg)) {
          // Splitting took the quoting off; each kept flag goes back as one shell word.
          lg->AppendFlags(flags, lg->EscapeForShell(arg.c_str(), true).c_str());
        }
      }
    } else {
      lg->AppendFlags(flags, targetFlags);
    }
  }
  if (const char* sourceFlags = source.GetProperty("COMPILE_FLAGS")) {
    // The source's flags are already on the command line. This comment in the flags file records
    // them so that changing them changes the file the object depends on. The definitions below are
    // recorded for the same reason.
    lg->AppendFlags(flags, sourceFlags);
    *this->FlagFileStream << "# Custom flags: " << relObj << "_FLAGS = " << sourceFlags << "\n\n";
  }

  std::string defines = "$(" + L + "_DEFINES)";
  if (const char* compileDefs = source.GetProperty("COMPILE_DEFINITIONS")) {
    lg->AppendDefines(defines, compileDefs, lang);
    *this->FlagFileStream << "# Custom defines: " << relObj << "_DEFINES = " << compileDefs
                          << "\n\n";
  }
  std::string const configUpper = plsys::SystemTools::UpperCase(lg->GetConfigName());
  std::string const defPropName = "COMPILE_DEFINITIONS_" + configUpper;
  if (const char* configCompileDefs = source.GetProperty(defPropName.c_str())) {
    lg->AppendDefines(defines, configCompileDefs, lang);
    *this->FlagFileStream << "# Custom defines: " << relObj << "_DEFINES_" << configUpper << " = "
                          << configCompileDefs << "\n\n";
  }

  // Relative only when PLON_USE_RELATIVE_PATHS asks for it.
  std::string sourceFile = lg->Convert(source.GetFullPath(),
                                       plLocalGenerator::ROOT_START_OUTPUT,
                                       plLocalGenerator::FORMAT_UNCHANGED,
                                       true);
  // The first conversion settled the form of the path but left its text unquoted. This one keeps
  // the path as it is and only makes it fit for the shell.
  sourceFile = lg->Convert(sourceFile, plLocalGenerator::ROOT_NONE, plLocalGenerator::FORMAT_SHELL);

  std::vector<std::string> commands;
  this->AppendProgressEcho(commands,
                           "Building " + L + " object " + relObj,
                           plLocalUnixMakefileGenerator3::EchoBuildObject);

  // Stays empty for target types outside the list. For the others it is the output directory plus
  // the PDB name of the configuration, and it is filled in whether or not the compile template
  // makes use of it.
  std::string targetOutPathPDB;
  switch (this->Target->GetType()) {
    case plTarget::EXECUTABLE:
    case plTarget::STATIC_LIBRARY:
    case plTarget::SHARED_LIBRARY:
    case plTarget::MODULE_LIBRARY:
      targetOutPathPDB = this->Target->GetDirectory(this->ConfigName, false) + "/" +
        this->Target->GetPDBName(this->ConfigName);
      break;
    default:
      break;
  }
  targetOutPathPDB =
    lg->Convert(targetOutPathPDB, plLocalGenerator::ROOT_NONE, plLocalGenerator::FORMAT_SHELL);

  std::string const shellObj =
    lg->Convert(obj, plLocalGenerator::ROOT_NONE, plLocalGenerator::FORMAT_SHELL);
  std::string const objectDir = lg->Convert(plsys::SystemTools::GetFilenamePath(obj),
                                            plLocalGenerator::ROOT_START_OUTPUT,
                                            plLocalGenerator::FORMAT_SHELL);
  // The record holds plain pointers, not copies. The strings behind them are locals of this method
  // and must stay unchanged for as long as templates are expanded with the record, which includes
  // the .i and .s rules further down.
  plLocalGenerator::RuleVariables vars;
  vars.RuleLauncher = "RULE_LAUNCH_COMPILE";
  vars.BuildTarget = this->Target;
  vars.TargetPDB = targetOutPathPDB.c_str();
  vars.Language = lang;
  vars.Source = sourceFile.c_str();
  vars.Object = shellObj.c_str();
  vars.ObjectDir = objectDir.c_str();
  vars.Flags = flags.c_str();
  vars.Defines = defines.c_str();

  // Expands a ;-list of templates.
  auto expanded = [lg, &vars](const char* templates) {
    // Each template of the list becomes one command. The record is captured by reference, so an
    // entry set later, such as the one for preprocessed output, is seen by the next call. A null
    // template list gives no commands.
    std::vector<std::string> cmds;
    plSystemTools::ExpandListArgument(templates ? templates : "", cmds);
    for (std::string& cmd : cmds) {
      lg->ExpandRuleVariables(cmd, vars);
    }
    return cmds;
  };

  this->AppendAfterMessage(
    commands, expanded(this->Makefile->GetRequiredDefinition("PLON_" + L + "_COMPILE_OBJECT")));
  // The rule's target is relObj, while its commands came from templates filled with obj. The
  // progress message stands in front of them because it was put into the command list first.
  lg->WriteMakeRule(*this->BuildFileStream, nullptr, relObj, depends, commands, false);
  this->AddRuleOutput(relObj);

  if (const char* extraOutputs = source.GetProperty("OBJECT_OUTPUTS")) {
    std::vector<std::string> outputs;
    plSystemTools::ExpandListArgument(extraOutputs, outputs);
    for (std::string const& out : outputs) {
      // The extra output gets a rule without commands that depends on the object, so asking for it
      // compiles the source. The pair is also recorded for the depend step, with the object as the
      // file to make again.
      this->GenerateExtraOutput(out.c_str(), relObj.c_str(), false);
      this->CleanFiles.push_back(out);
      this->AddRuleOutput(out);
    }
  }

  bool const lang_is_c_or_cxx = L == "C" || L == "CXX";
  bool const do_preprocess_rules = lang_is_c_or_cxx && !lg->GetSkipPreprocessedSourceRules();
  bool const do_assembly_rules = lang_is_c_or_cxx && !lg->GetSkipAssemblySourceRules();
  if (do_preprocess_rules || do_assembly_rules) {
    // The .i and .s rules list this one prerequisite and neither the source nor flags.make, so
    // they are not brought up to date by comparing times with those files.
    std::vector<std::string> const force_depends(1, "plon_force");
    std::string const relBase = plMakefileTargetGeneratorBase(relObj);
    std::string const objBase = plMakefileTargetGeneratorBase(obj);

    // One ".i" or ".s" rule; the record's output entry is set for this rule only.
    auto writeSourceRule = [&](const char* ext,
                               std::string const& message,
                               const char* varSuffix,
                               const char* plLocalGenerator::RuleVariables::*entry) {
      std::string const objOut = objBase + ext;
      std::vector<std::string> cmds;
      lg->AppendEcho(cmds, message + objOut, plLocalUnixMakefileGenerator3::EchoBuildObject);
      std::string const var = "PLON_" + L + varSuffix;
      if (const char* templates = this->Makefile->GetDefinition(var)) {
        std::string const shellOut =
          lg->Convert(objOut, plLocalGenerator::ROOT_NONE, plLocalGenerator::FORMAT_SHELL);
        // Points at a string that lives just in this block. The reset to null after the expansion
        // keeps the record from holding a dangling pointer when the next rule is expanded.
        vars.*entry = shellOut.c_str();
        this->AppendInBuildDirectory(cmds, expanded(templates));
        vars.*entry = nullptr;
      } else {
        // Without a template the rule is still written, so asking make for the .i or .s file names
        // the missing variable instead of reporting an unknown target.
        cmds.push_back("$(PLON_COMMAND) -E plon_unimplemented_variable " + var);
      }
      lg->WriteMakeRule(*this->BuildFileStream, nullptr, relBase + ext, force_depends, cmds, false);
    };
    if (do_preprocess_rules) {
      writeSourceRule(".i",
                      "Preprocessing " + L + " source to ",
                      "_CREATE_PREPROCESSED_SOURCE",
                      &plLocalGenerator::RuleVariables::PreprocessedSource);
    }
    if (do_assembly_rules) {
      writeSourceRule(".s",
                      "Compiling " + L + " source to assembly ",
                      "_CREATE_ASSEMBLY_SOURCE",
                      &plLocalGenerator::RuleVariables::AssemblySource);
    }
  }

  std::vector<std::string> const no_commands;
  std::vector<std::string> p_depends;
  // The object's own requires goal, written with no prerequisites and no commands here.
  // WriteTargetRequiresRules later gathers these names under one goal for the target.
  std::string const objectRequires = relObj + ".requires";
  lg->WriteMakeRule(*this->BuildFileStream, nullptr, objectRequires, p_depends, no_commands, true);

  std::string const objectProvides = relObj + ".provides";
  // The provides goal first brings the requires goal up to date and then starts a new make on
  // build.make for this name, which depends on the object. The second make reads the rule files
  // afresh, after the requires goal is done.
  std::string const temp = relObj + ".provides.build";
  std::vector<std::string> r_commands;
  std::string const buildMake = lg->GetRelativeTargetDirectory(*this->Target) + "/build.make";
  r_commands.push_back(lg->GetRecursiveMakeCall(buildMake.c_str(), temp.c_str()));
  p_depends.push_back(objectRequires);
  lg->WriteMakeRule(*this->BuildFileStream, nullptr, objectProvides, p_depends, r_commands, true);

  p_depends.clear();
  p_depends.push_back(relObj);
  lg->WriteMakeRule(*this->BuildFileStream, nullptr, temp, p_depends, no_commands, false);
}

void plMakefileTargetGenerator::WriteObjectDependRules(plSourceFile& source,
                                                       std::vector<std::string>& depends)
{
  // The source goes in ahead of the entries of OBJECT_DEPENDS. The list is appended to, since the
  // caller has already put the flags file into it.
  depends.push_back(source.GetFullPath());
  if (const char* objectDeps = source.GetProperty("OBJECT_DEPENDS")) {
    plSystemTools::ExpandListArgument(objectDeps, depends);
  }
}

void plMakefileTargetGenerator::WriteMacOSXContentRules(plSourceFile& source, const char* pkgloc)
{
  // An empty content directory means that the target is not being built as a bundle, so there is
  // nowhere to copy the file. The directory must be set before the sources are gone through.
  if (this->MacContentDirectory.empty()) {
    return;
  }
  std::string const folder = pkgloc ? pkgloc : "";
  std::string const macdir = this->MacContentDirectory + folder;
  plsys::SystemTools::MakeDirectory(macdir.c_str());
  // Keeps just the first component: "Resources/icons" is entered as "Resources". With no slash
  // find gives npos and the whole folder name is used.
  this->MacContentFolders.insert(folder.substr(0, folder.find('/')));

  plLocalUnixMakefileGenerator3* lg = this->LocalGenerator;
  std::string const input = source.GetFullPath();
  std::string output = macdir + "/" + plsys::SystemTools::GetFilenameName(input);
  // Two relative forms are needed. The clean list is relative to the directory's output directory,
  // the rule to the top of the build tree, so the clean entry is made from the full path before
  // output is overwritten.
  this->CleanFiles.push_back(lg->Convert(output, plLocalGenerator::ROOT_START_OUTPUT));
  output = lg->Convert(output, plLocalGenerator::ROOT_HOME_OUTPUT);

  std::vector<std::string> commands;
  lg->AppendEcho(
    commands, "Copying OS X content " + output, plLocalUnixMakefileGenerator3::EchoBuildObject);
  commands.push_back(
    "$(PLON_COMMAND) -E copy " +
    lg->Convert(input, plLocalGenerator::ROOT_NONE, plLocalGenerator::FORMAT_SHELL) + " " +
    lg->Convert(output, plLocalGenerator::ROOT_NONE, plLocalGenerator::FORMAT_SHELL));
  std::vector<std::string> const depends(1, input);
  lg->WriteMakeRule(*this->BuildFileStream, nullptr, output, depends, commands, false);
  this->AddRuleOutput(output);
  this->ExtraFiles.insert(output);
}

void plMakefileTargetGenerator::DriveCustomCommands(std::vector<std::string>& depends)
{
  for (plSourceFile* sf : this->Target->GetSourceFiles()) {
    if (const plCustomCommand* cc = sf->GetCustomCommand()) {
      std::vector<std::string> const& outputs = cc->GetOutputs();
      // All outputs of each command are added, not just the first, so a goal that depends on this
      // list also demands the extra outputs and runs their rules.
      depends.insert(depends.end(), outputs.begin(), outputs.end());
    }
  }
}

// ---- Custom command rules ---------------------------------------------------------------

bool plMakefileTargetGenerator::MayBeUsersFile(std::string const& output)
{
  // A name make cannot hold has no rule, and would drop the whole rule of kept outputs.
  if (plLocalUnixMakefileGenerator3::MakeUnfitReason(output)) {
    // Such a name is treated as not kept: it gets no stamp and does not enter KeptOutputs, which
    // WriteKeptOutputsRule hands over as a single list.
    return false;
  }
  // make deletes the name itself, never what a link there leads to: only the directory counts.
  std::string const directory = plsys::SystemTools::GetFilenamePath(output);
  // The verdict is remembered by directory, so a target with many outputs in one place resolves
  // that path once. Outputs of the same directory share the answer.
  auto verdict = this->UsersDirectories.find(directory);
  if (verdict == this->UsersDirectories.end()) {
    verdict = this->UsersDirectories.emplace(directory, this->MayHoldUsersFiles(directory)).first;
  }
  return verdict->second;
}

// True for a directory outside the build tree, or inside it when the source tree is not its
// parent. With source /p and build /p/build, /p/build/gen gives false and /p/src gives true. With
// both at /p, /p/gen gives true.
bool plMakefileTargetGenerator::MayHoldUsersFiles(std::string const& directory)
{
  // Where the paths really lead: "build/../src" or a link in the build tree may reach the
  // source tree.
  if (this->UsersDirectories.empty()) {
    // The map is still empty during the first call, because MayBeUsersFile works out the verdict
    // before inserting it. The two trees are thus resolved once and reused for later directories.
    this->ResolvedBuildTree = plSystemTools::ResolvedPath(this->Makefile->GetHomeOutputDirectory());
    this->ResolvedSourceTree = plSystemTools::ResolvedPath(this->Makefile->GetHomeDirectory());
  }
  std::string const dir = plSystemTools::ResolvedPath(directory);
  std::string const& build = this->ResolvedBuildTree;
  std::string const& source = this->ResolvedSourceTree;
  // The top directory itself counts as inside, hence the comparison in front of the subdirectory
  // test. An output placed directly in the build tree's top is therefore found to be within it.
  auto within = [](std::string const& path, std::string const& top) {
    return path == top || plsys::SystemTools::IsSubDirectory(path.c_str(), top.c_str());
  };
  // In an in-source build the source tree is the build tree, and its files are still the user's.
  return !within(dir, build) ||
    (within(dir, source) && !plsys::SystemTools::IsSubDirectory(build.c_str(), source.c_str()));
}

std::string plMakefileTargetGenerator::KeptOutputStamp(std::string const& output) const
{
  // The digest of the full path tells apart outputs of one name in different directories.
  char digest[33];
  plsysMD5* md5 = plsysMD5_New();
  plsysMD5_Initialize(md5);
  plsysMD5_Append(md5, output.data(), static_cast<int>(output.size()));
  plsysMD5_FinalizeHex(md5, digest);
  plsysMD5_Delete(md5);
  // Takes the first 8 characters of the hex digest by explicit length, so the buffer needs no
  // terminator. The suffix is 1 + 8 + 6 = 15 bytes, which leaves 240 for the output's name.
  std::string const suffix = "." + std::string(digest, 8) + ".stamp";
  // A file name holds at most 255 bytes: a longer one loses its end, never part of a letter,
  // and the digest still tells it apart.
  std::string name = plsys::SystemTools::GetFilenameName(output);
  size_t const room = 255 - suffix.size();
  if (name.size() > room) {
    size_t cut = room;
    // Bytes of the form 10xxxxxx continue a UTF-8 letter. If byte 240 is such a one, the cut moves
    // back to the letter's first byte and the whole letter is dropped. The index is valid because
    // the name is longer than room.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
      --cut;
    }
    name.resize(cut);
  }
  return this->TargetBuildDirectoryFull + "/" + name + suffix;
}

// For an output that is not kept, the result is empty and both lists stay untouched. For a kept
// one the lists are extended in place, so the caller must write the rule after this call, not
// before.
std::string plMakefileTargetGenerator::StampIfKept(std::string const& output,
                                                   std::vector<std::string>& depends,
                                                   std::vector<std::string>& commands)
{
  if (!this->MayBeUsersFile(output)) {
    return std::string();
  }
  plLocalUnixMakefileGenerator3* lg = this->LocalGenerator;
  std::string const stamp = this->KeptOutputStamp(output);
  if (this->GlobalGenerator->IsNewKeptStamp(stamp)) {
    // Has to happen before the stamp is added to depends below. The stamp does not exist yet at
    // this point, and comparing the output's time with a missing file would end the check without
    // a result.
    StampIfUpToDate(stamp, output, depends);
  }
  std::string const shellStamp =
    lg->Convert(stamp, plLocalGenerator::ROOT_HOME_OUTPUT, plLocalGenerator::FORMAT_SHELL);
  // The stamp is removed before the real commands and written after them. If one of them fails or
  // make is stopped, the stamp stays missing and the rule runs again, although the output itself
  // was not deleted.
  commands.insert(commands.begin(), "$(PLON_COMMAND) -E remove -f " + shellStamp);
  commands.push_back(
    "$(PLON_COMMAND) -E plon_output_stamp " + shellStamp + " " +
    lg->Convert(output, plLocalGenerator::ROOT_HOME_OUTPUT, plLocalGenerator::FORMAT_SHELL));
  depends.push_back(stamp);
  // Collected for WriteKeptOutputsRule, which names these files under .PRECIOUS so that make
  // leaves them in place when their rule is interrupted.
  this->KeptOutputs.push_back(output);
  return stamp;
}

void plMakefileTargetGenerator::StampIfUpToDate(std::string const& stamp,
                                                std::string const& output,
                                                std::vector<std::string> const& depends)
{
  // A shipped generated file (parser.c beside its grammar) in a new build tree is taken as
  // made, as make takes it: the first make needs no generator and leaves the file alone.
  if (plsys::SystemTools::FileExists(stamp.c_str()) ||
      !plsys::SystemTools::FileExists(output.c_str())) {
    return;
  }
  // A negative result means the output is older than the dependency. A dependency that cannot be
  // compared, for instance because it does not exist yet, also prevents the stamp. Equal times
  // count as up to date.
  for (std::string const& dep : depends) {
    int newer = 0;
    if (!plsys::SystemTools::FileTimeCompare(output.c_str(), dep.c_str(), &newer) || newer < 0) {
      return;
    }
  }
  // With any other time the stamp is newer than the output, which runs the rule.
  if (!plsys::SystemTools::Touch(stamp.c_str(), true) ||
      !plSystemTools::CopyFileTime(output.c_str(), stamp.c_str())) {
    // A stamp whose time could not be matched to the output is taken away again, which leaves the
    // state as if none had been made.
    plsys::SystemTools::RemoveFile(stamp.c_str());
  }
}

void plMakefileTargetGenerator::WriteKeptOutputsRule()
{
  // By the POSIX rules, .PRECIOUS without prerequisites applies to all targets of the makefile,
  // which would also keep half-written files of ordinary rules. So nothing is written for an empty
  // list. The sources must have been gone through before this call.
  if (this->KeptOutputs.empty()) {
    return;
  }
  std::vector<std::string> const no_commands;
  this->LocalGenerator->WriteMakeRule(*this->BuildFileStream,
                                      "Outputs that may be the user's own files, kept when "
                                      "their rule fails or make is interrupted; their stamps "
                                      "run the rule again.",
                                      ".PRECIOUS",
                                      this->KeptOutputs,
                                      no_commands,
                                      false);
}

const char* const plMakefileTargetGenerator::RuleOutputsFile = "rule_outputs.txt";

void plMakefileTargetGenerator::AddRuleOutput(std::string const& output)
{
  // A line of the list cannot hold a line feed; make cannot name such a file either.
  if (output.find('\n') == std::string::npos) {
    // Stored as a full path, with a relative name taken from the top of the build tree. Callers
    // may therefore pass names in the form used by the rules, but not ones relative to the
    // directory's own output directory.
    this->RuleOutputs.push_back(plsys::SystemTools::CollapseFullPath(
      output.c_str(), this->Makefile->GetHomeOutputDirectory()));
  }
}

void plMakefileTargetGenerator::WriteRuleOutputsFile()
{
  plGeneratedFileStream list((this->TargetBuildDirectoryFull + "/" + RuleOutputsFile).c_str());
  // The list is left alone if its text is the same. Its order is that in which the rules were
  // written, so an unchanged target gives an unchanged file. It is complete only after the last
  // AddRuleOutput call.
  list.SetCopyIfDifferent(true);
  for (std::string const& output : this->RuleOutputs) {
    list << output << "\n";
  }
}

// Writes one rule with the commands, for the first output; the others hang on that file through
// rules without commands. Returns the stamp's path if the first output is a kept one, otherwise an
// empty string, also for a command without outputs.
std::string plMakefileTargetGenerator::GenerateCustomRuleFile(const plCustomCommand& cc)
{
  std::vector<std::string> const& outputs = cc.GetOutputs();
  if (outputs.empty()) {
    return std::string();
  }
  plLocalUnixMakefileGenerator3* lg = this->LocalGenerator;
  std::vector<std::string> commands;
  std::string const comment = lg->ConstructComment(cc, "");
  if (!comment.empty()) {
    this->AppendProgressEcho(commands, comment, plLocalUnixMakefileGenerator3::EchoCustomRule);
  }

  std::ostringstream content;
  // Besides adding the commands, this fills content with the text that AddRuleHash receives below.
  // The remove and stamp commands are added later by StampIfKept and so are not part of that text.
  lg->AppendCustomCommand(
    commands, cc, this->Target, false, plLocalGenerator::ROOT_HOME_OUTPUT, &content);
  std::vector<std::string> depends;
  lg->AppendCustomDepend(depends, cc);

  std::string const& first = outputs[0];
  // A symbolic output is never a file: nothing to keep, nothing to remove when its rule changes.
  plSourceFile const* output = this->Makefile->GetSource(first.c_str());
  // Only the source entry of the first output is asked. An output unknown to the makefile counts
  // as not symbolic and is handled as a file.
  bool const symbolic = output && output->GetPropertyAsBool("SYMBOLIC");
  std::string const stamp = symbolic ? std::string() : this->StampIfKept(first, depends, commands);
  lg->WriteMakeRule(*this->BuildFileStream, nullptr, first, depends, commands, false);
  if (!stamp.empty()) {
    // A missing stamp counts as made anew, which runs the output's rule.
    std::vector<std::string> const none;
    lg->WriteMakeRule(*this->BuildFileStream, nullptr, stamp, none, none, false);
  }
  // Where the rule must run again (its command changed, another output is missing), a kept
  // output's stamp is removed instead of the output.
  std::string const& remade = stamp.empty() ? first : stamp;
  if (!symbolic) {
    // The text of the rule is recorded against the files that stand for its result: the stamp
    // alone for a kept output, otherwise the whole list of outputs.
    this->GlobalGenerator->AddRuleHash(stamp.empty() ? outputs : std::vector<std::string>(1, stamp),
                                       content.str());
  }
  // The outputs of a kept output's rule keep make's own handling of a stop.
  if (!symbolic && stamp.empty()) {
    for (std::string const& out : outputs) {
      this->AddRuleOutput(out);
    }
  }

  for (auto o = outputs.begin() + 1; o != outputs.end(); ++o) {
    // The first output has its rule already, so the loop starts at the second; the list is known
    // not to be empty here. For a kept first output, the pair names its stamp as the file to
    // remove, while the make rule still depends on the output itself.
    this->GenerateExtraOutput(o->c_str(), first.c_str(), false, remade.c_str());
  }

  // The scanner of each language scans the files on behalf of the first output.
  std::string const objFullPath = lg->Convert(first, plLocalGenerator::ROOT_FULL);
  for (auto const& idi : cc.GetImplicitDepends()) {
    std::string const srcFullPath = lg->Convert(idi.second, plLocalGenerator::ROOT_FULL);
    // Each entry pairs a language with a file to scan. What is found counts for the first output,
    // whose rule holds the commands, so a changed header runs the command again.
    lg->AddImplicitDepends(
      *this->Target, idi.first.c_str(), objFullPath.c_str(), srcFullPath.c_str());
  }
  return stamp;
}

void plMakefileTargetGenerator::GenerateExtraOutput(const char* out,
                                                    const char* in,
                                                    bool symbolic,
                                                    const char* remade)
{
  // With no commands, make takes the extra output as done once the file it depends on has been
  // made. The command of the main rule therefore runs once for all its outputs and not once for
  // each.
  std::vector<std::string> const commands;
  std::vector<std::string> const depends(1, in);
  this->LocalGenerator->WriteMakeRule(
    *this->BuildFileStream, nullptr, out, depends, commands, symbolic);
  // Without a separate remade file, the pair names the same file as the rule's prerequisite.
  // WriteTargetDependRules writes the pairs out, so they have to be recorded before it is called.
  this->AddMultipleOutputPair(out, remade ? remade : in);
}

void plMakefileTargetGenerator::AddMultipleOutputPair(const char* depender, const char* dependee)
{
  this->MultipleOutputPairs.emplace(depender, dependee);
}

// ---- Requires, depend and clean rules ----------------------------------------------------

void plMakefileTargetGenerator::WriteTargetRequiresRules()
{
  this->WriteObjectsGoal(".requires", "/requires");
}

void plMakefileTargetGenerator::WriteTargetObjectsRule()
{
  this->WriteObjectsGoal("", "/objects");
}

// Shared by the requires and the objects goal, which differ in suffix and goal name. For an object
// "a.o" in output directory "sub", the requires goal depends on "sub/a.o.requires" and the objects
// goal on "sub/a.o". It relies on Objects being filled already.
void plMakefileTargetGenerator::WriteObjectsGoal(const char* objectSuffix, const char* goal)
{
  plLocalUnixMakefileGenerator3* lg = this->LocalGenerator;
  std::vector<std::string> depends;
  depends.reserve(this->Objects.size());
  for (std::string const& obj : this->Objects) {
    depends.push_back(lg->GetHomeRelativeOutputPath() + obj + objectSuffix);
  }
  std::vector<std::string> const no_commands;
  lg->WriteMakeRule(*this->BuildFileStream,
                    nullptr,
                    lg->GetRelativeTargetDirectory(*this->Target) + goal,
                    depends,
                    no_commands,
                    true);
}

// Writes the script that the dependency scan reads and then the depend goal that starts the scan.
// It uses the output pairs and language information collected from the sources, so it has to come
// after WriteTargetBuildRules.
void plMakefileTargetGenerator::WriteTargetDependRules()
{
  plLocalUnixMakefileGenerator3* lg = this->LocalGenerator;
  this->InfoFileNameFull =
    lg->ConvertToFullPath(lg->GetTargetDirectory(*this->Target) + "/DependInfo.plon");
  this->InfoFileStream.reset(new plGeneratedFileStream(this->InfoFileNameFull.c_str()));
  this->InfoFileStream->SetCopyIfDifferent(true);
  // If the file cannot be opened the method ends at once, and neither the generated goal nor the
  // depend goal is written to the rule file.
  if (!*this->InfoFileStream) {
    return;
  }
  std::ostream& info = *this->InfoFileStream;
  lg->WriteDependLanguageInfo(info, *this->Target);

  if (!this->MultipleOutputPairs.empty()) {
    info << "\n"
         << "# Pairs of files generated by the same build rule.\n"
         << "SET(PLON_MULTIPLE_OUTPUT_PAIRS\n";
    for (auto const& pi : this->MultipleOutputPairs) {
      info << "  " << lg->EscapeForPlon(pi.first) << " " << lg->EscapeForPlon(pi.second) << "\n";
    }
    info << "  )\n\n";
  }

  // Paths of the project are escaped like every other value of the script.
  info << "\n"
       << "# Targets to which this target links.\n"
       << "SET(PLON_TARGET_LINKED_INFO_FILES\n";
  if (plComputeLinkInformation* cli = this->Target->GetLinkInformation(this->ConfigName)) {
    // A target can occur more than once on a link line, so the set makes sure its info file is
    // listed once. Items without a target, such as plain library files, and imported targets are
    // passed over.
    std::set<plTarget const*> emitted;
    for (plComputeLinkInformation::Item const& item : cli->GetItems()) {
      plTarget const* linkee = item.Target;
      if (linkee && !linkee->IsImportedTarget() && emitted.insert(linkee).second) {
        // The linked target may belong to another directory, so the path is built from its own
        // makefile and local generator, not from those of this target.
        plMakefile* mf = linkee->GetMakefile();
        std::string file = mf->GetStartOutputDirectory();
        file += "/";
        file += mf->GetLocalGenerator()->GetTargetDirectory(*linkee);
        file += "/DependInfo.plon";
        info << "  " << lg->EscapeForPlon(file) << "\n";
      }
    }
  }
  info << "  )\n";

  if (const char* mdir = this->GetFortranModuleDirectory()) {
    info << "\n"
         << "# Fortran module output directory.\n"
         << "SET(PLON_Fortran_TARGET_MODULE_DIR " << lg->EscapeForPlon(mdir) << ")\n";
  }

  std::vector<std::string> const commands(1, lg->TargetDependCommand(*this->Target));

  std::vector<std::string> depends;
  // The depend goal demands the custom command outputs only under this driver setting. Generated
  // headers then exist before the scanner looks for them.
  if (this->CustomCommandDriver == OnDepends) {
    this->DriveCustomCommands(depends);
  }
  std::string const tdir = lg->GetRelativeTargetDirectory(*this->Target);
  // Remembers whether the goal was written, so that other code does not name a goal that the rule
  // file lacks. It is false under another driver setting or if no custom command has outputs.
  this->HasGeneratedGoal = !depends.empty();
  if (this->HasGeneratedGoal) {
    // The generated sources alone, for a step that runs the check itself.
    lg->WriteMakeRule(*this->BuildFileStream,
                      nullptr,
                      tdir + "/generated",
                      depends,
                      std::vector<std::string>(),
                      true);
  }
  // The outputs in depends are made before the scan command runs. If the list is empty, the goal
  // still exists and runs the scan alone.
  lg->WriteMakeRule(*this->BuildFileStream, nullptr, tdir + "/depend", depends, commands, true);
}

void plMakefileTargetGenerator::WriteTargetCleanRules()
{
  // CleanFiles grows while the source, content and link rules are written, so this has to be
  // called after the last of them; a file added later would not be removed by cleaning.
  plLocalUnixMakefileGenerator3* lg = this->LocalGenerator;
  std::vector<std::string> commands;
  lg->AppendCleanCommand(commands, this->CleanFiles, *this->Target);
  // The clean commands use names relative to the directory's output directory, while make runs
  // from the top of the build tree. The list is changed in place, so the clean commands must be in
  // it before this call.
  lg->CreateCDCommand(
    commands, this->Makefile->GetStartOutputDirectory(), plLocalGenerator::ROOT_HOME_OUTPUT);
  std::vector<std::string> const depends;
  lg->WriteMakeRule(*this->BuildFileStream,
                    nullptr,
                    lg->GetRelativeTargetDirectory(*this->Target) + "/clean",
                    depends,
                    commands,
                    true);
}
