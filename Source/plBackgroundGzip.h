// plBackgroundGzip: gzip-compresses a byte stream onto an output stream on a thread of its own.
// Packing a tree of small files spends about as long compressing as reading and framing the
// files; overlapping the two, as `tar czf` does with its gzip child, halves the time.  One
// producer thread calls Write and Finish; only the worker touches the stream until Finish returns.
#ifndef plBackgroundGzip_h
#define plBackgroundGzip_h

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <iosfwd>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <zlib.h>

class plBackgroundGzip
{
public:
  explicit plBackgroundGzip(std::ostream& os);
  // Finishes the stream unless Finish already did.
  ~plBackgroundGzip();
  plBackgroundGzip(const plBackgroundGzip&) = delete;
  plBackgroundGzip& operator=(const plBackgroundGzip&) = delete;

  // Queues bytes for compression; false once compressing or writing has failed.
  bool Write(const void* data, std::size_t length);
  // Compresses what is queued, writes the gzip trailer and waits for the worker; true when every
  // byte reached the stream.
  bool Finish();
  // Why it failed; empty while all is well.
  std::string GetError() const;

private:
  void Run();
  bool Deflate(const std::vector<char>& input, int flush);
  void Hand(std::vector<char> chunk);
  void Fail(const std::string& why);

  std::ostream& Stream;
  z_stream Zip;
  std::vector<char> Current;
  std::vector<char> Output;
  std::deque<std::vector<char>> Queue;
  mutable std::mutex Lock;
  std::condition_variable Filled;
  std::condition_variable Drained;
  bool Closing = false;
  bool Finished = false;
  bool Failed = false;
  std::string Error;
  std::thread Worker;
};

#endif
