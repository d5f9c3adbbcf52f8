// find_package: its documentation, the arguments, module mode and the variables and properties
// that report the result; config mode, prefix layouts and version files have files of their own.
#include "plFindPackageCommand.h"

#include "hosys/RegularExpression.h"
#include "hosys/SystemTools.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plon.h"

#include <cstdio>
#include <cstring>

plFindPackageCommand::plFindPackageCommand()
{
  this->PlonPathName = "PACKAGE";
}

// Builds the text on the first request and reuses it afterwards. The returned pointer refers to
// the CommandDocumentation member, so it lasts only as long as this object lives and leaves that
// string unchanged.
const char* plFindPackageCommand::GetFullDocumentation()
{
  if (this->CommandDocumentation.empty()) {
    this->GenerateDocumentation();
  }
  return this->CommandDocumentation.c_str();
}

// The base call must come first, because it fills the three shared paragraphs whose placeholders
// are replaced next. The paragraphs are edited before they are appended at the end, so the main
// text here never goes through the replacements.
void plFindPackageCommand::GenerateDocumentation()
{
  this->plFindCommon::GenerateDocumentation();
  plsys::SystemTools::ReplaceString(this->RootPathDocumentation,
                                    "PLON_FIND_ROOT_PATH_MODE_XXX",
                                    "PLON_FIND_ROOT_PATH_MODE_PACKAGE");
  plsys::SystemTools::ReplaceString(this->PathsOrderDocumentation, "FIND_ARGS_XXX", "<package>");
  plsys::SystemTools::ReplaceString(this->PathsOrderDocumentation, "FIND_XXX", "find_package");
  // An assignment, not an append: a repeated call starts the text afresh instead of doubling it.
  this->CommandDocumentation =
    "  find_package(<package> [version] [EXACT] [QUIET]\n"
    "               [[REQUIRED|COMPONENTS] [components...]]\n"
    "               [NO_POLICY_SCOPE])\n"
    "Finds and loads settings from an external project.  <package>_FOUND will be set to "
    "indicate whether the package was found.  When the package is found package-specific "
    "information is provided through variables documented by the package itself.  The QUIET "
    "option disables messages if the package cannot be found.  The REQUIRED option stops "
    "processing with an error message if the package cannot be found.  A package-specific "
    "list of components may be listed after the REQUIRED option or after the COMPONENTS "
    "option if no REQUIRED option is given.  The [version] argument requests a version with "
    "which the package found should be compatible (format is major[.minor[.patch[.tweak]]]).  "
    "The EXACT option requests that the version be matched exactly.  If no [version] is "
    "given to a recursive invocation inside a find-module, the [version] and EXACT arguments "
    "are forwarded automatically from the outer call.\n"
    "The command has two modes by which it searches for packages: \"Module\" mode and "
    "\"Config\" mode.  Module mode is available when the command is invoked with the above "
    "reduced signature.  Plon searches for a file called \"Find<package>.plon\" in the "
    "PLON_MODULE_PATH followed by the Plon installation.  If the file is found, it is read "
    "and processed by Plon.  It is responsible for finding the package, checking the "
    "version, and producing any needed messages.  Many find-modules provide limited or no "
    "support for versioning; check the module documentation.  If no module is found the "
    "command proceeds to Config mode.\n"
    "The complete Config mode command signature is:\n"
    "  find_package(<package> [version] [EXACT] [QUIET]\n"
    "               [[REQUIRED|COMPONENTS] [components...]] [NO_MODULE]\n"
    "               [NO_POLICY_SCOPE]\n"
    "               [NAMES name1 [name2 ...]]\n"
    "               [CONFIGS config1 [config2 ...]]\n"
    "               [HINTS path1 [path2 ... ]]\n"
    "               [PATHS path1 [path2 ... ]]\n"
    "               [PATH_SUFFIXES suffix1 [suffix2 ...]]\n"
    "               [NO_DEFAULT_PATH]\n"
    "               [NO_PLON_ENVIRONMENT_PATH]\n"
    "               [NO_PLON_PATH]\n"
    "               [NO_SYSTEM_ENVIRONMENT_PATH]\n"
    "               [NO_PLON_PACKAGE_REGISTRY]\n"
    "               [NO_PLON_BUILDS_PATH]\n"
    "               [NO_PLON_SYSTEM_PATH]\n"
    "               [PLON_FIND_ROOT_PATH_BOTH |\n"
    "                ONLY_PLON_FIND_ROOT_PATH |\n"
    "                NO_PLON_FIND_ROOT_PATH])\n"
    "The NO_MODULE option may be used to skip Module mode explicitly.  It is also implied by "
    "use of options not specified in the reduced signature.\n"
    "Config mode attempts to locate a configuration file provided by the package to be "
    "found.  A cache entry called <package>_DIR is created to hold the directory containing "
    "the file.  By default the command searches for a package with the name <package>.  If "
    "the NAMES option is given the names following it are used instead of <package>.  The "
    "command searches for a file called \"<name>Config.plon\" or \"<lower-case-name>-config."
    "plon\" for each name specified.  A replacement set of possible configuration file names "
    "may be given using the CONFIGS option.  Once found, the configuration file is read and "
    "processed by Plon.  Since the file is provided by the package it already knows the "
    "location of package contents.  The full path to the configuration file is stored in "
    "the plon variable <package>_CONFIG.\n"
    "If the package configuration file cannot be found Plon will generate an error "
    "describing the problem unless the QUIET argument is specified.  If REQUIRED is "
    "specified and the package is not found a fatal error is generated and the configure "
    "step stops executing.  If <package>_DIR has been set to a directory not containing a "
    "configuration file Plon will ignore it and search from scratch.\n"
    "When the [version] argument is given Config mode will only find a version of the "
    "package that claims compatibility with the requested version (format is "
    "major[.minor[.patch[.tweak]]]).  If the EXACT option is given only a version of the "
    "package claiming an exact match of the requested version may be found.  Plon does not "
    "establish any convention for the meaning of version numbers.  Package version numbers "
    "are checked by \"version\" files provided by the packages themselves.  For a candidate "
    "package configuration file \"<config-file>.plon\" the corresponding version file is "
    "located next to it and named either \"<config-file>-version.plon\" or "
    "\"<config-file>Version.plon\".  If no such version file is available then the "
    "configuration file is assumed to not be compatible with any requested version.  When a "
    "version file is found it is loaded to check the requested version number.  The version "
    "file is loaded in a nested scope in which the following variables have been defined:\n"
    "  PACKAGE_FIND_NAME          = the <package> name\n"
    "  PACKAGE_FIND_VERSION       = full requested version string\n"
    "  PACKAGE_FIND_VERSION_MAJOR = major version if requested, else 0\n"
    "  PACKAGE_FIND_VERSION_MINOR = minor version if requested, else 0\n"
    "  PACKAGE_FIND_VERSION_PATCH = patch version if requested, else 0\n"
    "  PACKAGE_FIND_VERSION_TWEAK = tweak version if requested, else 0\n"
    "  PACKAGE_FIND_VERSION_COUNT = number of version components, 0 to 4\n"
    "The version file checks whether it satisfies the requested version and sets these "
    "variables:\n"
    "  PACKAGE_VERSION            = full provided version string\n"
    "  PACKAGE_VERSION_EXACT      = true if version is exact match\n"
    "  PACKAGE_VERSION_COMPATIBLE = true if version is compatible\n"
    "  PACKAGE_VERSION_UNSUITABLE = true if unsuitable as any version\n"
    "These variables are checked by the find_package command to determine whether the "
    "configuration file provides an acceptable version.  They are not available after the "
    "find_package call returns.  If the version is acceptable the following variables are "
    "set:\n"
    "  <package>_VERSION       = full provided version string\n"
    "  <package>_VERSION_MAJOR = major version if provided, else 0\n"
    "  <package>_VERSION_MINOR = minor version if provided, else 0\n"
    "  <package>_VERSION_PATCH = patch version if provided, else 0\n"
    "  <package>_VERSION_TWEAK = tweak version if provided, else 0\n"
    "  <package>_VERSION_COUNT = number of version components, 0 to 4\n"
    "and the corresponding package configuration file is loaded.  When multiple package "
    "configuration files are available whose version files claim compatibility with the "
    "version requested it is unspecified which one is chosen.\n"
    "Config mode provides an elaborate interface and search procedure.  Much of the "
    "interface is provided for completeness and for use internally by find-modules loaded "
    "by Module mode.  Most user code should simply call\n"
    "  find_package(<package> [major[.minor]] [EXACT] [REQUIRED|QUIET])\n"
    "in order to find a package.\n"
    "Plon constructs a set of possible installation prefixes for the package.  Under each "
    "prefix several directories are searched for a configuration file.  The tables below "
    "show the directories searched.  Each entry is meant for installation trees following "
    "Windows (W), UNIX (U), or Apple (A) conventions.\n"
    "  <prefix>/                                               (W)\n"
    "  <prefix>/(plon|PLON)/                                   (W)\n"
    "  <prefix>/<name>*/                                       (W)\n"
    "  <prefix>/<name>*/(plon|PLON)/                           (W)\n"
    "  <prefix>/(share|lib)/plon/<name>*/                      (U)\n"
    "  <prefix>/(share|lib)/<name>*/                           (U)\n"
    "  <prefix>/(share|lib)/<name>*/(plon|PLON)/               (U)\n"
    "On systems supporting OS X Frameworks and Application Bundles the following "
    "directories are searched for frameworks or bundles containing a configuration file:\n"
    "  <prefix>/<name>.framework/Resources/                    (A)\n"
    "  <prefix>/<name>.framework/Resources/PLON/               (A)\n"
    "  <prefix>/<name>.framework/Versions/*/Resources/         (A)\n"
    "  <prefix>/<name>.framework/Versions/*/Resources/PLON/    (A)\n"
    "  <prefix>/<name>.app/Contents/Resources/                 (A)\n"
    "  <prefix>/<name>.app/Contents/Resources/PLON/            (A)\n"
    "In all cases the <name> is treated as case-insensitive and corresponds to any of the "
    "names specified (<package> or names given by NAMES).  If PATH_SUFFIXES is specified "
    "the suffixes are appended to each (W) or (U) directory entry one-by-one.\n"
    "The set of installation prefixes is constructed using the following steps.  If "
    "NO_DEFAULT_PATH is specified all NO_* options are enabled.\n"
    "1. Search paths specified in plon-specific cache variables.  These are intended to be "
    "used on the command line with a -DVAR=value.  This can be skipped if NO_PLON_PATH is "
    "passed.\n"
    "   PLON_PREFIX_PATH\n"
    "   PLON_FRAMEWORK_PATH\n"
    "   PLON_APPBUNDLE_PATH\n"
    "2. Search paths specified in plon-specific environment variables.  These are intended "
    "to be set in the user's shell configuration.  This can be skipped if "
    "NO_PLON_ENVIRONMENT_PATH is passed.\n"
    "   <package>_DIR\n"
    "   PLON_PREFIX_PATH\n"
    "   PLON_FRAMEWORK_PATH\n"
    "   PLON_APPBUNDLE_PATH\n"
    "3. Search paths specified by the HINTS option.  These should be paths computed by "
    "system introspection, such as a hint provided by the location of another item already "
    "found.  Hard-coded guesses should be specified with the PATHS option.\n"
    "4. Search the standard system environment variables.  This can be skipped if "
    "NO_SYSTEM_ENVIRONMENT_PATH is passed.  Path entries ending in \"/bin\" or \"/sbin\" are "
    "automatically converted to their parent directories.\n"
    "   PATH\n"
    "5. Search project build trees recently configured in a Plon GUI.  This can be skipped "
    "if NO_PLON_BUILDS_PATH is passed.  It is intended for the case when a user is building "
    "multiple dependent projects one after another.\n"
    "6. Search paths stored in the Plon user package registry (the directory "
    "~/.plon/packages/<package>, whose entries each name one directory in their first "
    "line).  This can be skipped if NO_PLON_PACKAGE_REGISTRY is passed.\n"
    "7. Search plon variables defined in the Platform files for the current system.  This "
    "can be skipped if NO_PLON_SYSTEM_PATH is passed.\n"
    "   PLON_SYSTEM_PREFIX_PATH\n"
    "   PLON_SYSTEM_FRAMEWORK_PATH\n"
    "   PLON_SYSTEM_APPBUNDLE_PATH\n"
    "8. Search paths specified by the PATHS option.  These are typically hard-coded "
    "guesses.\n";
  this->CommandDocumentation += this->MacPolicyDocumentation;
  this->CommandDocumentation += this->RootPathDocumentation;
  this->CommandDocumentation += this->PathsOrderDocumentation;
  this->CommandDocumentation +=
    "\nSee the plon_policy() command documentation for discussion of the NO_POLICY_SCOPE "
    "option.";
}

// Relies on sscanf stopping at the first part that does not fit: 1.2 sets Major to 1 and Minor to
// 2 and returns 2, which becomes Count. Fields not reached keep their initial values. Parts after
// the fourth are ignored here, though RequestedVersion still holds the whole string.
plFindPackageCommand::VersionNumbers plFindPackageCommand::ParseVersion(std::string const& version)
{
  VersionNumbers v;
  int count = std::sscanf(version.c_str(), "%u.%u.%u.%u", &v.Major, &v.Minor, &v.Patch, &v.Tweak);
  // sscanf returns a negative value for an empty string and 0 when no number starts the text, as
  // with a lone dot; both give a Count of 0 instead of wrapping to a huge unsigned number.
  v.Count = count > 0 ? static_cast<unsigned int>(count) : 0;
  return v;
}

// Builds the name and value pairs for the version parts under any prefix, so the caller decides
// how to define them. For the prefix Foo_FIND_VERSION and version 1.2, the result includes
// Foo_FIND_VERSION_MAJOR with 1 and Foo_FIND_VERSION_COUNT with 2.
std::vector<std::pair<std::string, std::string>> plFindPackageCommand::VersionVariables(
  std::string const& prefix,
  VersionNumbers const& version)
{
  return { { prefix + "_MAJOR", std::to_string(version.Major) },
           { prefix + "_MINOR", std::to_string(version.Minor) },
           { prefix + "_PATCH", std::to_string(version.Patch) },
           { prefix + "_TWEAK", std::to_string(version.Tweak) },
           { prefix + "_COUNT", std::to_string(version.Count) } };
}

// Runs in a fixed order: defaults, arguments, inherited version, variables for the package's
// files, module mode, then config mode. Once SetModuleVariables has run, each way out passes
// through AppendSuccessInformation, which records the outcome and puts the caller's variables
// back. A new return added after that point must do the same, or the temporary _FIND_ variables
// stay visible to the caller.
bool plFindPackageCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }

  this->FindDebug = this->Makefile->IsOn("PLON_FIND_DEBUG_MODE");
  plon* pl = this->Makefile->GetPlonInstance();
  // The 64-bit directories need both a 64-bit platform and the global property; without a plon
  // instance the option is off.
  this->SearchLib64 = this->Makefile->PlatformIs64Bit() && pl &&
    pl->GetPropertyAsBool("FIND_LIBRARY_USE_LIB64_PATHS");
  // Both defaults must be chosen before ParseArguments, since CheckCommonArgument may override the
  // root-path mode from a keyword, and a later default would undo that choice.
  this->SelectDefaultRootPathMode();
  this->SelectDefaultMacMode();

  this->PackageName = args[0];
  plLocalGenerator* lg = this->Makefile->GetLocalGenerator();
  // Starts from the compatibility check, and from here ParseArguments can only switch it off.
  // QUIET, REQUIRED, NO_MODULE and a version leave it as it is, while EXACT, COMPONENTS and the
  // search options clear it.
  this->UpperCaseCompatibility = lg && lg->NeedBackwardsCompatibility(1, 6, 255);

  // The directory itself is searched before its suffixed forms.
  this->SearchPathSuffixes.emplace_back();

  std::string components;
  if (!this->ParseArguments(args, components)) {
    return false;
  }

  // Checked before the version is inherited below, so it judges only what this call wrote. An
  // EXACT without a version is dropped here, and the inherited request may then set the flag
  // again.
  if (this->RequestedExact && this->RequestedVersion.empty()) {
    this->RequestedExact = false;
    this->Makefile->IssueMessage(plon::AUTHOR_WARNING,
                                 "Ignoring EXACT since no version is requested.");
  }

  // A call from inside the package's own find module inherits the module's request.
  if (this->RequestedVersion.empty() && this->Makefile->IsOn(this->PackageName + "_FIND_MODULE")) {
    // The version and its exactness are taken together, so the inner call cannot pair the outer
    // version with its own setting. FindModule defines the _FIND_MODULE variable only while the
    // module is being read, which limits this to calls made during that time.
    this->RequestedVersion = this->Makefile->GetSafeDefinition(this->PackageName + "_FIND_VERSION");
    this->RequestedExact = this->Makefile->IsOn(this->PackageName + "_FIND_VERSION_EXACT");
  }

  // Parsed only now, so that an inherited version is split into its numbers just like one given as
  // an argument; SetModuleVariables needs both the string and the numbers.
  if (!this->RequestedVersion.empty()) {
    this->Requested = ParseVersion(this->RequestedVersion);
  }

  this->SetModuleVariables(components);

  // A module that exists settles the call, whether or not it finds the package: foundModule leads
  // to a return without config mode. Config mode is reached only if module mode was skipped or no
  // module file exists.
  if (!this->SkipModule) {
    bool foundModule = false;
    if (!this->FindModule(foundModule)) {
      this->AppendSuccessInformation();
      return false;
    }
    if (foundModule) {
      this->AppendSuccessInformation();
      return true;
    }
  }

  this->DirVariable = this->PackageName + "_DIR";
  // NAMES replaces the package name instead of adding to it, so the default goes in only when the
  // list is empty.
  if (this->PackageNames.empty()) {
    this->PackageNames.push_back(this->PackageName);
  }
  // CONFIGS likewise replaces the default file names. For the package Foo the defaults are
  // FooConfig.plon and foo-config.plon, in that order; two entries in PackageNames give four file
  // names. PackageNames must be complete before this loop.
  if (this->ConfigFileNames.empty()) {
    for (std::string const& name : this->PackageNames) {
      this->ConfigFileNames.push_back(name + "Config.plon");
      this->ConfigFileNames.push_back(plsys::SystemTools::LowerCase(name) + "-config.plon");
    }
  }

  // A vector is used first because RerootPaths works on vectors. The set is filled only after
  // rerooting, so that it holds the ignored directories in their rerooted form as well.
  std::vector<std::string> ignored;
  this->GetIgnoredPaths(ignored);
  this->RerootPaths(ignored);
  this->IgnoredDirectories.clear();
  this->IgnoredDirectories.insert(ignored.begin(), ignored.end());

  bool result = this->HandlePackageMode();
  this->AppendSuccessInformation();
  return result;
}

// Walks the arguments after the package name with a small state: a list keyword sets doing, and
// the plain words that follow go to that list until another keyword changes it. Keywords are
// tested before list values, so a word such as QUIET ends a list and cannot be an element of it.
// Returns false with the error set at the first argument that fits nowhere.
bool plFindPackageCommand::ParseArguments(std::vector<std::string> const& args,
                                          std::string& components)
{
  enum class Doing
  {
    None,
    Components,
    Names,
    Paths,
    Hints,
    PathSuffixes,
    Configs
  };
  Doing doing = Doing::None;
  // Accepts digits and dots only; how many parts there are is left to ParseVersion.
  plsys::RegularExpression version("^[0-9.]+$");
  // Empty for the first component and a semicolon afterwards, so a and b give the list a;b without
  // a leading separator.
  const char* componentSep = "";
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string const& arg = args[i];
    if (arg == "QUIET") {
      this->Quiet = true;
      doing = Doing::None;
    } else if (arg == "EXACT") {
      this->RequestedExact = true;
      this->UpperCaseCompatibility = false;
      doing = Doing::None;
    } else if (arg == "NO_MODULE") {
      this->SkipModule = true;
      doing = Doing::None;
    } else if (arg == "REQUIRED") {
      // REQUIRED also opens the component list, so COMPONENTS is not needed after it. Plain words
      // following it are components, even one that looks like a version, because the version test
      // comes last.
      this->Required = true;
      doing = Doing::Components;
    } else if (arg == "COMPONENTS") {
      this->UpperCaseCompatibility = false;
      doing = Doing::Components;
    } else if (arg == "NAMES" || arg == "PATHS" || arg == "HINTS" || arg == "PATH_SUFFIXES" ||
               arg == "CONFIGS") {
      // These options belong to the full signature, so using one implies NO_MODULE and the call
      // goes straight to config mode.
      this->UpperCaseCompatibility = false;
      this->SkipModule = true;
      doing = arg == "NAMES"     ? Doing::Names
        : arg == "PATHS"         ? Doing::Paths
        : arg == "HINTS"         ? Doing::Hints
        : arg == "PATH_SUFFIXES" ? Doing::PathSuffixes
                                 : Doing::Configs;
    } else if (arg == "NO_POLICY_SCOPE") {
      this->OwnPolicyScope = false;
      this->UpperCaseCompatibility = false;
      doing = Doing::None;
    } else if (arg == "NO_PLON_PACKAGE_REGISTRY" || arg == "NO_PLON_BUILDS_PATH") {
      (arg == "NO_PLON_PACKAGE_REGISTRY" ? this->SkipPackageRegistry : this->SkipBuildsPath) = true;
      this->UpperCaseCompatibility = false;
      this->SkipModule = true;
      doing = Doing::None;
    } else if (this->CheckCommonArgument(arg)) {
      // CheckCommonArgument has already set the option by the time it returns true; what remains
      // is to treat it as part of the full signature and close any open list.
      this->UpperCaseCompatibility = false;
      this->SkipModule = true;
      doing = Doing::None;
    } else if (doing == Doing::Components) {
      // Defined while parsing, through AddFindDefinition, so that the caller's earlier value is
      // saved and can be restored. The value 1 is set for components listed after COMPONENTS as
      // well as after REQUIRED.
      this->AddFindDefinition(this->PackageName + "_FIND_REQUIRED_" + arg, "1");
      components += componentSep;
      components += arg;
      componentSep = ";";
    } else if (doing == Doing::Names) {
      this->PackageNames.push_back(arg);
    } else if (doing == Doing::Paths) {
      this->AddUserPath(arg, this->UserGuessPaths);
    } else if (doing == Doing::Hints) {
      this->AddUserPath(arg, this->UserHintsPaths);
    } else if (doing == Doing::PathSuffixes) {
      this->AddPathSuffix(arg);
    } else if (doing == Doing::Configs) {
      // Only bare file names pass: FooConfig.plon is accepted, sub/FooConfig.plon fails on the
      // slash and FooConfig.txt on its extension.
      if (arg.find_first_of(":/\\") != std::string::npos ||
          plsys::SystemTools::GetFilenameLastExtension(arg) != ".plon") {
        this->SetError("given CONFIGS option followed by invalid file name \"" + arg +
                       "\".  The names given must be file names without "
                       "a path and with a \".plon\" extension.");
        return false;
      }
      this->ConfigFileNames.push_back(arg);
    } else if (this->RequestedVersion.empty() && version.find(arg)) {
      this->RequestedVersion = arg;
    } else {
      this->SetError("called with invalid argument \"" + arg + "\"");
      return false;
    }
  }
  return true;
}

// Publishes the request to the find module or configuration file that is read next, so it must run
// after the version is settled and before either mode starts. The component list is defined even
// when empty, whereas the quiet and required variables are set only when the option was given, so
// a file can test whether they are defined.
void plFindPackageCommand::SetModuleVariables(std::string const& components)
{
  this->AddFindDefinition(this->PackageName + "_FIND_COMPONENTS", components.c_str());
  if (this->Quiet) {
    this->AddFindDefinition(this->PackageName + "_FIND_QUIETLY", "1");
  }
  if (this->Required) {
    this->AddFindDefinition(this->PackageName + "_FIND_REQUIRED", "1");
  }
  if (!this->RequestedVersion.empty()) {
    std::string ver = this->PackageName + "_FIND_VERSION";
    this->AddFindDefinition(ver, this->RequestedVersion.c_str());
    for (auto const& var : VersionVariables(ver, this->Requested)) {
      this->AddFindDefinition(var.first, var.second.c_str());
    }
    // Defined as 0 as well as 1 whenever there is a version, because a nested call reads it back
    // together with the version.
    this->AddFindDefinition(ver + "_EXACT", this->RequestedExact ? "1" : "0");
  }
}

// Sets a variable for the duration of this call and remembers what it hid. Definitions that must
// vanish when the call ends have to go through here, since RestoreFindDefinitions knows only the
// names in SavedDefinitions.
void plFindPackageCommand::AddFindDefinition(std::string const& var, const char* value)
{
  // Only the state before the call counts: a name set twice (a component given twice) must
  // still be restored to what the caller had, not to the first call's value.
  if (this->SavedDefinitions.find(var) == this->SavedDefinitions.end()) {
    OriginalDef& od = this->SavedDefinitions[var];
    if (const char* old = this->Makefile->GetDefinition(var)) {
      // Existed tells a variable that was defined as empty from one that was not defined at all;
      // the two are restored differently. The old text is stored before AddDefinition below
      // replaces it.
      od.Existed = true;
      od.OldValue = old;
    }
  }
  this->Makefile->AddDefinition(var, value);
}

// Puts back the caller's state: a variable that existed gets its old value, and one that did not
// is removed instead of being left empty. In nested calls each command object holds its own saved
// values, so the inner call brings back what the outer one had set.
void plFindPackageCommand::RestoreFindDefinitions()
{
  for (auto const& saved : this->SavedDefinitions) {
    if (saved.second.Existed) {
      this->Makefile->AddDefinition(saved.first, saved.second.OldValue.c_str());
    } else {
      this->Makefile->RemoveDefinition(saved.first);
    }
  }
}

// Tells two outcomes apart: the return value is false only when a module exists but cannot be
// read, while found says whether there was a module at all. With no module it returns true and
// leaves found untouched, so the caller must initialize it to false.
bool plFindPackageCommand::FindModule(bool& found)
{
  std::string module = "Find" + this->PackageName + ".plon";
  std::string mfile = this->Makefile->GetModulesFile(module.c_str());
  if (mfile.empty()) {
    return true;
  }
  found = true;
  std::string var = this->PackageName + "_FIND_MODULE";
  // Marks that the module is being read, which lets a nested find_package for the same package
  // inherit the version. It is removed even when reading fails, so later calls do not inherit by
  // mistake.
  this->Makefile->AddDefinition(var, "1");
  bool result = this->ReadListFile(mfile.c_str(), PushPolicyScope);
  this->Makefile->RemoveDefinition(var);
  return result;
}

// The file gets a policy scope of its own unless the call said NO_POLICY_SCOPE or the caller
// passes SkipPolicyScope; either one is enough to suppress it. On failure the error is set here,
// so callers only pass the false result on.
bool plFindPackageCommand::ReadListFile(const char* path, PolicyScopeRule psr)
{
  bool noPolicyScope = !this->OwnPolicyScope || psr == SkipPolicyScope;
  if (this->Makefile->ReadListFile(
        this->Makefile->GetCurrentListFile(), path, nullptr, noPolicyScope)) {
    return true;
  }
  this->SetError("Error reading Plon code from \"" + std::string(path) + "\".");
  return false;
}

// Runs after the module or configuration file has been processed, because it judges the result by
// the variables these leave behind. It updates the global properties and ends by restoring the
// caller's definitions.
void plFindPackageCommand::AppendSuccessInformation()
{
  std::string found = this->PackageName + "_FOUND";
  std::string upperFound = plsys::SystemTools::UpperCase(found);
  const char* result = this->Makefile->GetDefinition(found);
  const char* upperResult = this->Makefile->GetDefinition(upperFound);
  // Either spelling is enough: for the package Foo, a true Foo_FOUND or a true FOO_FOUND counts as
  // found. If neither is defined, the package counts as not found.
  bool packageFound =
    (result && plSystemTools::IsOn(result)) || (upperResult && plSystemTools::IsOn(upperResult));
  if (packageFound) {
    this->AppendToProperty("PACKAGES_FOUND");
    // A quiet call is still listed among the packages, but stays out of the feature list; the same
    // holds for the not-found case below.
    if (!this->Quiet) {
      this->AppendToProperty("ENABLED_FEATURES");
    }
  } else {
    this->AppendToProperty("PACKAGES_NOT_FOUND");
    if (!this->Quiet) {
      this->AppendToProperty("DISABLED_FEATURES");
    }
  }

  if (plon* pl = this->Makefile->GetPlonInstance()) {
    // Version 1.2 is recorded as >= 1.2, or as == 1.2 with EXACT. Without a version the property
    // is set to an empty string, which replaces the requirement left by an earlier call for the
    // same package.
    std::string property = "_PLON_" + this->PackageName + "_REQUIRED_VERSION";
    std::string required;
    if (!this->RequestedVersion.empty()) {
      required = this->RequestedExact ? "==" : ">=";
      required += " " + this->RequestedVersion;
    }
    pl->SetProperty(property.c_str(), required.c_str());
  }

  // Last, because the _FIND_ variables must stay in place for as long as the package's files are
  // being read.
  this->RestoreFindDefinitions();
}

// Adds the package name to a semicolon-separated global property unless it is already there, so
// repeated calls for one package leave a single entry. Without a plon instance there is nowhere to
// record it and the call does nothing.
void plFindPackageCommand::AppendToProperty(const char* property)
{
  plon* pl = this->Makefile->GetPlonInstance();
  if (!pl) {
    return;
  }
  std::string value;
  const char* old = pl->GetProperty(property);
  // An empty property is treated like a missing one; otherwise the list would begin with a
  // semicolon.
  if (old && *old) {
    value = old;
    std::vector<std::string> items;
    plSystemTools::ExpandListArgument(old, items);
    bool listed = false;
    for (std::string const& item : items) {
      // Compares whole elements instead of searching the text, so FooBar in the list does not hide
      // a missing Foo.
      if (item == this->PackageName) {
        listed = true;
        break;
      }
    }
    if (!listed) {
      value += ";" + this->PackageName;
    }
  } else {
    value = this->PackageName;
  }
  // If the name was already listed, this writes the old value back unchanged.
  pl->SetProperty(property, value.c_str());
}
