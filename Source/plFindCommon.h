// plFindCommon: base of every find command.  Holds the options of one call (skipped groups
// of places, root-path mode, framework and bundle modes) and the growing, duplicate-free list
// of directories to search; the interpreter clones a fresh object for each call.
#ifndef plFindCommon_h
#define plFindCommon_h

#include "plCommand.h"

#include <set>
#include <string>
#include <vector>

class plFindCommon : public plCommand
{
public:
  plFindCommon();
  ~plFindCommon() override;
  const char* GetNameOfClass() override { return "plFindCommon"; }
  bool IsA(const char* type) override;

  // Fills the three help paragraphs that the full documentation of every find command shares.
  virtual void GenerateDocumentation();

protected:
  enum RootPathMode
  {
    RootModeBoth,
    RootModeOnly,
    RootModeNever
  };

  // Against which directory AddPathInternal completes a relative path.
  enum PathType
  {
    PathTypeFull, // the working directory; places that find_package adds
    PathTypePlon, // the current source directory; PLON variables, HINTS, PATHS
    PathTypeEnv   // the working directory; environment variables
  };

  void SelectDefaultRootPathMode();
  void SelectDefaultMacMode();
  // True when the argument is one of the NO_* or root-path keywords; sets its option.
  bool CheckCommonArgument(std::string const& arg);
  void AddPathSuffix(std::string const& arg);
  void AddUserPath(std::string const& p, std::vector<std::string>& paths);
  void AddPlonPath(std::string const& variable);
  // PATH when variable is null.
  void AddEnvPath(const char* variable);
  void AddPathsInternal(std::vector<std::string> const& in_paths, PathType pathType);
  void AddPathInternal(std::string const& in_path, PathType pathType);

  void GetIgnoredPaths(std::vector<std::string>& ignore);
  void GetIgnoredPaths(std::set<std::string>& ignore);
  static void FilterPaths(std::vector<std::string>& paths, std::set<std::string> const& ignore);
  void RerootPaths(std::vector<std::string>& paths);
  static void AddTrailingSlashes(std::vector<std::string>& paths);

  std::string PlonPathName;
  RootPathMode RootMode = RootModeBoth;
  bool NoDefaultPath = false;
  bool NoPlonPath = false;
  bool NoPlonEnvironmentPath = false;
  bool NoSystemEnvironmentPath = false;
  bool NoPlonSystemPath = false;

  std::vector<std::string> SearchPathSuffixes;
  std::vector<std::string> UserGuessPaths;
  std::vector<std::string> UserHintsPaths;
  std::vector<std::string> SearchPaths;
  std::set<std::string> EmittedSearchPaths;

  std::string MacPolicyDocumentation;
  std::string RootPathDocumentation;
  std::string PathsOrderDocumentation;

  bool SearchFrameworkFirst = false;
  bool SearchFrameworkOnly = false;
  bool SearchFrameworkLast = false;
  bool SearchAppBundleFirst = false;
  bool SearchAppBundleOnly = false;
  bool SearchAppBundleLast = false;
};

#endif
