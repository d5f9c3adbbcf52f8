// plMakefileExecutableTargetGenerator: the link rule of an executable, and its relink rule.
#include "plMakefileExecutableTargetGenerator.h"

#include "hosys/SystemTools.h"
#include "plGeneratedFileStream.h"
#include "plGlobalUnixMakefileGenerator3.h"
#include "plLocalUnixMakefileGenerator3.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plTarget.h"

#include <sstream>

// Writes the make rules that compile and link an executable. WriteRuleFiles drives the work: it
// opens the rule files, has the inherited steps write the common rules, and calls
// WriteExecutableRule once for the build and a second time when installation needs a relink. That
// method gathers dependencies, flags and commands in local lists and writes them as one rule near
// its end. For an application bundle, the content directory worked out on construction is where
// CreateAppBundle puts the program and its Info.plist.
plMakefileExecutableTargetGenerator::plMakefileExecutableTargetGenerator(plTarget* target)
  : plMakefileTargetGenerator(target)
{
  this->CustomCommandDriver = OnDepends;
  this->Target->GetExecutableNames(this->TargetNameOut,
                                   this->TargetNameReal,
                                   this->TargetNameImport,
                                   this->TargetNamePDB,
                                   this->ConfigName);
  if (this->Target->IsAppBundleOnApple()) {
    // Directory "/out" and name "app" give "/out/app.app/Contents/". The slash at the end lets
    // CreateAppBundle append file names directly.
    this->MacContentDirectory = this->Target->GetDirectory(this->ConfigName);
    this->MacContentDirectory += "/";
    this->MacContentDirectory += this->TargetNameOut;
    this->MacContentDirectory += ".app/Contents/";
  }
}

void plMakefileExecutableTargetGenerator::WriteRuleFiles()
{
  this->CreateRuleFile();
  this->WriteCommonCodeRules();
  this->WriteTargetBuildRules();
  this->WriteTargetLanguageFlags();
  this->WriteExecutableRule(false);
  // The relink rule is an addition to the normal one, never a replacement, and is written only for
  // a target that asks for it.
  if (this->Target->NeedRelinkBeforeInstall(this->ConfigName)) {
    this->WriteExecutableRule(true);
  }
  this->WriteTargetRequiresRules();
  this->WriteTargetObjectsRule();
  this->WriteTargetCleanRules();
  this->WriteKeptOutputsRule();
  this->WriteRuleOutputsFile();
  // Last, so that every multiple-output pair is known.
  this->WriteTargetDependRules();
  // Must remain the last step, since nothing can be written to the rule files once their streams
  // are closed.
  this->CloseFileStreams();
}

void plMakefileExecutableTargetGenerator::WriteExecutableRule(bool relink)
{
  plLocalUnixMakefileGenerator3* lg = this->LocalGenerator;
  std::vector<std::string> commands;

  std::vector<std::string> depends;
  this->AppendLinkDepends(depends);

  LinkOutputs outputs;
  this->Target->GetExecutableNames(outputs.Target.Name,
                                   outputs.Real.Name,
                                   outputs.Import.Name,
                                   outputs.PDB.Name,
                                   this->ConfigName);
  // The call above fills four of the names and leaves this one. It gets the target's name before
  // the outputs are handed on to the path helpers.
  outputs.SO.Name = outputs.Target.Name;

  std::string const dir = this->Target->IsAppBundleOnApple()
    ? this->CreateAppBundle(outputs.Target.Name)
    : this->Target->GetDirectory(this->ConfigName);
  std::string outpathImp;
  std::string const outpath =
    this->PrepareLinkOutputDirectory(dir, relink, !outputs.Import.Name.empty(), outpathImp);

  this->SetLinkOutputPaths(outputs, outpath, outpathImp);

  const char* linkLanguage = this->GetRequiredLinkerLanguage();
  // Without a linker language the method gives up before any rule is written; the commands and
  // dependencies gathered so far are local and simply dropped.
  if (!linkLanguage) {
    return;
  }
  // The language becomes part of the variable names looked up below: "CXX" leads to
  // PLON_CXX_LINK_EXECUTABLE.
  std::string const L = linkLanguage;

  if (!this->NoRuleMessages) {
    lg->AppendEcho(commands,
                   "Linking " + L + " executable " + outputs.Target.Shell,
                   plLocalUnixMakefileGenerator3::EchoLinkTarget);
  }

  std::string flags;
  std::string linkFlags;
  lg->AddConfigVariableFlags(linkFlags, "PLON_EXE_LINKER_FLAGS", this->ConfigName);
  if (this->Target->GetPropertyAsBool("WIN32_EXECUTABLE")) {
    lg->AppendFlags(linkFlags, this->Makefile->GetDefinition("PLON_CREATE_WIN32_EXE"));
  } else {
    lg->AppendFlags(linkFlags, this->Makefile->GetDefinition("PLON_CREATE_CONSOLE_EXE"));
  }
  bool const withExports = this->Target->IsExecutableWithExports();
  if (withExports) {
    lg->AppendFlags(linkFlags, this->Makefile->GetDefinition("PLON_EXE_EXPORTS_" + L + "_FLAG"));
  }
  lg->AppendCompileFlags(flags, this->CompileFlagsFor(linkLanguage));
  this->AppendTargetPropertyFlags(linkFlags, "LINK_FLAGS");
  this->AddModuleDefinitionFlag(linkFlags);

  std::vector<std::string> const exeCleanFiles = this->CollectLinkCleanFiles(outputs);

  // Pre-build and pre-link commands go in ahead of the link. A relink leaves them out, as it does
  // the post-build commands, so that they do not run again on installation.
  if (!relink) {
    lg->AppendCustomCommands(commands, this->Target->GetPreBuildCommands(), this->Target);
    lg->AppendCustomCommands(commands, this->Target->GetPreLinkCommands(), this->Target);
  }

  std::vector<std::string> realLinkCommands;
  // The rule variable is a list with one command per item. Import library commands are appended to
  // the same list and therefore follow the link.
  plSystemTools::ExpandListArgument(
    this->Makefile->GetRequiredDefinition("PLON_" + L + "_LINK_EXECUTABLE"), realLinkCommands);
  if (withExports) {
    if (const char* rule = this->Makefile->GetDefinition("PLON_" + L + "_CREATE_IMPORT_LIBRARY")) {
      plSystemTools::ExpandListArgument(rule, realLinkCommands);
    }
  }

  bool const useLinkScript = this->GlobalGenerator->GetUseLinkScript();
  bool const useResponseFile = this->Makefile->IsOn("PLON_" + L + "_USE_RESPONSE_FILE_FOR_OBJECTS");

  // The link script is run by plon_link_script, so its escaping is not the make shell's.
  lg->SetLinkScriptShell(useLinkScript);
  // These paths, the libraries and the object lists are put together while the link script mode is
  // on, so they must stay between the two SetLinkScriptShell calls.
  this->SetLinkCommandPaths(outputs);
  std::ostringstream linklibs;
  lg->OutputLinkLibraries(linklibs, *this->Target, relink);
  std::string const linkLibs = linklibs.str();

  std::string buildObjs;
  this->CreateObjectLists(useLinkScript, false, useResponseFile, buildObjs, depends);

  std::string const objectDir = this->GetLinkObjectDirectory();
  int major = 0;
  int minor = 0;
  this->Target->GetTargetVersion(major, minor);
  std::string const targetVersionMajor = std::to_string(major);
  std::string const targetVersionMinor = std::to_string(minor);

  // Most fields hold raw pointers into the strings built above. Those strings must stay alive and
  // unchanged until the expansion loop is done, which is why the version numbers have named
  // variables.
  plLocalGenerator::RuleVariables vars;
  vars.RuleLauncher = "RULE_LAUNCH_LINK";
  vars.BuildTarget = this->Target;
  vars.Language = linkLanguage;
  vars.Objects = buildObjs.c_str();
  vars.ObjectDir = objectDir.c_str();
  // The linker writes the real file; the public name, when it differs, is made as a symbolic link
  // afterwards.
  vars.Target = outputs.Real.Link.c_str();
  vars.TargetPDB = outputs.PDB.Link.c_str();
  vars.TargetVersionMajor = targetVersionMajor.c_str();
  vars.TargetVersionMinor = targetVersionMinor.c_str();
  vars.LinkLibraries = linkLibs.c_str();
  vars.Flags = flags.c_str();
  vars.LinkFlags = linkFlags.c_str();

  lg->SetTargetImplib(outputs.Import.Link);
  for (std::string& cmd : realLinkCommands) {
    lg->ExpandRuleVariables(cmd, vars);
  }
  // The import library name is set for this expansion alone and cleared again, so it cannot leak
  // into the next rule written through the same generator.
  lg->SetTargetImplib("");
  lg->SetLinkScriptShell(false);

  this->AppendLinkCommands(commands, {}, realLinkCommands, useLinkScript, relink, depends);

  // The names can differ, for instance when a version is part of the real one. The link is made
  // before the post-build commands run, so those can use either name.
  if (outputs.Target.Shell != outputs.Real.Shell) {
    this->AppendInBuildDirectory(commands,
                                 { "$(PLON_COMMAND) -E plon_symlink_executable " +
                                   outputs.Real.Shell + " " + outputs.Target.Shell });
  }

  if (!relink) {
    lg->AppendCustomCommands(commands, this->Target->GetPostBuildCommands(), this->Target);
  }

  lg->WriteMakeRule(*this->BuildFileStream, nullptr, outputs.Real.Full, depends, commands, false);
  this->AddRuleOutput(outputs.Real.Full);
  // The public name gets a rule without commands that depends on the real file, since the rule
  // above already makes both. Asking make for either one brings the link up to date.
  if (outputs.Target.Full != outputs.Real.Full) {
    std::vector<std::string> const aliasDepends(1, outputs.Real.Full);
    std::vector<std::string> const no_commands;
    lg->WriteMakeRule(
      *this->BuildFileStream, nullptr, outputs.Target.Full, aliasDepends, no_commands, false);
  }

  this->WriteTargetDriverRule(outputs.Target.Full.c_str(), relink);
  this->CleanFiles.insert(this->CleanFiles.end(), exeCleanFiles.begin(), exeCleanFiles.end());
}

std::string plMakefileExecutableTargetGenerator::CreateAppBundle(std::string const& targetName)
{
  // Relies on MacContentDirectory, which the constructor fills under the same bundle test that
  // guards this call; otherwise the path would be just "MacOS".
  std::string const outpath = this->MacContentDirectory + "MacOS";
  // The directory is made now, while the rules are generated, so that it exists when Info.plist is
  // written and when the linker later puts the program there.
  plsys::SystemTools::MakeDirectory(outpath.c_str());
  this->Makefile->AddPlonOutputFile(outpath);

  std::string const plist = this->MacContentDirectory + "Info.plist";
  this->LocalGenerator->GenerateAppleInfoPList(this->Target, targetName.c_str(), plist.c_str());
  this->Makefile->AddPlonOutputFile(plist);
  return outpath;
}
