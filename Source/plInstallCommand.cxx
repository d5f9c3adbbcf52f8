// The install command: the dispatch on the first word and the SCRIPT/CODE, FILES/PROGRAMS,
// EXPORT and DIRECTORY forms; install(TARGETS) is in plInstallCommandTargets.cxx.
#include "plInstallCommand.h"

#include "hosys/Glob.h"
#include "hosys/SystemTools.h"
#include "plGlobalGenerator.h"
#include "plInstallCommandArguments.h"
#include "plInstallDirectoryGenerator.h"
#include "plInstallExportGenerator.h"
#include "plInstallFilesGenerator.h"
#include "plInstallScriptGenerator.h"
#include "plInstallTargetGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plPolicies.h"
#include "plon.h"

#include <cstring>

// The caller gets a raw pointer from new and has to hand it on, as the other forms do with
// Makefile->AddInstallGenerator. All settings come from args, so args must hold its final values
// before the call.
plInstallTargetGenerator* CreateInstallTargetGenerator(plTarget& target,
                                                       plInstallCommandArguments const& args,
                                                       bool importLibrary,
                                                       bool forceOptional)
{
  // OPTIONAL is on if either the parsed options or the caller ask for it; forceOptional can add
  // the setting but cannot take it away.
  return new plInstallTargetGenerator(target,
                                      args.GetDestination().c_str(),
                                      importLibrary,
                                      args.GetPermissions().c_str(),
                                      args.GetConfigurations(),
                                      args.GetComponent().c_str(),
                                      args.GetOptional() || forceOptional);
}

// HandleFilesMode calls this with absolute paths, after Finalize has succeeded and the destination
// is known to be non-empty. The programs flag is the only difference between the FILES and
// PROGRAMS forms here.
plInstallFilesGenerator* CreateInstallFilesGenerator(std::vector<std::string> const& files,
                                                     plInstallCommandArguments const& args,
                                                     bool programs)
{
  return new plInstallFilesGenerator(files,
                                     args.GetDestination().c_str(),
                                     programs,
                                     args.GetPermissions().c_str(),
                                     args.GetConfigurations(),
                                     args.GetComponent().c_str(),
                                     args.GetRename().c_str(),
                                     args.GetOptional());
}

// Returns null when the makefile has no local generator, so each caller tests the result before
// using it.
plGlobalGenerator* plInstallCommand::GetGlobalGenerator() const
{
  plLocalGenerator* lg = this->Makefile->GetLocalGenerator();
  return lg ? lg->GetGlobalGenerator() : nullptr;
}

bool plInstallCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  // A call without arguments succeeds and does nothing, not even turning on the install target.
  // The test also makes reading args[0] below valid.
  if (args.empty()) {
    return true;
  }
  // Done before the dispatch, so the install target is turned on even by a form that then adds no
  // rule, such as FILES with an empty list.
  if (plGlobalGenerator* gg = this->GetGlobalGenerator()) {
    gg->EnableInstallTarget();
  }
  // Mode words are compared exactly, so lower-case spellings end in the unknown mode error. The
  // handlers get the whole argument list, with the mode word still at index 0.
  std::string const& mode = args[0];
  if (mode == "SCRIPT" || mode == "CODE") {
    return this->HandleScriptMode(args);
  }
  if (mode == "TARGETS") {
    return this->HandleTargetsMode(args);
  }
  if (mode == "FILES" || mode == "PROGRAMS") {
    return this->HandleFilesMode(args);
  }
  if (mode == "DIRECTORY") {
    return this->HandleDirectoryMode(args);
  }
  if (mode == "EXPORT") {
    return this->HandleExportMode(args);
  }
  this->SetError(("called with unknown mode " + mode).c_str());
  return false;
}

// Meant for use right after ia.Finalize() has returned false, when the rejected word can be read
// from ia. It returns false so that a handler can report the error and leave in one statement.
bool plInstallCommand::PermissionError(const char* mode, plInstallCommandArguments const& ia)
{
  std::string e = mode;
  e += " given invalid permission \"" + ia.GetBadPermission() + "\".";
  this->SetError(e.c_str());
  return false;
}

// Works in two passes: the first finds the component, the second makes one generator for each
// script or code value in argument order. With SCRIPT a.plon CODE "x" COMPONENT dev, both rules
// belong to dev although the component is named last.
bool plInstallCommand::HandleScriptMode(std::vector<std::string> const& args)
{
  std::string component = "Unspecified";
  int componentCount = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // The bound check leaves a COMPONENT that is the last word without effect, so the default name
    // stays. The inner ++i steps over the value, so a component that is itself named COMPONENT is
    // counted once.
    if (args[i] == "COMPONENT" && i + 1 < args.size()) {
      ++componentCount;
      component = args[++i];
    }
  }
  // One name is shared by all the rules of the call, so a second COMPONENT would leave it unclear
  // which rules it covers.
  if (componentCount > 1) {
    this->SetError("given more than one COMPONENT for the SCRIPT or CODE signature of the "
                   "INSTALL command. Use multiple INSTALL commands with one COMPONENT each.");
    return false;
  }

  // At most one of these flags is set at a time; it says what the next plain word is. The value
  // clears it again, so each keyword takes exactly one value.
  bool doingScript = false;
  bool doingCode = false;
  // Starts at index 0 because the mode word is itself the first SCRIPT or CODE keyword.
  for (std::string const& arg : args) {
    if (arg == "SCRIPT") {
      doingScript = true;
      doingCode = false;
    } else if (arg == "CODE") {
      doingScript = false;
      // Clearing both flags lets the component name that follows match no branch; it was already
      // read in the first pass.
      doingCode = true;
    } else if (arg == "COMPONENT") {
      doingScript = false;
      doingCode = false;
    } else if (doingScript) {
      doingScript = false;
      std::string script = arg;
      if (!plsys::SystemTools::FileIsFullPath(script.c_str())) {
        script = std::string(this->Makefile->GetStartDirectory()) + "/" + arg;
      }
      // Only an existing directory is refused. A script that does not exist yet is accepted, so it
      // may be produced later, before the install runs.
      if (plsys::SystemTools::FileIsDirectory(script.c_str())) {
        this->SetError("given a directory as value of SCRIPT argument.");
        return false;
      }
      // The second argument tells the two kinds of rule apart: false for a script file path, true
      // for literal code.
      this->Makefile->AddInstallGenerator(
        new plInstallScriptGenerator(script.c_str(), false, component.c_str()));
    } else if (doingCode) {
      doingCode = false;
      this->Makefile->AddInstallGenerator(
        new plInstallScriptGenerator(arg.c_str(), true, component.c_str()));
    }
  }
  // The flag can still be set here only if SCRIPT was the very last word, since any other word
  // after it clears the flag. The CODE test below works the same way.
  if (doingScript) {
    this->SetError("given no value for SCRIPT argument.");
    return false;
  }
  if (doingCode) {
    this->SetError("given no value for CODE argument.");
    return false;
  }
  if (plGlobalGenerator* gg = this->GetGlobalGenerator()) {
    gg->AddInstallComponent(component.c_str());
  }
  return true;
}

// Parses the options with the shared argument helper and then checks in a fixed order: unknown
// words, empty list, RENAME, paths, permissions, destination. The generator is created only after
// all of them pass, so a failed call adds no rule.
bool plInstallCommand::HandleFilesMode(std::vector<std::string> const& args)
{
  std::string const& mode = args[0];
  bool programs = mode == "PROGRAMS";
  plInstallCommandArguments ia;
  // The mode word is the keyword of the file list, which lets one grammar serve both FILES and
  // PROGRAMS. The list is placed first and the shared options after it, and this has to be set up
  // before Parse.
  plCAStringVector files(&ia.KeywordParser, mode.c_str());
  files.Follows(nullptr);
  ia.KeywordGroup.Follows(&files);
  std::vector<std::string> unknown;
  ia.Parse(&args, &unknown);

  if (!unknown.empty()) {
    this->SetError((mode + " given unknown argument \"" + unknown[0] + "\".").c_str());
    return false;
  }
  std::vector<std::string> const& names = files.GetValues();
  // An empty list is a success, and it is tested before the destination, so a project may pass a
  // list variable that happens to be empty.
  if (names.empty()) {
    return true;
  }
  // One new name cannot serve several files, as they would all be installed to the same path.
  if (!ia.GetRename().empty() && names.size() > 1) {
    this->SetError((mode + " given RENAME option with more than one file.").c_str());
    return false;
  }
  std::vector<std::string> fullPaths;
  if (!this->MakeFilesFullPath(mode.c_str(), names, fullPaths)) {
    return false;
  }
  // Finalize reports a bad permission by returning false, and it must run before the destination,
  // permissions and component are read below.
  if (!ia.Finalize()) {
    return this->PermissionError(mode.c_str(), ia);
  }
  if (ia.GetDestination().empty()) {
    this->SetError((mode + " given no DESTINATION!").c_str());
    return false;
  }
  this->Makefile->AddInstallGenerator(CreateInstallFilesGenerator(fullPaths, ia, programs));
  if (plGlobalGenerator* gg = this->GetGlobalGenerator()) {
    gg->AddInstallComponent(ia.GetComponent().c_str());
  }
  return true;
}

// Builds the rule that installs the export file. The file name comes from FILE or, without it,
// from the export name, and in both cases it must be a bare name because the directory comes from
// DESTINATION.
bool plInstallCommand::HandleExportMode(std::vector<std::string> const& args)
{
  plInstallCommandArguments ia;
  plCAString exportName(&ia.KeywordParser, "EXPORT");
  // NAMESPACE and FILE join the same group as the shared options, so they may be mixed with
  // DESTINATION and the others in any order after the export name.
  plCAString nameSpace(&ia.KeywordParser, "NAMESPACE", &ia.KeywordGroup);
  plCAString fileArg(&ia.KeywordParser, "FILE", &ia.KeywordGroup);
  exportName.Follows(nullptr);
  ia.KeywordGroup.Follows(&exportName);
  std::vector<std::string> unknown;
  ia.Parse(&args, &unknown);

  if (!unknown.empty()) {
    this->SetError(("EXPORT given unknown argument \"" + unknown[0] + "\".").c_str());
    return false;
  }
  if (!ia.Finalize()) {
    return this->PermissionError("EXPORT", ia);
  }
  if (ia.GetDestination().empty()) {
    this->SetError("EXPORT given no DESTINATION!");
    return false;
  }
  // The colon is refused along with both slashes, so a drive prefix such as c:x.plon is caught as
  // well as lib/x.plon.
  auto holdsPath = [](std::string const& name) {
    return name.find_first_of(":/\\") != std::string::npos;
  };
  std::string fname = fileArg.GetValue();
  if (holdsPath(fname)) {
    this->SetError(("EXPORT given invalid export file name \"" + fname +
                    "\".  The FILE argument may not contain a path.  Specify the path in the "
                    "DESTINATION argument.")
                     .c_str());
    return false;
  }
  // Only the last extension counts: sets.v2.plon passes and sets.txt fails. An empty name skips
  // the test because it is filled in below.
  if (!fname.empty() && plsys::SystemTools::GetFilenameLastExtension(fname) != ".plon") {
    this->SetError(("EXPORT given invalid export file name \"" + fname +
                    "\".  The FILE argument must specify a name ending in \".plon\".")
                     .c_str());
    return false;
  }
  if (fname.empty()) {
    fname = exportName.GetValue() + ".plon";
    // The derived name needs its own check, since the first one saw only the FILE value. An export
    // named my/set would give my/set.plon and is refused here, but the same export with FILE
    // myset.plon is accepted.
    if (holdsPath(fname)) {
      this->SetError(("EXPORT given export name \"" + exportName.GetValue() +
                      "\".  This name cannot be safely converted to a file name.  Specify a "
                      "different export name or use the FILE option to set a file name "
                      "explicitly.")
                       .c_str());
      return false;
    }
  }
  // The generator gets the export name as well as the file name, since FILE can make the two
  // differ.
  this->Makefile->AddInstallGenerator(new plInstallExportGenerator(exportName.GetValue().c_str(),
                                                                   ia.GetDestination().c_str(),
                                                                   ia.GetPermissions().c_str(),
                                                                   ia.GetConfigurations(),
                                                                   ia.GetComponent().c_str(),
                                                                   fname.c_str(),
                                                                   nameSpace.GetValue().c_str(),
                                                                   this->Makefile));
  return true;
}

namespace {

// What the next value of install(DIRECTORY) is taken as.
enum class DirectoryState
{
  // The start state. No keyword leads back to it, so all directories must stand before the first
  // keyword.
  Directories,
  // Destination, Pattern, Regex and Component take one value and then fall back to None. The
  // permission states and Configurations keep taking values until the next keyword.
  Destination,
  Pattern,
  Regex,
  FilePermissions,
  DirectoryPermissions,
  // Permissions of a single match rule; they go into the literal text behind that rule, not into
  // the file or directory permissions.
  RulePermissions,
  Configurations,
  Component,
  // No value is expected, so any word that is not a keyword is an error.
  None
};

// The keywords of install(DIRECTORY): the state they start, whether match rules refuse them
// (after the first PATTERN or REGEX) or need them (before it), and the literal text they add.
struct DirectoryKeyword
{
  const char* Word;
  // Keywords without a value, such as OPTIONAL, use None here.
  DirectoryState Next;
  bool RefusedInRules;
  bool NeedsRules;
  // Null when the keyword adds no text of its own; its effect then comes from the state or from
  // code in the handler.
  const char* Literal;
};

// No entry sets both RefusedInRules and NeedsRules, as such a word could never be used. PATTERN
// and REGEX set neither, so they can open the first rule and any later one.
const DirectoryKeyword DirectoryKeywords[] = {
  { "DESTINATION", DirectoryState::Destination, true, false, nullptr },
  { "OPTIONAL", DirectoryState::None, true, false, nullptr },
  { "PATTERN", DirectoryState::Pattern, false, false, nullptr },
  { "REGEX", DirectoryState::Regex, false, false, nullptr },
  { "EXCLUDE", DirectoryState::None, false, true, " EXCLUDE" },
  { "PERMISSIONS", DirectoryState::RulePermissions, false, true, " PERMISSIONS" },
  { "FILE_PERMISSIONS", DirectoryState::FilePermissions, true, false, nullptr },
  { "DIRECTORY_PERMISSIONS", DirectoryState::DirectoryPermissions, true, false, nullptr },
  { "USE_SOURCE_PERMISSIONS", DirectoryState::None, true, false, " USE_SOURCE_PERMISSIONS" },
  { "FILES_MATCHING", DirectoryState::None, true, false, " FILES_MATCHING" },
  { "CONFIGURATIONS", DirectoryState::Configurations, true, false, nullptr },
  { "COMPONENT", DirectoryState::Component, true, false, nullptr },
};

// Exact, case-sensitive search. The result points into the static table, so it stays valid and is
// not freed; null means the word is a plain value for the current state.
const DirectoryKeyword* FindDirectoryKeyword(std::string const& arg)
{
  for (DirectoryKeyword const& k : DirectoryKeywords) {
    if (arg == k.Word) {
      return &k;
    }
  }
  return nullptr;
}

} // namespace

// Runs a small state machine over the words: a keyword picks the state, a value is stored as the
// state says. For icons DESTINATION share PATTERN CVS EXCLUDE, the first word goes to dirs, share
// becomes the destination, and the rest becomes literal text holding a REGEX rule followed by
// EXCLUDE.
bool plInstallCommand::HandleDirectoryMode(std::vector<std::string> const& args)
{
  std::string const& mode = args[0];
  std::vector<std::string> dirs;
  // Kept apart from the text so that an empty destination still counts as given, while a
  // DESTINATION keyword with no value after it does not.
  bool haveDestination = false;
  std::string destination;
  std::string filePermissions;
  std::string dirPermissions;
  std::vector<std::string> configurations;
  std::string component = "Unspecified";
  // Script text passed on to the generator as it stands. Its order matters: EXCLUDE and
  // PERMISSIONS apply to the rule written just before them.
  std::string literalArgs;
  bool optional = false;
  DirectoryState state = DirectoryState::Directories;
  // Once set it is never cleared: everything after the first PATTERN or REGEX belongs to match
  // rules.
  bool inMatchRules = false;
  plLocalGenerator* lg = this->Makefile->GetLocalGenerator();

  // Returns false so that the handler can write return fail(...). The mode word is put in front,
  // so each text starts with a space.
  auto fail = [this, &mode](std::string const& text) {
    this->SetError((mode + text).c_str());
    return false;
  };
  // A valid word ends up in the given text: the file or directory permissions, or literalArgs for
  // a match rule. The what argument carries its own trailing space, so it can be empty for rule
  // permissions.
  auto addPermission = [&](std::string const& word, std::string& text, const char* what) {
    if (plInstallCommandArguments::CheckPermissions(word, text)) {
      return true;
    }
    return fail(std::string(" given invalid ") + what + "permission \"" + word + "\".");
  };
  // Project texts enter the install script quoted with the script escaping.
  auto addMatchRule = [&](std::string const& regex) {
    // PATTERN and REGEX both end up here, so the install script only ever sees REGEX rules.
    // Without a local generator the text is merely put between double quotes.
    literalArgs += " REGEX ";
    literalArgs += lg ? lg->EscapeForPlon(regex) : "\"" + regex + "\"";
  };

  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string const& arg = args[i];
    // Keywords are tested before the state, so a keyword is never taken as a value: in DESTINATION
    // OPTIONAL, the second word is the option and no destination is stored.
    if (const DirectoryKeyword* k = FindDirectoryKeyword(arg)) {
      if (inMatchRules && k->RefusedInRules) {
        return fail(" does not allow \"" + arg + "\" after PATTERN or REGEX.");
      }
      bool valueOfRule = state == DirectoryState::Pattern || state == DirectoryState::Regex;
      // EXCLUDE directly after PATTERN or REGEX is refused too: the rule has no value yet, and the
      // word would land in the literal text before any rule it could apply to.
      if (k->NeedsRules && (!inMatchRules || (arg == "EXCLUDE" && valueOfRule))) {
        return fail(" does not allow \"" + arg + "\" before a PATTERN or REGEX is given.");
      }
      if (k->Next == DirectoryState::Pattern || k->Next == DirectoryState::Regex) {
        inMatchRules = true;
      }
      if (arg == "OPTIONAL") {
        optional = true;
      }
      // FILES_MATCHING and USE_SOURCE_PERMISSIONS are refused inside rules, so their text always
      // precedes the first REGEX.
      if (k->Literal) {
        literalArgs += k->Literal;
      }
      // The new state also ends a running list: in CONFIGURATIONS Debug Release COMPONENT dev, the
      // word COMPONENT stops the configurations.
      state = k->Next;
      continue;
    }
    switch (state) {
      case DirectoryState::Directories: {
        std::string dir = arg;
        if (!plsys::SystemTools::FileIsFullPath(dir.c_str())) {
          // The path is joined as plain text, so a trailing slash survives. It must, because it
          // decides whether the directory itself or only its contents are installed.
          dir = std::string(this->Makefile->GetStartDirectory()) + "/" + arg;
        }
        // A path that does not exist is accepted, as it may be created before the install; only
        // something that exists and is not a directory is refused.
        if (plsys::SystemTools::FileExists(dir.c_str()) &&
            !plsys::SystemTools::FileIsDirectory(dir.c_str())) {
          return fail(" given non-directory \"" + arg + "\" to install.");
        }
        dirs.push_back(dir);
        break;
      }
      case DirectoryState::Destination:
        haveDestination = true;
        destination = arg;
        state = DirectoryState::None;
        break;
      case DirectoryState::Pattern:
        // The leading slash and the final $ make the pattern match whole path parts at the end of
        // a path. CVS becomes /CVS$, which matches src/CVS but neither src/oldCVS nor
        // src/CVS/Root.
        addMatchRule("/" + plsys::Glob::PatternToRegex(arg, false) + "$");
        state = DirectoryState::None;
        break;
      case DirectoryState::Regex:
        addMatchRule(arg);
        state = DirectoryState::None;
        break;
      case DirectoryState::Component:
        component = arg;
        state = DirectoryState::None;
        break;
      case DirectoryState::Configurations:
        // The state is left unchanged here and in the permission cases, so the following words are
        // added to the same list.
        configurations.push_back(arg);
        break;
      case DirectoryState::FilePermissions:
        if (!addPermission(arg, filePermissions, "file ")) {
          return false;
        }
        break;
      case DirectoryState::DirectoryPermissions:
        if (!addPermission(arg, dirPermissions, "directory ")) {
          return false;
        }
        break;
      case DirectoryState::RulePermissions:
        if (!addPermission(arg, literalArgs, "")) {
          return false;
        }
        break;
      case DirectoryState::None:
        return fail(" given unknown argument \"" + arg + "\".");
    }
  }

  // A destination without directories still makes a rule, with one empty directory name. This must
  // come before the empty test below, which would otherwise end the call.
  if (dirs.empty() && haveDestination) {
    dirs.emplace_back();
  }
  // Reached with neither directories nor a destination: there is nothing to install, and the call
  // succeeds without adding a rule.
  if (dirs.empty()) {
    return true;
  }
  if (!haveDestination) {
    return fail(" given no DESTINATION!");
  }
  this->Makefile->AddInstallGenerator(new plInstallDirectoryGenerator(dirs,
                                                                      destination.c_str(),
                                                                      filePermissions.c_str(),
                                                                      dirPermissions.c_str(),
                                                                      configurations,
                                                                      component.c_str(),
                                                                      literalArgs.c_str(),
                                                                      optional));
  if (plGlobalGenerator* gg = this->GetGlobalGenerator()) {
    gg->AddInstallComponent(component.c_str());
  }
  return true;
}

// Appends to fullPaths in the order of names; a.h in the start directory /src/lib becomes
// /src/lib/a.h. On failure the entries before the bad one remain in fullPaths, so the caller must
// not use it then.
bool plInstallCommand::MakeFilesFullPath(const char* modeName,
                                         std::vector<std::string> const& names,
                                         std::vector<std::string>& fullPaths)
{
  for (std::string const& name : names) {
    std::string file = name;
    if (!plsys::SystemTools::FileIsFullPath(file.c_str())) {
      file = std::string(this->Makefile->GetStartDirectory()) + "/" + name;
    }
    // Missing files pass, which allows files that the build generates. The error shows the name as
    // the project wrote it, not the joined path.
    if (plsys::SystemTools::FileIsDirectory(file.c_str())) {
      this->SetError(
        (std::string(modeName) + " given directory \"" + name + "\" to install.").c_str());
      return false;
    }
    fullPaths.push_back(file);
  }
  return true;
}

// Returns true if the old behaviour applies. False alone means the new behaviour; false with
// failure set means a fatal error was issued. The method never resets failure, so the caller must
// set it to false first and test it after the call.
bool plInstallCommand::CheckPLP0006(bool& failure)
{
  switch (this->Makefile->GetPolicyStatus(plPolicies::PLP0006)) {
    // An unset policy acts like OLD, except that the project author is warned first.
    case plPolicies::WARN:
      this->Makefile->IssueMessage(
        plon::AUTHOR_WARNING, this->Makefile->GetPolicies()->GetPolicyWarning(plPolicies::PLP0006));
      return true;
    case plPolicies::OLD:
      return true;
    case plPolicies::NEW:
      return false;
    case plPolicies::REQUIRED_IF_USED:
    case plPolicies::REQUIRED_ALWAYS:
      failure = true;
      this->Makefile->IssueMessage(
        plon::FATAL_ERROR,
        this->Makefile->GetPolicies()->GetRequiredPolicyError(plPolicies::PLP0006));
      return false;
  }
  // Reached only for a status that matches none of the cases; it is then treated like NEW.
  return false;
}

// One constant string, joined from adjacent literals, that the caller must not free. The keywords
// and defaults it describes are coded separately in the handlers and in DirectoryKeywords, so a
// change there has to be repeated here by hand.
const char* plInstallCommand::GetFullDocumentation()
{
  return "This command generates installation rules for a project.  Rules specified by "
         "calls to this command within a source directory are executed in order during "
         "installation.  The order across directories is not defined.\n"
         "There are multiple signatures for this command.  Some of them define installation "
         "properties for files and targets.  Properties common to multiple signatures are "
         "covered here but they are valid only for signatures that specify them.\n"
         "DESTINATION arguments specify the directory on disk to which a file will be "
         "installed.  If a full path (with a leading slash or drive letter) is given it is "
         "used directly.  If a relative path is given it is interpreted relative to the "
         "value of PLON_INSTALL_PREFIX.\n"
         "PERMISSIONS arguments specify permissions for installed files.  Valid permissions "
         "are OWNER_READ, OWNER_WRITE, OWNER_EXECUTE, GROUP_READ, GROUP_WRITE, "
         "GROUP_EXECUTE, WORLD_READ, WORLD_WRITE, WORLD_EXECUTE, SETUID, and SETGID.  "
         "Permissions that do not make sense on certain platforms are ignored there.\n"
         "The CONFIGURATIONS argument specifies a list of build configurations for which the "
         "install rule applies (Debug, Release, etc.).\n"
         "The COMPONENT argument specifies an installation component name with which the "
         "install rule is associated, such as \"runtime\" or \"development\".  During "
         "component-specific installation only install rules associated with the given "
         "component name will be executed.  During a full installation all components are "
         "installed.\n"
         "The RENAME argument specifies a name for an installed file that may be different "
         "from the original file.  Renaming is allowed only when a single file is installed "
         "by the command.\n"
         "The OPTIONAL argument specifies that it is not an error if the file to be "
         "installed does not exist.\n"
         "The TARGETS signature:\n"
         "  install(TARGETS targets... [EXPORT <export-name>]\n"
         "          [[ARCHIVE|LIBRARY|RUNTIME|FRAMEWORK|BUNDLE|\n"
         "            PRIVATE_HEADER|PUBLIC_HEADER|RESOURCE]\n"
         "           [DESTINATION <dir>]\n"
         "           [PERMISSIONS permissions...]\n"
         "           [CONFIGURATIONS [Debug|Release|...]]\n"
         "           [COMPONENT <component>]\n"
         "           [OPTIONAL] [NAMELINK_ONLY|NAMELINK_SKIP]\n"
         "          ] [...])\n"
         "The TARGETS form specifies rules for installing targets from a project.  There are "
         "five kinds of target files that may be installed: ARCHIVE, LIBRARY, RUNTIME, "
         "FRAMEWORK, and BUNDLE.  Executables are treated as RUNTIME targets, except that "
         "those marked with the MACOSX_BUNDLE property are treated as BUNDLE targets on "
         "Apple.  Static libraries are always treated as ARCHIVE targets.  Module libraries "
         "are always treated as LIBRARY targets.  For DLL platforms the DLL part of a shared "
         "library is treated as a RUNTIME target and the corresponding import library is "
         "treated as an ARCHIVE target; on other platforms a shared library is treated as a "
         "LIBRARY target, except those marked with the FRAMEWORK property on Apple.  The "
         "options given before the first kind keyword apply to every kind; options after a "
         "kind keyword apply to that kind only.  NAMELINK_ONLY installs only the name link "
         "of a versioned shared library, NAMELINK_SKIP everything but the name link; both "
         "may be given only after LIBRARY.  The EXPORT option associates the installed "
         "target files with an export set that install(EXPORT) installs.\n"
         "The FILES signature:\n"
         "  install(FILES files... DESTINATION <dir>\n"
         "          [PERMISSIONS permissions...]\n"
         "          [CONFIGURATIONS [Debug|Release|...]]\n"
         "          [COMPONENT <component>]\n"
         "          [RENAME <name>] [OPTIONAL])\n"
         "The FILES form specifies rules for installing files for a project.  File names "
         "given as relative paths are interpreted with respect to the current source "
         "directory.  Files installed by this form are by default given permissions "
         "OWNER_WRITE, OWNER_READ, GROUP_READ, and WORLD_READ if no PERMISSIONS argument is "
         "given.\n"
         "The PROGRAMS signature:\n"
         "  install(PROGRAMS files... DESTINATION <dir>\n"
         "          [PERMISSIONS permissions...]\n"
         "          [CONFIGURATIONS [Debug|Release|...]]\n"
         "          [COMPONENT <component>]\n"
         "          [RENAME <name>] [OPTIONAL])\n"
         "The PROGRAMS form is identical to the FILES form except that the default "
         "permissions for the installed file also include OWNER_EXECUTE, GROUP_EXECUTE, and "
         "WORLD_EXECUTE.  It is meant for programs that are not targets, such as shell "
         "scripts.\n"
         "The DIRECTORY signature:\n"
         "  install(DIRECTORY dirs... DESTINATION <dir>\n"
         "          [FILE_PERMISSIONS permissions...]\n"
         "          [DIRECTORY_PERMISSIONS permissions...]\n"
         "          [USE_SOURCE_PERMISSIONS] [OPTIONAL]\n"
         "          [CONFIGURATIONS [Debug|Release|...]]\n"
         "          [COMPONENT <component>] [FILES_MATCHING]\n"
         "          [[PATTERN <pattern> | REGEX <regex>]\n"
         "           [EXCLUDE] [PERMISSIONS permissions...]] [...])\n"
         "The DIRECTORY form installs the contents of one or more directories to a given "
         "destination.  A directory name with a trailing slash installs its contents into "
         "the destination itself; without it the directory is created there by its last "
         "name.  PATTERN matches the end of a path with a wildcard pattern, REGEX with a "
         "regular expression; EXCLUDE leaves matching files and directories out, PERMISSIONS "
         "gives them their own permissions, and FILES_MATCHING installs only files that "
         "some rule matches.  For example\n"
         "  install(DIRECTORY icons scripts/ DESTINATION share/myproj\n"
         "          PATTERN \"CVS\" EXCLUDE\n"
         "          PATTERN \"scripts/*\"\n"
         "          PERMISSIONS OWNER_EXECUTE OWNER_WRITE OWNER_READ\n"
         "                      GROUP_EXECUTE GROUP_READ)\n"
         "installs the icons directory to share/myproj/icons and the contents of scripts to "
         "share/myproj, leaving out CVS directories and making the scripts executable.\n"
         "The SCRIPT and CODE signature:\n"
         "  install([[SCRIPT <file>] [CODE <code>]] [...])\n"
         "The SCRIPT form runs the given script file during installation; a relative name is "
         "taken below the current source directory.  The CODE form runs the given code, "
         "written in double quotes with its own quotes escaped.\n"
         "The EXPORT signature:\n"
         "  install(EXPORT <export-name> DESTINATION <dir>\n"
         "          [NAMESPACE <namespace>] [FILE <name>.plon]\n"
         "          [PERMISSIONS permissions...]\n"
         "          [CONFIGURATIONS [Debug|Release|...]]\n"
         "          [COMPONENT <component>])\n"
         "The EXPORT form installs a file that another project includes to import the "
         "targets of the export set from the installation tree.  The file is named "
         "<export-name>.plon unless FILE gives its name; NAMESPACE is put before every "
         "target name.  For example\n"
         "  install(TARGETS mylib EXPORT mysets DESTINATION lib)\n"
         "  install(EXPORT mysets NAMESPACE my_ DESTINATION lib/myproj)\n"
         "lets another project load lib/myproj/mysets.plon and link to my_mylib.\n"
         "This command supersedes the install_targets, install_files and install_programs "
         "commands; the order of the rules it makes relative to theirs is not defined.";
}
