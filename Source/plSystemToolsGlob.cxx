// Globbing helpers and MD5 digests of plSystemTools.
#include "plSystemTools.h"

#include "hosys/Directory.h"
#include "hosys/MD5.h"
#include "hosys/RegularExpression.h"

#include <cstdio>
#include <cstring>

namespace {

// Expands the first "/*" at or after position from.  Searching only past what has been
// expanded keeps a directory whose name starts with "*" from being taken for a wildcard.
void GlobDirsFrom(const std::string& path,
                  std::string::size_type from,
                  std::vector<std::string>& files)
{
  std::string::size_type pos = path.find("/*", from);
  if (pos == std::string::npos) {
    // A path with no wildcard left is added as it stands; whether it exists is not checked here.
    files.push_back(path);
    return;
  }
  std::string start = path.substr(0, pos);
  std::string finish = path.substr(pos + 2);

  plsys::Directory d;
  // A directory that cannot be loaded adds no results and reports no error.
  if (!d.Load(start.c_str())) {
    return;
  }
  unsigned long n = d.GetNumberOfFiles();
  for (unsigned long i = 0; i < n; ++i) {
    const char* name = d.GetFile(i);
    if (plsys::Directory::IsDotOrDotDot(name)) {
      continue;
    }
    std::string dir = start + "/" + name;
    if (plsys::SystemTools::FileIsDirectory(dir.c_str())) {
      std::string::size_type next = dir.size();
      GlobDirsFrom(dir + finish, next, files);
    }
  }
}

} // namespace

void plSystemTools::Glob(const char* directory, const char* regexp, std::vector<std::string>& files)
{
  plsys::RegularExpression reg;
  if (regexp) {
    reg.compile(regexp);
  }
  plsys::Directory d;
  if (!d.Load(directory)) {
    return;
  }
  unsigned long n = d.GetNumberOfFiles();
  for (unsigned long i = 0; i < n; ++i) {
    const char* name = d.GetFile(i);
    if (reg.find(name)) {
      // The bare name is added, without the directory. Unlike the other two searches, this one has
      // no test for "." and "..", so the expression decides about them.
      files.push_back(name);
    }
  }
}

void plSystemTools::GlobDirs(const char* fullPath, std::vector<std::string>& files)
{
  // A null path is taken as an empty one, which holds no wildcard and so adds a single empty
  // string.
  GlobDirsFrom(fullPath ? fullPath : "", 0, files);
}

bool plSystemTools::SimpleGlob(const plsys::String& glob,
                               std::vector<plsys::String>& files,
                               int type)
{
  files.clear();
  // Only a star at the very end is expanded. Any other pattern gives false, with files already
  // emptied.
  if (glob.empty() || glob[glob.size() - 1] != '*') {
    return false;
  }
  std::string path = plsys::SystemTools::GetFilenamePath(glob);
  std::string prefix = plsys::SystemTools::GetFilenameName(glob);
  // Drops the star: "/usr/lib/lib*" searches "/usr/lib" for names starting with "lib". A star
  // alone leaves an empty prefix, which every name matches.
  prefix.erase(prefix.size() - 1);
  if (path.empty()) {
    path = "/";
  }

  plsys::Directory d;
  if (!d.Load(path.c_str())) {
    return false;
  }
  std::string base = path;
  // A root path already ends in a slash, and a second one would show up in the results.
  if (base[base.size() - 1] != '/') {
    base += "/";
  }
  bool found = false;
  unsigned long n = d.GetNumberOfFiles();
  for (unsigned long i = 0; i < n; ++i) {
    const char* name = d.GetFile(i);
    if (plsys::Directory::IsDotOrDotDot(name) ||
        std::strncmp(name, prefix.c_str(), prefix.size()) != 0) {
      continue;
    }
    std::string candidate = base + name;
    // A positive type drops directories, a negative one keeps nothing else, and 0 takes both
    // without asking the disk.
    if (type != 0) {
      bool isDir = plsys::SystemTools::FileIsDirectory(candidate.c_str());
      if ((type > 0 && isDir) || (type < 0 && !isDir)) {
        continue;
      }
    }
    files.push_back(candidate);
    found = true;
  }
  return found;
}

bool plSystemTools::ComputeFileMD5(const char* source, char* md5out)
{
  if (!plsys::SystemTools::FileExists(source)) {
    return false;
  }
  FILE* file = std::fopen(source, "rb");
  if (!file) {
    return false;
  }
  plsysMD5* md5 = plsysMD5_New();
  if (!md5) {
    std::fclose(file);
    return false;
  }
  plsysMD5_Initialize(md5);
  unsigned char buffer[4096];
  size_t n;
  // fread returns 0 at the end of the file and on an error alike, so the two are told apart after
  // the loop.
  while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0) {
    plsysMD5_Append(md5, buffer, static_cast<int>(n));
  }
  // A digest of the part read before an error would pass for the file's own.
  bool okay = !std::ferror(file);
  if (okay) {
    // md5out is written only on success and must have room for 32 characters. No terminating NUL
    // is added here.
    plsysMD5_FinalizeHex(md5, md5out);
  }
  plsysMD5_Delete(md5);
  std::fclose(file);
  return okay;
}

std::string plSystemTools::ComputeStringMD5(const char* input)
{
  plsysMD5* md5 = plsysMD5_New();
  if (!md5) {
    return std::string();
  }
  // An MD5 digest is 16 bytes, hence 32 hex digits. There is no room for a NUL, so the string
  // below is built with an explicit length.
  char hex[32];
  plsysMD5_Initialize(md5);
  plsysMD5_Append(md5,
                  reinterpret_cast<unsigned char const*>(input ? input : ""),
                  static_cast<int>(std::strlen(input ? input : "")));
  plsysMD5_FinalizeHex(md5, hex);
  plsysMD5_Delete(md5);
  return std::string(hex, sizeof(hex));
}
