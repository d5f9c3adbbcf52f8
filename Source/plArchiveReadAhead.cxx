#include "plArchiveReadAhead.h"

#include <algorithm>
#include <cerrno>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Files up to this size are read whole ahead of the writer; larger ones are streamed by the
// writer, so that neither memory nor descriptors pile up here.
const off_t SmallFile = 64 * 1024;
// The system calls for a small file cost more than framing and compressing it: two threads
// examine files so that the compressing thread sets the pace.
const std::size_t ReaderCount = 2;
// How far each thread may run ahead, and how many files each side lets pile up before it
// wakes the other: waking per file would cost more than examining one.
const std::size_t SlotCount = 128;
const std::size_t Batch = 32;

} // namespace

plArchiveReadAhead::plArchiveReadAhead(const std::vector<std::string>& paths,
                                       const std::vector<std::pair<dev_t, ino_t>>& skipped)
  : Paths(paths)
  , Skipped(skipped)
{
  for (std::size_t first = 0; first < ReaderCount; ++first) {
    this->Lanes.emplace_back(new Lane);
    Lane& lane = *this->Lanes.back();
    lane.Slots.resize(SlotCount);
    lane.Total = paths.size() > first ? (paths.size() - first + ReaderCount - 1) / ReaderCount : 0;
  }
  // Started once every lane exists: the threads only touch their own.
  for (std::size_t first = 0; first < ReaderCount; ++first) {
    Lane& lane = *this->Lanes[first];
    lane.Reader = std::thread(&plArchiveReadAhead::Run, this, std::ref(lane), first);
  }
}

plArchiveReadAhead::~plArchiveReadAhead()
{
  this->Stopping = true;
  for (std::unique_ptr<Lane>& lane : this->Lanes) {
    {
      std::lock_guard<std::mutex> guard(lane->Lock);
      lane->ReaderWake.notify_one();
    }
    lane->Reader.join();
  }
}

void plArchiveReadAhead::Examine(const char* path, File& file)
{
  file.Known = lstat(path, &file.Status) == 0;
  file.Read = false;
  file.OpenError = 0;
  file.Length = 0;
  file.ReadError = 0;
}

bool plArchiveReadAhead::ReadyForWriter(const Lane& lane)
{
  std::size_t produced = lane.Produced;
  return produced == lane.Total || produced >= lane.Consumed + Batch;
}

bool plArchiveReadAhead::RoomForReader(const Lane& lane) const
{
  return this->Stopping || lane.Produced - lane.Consumed + Batch <= SlotCount;
}

const plArchiveReadAhead::File& plArchiveReadAhead::Next()
{
  if (this->Taken > 0) {
    Lane& done = *this->Lanes[(this->Taken - 1) % ReaderCount];
    ++done.Consumed;
    if (done.ReaderWaiting && this->RoomForReader(done)) {
      std::lock_guard<std::mutex> guard(done.Lock);
      done.ReaderWake.notify_one();
    }
  }
  Lane& lane = *this->Lanes[this->Taken % ReaderCount];
  std::size_t wanted = this->Taken / ReaderCount;
  ++this->Taken;
  if (lane.Produced <= wanted) {
    std::unique_lock<std::mutex> guard(lane.Lock);
    lane.WriterWaiting = true;
    lane.WriterWake.wait(guard, [&lane] { return ReadyForWriter(lane); });
    lane.WriterWaiting = false;
  }
  return lane.Slots[wanted % SlotCount];
}

void plArchiveReadAhead::Run(Lane& lane, std::size_t first)
{
  for (std::size_t i = 0; i < lane.Total; ++i) {
    if (lane.Produced - lane.Consumed >= SlotCount) {
      std::unique_lock<std::mutex> guard(lane.Lock);
      lane.ReaderWaiting = true;
      lane.ReaderWake.wait(guard, [this, &lane] { return this->RoomForReader(lane); });
      lane.ReaderWaiting = false;
    }
    if (this->Stopping) {
      return;
    }
    File& file = lane.Slots[i % SlotCount];
    const char* path = this->Paths[first + i * ReaderCount].c_str();
    Examine(path, file);
    if (file.Known && S_ISREG(file.Status.st_mode) && file.Status.st_size <= SmallFile &&
        std::find(this->Skipped.begin(),
                  this->Skipped.end(),
                  std::make_pair(file.Status.st_dev, file.Status.st_ino)) == this->Skipped.end()) {
      this->ReadWhole(path, file);
    }
    lane.Produced = i + 1;
    if (lane.WriterWaiting && ReadyForWriter(lane)) {
      std::lock_guard<std::mutex> guard(lane.Lock);
      lane.WriterWake.notify_one();
    }
  }
}

void plArchiveReadAhead::ReadWhole(const char* path, File& file)
{
  file.Read = true;
  // The status of the open file is the one recorded, as when the writer opens it itself.
  int fd = open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 || fstat(fd, &file.Status) != 0) {
    file.OpenError = errno;
    if (fd >= 0) {
      close(fd);
    }
    return;
  }
  // Grown past the limit since it was examined: the writer streams it after all.
  if (file.Status.st_size > SmallFile) {
    file.Read = false;
    close(fd);
    return;
  }
  std::size_t size =
    S_ISREG(file.Status.st_mode) ? static_cast<std::size_t>(file.Status.st_size) : 0;
  if (file.Data.size() < size) {
    file.Data.resize(size);
  }
  while (file.Length < size) {
    ssize_t got = read(fd, file.Data.data() + file.Length, size - file.Length);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      file.ReadError = got < 0 ? errno : 0;
      break;
    }
    file.Length += static_cast<std::size_t>(got);
  }
  close(fd);
}
