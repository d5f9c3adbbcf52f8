#include "plOrderDirectories.h"

#include "hosys/SystemTools.h"
#include "plGlobalGenerator.h"
#include "plSystemTools.h"
#include "plTarget.h"
#include "plon.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <utility>

// One library that must be found in its own directory: tells which other directories hold a
// file that the linker or loader would take instead.
class plOrderDirectoriesConstraint
{
public:
  plOrderDirectoriesConstraint(plOrderDirectories* od, std::string const& file)
    : OD(od)
    , GlobalGenerator(od->GlobalGenerator)
    , FullPath(file)
    , Directory(plsys::SystemTools::GetFilenamePath(file))
    , FileName(plsys::SystemTools::GetFilenameName(file))
  {
  }
  virtual ~plOrderDirectoriesConstraint() = default;
  plOrderDirectoriesConstraint(const plOrderDirectoriesConstraint&) = delete;
  plOrderDirectoriesConstraint& operator=(const plOrderDirectoriesConstraint&) = delete;

  virtual void Report(std::ostream& e) = 0;
  // Whether a file in dir would be found instead of this library.
  virtual bool FindConflict(std::string const& dir) = 0;

  void AddDirectory() { this->DirectoryIndex = this->OD->AddOriginalDirectory(this->Directory); }

  // Records, for each collected directory that would hide this library, that this library's
  // directory must come first.  index is this constraint's position.
  void FindConflicts(int index)
  {
    std::vector<std::string> const& dirs = this->OD->OriginalDirectories;
    for (std::size_t i = 0; i < dirs.size(); ++i) {
      if (dirs[i] != this->Directory && this->FindConflict(dirs[i])) {
        this->OD->ConflictGraph[i].push_back(
          plOrderDirectories::ConflictPair{ this->DirectoryIndex, index });
      }
    }
  }

  // An implicit directory is searched anyway and cannot be moved: the hiding directories can
  // only be reported.
  void FindImplicitConflicts(std::ostream& w)
  {
    bool first = true;
    for (std::string const& dir : this->OD->OriginalDirectories) {
      if (dir != this->Directory && this->FindConflict(dir)) {
        if (first) {
          first = false;
          w << "  ";
          this->Report(w);
          w << " in " << this->Directory << " may be hidden by files in:\n";
        }
        w << "    " << dir << "\n";
      }
    }
  }

protected:
  // Whether dir holds, or the build will put there, a file of that name other than this
  // library itself.
  bool FileMayConflict(std::string const& dir, std::string const& name)
  {
    std::string file = dir + "/" + name;
    this->GlobalGenerator->NoteDiskDependence();
    if (plsys::SystemTools::FileExists(file.c_str(), true)) {
      return !plsys::SystemTools::SameFile(this->FullPath.c_str(), file.c_str());
    }
    std::set<std::string> const& files = this->GlobalGenerator->GetDirectoryContent(dir, false);
    return files.find(name) != files.end();
  }

  plOrderDirectories* OD;
  plGlobalGenerator* GlobalGenerator;
  std::string FullPath;
  std::string Directory;
  std::string FileName;
  int DirectoryIndex = -1;
};

// A shared library the run-time loader looks up by its soname.
class plOrderDirectoriesConstraintSOName : public plOrderDirectoriesConstraint
{
public:
  plOrderDirectoriesConstraintSOName(plOrderDirectories* od,
                                     std::string const& file,
                                     const char* soname)
    : plOrderDirectoriesConstraint(od, file)
    , SOName(soname ? soname : "")
  {
    if (this->SOName.empty()) {
      std::string guessed;
      this->GlobalGenerator->NoteDiskDependence();
      if (plSystemTools::GuessLibrarySOName(this->FullPath, guessed)) {
        this->SOName = guessed;
      }
    }
  }

  void Report(std::ostream& e) override
  {
    e << "runtime library [" << (this->SOName.empty() ? this->FileName : this->SOName) << "]";
  }

  bool FindConflict(std::string const& dir) override
  {
    if (!this->SOName.empty()) {
      return this->FileMayConflict(dir, this->SOName);
    }
    // Without a soname any versioned name beginning with the file name may be the one the
    // loader finds: look for a name in [FileName, FileName with its last byte increased].
    if (this->FileName.empty()) {
      return false;
    }
    std::string last = this->FileName;
    last.back() = static_cast<char>(last.back() + 1);
    std::set<std::string> const& files = this->GlobalGenerator->GetDirectoryContent(dir, true);
    auto i = files.lower_bound(this->FileName);
    return i != files.end() && *i <= last;
  }

private:
  std::string SOName;
};

// A library the linker searches by name: a file of the same name, or of the same name with
// another link extension, hides it.
class plOrderDirectoriesConstraintLibrary : public plOrderDirectoriesConstraint
{
public:
  using plOrderDirectoriesConstraint::plOrderDirectoriesConstraint;

  void Report(std::ostream& e) override { e << "link library [" << this->FileName << "]"; }

  bool FindConflict(std::string const& dir) override
  {
    if (this->FileMayConflict(dir, this->FileName)) {
      return true;
    }
    std::vector<std::string> const& exts = this->OD->LinkExtensions;
    if (exts.empty() || !this->OD->RemoveLibraryExtension.find(this->FileName)) {
      return false;
    }
    std::string base = this->OD->RemoveLibraryExtension.group_text(1);
    std::string ext = this->OD->RemoveLibraryExtension.group_text(2);
    for (std::string const& e : exts) {
      if (e != ext && this->FileMayConflict(dir, base + e)) {
        return true;
      }
    }
    return false;
  }
};

// Duplicates of a sorted conflict list: the same preceding directory, whatever library asks.
struct plOrderDirectoriesCompare
{
  template<typename Pair>
  bool operator()(Pair const& l, Pair const& r) const
  {
    return l.Directory == r.Directory;
  }
};

plOrderDirectories::plOrderDirectories(plGlobalGenerator* gg, plTarget* target, const char* purpose)
  : GlobalGenerator(gg)
  , Target(target)
  , Purpose(purpose)
{
}

plOrderDirectories::~plOrderDirectories() = default;

void plOrderDirectories::AddUserDirectories(std::vector<std::string> const& extra)
{
  this->UserDirectories.insert(this->UserDirectories.end(), extra.begin(), extra.end());
}

void plOrderDirectories::AddLanguageDirectories(std::vector<std::string> const& dirs)
{
  this->LanguageDirectories.insert(this->LanguageDirectories.end(), dirs.begin(), dirs.end());
}

void plOrderDirectories::SetImplicitDirectories(std::set<std::string> const& implicitDirs)
{
  this->ImplicitDirectories = implicitDirs;
}

void plOrderDirectories::SetLinkExtensionInfo(std::vector<std::string> const& linkExtensions,
                                              std::string const& removeExtRegex)
{
  this->LinkExtensions = linkExtensions;
  this->RemoveLibraryExtension.compile(removeExtRegex.c_str());
}

bool plOrderDirectories::IsImplicitDirectory(std::string const& dir) const
{
  return this->ImplicitDirectories.find(dir) != this->ImplicitDirectories.end();
}

void plOrderDirectories::AddRuntimeLibrary(std::string const& fullPath, const char* soname)
{
  if (!this->RuntimeLibrariesAdded.insert(fullPath).second) {
    return;
  }
  std::unique_ptr<plOrderDirectoriesConstraint> c(
    new plOrderDirectoriesConstraintSOName(this, fullPath, soname));
  if (this->IsImplicitDirectory(plsys::SystemTools::GetFilenamePath(fullPath))) {
    this->ImplicitConstraints.push_back(std::move(c));
  } else {
    this->Constraints.push_back(std::move(c));
  }
}

void plOrderDirectories::AddLinkLibrary(std::string const& fullPath)
{
  // Without link extensions (never set by the link computation) the conflict test still
  // checks the file name itself.
  if (!this->LinkLibrariesAdded.insert(fullPath).second) {
    return;
  }
  std::unique_ptr<plOrderDirectoriesConstraint> c(
    new plOrderDirectoriesConstraintLibrary(this, fullPath));
  if (this->IsImplicitDirectory(plsys::SystemTools::GetFilenamePath(fullPath))) {
    this->ImplicitConstraints.push_back(std::move(c));
  } else {
    this->Constraints.push_back(std::move(c));
  }
}

std::vector<std::string> const& plOrderDirectories::GetOrderedDirectories()
{
  if (!this->Computed) {
    this->Computed = true;
    this->CollectOriginalDirectories();
    this->FindConflicts();
    this->OrderDirectories();
  }
  return this->OrderedDirectories;
}

void plOrderDirectories::CollectOriginalDirectories()
{
  this->AddOriginalDirectories(this->UserDirectories);
  for (auto const& c : this->Constraints) {
    c->AddDirectory();
  }
  this->AddOriginalDirectories(this->LanguageDirectories);
}

int plOrderDirectories::AddOriginalDirectory(std::string const& dir)
{
  auto inserted =
    this->DirectoryIndices.emplace(dir, static_cast<int>(this->OriginalDirectories.size()));
  if (inserted.second) {
    this->OriginalDirectories.push_back(dir);
  }
  return inserted.first->second;
}

void plOrderDirectories::AddOriginalDirectories(std::vector<std::string> const& dirs)
{
  for (std::string const& dir : dirs) {
    // Implicit directories are searched anyway; naming them could reorder the system's own
    // search.
    if (dir.empty() || this->IsImplicitDirectory(dir)) {
      continue;
    }
    this->AddOriginalDirectory(dir);
  }
}

void plOrderDirectories::FindConflicts()
{
  this->ConflictGraph.assign(this->OriginalDirectories.size(), ConflictList());
  this->VisitMarks.assign(this->OriginalDirectories.size(), 0);

  for (std::size_t k = 0; k < this->Constraints.size(); ++k) {
    this->Constraints[k]->FindConflicts(static_cast<int>(k));
  }

  for (ConflictList& cl : this->ConflictGraph) {
    std::sort(cl.begin(), cl.end());
    cl.erase(std::unique(cl.begin(), cl.end(), plOrderDirectoriesCompare()), cl.end());
  }

  this->FindImplicitConflicts();
}

void plOrderDirectories::FindImplicitConflicts()
{
  std::ostringstream conflicts;
  for (auto const& c : this->ImplicitConstraints) {
    c->FindImplicitConflicts(conflicts);
  }
  std::string text = conflicts.str();
  if (text.empty()) {
    return;
  }
  std::ostringstream w;
  w << "Cannot generate a safe " << this->Purpose << " for target " << this->Target->GetName()
    << " because files in some directories may conflict with "
    << " libraries in implicit directories:\n"
    << text << "Some of these libraries may not be found correctly.";
  this->IssueWarning(w.str());
}

void plOrderDirectories::OrderDirectories()
{
  this->CycleDiagnosed = false;
  this->WalkId = 0;
  for (std::size_t i = 0; i < this->OriginalDirectories.size(); ++i) {
    ++this->WalkId;
    this->VisitDirectory(static_cast<int>(i));
  }
}

void plOrderDirectories::VisitDirectory(int start)
{
  // Depth first, each directory after the directories that must precede it.  An explicit
  // stack: a chain of constraints may be as long as the path.
  auto enter = [this](int i) {
    if (this->VisitMarks[i] != 0) {
      // Reached again within this walk: taken as a cycle, also when two paths of the walk
      // merely meet here.
      if (this->VisitMarks[i] == this->WalkId) {
        this->DiagnoseCycle();
      }
      return false;
    }
    this->VisitMarks[i] = this->WalkId;
    return true;
  };
  if (!enter(start)) {
    return;
  }
  std::vector<std::pair<int, std::size_t>> stack{ { start, 0 } };
  while (!stack.empty()) {
    int i = stack.back().first;
    std::size_t& next = stack.back().second;
    ConflictList const& cl = this->ConflictGraph[i];
    if (next < cl.size()) {
      int j = cl[next++].Directory;
      if (enter(j)) {
        stack.emplace_back(j, 0);
      }
      continue;
    }
    this->OrderedDirectories.push_back(this->OriginalDirectories[i]);
    stack.pop_back();
  }
}

void plOrderDirectories::DiagnoseCycle()
{
  if (this->CycleDiagnosed) {
    return;
  }
  this->CycleDiagnosed = true;

  std::ostringstream e;
  e << "Cannot generate a safe " << this->Purpose << " for target " << this->Target->GetName()
    << " because there is a cycle in the constraint graph:\n";
  for (std::size_t i = 0; i < this->ConflictGraph.size(); ++i) {
    e << "  dir " << i << " is [" << this->OriginalDirectories[i] << "]\n";
    for (ConflictPair const& p : this->ConflictGraph[i]) {
      e << "    dir " << p.Directory << " must precede it due to ";
      this->Constraints[p.Constraint]->Report(e);
      e << "\n";
    }
  }
  e << "Some of these libraries may not be found correctly.";
  this->IssueWarning(e.str());
}

void plOrderDirectories::IssueWarning(std::string const& text)
{
  this->GlobalGenerator->GetPlonInstance()->IssueMessage(
    plon::WARNING, text, this->Target->GetBacktrace());
}
