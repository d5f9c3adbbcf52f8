// plDirectoryIdentityCache: the directory a path names as the kernel resolves it (device and
// inode), looked up once per distinct spelling.  Owned by the global generator, so every
// directory generator of a run shares the answers.
#ifndef plDirectoryIdentityCache_h
#define plDirectoryIdentityCache_h

#include <string>
#include <unordered_map>

class plDirectoryIdentityCache
{
public:
  struct Entry
  {
    // The full path with "." and ".." collapsed as text.
    std::string Text;
    // Equal for every spelling of one existing directory (a link to it, "//", "x/../" through
    // a linked x); the collapsed text for a path that does not exist.
    std::string Identity;
  };

  // The entry of `path`; a relative path is taken from `base`.
  Entry const& Lookup(std::string const& path, const char* base);

private:
  std::unordered_map<std::string, Entry> Entries;
};

#endif
