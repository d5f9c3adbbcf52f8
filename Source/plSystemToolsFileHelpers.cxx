// The file helpers of plSystemTools: file-format classification, searches under extensions and
// up the parent directories, copy and rename wrappers, path conversions and file times.
#include "plSystemTools.h"

#include "hosys/System.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <utime.h>

// Stateless helpers that answer questions about paths and files, with much of the work handed to
// plsys::SystemTools and the rest done by table lookup, text editing or POSIX calls. Path
// resolution runs in two stages: the text is collapsed first, then the part that exists on disk is
// resolved and the part that does not is put back behind it. File times travel through this
// struct, which FileTimeNew hands out unfilled; FileTimeGet has to fill it before FileTimeSet
// applies it, and FileTimeDelete ends its life.
struct plSystemToolsFileTime
{
  // Holds whole seconds only, so a copied time loses its fraction of a second.
  struct utimbuf timebuf;
};

namespace {

struct FormatRow
{
  // Written without the dot and compared with case: "c" is C while "C" is C++.
  const char* Extension;
  plSystemTools::FileFormat Format;
};

// Rows in the order in which they decide; no extension appears twice.
const FormatRow FormatTable[] = {
  { "c", plSystemTools::FORMAT_C },
  { "m", plSystemTools::FORMAT_C },
  { "C", plSystemTools::FORMAT_CXX },
  { "M", plSystemTools::FORMAT_CXX },
  { "c++", plSystemTools::FORMAT_CXX },
  { "cc", plSystemTools::FORMAT_CXX },
  { "cpp", plSystemTools::FORMAT_CXX },
  { "cxx", plSystemTools::FORMAT_CXX },
  { "mm", plSystemTools::FORMAT_CXX },
  { "f", plSystemTools::FORMAT_FORTRAN },
  { "F", plSystemTools::FORMAT_FORTRAN },
  { "f77", plSystemTools::FORMAT_FORTRAN },
  { "f90", plSystemTools::FORMAT_FORTRAN },
  { "for", plSystemTools::FORMAT_FORTRAN },
  { "f95", plSystemTools::FORMAT_FORTRAN },
  { "java", plSystemTools::FORMAT_JAVA },
  { "H", plSystemTools::FORMAT_HEADER },
  { "h", plSystemTools::FORMAT_HEADER },
  { "h++", plSystemTools::FORMAT_HEADER },
  { "hm", plSystemTools::FORMAT_HEADER },
  { "hpp", plSystemTools::FORMAT_HEADER },
  { "hxx", plSystemTools::FORMAT_HEADER },
  { "in", plSystemTools::FORMAT_HEADER },
  { "txx", plSystemTools::FORMAT_HEADER },
  { "rc", plSystemTools::FORMAT_RESOURCE },
  { "def", plSystemTools::FORMAT_DEFINITION },
  { "lib", plSystemTools::FORMAT_STATIC_LIBRARY },
  { "a", plSystemTools::FORMAT_STATIC_LIBRARY },
  { "o", plSystemTools::FORMAT_OBJECT },
  { "obj", plSystemTools::FORMAT_OBJECT },
  { "so", plSystemTools::FORMAT_SHARED_LIBRARY },
  { "sl", plSystemTools::FORMAT_SHARED_LIBRARY },
  { "dll", plSystemTools::FORMAT_SHARED_LIBRARY },
};

// Runs of slashes after the first character become one, as in the output form of a path, so
// that a leading "//" survives.
std::string CollapseSlashes(const char* path)
{
  std::string s = path ? path : "";
  // out is the length kept so far. For "a//b" the second slash is skipped and "b" moves down,
  // giving "a/b"; for "///x" the test out > 1 lets the second slash through and drops the third,
  // giving "//x".
  size_t out = 1;
  for (size_t in = 1; in < s.size(); ++in) {
    if (s[in] == '/' && out > 1 && s[out - 1] == '/') {
      continue;
    }
    s[out++] = s[in];
  }
  // An empty string must stay out of this, since out starts at 1 and the resize would add a NUL
  // character.
  if (s.size() > 1) {
    s.resize(out);
  }
  return s;
}

} // namespace

plSystemTools::FileFormat plSystemTools::GetFileFormat(const char* ext)
{
  if (!ext || !*ext) {
    return FORMAT_NONE;
  }
  // One leading dot is dropped, so ".cpp" and "cpp" give the same answer. A lone "." becomes an
  // empty extension, matches no row and ends as FORMAT_UNKNOWN, not FORMAT_NONE.
  if (*ext == '.') {
    ++ext;
  }
  for (const FormatRow& row : FormatTable) {
    if (std::strcmp(row.Extension, ext) == 0) {
      return row.Format;
    }
  }
  return FORMAT_UNKNOWN;
}

bool plSystemTools::DoesFileExistWithExtensions(const char* name,
                                                const std::vector<std::string>& sourceExts)
{
  // The dot is added here, so the extensions must come without one. An empty list gives false even
  // if the bare name exists.
  std::string base = name ? name : "";
  base += '.';
  for (const std::string& ext : sourceExts) {
    if (plsys::SystemTools::FileExists((base + ext).c_str())) {
      return true;
    }
  }
  return false;
}

std::string plSystemTools::FileExistsInParentDirectories(const char* fname,
                                                         const char* directory,
                                                         const char* toplevel)
{
  std::string file = fname ? fname : "";
  plsys::SystemTools::ConvertToUnixSlashes(file);
  std::string dir = directory ? directory : "";
  plsys::SystemTools::ConvertToUnixSlashes(dir);
  // toplevel is compared by length alone, not by its text. Null gives 0, which no directory is
  // shorter than, so the search then runs until there is no further parent.
  const size_t topLength = toplevel ? std::strlen(toplevel) : 0;
  std::string prevDir;
  // Ends once taking the parent no longer changes the directory.
  while (dir != prevDir) {
    std::string path = dir + "/" + file;
    if (plsys::SystemTools::FileExists(path.c_str())) {
      return path;
    }
    if (dir.size() < topLength) {
      break;
    }
    prevDir = dir;
    dir = plsys::SystemTools::GetParentDirectory(dir.c_str());
  }
  return std::string();
}

bool plSystemTools::plCopyFile(const char* source, const char* destination)
{
  return plsys::SystemTools::CopyFileAlways(source, destination);
}

bool plSystemTools::CopyFileIfDifferent(const char* source, const char* destination)
{
  return plsys::SystemTools::CopyFileIfDifferent(source, destination);
}

bool plSystemTools::RenameFile(const char* oldname, const char* newname)
{
  // On POSIX this replaces an existing file of the new name in one step, and fails when the two
  // names are on different file systems.
  return std::rename(oldname, newname) == 0;
}

bool plSystemTools::Split(const char* s, std::vector<plsys::String>& l)
{
  std::vector<std::string> lines;
  bool result = plsys::SystemTools::Split(s ? s : "", lines);
  // The pieces are appended: what l already holds is kept.
  l.reserve(l.size() + lines.size());
  for (std::string& line : lines) {
    l.emplace_back(std::move(line));
  }
  return result;
}

std::string plSystemTools::ConvertToOutputPath(const char* path)
{
  return plsys::SystemTools::ConvertToUnixOutputPath(path ? path : "");
}

// Deliberately empty: the path is left exactly as given.
void plSystemTools::ConvertToOutputSlashes(std::string&) {}

std::string plSystemTools::ConvertToRunCommandPath(const char* path)
{
  // A path reaches a shell here, so every metacharacter must be quoted, not only blanks.
  std::string collapsed = CollapseSlashes(path);
  // The quoted form can be longer than the path, so its size is asked for first. Both calls must
  // get the same string and flags, or the buffer may not fit what is written.
  const int size = plsysSystem_Shell_GetArgumentSizeForUnix(collapsed.c_str(), 0);
  std::unique_ptr<char[]> buffer(new char[size]);
  plsysSystem_Shell_GetArgumentForUnix(collapsed.c_str(), buffer.get(), 0);
  return std::string(buffer.get());
}

bool plSystemTools::StringEndsWith(const char* str1, const char* str2)
{
  if (!str1 || !str2) {
    return false;
  }
  const size_t len1 = std::strlen(str1);
  const size_t len2 = std::strlen(str2);
  // The length test comes first because the pointer would otherwise start before str1. For
  // "libfoo.so" and ".so" the comparison starts at 9 - 3 = 6. An empty str2 matches every string.
  return len2 <= len1 && std::strcmp(str1 + len1 - len2, str2) == 0;
}

std::string plSystemTools::RelativePath(const char* local, const char* remote)
{
  // A path that is not full is reported, but the call still goes on and returns whatever the
  // conversion below gives.
  if (!plsys::SystemTools::FileIsFullPath(local)) {
    Error("RelativePath must be passed a full path to local: ", local);
  }
  if (!plsys::SystemTools::FileIsFullPath(remote)) {
    Error("RelativePath must be passed a full path to remote: ", remote);
  }
  return plsys::SystemTools::RelativePath(local, remote);
}

namespace {

// The full path with "." and ".." worked out by the text alone.  Only "/" separates: a
// backslash is part of the name it is in, as in a name read from disk, so "..\" is a name.
std::string CollapseAsNamed(const std::string& path)
{
  std::string full = path;
  if (!full.empty() && full[0] == '~') {
    full = plsys::SystemTools::CollapseFullPath(path.c_str());
  } else if (!plsys::SystemTools::FileIsFullPath(full.c_str())) {
    full = plsys::SystemTools::GetCurrentWorkingDirectory() + "/" + full;
  }
  // Built as "/name" pieces, so it is either empty or starts with a slash. "/a/./b/../c" grows to
  // "/a", then "/a/b", shrinks to "/a" and ends as "/a/c".
  std::string collapsed;
  std::string::size_type start = 0;
  while (start <= full.size()) {
    std::string::size_type end = full.find('/', start);
    if (end == std::string::npos) {
      end = full.size();
    }
    std::string const name = full.substr(start, end - start);
    if (name == "..") {
      // Cuts the last piece with its slash. At the root there is nothing to cut, so "/.." stays
      // the root.
      collapsed.erase(collapsed.empty() ? 0 : collapsed.rfind('/'));
    } else if (!name.empty() && name != ".") {
      collapsed += "/" + name;
    }
    start = end + 1;
  }
  return collapsed.empty() ? "/" : collapsed;
}

} // namespace

std::string plSystemTools::ResolvedPath(const std::string& path)
{
  // The ".." items are gone before any symbolic link is followed, so "link/.." means the directory
  // holding the link, not the parent of its target.
  std::string existing = CollapseAsNamed(path);
  std::string missing;
  struct stat st;
  // Moves names from the end of existing to the front of missing until stat succeeds. If only
  // "/usr" exists, "/usr/new/x" ends as "/usr" and "/new/x". stat follows links, so a dangling
  // link counts as missing and keeps its own name.
  while (stat(existing.c_str(), &st) != 0 && existing != "/") {
    std::string::size_type const slash = existing.rfind('/');
    missing = existing.substr(slash) + missing;
    // When the only slash left is the leading one it is kept, so that existing ends as "/" and not
    // as an empty string.
    existing.erase(slash == 0 ? 1 : slash);
  }
  std::string resolved = plsys::SystemTools::GetRealPath(existing.c_str());
  // missing starts with a slash, so a resolved root would otherwise give "//new".
  if (!missing.empty() && !resolved.empty() && resolved.back() == '/') {
    resolved.pop_back();
  }
  return resolved + missing;
}

bool plSystemTools::IsPathToFramework(const char* path)
{
  if (!plsys::SystemTools::FileIsFullPath(path)) {
    return false;
  }
  const char* found = std::strstr(path, ".framework");
  // The first ".framework" must end the path; a trailing slash or a file inside the bundle gives
  // false.
  return found && found[std::strlen(".framework")] == '\0';
}

plSystemToolsFileTime* plSystemTools::FileTimeNew()
{
  return new plSystemToolsFileTime;
}

void plSystemTools::FileTimeDelete(plSystemToolsFileTime* t)
{
  delete t;
}

bool plSystemTools::FileTimeGet(const char* fname, plSystemToolsFileTime* t)
{
  struct stat st;
  if (!t || stat(fname, &st) < 0) {
    return false;
  }
  t->timebuf.actime = st.st_atime;
  t->timebuf.modtime = st.st_mtime;
  return true;
}

bool plSystemTools::FileTimeSet(const char* fname, plSystemToolsFileTime* t)
{
  return t && utime(fname, &t->timebuf) == 0;
}

bool plSystemTools::CopyFileTime(const char* fromFile, const char* toFile)
{
  plSystemToolsFileTime t;
  // The target is touched only after the source's times were read. Both access and modification
  // time are carried over.
  return FileTimeGet(fromFile, &t) && FileTimeSet(toFile, &t);
}
