// plArchiveWrite: writes one tar or zip archive, optionally compressed, onto an output stream,
// adding files and whole directory trees under names shaped by a cut and a prefix.  The caller
// owns the writer and the stream; the stream must outlive the writer.
#ifndef plArchiveWrite_h
#define plArchiveWrite_h

#include "plArchiveReadAhead.h"

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

struct archive;
struct archive_entry;
class plBackgroundGzip;

class plArchiveWrite
{
public:
  enum Compress
  {
    CompressNone,
    CompressCompress,
    CompressGZip,
    CompressBZip2,
    CompressLZMA,
    CompressXZ
  };

  enum Type
  {
    TypeTAR,
    TypeZIP
  };

  // Sets the archive up and opens it; a failure is kept in the error text.
  plArchiveWrite(std::ostream& os, Compress c = CompressNone, Type t = TypeTAR);
  // Writes the archive's end unless Finish already did.
  ~plArchiveWrite();
  plArchiveWrite(const plArchiveWrite&) = delete;
  plArchiveWrite& operator=(const plArchiveWrite&) = delete;

  // Adds the path (a trailing "/" is ignored) and, for a directory, everything below it.  The
  // name in the archive is prefix (may be null) + path with its first skip characters cut.
  bool Add(std::string path, std::size_t skip = 0, const char* prefix = nullptr);
  // Adds each path as Add(path) does, in order, with the files examined and read on threads
  // of their own ahead of the writer: for long lists of small files.  The current directory
  // must not change meanwhile.  On failure *failed is the index of the path that failed.
  bool AddFiles(std::vector<std::string> paths, std::size_t* failed);

  // Writes the archive's end now, so that a failure there can still be seen in the error text.
  // Nothing can be added afterwards.
  bool Finish();

  bool Okay() const { return this->Error.empty(); }
  std::string GetError() const { return this->Error; }
  void SetVerbose(bool v) { this->Verbose = v; }
  // Leaves out the file with this device and inode wherever it is met: the archive itself (and
  // the one it replaces), when it lies inside a tree being added.
  void SkipFile(dev_t device, ino_t inode);
  // Records every entry as owned by root (0/0), whoever owns the files: a package installs
  // them that way on the user's machine.
  void SetRootOwner(bool v) { this->RootOwner = v; }
  // Stores every symbolic link as the link alone, never adding what it leads to: a package
  // holds the links of its tree as links.  Otherwise a link to a directory is descended into,
  // unless that directory is being added already (a loop).
  void SetLinksAsLinks(bool v) { this->LinksAsLinks = v; }

private:
  class Entry;
  struct Callback;

  bool AddPath(const char* path, std::size_t skip, const char* prefix);
  bool AddExamined(const char* path,
                   std::size_t skip,
                   const char* prefix,
                   const plArchiveReadAhead::File& file);
  // Adds what the directory holds.
  bool AddEntries(const char* path, std::size_t skip, const char* prefix);
  // isDirectory tells AddExamined whether to descend, from the one status the file was read
  // with.
  bool AddFile(const char* file,
               std::size_t skip,
               const char* prefix,
               const plArchiveReadAhead::File& examined,
               bool* isDirectory);
  bool AddData(const char* file, int fd, std::size_t size);
  bool AddReadData(const char* file, const plArchiveReadAhead::File& examined, std::size_t size);
  bool WriteData(const char* data, std::size_t length);
  // The error for a file that could not be read whole; readError is errno, or 0 for an end
  // before the size examined.
  void SetReadError(const char* file, int readError);
  // False, with the error set, once the stream has refused a write.
  bool OutputOkay();
  // The entry with the owner the archive records (root when asked).
  struct archive_entry* Owned(struct archive_entry* e);

  std::ostream& Stream;
  struct archive* Archive;
  struct archive* Disk;
  bool Verbose;
  bool Finished;
  bool RootOwner = false;
  bool LinksAsLinks = false;
  // The directories being added, from the outermost: a link to one of them is a loop.
  std::vector<std::pair<dev_t, ino_t>> Descent;
  std::vector<std::pair<dev_t, ino_t>> Skipped;
  std::unique_ptr<plBackgroundGzip> Gzip;
  std::unique_ptr<Entry> Reused;
  // The member name being written, kept to spare an allocation per file.
  std::string Name;
  std::string Error;
  // Why the stream refused a write; empty while it takes them.
  std::string OutputError;
};

#endif
