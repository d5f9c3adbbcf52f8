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
  if (this->Target->NeedRelinkBeforeInstall(this->ConfigName)) {
    this->WriteExecutableRule(true);
  }
  this->WriteTargetRequiresRules();
  this->WriteTargetCleanRules();
  // Last, so that every multiple-output pair is known.
  this->WriteTargetDependRules();
  this->CloseFileStreams();
}

void plMakefileExecutableTargetGenerator::WriteExecutableRule(bool relink)
{
  plLocalUnixMakefileGenerator3* lg = this->LocalGenerator;
  std::vector<std::string> commands;

  std::vector<std::string> depends;
  this->AppendLinkDepends(depends);

  std::string targetName;
  std::string targetNameReal;
  std::string targetNameImport;
  std::string targetNamePDB;
  this->Target->GetExecutableNames(
    targetName, targetNameReal, targetNameImport, targetNamePDB, this->ConfigName);

  std::string outpath = this->Target->GetDirectory(this->ConfigName);
  outpath += "/";
  if (this->Target->IsAppBundleOnApple()) {
    this->CreateAppBundle(targetName, outpath);
  }
  std::string outpathImp;
  if (relink) {
    outpath = this->Makefile->GetStartOutputDirectory();
    outpath += "/PlonFiles/PlonRelink.dir";
    plsys::SystemTools::MakeDirectory(outpath.c_str());
    outpath += "/";
    if (!targetNameImport.empty()) {
      outpathImp = outpath;
    }
  } else {
    plsys::SystemTools::MakeDirectory(outpath.c_str());
    if (!targetNameImport.empty()) {
      outpathImp = this->Target->GetDirectory(this->ConfigName, true);
      plsys::SystemTools::MakeDirectory(outpathImp.c_str());
      outpathImp += "/";
    }
  }

  std::string const targetFullPath = outpath + targetName;
  std::string const targetFullPathReal = outpath + targetNameReal;
  std::string const targetFullPathPDB = outpath + targetNamePDB;
  std::string const targetFullPathImport = outpathImp + targetNameImport;
  auto shellRelative = [lg](std::string const& path) {
    return lg->Convert(path, plLocalGenerator::ROOT_START_OUTPUT, plLocalGenerator::FORMAT_SHELL);
  };
  std::string const targetOutPathPDB =
    lg->Convert(targetFullPathPDB, plLocalGenerator::ROOT_NONE, plLocalGenerator::FORMAT_SHELL);
  std::string const targetOutPath = shellRelative(targetFullPath);
  std::string const targetOutPathReal = shellRelative(targetFullPathReal);
  std::string const targetOutPathImport = shellRelative(targetFullPathImport);

  const char* linkLanguage = this->Target->GetLinkerLanguage(this->ConfigName);
  if (!linkLanguage) {
    plSystemTools::Error(
      "Cannot determine link language for target \"", this->Target->GetName(), "\".");
    return;
  }
  std::string const L = linkLanguage;

  if (!this->NoRuleMessages) {
    lg->AppendEcho(commands,
                   "Linking " + L + " executable " + targetOutPath,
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
  this->AddFeatureFlags(flags, linkLanguage);
  lg->AddArchitectureFlags(flags, this->Target, linkLanguage, this->ConfigName);
  lg->AppendFlags(linkFlags, this->Target->GetProperty("LINK_FLAGS"));
  std::string const linkFlagsConfig =
    "LINK_FLAGS_" + plsys::SystemTools::UpperCase(this->ConfigName);
  lg->AppendFlags(linkFlags, this->Target->GetProperty(linkFlagsConfig.c_str()));
  this->AddModuleDefinitionFlag(linkFlags);

  std::vector<std::string> exeCleanFiles;
  auto cleanName = [lg](std::string const& path) {
    return lg->Convert(path, plLocalGenerator::ROOT_START_OUTPUT);
  };
  exeCleanFiles.push_back(cleanName(targetFullPath));
  if (targetNameReal != targetName) {
    exeCleanFiles.push_back(cleanName(targetFullPathReal));
  }
  if (!targetNameImport.empty()) {
    exeCleanFiles.push_back(cleanName(targetFullPathImport));
  }
  this->CleanFiles.push_back(cleanName(targetFullPathPDB));

  if (!relink) {
    lg->AppendCustomCommands(commands, this->Target->GetPreBuildCommands(), this->Target);
    lg->AppendCustomCommands(commands, this->Target->GetPreLinkCommands(), this->Target);
  }

  std::vector<std::string> realLinkCommands;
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
  std::ostringstream linklibs;
  lg->OutputLinkLibraries(linklibs, *this->Target, relink);
  std::string const linkLibs = linklibs.str();

  std::string buildObjs;
  this->CreateObjectLists(useLinkScript, false, useResponseFile, buildObjs, depends);

  std::string const objectDir =
    shellRelative("PlonFiles/" + std::string(this->Target->GetName()) + ".dir");
  int major = 0;
  int minor = 0;
  this->Target->GetTargetVersion(major, minor);
  std::string const targetVersionMajor = std::to_string(major);
  std::string const targetVersionMinor = std::to_string(minor);

  plLocalGenerator::RuleVariables vars;
  vars.RuleLauncher = "RULE_LAUNCH_LINK";
  vars.BuildTarget = this->Target;
  vars.Language = linkLanguage;
  vars.Objects = buildObjs.c_str();
  vars.ObjectDir = objectDir.c_str();
  vars.Target = targetOutPathReal.c_str();
  vars.TargetPDB = targetOutPathPDB.c_str();
  vars.TargetVersionMajor = targetVersionMajor.c_str();
  vars.TargetVersionMinor = targetVersionMinor.c_str();
  vars.LinkLibraries = linkLibs.c_str();
  vars.Flags = flags.c_str();
  vars.LinkFlags = linkFlags.c_str();

  lg->SetTargetImplib(targetOutPathImport);
  for (std::string& cmd : realLinkCommands) {
    lg->ExpandRuleVariables(cmd, vars);
  }
  lg->SetTargetImplib("");
  lg->SetLinkScriptShell(false);

  std::vector<std::string> linkCommandsInRule;
  if (useLinkScript) {
    this->CreateLinkScript(
      relink ? "relink.txt" : "link.txt", realLinkCommands, linkCommandsInRule, depends);
  } else {
    linkCommandsInRule = realLinkCommands;
  }
  lg->CreateCDCommand(linkCommandsInRule,
                      this->Makefile->GetStartOutputDirectory(),
                      plLocalGenerator::ROOT_HOME_OUTPUT);
  commands.insert(commands.end(), linkCommandsInRule.begin(), linkCommandsInRule.end());

  if (targetOutPath != targetOutPathReal) {
    std::vector<std::string> symlink(
      1, "$(PLON_COMMAND) -E plon_symlink_executable " + targetOutPathReal + " " + targetOutPath);
    lg->CreateCDCommand(
      symlink, this->Makefile->GetStartOutputDirectory(), plLocalGenerator::ROOT_HOME_OUTPUT);
    commands.insert(commands.end(), symlink.begin(), symlink.end());
  }

  if (!relink) {
    lg->AppendCustomCommands(commands, this->Target->GetPostBuildCommands(), this->Target);
  }

  lg->WriteMakeRule(*this->BuildFileStream, nullptr, targetFullPathReal, depends, commands, false);
  if (targetFullPath != targetFullPathReal) {
    std::vector<std::string> const aliasDepends(1, targetFullPathReal);
    std::vector<std::string> const no_commands;
    lg->WriteMakeRule(
      *this->BuildFileStream, nullptr, targetFullPath, aliasDepends, no_commands, false);
  }

  this->WriteTargetDriverRule(targetFullPath.c_str(), relink);
  this->CleanFiles.insert(this->CleanFiles.end(), exeCleanFiles.begin(), exeCleanFiles.end());
}

void plMakefileExecutableTargetGenerator::CreateAppBundle(std::string& targetName,
                                                          std::string& outpath)
{
  outpath = this->MacContentDirectory + "MacOS";
  plsys::SystemTools::MakeDirectory(outpath.c_str());
  this->Makefile->AddPlonOutputFile(outpath);
  outpath += "/";

  std::string const plist = this->MacContentDirectory + "Info.plist";
  this->LocalGenerator->GenerateAppleInfoPList(this->Target, targetName.c_str(), plist.c_str());
  this->Makefile->AddPlonOutputFile(plist);
}
