// The directory generator's configure and generate steps, the make-syntax primitives and the
// rules of a directory's Makefile.
#include "plLocalUnixMakefileGenerator3.h"

#include "hosys/SystemTools.h"
#include "plGeneratedFileStream.h"
#include "plGlobalUnixMakefileGenerator3.h"
#include "plMakefile.h"
#include "plMakefileTargetGenerator.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plTarget.h"
#include "plVersion.h"
#include "plon.h"

#include <cstring>
#include <memory>
#include <ostream>

namespace {

const char* const CheckBuildSystemCommand =
  "$(PLON_COMMAND) -H$(PLON_SOURCE_DIR) -B$(PLON_BINARY_DIR) --check-build-system ";

bool IsMakeVariableNameChar(char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
    c == '.' || c == '-';
}

// The length of a "$(NAME)" reference at the start of s, 0 when there is none.
std::string::size_type LeadingMakeVariableLength(const std::string& s)
{
  if (s.compare(0, 2, "$(") != 0) {
    return 0;
  }
  std::string::size_type i = 2;
  while (i < s.size() && IsMakeVariableNameChar(s[i])) {
    ++i;
  }
  return (i > 2 && i < s.size() && s[i] == ')') ? i + 1 : 0;
}

bool IsMakeFileName(const std::string& name)
{
  return plLocalUnixMakefileGenerator3::MakeUnfitReason(name) == nullptr;
}

void ReportUnfitFileName(const std::string& name, const char* where)
{
  std::string message = "The file name \"" + name + "\" " + where + ": " +
    plLocalUnixMakefileGenerator3::MakeUnfitReason(name);
  plSystemTools::Error(message.c_str());
}

} // namespace

// GNU make keeps the backslash of an escaped "|" in a rule head, reads "=" before a ":" as an
// assignment and splits names at a tab.
const char* plLocalUnixMakefileGenerator3::MakeUnfitReason(const std::string& name)
{
  if (name.find_first_of(";%\r\n") != std::string::npos) {
    return "make cannot hold a file name with \";\", \"%\" or a line break.";
  }
  if (name.find_first_of("=|\t") != std::string::npos) {
    return "make cannot hold a file name with \"=\", \"|\" or a tab.";
  }
  return nullptr;
}

plLocalUnixMakefileGenerator3::plLocalUnixMakefileGenerator3() = default;

plLocalUnixMakefileGenerator3::~plLocalUnixMakefileGenerator3() = default;

void plLocalUnixMakefileGenerator3::OpenBuildFile(plGeneratedFileStream& stream,
                                                  const std::string& name)
{
  stream.SetUniqueTemporaryName(true);
  stream.Open(name.c_str());
}

bool plLocalUnixMakefileGenerator3::IsBuildableType(int type)
{
  return type == plTarget::EXECUTABLE || type == plTarget::STATIC_LIBRARY ||
    type == plTarget::SHARED_LIBRARY || type == plTarget::MODULE_LIBRARY ||
    type == plTarget::UTILITY;
}

plGlobalUnixMakefileGenerator3* plLocalUnixMakefileGenerator3::GetUnixGlobalGenerator() const
{
  // Only the Unix makefile generator creates these directory generators.
  return static_cast<plGlobalUnixMakefileGenerator3*>(this->GlobalGenerator);
}

// ---- Configure and generate ----------------------------------------------------------------

void plLocalUnixMakefileGenerator3::Configure()
{
  std::string relative =
    this->Convert(this->Makefile->GetStartOutputDirectory(), ROOT_HOME_OUTPUT, FORMAT_UNCHANGED);
  if (relative == ".") {
    relative.clear();
  }
  if (!relative.empty()) {
    relative += "/";
  }
  this->HomeRelativeOutputPath = relative;
  this->plLocalGenerator::Configure();
}

void plLocalUnixMakefileGenerator3::Generate()
{
  const char* config = this->Makefile->GetDefinition("PLON_BUILD_TYPE");
  this->BuildConfiguration = config ? config : "";
  plon* pl = this->GlobalGenerator->GetPlonInstance();
  if (!(pl && pl->GetIsInTryCompile())) {
    this->ColorEcho = this->Makefile->IsOn("PLON_COLOR_MAKEFILE");
  }
  this->SkipPreprocessRules = this->Makefile->IsOn("PLON_SKIP_PREPROCESSED_SOURCE_RULES");
  this->SkipAssembleRules = this->Makefile->IsOn("PLON_SKIP_ASSEMBLY_SOURCE_RULES");

  this->CheckSourceFileNames();
  plGlobalUnixMakefileGenerator3* gg = this->GetUnixGlobalGenerator();
  for (auto& entry : this->Makefile->GetTargets()) {
    std::unique_ptr<plMakefileTargetGenerator> tg(plMakefileTargetGenerator::New(&entry.second));
    if (tg) {
      tg->WriteRuleFiles();
      gg->RecordTargetRules(tg.get());
    }
  }
  this->WriteLocalMakefile();
  this->WriteDirectoryInformationFile();
}

void plLocalUnixMakefileGenerator3::CheckSourceFileNames()
{
  for (auto& entry : this->Makefile->GetTargets()) {
    for (plSourceFile* sf : entry.second.GetSourceFiles()) {
      std::string const& path = sf->GetFullPath();
      if (!IsMakeFileName(path) && this->RefusedFileNames.insert(path).second) {
        std::string where = "of target \"" + entry.first + "\" cannot be used in a makefile";
        ReportUnfitFileName(path, where.c_str());
      }
    }
  }
}

void plLocalUnixMakefileGenerator3::WriteLocalMakefile()
{
  std::string makefileName = this->ConvertToFullPath("Makefile");
  plGeneratedFileStream ruleFileStream;
  OpenBuildFile(ruleFileStream, makefileName);
  if (!ruleFileStream) {
    return;
  }
  // The top Makefile must be newer than Makefile.plon's inputs after every generate step.
  if (this->Parent) {
    ruleFileStream.SetCopyIfDifferent(true);
  }

  this->WriteLocalAllRules(ruleFileStream);

  std::set<std::string> emitted;
  if (this->Parent) {
    this->WriteLocalMakefileTargets(ruleFileStream, emitted);
  } else {
    this->GetUnixGlobalGenerator()->WriteConvenienceRules(ruleFileStream, emitted);
  }

  for (auto& object : this->LocalObjects) {
    LocalObjectInfo& info = object.second;
    this->WriteObjectConvenienceRule(
      ruleFileStream, "target to build an object file", object.first.c_str(), info);

    bool compiledAsC = false;
    for (LocalObjectEntry const& e : info) {
      compiledAsC = compiledAsC || e.Language == "C" || e.Language == "CXX";
    }
    if (!compiledAsC || (this->SkipPreprocessRules && this->SkipAssembleRules)) {
      continue;
    }
    std::string base = object.first.substr(0, object.first.rfind('.'));
    if (!this->SkipPreprocessRules) {
      this->WriteObjectConvenienceRule(
        ruleFileStream, "target to preprocess a source file", (base + ".i").c_str(), info);
      info.HasPreprocessRule = true;
    }
    if (!this->SkipAssembleRules) {
      this->WriteObjectConvenienceRule(
        ruleFileStream, "target to generate assembly for a file", (base + ".s").c_str(), info);
      info.HasAssembleRule = true;
    }
  }

  // A target named "help" takes the place of the help rule.
  if (emitted.insert("help").second) {
    this->GetUnixGlobalGenerator()->WriteHelpRule(ruleFileStream, this);
  }
  this->WriteSpecialTargetsBottom(ruleFileStream);
}

// ---- Make rules and makefile syntax ------------------------------------------------------

std::string plLocalUnixMakefileGenerator3::EscapeMakeRuleText(const std::string& text, bool path)
{
  // A path (made from a file name, or holding a directory) is text throughout, even where it
  // starts like a reference.
  std::string::size_type keep =
    path || text.find('/') != std::string::npos ? 0 : LeadingMakeVariableLength(text);
  std::string out = text.substr(0, keep);
  out.reserve(text.size() + 8);
  for (std::string::size_type i = keep; i < text.size(); ++i) {
    char c = text[i];
    switch (c) {
      case '$':
        out += "$$";
        break;
      case '#':
      case ':':
        out += '\\';
        out += c;
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string plLocalUnixMakefileGenerator3::ConvertToMakefilePath(const std::string& path, bool* ok)
{
  if (!IsMakeFileName(path)) {
    // The first refused name is reported; the names made from it (objects, preprocessed
    // files) would only repeat the error.
    if (this->RefusedFileNames.empty()) {
      ReportUnfitFileName(path, "cannot be used in a makefile rule");
    }
    this->RefusedFileNames.insert(path);
    if (ok) {
      *ok = false;
    }
    return std::string();
  }
  if (ok) {
    *ok = true;
  }
  return EscapeMakeRuleText(this->Convert(path, ROOT_HOME_OUTPUT, FORMAT_MAKEFILE),
                            plsys::SystemTools::FileIsFullPath(path.c_str()));
}

void plLocalUnixMakefileGenerator3::WriteMakeRule(std::ostream& os,
                                                  const char* comment,
                                                  const std::string& target,
                                                  const std::vector<std::string>& depends,
                                                  const std::vector<std::string>& commands,
                                                  bool symbolic,
                                                  bool in_help)
{
  if (target.empty()) {
    plSystemTools::Error("No target for WriteMakeRule! called with comment: ",
                         comment ? comment : "");
    return;
  }
  bool ok = true;
  std::string tgt = this->ConvertToMakefilePath(target, &ok);
  std::vector<std::string> deps;
  deps.reserve(depends.size());
  for (std::string const& d : depends) {
    bool depOk = true;
    deps.push_back(this->ConvertToMakefilePath(d, &depOk));
    ok = ok && depOk;
  }
  // A name make cannot hold was reported; leaving the rule out keeps the makefile sound.
  if (!ok) {
    return;
  }

  if (comment) {
    std::string text = comment;
    std::string::size_type start = 0;
    std::string::size_type lf;
    while ((lf = text.find('\n', start)) != std::string::npos) {
      os << "# " << text.substr(start, lf - start) << "\n";
      start = lf + 1;
    }
    os << "# " << text.substr(start) << "\n";
  }

  // make would read a one-character target followed by ":" as a drive letter elsewhere.
  std::string lhs = tgt;
  if (tgt.size() == 1) {
    lhs += " ";
  }
  if (symbolic) {
    if (const char* sym = this->Makefile->GetDefinition("PLON_MAKE_SYMBOLIC_RULE")) {
      os << lhs << ": " << sym << "\n";
    }
  }
  if (deps.empty()) {
    os << lhs << ":\n";
  }
  for (std::string const& d : deps) {
    os << lhs << ": " << d << "\n";
  }
  for (std::string const& c : commands) {
    os << "\t" << c << "\n";
  }
  if (symbolic) {
    os << ".PHONY : " << tgt << "\n";
  }
  os << "\n";
  if (in_help) {
    this->HelpTargets.push_back(target);
  }
}

void plLocalUnixMakefileGenerator3::WriteDivider(std::ostream& os)
{
  os << "#" << std::string(77, '=') << "\n";
}

void plLocalUnixMakefileGenerator3::WriteDisclaimer(std::ostream& os)
{
  os << "# PLON generated file: DO NOT EDIT!\n"
     << "# Generated by \"" << this->GlobalGenerator->GetName() << "\""
     << " Generator, Plon Version " << plVersion::GetMajorVersion() << "."
     << plVersion::GetMinorVersion() << "\n\n";
}

void plLocalUnixMakefileGenerator3::WritePlonArgument(std::ostream& os, const char* s)
{
  os << '"';
  for (const char* c = s; *c; ++c) {
    // "$" too: a "${...}" of a project's value must not be expanded when the script is read.
    if (*c == '\\' || *c == '"' || *c == '$') {
      os << '\\';
    }
    os << *c;
  }
  os << '"';
}

void plLocalUnixMakefileGenerator3::WriteSpecialTargetsTop(std::ostream& os)
{
  this->WriteDivider(os);
  os << "# Special targets provided by plon.\n\n";
  std::vector<std::string> none;
  this->WriteMakeRule(
    os, "Disable implicit rules so canoncical targets will work.", ".SUFFIXES", none, none, false);
  os << "# Remove some rules from gmake that .SUFFIXES does not remove.\n"
     << "SUFFIXES =\n\n";
  this->WriteMakeRule(os, nullptr, ".SUFFIXES", { ".hpux_make_needs_suffix_list" }, none, false);
  if (this->Makefile->IsOn("PLON_VERBOSE_MAKEFILE")) {
    os << "# Produce verbose output by default.\n"
       << "VERBOSE = 1\n\n";
  }
  this->WriteMakeRule(
    os, "Suppress display of executed commands.", "$(VERBOSE).SILENT", none, none, false);
  this->WriteMakeRule(os, "A target that is always out of date.", "plon_force", none, none, true);
  this->WriteMakeVariables(os);
}

std::string plLocalUnixMakefileGenerator3::MakeVariableValue(const char* path)
{
  // "#" would start a comment in a variable assignment.
  std::string value = this->Convert(path, ROOT_FULL, FORMAT_SHELL);
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    if (c == '#') {
      out += '\\';
    }
    out += c;
  }
  return out;
}

void plLocalUnixMakefileGenerator3::WriteMakeVariables(std::ostream& os)
{
  this->WriteDivider(os);
  os << "# Set environment variables for the build.\n\n"
     << "# The shell in which to execute make rules.\n"
     << "SHELL = /bin/sh\n\n";
  std::string plonCommand =
    this->MakeVariableValue(this->Makefile->GetRequiredDefinition("PLON_COMMAND"));
  os << "# The Plon executable.\n"
     << "PLON_COMMAND = " << plonCommand << "\n\n"
     << "# The command to remove a file.\n"
     << "RM = " << plonCommand << " -E remove -f\n\n";
  if (const char* edit = this->Makefile->GetDefinition("PLON_EDIT_COMMAND")) {
    os << "# The program to use to edit the cache.\n"
       << "PLON_EDIT_COMMAND = " << this->MakeVariableValue(edit) << "\n\n";
  }
  os << "# The top-level source directory on which Plon was run.\n"
     << "PLON_SOURCE_DIR = " << this->MakeVariableValue(this->Makefile->GetHomeDirectory())
     << "\n\n"
     << "# The top-level build directory on which Plon was run.\n"
     << "PLON_BINARY_DIR = " << this->MakeVariableValue(this->Makefile->GetHomeOutputDirectory())
     << "\n\n";
}

std::string plLocalUnixMakefileGenerator3::CheckBuildSystemCall(const char* clear)
{
  std::string command = CheckBuildSystemCommand;
  command += this->Convert("PlonFiles/Makefile.plon", ROOT_NONE, FORMAT_SHELL);
  command += " ";
  command += clear;
  return command;
}

void plLocalUnixMakefileGenerator3::WriteSpecialTargetsBottom(std::ostream& os)
{
  this->WriteDivider(os);
  os << "# Special targets to cleanup operation of make.\n\n";
  std::vector<std::string> commands = { this->CheckBuildSystemCall("0") };
  this->CreateCDCommand(
    commands, this->Makefile->GetHomeOutputDirectory(), ROOT_START_OUTPUT, true);
  this->WriteMakeRule(os,
                      "Special rule to run Plon to check the build system integrity.\n"
                      "No rule that depends on this can have commands that come from listfiles\n"
                      "because they might be regenerated.",
                      "plon_check_build_system",
                      std::vector<std::string>(),
                      commands,
                      true);
}

std::string plLocalUnixMakefileGenerator3::GetRecursiveMakeCall(const char* makefile,
                                                                const char* tgt)
{
  // The makefile and the goal are paths made from directory names: a "$(NAME)" in them is text.
  std::string cmd = "$(MAKE) -f ";
  cmd += this->EscapeForShell(makefile, false);
  cmd += " ";
  if (tgt && *tgt) {
    std::string goal = this->Convert(tgt, ROOT_HOME_OUTPUT, FORMAT_UNCHANGED);
    plSystemTools::ConvertToOutputSlashes(goal);
    // make reads a goal "-name" as options; "./" is dropped again when it matches the goal.
    if (!goal.empty() && goal[0] == '-') {
      goal.insert(0, "./");
    }
    cmd += this->EscapeForShell(goal.c_str(), false, false);
  }
  return cmd;
}

std::string plLocalUnixMakefileGenerator3::GetGoalMakeCall(const char* makefile, const char* tgt)
{
  return "$(PLON_COMMAND) -E plon_make_goal " + this->GetRecursiveMakeCall(makefile, tgt);
}

void plLocalUnixMakefileGenerator3::CreateCDCommand(std::vector<std::string>& commands,
                                                    const char* tgtDir,
                                                    plLocalGenerator::RelativeRoot relRetDir,
                                                    bool exec)
{
  const char* retDir = this->GetRelativeRootPath(relRetDir);
  std::string prefix;
  if (!retDir || !tgtDir || strcmp(retDir, tgtDir) != 0) {
    prefix = "cd " + this->ConvertToOutputForExisting(tgtDir, relRetDir) + " && ";
  }
  if (exec) {
    prefix += "exec ";
  }
  if (prefix.empty()) {
    return;
  }
  for (std::string& c : commands) {
    c.insert(0, prefix);
  }
}

std::string plLocalUnixMakefileGenerator3::ConvertToQuotedOutputPath(const char* p)
{
  std::vector<std::string> components;
  plsys::SystemTools::SplitPath(p, components, true);
  if (components.empty()) {
    return "\"\"";
  }
  std::string result = "\"" + components[0];
  const char* separator = "";
  for (size_t i = 1; i < components.size(); ++i) {
    if (components[i].empty() && i + 1 != components.size()) {
      continue;
    }
    result += separator;
    result += components[i];
    separator = "/";
  }
  result += "\"";
  return result;
}

std::string plLocalUnixMakefileGenerator3::ConvertToFullPath(const std::string& localPath)
{
  std::string dir = this->Makefile->GetStartOutputDirectory();
  dir += "/";
  dir += localPath;
  return dir;
}

std::string plLocalUnixMakefileGenerator3::GetTargetDirectory(plTarget const& target) const
{
  std::string dir = "PlonFiles/";
  dir += target.GetName();
  dir += ".dir";
  return dir;
}

std::string plLocalUnixMakefileGenerator3::GetRelativeTargetDirectory(plTarget& target)
{
  return this->HomeRelativeOutputPath + this->GetTargetDirectory(target);
}

// ---- Directory rules -----------------------------------------------------------------------

std::string plLocalUnixMakefileGenerator3::MakeProgressDirectory()
{
  std::string dir = this->Makefile->GetHomeOutputDirectory();
  dir += "/PlonFiles";
  // Quoting would make a target's step line go through a shell, which a SIGTERM to make ends
  // at once, leaving the step unstopped.
  return this->EscapeEchoOperand(dir);
}

std::string plLocalUnixMakefileGenerator3::TargetDependCommand(plTarget const& target)
{
  return "cd " + this->Convert(this->Makefile->GetHomeOutputDirectory(), ROOT_FULL, FORMAT_SHELL) +
    " && $(PLON_COMMAND) -E plon_depends " + this->TargetDependOperands(target, false);
}

std::string plLocalUnixMakefileGenerator3::TargetDependOperands(plTarget const& target,
                                                                bool withoutShell)
{
  std::string const generator = this->GlobalGenerator->GetName();
  // Quotes would send a target's step line through a shell, which a SIGTERM to make ends at
  // once, leaving the step unstopped: there blanks are escaped instead.
  auto operand = [this, withoutShell](std::string const& path) {
    std::string const full = this->Convert(path, ROOT_FULL, FORMAT_UNCHANGED);
    return withoutShell ? this->EscapeEchoOperand(full) : this->EscapeForShell(full.c_str());
  };
  std::string info = this->ConvertToFullPath(this->GetTargetDirectory(target) + "/DependInfo.plon");
  std::string cmd = withoutShell ? this->EscapeEchoOperand(generator) : "\"" + generator + "\"";
  cmd += " ";
  cmd += operand(this->Makefile->GetHomeDirectory());
  cmd += " ";
  cmd += operand(this->Makefile->GetStartDirectory());
  cmd += " ";
  cmd += operand(this->Makefile->GetHomeOutputDirectory());
  cmd += " ";
  cmd += operand(this->Makefile->GetStartOutputDirectory());
  cmd += " ";
  cmd += operand(info);
  if (this->ColorEcho) {
    cmd += " --color=$(COLOR)";
  }
  return cmd;
}

void plLocalUnixMakefileGenerator3::WriteGlobalTargetRules(std::ostream& os)
{
  for (auto& entry : this->Makefile->GetTargets()) {
    plTarget& target = entry.second;
    if (target.GetType() != plTarget::GLOBAL_TARGET) {
      continue;
    }
    std::string comment = "Special rule for the target ";
    comment += target.GetName();

    std::vector<std::string> depends(target.GetUtilities().begin(), target.GetUtilities().end());
    this->AppendCustomDepends(depends, target.GetPreBuildCommands());
    this->AppendCustomDepends(depends, target.GetPostBuildCommands());

    std::vector<std::string> commands;
    const char* text = target.GetProperty("EchoString");
    this->AppendEcho(commands, text ? text : "Running external command ...", EchoGlobalTarget);
    this->AppendCustomCommands(
      commands, target.GetPreBuildCommands(), &target, ROOT_START_OUTPUT, true);
    this->AppendCustomCommands(
      commands, target.GetPostBuildCommands(), &target, ROOT_START_OUTPUT, true);

    std::string name = target.GetName();
    this->WriteMakeRule(os, comment.c_str(), name, depends, commands, true);

    // "install/fast" installs without building first; every other "/fast" is an alias.
    if (name == "install") {
      this->WriteMakeRule(
        os, comment.c_str(), name + "/fast", { "preinstall/fast" }, commands, true);
    } else {
      this->WriteMakeRule(
        os, comment.c_str(), name + "/fast", { name }, std::vector<std::string>(), true);
    }
  }
}

void plLocalUnixMakefileGenerator3::WriteLocalAllRules(std::ostream& ruleFileStream)
{
  this->WriteDisclaimer(ruleFileStream);
  std::vector<std::string> none;
  this->WriteMakeRule(ruleFileStream,
                      "Default target executed when no arguments are given to make.",
                      "default_target",
                      { "all" },
                      none,
                      true);
  this->WriteSpecialTargetsTop(ruleFileStream);
  // Each goal is a sub-make of its own; started at once, two goals sharing a target would both
  // build it on the same files.  One after another, each still gets every job slot.
  this->WriteMakeRule(ruleFileStream,
                      "Goals named together are made one after another.",
                      ".NOTPARALLEL",
                      none,
                      none,
                      false);

  this->WriteDivider(ruleFileStream);
  ruleFileStream << "# Targets provided globally by Plon.\n\n";
  this->WriteGlobalTargetRules(ruleFileStream);

  const char* home = this->Makefile->GetHomeOutputDirectory();
  std::string current = this->Makefile->GetStartOutputDirectory();
  std::string progressDir = this->MakeProgressDirectory();

  std::vector<std::string> commands;
  std::string marks = this->Convert(current + "/PlonFiles/progress.marks", ROOT_FULL, FORMAT_SHELL);
  commands.push_back("$(PLON_COMMAND) -E plon_progress_start " + progressDir + " " + marks);
  commands.push_back(this->GetGoalMakeCall(GetMakefile2Name(), (current + "/all").c_str()));
  this->CreateCDCommand(commands, home, ROOT_START_OUTPUT, true);
  commands.push_back("$(PLON_COMMAND) -E plon_progress_start " + progressDir + " 0");
  this->WriteMakeRule(
    ruleFileStream, "The main all target", "all", { "plon_check_build_system" }, commands, true);

  commands = { this->GetGoalMakeCall(GetMakefile2Name(), (current + "/clean").c_str()) };
  this->CreateCDCommand(commands, home, ROOT_START_OUTPUT, true);
  this->WriteMakeRule(ruleFileStream, "The main clean target", "clean", none, commands, true);
  this->WriteMakeRule(
    ruleFileStream, "The main clean target", "clean/fast", { "clean" }, none, true);

  const char* skipAll = this->Makefile->GetDefinition("PLON_SKIP_INSTALL_ALL_DEPENDENCY");
  std::string preinstallDepend =
    (skipAll && !plSystemTools::IsOff(skipAll)) ? "plon_check_build_system" : "all";
  commands = { this->GetGoalMakeCall(GetMakefile2Name(), (current + "/preinstall").c_str()) };
  this->CreateCDCommand(commands, home, ROOT_START_OUTPUT, true);
  this->WriteMakeRule(ruleFileStream,
                      "Prepare targets for installation.",
                      "preinstall",
                      { preinstallDepend },
                      commands,
                      true);
  this->WriteMakeRule(
    ruleFileStream, "Prepare targets for installation.", "preinstall/fast", none, commands, true);

  commands = { this->CheckBuildSystemCall("1") };
  this->CreateCDCommand(commands, home, ROOT_START_OUTPUT, true);
  this->WriteMakeRule(ruleFileStream, "clear depends", "depend", none, commands, true);
}

void plLocalUnixMakefileGenerator3::WriteLocalMakefileTargets(std::ostream& ruleFileStream,
                                                              std::set<std::string>& emitted)
{
  const char* home = this->Makefile->GetHomeOutputDirectory();
  std::vector<std::string> none;
  for (auto& entry : this->Makefile->GetTargets()) {
    plTarget& target = entry.second;
    if (!IsBuildableType(target.GetType())) {
      continue;
    }
    std::string name = target.GetName();
    emitted.insert(name);
    std::string dir = this->GetRelativeTargetDirectory(target);

    std::string localName = dir + "/rule";
    std::vector<std::string> commands = { this->GetGoalMakeCall(GetMakefile2Name(),
                                                                localName.c_str()) };
    this->CreateCDCommand(commands, home, ROOT_START_OUTPUT, true);
    this->WriteMakeRule(
      ruleFileStream, "Convenience name for target.", localName, none, commands, true);
    if (localName != name) {
      this->WriteMakeRule(
        ruleFileStream, "Convenience name for target.", name, { localName }, none, true);
    }

    commands = { this->TargetBuildMakeCall(dir, dir + "/build") };
    this->CreateCDCommand(commands, home, ROOT_START_OUTPUT, true);
    this->WriteMakeRule(
      ruleFileStream, "fast build rule for target.", name + "/fast", none, commands, true);

    if (target.NeedRelinkBeforeInstall(this->BuildConfiguration.c_str())) {
      commands = { this->GetGoalMakeCall(GetMakefile2Name(), (dir + "/preinstall").c_str()) };
      this->CreateCDCommand(commands, home, ROOT_START_OUTPUT, true);
      this->WriteMakeRule(ruleFileStream,
                          "Manual pre-install relink rule for target.",
                          name + "/preinstall",
                          none,
                          commands,
                          true);
    }
  }
}

void plLocalUnixMakefileGenerator3::WriteObjectConvenienceRule(std::ostream& ruleFileStream,
                                                               const char* comment,
                                                               const char* output,
                                                               LocalObjectInfo const& info)
{
  bool inHelp = true;
  if (info.HasSourceExtension) {
    // main.c.o also answers to main.o; only the short name is listed in the help.
    std::string outBase;
    std::string ext = plSplitExtension(output, outBase);
    std::string base;
    plSplitExtension(outBase, base);
    std::string noExt = base + ext;
    this->WriteMakeRule(
      ruleFileStream, nullptr, noExt, { output }, std::vector<std::string>(), true, true);
    inHelp = false;
  }

  std::vector<std::string> commands;
  for (LocalObjectEntry const& e : info) {
    std::string dir = this->GetRelativeTargetDirectory(*e.Target);
    std::string makefileName = dir + "/build.make";
    std::string goal = dir + "/" + output;
    commands.push_back(this->GetGoalMakeCall(makefileName.c_str(), goal.c_str()));
  }
  this->CreateCDCommand(
    commands, this->Makefile->GetHomeOutputDirectory(), ROOT_START_OUTPUT, true);
  this->WriteMakeRule(
    ruleFileStream, comment, output, std::vector<std::string>(), commands, true, inHelp);
}

void plLocalUnixMakefileGenerator3::WriteConvenienceRule(std::ostream& ruleFileStream,
                                                         const char* realTarget,
                                                         const char* helpTarget)
{
  if (strcmp(realTarget, helpTarget) == 0) {
    return;
  }
  this->WriteMakeRule(ruleFileStream,
                      "Convenience name for target.",
                      helpTarget,
                      { realTarget },
                      std::vector<std::string>(),
                      true);
}
