/*
 * Finds the existing paths that match a wildcard pattern by listing directories and testing each
 * name. FindFiles makes the pattern absolute, splits it into a literal base and wildcard
 * components, and compiles one expression per component. ProcessDirectory then spends one
 * component per directory level; at the last one it stores the matches itself or, in recursive
 * mode, hands over to RecurseDirectory, which tests that same component at every depth. The
 * expressions, results and active directories are shared through GlobInternals and cleared when a
 * search starts, so the setters must be called before FindFiles to affect it.
 */
#include "hosys/Glob.h"

#include "hosys/Directory.h"
#include "hosys/RegularExpression.h"
#include "hosys/SystemTools.h"

#include <set>
#include <utility>

#include <sys/stat.h>

namespace plsys {

class GlobInternals
{
public:
  std::vector<std::string> Files;
  // One expression per component after the literal base, in path order, so the index is also the
  // depth below the base.
  std::vector<RegularExpression> Expressions;

  // Device and inode of the directories the recursive walk is inside of; a link that leads back
  // to one of them would make the walk descend forever.
  std::set<std::pair<dev_t, ino_t>> ActiveDirectories;
};

namespace {

// Uses stat, which follows links, so a link and the directory it points to give the same id. On
// failure id is left unchanged.
bool DirectoryId(const std::string& path, std::pair<dev_t, ino_t>& id)
{
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    return false;
  }
  id = std::make_pair(st.st_dev, st.st_ino);
  return true;
}

bool IsAsciiAlnum(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

Glob::Glob()
  : Internals(new GlobInternals)
  , Recursive(false)
  , FollowSymlinks(true)
  , FollowedSymlinkCount(0)
{
}

// Defined here because unique_ptr needs the complete GlobInternals to delete it.
Glob::~Glob() = default;

std::vector<std::string>& Glob::GetFiles()
{
  return this->Internals->Files;
}

void Glob::SetRelative(const char* dir)
{
  this->Relative = dir ? dir : "";
}

const char* Glob::GetRelative() const
{
  // The pointer refers to the member string, so it is valid only until the next SetRelative or the
  // end of the object.
  return this->Relative.empty() ? nullptr : this->Relative.c_str();
}

// Translates one character or one bracket set at a time. For example `*.t[!x]` becomes
// `^[^/]*\.t[^x]$`: neither wildcard can cross a slash, and the dot matches only a dot.
std::string Glob::PatternToRegex(const std::string& pattern,
                                 bool require_whole_string,
                                 bool /*preserve_case*/)
{
  std::string regex = require_whole_string ? "^" : "";
  std::string::const_iterator end = pattern.end();
  for (std::string::const_iterator i = pattern.begin(); i != end; ++i) {
    char c = *i;
    if (c == '*') {
      regex += "[^/]*";
    } else if (c == '?') {
      regex += "[^/]";
    } else if (c == '[') {
      std::string::const_iterator first = i + 1;
      std::string::const_iterator last = first;
      if (last != end && (*last == '!' || *last == '^')) {
        ++last;
      }
      // A `]` first in the set is a member, not its end.
      if (last != end && *last == ']') {
        ++last;
      }
      while (last != end && *last != ']') {
        ++last;
      }
      // Without a closing bracket the `[` stands for itself. The iterator has not moved, so the
      // characters after it are translated as usual: `a[b` gives `^a\[b$`.
      if (last == end) {
        regex += "\\[";
        continue;
      }
      regex += "[";
      if (*first == '!') {
        regex += "^";
        ++first;
      }
      // Inside a set the engine takes a backslash literally; doubling it keeps that meaning.
      for (; first != last; ++first) {
        if (*first == '\\') {
          regex += "\\\\";
        } else {
          regex += *first;
        }
      }
      regex += "]";
      // Leaves the iterator on the closing bracket, which the loop's increment then steps over.
      i = last;
    } else {
      // Escaping everything but letters and digits keeps characters such as `.`, `+` and `(` from
      // acting as operators.
      if (!IsAsciiAlnum(c)) {
        regex += "\\";
      }
      regex += c;
    }
  }
  if (require_whole_string) {
    regex += "$";
  }
  return regex;
}

void Glob::AddExpression(const std::string& expr)
{
  // Appends in call order, which must be the order of the components. The whole-string form keeps
  // `*.c` from matching `a.cpp`.
  this->Internals->Expressions.emplace_back();
  this->Internals->Expressions.back().compile(PatternToRegex(expr, true, false).c_str());
}

void Glob::AddFile(const std::string& file)
{
  if (this->Relative.empty()) {
    this->Internals->Files.push_back(file);
  } else {
    this->Internals->Files.push_back(
      SystemTools::RelativePath(this->Relative.c_str(), file.c_str()));
  }
}

bool Glob::FindFiles(const std::string& inexpr)
{
  this->Internals->Expressions.clear();
  this->Internals->Files.clear();
  this->Internals->ActiveDirectories.clear();

  std::string expr = inexpr;
  if (!SystemTools::FileIsFullPath(expr.c_str())) {
    std::string cwd = SystemTools::GetCurrentWorkingDirectory(true);
    // In the root directory a second slash would double up in every result.
    if (cwd.empty() || cwd.back() != '/') {
      cwd += '/';
    }
    expr = cwd + expr;
  }

  // The literal prefix ends at the last unescaped slash before the first wildcard.
  std::string::size_type lastSlash = 0;
  for (std::string::size_type cc = 1; cc < expr.size(); ++cc) {
    char ch = expr[cc];
    bool escaped = expr[cc - 1] == '\\';
    if (escaped) {
      continue;
    }
    if (ch == '/') {
      lastSlash = cc;
    } else if (ch == '[' || ch == '?' || ch == '*') {
      break;
    }
  }

  std::string base;
  std::string rest;
  if (lastSlash > 0) {
    base = expr.substr(0, lastSlash) + "/";
    rest = expr.substr(lastSlash);
  } else {
    base = "/";
    rest = expr;
  }

  std::vector<std::string> components;
  std::string::size_type pos = 0;
  // Empty stretches are skipped, so doubled or trailing slashes add no component.
  while (pos <= rest.size()) {
    std::string::size_type slash = rest.find('/', pos);
    if (slash == std::string::npos) {
      slash = rest.size();
    }
    if (slash > pos) {
      components.push_back(rest.substr(pos, slash - pos));
    }
    pos = slash + 1;
  }
  this->Internals->Expressions.reserve(components.size());
  for (const std::string& component : components) {
    this->AddExpression(component);
  }

  this->ProcessDirectory(0, base, true);
  return true;
}

void Glob::ProcessDirectory(std::string::size_type start, const std::string& dir, bool acceptFiles)
{
  std::vector<RegularExpression>& expressions = this->Internals->Expressions;
  // With no components at all, as for the pattern `/`, this is false and the range check below
  // ends the search without results.
  bool last = start + 1 == expressions.size();
  if (last && this->Recursive) {
    this->RecurseDirectory(start, dir, acceptFiles);
    return;
  }
  if (start >= expressions.size()) {
    return;
  }

  Directory d;
  if (!d.Load(dir.c_str())) {
    return;
  }
  RegularExpression& expression = expressions[start];
  unsigned long count = d.GetNumberOfFiles();
  for (unsigned long cc = 0; cc < count; ++cc) {
    const char* name = d.GetFile(cc);
    if (Directory::IsDotOrDotDot(name)) {
      continue;
    }
    std::string path = Directory::JoinEntry(dir, name);
    // Before the last component only a directory can lead further. At the last one any entry will
    // do, and the short circuit then spares the directory test.
    if (!((acceptFiles && last) || SystemTools::FileIsDirectory(path.c_str()))) {
      continue;
    }
    if (expression.find(name)) {
      if (last) {
        this->AddFile(path);
      } else {
        this->ProcessDirectory(start + 1, path + "/", acceptFiles);
      }
    }
  }
}

// Tests the entries of dir, then goes into each subdirectory whether or not its name matched. With
// acceptFiles set, directories are entered but not stored, unlike in ProcessDirectory, where a
// directory matching the last component is a result.
void Glob::RecurseDirectory(std::string::size_type depth, const std::string& dir, bool acceptFiles)
{
  Directory d;
  if (!d.Load(dir.c_str())) {
    return;
  }

  std::set<std::pair<dev_t, ino_t>>& active = this->Internals->ActiveDirectories;
  std::pair<dev_t, ino_t> id;
  // True only if this call added the id. A directory that an outer call already holds must stay in
  // the set until that call ends.
  bool entered = DirectoryId(dir, id) && active.insert(id).second;

  RegularExpression& expression = this->Internals->Expressions.back();
  unsigned long count = d.GetNumberOfFiles();
  for (unsigned long cc = 0; cc < count; ++cc) {
    const char* name = d.GetFile(cc);
    if (Directory::IsDotOrDotDot(name)) {
      continue;
    }
    std::string path = Directory::JoinEntry(dir, name);
    bool isDir = SystemTools::FileIsDirectory(path.c_str());
    if ((!acceptFiles || !isDir) && expression.find(name)) {
      this->AddFile(path);
    }
    if (isDir) {
      bool isLink = SystemTools::FileIsSymlink(path.c_str());
      if (!isLink || this->FollowSymlinks) {
        std::pair<dev_t, ino_t> childId;
        // Skips a directory the walk is already inside: with a link `/a/b/up` to `/a`, the id of
        // `/a` is active and the link is not entered. The test comes before the count, so such
        // links are not counted as followed.
        if (DirectoryId(path, childId) && active.count(childId)) {
          continue;
        }
        if (isLink) {
          ++this->FollowedSymlinkCount;
        }
        this->RecurseDirectory(depth + 1, path, acceptFiles);
      }
    }
  }

  // Only the directories on the current path stay active, so one reached by two separate routes is
  // walked both times.
  if (entered) {
    active.erase(id);
  }
}

} // namespace plsys
