/*
 * Holds the search policy and path handling that plFindBase builds on. The two Select functions
 * read defaults from plon variables, and CheckCommonArgument then lets words of the call override
 * the root mode and switch off groups of paths. The Add functions feed AddPathInternal, which
 * makes paths full and drops duplicates before they enter SearchPaths. Once that list is complete,
 * FilterPaths, RerootPaths and AddTrailingSlashes rewrite it, in that order. PlonPathName must be
 * set first, as variable names and the registry lookup depend on it.
 */
#include "plFindCommon.h"

#include "hosys/SystemTools.h"
#include "plMakefile.h"
#include "plSystemTools.h"

#include <cstring>
#include <utility>

namespace {

// The First/Only/Last switches of one search kind from a mode word; other words leave them.
void SetSearchMode(const char* value, bool& first, bool& only, bool& last)
{
  // A null value becomes an empty word, which matches no branch and keeps the current switches. A
  // recognised word assigns all three, so at most one is on afterwards: LAST clears first and only
  // and sets last. The comparison is exact, including case.
  std::string mode = value ? value : "";
  if (mode == "NEVER") {
    first = only = last = false;
  } else if (mode == "ONLY") {
    first = last = false;
    only = true;
  } else if (mode == "FIRST") {
    only = last = false;
    first = true;
  } else if (mode == "LAST") {
    first = only = false;
    last = true;
  }
}

} // namespace

plFindCommon::plFindCommon() = default;

plFindCommon::~plFindCommon() = default;

bool plFindCommon::IsA(const char* type)
{
  if (type && std::strcmp(type, "plFindCommon") == 0) {
    return true;
  }
  return this->plCommand::IsA(type);
}

void plFindCommon::GenerateDocumentation()
{
  // These texts keep their XXX placeholders, which are filled per command later. Assigning rather
  // than appending means that a repeated call starts from fresh text.
  this->MacPolicyDocumentation =
    "On Darwin or systems supporting OS X Frameworks, the plon variable"
    "    PLON_FIND_FRAMEWORK can be set to empty or one of the following:\n"
    "   \"FIRST\"  - Try to find frameworks before standard\n"
    "              libraries or headers. This is the default on Darwin.\n"
    "   \"LAST\"   - Try to find frameworks after standard\n"
    "              libraries or headers.\n"
    "   \"ONLY\"   - Only try to find frameworks.\n"
    "   \"NEVER\"  - Never try to find frameworks.\n"
    "On Darwin or systems supporting OS X Application Bundles, the plon "
    "variable PLON_FIND_APPBUNDLE can be set to empty or one of the "
    "following:\n"
    "   \"FIRST\"  - Try to find application bundles before standard\n"
    "              programs. This is the default on Darwin.\n"
    "   \"LAST\"   - Try to find application bundles after standard\n"
    "              programs.\n"
    "   \"ONLY\"   - Only try to find application bundles.\n"
    "   \"NEVER\"  - Never try to find application bundles.\n";
  this->RootPathDocumentation =
    "The PLON_FIND_ROOT_PATH variable lists one or more directories that are "
    "prepended to all other search directories.  It is empty by default and "
    "is meant for cross compiling: it points to the root directory of the "
    "target environment, and the directories named there are searched there "
    "as well.  By default the re-rooted directories are searched first, then "
    "the unrooted ones.  The default can be adjusted with "
    "PLON_FIND_ROOT_PATH_MODE_XXX and overridden per call with the keywords "
    "PLON_FIND_ROOT_PATH_BOTH (the default order), NO_PLON_FIND_ROOT_PATH "
    "(PLON_FIND_ROOT_PATH is not used) and ONLY_PLON_FIND_ROOT_PATH (only the "
    "re-rooted directories are searched).\n";
  this->PathsOrderDocumentation =
    "The default search order goes from the most specific to the least "
    "specific places.  A project may override the order by calling the "
    "command several times with the NO_* options:\n"
    "   FIND_XXX(FIND_ARGS_XXX PATHS paths... NO_DEFAULT_PATH)\n"
    "   FIND_XXX(FIND_ARGS_XXX)\n"
    "Once one of the calls succeeds the result variable is set and stored in "
    "the cache so that no call will search again.\n";
}

void plFindCommon::SelectDefaultRootPathMode()
{
  // Both is the fallback for an unset variable and for words other than NEVER and ONLY. For
  // LIBRARY the variable read is PLON_FIND_ROOT_PATH_MODE_LIBRARY.
  this->RootMode = RootModeBoth;
  std::string variable = "PLON_FIND_ROOT_PATH_MODE_" + this->PlonPathName;
  std::string mode = this->Makefile->GetSafeDefinition(variable);
  if (mode == "NEVER") {
    this->RootMode = RootModeNever;
  } else if (mode == "ONLY") {
    this->RootMode = RootModeOnly;
  }
}

void plFindCommon::SelectDefaultMacMode()
{
  SetSearchMode(this->Makefile->GetDefinition("PLON_FIND_FRAMEWORK"),
                this->SearchFrameworkFirst,
                this->SearchFrameworkOnly,
                this->SearchFrameworkLast);
  SetSearchMode(this->Makefile->GetDefinition("PLON_FIND_APPBUNDLE"),
                this->SearchAppBundleFirst,
                this->SearchAppBundleOnly,
                this->SearchAppBundleLast);
}

// Returns true when the word was one of the shared options and has been applied, false when the
// caller must interpret it. The three root path words write the same field, so the last one in a
// call wins.
bool plFindCommon::CheckCommonArgument(std::string const& arg)
{
  if (arg == "NO_DEFAULT_PATH") {
    this->NoDefaultPath = true;
  } else if (arg == "NO_PLON_ENVIRONMENT_PATH") {
    this->NoPlonEnvironmentPath = true;
  } else if (arg == "NO_PLON_PATH") {
    this->NoPlonPath = true;
  } else if (arg == "NO_SYSTEM_ENVIRONMENT_PATH") {
    this->NoSystemEnvironmentPath = true;
  } else if (arg == "NO_PLON_SYSTEM_PATH") {
    this->NoPlonSystemPath = true;
  } else if (arg == "NO_PLON_FIND_ROOT_PATH") {
    this->RootMode = RootModeNever;
  } else if (arg == "ONLY_PLON_FIND_ROOT_PATH") {
    this->RootMode = RootModeOnly;
  } else if (arg == "PLON_FIND_ROOT_PATH_BOTH") {
    this->RootMode = RootModeBoth;
  } else {
    return false;
  }
  return true;
}

void plFindCommon::AddPathSuffix(std::string const& arg)
{
  // Takes one slash off either end, so /lib/foo/ is kept as lib/foo and can be joined to a
  // directory with a single slash. A suffix that ends up empty, such as /, is dropped; it would
  // just repeat the plain directory.
  std::string suffix = arg;
  if (suffix.empty()) {
    return;
  }
  if (suffix[0] == '/') {
    suffix = suffix.substr(1);
  }
  if (!suffix.empty() && suffix.back() == '/') {
    suffix.pop_back();
  }
  if (!suffix.empty()) {
    this->SearchPathSuffixes.push_back(suffix);
  }
}

void plFindCommon::AddUserPath(std::string const& p, std::vector<std::string>& paths)
{
  // The registry view matching the target's word size is tried first: the 64-bit view when
  // PlatformIs64Bit holds, the 32-bit view otherwise.
  plsys::SystemTools::KeyWOW64 primary = plsys::SystemTools::KeyWOW64_32;
  plsys::SystemTools::KeyWOW64 secondary = plsys::SystemTools::KeyWOW64_64;
  if (this->Makefile->PlatformIs64Bit()) {
    std::swap(primary, secondary);
  }

  std::string expanded = p;
  plSystemTools::ExpandRegistryValues(expanded, primary);
  plSystemTools::GlobDirs(expanded.c_str(), paths);

  // Programs may come from either registry view; libraries and headers only from their own.
  if (expanded != p && this->PlonPathName == "PROGRAM") {
    // The expansion starts again from the original text, because the first pass has already
    // replaced the registry reference. The test above skips this when nothing was replaced, as a
    // second pass would yield the same directories again.
    expanded = p;
    plSystemTools::ExpandRegistryValues(expanded, secondary);
    plSystemTools::GlobDirs(expanded.c_str(), paths);
  }
}

void plFindCommon::AddPlonPath(std::string const& variable)
{
  const char* value = this->Makefile->GetDefinition(variable);
  if (!value) {
    return;
  }
  std::vector<std::string> expanded;
  plSystemTools::ExpandListArgument(value, expanded);
  this->AddPathsInternal(expanded, PathTypePlon);
}

// A null variable selects PATH, which is how AddSystemEnvironmentPath calls it.
void plFindCommon::AddEnvPath(const char* variable)
{
  std::vector<std::string> expanded;
  plsys::SystemTools::GetPath(expanded, variable);
  this->AddPathsInternal(expanded, PathTypeEnv);
}

void plFindCommon::AddPathsInternal(std::vector<std::string> const& in_paths, PathType pathType)
{
  for (std::string const& path : in_paths) {
    this->AddPathInternal(path, pathType);
  }
}

void plFindCommon::AddPathInternal(std::string const& in_path, PathType pathType)
{
  // An empty entry names no directory and is dropped before it could be resolved against a base.
  if (in_path.empty()) {
    return;
  }
  std::string fullPath;
  // Paths from plon code are relative to the directory of the makefile being processed: with a
  // start directory of /src/a, libs becomes /src/a/libs. Environment paths are given no such base.
  if (pathType == PathTypePlon) {
    fullPath =
      plsys::SystemTools::CollapseFullPath(in_path.c_str(), this->Makefile->GetStartDirectory());
  } else {
    fullPath = plsys::SystemTools::CollapseFullPath(in_path.c_str());
  }
  // The insertion succeeds for a path not seen before, so a repeated directory keeps its first and
  // therefore highest place.
  if (this->EmittedSearchPaths.insert(fullPath).second) {
    this->SearchPaths.push_back(fullPath);
  }
}

void plFindCommon::GetIgnoredPaths(std::vector<std::string>& ignore)
{
  static const char* const variables[] = { "PLON_SYSTEM_IGNORE_PATH", "PLON_IGNORE_PATH" };
  for (const char* variable : variables) {
    const char* value = this->Makefile->GetDefinition(variable);
    // Entries from both variables are gathered in one list; an unset or empty variable adds
    // nothing.
    if (value && *value) {
      plSystemTools::ExpandListArgument(value, ignore);
    }
  }
  for (std::string& path : ignore) {
    plsys::SystemTools::ConvertToUnixSlashes(path);
  }
}

void plFindCommon::GetIgnoredPaths(std::set<std::string>& ignore)
{
  std::vector<std::string> ignoreList;
  this->GetIgnoredPaths(ignoreList);
  ignore.insert(ignoreList.begin(), ignoreList.end());
}

void plFindCommon::FilterPaths(std::vector<std::string>& paths, std::set<std::string> const& ignore)
{
  if (ignore.empty()) {
    return;
  }
  std::vector<std::string> kept;
  kept.reserve(paths.size());
  for (std::string& path : paths) {
    // A whole-string match: ignoring /opt removes /opt but keeps /opt/lib. The remaining paths
    // keep their order.
    if (ignore.find(path) == ignore.end()) {
      kept.push_back(std::move(path));
    }
  }
  paths.swap(kept);
}

void plFindCommon::RerootPaths(std::vector<std::string>& paths)
{
  if (this->RootMode == RootModeNever) {
    return;
  }
  const char* rootPath = this->Makefile->GetDefinition("PLON_FIND_ROOT_PATH");
  // Without a root there is nothing to prepend, so the list stays as it is, even in the Only mode.
  if (!rootPath || !*rootPath) {
    return;
  }
  std::vector<std::string> roots;
  plSystemTools::ExpandListArgument(rootPath, roots);
  for (std::string& root : roots) {
    plsys::SystemTools::ConvertToUnixSlashes(root);
  }

  std::vector<std::string> unrootedPaths;
  unrootedPaths.swap(paths);
  paths.reserve(unrootedPaths.size() * (roots.size() + 1));
  // Goes root by root, so all paths under the first root come before those under the second. With
  // root /r, the paths /usr/lib and /r/opt become /r/usr/lib and /r/opt; a path already below the
  // root is not prefixed again.
  for (std::string const& root : roots) {
    for (std::string const& up : unrootedPaths) {
      if (plsys::SystemTools::IsSubDirectory(up.c_str(), root.c_str())) {
        paths.push_back(up);
      } else if (up.empty() || up[0] == '~') {
        // A path of the home directory (or none) has no place under a root.
        paths.emplace_back();
      } else {
        std::string rootedDir = root;
        rootedDir += "/";
        // Drops the leading root of the path, so that /usr/lib contributes usr/lib after the slash
        // just added.
        rootedDir += plsys::SystemTools::SplitPathRootComponent(up.c_str());
        paths.push_back(std::move(rootedDir));
      }
    }
  }
  // Appending the originals gives the re-rooted directories precedence. In the Only mode they are
  // left out.
  if (this->RootMode == RootModeBoth) {
    paths.insert(paths.end(), unrootedPaths.begin(), unrootedPaths.end());
  }
}

void plFindCommon::AddTrailingSlashes(std::vector<std::string>& paths)
{
  for (std::string& path : paths) {
    // An empty entry has to stay empty: a slash added to it would turn it into the root directory.
    if (!path.empty() && path.back() != '/') {
      path += "/";
    }
  }
}
