// plFileWriteBuffer: the buffer of a stream that writes a file through a descriptor, keeping the
// reason of its first failed write, whichever thread wrote: the reason a message names must not
// be read from errno after other calls (or on another thread) have set it anew.  Owned by the
// writer of the file.
#ifndef plFileWriteBuffer_h
#define plFileWriteBuffer_h

#include <ext/stdio_filebuf.h>
#include <ios>
#include <string>

class plFileWriteBuffer : public __gnu_cxx::stdio_filebuf<char>
{
public:
  // Takes the descriptor, which the close closes.
  plFileWriteBuffer(int fd, std::ios_base::openmode mode);

  // Writes what is buffered and closes the descriptor; false when that or an earlier write
  // failed.
  bool Close();
  // Why the first write (or the close) failed; empty while none has.
  std::string Reason() const;

protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

private:
  // Keeps errno as the failed call left it, once.
  void NoteFailure();

  bool Failed = false;
  int Error = 0;
};

#endif
