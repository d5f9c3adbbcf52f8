// The directory generator's rule commands (echo lines, custom commands, clean scripts), its
// make variable names and the names of a target's objects.
#include "plLocalUnixMakefileGenerator3.h"

#include "plCustomCommand.h"
#include "plCustomCommandGenerator.h"
#include "plGeneratedFileStream.h"
#include "plGlobalGenerator.h"
#include "plMakefile.h"
#include "plMakefileTargetGenerator.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plTarget.h"
#include "plon.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <ostream>

namespace {

// The options of plon_echo_color per colour; each ends in a blank.
const char* ColorWords(plLocalUnixMakefileGenerator3::EchoColor color)
{
  switch (color) {
    case plLocalUnixMakefileGenerator3::EchoDependScan:
      return "--magenta --bold ";
    case plLocalUnixMakefileGenerator3::EchoBuildObject:
      return "--green ";
    case plLocalUnixMakefileGenerator3::EchoLinkTarget:
      return "--red --bold ";
    case plLocalUnixMakefileGenerator3::EchoCustomRule:
      return "--blue --bold ";
    case plLocalUnixMakefileGenerator3::EchoGlobalTarget:
      return "--cyan ";
    // Plain text has no options; EchoesInColor takes the resulting empty string to mean the
    // ordinary echo command, even with colour on.
    case plLocalUnixMakefileGenerator3::EchoPlain:
      break;
  }
  return "";
}

// The search resumes behind the inserted text, so the loop ends even when `to` contains `from`. An
// empty `from` would match for ever and must not be passed.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to)
{
  for (std::string::size_type pos = s.find(from); pos != std::string::npos;
       pos = s.find(from, pos + to.size())) {
    s.replace(pos, from.size(), to);
  }
}

} // namespace

// Splits at the last dot, which stays with the extension: "lib.tar.gz" returns ".gz" and sets base
// to "lib.tar". A name without a dot goes to base whole, with an empty extension returned.
std::string plSplitExtension(std::string const& name, std::string& base)
{
  std::string::size_type dot = name.rfind('.');
  if (dot == std::string::npos) {
    base = name;
    return std::string();
  }
  std::string ext = name.substr(dot);
  base = name.substr(0, dot);
  return ext;
}

// ---- Rule commands -------------------------------------------------------------------------

bool plLocalUnixMakefileGenerator3::EchoesInColor(EchoColor color) const
{
  // The choice is made when the makefile is written; the $(COLOR) switch in the command still
  // takes effect during the build.
  return this->GlobalGenerator->GetToolSupportsColor() && this->ColorEcho &&
    *ColorWords(color) != '\0';
}

std::string plLocalUnixMakefileGenerator3::EscapeEchoOperand(std::string const& text) const
{
  // Characters neither make nor a shell treats specially in a command's later words; the
  // bytes of a non-ASCII character are among them.
  auto plain = [](char c) {
    // strchr also finds the terminating zero, so a zero character is ruled out first. The cast is
    // needed where char is signed and bytes from 0x80 on are negative.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
      static_cast<unsigned char>(c) >= 0x80 ||
      (c != '\0' && std::strchr(" _./+,:=@%-", c) != nullptr);
  };
  // all_of is true for empty text, which would then add no word to the command at all, so it is
  // tested separately.
  if (text.empty() || !std::all_of(text.begin(), text.end(), plain)) {
    return this->EscapeForShell(text.c_str(), false, false);
  }
  std::string escaped;
  escaped.reserve(text.size() + 8);
  for (char c : text) {
    if (c == ' ') {
      escaped += '\\';
    }
    escaped += c;
  }
  return escaped;
}

std::string plLocalUnixMakefileGenerator3::TargetBuildCommand(std::string const& tdir) const
{
  return "$(PLON_COMMAND) -E plon_target_build --outputs " +
    this->EscapeEchoOperand(tdir + "/" + plMakefileTargetGenerator::RuleOutputsFile);
}

std::string plLocalUnixMakefileGenerator3::TargetBuildMakeCall(std::string const& tdir,
                                                               std::string const& goal)
{
  return this->TargetBuildCommand(tdir) + " --make " +
    this->GetRecursiveMakeCall((tdir + "/build.make").c_str(), goal.c_str());
}

// Makes one command per line of text. Carriage returns are dropped; "a\n\nb" gives three commands,
// the middle one an empty echo, while a newline at the end adds none.
void plLocalUnixMakefileGenerator3::AppendEcho(std::vector<std::string>& commands,
                                               std::string const& text,
                                               EchoColor color,
                                               std::string const& colorOptions)
{
  std::string words;
  if (this->EchoesInColor(color)) {
    words = ColorWords(color);
  }
  std::string options = colorOptions;
  std::string line;
  line.reserve(200);
  auto addLine = [&]() {
    if (words.empty()) {
      commands.push_back(this->PlainEchoCommand +
                         this->EscapeForShell(line.c_str(), false, this->PlainEchoEscaping));
    } else {
      commands.push_back("@$(PLON_COMMAND) -E plon_echo_color --switch=$(COLOR) " + options +
                         words + this->EscapeEchoOperand(line));
      // colorOptions belong to the first line alone; later lines of the same text must not repeat
      // them.
      options.clear();
    }
    line.clear();
  };
  for (char c : text) {
    if (c == '\r') {
      continue;
    }
    if (c == '\n') {
      addLine();
    } else {
      line += c;
    }
  }
  if (!line.empty()) {
    addLine();
  }
}

void plLocalUnixMakefileGenerator3::AppendCustomCommands(std::vector<std::string>& commands,
                                                         const std::vector<plCustomCommand>& ccs,
                                                         plTarget* target,
                                                         plLocalGenerator::RelativeRoot relative,
                                                         bool exec)
{
  for (plCustomCommand const& cc : ccs) {
    this->AppendCustomCommand(commands, cc, target, true, relative, nullptr, exec);
  }
}

void plLocalUnixMakefileGenerator3::AppendCustomCommand(std::vector<std::string>& commands,
                                                        const plCustomCommand& cc,
                                                        plTarget* target,
                                                        bool echo_comment,
                                                        plLocalGenerator::RelativeRoot relative,
                                                        std::ostream* content,
                                                        bool exec)
{
  if (echo_comment) {
    const char* comment = cc.GetComment();
    if (comment && *comment) {
      this->AppendEcho(commands, comment, EchoCustomRule);
    }
  }

  // Without a working directory the commands run in the start output directory, so paths may be
  // made relative to it. With one, such paths would point elsewhere, which is why workingDir is
  // tested again below.
  const char* workingDir = cc.GetWorkingDirectory();
  std::string dir = workingDir ? workingDir : this->Makefile->GetStartOutputDirectory();
  if (content) {
    *content << dir;
  }

  plCustomCommandGenerator ccg(cc, this->BuildConfiguration.c_str(), this->Makefile);
  std::vector<std::string> lines;
  for (unsigned int c = 0; c < ccg.GetNumberOfCommands(); ++c) {
    std::string cmd = ccg.GetCommand(c);
    if (cmd.empty()) {
      continue;
    }
    ReplaceAll(cmd, "/./", "/");
    // Noted before the conversion, which can shorten a full path to a bare name: "/b/tool" with
    // start output directory "/b" becomes "tool", then "./tool". A name that had no slash to begin
    // with is left to the search path.
    bool hadSlash = cmd.find('/') != std::string::npos;
    if (!workingDir) {
      cmd = this->Convert(cmd, ROOT_START_OUTPUT, FORMAT_UNCHANGED);
    }
    // A program in the current directory is not found through the search path.
    if (hadSlash && cmd.find('/') == std::string::npos) {
      cmd = "./" + cmd;
    }
    std::string launcher =
      this->MakeLauncher(cc, target, workingDir ? ROOT_NONE : ROOT_START_OUTPUT);
    // The shell escaping covers the program's path alone; the launcher stays outside it, and ccg
    // appends the arguments afterwards.
    cmd = launcher + this->Convert(cmd, ROOT_NONE, FORMAT_SHELL);
    ccg.AppendArguments(c, cmd);
    // The launcher is cut off, so that the recorded text does not depend on it.
    if (content) {
      *content << cmd.substr(launcher.size());
    }
    lines.push_back(cmd);
  }
  // The lines were gathered apart from `commands` so that the change of directory covers this
  // command and not the echo or whatever the caller had collected before.
  this->CreateCDCommand(lines, dir.c_str(), relative, exec);
  commands.insert(commands.end(), lines.begin(), lines.end());
}

std::string plLocalUnixMakefileGenerator3::MakeLauncher(const plCustomCommand& cc,
                                                        plTarget* target,
                                                        plLocalGenerator::RelativeRoot relative)
{
  const char* property = this->GetRuleLauncher(target, "RULE_LAUNCH_CUSTOM");
  if (!property || !*property) {
    return std::string();
  }
  RuleVariables vars;
  vars.BuildTarget = target;
  vars.RuleLauncher = "RULE_LAUNCH_CUSTOM";
  std::string output;
  if (!cc.GetOutputs().empty()) {
    output = this->Convert(cc.GetOutputs()[0], relative, FORMAT_SHELL);
  }
  // vars holds a bare pointer, so `output` must stay alive and unchanged until the variables are
  // expanded.
  vars.Output = output.c_str();
  std::string launcher;
  this->ExpandRuleVariables(launcher, vars);
  if (!launcher.empty()) {
    launcher += " ";
  }
  return launcher;
}

void plLocalUnixMakefileGenerator3::AppendCustomDepends(std::vector<std::string>& depends,
                                                        const std::vector<plCustomCommand>& ccs)
{
  for (plCustomCommand const& cc : ccs) {
    this->AppendCustomDepend(depends, cc);
  }
}

void plLocalUnixMakefileGenerator3::AppendCustomDepend(std::vector<std::string>& depends,
                                                       const plCustomCommand& cc)
{
  // A dependency for which GetRealDependency returns false is left out of the rule.
  for (std::string const& d : cc.GetDepends()) {
    std::string dep;
    if (this->GetRealDependency(d.c_str(), this->BuildConfiguration.c_str(), dep)) {
      depends.push_back(dep);
    }
  }
}

void plLocalUnixMakefileGenerator3::AppendRuleDepend(std::vector<std::string>& depends,
                                                     const char* ruleFileName)
{
  // The rule file is a dependency unless the definition is set to something other than an off
  // value; then a change to the rule file alone no longer reruns the rule.
  const char* skip = this->Makefile->GetDefinition("PLON_SKIP_RULE_DEPENDENCY");
  if (!skip || plSystemTools::IsOff(skip)) {
    depends.push_back(ruleFileName);
  }
}

void plLocalUnixMakefileGenerator3::AppendFlags(std::string& flags, const char* newFlags)
{
  // The call is qualified because a plain one would find this same method and recurse without end.
  this->plLocalGenerator::AppendFlags(flags, newFlags);
}

// Writes a script that removes the files, and adds the command that runs it. Without filename it
// is plon_clean.plon, which also includes the scripts per language; with "C" it is
// plon_clean_C.plon, the name included there. An empty file list gives neither script nor command.
void plLocalUnixMakefileGenerator3::AppendCleanCommand(std::vector<std::string>& commands,
                                                       const std::vector<std::string>& files,
                                                       plTarget& target,
                                                       const char* filename)
{
  if (files.empty()) {
    return;
  }
  std::string targetDir = this->GetTargetDirectory(target);
  std::string cleanfile = this->Makefile->GetStartOutputDirectory();
  cleanfile += "/" + targetDir + "/plon_clean";
  if (filename) {
    cleanfile += "_";
    cleanfile += filename;
  }
  cleanfile += ".plon";
  // The script is opened by its full path, whatever the current directory is. The paths inside it
  // and in the command are relative to the start output directory, so it has to be run from there.
  std::string cleanfilePath = this->Convert(cleanfile, ROOT_FULL, FORMAT_UNCHANGED);
  std::ofstream fout(cleanfilePath.c_str());
  if (!fout) {
    plSystemTools::Error("Could not create ", cleanfilePath.c_str());
  } else {
    plGeneratedFileStream::NoteReplaced(cleanfilePath);
  }
  fout << "FILE(REMOVE_RECURSE\n";
  for (std::string const& f : files) {
    fout << "  " << this->EscapeForPlon(this->Convert(f, ROOT_START_OUTPUT, FORMAT_UNCHANGED))
         << "\n";
  }
  fout << ")\n";
  commands.push_back("$(PLON_COMMAND) -P " +
                     this->Convert(cleanfile, ROOT_START_OUTPUT, FORMAT_SHELL));

  if (!filename) {
    std::set<std::string> languages;
    target.GetLanguages(languages);
    fout << "\n"
         << "# Per-language clean rules from dependency scanning.\n"
         << "FOREACH(lang";
    for (std::string const& lang : languages) {
      fout << " " << lang;
    }
    // The target's name is quoted for the script; ${lang} stays outside the escaping.
    std::string quotedDir = this->EscapeForPlon(targetDir + "/plon_clean_");
    // Drops the closing quote, so that ${lang} and the ending written below continue the same
    // quoted argument.
    quotedDir.pop_back();
    fout << ")\n"
         << "  INCLUDE(" << quotedDir << "${lang}.plon\" OPTIONAL)\n"
         << "ENDFOREACH(lang)\n";
  }
}

// Replaces dots and dashes in a make variable name: "my-lib.a" with "_OBJECTS" becomes
// "my__lib_a_OBJECTS". Names with neither are returned as they are and are not recorded.
std::string plLocalUnixMakefileGenerator3::CreateMakeVariable(const char* prefix,
                                                              const char* suffix)
{
  std::string name = prefix;
  name += suffix;
  if (name.find_first_of(".-") == std::string::npos) {
    return name;
  }
  // A repeated request must give the name chosen the first time. Without this lookup it would find
  // its own result taken and get a number, so that definition and use no longer matched.
  auto known = this->MakeVariableNames.find(name);
  if (known != this->MakeVariableNames.end()) {
    return known->second;
  }
  std::string result = name;
  ReplaceAll(result, ".", "_");
  ReplaceAll(result, "-", "__");
  // Different names can meet here: "a-b" and "a..b" both turn into "a__b". The later one gets a
  // number, starting at 0001, and the search stops after 1000 tries.
  for (int n = 0; this->ShortMakeVariableNames.count(result) && n < 1000;) {
    ++n;
    char number[16];
    snprintf(number, sizeof(number), "%04d", n);
    result = name + number;
  }
  this->ShortMakeVariableNames.insert(result);
  this->MakeVariableNames[name] = result;
  return result;
}

// Moves `count` commands from index `first` on into make variables and puts `joined` in front of
// them. For name "T" and an empty VERBOSE, $(T_$(VERBOSE)) reads T_, the joined line, while the
// line for command 0 reads the undefined T_0. With VERBOSE=1 the first reads the undefined T_1 and
// the other T_0_SHOWN. The range must lie within `commands`.
bool plLocalUnixMakefileGenerator3::WriteVerboseForms(std::ostream& os,
                                                      std::string const& name,
                                                      std::string const& joined,
                                                      std::vector<std::string>& commands,
                                                      size_t first,
                                                      size_t count)
{
  auto const begin = commands.begin() + static_cast<std::ptrdiff_t>(first);
  auto const hasHash = [](std::string const& line) { return line.find('#') != std::string::npos; };
  // A "#" would start a comment in a variable definition and cut the command short. The test comes
  // before the first write, so on false both stream and commands are unchanged and the caller can
  // write the commands as they are.
  if (hasHash(joined) || std::any_of(begin, begin + static_cast<std::ptrdiff_t>(count), hasHash)) {
    return false;
  }
  // make passes its job slots only to a line that names $(MAKE) itself or starts with "+";
  // read from a variable, the name no longer shows.
  auto reference = [](std::string const& form, std::string const& variable) {
    return (form.find("$(MAKE)") != std::string::npos ? "+$(" : "$(") + variable + ")";
  };
  // Computed names, unlike make functions, work in every common make; the names of the
  // other VERBOSE value are undefined, and a line that expands to nothing runs nothing.
  os << name << "_ = " << joined << "\n";
  for (size_t i = 0; i < count; ++i) {
    std::string& command = commands[first + i];
    std::string const shown = name + "_" + std::to_string(i);
    os << shown << "_SHOWN = " << command << "\n";
    command = reference(command, shown + "$(VERBOSE:%=_SHOWN)");
  }
  // `begin` is still valid, since the loop assigned to strings in place; the insertion may
  // invalidate it, so it has to come last.
  commands.insert(begin, reference(joined, name + "_$(VERBOSE)"));
  return true;
}

// ---- Object names and per-file targets ---------------------------------------------------

std::string plLocalUnixMakefileGenerator3::GetObjectFileName(plTarget& target,
                                                             const plSourceFile& source,
                                                             std::string* nameWithoutTargetDir,
                                                             bool* hasSourceExtension)
{
  // The message does not end the method; an object name is still made.
  if (source.GetProperty("MACOSX_PACKAGE_LOCATION")) {
    this->Makefile->IssueMessage(
      plon::INTERNAL_ERROR, "MACOSX_PACKAGE_LOCATION set on source file: " + source.GetFullPath());
  }
  std::string obj = this->GetTargetDirectory(target) + "/";
  std::string dirMax = this->Makefile->GetStartOutputDirectory();
  dirMax += "/" + obj;
  std::string objectName = this->GetObjectFileNameWithoutTarget(source, dirMax, hasSourceExtension);
  if (nameWithoutTargetDir) {
    *nameWithoutTargetDir = objectName;
  }
  return obj + objectName;
}

void plLocalUnixMakefileGenerator3::GetIndividualFileTargets(std::vector<std::string>& targets)
{
  for (auto const& object : this->LocalObjects) {
    targets.push_back(object.first);
    // Cuts just the last extension: "foo.c.o" gives "foo.c.i" and "foo.c.s". A name without a dot
    // is kept whole, as substr accepts npos as a length.
    std::string base = object.first.substr(0, object.first.rfind('.'));
    if (object.second.HasPreprocessRule) {
      targets.push_back(base + ".i");
    }
    if (object.second.HasAssembleRule) {
      targets.push_back(base + ".s");
    }
  }
}

void plLocalUnixMakefileGenerator3::GetTargetObjectFileDirectories(plTarget* target,
                                                                   std::vector<std::string>& dirs)
{
  std::string dir = this->Makefile->GetStartOutputDirectory();
  dir += "/";
  dir += this->GetTargetDirectory(*target);
  dirs.push_back(dir);
}

void plLocalUnixMakefileGenerator3::AddImplicitDepends(plTarget const& tgt,
                                                       const char* lang,
                                                       const char* obj,
                                                       const char* src)
{
  // Keyed by object, so adding the same object again for a language replaces its source.
  // WriteDependLanguageInfo writes these entries out for the scan.
  this->ImplicitDepends[tgt.GetName()][lang][obj] = src;
}

plLocalUnixMakefileGenerator3::ImplicitDependLanguageMap const&
plLocalUnixMakefileGenerator3::GetImplicitDepends(plTarget const& tgt)
{
  // The index operator creates an empty map for a target without entries, so the reference is
  // valid in that case too.
  return this->ImplicitDepends[tgt.GetName()];
}
