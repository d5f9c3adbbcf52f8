#include "plArchiveWrite.h"

#include "hosys/Directory.h"
#include "hosys/SystemTools.h"

#include "plArchiveLibrary.h"
#include "plArchiveReadAhead.h"
#include "plBackgroundGzip.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <ostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// libarchive answers null when no error text was set.
std::string ArchiveErrorText(struct archive* a)
{
  const char* text = PL_ARCHIVE(archive_error_string)(a);
  return text ? text : "";
}

// A warning from a header write means a name (or owner) the locale's character set cannot
// translate to UTF-8: the member is written anyway, its header marked as holding the name's
// bytes as they stand, and every reader restores exactly those bytes.
bool HeaderWritten(int result)
{
  return result == ARCHIVE_OK || result == ARCHIVE_WARN;
}

} // namespace

class plArchiveWrite::Entry
{
public:
  Entry()
    : Object(PL_ARCHIVE(archive_entry_new)())
  {
  }
  ~Entry() { PL_ARCHIVE(archive_entry_free)(this->Object); }
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;

  operator struct archive_entry *() { return this->Object; }

private:
  struct archive_entry* Object;
};

struct plArchiveWrite::Callback
{
  // A failed write is recorded and the data taken as written: the archive library's compress
  // filter, told of a failure, goes on writing past the end of its buffer.  Nothing reaches
  // the stream after the first failure, and the writer reports it (OutputOkay).
  static la_ssize_t Write(struct archive*, void* clientData, const void* buffer, size_t length)
  {
    plArchiveWrite* self = static_cast<plArchiveWrite*>(clientData);
    if (!self->OutputError.empty()) {
      return static_cast<la_ssize_t>(length);
    }
    if (self->Gzip) {
      if (!self->Gzip->Write(buffer, length)) {
        self->OutputError = self->Gzip->GetError();
      }
      return static_cast<la_ssize_t>(length);
    }
    self->Stream.write(static_cast<const char*>(buffer), static_cast<std::streamsize>(length));
    if (!self->Stream) {
      self->OutputError = plsys::SystemTools::GetLastSystemError();
    }
    return static_cast<la_ssize_t>(length);
  }
};

plArchiveWrite::plArchiveWrite(std::ostream& os, Compress c, Type t)
  : Stream(os)
  , Archive(nullptr)
  , Disk(nullptr)
  , Verbose(false)
  , Finished(false)
{
  if (!plArchiveLibrary::Load(&this->Error)) {
    this->Finished = true;
    return;
  }
  this->Archive = PL_ARCHIVE(archive_write_new)();
  this->Reused.reset(new Entry);
  this->Disk = PL_ARCHIVE(archive_read_disk_new)();
  switch (c) {
    case CompressNone:
      if (PL_ARCHIVE(archive_write_add_filter_none)(this->Archive) != ARCHIVE_OK) {
        this->Error = "archive_write_set_compression_none: ";
        this->Error += ArchiveErrorText(this->Archive);
        return;
      }
      break;
    case CompressCompress:
      if (PL_ARCHIVE(archive_write_add_filter_compress)(this->Archive) != ARCHIVE_OK) {
        this->Error = "archive_write_set_compression_compress: ";
        this->Error += ArchiveErrorText(this->Archive);
        return;
      }
      break;
    case CompressGZip:
      // Compressed on a thread of its own, overlapping the reading of the files.
      if (PL_ARCHIVE(archive_write_add_filter_none)(this->Archive) != ARCHIVE_OK) {
        this->Error = "archive_write_set_compression_gzip: ";
        this->Error += ArchiveErrorText(this->Archive);
        return;
      }
      this->Gzip.reset(new plBackgroundGzip(this->Stream));
      break;
    case CompressBZip2:
      if (PL_ARCHIVE(archive_write_add_filter_bzip2)(this->Archive) != ARCHIVE_OK) {
        this->Error = "archive_write_set_compression_bzip2: ";
        this->Error += ArchiveErrorText(this->Archive);
        return;
      }
      break;
    case CompressLZMA:
      if (PL_ARCHIVE(archive_write_add_filter_lzma)(this->Archive) != ARCHIVE_OK) {
        this->Error = "archive_write_set_compression_lzma: ";
        this->Error += ArchiveErrorText(this->Archive);
        return;
      }
      break;
    case CompressXZ:
      if (PL_ARCHIVE(archive_write_add_filter_xz)(this->Archive) != ARCHIVE_OK) {
        this->Error = "archive_write_set_compression_xz: ";
        this->Error += ArchiveErrorText(this->Archive);
        return;
      }
      break;
  }
  // Members carry what tar stores by default: no extended attributes, access lists or file
  // flags, and no hole probing (six seeks a file); asking for them costs more than packing
  // a small file.
  if (PL_ARCHIVE(archive_read_disk_set_behavior)(
        this->Disk,
        ARCHIVE_READDISK_NO_XATTR | ARCHIVE_READDISK_NO_ACL | ARCHIVE_READDISK_NO_FFLAGS |
          ARCHIVE_READDISK_NO_SPARSE) != ARCHIVE_OK) {
    this->Error = "archive_read_disk_set_behavior: ";
    this->Error += ArchiveErrorText(this->Disk);
    return;
  }
  if (PL_ARCHIVE(archive_read_disk_set_standard_lookup)(this->Disk) != ARCHIVE_OK) {
    this->Error = "archive_read_disk_set_standard_lookup: ";
    this->Error += ArchiveErrorText(this->Disk);
    return;
  }
  switch (t) {
    case TypeTAR:
      if (PL_ARCHIVE(archive_write_set_format_pax_restricted)(this->Archive) != ARCHIVE_OK) {
        this->Error = "archive_write_set_format_pax_restricted: ";
        this->Error += ArchiveErrorText(this->Archive);
        return;
      }
      break;
    case TypeZIP:
      if (PL_ARCHIVE(archive_write_set_format_zip)(this->Archive) != ARCHIVE_OK) {
        this->Error = "archive_write_set_format_zip: ";
        this->Error += ArchiveErrorText(this->Archive);
        return;
      }
      break;
  }
  // End right after the last record instead of padding to a whole block.
  if (PL_ARCHIVE(archive_write_set_bytes_in_last_block)(this->Archive, 1) != ARCHIVE_OK) {
    this->Error = "archive_write_set_bytes_in_last_block: ";
    this->Error += ArchiveErrorText(this->Archive);
    return;
  }
  if (PL_ARCHIVE(archive_write_open)(this->Archive, this, nullptr, &Callback::Write, nullptr) !=
      ARCHIVE_OK) {
    this->Error = "archive_write_open: ";
    this->Error += ArchiveErrorText(this->Archive);
    return;
  }
}

plArchiveWrite::~plArchiveWrite()
{
  this->Finish();
  if (this->Archive) {
    PL_ARCHIVE(archive_read_free)(this->Disk);
    PL_ARCHIVE(archive_write_free)(this->Archive);
  }
}

bool plArchiveWrite::Finish()
{
  if (this->Finished) {
    return this->Okay();
  }
  this->Finished = true;
  if (PL_ARCHIVE(archive_write_close)(this->Archive) != ARCHIVE_OK && this->Error.empty()) {
    this->Error = "archive_write_close: ";
    this->Error += ArchiveErrorText(this->Archive);
  }
  this->OutputOkay();
  if (this->Gzip && !this->Gzip->Finish() && this->Error.empty()) {
    this->Error = "Error writing archive: " + this->Gzip->GetError();
  }
  // The last bytes may still sit in the stream's buffer.
  this->Stream.flush();
  if (!this->Stream && this->Error.empty()) {
    this->Error = "Error writing archive: ";
    this->Error += plsys::SystemTools::GetLastSystemError();
  }
  return this->Okay();
}

void plArchiveWrite::SkipFile(dev_t device, ino_t inode)
{
  this->Skipped.emplace_back(device, inode);
}

bool plArchiveWrite::Add(std::string path, std::size_t skip, const char* prefix)
{
  if (this->Finished) {
    return false;
  }
  if (this->Okay()) {
    if (!path.empty() && path[path.size() - 1] == '/') {
      path.erase(path.size() - 1);
    }
    this->AddPath(path.c_str(), skip, prefix);
  }
  return this->Okay();
}

bool plArchiveWrite::AddFiles(std::vector<std::string> paths, std::size_t* failed)
{
  *failed = 0;
  if (this->Finished || !this->Okay()) {
    return false;
  }
  for (std::string& path : paths) {
    if (!path.empty() && path[path.size() - 1] == '/') {
      path.erase(path.size() - 1);
    }
  }
  plArchiveReadAhead ahead(paths, this->Skipped);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (!this->AddExamined(paths[i].c_str(), 0, nullptr, ahead.Next())) {
      *failed = i;
      return false;
    }
  }
  return true;
}

bool plArchiveWrite::AddPath(const char* path, std::size_t skip, const char* prefix)
{
  plArchiveReadAhead::File file;
  plArchiveReadAhead::Examine(path, file);
  return this->AddExamined(path, skip, prefix, file);
}

bool plArchiveWrite::AddExamined(const char* path,
                                 std::size_t skip,
                                 const char* prefix,
                                 const plArchiveReadAhead::File& file)
{
  bool isDirectory = false;
  if (!this->AddFile(path, skip, prefix, file, &isDirectory)) {
    return false;
  }
  if (!isDirectory) {
    return true;
  }
  bool link = file.Known ? S_ISLNK(file.Status.st_mode) : plsys::SystemTools::FileIsSymlink(path);
  if (link && this->LinksAsLinks) {
    return true;
  }
  struct stat target = file.Status;
  if ((link || !file.Known) && stat(path, &target) != 0) {
    return true;
  }
  std::pair<dev_t, ino_t> identity(target.st_dev, target.st_ino);
  if (std::find(this->Descent.begin(), this->Descent.end(), identity) != this->Descent.end()) {
    return true;
  }
  this->Descent.push_back(identity);
  bool added = this->AddEntries(path, skip, prefix);
  this->Descent.pop_back();
  return added;
}

bool plArchiveWrite::AddEntries(const char* path, std::size_t skip, const char* prefix)
{
  plsys::Directory d;
  if (d.Load(path)) {
    std::string next = path;
    next += "/";
    std::string::size_type end = next.size();
    unsigned long n = d.GetNumberOfFiles();
    for (unsigned long i = 0; i < n; ++i) {
      const char* name = d.GetFile(i);
      if (strcmp(name, ".") != 0 && strcmp(name, "..") != 0) {
        next.erase(end);
        next += name;
        if (!this->AddPath(next.c_str(), skip, prefix)) {
          return false;
        }
      }
    }
  }
  return true;
}

bool plArchiveWrite::AddFile(const char* file,
                             std::size_t skip,
                             const char* prefix,
                             const plArchiveReadAhead::File& examined,
                             bool* isDirectory)
{
  struct stat st = examined.Status;
  bool known = examined.Known;
  // A link to a directory is descended into like the directory itself.
  *isDirectory = known && !S_ISLNK(st.st_mode) ? S_ISDIR(st.st_mode)
                                               : plsys::SystemTools::FileIsDirectoryAsNamed(file);
  // A caller cuts away a whole top directory name to leave that directory out.
  if (skip >= strlen(file)) {
    return true;
  }
  if (known &&
      std::find(this->Skipped.begin(), this->Skipped.end(), std::make_pair(st.st_dev, st.st_ino)) !=
        this->Skipped.end()) {
    return true;
  }
  this->Name.clear();
  if (prefix) {
    this->Name = prefix;
  }
  this->Name += file + skip;
  if (this->Verbose) {
    std::cout << this->Name << "\n";
  }
  // One descriptor serves the metadata and the data of a regular file, so that each file is
  // opened and examined once.  A file that cannot be examined so is left to the archive
  // library, which reports why.  A file read ahead comes with its data and needs neither.
  int fd = -1;
  int openError = examined.OpenError;
  if (known && S_ISREG(st.st_mode) && !examined.Read) {
    fd = open(file, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 || fstat(fd, &st) != 0) {
      openError = errno;
      if (fd >= 0) {
        close(fd);
      }
    }
  }
  if (openError != 0) {
    // Before any header: the archive must not hold a member without its data.
    this->SetReadError(file, openError);
    return false;
  }
  // One entry serves every file: making and freeing one per file costs more than its header.
  struct archive_entry* e = PL_ARCHIVE(archive_entry_clear)(*this->Reused);
  PL_ARCHIVE(archive_entry_copy_sourcepath)(e, file);
  PL_ARCHIVE(archive_entry_copy_pathname)(e, this->Name.c_str());
  bool ok = true;
  if (PL_ARCHIVE(archive_read_disk_entry_from_file)(this->Disk, e, fd, known ? &st : nullptr) !=
      ARCHIVE_OK) {
    this->Error = "archive_read_disk_entry_from_file: ";
    this->Error += ArchiveErrorText(this->Disk);
    ok = false;
  } else if (!HeaderWritten(PL_ARCHIVE(archive_write_header)(this->Archive, this->Owned(e)))) {
    this->Error = "archive_write_header: ";
    this->Error += ArchiveErrorText(this->Archive);
    ok = false;
  } else if (!this->OutputOkay()) {
    ok = false;
  } else if (PL_ARCHIVE(archive_entry_size)(e) > 0) {
    std::size_t size = static_cast<std::size_t>(PL_ARCHIVE(archive_entry_size)(e));
    ok = examined.Read ? this->AddReadData(file, examined, size) : this->AddData(file, fd, size);
  }
  if (fd >= 0) {
    close(fd);
  }
  return ok;
}

struct archive_entry* plArchiveWrite::Owned(struct archive_entry* e)
{
  if (this->RootOwner) {
    PL_ARCHIVE(archive_entry_set_uid)(e, 0);
    PL_ARCHIVE(archive_entry_set_gid)(e, 0);
    PL_ARCHIVE(archive_entry_copy_uname)(e, "root");
    PL_ARCHIVE(archive_entry_copy_gname)(e, "root");
  }
  return e;
}

bool plArchiveWrite::AddData(const char* file, int fd, std::size_t size)
{
  char buffer[65536];
  std::size_t remaining = size;
  int readError = fd < 0 ? EBADF : 0;
  while (remaining > 0 && readError == 0) {
    std::size_t want = std::min(remaining, sizeof(buffer));
    ssize_t got = read(fd, buffer, want);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      if (got < 0) {
        readError = errno;
      }
      break;
    }
    if (!this->WriteData(buffer, static_cast<std::size_t>(got))) {
      return false;
    }
    remaining -= static_cast<std::size_t>(got);
  }
  if (remaining > 0) {
    this->SetReadError(file, readError);
    return false;
  }
  return true;
}

void plArchiveWrite::SetReadError(const char* file, int readError)
{
  this->Error = "Error reading \"";
  this->Error += file;
  this->Error += "\": ";
  // An end of file before the size examined is no system error: the file shrank meanwhile.
  this->Error += readError != 0 ? strerror(readError) : "the file shrank while it was read";
}

bool plArchiveWrite::AddReadData(const char* file,
                                 const plArchiveReadAhead::File& examined,
                                 std::size_t size)
{
  std::size_t length = std::min(examined.Length, size);
  if (length > 0 && !this->WriteData(examined.Data.data(), length)) {
    return false;
  }
  if (length < size) {
    this->SetReadError(file, examined.ReadError);
    return false;
  }
  return true;
}

bool plArchiveWrite::WriteData(const char* data, std::size_t length)
{
  la_ssize_t taken = PL_ARCHIVE(archive_write_data)(this->Archive, data, length);
  if (taken < 0 || static_cast<std::size_t>(taken) < length) {
    this->Error = "archive_write_data: ";
    this->Error += ArchiveErrorText(this->Archive);
    return false;
  }
  return this->OutputOkay();
}

bool plArchiveWrite::OutputOkay()
{
  if (this->OutputError.empty()) {
    return true;
  }
  if (this->Error.empty()) {
    this->Error = "Error writing archive: " + this->OutputError;
  }
  return false;
}
