/*
 * Splits the bytes a producer writes into chunks of 256 KiB and passes them through a bounded
 * queue to one worker thread, which deflates them and writes the result to the stream. Queue,
 * Closing and the error state are shared under Lock; Filled wakes the worker, Drained the
 * producer. Zip and Output belong to the worker from its start until the join in Finish. Writes
 * must come before Finish, since no worker takes chunks after it.
 */
#include "plBackgroundGzip.h"

#include "hosys/SystemTools.h"

#include <cstring>
#include <ostream>

namespace {

// Large enough that handing a chunk over costs nothing next to compressing it; few enough
// queued that a slow disk does not make the packer hold the whole archive in memory.
const std::size_t ChunkSize = 256 * 1024;
const std::size_t MaxQueued = 4;

} // namespace

plBackgroundGzip::plBackgroundGzip(std::ostream& os)
  : Stream(os)
  , Output(ChunkSize)
{
  // zlib reads zalloc, zfree and opaque during initialisation; zeroed, they select its own
  // allocator.
  std::memset(&this->Zip, 0, sizeof(this->Zip));
  // 16 + 15: a gzip header and trailer around a full-sized window, at gzip's own default level.
  if (deflateInit2(&this->Zip, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    // No worker is started, so Finished must already be set: Finish would otherwise join a thread
    // that does not exist.
    this->Failed = true;
    this->Finished = true;
    this->Error = "cannot set up gzip compression";
    return;
  }
  this->Current.reserve(ChunkSize);
  this->Worker = std::thread(&plBackgroundGzip::Run, this);
}

plBackgroundGzip::~plBackgroundGzip()
{
  this->Finish();
}

bool plBackgroundGzip::Write(const void* data, std::size_t length)
{
  const char* bytes = static_cast<const char*>(data);
  // With Current empty, a write of 600 KiB hands over two full chunks and leaves 88 KiB in Current
  // for the next call or for Finish.
  while (length > 0) {
    std::size_t take = std::min(length, ChunkSize - this->Current.size());
    this->Current.insert(this->Current.end(), bytes, bytes + take);
    bytes += take;
    length -= take;
    if (this->Current.size() == ChunkSize) {
      std::vector<char> full;
      full.reserve(ChunkSize);
      full.swap(this->Current);
      this->Hand(std::move(full));
    }
  }
  std::lock_guard<std::mutex> guard(this->Lock);
  return !this->Failed;
}

void plBackgroundGzip::Hand(std::vector<char> chunk)
{
  std::unique_lock<std::mutex> guard(this->Lock);
  // A failed worker takes no more chunks, so without the test of Failed a producer facing a full
  // queue would wait forever.
  this->Drained.wait(guard, [this] { return this->Queue.size() < MaxQueued || this->Failed; });
  if (!this->Failed) {
    this->Queue.push_back(std::move(chunk));
    this->Filled.notify_one();
  }
}

bool plBackgroundGzip::Finish()
{
  if (this->Finished) {
    return !this->Failed;
  }
  this->Finished = true;
  if (!this->Current.empty()) {
    this->Hand(std::move(this->Current));
  }
  {
    // Closing is set under the lock, or the worker could miss it between testing its condition and
    // going to sleep.
    std::lock_guard<std::mutex> guard(this->Lock);
    this->Closing = true;
  }
  this->Filled.notify_one();
  this->Worker.join();
  deflateEnd(&this->Zip);
  return !this->Failed;
}

std::string plBackgroundGzip::GetError() const
{
  std::lock_guard<std::mutex> guard(this->Lock);
  return this->Error;
}

void plBackgroundGzip::Fail(const std::string& why)
{
  std::lock_guard<std::mutex> guard(this->Lock);
  if (!this->Failed) {
    this->Failed = true;
    this->Error = why;
  }
  this->Queue.clear();
  this->Drained.notify_all();
}

void plBackgroundGzip::Run()
{
  while (true) {
    std::vector<char> chunk;
    {
      std::unique_lock<std::mutex> guard(this->Lock);
      this->Filled.wait(guard, [this] { return !this->Queue.empty() || this->Closing; });
      // An empty queue here means that Closing is set, so the queued chunks are compressed before
      // the trailer is written.
      if (this->Queue.empty()) {
        break;
      }
      chunk = std::move(this->Queue.front());
      this->Queue.pop_front();
      this->Drained.notify_one();
    }
    if (!this->Deflate(chunk, Z_NO_FLUSH)) {
      return;
    }
  }
  if (this->Deflate(std::vector<char>(), Z_FINISH)) {
    this->Stream.flush();
    if (!this->Stream) {
      this->Fail(plsys::SystemTools::GetLastSystemError());
    }
  }
}

bool plBackgroundGzip::Deflate(const std::vector<char>& input, int flush)
{
  this->Zip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
  this->Zip.avail_in = static_cast<uInt>(input.size());
  int result = Z_OK;
  do {
    this->Zip.next_out = reinterpret_cast<Bytef*>(this->Output.data());
    this->Zip.avail_out = static_cast<uInt>(this->Output.size());
    result = deflate(&this->Zip, flush);
    // Z_BUF_ERROR is no failure: after output that exactly filled the buffer, the next call may
    // find nothing to do and produce 0 bytes, which ends the loop.
    if (result == Z_STREAM_ERROR) {
      this->Fail("gzip compression failed");
      return false;
    }
    std::size_t produced = this->Output.size() - this->Zip.avail_out;
    this->Stream.write(this->Output.data(), static_cast<std::streamsize>(produced));
    if (!this->Stream) {
      this->Fail(plsys::SystemTools::GetLastSystemError());
      return false;
    }
  } while (this->Zip.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
  return true;
}
