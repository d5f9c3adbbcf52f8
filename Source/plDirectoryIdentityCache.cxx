#include "plDirectoryIdentityCache.h"

#include "hosys/SystemTools.h"

#include <sys/stat.h>

plDirectoryIdentityCache::Entry const& plDirectoryIdentityCache::Lookup(std::string const& path,
                                                                        const char* base)
{
  std::string full = path;
  if (!plsys::SystemTools::FileIsFullPath(path.c_str())) {
    full = std::string(base) + "/" + path;
  }
  auto inserted = this->Entries.emplace(full, Entry());
  Entry& entry = inserted.first->second;
  if (inserted.second) {
    entry.Text = plsys::SystemTools::CollapseFullPath(full.c_str());
    // The kernel, as the compiler, follows a link before it takes the ".." after it, so the
    // path is handed over uncollapsed.  An identity starts with ':', a collapsed full path
    // with '/': the two never meet.
    struct stat info;
    if (stat(full.c_str(), &info) == 0) {
      entry.Identity = ":" + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
    } else {
      entry.Identity = entry.Text;
    }
  }
  return entry;
}
