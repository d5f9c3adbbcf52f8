// plFindBase: the frame of the find commands that look for one item and store one result
// (find_file, find_path, find_library, find_program): shared arguments, reuse of a found cached
// result, the ordered list of search directories.  Each call runs on its own clone.
#ifndef plFindBase_h
#define plFindBase_h

#include "plCacheManager.h"
#include "plFindCommon.h"

#include <string>
#include <vector>

class plFindBase : public plFindCommon
{
public:
  plFindBase();
  ~plFindBase() override;
  const char* GetNameOfClass() override { return "plFindBase"; }
  bool IsA(const char* type) override;

  // Fills the frame and SearchPaths, or only FoundInCache; false after an argument error.
  virtual bool ParseArguments(std::vector<std::string> const& args);

  const char* GetFullDocumentation() override;
  void GenerateDocumentation() override;

  // Writes the frame's state to standard error, for debugging a search.
  void PrintFindStuff();

protected:
  // Stores the search result (or "<VAR>-NOTFOUND") as a cache entry of the given type, or,
  // when the variable already held a found value given without a type, gives it the type.
  void StoreResult(std::string const& result, plCacheManager::CacheEntryType cacheType);

  // Fills the placeholders of the generic help text for one command: its keyword, its kind
  // word, FRAMEWORK or APPBUNDLE, its system variable, what it finds, and the prefix subdir.
  void ReplaceDocumentationPlaceholders(const char* command,
                                        const char* kind,
                                        const char* macKind,
                                        const char* systemVariable,
                                        const char* description,
                                        const char* searched,
                                        const char* subdir);

  std::string CommandDocumentation;
  std::string VariableDocumentation;
  std::string VariableName;
  std::vector<std::string> Names;
  // Searched before PATH in the system environment group; empty for none.
  std::string EnvironmentPath;
  bool FoundInCache = false;
  bool FoundInCacheUntyped = false;

private:
  bool CheckForVariableInCache();
  void ExpandPaths();
  void AddPlonVariablePath();
  void AddPlonEnvironmentPath();
  void AddUserHintsPath();
  void AddSystemEnvironmentPath();
  void AddPlonSystemVariablePath();
  void AddUserGuessPath();
  void AddPlonPrefixPath(std::string const& variable);
  void AddEnvPrefixPath(std::string const& variable);
  void AddPrefixPaths(std::vector<std::string> const& in_paths, PathType pathType);
  void AddPathSuffixes();
  // The variable naming framework directories, or application bundles for programs.
  std::string MacPathVariable(const char* prefix) const;
};

#endif
