// File and program search of plsys::SystemTools: search-path variables, finding files,
// directories, programs and libraries, file signatures, and splitting program paths.
#include "hosys/SystemTools.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace plsys {

namespace {

void AddTrailingSlashes(std::vector<std::string>& dirs)
{
  for (std::string& dir : dirs) {
    if (dir.empty() || dir.back() != '/') {
      dir += '/';
    }
  }
}

// A program is a regular file that the user may execute; a directory with the program's name
// or a plain data file is passed over.
bool IsExecutableFile(const char* path)
{
  struct stat st;
  return stat(path, &st) == 0 && S_ISREG(st.st_mode) && access(path, X_OK) == 0;
}

bool HasSlash(const char* name)
{
  return strchr(name, '/') != nullptr;
}

// The command text itself when it names a program by a path, else the path that the search
// finds; "" when neither.
std::string ProgramFor(const std::string& candidate)
{
  if (HasSlash(candidate.c_str()) && IsExecutableFile(candidate.c_str())) {
    return candidate;
  }
  return SystemTools::FindProgram(candidate.c_str());
}

} // namespace

void SystemTools::GetPath(std::vector<std::string>& path, const char* env)
{
  const char* value = SystemTools::GetEnv(env ? env : "PATH");
  if (!value) {
    return;
  }
  std::string pathEnv = value;
  if (pathEnv.empty() || pathEnv.back() != ':') {
    pathEnv += ':';
  }
  std::string::size_type start = 0;
  for (std::string::size_type colon = pathEnv.find(':'); colon != std::string::npos;
       colon = pathEnv.find(':', start)) {
    path.push_back(pathEnv.substr(start, colon - start));
    start = colon + 1;
  }
  for (std::string& entry : path) {
    SystemTools::ConvertToUnixSlashes(entry);
  }
}

std::string SystemTools::FindName(const char* name,
                                  const std::vector<std::string>& userPaths,
                                  bool no_system_path)
{
  if (!name) {
    return std::string();
  }
  std::vector<std::string> path;
  if (!no_system_path) {
    SystemTools::GetPath(path, "PLON_FILE_PATH");
    SystemTools::GetPath(path);
  }
  path.insert(path.end(), userPaths.begin(), userPaths.end());
  AddTrailingSlashes(path);
  for (const std::string& dir : path) {
    std::string candidate = dir + name;
    if (SystemTools::FileExists(candidate.c_str())) {
      return candidate;
    }
  }
  return std::string();
}

std::string SystemTools::FindFile(const char* name,
                                  const std::vector<std::string>& userPaths,
                                  bool no_system_path)
{
  std::string found = SystemTools::FindName(name, userPaths, no_system_path);
  if (!found.empty() && !SystemTools::FileIsDirectory(found.c_str())) {
    return SystemTools::CollapseFullPath(found.c_str());
  }
  return std::string();
}

std::string SystemTools::FindDirectory(const char* name,
                                       const std::vector<std::string>& userPaths,
                                       bool no_system_path)
{
  std::string found = SystemTools::FindName(name, userPaths, no_system_path);
  if (!found.empty() && SystemTools::FileIsDirectory(found.c_str())) {
    return SystemTools::CollapseFullPath(found.c_str());
  }
  return std::string();
}

std::string SystemTools::FindProgram(const char* name,
                                     const std::vector<std::string>& userPaths,
                                     bool no_system_path)
{
  if (!name || !*name) {
    return std::string();
  }
  // Like the shell: only a name with a directory part is taken relative to the current
  // directory, so a file planted there cannot stand in for a program from PATH.
  if (HasSlash(name) && IsExecutableFile(name)) {
    return SystemTools::CollapseFullPath(name);
  }
  std::vector<std::string> path;
  if (!no_system_path) {
    std::vector<std::string> systemPath;
    SystemTools::GetPath(systemPath);
    for (std::string& dir : systemPath) {
      // An empty entry would otherwise mean the root directory.
      if (!dir.empty()) {
        path.push_back(std::move(dir));
      }
    }
  }
  path.insert(path.end(), userPaths.begin(), userPaths.end());
  AddTrailingSlashes(path);
  for (const std::string& dir : path) {
    std::string candidate = dir + name;
    if (IsExecutableFile(candidate.c_str())) {
      return SystemTools::CollapseFullPath(candidate.c_str());
    }
  }
  return std::string();
}

std::string SystemTools::FindProgram(const std::vector<std::string>& names,
                                     const std::vector<std::string>& userPaths,
                                     bool no_system_path)
{
  for (const std::string& name : names) {
    std::string found = SystemTools::FindProgram(name.c_str(), userPaths, no_system_path);
    if (!found.empty()) {
      return found;
    }
  }
  return std::string();
}

std::string SystemTools::FindLibrary(const char* name, const std::vector<std::string>& userPaths)
{
  if (!name) {
    return std::string();
  }
  if (SystemTools::FileExists(name, true)) {
    return SystemTools::CollapseFullPath(name);
  }
  std::vector<std::string> path;
  SystemTools::GetPath(path);
  path.insert(path.end(), userPaths.begin(), userPaths.end());
  AddTrailingSlashes(path);
  static const char* const suffixes[] = { ".so", ".a", ".sl", ".dylib", ".dll" };
  for (const std::string& dir : path) {
    for (const char* suffix : suffixes) {
      std::string candidate = dir + "lib" + name + suffix;
      if (SystemTools::FileExists(candidate.c_str(), true)) {
        return SystemTools::CollapseFullPath(candidate.c_str());
      }
    }
  }
  return std::string();
}

bool SystemTools::FileHasSignature(const char* filename, const char* signature, std::int64_t offset)
{
  if (!filename || !signature) {
    return false;
  }
  FILE* fp = fopen(filename, "rb");
  if (!fp) {
    return false;
  }
  size_t length = strlen(signature);
  std::string buffer(length, '\0');
  bool match = fseeko(fp, static_cast<off_t>(offset), SEEK_SET) == 0 &&
    fread(&buffer[0], 1, length, fp) == length && buffer.compare(0, length, signature) == 0;
  fclose(fp);
  return match;
}

SystemTools::FileTypeEnum SystemTools::DetectFileType(const char* filename,
                                                      std::uint64_t length,
                                                      double percent_bin)
{
  if (!filename || percent_bin < 0) {
    return SystemTools::Unknown;
  }
  FILE* fp = fopen(filename, "rb");
  if (!fp) {
    return SystemTools::Unknown;
  }
  // Read in blocks so that a large length does not mean a large buffer.
  unsigned char buffer[4096];
  std::uint64_t readTotal = 0;
  std::uint64_t textBytes = 0;
  while (readTotal < length) {
    std::uint64_t left = length - readTotal;
    size_t want = left < sizeof(buffer) ? static_cast<size_t>(left) : sizeof(buffer);
    size_t got = fread(buffer, 1, want, fp);
    for (size_t i = 0; i < got; ++i) {
      unsigned char c = buffer[i];
      if ((c >= 0x20 && c <= 0x7F) || c == '\t' || c == '\n' || c == '\r') {
        ++textBytes;
      }
    }
    readTotal += got;
    if (got < want) {
      break;
    }
  }
  bool failed = ferror(fp) != 0;
  fclose(fp);
  if (failed || readTotal == 0) {
    return SystemTools::Unknown;
  }
  double share = static_cast<double>(readTotal - textBytes) / static_cast<double>(readTotal);
  return share >= percent_bin ? SystemTools::Binary : SystemTools::Text;
}

bool SystemTools::LocateFileInDir(const char* filename,
                                  const char* dir,
                                  std::string& filename_found,
                                  bool try_filename_dirs)
{
  if (!filename || !dir) {
    return false;
  }
  std::string base = SystemTools::GetFilenameName(filename);
  std::string realDir = dir;
  if (!SystemTools::FileIsDirectory(dir)) {
    realDir = SystemTools::GetFilenamePath(realDir);
  }
  if (base.empty()) {
    return false;
  }
  std::string separator;
  if (!realDir.empty() && realDir.back() != '/' && realDir.back() != '\\') {
    separator = "/";
  }
  std::string candidate = realDir + separator + base;
  if (SystemTools::FileExists(candidate.c_str())) {
    filename_found = candidate;
    return true;
  }
  if (!try_filename_dirs) {
    return false;
  }
  // Walk up the directories of filename, trying dir/c/base, dir/b/c/base, ...
  std::string fileDir = filename;
  std::string collected;
  for (;;) {
    std::string parent = SystemTools::GetFilenamePath(fileDir);
    if (parent == fileDir) {
      return false;
    }
    fileDir = parent;
    std::string component = SystemTools::GetFilenameName(fileDir);
    if (component.empty()) {
      return false;
    }
    collected = component + "/" + collected;
    std::string subDir = realDir + separator + collected;
    if (SystemTools::LocateFileInDir(base.c_str(), subDir.c_str(), filename_found, false)) {
      return true;
    }
  }
}

void SystemTools::SplitProgramFromArgs(const char* path, std::string& program, std::string& args)
{
  program.clear();
  args.clear();
  if (!path) {
    return;
  }
  std::string command = path;
  std::string found = ProgramFor(command);
  if (!found.empty()) {
    program = found;
    return;
  }
  // The longest leading part that names a program wins, so blanks inside its path survive.
  for (std::string::size_type blank = command.rfind(' '); blank != std::string::npos;
       blank = blank == 0 ? std::string::npos : command.rfind(' ', blank - 1)) {
    found = ProgramFor(command.substr(0, blank));
    if (!found.empty()) {
      std::string::size_type end = found.find_last_not_of(' ');
      found.erase(end == std::string::npos ? 0 : end + 1);
      program = found;
      args = command.substr(blank);
      return;
    }
  }
}

bool SystemTools::SplitProgramPath(const char* in_name,
                                   std::string& dir,
                                   std::string& file,
                                   bool /*errorReport*/)
{
  const char* name = in_name ? in_name : "";
  dir = name;
  file.clear();
  SystemTools::ConvertToUnixSlashes(dir);
  if (!SystemTools::FileIsDirectory(dir.c_str())) {
    std::string::size_type slash = dir.rfind('/');
    if (slash == std::string::npos) {
      file = dir;
      dir.clear();
    } else {
      file = dir.substr(slash + 1);
      dir.erase(slash);
    }
  }
  if (!dir.empty() && !SystemTools::FileIsDirectory(dir.c_str())) {
    dir = name;
    return false;
  }
  return true;
}

std::string SystemTools::GetProgramPath(const char* path)
{
  std::string dir;
  std::string file;
  SystemTools::SplitProgramPath(path, dir, file);
  return dir;
}

bool SystemTools::FindProgramPath(const char* argv0,
                                  std::string& pathOut,
                                  std::string& errorMsg,
                                  const char* exeName,
                                  const char* buildDir,
                                  const char* installPrefix)
{
  const char* program = exeName ? exeName : "";
  std::vector<std::string> failures;
  std::string self = argv0 ? argv0 : "";
  failures.push_back(self);
  SystemTools::ConvertToUnixSlashes(self);
  self = SystemTools::FindProgram(self.c_str());
  if (!SystemTools::FileExists(self.c_str()) && buildDir) {
    self = buildDir;
    self += "/bin/";
    self += ".";
    self += "/";
    self += program;
    self += SystemTools::GetExecutableExtension();
  }
  if (installPrefix && !SystemTools::FileExists(self.c_str())) {
    failures.push_back(self);
    self = installPrefix;
    self += "/bin/";
    self += program;
  }
  if (!SystemTools::FileExists(self.c_str())) {
    failures.push_back(self);
    std::ostringstream msg;
    msg << "Can not find the command line program " << program << "\n";
    if (argv0) {
      msg << "  argv[0] = \"" << argv0 << "\"\n";
    }
    msg << "  Attempted paths:\n";
    for (const std::string& failure : failures) {
      msg << "    \"" << failure << "\"\n";
    }
    errorMsg = msg.str();
    return false;
  }
  pathOut = self;
  return true;
}

} // namespace plsys
