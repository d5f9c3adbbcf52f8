// plsys::Glob: expands a wildcard path pattern (`*`, `?`, bracket sets per component) into the
// existing paths that match it.  Each object owns its compiled components and its results.
#ifndef plsys_Glob_h
#define plsys_Glob_h

#include <memory>
#include <string>
#include <vector>

namespace plsys {

class GlobInternals;

class Glob
{
public:
  Glob();
  ~Glob();
  Glob(const Glob&) = delete;
  Glob& operator=(const Glob&) = delete;

  // Replaces the results with the matches of the pattern; a relative pattern is taken below the
  // current directory.  Always true: unreadable parts of the tree just contribute nothing.
  bool FindFiles(const std::string& inexpr);

  // The results of the last search, in depth-first listing order (not sorted).
  std::vector<std::string>& GetFiles();

  // When set, results are relative to this directory; null clears it.
  void SetRelative(const char* dir);
  // Null when no relative base is set.
  const char* GetRelative() const;

  void SetRecursive(bool i) { this->Recursive = i; }
  bool GetRecursive() const { return this->Recursive; }

  void SetFollowSymlinks(bool i) { this->FollowSymlinks = i; }
  bool GetFollowSymlinks() const { return this->FollowSymlinks; }

  // Links to directories entered by recursion, over all searches of this object.
  int GetSymlinksFollowed() const { return this->FollowedSymlinkCount; }

  // The regular-expression text that matches what the wildcard pattern matches.  Case is kept
  // whatever preserve_case says: file names are case-sensitive here.
  static std::string PatternToRegex(const std::string& pattern,
                                    bool require_whole_string = true,
                                    bool preserve_case = false);

private:
  // Matches component `start` in `dir`; at the last component entries are stored, before it
  // the search continues in each matching directory.
  void ProcessDirectory(std::string::size_type start, const std::string& dir, bool acceptFiles);

  // Matches the last component in `dir` and every directory below it.
  void RecurseDirectory(std::string::size_type depth, const std::string& dir, bool acceptFiles);

  void AddExpression(const std::string& expr);
  void AddFile(const std::string& file);

  std::unique_ptr<GlobInternals> Internals;
  bool Recursive;
  std::string Relative;
  bool FollowSymlinks;
  int FollowedSymlinkCount;
};

} // namespace plsys

#endif
