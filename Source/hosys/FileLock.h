// plsys::FileLock: an exclusive advisory lock (flock) on one file, held from a successful lock
// until Unlock or the object's end; the kernel drops it when the process dies.  The owner of the
// object owns the lock; the descriptor is closed on exec, so no child program keeps it.
#ifndef plsys_FileLock_h
#define plsys_FileLock_h

#include <string>

namespace plsys {

class FileLock
{
public:
  enum TryResult
  {
    Locked,
    Busy,
    Failed
  };

  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Opens the file (creating it) and takes the lock without waiting.  Failed leaves errno set.
  TryResult TryLock(const std::string& path);
  // After a Busy TryLock: waits until the lock is had.  False with errno set on failure.
  bool Lock();
  void Unlock();
  bool IsLocked() const { return this->Held; }

  // The holder's note in the file (its process id), replacing what was there, for those who
  // wait to read with GetNote.
  bool SetNote(const std::string& note);
  // The file's text as the holder wrote it; empty while it writes or when nothing is known.
  std::string GetNote() const;

private:
  // Locks the open file with the flock operation; a file that was removed or replaced at the
  // path meanwhile is opened again, since another process may already hold the new one.
  TryResult Acquire(bool wait);
  bool Open();
  void Close();

  std::string Path;
  int Descriptor = -1;
  bool Held = false;
};

} // namespace plsys

#endif
