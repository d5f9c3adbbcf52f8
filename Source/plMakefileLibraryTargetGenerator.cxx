// plMakefileLibraryTargetGenerator: the archive, link and name-link rules of a library, and its
// relink rule.
#include "plMakefileLibraryTargetGenerator.h"

#include "hosys/SystemTools.h"
#include "plGeneratedFileStream.h"
#include "plGlobalUnixMakefileGenerator3.h"
#include "plLocalUnixMakefileGenerator3.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plTarget.h"

#include <sstream>
#include <utility>

// Writes the make rules that build a static, shared or module library or an Apple framework, and
// those that relink one before install. The constructor settles the output names and a framework's
// content directory; WriteRuleFiles then drives the generation and picks the library rules by
// target type. Small methods per type choose the rule variable and the extra flags, and they all
// end in WriteLibraryRules. That method gathers dependencies, paths and commands step by step and
// writes them as one make rule, so the order of its steps matters.
plMakefileLibraryTargetGenerator::plMakefileLibraryTargetGenerator(plTarget* target)
  : plMakefileTargetGenerator(target)
{
  this->CustomCommandDriver = OnDepends;
  this->Target->GetLibraryNames(this->TargetNameOut,
                                this->TargetNameSO,
                                this->TargetNameReal,
                                this->TargetNameImport,
                                this->TargetNamePDB,
                                this->ConfigName);
  if (this->Target->IsFrameworkOnApple()) {
    this->FrameworkVersion = this->Target->GetFrameworkVersion();
    this->MacContentDirectory = this->Target->GetDirectory(this->ConfigName);
    this->MacContentDirectory += "/";
    this->MacContentDirectory += this->TargetNameOut;
    // For directory /b, name Foo and version A the result is /b/Foo.framework/Versions/A/. The
    // closing slash is needed, since CreateFramework appends Resources/Info.plist directly.
    this->MacContentDirectory += ".framework/Versions/";
    this->MacContentDirectory += this->FrameworkVersion;
    this->MacContentDirectory += "/";
  }
}

void plMakefileLibraryTargetGenerator::WriteRuleFiles()
{
  this->CreateRuleFile();
  this->WriteCommonCodeRules();
  this->WriteTargetBuildRules();
  this->WriteTargetLanguageFlags();

  switch (this->Target->GetType()) {
    case plTarget::STATIC_LIBRARY:
      this->WriteStaticLibraryRules();
      break;
    case plTarget::SHARED_LIBRARY:
      this->WriteSharedLibraryRules(false);
      // The relink rules are a second pass through the same code with relink set, in addition to
      // the normal rules. Static libraries have no such pass.
      if (this->Target->NeedRelinkBeforeInstall(this->ConfigName)) {
        this->WriteSharedLibraryRules(true);
      }
      break;
    case plTarget::MODULE_LIBRARY:
      this->WriteModuleLibraryRules(false);
      if (this->Target->NeedRelinkBeforeInstall(this->ConfigName)) {
        this->WriteModuleLibraryRules(true);
      }
      break;
    default:
      break;
  }

  // These rules follow the library rules because WriteLibraryRules still adds clean files, rule
  // outputs and extra outputs to this generator's state.
  this->WriteTargetRequiresRules();
  this->WriteTargetObjectsRule();
  this->WriteTargetCleanRules();
  this->WriteKeptOutputsRule();
  this->WriteRuleOutputsFile();
  // Last, so that every multiple-output pair is known.
  this->WriteTargetDependRules();
  this->CloseFileStreams();
}

namespace {

// "PLON_" + language + suffix, with nothing for a target without a link language.
std::string plMakefileLibraryRuleVariable(const char* linkLanguage, const char* suffix)
{
  // Language C with suffix _CREATE_SHARED_LIBRARY gives PLON_C_CREATE_SHARED_LIBRARY. A null
  // language must not reach the append, hence the test; WriteLibraryRules later stops if no linker
  // language is available.
  std::string var = "PLON_";
  var += linkLanguage ? linkLanguage : "";
  var += suffix;
  return var;
}

} // namespace

void plMakefileLibraryTargetGenerator::WriteStaticLibraryRules()
{
  const char* linkLanguage = this->Target->GetLinkerLanguage(this->ConfigName);
  std::string linkRuleVar = plMakefileLibraryRuleVariable(linkLanguage, "_CREATE_STATIC_LIBRARY");
  if (this->GetFeatureAsBool("INTERPROCEDURAL_OPTIMIZATION")) {
    std::string const linkRuleVarIPO = linkRuleVar + "_IPO";
    // The _IPO variant is taken only if it is defined, so a toolchain without one keeps the plain
    // rule. The name chosen here also matters in WriteLibraryRules, where a defined rule variable
    // turns the separate archive commands off.
    if (this->Makefile->GetDefinition(linkRuleVarIPO)) {
      linkRuleVar = linkRuleVarIPO;
    }
  }

  std::string extraFlags;
  this->AppendTargetPropertyFlags(extraFlags, "STATIC_LIBRARY_FLAGS");
  this->WriteLibraryRules(linkRuleVar.c_str(), extraFlags.c_str(), false);
}

void plMakefileLibraryTargetGenerator::WriteSharedLibraryRules(bool relink)
{
  // A framework is still of type SHARED_LIBRARY, so it is split off here. The type tests in
  // WriteLibraryRules therefore treat it as a shared library as well.
  if (this->Target->IsFrameworkOnApple()) {
    this->WriteFrameworkRules(relink);
    return;
  }
  this->WriteLinkedLibraryRules("_CREATE_SHARED_LIBRARY", "PLON_SHARED_LINKER_FLAGS", true, relink);
}

void plMakefileLibraryTargetGenerator::WriteModuleLibraryRules(bool relink)
{
  this->WriteLinkedLibraryRules("_CREATE_SHARED_MODULE", "PLON_MODULE_LINKER_FLAGS", true, relink);
}

void plMakefileLibraryTargetGenerator::WriteFrameworkRules(bool relink)
{
  // The false argument leaves out the module definition flag, which shared and module libraries do
  // ask for.
  this->WriteLinkedLibraryRules(
    "_CREATE_MACOSX_FRAMEWORK", "PLON_MACOSX_FRAMEWORK_LINKER_FLAGS", false, relink);
}

void plMakefileLibraryTargetGenerator::WriteLinkedLibraryRules(const char* ruleSuffix,
                                                               const char* linkerFlagsVar,
                                                               bool moduleDefinition,
                                                               bool relink)
{
  const char* linkLanguage = this->Target->GetLinkerLanguage(this->ConfigName);
  std::string const linkRuleVar = plMakefileLibraryRuleVariable(linkLanguage, ruleSuffix);

  plLocalUnixMakefileGenerator3* lg = this->LocalGenerator;
  std::string extraFlags;
  this->AppendTargetPropertyFlags(extraFlags, "LINK_FLAGS");
  // The target's own LINK_FLAGS come first, followed by the flags of the variable for this
  // configuration.
  lg->AddConfigVariableFlags(extraFlags, linkerFlagsVar, this->ConfigName);
  if (moduleDefinition) {
    this->AddModuleDefinitionFlag(extraFlags);
  }
  this->WriteLibraryRules(linkRuleVar.c_str(), extraFlags.c_str(), relink);
}

void plMakefileLibraryTargetGenerator::WriteLibraryRules(const char* linkRuleVar,
                                                         const char* extraFlags,
                                                         bool relink)
{
  plLocalUnixMakefileGenerator3* lg = this->LocalGenerator;
  plTarget::TargetType const type = this->Target->GetType();
  std::vector<std::string> commands;

  std::vector<std::string> depends;
  // The dependency list is also passed to CreateObjectLists and AppendLinkCommands, so the make
  // rule can be written only after both have run.
  this->AppendLinkDepends(depends);

  const char* linkLanguage = this->GetRequiredLinkerLanguage();
  // Without a linker language no rule is written. The return comes before any output directory,
  // framework link or shell mode is touched, so nothing needs undoing.
  if (!linkLanguage) {
    return;
  }
  std::string const L = linkLanguage;

  std::string linkFlags;
  lg->AppendFlags(linkFlags, extraFlags);
  if (type == plTarget::SHARED_LIBRARY || type == plTarget::MODULE_LIBRARY) {
    this->AppendOSXVerFlag(linkFlags, linkLanguage, "COMPATIBILITY", true);
    this->AppendOSXVerFlag(linkFlags, linkLanguage, "CURRENT", false);
  }

  LinkOutputs outputs;
  this->Target->GetLibraryNames(outputs.Target.Name,
                                outputs.SO.Name,
                                outputs.Real.Name,
                                outputs.Import.Name,
                                outputs.PDB.Name,
                                this->ConfigName);

  std::string outpath;
  std::string outpathImp;
  if (this->Target->IsFrameworkOnApple()) {
    // A framework builds straight into its versioned content directory and leaves outpathImp
    // empty. This happens in the relink pass too, which replaces the framework's links again.
    outpath = this->MacContentDirectory;
    this->CreateFramework(outputs.Target.Name);
  } else {
    outpath = this->PrepareLinkOutputDirectory(this->Target->GetDirectory(this->ConfigName),
                                               relink,
                                               !outputs.Import.Name.empty(),
                                               outpathImp);
  }

  this->SetLinkOutputPaths(outputs, outpath, outpathImp);

  if (!this->NoRuleMessages) {
    const char* kind = " shared library ";
    if (type == plTarget::STATIC_LIBRARY) {
      kind = " static library ";
    } else if (type == plTarget::MODULE_LIBRARY) {
      kind = " shared module ";
    }
    lg->AppendEcho(commands,
                   "Linking " + L + kind + outputs.Target.Shell,
                   plLocalUnixMakefileGenerator3::EchoLinkTarget);
  }

  const char* forbiddenFlagVar = nullptr;
  if (type == plTarget::SHARED_LIBRARY) {
    forbiddenFlagVar = "_CREATE_SHARED_LIBRARY_FORBIDDEN_FLAGS";
  } else if (type == plTarget::MODULE_LIBRARY) {
    forbiddenFlagVar = "_CREATE_SHARED_MODULE_FORBIDDEN_FLAGS";
  }

  std::vector<std::string> const libCleanFiles = this->CollectLinkCleanFiles(outputs);

  // An archive is always made afresh: the archiver would keep members of removed sources.
  std::vector<std::string> removeOld;
  if (type == plTarget::STATIC_LIBRARY) {
    lg->AppendCleanCommand(removeOld, libCleanFiles, *this->Target, "target");
  }

  // Relinking repeats only the link step, so the target's pre-build, pre-link and post-build
  // commands are left out of that pass.
  if (!relink &&
      (!this->Target->GetPreBuildCommands().empty() ||
       !this->Target->GetPreLinkCommands().empty())) {
    // The old archive is deleted ahead of the user's commands. Clearing the moved-from vector
    // gives it a known empty state, so AppendLinkCommands does not get the deletion a second time.
    this->AppendAfterMessage(commands, std::move(removeOld));
    removeOld.clear();
    lg->AppendCustomCommands(commands, this->Target->GetPreBuildCommands(), this->Target);
    lg->AppendCustomCommands(commands, this->Target->GetPreLinkCommands(), this->Target);
  }

  bool useLinkScript = this->GlobalGenerator->GetUseLinkScript();
  bool useResponseFile = this->Makefile->IsOn("PLON_" + L + "_USE_RESPONSE_FILE_FOR_OBJECTS");

  std::vector<std::string> archiveCreateCommands;
  std::vector<std::string> archiveAppendCommands;
  std::vector<std::string> archiveFinishCommands;
  std::string::size_type archiveCommandLimit = std::string::npos;
  bool useArchiveRules = false;
  if (type == plTarget::STATIC_LIBRARY) {
    bool const haveStaticLibraryRule = this->Makefile->GetDefinition(linkRuleVar) != nullptr;
    auto archiveRules = [this, &L](const char* suffix, std::vector<std::string>& out) {
      std::string const var = "PLON_" + L + suffix;
      plSystemTools::ExpandListArgument(this->Makefile->GetSafeDefinition(var), out);
    };
    archiveRules("_ARCHIVE_CREATE", archiveCreateCommands);
    archiveRules("_ARCHIVE_APPEND", archiveAppendCommands);
    archiveRules("_ARCHIVE_FINISH", archiveFinishCommands);
    // Separate archive commands are used only if no single rule is defined and both the create and
    // append lists have entries. The finish list may be empty.
    useArchiveRules =
      !haveStaticLibraryRule && !archiveCreateCommands.empty() && !archiveAppendCommands.empty();
    if (useArchiveRules) {
      // The archive is built by several commands, so they go through a link script whatever the
      // generator prefers. The objects come from WriteObjectsStrings in pieces instead of a
      // response file.
      useLinkScript = true;
      useResponseFile = false;
      archiveCommandLimit = 30000;
    }
  }

  // The link script is run by plon_link_script, so its escaping is not the make shell's.
  lg->SetLinkScriptShell(useLinkScript);
  // Link paths and the converted install name directory are computed while the script shell mode
  // is set. It must therefore be decided beforehand and stay on until the rule variables are
  // expanded.
  this->SetLinkCommandPaths(outputs);
  std::string linkLibs;
  if (type != plTarget::STATIC_LIBRARY) {
    std::ostringstream linklibs;
    lg->OutputLinkLibraries(linklibs, *this->Target, relink);
    linkLibs = linklibs.str();
  }

  std::string buildObjs;
  this->CreateObjectLists(useLinkScript, useArchiveRules, useResponseFile, buildObjs, depends);

  int major = 0;
  int minor = 0;
  this->Target->GetTargetVersion(major, minor);
  std::string const targetVersionMajor = std::to_string(major);
  std::string const targetVersionMinor = std::to_string(minor);
  std::string const objectDir = this->GetLinkObjectDirectory();
  std::string installNameDir;
  if (type == plTarget::SHARED_LIBRARY) {
    installNameDir = this->Target->GetInstallNameDirForBuildTree(this->ConfigName);
    if (!installNameDir.empty()) {
      installNameDir =
        lg->Convert(installNameDir, plLocalGenerator::ROOT_NONE, plLocalGenerator::FORMAT_SHELL);
    }
  }

  // The fields set from c_str() are plain pointers into local strings. Those strings must outlive
  // the expansion and must not change once their pointer has been stored.
  plLocalGenerator::RuleVariables vars;
  vars.TargetPDB = outputs.PDB.Link.c_str();
  vars.TargetVersionMajor = targetVersionMajor.c_str();
  vars.TargetVersionMinor = targetVersionMinor.c_str();
  vars.RuleLauncher = "RULE_LAUNCH_LINK";
  vars.BuildTarget = this->Target;
  vars.Language = linkLanguage;
  vars.Objects = buildObjs.c_str();
  vars.ObjectDir = objectDir.c_str();
  vars.Target = outputs.Real.Link.c_str();
  vars.LinkLibraries = linkLibs.c_str();
  vars.ObjectsQuoted = buildObjs.c_str();
  vars.TargetSOName = outputs.SO.Name.c_str();
  vars.LinkFlags = linkFlags.c_str();
  if (type == plTarget::SHARED_LIBRARY) {
    vars.TargetInstallNameDir = installNameDir.c_str();
  }

  std::string langFlags;
  lg->AppendCompileFlags(langFlags, this->CompileFlagsFor(linkLanguage));
  if (forbiddenFlagVar) {
    // Flags are filtered before langFlags.c_str() is stored, since editing the string afterwards
    // could leave a dangling pointer.
    this->RemoveForbiddenFlags(forbiddenFlagVar, linkLanguage, langFlags);
  }
  vars.LanguageCompileFlags = langFlags.c_str();

  lg->SetTargetImplib(outputs.Import.Link);
  std::vector<std::string> realLinkCommands;
  if (useArchiveRules) {
    std::vector<std::string> objStrings;
    this->WriteObjectsStrings(objStrings, archiveCommandLimit);
    auto expandAll = [&](std::vector<std::string> const& templates) {
      // Each template is copied because expansion rewrites the command in place, and the append
      // templates are needed again for every further group of objects.
      for (std::string cmd : templates) {
        lg->ExpandRuleVariables(cmd, vars);
        realLinkCommands.push_back(cmd);
      }
    };
    // The first group creates the archive and each later one is appended: three groups with one
    // create, one append and one finish command give four commands. Entry 0 is read without a
    // test, so WriteObjectsStrings has to return at least one string.
    vars.Objects = objStrings[0].c_str();
    expandAll(archiveCreateCommands);
    for (auto os = objStrings.begin() + 1; os != objStrings.end(); ++os) {
      vars.Objects = os->c_str();
      expandAll(archiveAppendCommands);
    }
    vars.Objects = "";
    expandAll(archiveFinishCommands);
  } else {
    // A rule variable may hold several commands as a list, and each is expanded on its own. The
    // variable is required here, but not when the archive commands are used.
    plSystemTools::ExpandListArgument(this->Makefile->GetRequiredDefinition(linkRuleVar),
                                      realLinkCommands);
    for (std::string& cmd : realLinkCommands) {
      lg->ExpandRuleVariables(cmd, vars);
    }
  }
  // The import library and the script shell mode are state of the shared local generator, so both
  // are reset before other commands are produced.
  lg->SetTargetImplib("");
  lg->SetLinkScriptShell(false);

  this->AppendLinkCommands(
    commands, std::move(removeOld), realLinkCommands, useLinkScript, relink, depends);

  if (outputs.Target.Shell != outputs.Real.Shell) {
    this->AppendInBuildDirectory(commands,
                                 { "$(PLON_COMMAND) -E plon_symlink_library " + outputs.Real.Shell +
                                   " " + outputs.SO.Shell + " " + outputs.Target.Shell });
  }

  if (!relink) {
    lg->AppendCustomCommands(commands, this->Target->GetPostBuildCommands(), this->Target);
  }

  lg->WriteMakeRule(*this->BuildFileStream, nullptr, outputs.Real.Full, depends, commands, false);
  this->AddRuleOutput(outputs.Real.Full);

  // The make rule names only the real file, so the other names are tied to it as extra outputs.
  // With libx.so.1.2, libx.so.1 and libx.so there are two of them; when SO and real names are
  // equal, the second test adds just libx.so.
  if (outputs.SO.Name != outputs.Real.Name) {
    this->GenerateExtraOutput(outputs.SO.Full.c_str(), outputs.Real.Full.c_str());
  }
  if (outputs.Target.Name != outputs.SO.Name && outputs.Target.Name != outputs.Real.Name) {
    this->GenerateExtraOutput(outputs.Target.Full.c_str(), outputs.Real.Full.c_str());
  }

  this->WriteTargetDriverRule(outputs.Target.Full.c_str(), relink);
  this->CleanFiles.insert(this->CleanFiles.end(), libCleanFiles.begin(), libCleanFiles.end());
}

void plMakefileLibraryTargetGenerator::CreateFramework(std::string const& targetName)
{
  this->MacContentFolders.insert("Resources");
  std::string const plist = this->MacContentDirectory + "Resources/Info.plist";
  // The plist goes through the full versioned path, so it does not depend on the Current link,
  // which is created further down.
  this->LocalGenerator->GenerateFrameworkInfoPList(this->Target, targetName.c_str(), plist.c_str());

  std::string const top =
    this->Target->GetDirectory(this->ConfigName) + "/" + this->TargetNameOut + ".framework/";
  std::string const versions = top + "Versions";
  plsys::SystemTools::MakeDirectory(versions.c_str());
  plsys::SystemTools::MakeDirectory((versions + "/" + this->FrameworkVersion).c_str());

  // A link of the tree: replaced at every generation, recorded as a generate-step output.
  auto link = [this](std::string const& path, std::string const& content) {
    // The old entry is removed first, because a symlink cannot be created over an existing path.
    plsys::SystemTools::RemoveFile(path.c_str());
    plsys::SystemTools::CreateSymlink(content.c_str(), path.c_str());
    this->Makefile->AddPlonOutputFile(path);
  };
  // Link contents are relative to the place of the link, so the framework still resolves after
  // being moved. The top-level links go through Current, so a version change only has to redirect
  // that one.
  link(versions + "/Current", this->FrameworkVersion);
  link(top + this->TargetNameOut, "Versions/Current/" + this->TargetNameOut);
  link(top + "Resources", "Versions/Current/Resources");
  // Header links are made only for folders already registered in MacContentFolders, so
  // registration has to happen before this call.
  if (this->MacContentFolders.count("Headers")) {
    link(top + "Headers", "Versions/Current/Headers");
  }
  if (this->MacContentFolders.count("PrivateHeaders")) {
    link(top + "PrivateHeaders", "Versions/Current/PrivateHeaders");
  }
}

void plMakefileLibraryTargetGenerator::AppendOSXVerFlag(std::string& flags,
                                                        const char* lang,
                                                        const char* name,
                                                        bool so)
{
  std::string fvar = "PLON_";
  fvar += lang;
  fvar += "_OSX_";
  fvar += name;
  fvar += "_VERSION_FLAG";
  const char* flag = this->Makefile->GetDefinition(fvar);
  if (!flag) {
    return;
  }
  int major = 0;
  int minor = 0;
  int patch = 0;
  this->Target->GetTargetVersion(so, major, minor, patch);
  // A version of 0.0.0 adds no flag. Otherwise all three parts are written directly after the flag
  // text, so 1.2.0 appends 1.2.0 in full, and any separating space must be part of the variable's
  // value.
  if (major > 0 || minor > 0 || patch > 0) {
    std::string vflag = flag;
    vflag += std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
    this->LocalGenerator->AppendFlags(flags, vflag.c_str());
  }
}
