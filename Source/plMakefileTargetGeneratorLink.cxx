// plMakefileTargetGenerator: what the link rules of executables and libraries share: the object
// lists, response files and link scripts, the driver rule, the link dependencies, the progress
// count and the helpers of link flags.
#include "plMakefileTargetGenerator.h"

#include "hosys/SystemTools.h"
#include "plComputeLinkInformation.h"
#include "plGeneratedFileStream.h"
#include "plGlobalUnixMakefileGenerator3.h"
#include "plLocalUnixMakefileGenerator3.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plTarget.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

// Packs converted object names into strings of bounded length for response files and
// archive commands.  Lives inside one WriteObjectsStrings call.
class plMakefileTargetGeneratorObjectStrings
{
public:
  // Full strings are appended to the caller's vector by reference, so the vector must outlive this
  // object and keeps whatever it already held.
  plMakefileTargetGeneratorObjectStrings(std::vector<std::string>& strings,
                                         plLocalUnixMakefileGenerator3* lg,
                                         std::string::size_type limit)
    : Strings(strings)
    , LocalGenerator(lg)
    , LengthLimit(limit)
  {
  }

  // Adds one name, first closing the current string if the name would not fit. With a limit of 10,
  // "a.o" and "bb.o" share a string (3 + 1 + 4 = 8), and a following "cc.o" starts a new one
  // because 8 + 1 + 4 = 13. A name is not split, so one that is longer than the limit still goes
  // into a string whole.
  void Feed(std::string const& obj)
  {
    this->NextObject = this->LocalGenerator->Convert(
      obj, plLocalGenerator::ROOT_START_OUTPUT, plLocalGenerator::FORMAT_RESPONSE);
    // The blank counts even before the first name of a string.
    if (this->LengthLimit != std::string::npos &&
        this->CurrentString.length() + 1 + this->NextObject.length() > this->LengthLimit) {
      this->Strings.push_back(this->CurrentString);
      this->CurrentString.clear();
      // Without this reset the next string would begin with a blank.
      this->Space.clear();
    }
    this->CurrentString += this->Space;
    this->Space = " ";
    this->CurrentString += this->NextObject;
  }

  // Must be called once after the last Feed, or the names still held in CurrentString are lost. It
  // pushes even an empty string, so the vector has at least one entry when there are no objects.
  void Done() { this->Strings.push_back(this->CurrentString); }

private:
  std::vector<std::string>& Strings;
  plLocalUnixMakefileGenerator3* LocalGenerator;
  std::string::size_type LengthLimit;
  std::string CurrentString;
  std::string NextObject;
  // Empty until the current string has a name, then one blank, so that blanks stand only between
  // names.
  std::string Space;
};

// The blank-separated words of a flag string; a quoted part belongs to its word.
std::vector<std::string> plMakefileTargetGeneratorSplitFlags(std::string const& flags)
{
  // The words keep their quotes and backslashes as written, so they can be joined into a flag
  // string again without new quoting. For example, -O2 "-DX=a b" -w gives three words, the second
  // still with both quotes.
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (std::string::size_type i = 0; i < flags.size(); ++i) {
    char const c = flags[i];
    if (quote) {
      word += c;
      // Inside double quotes a backslash takes the next character with it, so \" does not end the
      // quoted part. Inside single quotes a backslash is an ordinary character, as in a POSIX
      // shell.
      if (c == '\\' && quote == '"' && i + 1 < flags.size()) {
        word += flags[++i];
      } else if (c == quote) {
        quote = 0;
      }
    } else if (c == ' ' || c == '\t') {
      if (inWord) {
        words.push_back(word);
        word.clear();
        inWord = false;
      }
    } else {
      inWord = true;
      word += c;
      if (c == '\\' && i + 1 < flags.size()) {
        word += flags[++i];
      } else if (c == '"' || c == '\'') {
        quote = c;
      }
    }
  }
  // The last word has no blank after it to close it. A word whose quote was left open also ends
  // here.
  if (inWord) {
    words.push_back(word);
  }
  return words;
}

} // namespace

// ---- Object lists, response files, link scripts ------------------------------------------

void plMakefileTargetGenerator::WriteObjectsVariable(std::string& variableName,
                                                     std::string& variableNameExternal)
{
  plLocalUnixMakefileGenerator3* lg = this->LocalGenerator;
  std::ostream& os = *this->BuildFileStream;
  variableName = lg->CreateMakeVariable(this->Target->GetName(), "_OBJECTS");
  os << "# Object files for target " << this->Target->GetName() << "\n" << variableName << " =";

  const char* lineContinue = this->Makefile->GetDefinition("PLON_MAKE_LINE_CONTINUE");
  if (!lineContinue) {
    lineContinue = "\\";
  }
  // Only whether the variable is defined counts, not its value: setting it to OFF still turns the
  // quoting off.
  bool const quoted = !this->Makefile->GetDefinition("PLON_NO_QUOTED_OBJECTS");
  auto objectText = [lg, quoted](std::string const& obj) {
    return EscapeForMakeText(
      quoted
        ? plLocalUnixMakefileGenerator3::ConvertToQuotedOutputPath(obj.c_str())
        : lg->Convert(obj, plLocalGenerator::ROOT_START_OUTPUT, plLocalGenerator::FORMAT_MAKEFILE));
  };

  for (std::string const& obj : this->Objects) {
    // The continuation goes before each name and not after it, so the last name ends the variable
    // and no dangling continuation swallows the next line. With no objects the variable is simply
    // empty.
    os << " " << lineContinue << "\n" << objectText(obj);
  }
  os << "\n";

  variableNameExternal = lg->CreateMakeVariable(this->Target->GetName(), "_EXTERNAL_OBJECTS");
  os << "\n"
     << "# External object files for target " << this->Target->GetName() << "\n"
     << variableNameExternal << " =";
  const char* objName = this->Makefile->GetSafeDefinition("PLON_OBJECT_NAME");
  for (std::string const& obj : this->ExternalObjects) {
    // The PLON_OBJECT_NAME text is put directly in front of each external object and is not passed
    // through the escaping of objectText. The target's own objects get no such prefix.
    os << " " << lineContinue << "\n" << objName << objectText(obj);
  }
  os << "\n"
     << "\n";
}

void plMakefileTargetGenerator::WriteObjectsStrings(std::vector<std::string>& objStrings,
                                                    std::string::size_type limit)
{
  // One helper takes both lists, so external objects follow the target's own ones and may share a
  // string with the last of them.
  plMakefileTargetGeneratorObjectStrings helper(objStrings, this->LocalGenerator, limit);
  for (std::string const& obj : this->Objects) {
    helper.Feed(obj);
  }
  for (std::string const& obj : this->ExternalObjects) {
    helper.Feed(obj);
  }
  helper.Done();
}

void plMakefileTargetGenerator::WriteObjectsString(std::string& buildObjs)
{
  std::vector<std::string> objStrings;
  this->WriteObjectsStrings(objStrings);
  // Index 0 exists even for a target without objects, because Done pushes its string
  // unconditionally.
  buildObjs = objStrings[0];
}

// Chooses how the link line names its objects: a response file comes before a link script, and a
// plain make rule is the last choice. The response file branch appends to buildObjs while the
// others assign it, so callers should pass an empty string.
void plMakefileTargetGenerator::CreateObjectLists(bool useLinkScript,
                                                  bool useArchiveRules,
                                                  bool useResponseFile,
                                                  std::string& buildObjs,
                                                  std::vector<std::string>& makefileDepends)
{
  std::string variableName;
  std::string variableNameExternal;
  // The two make variables are written in all three cases, though only the last branch refers to
  // them in buildObjs.
  this->WriteObjectsVariable(variableName, variableNameExternal);

  if (useResponseFile) {
    std::vector<std::string> objStrings;
    this->WriteObjectsStrings(objStrings, 131000);

    const char* linkLanguage = this->Target->GetLinkerLanguage(this->ConfigName);
    // For the linker language C this reads PLON_C_RESPONSE_FILE_LINK_FLAG. If the variable is not
    // defined, "@" is put before each file name.
    std::string responseFlagVar = "PLON_";
    responseFlagVar += linkLanguage ? linkLanguage : "";
    responseFlagVar += "_RESPONSE_FILE_LINK_FLAG";
    const char* responseFlag = this->Makefile->GetDefinition(responseFlagVar);
    if (!responseFlag) {
      responseFlag = "@";
    }

    const char* sep = "";
    for (unsigned int i = 0; i < objStrings.size(); ++i) {
      // The longest name fits: 7 letters, at most 10 digits for a 32-bit number, 4 characters of
      // suffix and the final null make 22 bytes.
      char rsp[32];
      snprintf(rsp, sizeof(rsp), "objects%u.rsp", i + 1);
      std::string const objects_rsp = this->CreateResponseFile(rsp, objStrings[i], makefileDepends);
      // Two strings give objects1.rsp and objects2.rsp, and buildObjs becomes the flag and first
      // path, a blank, then the flag and second path.
      buildObjs += sep;
      buildObjs += responseFlag;
      buildObjs += this->LocalGenerator->Convert(
        objects_rsp, plLocalGenerator::ROOT_NONE, plLocalGenerator::FORMAT_SHELL);
      sep = " ";
    }
  } else if (useLinkScript) {
    // With archive rules buildObjs is left as the caller passed it, so that caller has to get the
    // object names by other means, such as WriteObjectsStrings.
    if (!useArchiveRules) {
      this->WriteObjectsString(buildObjs);
    }
  } else {
    // These are make references and not names: make expands them when it runs the rule, which
    // keeps the written command short.
    buildObjs = "$(" + variableName + ") $(" + variableNameExternal + ")";
  }
}

std::string plMakefileTargetGenerator::CreateResponseFile(const char* name,
                                                          std::string const& options,
                                                          std::vector<std::string>& makefileDepends)
{
  // The full path is used to write the file and as the dependency, while the returned path is
  // built from TargetBuildDirectory and is meant for the command line.
  std::string const responseFileNameFull = this->TargetBuildDirectoryFull + "/" + name;
  {
    // The inner block ends the life of the stream, so the file is finished before its path is
    // handed on.
    plGeneratedFileStream responseStream(responseFileNameFull.c_str());
    responseStream.SetCopyIfDifferent(true);
    responseStream << options << "\n";
  }
  makefileDepends.push_back(responseFileNameFull);
  return this->TargetBuildDirectory + "/" + name;
}

void plMakefileTargetGenerator::CreateLinkScript(const char* name,
                                                 std::vector<std::string> const& linkCommands,
                                                 std::vector<std::string>& makefileCommands,
                                                 std::vector<std::string>& makefileDepends)
{
  // Writes the link commands to a file and adds a single command that runs it. The rule therefore
  // depends on the script as well, and a changed script leads to a new link.
  std::string const linkScriptName = this->TargetBuildDirectoryFull + "/" + name;
  {
    plGeneratedFileStream linkScriptStream(linkScriptName.c_str());
    linkScriptStream.SetCopyIfDifferent(true);
    for (std::string const& cmd : linkCommands) {
      // The shell's no-op ":" would only be noise for the script runner.
      if (!cmd.empty() && cmd[0] != ':') {
        linkScriptStream << cmd << "\n";
      }
    }
  }

  std::string linkScriptCommand = "$(PLON_COMMAND) -E plon_link_script ";
  linkScriptCommand += this->LocalGenerator->Convert(
    linkScriptName, plLocalGenerator::ROOT_START_OUTPUT, plLocalGenerator::FORMAT_SHELL);
  // $(VERBOSE) is left for make to expand, so the verbosity is chosen at build time and not when
  // the script is written.
  linkScriptCommand += " --verbose=$(VERBOSE)";
  makefileCommands.push_back(linkScriptCommand);
  makefileDepends.push_back(linkScriptName);
}

// ---- The link rules of executables and libraries ------------------------------------------

void plMakefileTargetGenerator::AppendLinkCommands(std::vector<std::string>& commands,
                                                   std::vector<std::string> lines,
                                                   std::vector<std::string> const& linkCommands,
                                                   bool useLinkScript,
                                                   bool relink,
                                                   std::vector<std::string>& makefileDepends)
{
  // The lines passed in run before the link commands in both cases. With a script, only the one
  // command that starts it is added after them.
  if (!useLinkScript) {
    lines.insert(lines.end(), linkCommands.begin(), linkCommands.end());
  } else {
    // Relinking has its own script name, so the normal and the relink rule of a target can both
    // exist without overwriting each other's commands.
    this->CreateLinkScript(
      relink ? "relink.txt" : "link.txt", linkCommands, lines, makefileDepends);
  }
  this->AppendAfterMessage(commands, std::move(lines));
}

void plMakefileTargetGenerator::AppendInBuildDirectory(std::vector<std::string>& commands,
                                                       std::vector<std::string> lines)
{
  // Works on its own copy of the lines, since CreateCDCommand edits them in place, and leaves the
  // commands already in the rule as they are.
  this->LocalGenerator->CreateCDCommand(
    lines, this->Makefile->GetStartOutputDirectory(), plLocalGenerator::ROOT_HOME_OUTPUT);
  commands.insert(commands.end(), lines.begin(), lines.end());
}

std::string plMakefileTargetGenerator::PrepareLinkOutputDirectory(std::string const& dir,
                                                                  bool relink,
                                                                  bool hasImportLibrary,
                                                                  std::string& importDir)
{
  std::string outpath = dir;
  // A relinked file goes to a directory of its own, so it does not replace the one already built
  // in dir.
  if (relink) {
    outpath = this->Makefile->GetStartOutputDirectory();
    outpath += "/PlonFiles/PlonRelink.dir";
  }
  plsys::SystemTools::MakeDirectory(outpath.c_str());
  // The slash is added after the directory is made. SetLinkOutputPaths joins directory and name
  // with nothing between, so both returned directories need it.
  outpath += "/";
  // Stays empty when there is no import library. With an empty Import.Name the full import path is
  // then empty too, not a bare directory.
  importDir.clear();
  if (hasImportLibrary) {
    if (relink) {
      // A relinked import library goes next to the relinked file, into the directory created
      // above.
      importDir = outpath;
    } else {
      importDir = this->Target->GetDirectory(this->ConfigName, true);
      plsys::SystemTools::MakeDirectory(importDir.c_str());
      importDir += "/";
    }
  }
  return outpath;
}

void plMakefileTargetGenerator::SetLinkOutputPaths(LinkOutputs& outputs,
                                                   std::string const& outpath,
                                                   std::string const& importDir)
{
  // Each Name must be filled in before this call. An outpath of "/b/" and the name "app" give
  // "/b/app"; a missing final slash would give "/bapp".
  outputs.Target.Full = outpath + outputs.Target.Name;
  outputs.SO.Full = outpath + outputs.SO.Name;
  outputs.Real.Full = outpath + outputs.Real.Name;
  outputs.Import.Full = importDir + outputs.Import.Name;
  outputs.PDB.Full = outpath + outputs.PDB.Name;
  this->ConvertLinkOutputPaths(outputs, &LinkOutput::Shell);
}

void plMakefileTargetGenerator::SetLinkCommandPaths(LinkOutputs& outputs)
{
  // Uses the Full paths again, so SetLinkOutputPaths must have run on the same outputs first. It
  // fills Link and leaves Shell untouched.
  this->ConvertLinkOutputPaths(outputs, &LinkOutput::Link);
}

void plMakefileTargetGenerator::ConvertLinkOutputPaths(LinkOutputs& outputs,
                                                       std::string LinkOutput::*path)
{
  plLocalUnixMakefileGenerator3* lg = this->LocalGenerator;
  // The pointer to member picks the field to fill, so both callers share one set of roots and
  // their two forms cannot drift apart.
  auto convert = [lg, path](LinkOutput& output, plLocalGenerator::RelativeRoot root) {
    output.*path = lg->Convert(output.Full, root, plLocalGenerator::FORMAT_SHELL);
  };
  convert(outputs.Target, plLocalGenerator::ROOT_START_OUTPUT);
  convert(outputs.SO, plLocalGenerator::ROOT_START_OUTPUT);
  convert(outputs.Real, plLocalGenerator::ROOT_START_OUTPUT);
  convert(outputs.Import, plLocalGenerator::ROOT_START_OUTPUT);
  // The PDB path is the only one converted with ROOT_NONE; the other four are taken relative to
  // the start output directory.
  convert(outputs.PDB, plLocalGenerator::ROOT_NONE);
}

std::vector<std::string> plMakefileTargetGenerator::CollectLinkCleanFiles(
  LinkOutputs const& outputs)
{
  plLocalUnixMakefileGenerator3* lg = this->LocalGenerator;
  auto cleanName = [lg](LinkOutput const& output) {
    return lg->Convert(output.Full, plLocalGenerator::ROOT_START_OUTPUT);
  };
  std::vector<std::string> cleanFiles;
  cleanFiles.push_back(cleanName(outputs.Target));
  // Names that coincide are listed once. libx.so, libx.so.1 and libx.so.1.2 give three entries; if
  // the SO and real names are equal there are two, and if all three are equal, one.
  if (outputs.Real.Name != outputs.Target.Name) {
    cleanFiles.push_back(cleanName(outputs.Real));
  }
  if (outputs.SO.Name != outputs.Target.Name && outputs.SO.Name != outputs.Real.Name) {
    cleanFiles.push_back(cleanName(outputs.SO));
  }
  if (!outputs.Import.Name.empty()) {
    cleanFiles.push_back(cleanName(outputs.Import));
  }
  // The PDB goes to the target's own clean list and is absent from the returned one, so a caller
  // that removes the returned files before linking does not remove the PDB. Each call adds it
  // again.
  this->CleanFiles.push_back(cleanName(outputs.PDB));
  return cleanFiles;
}

std::string plMakefileTargetGenerator::GetLinkObjectDirectory()
{
  // For a target named app this is PlonFiles/app.dir, converted for use in a shell command.
  return this->LocalGenerator->Convert("PlonFiles/" + std::string(this->Target->GetName()) + ".dir",
                                       plLocalGenerator::ROOT_START_OUTPUT,
                                       plLocalGenerator::FORMAT_SHELL);
}

const char* plMakefileTargetGenerator::GetRequiredLinkerLanguage()
{
  const char* linkLanguage = this->Target->GetLinkerLanguage(this->ConfigName);
  if (!linkLanguage) {
    // The caller still gets null after the error is reported, so it must test the result before
    // building variable names from it.
    plSystemTools::Error(
      "Cannot determine link language for target \"", this->Target->GetName(), "\".");
  }
  return linkLanguage;
}

// ---- Driver rule, link dependencies, progress ----------------------------------------------

void plMakefileTargetGenerator::WriteTargetDriverRule(const char* mainOutput, bool relink)
{
  plLocalUnixMakefileGenerator3* lg = this->LocalGenerator;
  // The rule is named build or preinstall inside the target's directory. It has no commands of its
  // own and serves to pull in its dependencies.
  std::string dir = lg->GetRelativeTargetDirectory(*this->Target);
  dir += relink ? "/preinstall" : "/build";
  std::string const buildTargetRuleName = lg->Convert(dir, plLocalGenerator::ROOT_HOME_OUTPUT);

  std::vector<std::string> depends;
  // mainOutput may be null; the rule then depends only on what is added below.
  if (mainOutput) {
    depends.push_back(mainOutput);
  }

  const char* comment = nullptr;
  if (relink) {
    comment = "Rule to relink during preinstall.";
  } else {
    comment = "Rule to build all files generated by this target.";
    // Custom command outputs and extra files belong to the build rule only. A relink depends on
    // the main output alone.
    if (this->CustomCommandDriver == OnBuild) {
      this->DriveCustomCommands(depends);
    }
    depends.insert(depends.end(), this->ExtraFiles.begin(), this->ExtraFiles.end());
  }

  std::vector<std::string> const no_commands;
  lg->WriteMakeRule(
    *this->BuildFileStream, comment, buildTargetRuleName, depends, no_commands, true);
}

void plMakefileTargetGenerator::AppendTargetDepends(std::vector<std::string>& depends)
{
  // An archive does not link, so it waits for nothing.
  if (this->Target->GetType() == plTarget::STATIC_LIBRARY) {
    return;
  }
  // Without link information for this configuration nothing is added, and the caller's list stays
  // as it was.
  if (plComputeLinkInformation* cli = this->Target->GetLinkInformation(this->ConfigName)) {
    std::vector<std::string> const& deps = cli->GetDepends();
    depends.insert(depends.end(), deps.begin(), deps.end());
  }
}

void plMakefileTargetGenerator::AppendLinkDepends(std::vector<std::string>& depends)
{
  plLocalUnixMakefileGenerator3* lg = this->LocalGenerator;
  for (std::string const& obj : this->Objects) {
    // The target's own objects get the home-relative prefix here, while the external objects below
    // are added exactly as they are stored.
    depends.push_back(lg->GetHomeRelativeOutputPath() + obj);
  }
  this->AppendTargetDepends(depends);
  lg->AppendRuleDepend(depends, this->BuildFileNameFull.c_str());
  if (!this->ModuleDefinitionFile.empty()) {
    depends.push_back(this->ModuleDefinitionFile);
  }
  depends.insert(depends.end(), this->ExternalObjects.begin(), this->ExternalObjects.end());
  if (const char* linkDepends = this->Target->GetProperty("LINK_DEPENDS")) {
    // LINK_DEPENDS holds a list, and each of its items becomes a dependency of its own.
    plSystemTools::ExpandListArgument(linkDepends, depends);
  }
}

void plMakefileTargetGenerator::AppendProgress(std::vector<std::string>& commands)
{
  // The step is counted even when messages are off, and before ProgressMark reads the counter. If
  // it was 4, this step reports $(PLON_PROGRESS_5).
  this->NumberOfProgressActions++;
  if (this->NoRuleMessages) {
    return;
  }
  commands.push_back("$(PLON_COMMAND) -E plon_progress_report " +
                     this->LocalGenerator->MakeProgressDirectory() + " " + this->ProgressMark());
}

void plMakefileTargetGenerator::AppendProgressEcho(std::vector<std::string>& commands,
                                                   std::string const& text,
                                                   plLocalUnixMakefileGenerator3::EchoColor color)
{
  // Without a colored echo, progress and text are two commands. AppendProgress does the counting
  // on this path, so the counter still goes up by exactly one per call.
  if (this->NoRuleMessages || !this->LocalGenerator->EchoesInColor(color)) {
    this->AppendProgress(commands);
    if (!this->NoRuleMessages) {
      this->LocalGenerator->AppendEcho(commands, text, color);
    }
    return;
  }
  this->NumberOfProgressActions++;
  // Here the echo command also carries the progress options, which saves starting a second program
  // for the report.
  this->LocalGenerator->AppendEcho(
    commands,
    text,
    color,
    "--progress-dir=" + this->LocalGenerator->MakeProgressDirectory() +
      " --progress-num=" + this->ProgressMark() + " ");
}

std::string plMakefileTargetGenerator::ProgressMark() const
{
  return "$(PLON_PROGRESS_" + std::to_string(this->NumberOfProgressActions) + ")";
}

namespace {

// Whether the shell would run the command as one program with its arguments: then a program
// started by make can run it just as well.  Shell operators, redirections and a leading
// variable assignment need the shell.
bool IsOneProgram(std::string const& command)
{
  // A leading @, - or + is a prefix that make itself interprets, so a program started in place of
  // the shell would take it as part of the name.
  if (command.empty() || std::strchr("@-+", command[0]) != nullptr ||
      command.find_first_of(";&|<>`\n") != std::string::npos) {
    return false;
  }
  // Only the first word is searched for "=": X=1 tool needs the shell, but tool -DX=1 does not.
  // With no blank in the command, the whole of it is the first word.
  size_t const wordEnd = command.find(' ');
  return command.substr(0, wordEnd).find('=') == std::string::npos;
}

} // namespace

// Adds the lines after the message and, where possible, also offers a launcher form in which the
// echo program prints the message and then runs the lines itself. If the first line needs the
// shell, or the commands so far are not just one echo, only the plain form is added.
void plMakefileTargetGenerator::AppendAfterMessage(std::vector<std::string>& commands,
                                                   std::vector<std::string> lines)
{
  static std::string const echo = "@$(PLON_COMMAND) -E plon_echo_color ";
  std::string launcher;
  if (!lines.empty() && IsOneProgram(lines[0])) {
    if (commands.empty()) {
      // With no message yet, a bare echo command is used just to start the lines.
      launcher = echo;
    } else if (commands.size() == 1 && commands[0].compare(0, echo.size(), echo) == 0) {
      launcher = commands[0] + " ";
    }
  }
  // The launcher runs the first line and the one-program lines right after it.
  size_t joined = 0;
  if (!launcher.empty()) {
    // The launcher takes the lines as they are now, before AppendInBuildDirectory changes them and
    // takes them over; --exec-in gives it the directory instead.
    launcher += "--exec-in=" +
      this->LocalGenerator->ConvertToOutputForExisting(this->Makefile->GetStartOutputDirectory(),
                                                       plLocalGenerator::ROOT_HOME_OUTPUT) +
      " " + lines[0];
    // Stops at the first line that needs the shell, since later lines must not run ahead of it. Of
    // A, B, "x && y" and C only A and B are joined, so joined is 2 and C stays a separate command.
    for (joined = 1; joined < lines.size() && IsOneProgram(lines[joined]); ++joined) {
      launcher += " \\; " + lines[joined];
    }
  }
  // The message and the lines, which the launcher replaces.
  size_t const replaced = commands.size() + joined;
  this->AppendInBuildDirectory(commands, std::move(lines));
  if (!launcher.empty() &&
      plLocalUnixMakefileGenerator3::WriteVerboseForms(
        *this->BuildFileStream,
        "PLON_RULE_" + std::to_string(this->NumberOfSharedStarts + 1),
        launcher,
        commands,
        0,
        replaced)) {
    // The number is used up only if the forms were written; otherwise the next rule tries the same
    // PLON_RULE_ name again.
    ++this->NumberOfSharedStarts;
  }
}

// ---- Flag helpers ---------------------------------------------------------------------------

void plMakefileTargetGenerator::RemoveForbiddenFlags(const char* flagVar,
                                                     const char* linkLang,
                                                     std::string& linkFlags)
{
  // Language and flagVar are appended to form the variable's name, so neither may be null.
  std::string var = "PLON_";
  var += linkLang;
  var += flagVar;
  std::vector<std::string> forbidden;
  plSystemTools::ExpandListArgument(this->Makefile->GetSafeDefinition(var), forbidden);
  if (forbidden.empty()) {
    return;
  }
  // Whole flags only: a forbidden -w must not eat the start of -Wall.
  std::set<std::string> forbiddenWords;
  // An item may hold several flags; each word of it is then forbidden by itself, not just the
  // whole sequence.
  for (std::string const& item : forbidden) {
    for (std::string const& w : plMakefileTargetGeneratorSplitFlags(item)) {
      forbiddenWords.insert(w);
    }
  }
  std::string kept;
  bool removed = false;
  // Words are compared as written, quotes included, so a quoted "-w" does not match a forbidden
  // -w.
  for (std::string const& w : plMakefileTargetGeneratorSplitFlags(linkFlags)) {
    if (forbiddenWords.count(w) == 0) {
      this->LocalGenerator->AppendFlags(kept, w.c_str());
    } else {
      removed = true;
    }
  }
  // If nothing matched, the caller's string keeps its exact spacing instead of being rebuilt.
  if (removed) {
    linkFlags = kept;
  }
}

std::string plMakefileTargetGenerator::GetFrameworkFlags()
{
  if (!this->Makefile->IsOn("APPLE")) {
    return std::string();
  }
  // Starts with the directories that hold frameworks already found among the include directories:
  // /L/Foo.framework gives /L. The loop below then adds no -F for them.
  std::set<std::string> emitted;
  std::vector<std::string> includes;
  this->LocalGenerator->GetIncludeDirectories(includes, "C");
  for (std::string const& inc : includes) {
    if (this->Target->NameResolvesToFramework(inc)) {
      std::string const frameworkDir = inc + "/../";
      emitted.insert(plsys::SystemTools::CollapseFullPath(frameworkDir.c_str()));
    }
  }
  std::string flags;
  for (std::string const& dir : this->Target->GetFrameworks()) {
    // The insert fails both for those directories and for repeats in the framework list, so a
    // directory gets at most one -F from here.
    if (emitted.insert(dir).second) {
      flags += "-F";
      flags += this->LocalGenerator->Convert(
        dir, plLocalGenerator::ROOT_START_OUTPUT, plLocalGenerator::FORMAT_SHELL, true);
      flags += " ";
    }
  }
  return flags;
}

const char* plMakefileTargetGenerator::GetFortranModuleDirectory()
{
  // A separate flag remembers that the work is done, because an empty directory is also a valid
  // result and would otherwise be worked out on each call.
  if (!this->FortranModuleDirectoryComputed) {
    this->FortranModuleDirectoryComputed = true;
    const char* target_mod_dir = this->Target->GetProperty("Fortran_MODULE_DIRECTORY");
    const char* moddir_flag = this->Makefile->GetDefinition("PLON_Fortran_MODDIR_FLAG");
    // Both the property and the compiler's flag are needed: without a flag the directory could not
    // be passed on, so none is created.
    if (target_mod_dir && moddir_flag) {
      if (plsys::SystemTools::FileIsFullPath(target_mod_dir)) {
        this->FortranModuleDirectory = target_mod_dir;
      } else {
        // A relative property is taken from the start output directory, so mods becomes mods
        // inside it.
        this->FortranModuleDirectory = this->Makefile->GetStartOutputDirectory();
        this->FortranModuleDirectory += "/";
        this->FortranModuleDirectory += target_mod_dir;
      }
      plsys::SystemTools::MakeDirectory(this->FortranModuleDirectory.c_str());
    }
  }
  // The pointer refers to the member string, so it is good only as long as this generator lives
  // and the member is not changed. Null means no directory was set.
  return this->FortranModuleDirectory.empty() ? nullptr : this->FortranModuleDirectory.c_str();
}

void plMakefileTargetGenerator::AddFortranFlags(std::string& flags)
{
  plLocalUnixMakefileGenerator3* lg = this->LocalGenerator;
  lg->AppendFlags(flags, this->Makefile->GetDefinition("PLON_Fortran_MODOUT_FLAG"));

  const char* mod_dir = this->GetFortranModuleDirectory();
  if (!mod_dir) {
    mod_dir = this->Makefile->GetDefinition("PLON_Fortran_MODDIR_DEFAULT");
  }
  if (mod_dir) {
    // Needed only once there is a directory. One from the target implies that the flag is defined,
    // so it can be missing only with the default directory. Flag and path are joined without a
    // blank: -J and mods give -Jmods.
    std::string modflag = this->Makefile->GetRequiredDefinition("PLON_Fortran_MODDIR_FLAG");
    modflag +=
      lg->Convert(mod_dir, plLocalGenerator::ROOT_START_OUTPUT, plLocalGenerator::FORMAT_SHELL);
    lg->AppendFlags(flags, modflag.c_str());
  }

  if (const char* modpath_flag = this->Makefile->GetDefinition("PLON_Fortran_MODPATH_FLAG")) {
    std::vector<std::string> includes;
    lg->GetIncludeDirectories(includes, "C");
    for (std::string const& inc : includes) {
      // The flag is repeated for each include directory, as each gets its own copy with the path
      // attached.
      std::string flg = modpath_flag;
      flg += lg->Convert(inc, plLocalGenerator::ROOT_NONE, plLocalGenerator::FORMAT_SHELL);
      lg->AppendFlags(flags, flg.c_str());
    }
  }
}

void plMakefileTargetGenerator::AddModuleDefinitionFlag(std::string& flags)
{
  if (this->ModuleDefinitionFile.empty()) {
    return;
  }
  // On a platform without such a flag the definition file is left out of the command line, though
  // AppendLinkDepends still lists it as a dependency.
  const char* defFileFlag = this->Makefile->GetDefinition("PLON_LINK_DEF_FILE_FLAG");
  if (!defFileFlag) {
    return;
  }
  std::string flag = defFileFlag;
  flag += this->LocalGenerator->ConvertToLinkReference(this->ModuleDefinitionFile);
  this->LocalGenerator->AppendFlags(flags, flag.c_str());
}

void plMakefileTargetGenerator::AppendTargetPropertyFlags(std::string& flags,
                                                          std::string const& property)
{
  // For the property LINK_FLAGS and the configuration Debug this is LINK_FLAGS_DEBUG. The general
  // flags go first, so with tools where the last flag wins, the ones for the configuration take
  // effect.
  std::string const configProperty =
    property + "_" + plsys::SystemTools::UpperCase(this->ConfigName);
  this->LocalGenerator->AppendFlags(flags, this->Target->GetProperty(property.c_str()));
  this->LocalGenerator->AppendFlags(flags, this->Target->GetProperty(configProperty.c_str()));
}
