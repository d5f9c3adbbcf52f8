// plOrderDirectories: one search path of one target and configuration (linker, run-time or
// dependent-library directories), ordered so that each library is found in its own directory
// and not hidden by a same-named file earlier in the path.  Owned by the link computation that
// creates it; it owns its library constraints.
#ifndef plOrderDirectories_h
#define plOrderDirectories_h

#include "hosys/RegularExpression.h"

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class plGlobalGenerator;
class plOrderDirectoriesConstraint;
class plTarget;

class plOrderDirectories
{
public:
  // The purpose ("linker search path" ...) only names the path in warnings.
  plOrderDirectories(plGlobalGenerator* gg, plTarget* target, const char* purpose);
  ~plOrderDirectories();
  plOrderDirectories(const plOrderDirectories&) = delete;
  plOrderDirectories& operator=(const plOrderDirectories&) = delete;

  // The directories and the link extensions come first: each library is classified as it is
  // added.
  void AddUserDirectories(std::vector<std::string> const& extra);
  void AddLanguageDirectories(std::vector<std::string> const& dirs);
  void SetImplicitDirectories(std::set<std::string> const& implicitDirs);
  // The pattern splits a file name into the name before its extension (group 1) and the
  // extension (group 2).
  void SetLinkExtensionInfo(std::vector<std::string> const& linkExtensions,
                            std::string const& removeExtRegex);

  // A shared library that the run-time loader must find in its directory; soname may be null.
  void AddRuntimeLibrary(std::string const& fullPath, const char* soname = nullptr);
  // A library that the linker, searching by name, must find in its directory.
  void AddLinkLibrary(std::string const& fullPath);

  // Every collected directory once.  The first call computes the order and freezes it.
  std::vector<std::string> const& GetOrderedDirectories();

private:
  friend class plOrderDirectoriesConstraint;
  friend class plOrderDirectoriesConstraintLibrary;

  // A directory that must be searched before the list's own one, and the constraint (the
  // library) that requires it.
  struct ConflictPair
  {
    int Directory;
    int Constraint;
    bool operator<(ConflictPair const& r) const
    {
      return this->Directory != r.Directory ? this->Directory < r.Directory
                                            : this->Constraint < r.Constraint;
    }
  };
  typedef std::vector<ConflictPair> ConflictList;

  void CollectOriginalDirectories();
  int AddOriginalDirectory(std::string const& dir);
  void AddOriginalDirectories(std::vector<std::string> const& dirs);
  void FindConflicts();
  void FindImplicitConflicts();
  void OrderDirectories();
  void VisitDirectory(int i);
  void DiagnoseCycle();
  void IssueWarning(std::string const& text);
  bool IsImplicitDirectory(std::string const& dir) const;

  plGlobalGenerator* GlobalGenerator;
  plTarget* Target;
  std::string Purpose;
  bool Computed = false;

  std::vector<std::string> OrderedDirectories;
  std::vector<std::unique_ptr<plOrderDirectoriesConstraint>> Constraints;
  std::vector<std::unique_ptr<plOrderDirectoriesConstraint>> ImplicitConstraints;
  std::vector<std::string> UserDirectories;
  std::vector<std::string> LanguageDirectories;
  plsys::RegularExpression RemoveLibraryExtension;
  std::vector<std::string> LinkExtensions;
  std::set<std::string> ImplicitDirectories;
  std::set<std::string> RuntimeLibrariesAdded;
  std::set<std::string> LinkLibrariesAdded;

  std::vector<std::string> OriginalDirectories;
  std::unordered_map<std::string, int> DirectoryIndices;
  std::vector<int> VisitMarks;
  std::vector<ConflictList> ConflictGraph;
  int WalkId = 0;
  bool CycleDiagnosed = false;
};

#endif
