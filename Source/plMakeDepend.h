// plMakeDepend: follows the include lines of a source file through the search directories of
// one source directory and keeps one record per file with the files it depends on.
// The walker owns every record; records stay valid until the walker is destroyed.
#ifndef plMakeDepend_h
#define plMakeDepend_h

#include "hosys/RegularExpression.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class plMakefile;
class plSourceFile;

// One file of the dependency graph.
class plDependInformation
{
public:
  // Adds another record once, in the order of discovery; never the record itself.
  void AddDependencies(plDependInformation* other);

  std::vector<plDependInformation*> Dependencies;
  std::unordered_set<plDependInformation*> DependencySet;
  bool Scanned = false;
  plSourceFile* Source = nullptr;
  std::string FilePath;
  std::string DirectoryPart;
  std::string WrittenName;
};

class plMakeDepend
{
public:
  plMakeDepend();
  virtual ~plMakeDepend();

  // Takes over the include patterns and include directories of a directory; comes first.
  virtual void SetMakefile(plMakefile* makefile);
  virtual void AddSearchPath(const std::string& path);

  // The record of a file with the whole graph below it generated.
  const plDependInformation* FindDependencies(const char* file);

protected:
  // Reads the record's file and adds a dependency for each include line.
  virtual void DependWalk(plDependInformation* info);
  // Adds one named file, walked at once, as a dependency of a record.
  virtual void AddDependency(plDependInformation* info, const char* file);

  void GenerateDependInformation(plDependInformation* info);
  // extraPath: the directory of the including file, or null for the first file.
  plDependInformation* GetDependInformation(const char* file, const char* extraPath);
  std::string FullPath(const char* name, const char* extraPath);
  // Whether the include filter lets a name through; reports a skipped one when asked to.
  bool FollowInclude(const std::string& name, const plDependInformation* info);

  plMakefile* Makefile = nullptr;
  bool ReportSkipped = false;
  plsys::RegularExpression IncludeFilter;
  plsys::RegularExpression ComplainFilter;
  std::vector<std::string> SearchPaths;

private:
  bool FindDeclaredSource(plDependInformation* info);

  std::unordered_map<std::string, std::unique_ptr<plDependInformation>> Records;
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> ResolvedPaths;
};

#endif
