#include "hosys/Directory.h"

#include <dirent.h>

#include <string>
#include <vector>

namespace plsys {

class DirectoryInternals
{
public:
  std::vector<std::string> Files;
  std::string Path;
};

Directory::Directory()
  : Internal(new DirectoryInternals)
{
}

Directory::~Directory() = default;

bool Directory::Load(const char* name)
{
  this->Clear();
  if (!name) {
    return false;
  }
  DIR* dir = opendir(name);
  if (!dir) {
    return false;
  }
  while (struct dirent* d = readdir(dir)) {
    this->Internal->Files.emplace_back(d->d_name);
  }
  this->Internal->Path = name;
  closedir(dir);
  return true;
}

unsigned long Directory::GetNumberOfFiles() const
{
  return static_cast<unsigned long>(this->Internal->Files.size());
}

const char* Directory::GetFile(unsigned long index) const
{
  if (index >= this->Internal->Files.size()) {
    return nullptr;
  }
  return this->Internal->Files[index].c_str();
}

const char* Directory::GetPath() const
{
  return this->Internal->Path.c_str();
}

void Directory::Clear()
{
  this->Internal->Files.clear();
  this->Internal->Path.clear();
}

unsigned long Directory::GetNumberOfFilesInDirectory(const char* name)
{
  if (!name) {
    return 0;
  }
  DIR* dir = opendir(name);
  if (!dir) {
    return 0;
  }
  unsigned long count = 0;
  while (readdir(dir)) {
    ++count;
  }
  closedir(dir);
  return count;
}

bool Directory::IsDotOrDotDot(const char* name)
{
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

std::string Directory::JoinEntry(const std::string& dir, const char* name)
{
  if (!dir.empty() && dir.back() == '/') {
    return dir + name;
  }
  return dir + "/" + name;
}

} // namespace plsys
