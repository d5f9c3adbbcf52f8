// A lock file is never removed by its holder: a process that opened it before the removal
// would lock a file nobody else sees.
#include "FileLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plsys {

FileLock::~FileLock()
{
  this->Close();
}

bool FileLock::Open()
{
  this->Descriptor = ::open(this->Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  return this->Descriptor >= 0;
}

void FileLock::Close()
{
  if (this->Descriptor >= 0) {
    ::close(this->Descriptor);
  }
  this->Descriptor = -1;
  this->Held = false;
}

FileLock::TryResult FileLock::TryLock(const std::string& path)
{
  this->Close();
  this->Path = path;
  if (!this->Open()) {
    return Failed;
  }
  return this->Acquire(false);
}

bool FileLock::Lock()
{
  if (this->Held) {
    return true;
  }
  if (this->Descriptor < 0 && !this->Open()) {
    return false;
  }
  return this->Acquire(true) == Locked;
}

FileLock::TryResult FileLock::Acquire(bool wait)
{
  for (;;) {
    if (::flock(this->Descriptor, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
      if (errno == EINTR) {
        continue;
      }
      if (errno == EWOULDBLOCK) {
        return Busy;
      }
      return Failed;
    }
    struct stat opened;
    struct stat named;
    if (::fstat(this->Descriptor, &opened) != 0) {
      return Failed;
    }
    if (::stat(this->Path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino) {
      this->Held = true;
      return Locked;
    }
    ::close(this->Descriptor);
    if (!this->Open()) {
      this->Descriptor = -1;
      return Failed;
    }
  }
}

void FileLock::Unlock()
{
  this->Close();
}

bool FileLock::SetNote(const std::string& note)
{
  if (!this->Held) {
    return false;
  }
  if (::ftruncate(this->Descriptor, 0) != 0) {
    return false;
  }
  std::string::size_type done = 0;
  while (done < note.size()) {
    ssize_t n =
      ::pwrite(this->Descriptor, note.data() + done, note.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    done += static_cast<std::string::size_type>(n);
  }
  return true;
}

std::string FileLock::GetNote() const
{
  std::string text;
  if (this->Descriptor < 0) {
    return text;
  }
  char buffer[256];
  ssize_t n = ::pread(this->Descriptor, buffer, sizeof(buffer), 0);
  if (n > 0) {
    text.assign(buffer, static_cast<std::string::size_type>(n));
  }
  return text;
}

} // namespace plsys
