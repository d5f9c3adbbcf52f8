/*
 * Turns the arguments of a find call into an ordered list of directories and later stores the one
 * result in the cache. ParseArguments drives it: it takes out DOC and ENV, asks the cache whether
 * a found value already exists, and otherwise sorts the words into names, hints, guesses and
 * suffixes before ExpandPaths fills SearchPaths. The list is then filtered, re-rooted and given
 * trailing slashes. StoreResult relies on VariableName, VariableDocumentation and the FoundInCache
 * flags that parsing left behind. PlonPathName must be set before parsing, because it chooses the
 * variable names and prefix subdirectories. Names and paths accumulate, so an object parses one
 * call.
 */
#include "plFindBase.h"

#include "hosys/SystemTools.h"
#include "plMakefile.h"
#include "plSystemTools.h"

#include <cstring>
#include <iostream>

plFindBase::plFindBase() = default;

plFindBase::~plFindBase() = default;

// Compares with this class's own name and hands other names to the parent, so a type test climbs
// the inheritance chain. A null type skips strcmp, which must not receive one.
bool plFindBase::IsA(const char* type)
{
  if (type && std::strcmp(type, "plFindBase") == 0) {
    return true;
  }
  return this->plFindCommon::IsA(type);
}

void plFindBase::GenerateDocumentation()
{
  // The parent has to run first: it assigns the three shared texts that are edited and appended
  // below.
  this->plFindCommon::GenerateDocumentation();
  plsys::SystemTools::ReplaceString(
    this->PathsOrderDocumentation, "FIND_ARGS_XXX", "<VAR> NAMES name");
  this->CommandDocumentation =
    "   FIND_XXX(<VAR> name1 [path1 path2 ...])\n"
    "This is the short-hand signature for the command that "
    "is sufficient in many cases.  It is the same "
    "as FIND_XXX(<VAR> name1 [PATHS path1 path2 ...])\n"
    "   FIND_XXX(\n"
    "             <VAR>\n"
    "             name | NAMES name1 [name2 ...]\n"
    "             [HINTS path1 [path2 ... ENV var]]\n"
    "             [PATHS path1 [path2 ... ENV var]]\n"
    "             [PATH_SUFFIXES suffix1 [suffix2 ...]]\n"
    "             [DOC \"cache documentation string\"]\n"
    "             [NO_DEFAULT_PATH]\n"
    "             [NO_PLON_ENVIRONMENT_PATH]\n"
    "             [NO_PLON_PATH]\n"
    "             [NO_SYSTEM_ENVIRONMENT_PATH]\n"
    "             [NO_PLON_SYSTEM_PATH]\n"
    "             [PLON_FIND_ROOT_PATH_BOTH |\n"
    "              ONLY_PLON_FIND_ROOT_PATH |\n"
    "              NO_PLON_FIND_ROOT_PATH]\n"
    "            )\n"
    "This command is used to find a SEARCH_XXX_DESC. "
    "A cache entry named by <VAR> is created to store the result "
    "of this command.  "
    "If the SEARCH_XXX is found the result is stored in the variable "
    "and the search will not be repeated unless the variable is cleared.  "
    "If nothing is found, the result will be "
    "<VAR>-NOTFOUND, and the search will be attempted again the "
    "next time FIND_XXX is invoked with the same variable.  "
    "The name of the SEARCH_XXX that "
    "is searched for is specified by the names listed "
    "after the NAMES argument.   Additional search locations "
    "can be specified after the PATHS argument.  If ENV var is "
    "found in the HINTS or PATHS section the environment variable var "
    "will be read and converted from a system environment variable to "
    "a plon style list of paths.  For example ENV PATH would be a way "
    "to list the system path variable. The argument "
    "after DOC will be used for the documentation string in "
    "the cache.  "
    "PATH_SUFFIXES specifies additional subdirectories to check below "
    "each search path."
    "\n"
    "If NO_DEFAULT_PATH is specified, then no additional paths are "
    "added to the search. "
    "If NO_DEFAULT_PATH is not specified, the search process is as follows:\n"
    "1. Search paths specified in plon-specific cache variables.  "
    "These are intended to be used on the command line with a -DVAR=value.  "
    "This can be skipped if NO_PLON_PATH is passed.\n"
    "   <prefix>/XXX_SUBDIR for each <prefix> in PLON_PREFIX_PATH\n"
    "   PLON_XXX_PATH\n"
    "   PLON_XXX_MAC_PATH\n"
    "2. Search paths specified in plon-specific environment variables.  "
    "These are intended to be set in the user's shell configuration.  "
    "This can be skipped if NO_PLON_ENVIRONMENT_PATH is passed.\n"
    "   <prefix>/XXX_SUBDIR for each <prefix> in PLON_PREFIX_PATH\n"
    "   PLON_XXX_PATH\n"
    "   PLON_XXX_MAC_PATH\n"
    "3. Search the paths specified by the HINTS option.  "
    "These should be paths computed by system introspection, such as a "
    "hint provided by the location of another item already found.  "
    "Hard-coded guesses should be specified with the PATHS option.\n"
    "4. Search the standard system environment variables. "
    "This can be skipped if NO_SYSTEM_ENVIRONMENT_PATH is an argument.\n"
    "   PATH\n"
    "   XXX_SYSTEM\n"
    "5. Search plon variables defined in the Platform files "
    "for the current system.  This can be skipped if NO_PLON_SYSTEM_PATH "
    "is passed.\n"
    "   <prefix>/XXX_SUBDIR for each <prefix> in PLON_SYSTEM_PREFIX_PATH\n"
    "   PLON_SYSTEM_XXX_PATH\n"
    "   PLON_SYSTEM_XXX_MAC_PATH\n"
    "6. Search the paths specified by the PATHS option "
    "or in the short-hand version of the command.  "
    "These are typically hard-coded guesses.\n";
  // The shared texts are appended while their placeholders are still in them, so that one later
  // pass of ReplaceDocumentationPlaceholders over CommandDocumentation fills those as well, for
  // example PLON_FIND_ROOT_PATH_MODE_XXX.
  this->CommandDocumentation += this->MacPolicyDocumentation;
  this->CommandDocumentation += this->RootPathDocumentation;
  this->CommandDocumentation += this->PathsOrderDocumentation;
}

// Edits CommandDocumentation in place, so GenerateDocumentation must have filled it before. With
// kind LIBRARY and macKind FRAMEWORK, PLON_XXX_PATH becomes PLON_LIBRARY_PATH and
// PLON_SYSTEM_XXX_MAC_PATH becomes PLON_SYSTEM_FRAMEWORK_PATH.
void plFindBase::ReplaceDocumentationPlaceholders(const char* command,
                                                  const char* kind,
                                                  const char* macKind,
                                                  const char* systemVariable,
                                                  const char* description,
                                                  const char* searched,
                                                  const char* subdir)
{
  std::string& doc = this->CommandDocumentation;
  std::string const k = kind;
  std::string const mac = macKind;
  plsys::SystemTools::ReplaceString(doc, "FIND_XXX", command);
  plsys::SystemTools::ReplaceString(doc, "PLON_XXX_PATH", ("PLON_" + k + "_PATH").c_str());
  plsys::SystemTools::ReplaceString(doc, "PLON_XXX_MAC_PATH", ("PLON_" + mac + "_PATH").c_str());
  plsys::SystemTools::ReplaceString(
    doc, "PLON_SYSTEM_XXX_MAC_PATH", ("PLON_SYSTEM_" + mac + "_PATH").c_str());
  plsys::SystemTools::ReplaceString(doc, "XXX_SYSTEM", systemVariable);
  plsys::SystemTools::ReplaceString(
    doc, "PLON_SYSTEM_XXX_PATH", ("PLON_SYSTEM_" + k + "_PATH").c_str());
  // The longer placeholder goes first. Replacing SEARCH_XXX before it would also hit the start of
  // SEARCH_XXX_DESC and leave a stray "_DESC" in the text.
  plsys::SystemTools::ReplaceString(doc, "SEARCH_XXX_DESC", description);
  plsys::SystemTools::ReplaceString(doc, "SEARCH_XXX", searched);
  plsys::SystemTools::ReplaceString(doc, "XXX_SUBDIR", subdir);
  plsys::SystemTools::ReplaceString(
    doc, "PLON_FIND_ROOT_PATH_MODE_XXX", ("PLON_FIND_ROOT_PATH_MODE_" + k).c_str());
}

// Builds the text on first use through the virtual GenerateDocumentation, so a subclass's override
// decides what is kept. The pointer refers to CommandDocumentation and stays valid until that
// string is changed or destroyed.
const char* plFindBase::GetFullDocumentation()
{
  if (this->CommandDocumentation.empty()) {
    this->GenerateDocumentation();
  }
  return this->CommandDocumentation.c_str();
}

bool plFindBase::ParseArguments(std::vector<std::string> const& argsIn)
{
  if (argsIn.size() < 2) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }

  // Compatibility with 2.3 and older left the platform's system paths out of the search.
  bool compatibility = this->Makefile->NeedBackwardsCompatibility(2, 3, 255);

  // Take the documentation string and the ENV expansions out first.
  std::vector<std::string> args;
  bool foundDoc = false;
  // ENV is expanded in place, before keywords are looked at, so the directories take the role of
  // the section they stand in: HINTS ENV FOO reads like HINTS followed by the entries of FOO. The
  // first DOC with a text after it is taken out with that text; a later DOC stays an ordinary
  // word. A DOC awaiting its text, or an ENV, that ends the list is dropped.
  for (std::size_t j = 0; j < argsIn.size(); ++j) {
    if (!foundDoc && argsIn[j] == "DOC") {
      if (j + 1 < argsIn.size()) {
        foundDoc = true;
        this->VariableDocumentation = argsIn[++j];
      }
    } else if (argsIn[j] == "ENV") {
      if (j + 1 < argsIn.size()) {
        plsys::SystemTools::GetPath(args, argsIn[++j].c_str());
      }
    } else {
      args.push_back(argsIn[j]);
    }
  }
  // Counted again because the loop above can shrink the list: VAR DOC text passes the first check
  // with three words but leaves one here.
  if (args.size() < 2) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }

  this->VariableName = args[0];
  // A found value ends parsing here, so names, switches and SearchPaths stay unfilled; callers
  // have to look at FoundInCache before they search.
  if (this->CheckForVariableInCache()) {
    this->FoundInCache = true;
    return true;
  }
  this->FoundInCache = false;
  // The defaults must be chosen before the keyword loop, since keywords such as
  // ONLY_PLON_FIND_ROOT_PATH overwrite RootMode and would otherwise be lost.
  this->SelectDefaultRootPathMode();
  this->SelectDefaultMacMode();

  enum class Doing
  {
    Names,
    Paths,
    Hints,
    Suffixes,
    None
  };
  // Starting with names lets the short form work without a keyword: all its plain words gather in
  // Names and are split up after the loop.
  Doing doing = Doing::Names;
  bool newStyle = false;
  // Index 0 is the variable name. Keywords are tested before values, so a word spelled like a
  // keyword cannot be a name or path here. After a switch the state is None, and plain words are
  // dropped until a section keyword comes: in NAMES foo NO_DEFAULT_PATH bar, bar is ignored.
  for (std::size_t j = 1; j < args.size(); ++j) {
    std::string const& arg = args[j];
    if (arg == "NAMES") {
      doing = Doing::Names;
      newStyle = true;
    } else if (arg == "PATHS") {
      doing = Doing::Paths;
      newStyle = true;
    } else if (arg == "HINTS") {
      doing = Doing::Hints;
      newStyle = true;
    } else if (arg == "PATH_SUFFIXES") {
      doing = Doing::Suffixes;
      compatibility = false;
      newStyle = true;
    } else if (arg == "NO_SYSTEM_PATH") {
      // Sets the same switch as NO_DEFAULT_PATH. The compatibility flag can stay as it is, because
      // NoDefaultPath already skips the group of paths which that flag would turn off.
      doing = Doing::None;
      this->NoDefaultPath = true;
    } else if (this->CheckCommonArgument(arg)) {
      // The test has already set the matching switch. Using one of these options also ends the
      // compatibility behaviour, as PATH_SUFFIXES does.
      doing = Doing::None;
      compatibility = false;
    } else if (doing == Doing::Names) {
      this->Names.push_back(arg);
    } else if (doing == Doing::Paths) {
      this->AddUserPath(arg, this->UserGuessPaths);
    } else if (doing == Doing::Hints) {
      this->AddUserPath(arg, this->UserHintsPaths);
    } else if (doing == Doing::Suffixes) {
      this->AddPathSuffix(arg);
    }
  }

  // Reached with the flag still set when the call used neither PATH_SUFFIXES nor a common option;
  // PATHS, HINTS and NAMES alone do not clear it.
  if (compatibility) {
    this->NoPlonSystemPath = true;
  }

  if (this->VariableDocumentation.empty()) {
    std::string doc = "Where can ";
    if (this->Names.empty()) {
      doc += "the (unknown) library be found";
    } else if (this->Names.size() == 1) {
      doc += "the " + this->Names[0] + " library be found";
    } else {
      // Names a, b and c give "one of the a, b or c libraries be found". The loop stops before the
      // last name, which is joined with "or"; with two names it adds nothing.
      doc += "one of the " + this->Names[0];
      for (std::size_t j = 1; j + 1 < this->Names.size(); ++j) {
        doc += ", " + this->Names[j];
      }
      doc += " or " + this->Names.back() + " libraries be found";
    }
    this->VariableDocumentation = doc;
  }

  // The short form: the first word is the name, the rest are places to look.  A call that
  // gives no name at all searches for nothing and stores "-NOTFOUND".
  if (!newStyle && this->Names.size() > 1) {
    // For the words foo /a /b, Names ends up holding foo, and /a and /b become guesses. The swap
    // empties Names first, and the split must come before ExpandPaths, which reads UserGuessPaths.
    std::vector<std::string> shortArgs;
    shortArgs.swap(this->Names);
    this->Names.push_back(shortArgs[0]);
    for (std::size_t j = 1; j < shortArgs.size(); ++j) {
      this->AddUserPath(shortArgs[j], this->UserGuessPaths);
    }
  }

  // The order of these steps matters. Ignored paths are compared as whole strings, so filtering
  // comes after the suffixes are added but before a root is put in front or a slash behind; after
  // either, /usr/lib in the ignore list would no longer match its entry.
  this->ExpandPaths();
  std::set<std::string> ignored;
  this->GetIgnoredPaths(ignored);
  FilterPaths(this->SearchPaths, ignored);
  this->RerootPaths(this->SearchPaths);
  AddTrailingSlashes(this->SearchPaths);
  return true;
}

// Answers true when the variable already holds a usable value, whether it comes from the cache or
// is merely defined. For a not-found value the search runs again, and the only thing carried over
// is the help string.
bool plFindBase::CheckForVariableInCache()
{
  const char* value = this->Makefile->GetDefinition(this->VariableName);
  if (!value) {
    return false;
  }
  plCacheManager* manager = this->Makefile->GetCacheManager();
  bool found = !plSystemTools::IsNOTFOUND(value);
  // Without a cache manager there is no entry to inspect, so the value alone decides.
  if (!manager) {
    return found;
  }
  plCacheManager::CacheIterator it = manager->GetCacheIterator(this->VariableName.c_str());
  bool cached = !it.IsAtEnd();
  if (found) {
    // Remembered for StoreResult, which then has to complete the entry although no search took
    // place.
    if (cached && it.GetType() == plCacheManager::UNINITIALIZED) {
      this->FoundInCacheUntyped = true;
    }
    return true;
  }
  if (cached) {
    // The help string of the existing entry replaces a DOC text from this call. The "(none)"
    // fallback is not empty, so ParseArguments does not build its default sentence over it.
    const char* help = it.GetProperty("HELPSTRING");
    this->VariableDocumentation = help ? help : "(none)";
  }
  return false;
}

void plFindBase::StoreResult(std::string const& result, plCacheManager::CacheEntryType cacheType)
{
  // A found value that already has a type is left alone: nothing is written, and the result
  // argument is ignored.
  if (this->FoundInCache) {
    // An empty value keeps the one given on the command line and adds type and help string.
    if (this->FoundInCacheUntyped) {
      this->Makefile->AddCacheDefinition(
        this->VariableName, "", this->VariableDocumentation.c_str(), cacheType);
    }
    return;
  }
  // An empty result for FOO is stored as FOO-NOTFOUND, which CheckForVariableInCache treats as not
  // found, so the next call searches again.
  std::string value = result.empty() ? this->VariableName + "-NOTFOUND" : result;
  this->Makefile->AddCacheDefinition(
    this->VariableName, value.c_str(), this->VariableDocumentation.c_str(), cacheType);
}

// The call order is the search priority. AddPathInternal keeps the first occurrence of a
// directory, so one named both by a hint and by a guess stays at the hint's place. Suffixes come
// last because they are applied to the complete list.
void plFindBase::ExpandPaths()
{
  this->AddPlonVariablePath();
  this->AddPlonEnvironmentPath();
  this->AddUserHintsPath();
  this->AddSystemEnvironmentPath();
  this->AddPlonSystemVariablePath();
  this->AddUserGuessPath();
  this->AddPathSuffixes();
}

std::string plFindBase::MacPathVariable(const char* prefix) const
{
  std::string variable = prefix;
  variable += this->PlonPathName == "PROGRAM" ? "APPBUNDLE_PATH" : "FRAMEWORK_PATH";
  return variable;
}

// For LIBRARY this reads PLON_PREFIX_PATH, PLON_LIBRARY_PATH and PLON_FRAMEWORK_PATH, in that
// order; for PROGRAM the last one is PLON_APPBUNDLE_PATH.
void plFindBase::AddPlonVariablePath()
{
  if (this->NoPlonPath || this->NoDefaultPath) {
    return;
  }
  this->AddPlonPrefixPath("PLON_PREFIX_PATH");
  this->AddPlonPath("PLON_" + this->PlonPathName + "_PATH");
  this->AddPlonPath(this->MacPathVariable("PLON_"));
}

void plFindBase::AddPlonEnvironmentPath()
{
  if (this->NoPlonEnvironmentPath || this->NoDefaultPath) {
    return;
  }
  // The same names as in AddPlonVariablePath, but read from the process environment, so their
  // entries are resolved as PathTypeEnv.
  this->AddEnvPrefixPath("PLON_PREFIX_PATH");
  this->AddEnvPath(("PLON_" + this->PlonPathName + "_PATH").c_str());
  this->AddEnvPath(this->MacPathVariable("PLON_").c_str());
}

void plFindBase::AddUserHintsPath()
{
  // No switch is tested here or in AddUserGuessPath: directories written in the call itself are
  // searched even with NO_DEFAULT_PATH.
  this->AddPathsInternal(this->UserHintsPaths, PathTypePlon);
}

void plFindBase::AddSystemEnvironmentPath()
{
  if (this->NoSystemEnvironmentPath || this->NoDefaultPath) {
    return;
  }
  if (!this->EnvironmentPath.empty()) {
    this->AddEnvPath(this->EnvironmentPath.c_str());
  }
  // A null name asks GetPath for the PATH variable.
  this->AddEnvPath(nullptr);
}

void plFindBase::AddPlonSystemVariablePath()
{
  if (this->NoPlonSystemPath || this->NoDefaultPath) {
    return;
  }
  this->AddPlonPrefixPath("PLON_SYSTEM_PREFIX_PATH");
  this->AddPlonPath("PLON_SYSTEM_" + this->PlonPathName + "_PATH");
  this->AddPlonPath(this->MacPathVariable("PLON_SYSTEM_"));
}

void plFindBase::AddUserGuessPath()
{
  this->AddPathsInternal(this->UserGuessPaths, PathTypePlon);
}

void plFindBase::AddPlonPrefixPath(std::string const& variable)
{
  const char* value = this->Makefile->GetDefinition(variable);
  if (!value) {
    return;
  }
  std::vector<std::string> expanded;
  plSystemTools::ExpandListArgument(value, expanded);
  this->AddPrefixPaths(expanded, PathTypePlon);
}

void plFindBase::AddEnvPrefixPath(std::string const& variable)
{
  std::vector<std::string> expanded;
  plsys::SystemTools::GetPath(expanded, variable.c_str());
  this->AddPrefixPaths(expanded, PathTypeEnv);
}

// Puts the kind's subdirectory before the prefix itself. For PROGRAM, /usr gives /usr/bin,
// /usr/sbin and /usr; for LIBRARY it gives /usr/lib and /usr. The bare root directory is left out,
// so / gives just /lib for LIBRARY. Kinds other than the three named below have no subdirectory.
void plFindBase::AddPrefixPaths(std::vector<std::string> const& in_paths, PathType pathType)
{
  std::string subdir;
  if (this->PlonPathName == "INCLUDE") {
    subdir = "include";
  } else if (this->PlonPathName == "LIBRARY") {
    subdir = "lib";
  } else if (this->PlonPathName == "PROGRAM") {
    subdir = "bin";
  }
  for (std::string const& prefix : in_paths) {
    std::string dir = prefix;
    if (!dir.empty() && dir.back() != '/') {
      dir += "/";
    }
    std::string add = dir + subdir;
    if (add != "/") {
      this->AddPathInternal(add, pathType);
    }
    if (subdir == "bin") {
      this->AddPathInternal(dir + "sbin", pathType);
    }
    if (prefix != "/") {
      this->AddPathInternal(prefix, pathType);
    }
  }
}

// Rebuilds the list with the suffixed forms of a path ahead of the path itself: /usr with suffixes
// a and b becomes /usr/a, /usr/b, /usr. These entries are pushed directly, without the duplicate
// check of AddPathInternal.
void plFindBase::AddPathSuffixes()
{
  std::vector<std::string> paths;
  paths.swap(this->SearchPaths);
  this->SearchPaths.reserve(paths.size() * (this->SearchPathSuffixes.size() + 1));
  for (std::string& path : paths) {
    plsys::SystemTools::ConvertToUnixSlashes(path);
    for (std::string const& suffix : this->SearchPathSuffixes) {
      std::string suffixed = path;
      if (!suffixed.empty() && suffixed.back() != '/') {
        suffixed += "/";
      }
      suffixed += suffix;
      this->SearchPaths.push_back(std::move(suffixed));
    }
    // The plain path is moved from, so this has to follow the loop that copies it.
    this->SearchPaths.push_back(std::move(path));
  }
}

void plFindBase::PrintFindStuff()
{
  std::cerr << "SearchFrameworkLast: " << this->SearchFrameworkLast << "\n";
  std::cerr << "SearchFrameworkOnly: " << this->SearchFrameworkOnly << "\n";
  std::cerr << "SearchFrameworkFirst: " << this->SearchFrameworkFirst << "\n";
  std::cerr << "SearchAppBundleLast: " << this->SearchAppBundleLast << "\n";
  std::cerr << "SearchAppBundleOnly: " << this->SearchAppBundleOnly << "\n";
  std::cerr << "SearchAppBundleFirst: " << this->SearchAppBundleFirst << "\n";
  std::cerr << "VariableName " << this->VariableName << "\n";
  std::cerr << "VariableDocumentation " << this->VariableDocumentation << "\n";
  std::cerr << "NoDefaultPath " << this->NoDefaultPath << "\n";
  std::cerr << "NoPlonEnvironmentPath " << this->NoPlonEnvironmentPath << "\n";
  std::cerr << "NoPlonPath " << this->NoPlonPath << "\n";
  std::cerr << "NoSystemEnvironmentPath " << this->NoSystemEnvironmentPath << "\n";
  std::cerr << "NoPlonSystemPath " << this->NoPlonSystemPath << "\n";
  std::cerr << "EnvironmentPath " << this->EnvironmentPath << "\n";
  std::cerr << "PlonPathName " << this->PlonPathName << "\n";
  std::cerr << "Names  ";
  for (std::string const& name : this->Names) {
    std::cerr << name << " ";
  }
  std::cerr << "\n\n";
  std::cerr << "SearchPathSuffixes  ";
  for (std::string const& suffix : this->SearchPathSuffixes) {
    std::cerr << suffix << "\n";
  }
  std::cerr << "\n";
  std::cerr << "SearchPaths\n";
  for (std::string const& path : this->SearchPaths) {
    // The brackets make an empty entry visible, such as one that RerootPaths leaves for a home
    // directory path.
    std::cerr << "[" << path << "]\n";
  }
}
