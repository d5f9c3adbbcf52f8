// The path part of plsys::SystemTools: path syntax, full and relative paths, the translation
// table of physical to logical directories, and the manager that sets the table up.
#include "hosys/SystemTools.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <pwd.h>
#include <unistd.h>

namespace plsys {

// Zero before any constructor runs, because a static int without an initialiser is set before
// dynamic initialisation; the first manager therefore counts from 0 in whatever unit it lives.
static int SystemToolsManagerCount;

// Null until ClassInitialize and again after ClassFinalize; AddTranslationPath and
// CheckTranslationPath test for that, so path calls made outside this span work without
// translation.
std::map<std::string, std::string>* SystemTools::TranslationMap;

SystemToolsManager::SystemToolsManager()
{
  if (++SystemToolsManagerCount == 1) {
    SystemTools::ClassInitialize();
  }
}

SystemToolsManager::~SystemToolsManager()
{
  if (--SystemToolsManagerCount == 0) {
    SystemTools::ClassFinalize();
  }
}

namespace {

// The buffer grows until the whole directory fits, so deep trees work as well.
bool ReadCurrentDirectory(std::string& cwd)
{
  std::vector<char> buf(2048);
  for (;;) {
    // getcwd fails with ERANGE when the buffer is too small, and just that error is worth another
    // round, with 4096 bytes, then 8192 and so on. Other errors, such as a removed directory,
    // return false and leave cwd untouched.
    if (getcwd(buf.data(), buf.size())) {
      cwd = buf.data();
      return true;
    }
    if (errno != ERANGE) {
      return false;
    }
    buf.resize(buf.size() * 2);
  }
}

// Ends the whole process on failure, so callers need no error path. Code that must survive a
// missing directory goes through ReadCurrentDirectory instead, as HasCurrentWorkingDirectory and
// ClassInitialize do.
std::string CurrentDirectoryOrExit()
{
  std::string cwd;
  if (!ReadCurrentDirectory(cwd)) {
    std::fputs("No current working directory\n", stderr);
    std::exit(1);
  }
  return cwd;
}

std::string RealPathOr(const char* path, const std::string& fallback)
{
  // With a null second argument realpath allocates the result by malloc, hence the free below once
  // it is copied. It fails for a path that does not exist, and the fallback is returned.
  char* resolved = realpath(path, nullptr);
  if (!resolved) {
    return fallback;
  }
  std::string result = resolved;
  std::free(resolved);
  return result;
}

// Drops every character c at or after start whose predecessor in the result, itself at or after
// start, is also c: the same as erasing one of each pair again and again, in one pass.
void CollapseRuns(std::string& s, char c, size_t start)
{
  // Without this return, a string shorter than start would be lengthened with null characters by
  // the resize at the end.
  if (s.size() <= start) {
    return;
  }
  size_t out = start;
  for (size_t in = start; in < s.size(); ++in) {
    // The test out > start protects the first character at start. With start 1, "///a" keeps index
    // 0 and index 1, drops index 2 and ends as "//a"; "a///b" ends as "a/b".
    if (s[in] == c && out > start && s[out - 1] == c) {
      continue;
    }
    s[out++] = s[in];
  }
  s.resize(out);
}

std::string HomeOfUser(const std::string& name)
{
  // getpwnam hands out storage that a later call may overwrite, so the directory is copied into
  // the returned string at once. An unknown user gives an empty string.
  struct passwd* pw = getpwnam(name.c_str());
  if (pw && pw->pw_dir) {
    return pw->pw_dir;
  }
  return std::string();
}

} // namespace

// ---- Path syntax and conversion ---------------------------------------------------------

void SystemTools::ConvertToUnixSlashes(std::string& path)
{
  bool hasDoubleSlash = false;
  const size_t n = path.size();
  // In the last round path[i + 1] reads the terminating null, which std::string guarantees to be
  // there.
  for (size_t i = 0; i < n; ++i) {
    // path[i + 1] is still the character handed in: only positions up to i are converted.
    char next = path[i + 1];
    // The condition i >= 1 lets "//host/a" keep its leading pair. Once a later pair sets the flag,
    // the replacement covers the whole string, so "//a//b" becomes "/a/b".
    if (i >= 1 && path[i] == '/' && next == '/') {
      hasDoubleSlash = true;
    }
    // A backslash before a blank is an escape, as ConvertToUnixOutputPath writes it, and has to
    // stay.
    if (path[i] == '\\' && next != ' ') {
      path[i] = '/';
    }
  }
  if (hasDoubleSlash) {
    SystemTools::ReplaceString(path, "//", "/");
  }
  if (path.empty()) {
    return;
  }

  if (path[0] == '~') {
    if (path.size() == 1 || path[1] == '/') {
      if (const char* home = SystemTools::GetEnv("HOME")) {
        path.replace(0, 1, home);
      }
    } else {
      size_t end = path.find('/', 1);
      // For "~bob/x" end is 4 and nameLen 3: the name is "bob", and the four characters "~bob" are
      // replaced by the home directory. An unknown user leaves the path as it is.
      size_t nameLen = (end == std::string::npos ? path.size() : end) - 1;
      struct passwd* pw = getpwnam(path.substr(1, nameLen).c_str());
      if (pw && pw->pw_dir) {
        path.replace(0, nameLen + 1, pw->pw_dir);
      }
    }
  }

  size_t len = path.size();
  // The slash is part of the root in "/" and "c:/", and removing it would change the meaning;
  // "/a/" becomes "/a".
  if (len > 1 && path[len - 1] == '/' && !(len == 3 && path[1] == ':')) {
    path.resize(len - 1);
  }
}

std::string SystemTools::ConvertToUnixOutputPath(const char* path)
{
  std::string ret = path;
  // Starting at 1 leaves up to two leading slashes, so a "//" root survives.
  CollapseRuns(ret, '/', 1);
  if (ret.find(' ') != std::string::npos) {
    std::string escaped;
    escaped.reserve(ret.size() + 8);
    for (size_t i = 0; i < ret.size(); ++i) {
      // A blank that already has its backslash is left alone, so converting a path twice does not
      // escape it twice.
      if (ret[i] == ' ' && (i == 0 || ret[i - 1] != '\\')) {
        escaped += '\\';
      }
      escaped += ret[i];
    }
    ret.swap(escaped);
  }
  return ret;
}

std::string SystemTools::ConvertToOutputPath(const char* path)
{
  return SystemTools::ConvertToUnixOutputPath(path);
}

std::string SystemTools::ConvertToWindowsOutputPath(const char* path)
{
  std::string ret = path;
  for (char& c : ret) {
    if (c == '/') {
      c = '\\';
    }
  }
  if (ret.size() < 2) {
    return ret;
  }
  // The first character is left out of the collapsing so that a leading pair of backslashes
  // survives. In a quoted path the text begins one place later, hence 2.
  size_t start = 1;
  if (ret[0] == '"') {
    start = 2;
    if (ret.size() < 3) {
      return ret;
    }
  }
  CollapseRuns(ret, '\\', start);
  if (ret.find(' ') != std::string::npos && ret[0] != '"') {
    ret.insert(ret.begin(), '"');
    ret += '"';
  }
  return ret;
}

// The result points into p and lives no longer than it. Each test reads a further character once
// the earlier one is known not to be the terminator. "c:/x" gives root "c:/" and rest "x"; a
// relative path gives an empty root and p itself.
const char* SystemTools::SplitPathRootComponent(const char* p, std::string* root)
{
  const char* c = p;
  std::string rootText;
  if ((c[0] == '/' && c[1] == '/') || (c[0] == '\\' && c[1] == '\\')) {
    rootText = "//";
    c += 2;
  } else if (c[0] == '/' || c[0] == '\\') {
    rootText = "/";
    c += 1;
  } else if (c[0] && c[1] == ':' && (c[2] == '/' || c[2] == '\\')) {
    rootText = std::string(1, c[0]) + ":/";
    c += 3;
  } else if (c[0] && c[1] == ':') {
    rootText = std::string(1, c[0]) + ":";
    c += 2;
  } else if (c[0] == '~') {
    size_t n = 1;
    while (c[n] && c[n] != '/') {
      ++n;
    }
    // The slash is added even when the path is a bare "~bob", so SplitPath can drop the last
    // character of a "~" root without looking.
    rootText.assign(c, n);
    rootText += '/';
    c += n;
    if (*c == '/') {
      ++c;
    }
  }
  if (root) {
    *root = rootText;
  }
  return c;
}

void SystemTools::SplitPath(const char* p,
                            std::vector<std::string>& components,
                            bool expand_home_dir)
{
  components.clear();
  std::string root;
  const char* c = SystemTools::SplitPathRootComponent(p, &root);

  // With HOME set to "/home/u", "~/x" is split as "/", "home", "u" by the inner call, and "x" is
  // added below. Both branches store a root, so element 0 exists for every caller.
  if (expand_home_dir && !root.empty() && root[0] == '~') {
    root.resize(root.size() - 1);
    std::string homedir;
    if (root.size() == 1) {
      if (const char* h = getenv("HOME")) {
        homedir = h;
      }
    } else {
      homedir = HomeOfUser(root.substr(1));
    }
    // A home directory "/" keeps its slash: losing it would turn ~/x into the relative x.
    if (homedir.size() > 1 && (homedir.back() == '/' || homedir.back() == '\\')) {
      homedir.pop_back();
    }
    // No second expansion: a home directory that itself begins with "~" would never end.
    SystemTools::SplitPath(homedir.c_str(), components, false);
  } else {
    components.push_back(root);
  }

  const char* first = c;
  const char* last = first;
  // Each separator closes one name, so "/a//b/" gives "/", "a", "", "b" and "". Nothing follows
  // the root when the rest is empty.
  for (; *last; ++last) {
    if (*last == '/' || *last == '\\') {
      components.emplace_back(first, last);
      first = last + 1;
    }
  }
  if (last != c) {
    components.emplace_back(first, last);
  }
}

std::string SystemTools::JoinPath(const std::vector<std::string>& components)
{
  return SystemTools::JoinPath(components.begin(), components.end());
}

std::string SystemTools::JoinPath(std::vector<std::string>::const_iterator first,
                                  std::vector<std::string>::const_iterator last)
{
  std::string result;
  size_t len = 0;
  for (auto i = first; i != last; ++i) {
    len += 1 + i->size();
  }
  result.reserve(len);
  // The root carries its own separator, so the first name follows it directly.
  if (first != last) {
    result += *first++;
  }
  if (first != last) {
    result += *first++;
  }
  // "/", "a", "b" join to "/a/b", and an empty root with "a", "b" to "a/b"; separators start with
  // the third element.
  for (; first != last; ++first) {
    result += '/';
    result += *first;
  }
  return result;
}

bool SystemTools::ComparePath(const char* c1, const char* c2)
{
  return std::strcmp(c1, c2) == 0;
}

bool SystemTools::Split(const char* text, std::vector<std::string>& pieces, char separator)
{
  std::string data(text);
  size_t lpos = 0;
  // "a,b" yields two pieces and false; "a,b," yields the same two and true, as no empty piece is
  // added after a final separator.
  while (lpos < data.size()) {
    size_t rpos = data.find(separator, lpos);
    if (rpos == std::string::npos) {
      pieces.push_back(data.substr(lpos));
      return false;
    }
    pieces.push_back(data.substr(lpos, rpos - lpos));
    lpos = rpos + 1;
  }
  return true;
}

bool SystemTools::Split(const char* text, std::vector<std::string>& lines)
{
  std::string data(text);
  size_t lpos = 0;
  while (lpos < data.size()) {
    size_t rpos = data.find('\n', lpos);
    if (rpos == std::string::npos) {
      lines.push_back(data.substr(lpos));
      return false;
    }
    // The test rpos > lpos keeps an empty line from looking at the character before it, which for
    // the first line would be outside the text.
    if (rpos > lpos && data[rpos - 1] == '\r') {
      lines.push_back(data.substr(lpos, rpos - 1 - lpos));
    } else {
      lines.push_back(data.substr(lpos, rpos - lpos));
    }
    lpos = rpos + 1;
  }
  return true;
}

std::string SystemTools::GetFilenamePath(const std::string& filename)
{
  std::string fn = filename;
  // Conversion expands "~" and removes one trailing slash first, so "/a/b/" gives "/a", not
  // "/a/b".
  SystemTools::ConvertToUnixSlashes(fn);
  size_t slash = fn.rfind('/');
  if (slash == std::string::npos) {
    return std::string();
  }
  std::string ret = fn.substr(0, slash);
  // Roots get their slash back: "c:/x" gives "c:/" and "/x" gives "/".
  if (ret.size() == 2 && ret[1] == ':') {
    return ret + '/';
  }
  if (ret.empty()) {
    return "/";
  }
  return ret;
}

std::string SystemTools::GetFilenameName(const std::string& filename)
{
  // The name is taken without conversion: "a/b/" gives an empty name, and a backslash belongs to
  // the name.
  size_t slash = filename.rfind('/');
  if (slash == std::string::npos) {
    return filename;
  }
  return filename.substr(slash + 1);
}

std::string SystemTools::GetFilenameExtension(const std::string& filename)
{
  std::string name = SystemTools::GetFilenameName(filename);
  // "a.tar.gz" gives ".tar.gz" here and ".gz" in the Last form. A name such as ".profile" is all
  // extension.
  size_t dot = name.find('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string SystemTools::GetFilenameLastExtension(const std::string& filename)
{
  std::string name = SystemTools::GetFilenameName(filename);
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string SystemTools::GetFilenameWithoutExtension(const std::string& filename)
{
  std::string name = SystemTools::GetFilenameName(filename);
  size_t dot = name.find('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string SystemTools::GetFilenameWithoutLastExtension(const std::string& filename)
{
  std::string name = SystemTools::GetFilenameName(filename);
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool SystemTools::FileIsFullPath(const char* path)
{
  // "~" counts as full although it is not expanded here; null is accepted and gives false.
  return path && (path[0] == '/' || path[0] == '~');
}

bool SystemTools::GetShortPath(const char* path, std::string& shortPath)
{
  shortPath = path;
  return true;
}

std::string SystemTools::GetParentDirectory(const char* fileOrDir)
{
  return SystemTools::GetFilenamePath(fileOrDir);
}

bool SystemTools::IsSubDirectory(const char* fileOrDir, const char* dir)
{
  if (!dir || !*dir) {
    return false;
  }
  std::string directory = dir;
  // GetParentDirectory returns converted paths, so the directory needs the same form for a plain
  // text comparison.
  SystemTools::ConvertToUnixSlashes(directory);
  std::string path = fileOrDir;
  bool first = true;
  for (;;) {
    std::string parent = SystemTools::GetParentDirectory(path.c_str());
    if (SystemTools::ComparePath(parent.c_str(), directory.c_str())) {
      return true;
    }
    // Parents get shorter from here on, so one that is no longer than the directory and differs
    // from it settles the answer. For "/ab/c" and "/a" the parents are "/ab", then "/", which ends
    // the search.
    if (parent.size() <= directory.size()) {
      return false;
    }
    // A parent that stops shrinking ("d:/", or a home directory that expands again) would loop
    // for ever; only the first step may grow, when "~" is expanded.
    if (!first && parent.size() >= path.size()) {
      return false;
    }
    first = false;
    path.swap(parent);
  }
}

// ---- Full, relative and translated paths ------------------------------------------------

void SystemToolsAppendComponents(std::vector<std::string>& out,
                                 std::vector<std::string>::const_iterator first,
                                 std::vector<std::string>::const_iterator last)
{
  // CollapseFullPath appends the base and then the path to the same list, so a ".." in the path
  // can remove names of the base.
  for (; first != last; ++first) {
    if (*first == "..") {
      // The root (element 0) is never removed.
      if (out.size() > 1) {
        out.pop_back();
      }
    } else if (!first->empty() && *first != ".") {
      out.push_back(*first);
    }
  }
}

std::string SystemTools::CollapseFullPath(const char* path)
{
  return SystemTools::CollapseFullPath(path, nullptr);
}

std::string SystemTools::CollapseFullPath(const char* path, const char* base)
{
  std::vector<std::string> pathComponents;
  SystemTools::SplitPath(path, pathComponents);

  std::vector<std::string> out;
  if (pathComponents[0].empty()) {
    std::vector<std::string> baseComponents;
    if (base) {
      SystemTools::SplitPath(base, baseComponents);
    } else {
      SystemTools::SplitPath(CurrentDirectoryOrExit().c_str(), baseComponents);
    }
    out.reserve(baseComponents.size() + pathComponents.size());
    // The root is pushed directly, because the append function skips empty elements and would lose
    // the empty root of a relative base.
    out.push_back(baseComponents[0]);
    SystemToolsAppendComponents(out, baseComponents.begin() + 1, baseComponents.end());
  }
  // Starting at element 0 serves both cases: the root of a full path is stored as the first
  // element, while the empty root of a relative path is skipped.
  SystemToolsAppendComponents(out, pathComponents.begin(), pathComponents.end());

  std::string newPath = SystemTools::JoinPath(out);
  // Translation comes last, since the table's keys are matched as plain text and need "." and ".."
  // already gone.
  SystemTools::CheckTranslationPath(newPath);
  return newPath;
}

std::string SystemTools::RelativePath(const char* from, const char* to)
{
  if (!SystemTools::FileIsFullPath(from) || !SystemTools::FileIsFullPath(to)) {
    return std::string();
  }
  // The leading "/" is a part of its own, so two paths that both begin with it share at least
  // that.
  std::vector<plsys::String> fromSplit = SystemTools::SplitString(from, '/', true);
  std::vector<plsys::String> toSplit = SystemTools::SplitString(to, '/', true);

  size_t sameCount = 0;
  while (sameCount < fromSplit.size() && sameCount < toSplit.size() &&
         fromSplit[sameCount] == toSplit[sameCount]) {
    // Shared parts are emptied, and the loops below skip empty ones. From "/a/b/c" to "/a/d"
    // leaves "b", "c" and "d", which gives "../../d".
    fromSplit[sameCount].clear();
    toSplit[sameCount].clear();
    ++sameCount;
  }
  if (sameCount == 0) {
    return to;
  }

  std::vector<std::string> parts;
  for (const plsys::String& s : fromSplit) {
    if (!s.empty()) {
      parts.emplace_back("../");
    }
  }
  for (const plsys::String& s : toSplit) {
    if (!s.empty()) {
      parts.push_back(s);
    }
  }
  std::string relative;
  for (const std::string& part : parts) {
    // "../" brings its own slash; one is added just between names.
    if (!relative.empty() && relative.back() != '/') {
      relative += '/';
    }
    relative += part;
  }
  return relative;
}

std::string SystemTools::GetActualCaseForPath(const char* path)
{
  return path;
}

std::string SystemTools::GetRealPath(const char* path)
{
  return RealPathOr(path, path);
}

int SystemTools::ChangeDirectory(const char* dir)
{
  return chdir(dir);
}

namespace {

// The parent of process `pid` from /proc/<pid>/stat, or 0.  The command name in parentheses
// may hold any character, so the fields are read after its last ")".
long ParentProcess(long pid)
{
  std::string const path = "/proc/" + std::to_string(pid) + "/stat";
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) {
    return 0;
  }
  char buffer[1024];
  size_t const n = std::fread(buffer, 1, sizeof(buffer) - 1, f);
  std::fclose(f);
  buffer[n] = '\0';
  const char* close = std::strrchr(buffer, ')');
  long parent = 0;
  char state = 0;
  // For "(a) b) S 42" the last ")" is the one before "S", so the state is read as "S" and the
  // parent as 42.
  if (!close || std::sscanf(close + 1, " %c %ld", &state, &parent) != 2) {
    return 0;
  }
  return parent;
}

} // namespace

bool SystemTools::IsAncestorProcess(long pid)
{
  if (pid <= 1) {
    return false;
  }
  // The chain is short; the bound only guards against a table read while it changes.
  long p = static_cast<long>(getppid());
  // The walk ends at process 1 or at the 0 that ParentProcess returns on failure; both then answer
  // false.
  for (int steps = 0; p > 1 && steps < 4096; ++steps) {
    if (p == pid) {
      return true;
    }
    p = ParentProcess(p);
  }
  return false;
}

std::string SystemTools::GetCurrentWorkingDirectory(bool collapse)
{
  std::string cwd = CurrentDirectoryOrExit();
  if (collapse) {
    return SystemTools::CollapseFullPath(cwd.c_str());
  }
  return cwd;
}

bool SystemTools::HasCurrentWorkingDirectory()
{
  std::string cwd;
  return ReadCurrentDirectory(cwd);
}

void SystemTools::AddTranslationPath(const char* physical, const char* logical)
{
  std::string pathA = physical;
  std::string pathB = logical;
  SystemTools::ConvertToUnixSlashes(pathA);
  SystemTools::ConvertToUnixSlashes(pathB);
  // Both ends are checked before anything is stored: a missing physical directory, a relative
  // logical path or one with ".." anywhere in its text is dropped without notice.
  if (!SystemTools::FileIsDirectory(pathA.c_str()) || !SystemTools::FileIsFullPath(pathB.c_str()) ||
      pathB.find("..") != std::string::npos) {
    return;
  }
  // Conversion removed the trailing slash; it is put back because CheckTranslationPath matches
  // whole directory names by it.
  if (!pathA.empty() && pathA.back() != '/') {
    pathA += '/';
  }
  if (!pathB.empty() && pathB.back() != '/') {
    pathB += '/';
  }
  if (pathA != pathB && SystemTools::TranslationMap) {
    SystemTools::TranslationMap->emplace(pathA, pathB);
  }
}

void SystemTools::AddKeepPath(const char* dir)
{
  std::string cdir = SystemTools::CollapseFullPath(dir);
  // If "/tmp" is a link to "/private/tmp", the pair maps "/private/tmp/" to "/tmp/". Without a
  // link both sides are equal and AddTranslationPath stores nothing.
  std::string real = RealPathOr(cdir.c_str(), cdir);
  SystemTools::AddTranslationPath(real.c_str(), dir);
}

void SystemTools::CheckTranslationPath(std::string& path)
{
  if (path.size() < 2 || !SystemTools::TranslationMap) {
    return;
  }
  // The slash lets a key match only whole directory names.
  path += '/';
  // The loop goes on after a match, in key order, so a later key is compared with the path as
  // already rewritten. "/tmp_mnt/home/u/" becomes "/home/u/" through the pair "/tmp_mnt/" and "/".
  for (const auto& entry : *SystemTools::TranslationMap) {
    if (path.compare(0, entry.first.size(), entry.first) == 0) {
      path.replace(0, entry.first.size(), entry.second);
    }
  }
  path.pop_back();
}

void SystemTools::ClassInitialize()
{
  // The table has to exist before the calls below, because AddTranslationPath discards pairs while
  // it is null.
  SystemTools::TranslationMap = new std::map<std::string, std::string>;

  SystemTools::AddTranslationPath("/tmp_mnt/", "/");
  SystemTools::AddKeepPath("/tmp/");

  // A removed current directory has no logical name to keep: the programs start and tell.
  const char* pwd = getenv("PWD");
  std::string physical;
  if (!pwd || !ReadCurrentDirectory(physical)) {
    return;
  }
  std::string logical = pwd;
  // A PWD that does not lead to the current directory fails the first loop test, and no pair is
  // added.
  std::string resolved = RealPathOr(logical.c_str(), logical);
  std::string physicalKept;
  std::string logicalKept;
  // Climb while the logical directory still resolves to the physical one: the last pair seen
  // is the shortest prefix that differs.
  while (physical == resolved && physical != logical) {
    // With "/home/u" linked to "/disk1/u" and PWD "/home/u/p", the pairs seen are "/disk1/u/p"
    // with "/home/u/p", then "/disk1/u" with "/home/u". "/home" does not resolve to "/disk1", so
    // the second pair is entered.
    physicalKept = physical;
    logicalKept = logical;
    std::string logicalParent = SystemTools::GetFilenamePath(logical);
    std::string physicalParent = SystemTools::GetFilenamePath(physical);
    // When neither path can climb further, another round would repeat the same values for ever.
    if (logicalParent == logical && physicalParent == physical) {
      break;
    }
    logical.swap(logicalParent);
    physical.swap(physicalParent);
    resolved = RealPathOr(logical.c_str(), logical);
  }
  if (!physicalKept.empty() && !logicalKept.empty()) {
    SystemTools::AddTranslationPath(physicalKept.c_str(), logicalKept.c_str());
  }
}

void SystemTools::ClassFinalize()
{
  delete SystemTools::TranslationMap;
  // Static destructors that run later may still ask for paths; null makes them skip the table
  // instead of reading freed memory.
  SystemTools::TranslationMap = nullptr;
}

} // namespace plsys
