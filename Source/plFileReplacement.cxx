// The temporary is created and registered, and renamed and released, with the stop signals held,
// so that the removal at a stop sees every temporary that exists and none that is in place.
#include "plFileReplacement.h"

#include "plGeneratedFileTemporaries.h"

#include "hosys/SystemTools.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

plFileReplacement::plFileReplacement(std::string target)
  : Target(std::move(target))
{
}

plFileReplacement::~plFileReplacement()
{
  this->Discard();
}

int plFileReplacement::Open()
{
  this->Clear();
  plGeneratedFileTemporaries::SignalHold hold;
  int fd = plGeneratedFileTemporaries::CreateBeside(this->Target, this->Temporary, this->Lock);
  if (fd >= 0) {
    this->Slot = plGeneratedFileTemporaries::Register(this->Temporary);
  }
  return fd;
}

bool plFileReplacement::LinkTo(const std::string& linkTarget)
{
  this->Clear();
  this->LinkTarget = linkTarget;
  plGeneratedFileTemporaries::SignalHold hold;
  if (!plGeneratedFileTemporaries::CreateLinkBeside(this->Target, linkTarget, this->Temporary)) {
    return false;
  }
  this->Slot = plGeneratedFileTemporaries::Register(this->Temporary);
  return true;
}

bool plFileReplacement::CopyFrom(const char* source)
{
  return this->Fill([source](int fd) { return plsys::SystemTools::CopyFileContents(source, fd); });
}

bool plFileReplacement::Write(const std::string& text)
{
  return this->Fill([&text](int fd) { return plsys::SystemTools::WriteContents(text, fd); });
}

bool plFileReplacement::Fill(const std::function<bool(int)>& write)
{
  int fd = this->Open();
  if (fd < 0) {
    return false;
  }
  bool const copied = write(fd);
  int saved = errno;
  // A full disk may show only at the close.
  bool const closed = ::close(fd) == 0;
  if (!closed && copied) {
    saved = errno;
  }
  if (!copied || !closed) {
    errno = saved;
    this->Discard();
    return false;
  }
  return true;
}

bool plFileReplacement::SetMode(mode_t mode)
{
  return ::chmod(this->Temporary.c_str(), mode) == 0;
}

bool plFileReplacement::Commit()
{
  plGeneratedFileTemporaries::SignalHold hold;
  // A link holds no lock: another run's sweep that began before it was made may take it for a
  // leftover and remove it before its rename.  It is made again under a name that sweep has not
  // read.
  int attempt = 0;
  while (std::rename(this->Temporary.c_str(), this->Target.c_str()) != 0) {
    bool const again = errno == ENOENT && !this->LinkTarget.empty() && ++attempt < 10;
    if (!again || !this->LinkTo(this->LinkTarget)) {
      this->Discard();
      return false;
    }
  }
  this->Forget();
  return true;
}

void plFileReplacement::Discard()
{
  if (this->Temporary.empty()) {
    return;
  }
  int const saved = errno;
  {
    plGeneratedFileTemporaries::SignalHold hold;
    ::unlink(this->Temporary.c_str());
    this->Forget();
  }
  errno = saved;
}

void plFileReplacement::Clear()
{
  this->Discard();
  plGeneratedFileTemporaries::RemoveLeftovers(this->Target);
}

void plFileReplacement::Forget()
{
  plGeneratedFileTemporaries::Release(this->Slot);
  this->Slot = -1;
  this->Temporary.clear();
  if (this->Lock >= 0) {
    ::close(this->Lock);
    this->Lock = -1;
  }
}
