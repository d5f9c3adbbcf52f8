// plArchiveReadAhead: examines a list of files for the archive writer on two threads of its
// own, a few dozen files ahead of it: the status of each path and the whole contents of each
// small regular file.  The writer's thread is left to frame and copy, which for small files
// takes less time than the system calls.  The writer owns one for the length of a list.
#ifndef plArchiveReadAhead_h
#define plArchiveReadAhead_h

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

class plArchiveReadAhead
{
public:
  // What is known of one path.
  struct File
  {
    // lstat succeeded: Status is the path's own status, or the open file's once it was opened.
    bool Known = false;
    struct stat Status;
    // The file was opened and read here and is closed again; otherwise the writer opens it.
    bool Read = false;
    // The errno of a failed open or fstat (Read is set then, with no data).
    int OpenError = 0;
    // The bytes read, at most the size; fewer when reading stopped early, with its errno.
    std::size_t Length = 0;
    int ReadError = 0;
    std::vector<char> Data;
  };

  // Starts on the paths, relative to the current directory, which must not change until the
  // object is gone; files with a device and inode of skipped are only examined, not read.
  plArchiveReadAhead(const std::vector<std::string>& paths,
                     const std::vector<std::pair<dev_t, ino_t>>& skipped);
  // Stops the threads, also when not every file was taken.
  ~plArchiveReadAhead();
  plArchiveReadAhead(const plArchiveReadAhead&) = delete;
  plArchiveReadAhead& operator=(const plArchiveReadAhead&) = delete;

  // The next path's file, in the order of the list; valid until the next call.  Called at most
  // once per path.
  const File& Next();

  // Fills in the status of one path, as the threads do before they read.
  static void Examine(const char* path, File& file);

private:
  // One reader thread with the files of every ReaderCount-th path, handed to the writer in
  // their order through a ring of slots.
  struct Lane
  {
    std::vector<File> Slots;
    // How many paths are this lane's.
    std::size_t Total = 0;
    // Files examined by the thread and files the writer is done with; each only grows.
    std::atomic<std::size_t> Produced{ 0 };
    std::atomic<std::size_t> Consumed{ 0 };
    std::atomic<bool> WriterWaiting{ false };
    std::atomic<bool> ReaderWaiting{ false };
    std::mutex Lock;
    std::condition_variable WriterWake;
    std::condition_variable ReaderWake;
    std::thread Reader;
  };

  void Run(Lane& lane, std::size_t first);
  void ReadWhole(const char* path, File& file);
  static bool ReadyForWriter(const Lane& lane);
  bool RoomForReader(const Lane& lane) const;

  const std::vector<std::string>& Paths;
  const std::vector<std::pair<dev_t, ino_t>>& Skipped;
  std::vector<std::unique_ptr<Lane>> Lanes;
  // The index of the path the next call hands out; the one before is in use by the writer.
  std::size_t Taken = 0;
  std::atomic<bool> Stopping{ false };
};

#endif
