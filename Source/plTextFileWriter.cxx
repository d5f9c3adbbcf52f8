#include "plTextFileWriter.h"

#include "plFileReplacement.h"
#include "plGeneratedFileTemporaries.h"

#include "hosys/SystemTools.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

plTextFileWriter::plTextFileWriter(std::string file)
  : File(std::move(file))
{
}

plTextFileWriter::Result plTextFileWriter::Write(std::string const& text, bool append)
{
  plsys::SystemTools::MakeDirectory(plsys::SystemTools::GetFilenamePath(this->File).c_str());
  Result result = Written;
  if (!append && this->CanReplace() && this->Replace(text, result)) {
    return result;
  }
  return this->WriteInPlace(text, append);
}

bool plTextFileWriter::CanReplace()
{
  this->Real = this->File;
  this->OldExists = false;
  if (::lstat(this->File.c_str(), &this->Old) != 0) {
    return errno == ENOENT;
  }
  if (S_ISLNK(this->Old.st_mode)) {
    // A link that leads nowhere is left to the write in place, which creates the file it names.
    char* real = ::realpath(this->File.c_str(), nullptr);
    if (!real) {
      return false;
    }
    this->Real = real;
    std::free(real);
    if (::stat(this->Real.c_str(), &this->Old) != 0) {
      return false;
    }
  }
  this->OldExists = true;
  return S_ISREG(this->Old.st_mode) && this->Old.st_nlink == 1 &&
    (::access(this->Real.c_str(), W_OK) == 0 || this->Old.st_uid == ::geteuid());
}

bool plTextFileWriter::Replace(std::string const& text, Result& result)
{
  // Named like a temporary of another file, it is still no leftover of that file's.
  plGeneratedFileTemporaries::Keep(this->Real);
  plFileReplacement replacement(this->Real);
  int fd = replacement.Open();
  if (fd < 0) {
    return false;
  }
  // The owner first: a change of owner clears the set-user-id bit that the mode then restores.
  // The new file's group may be its directory's, not the process's.
  struct stat made;
  bool const otherOwner = this->OldExists &&
    (::fstat(fd, &made) != 0 || made.st_uid != this->Old.st_uid || made.st_gid != this->Old.st_gid);
  if (otherOwner && ::fchown(fd, this->Old.st_uid, this->Old.st_gid) != 0) {
    ::close(fd);
    return false;
  }
  mode_t const mode =
    this->OldExists ? this->Old.st_mode & 07777 : plGeneratedFileTemporaries::NewFileMode();
  if (!plsys::SystemTools::WriteContents(text, fd) || ::fchmod(fd, mode) != 0) {
    result = this->Fail(NotWritten);
    ::close(fd);
    return true;
  }
  // A full disk may show only at the close.
  result = ::close(fd) == 0 && replacement.Commit() ? Written : this->Fail(NotWritten);
  return true;
}

plTextFileWriter::Result plTextFileWriter::WriteInPlace(std::string const& text, bool append)
{
  // Only the owner's write bit is lent, and the old mode always comes back.
  mode_t mode = 0;
  bool const restoreMode = plsys::SystemTools::GetPermissions(this->File.c_str(), mode) &&
    (mode & S_IWUSR) == 0 && plsys::SystemTools::SetPermissions(this->File.c_str(), mode | S_IWUSR);
  Result const result = this->WriteOpened(text, append);
  if (restoreMode) {
    plsys::SystemTools::SetPermissions(this->File.c_str(), mode);
  }
  return result;
}

plTextFileWriter::Result plTextFileWriter::WriteOpened(std::string const& text, bool append)
{
  bool created = false;
  int fd = append ? this->OpenForAppend(created)
                  : ::open(this->File.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    return this->Fail(NotOpened);
  }
  struct stat opened;
  bool const known = ::fstat(fd, &opened) == 0;
  size_t written = 0;
  if (plsys::SystemTools::WriteContents(text, fd, &written)) {
    return ::close(fd) == 0 ? Written : this->Fail(NotWritten);
  }
  Result const result = this->Fail(NotWritten);
  if (append && known) {
    this->TakeBack(fd, opened, written, created);
  }
  ::close(fd);
  return result;
}

void plTextFileWriter::TakeBack(int fd, struct stat const& opened, size_t written, bool created)
{
  // Another writer's text may follow the old end too, before or after this one's: then the file
  // is left as it is.
  struct stat now;
  if (::fstat(fd, &now) != 0 || now.st_size != opened.st_size + static_cast<off_t>(written)) {
    this->Why +=
      "; the file was not cut back to its old end, another process wrote to it meanwhile";
    return;
  }
  struct stat named;
  if (!created) {
    static_cast<void>(::ftruncate(fd, opened.st_size));
  } else if (::lstat(this->File.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
             named.st_ino == opened.st_ino) {
    ::unlink(this->File.c_str());
  }
}

int plTextFileWriter::OpenForAppend(bool& created)
{
  int const flags = O_WRONLY | O_APPEND | O_CLOEXEC;
  int fd = ::open(this->File.c_str(), flags);
  if (fd >= 0 || errno != ENOENT) {
    return fd;
  }
  fd = ::open(this->File.c_str(), flags | O_CREAT | O_EXCL, 0666);
  if (fd >= 0) {
    created = true;
    return fd;
  }
  // A link that leads nowhere: the file it names is created, as a plain open would.
  return errno == EEXIST ? ::open(this->File.c_str(), flags | O_CREAT, 0666) : fd;
}

plTextFileWriter::Result plTextFileWriter::Fail(Result result)
{
  this->Why = std::strerror(errno);
  return result;
}
