#include "plFileWriteBuffer.h"

#include <cerrno>
#include <cstring>

plFileWriteBuffer::plFileWriteBuffer(int fd, std::ios_base::openmode mode)
  : __gnu_cxx::stdio_filebuf<char>(fd, mode)
{
}

bool plFileWriteBuffer::Close()
{
  if (this->is_open() && this->close() == nullptr) {
    this->NoteFailure();
  }
  return !this->Failed;
}

std::string plFileWriteBuffer::Reason() const
{
  if (!this->Failed) {
    return std::string();
  }
  // A write that failed without a system error (none is known to) is still a failure.
  return this->Error != 0 ? std::strerror(this->Error) : "the write failed";
}

plFileWriteBuffer::int_type plFileWriteBuffer::overflow(int_type c)
{
  int_type result = this->__gnu_cxx::stdio_filebuf<char>::overflow(c);
  // Success answers something other than eof, even for the flush that eof asks for.
  if (traits_type::eq_int_type(result, traits_type::eof())) {
    this->NoteFailure();
  }
  return result;
}

std::streamsize plFileWriteBuffer::xsputn(const char* s, std::streamsize n)
{
  std::streamsize written = this->__gnu_cxx::stdio_filebuf<char>::xsputn(s, n);
  if (written < n) {
    this->NoteFailure();
  }
  return written;
}

int plFileWriteBuffer::sync()
{
  int result = this->__gnu_cxx::stdio_filebuf<char>::sync();
  if (result != 0) {
    this->NoteFailure();
  }
  return result;
}

void plFileWriteBuffer::NoteFailure()
{
  if (!this->Failed) {
    this->Failed = true;
    this->Error = errno;
  }
}
