// plsys::Directory: the entries of one directory, read with the system's directory reader.
// Callers own their Directory objects; each object owns its listing, which stays valid until the
// next Load or Clear.
#ifndef plsys_Directory_h
#define plsys_Directory_h

#include <memory>
#include <string>

namespace plsys {

class DirectoryInternals;

class Directory
{
public:
  Directory();
  ~Directory();
  Directory(const Directory&) = delete;
  Directory& operator=(const Directory&) = delete;

  // Replaces the listing with the entries of the named directory, "." and ".." included, in the
  // order the system returns them.  False for a null name or a directory that cannot be opened;
  // the listing is then empty.
  bool Load(const char* name);

  unsigned long GetNumberOfFiles() const;

  // Null when the index is not below GetNumberOfFiles().
  const char* GetFile(unsigned long index) const;

  // The name given to the last successful Load; empty otherwise.
  const char* GetPath() const;

  void Clear();

  // Counts the entries ("." and ".." included) without keeping them; 0 when the directory cannot
  // be opened.
  static unsigned long GetNumberOfFilesInDirectory(const char* name);

  // Whether an entry name is "." or "..", which every walk over entries skips.
  static bool IsDotOrDotDot(const char* name);

  // The path of entry name inside dir, with one "/" between them.
  static std::string JoinEntry(const std::string& dir, const char* name);

private:
  std::unique_ptr<DirectoryInternals> Internal;
};

} // namespace plsys

#endif
