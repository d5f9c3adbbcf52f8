// plOStringStream: the output string stream with which the suite builds messages and text.
// An ordinary value object owned by whoever declares it; the text is taken with str().
#ifndef plOStringStream_h
#define plOStringStream_h

#include <sstream>

class plOStringStream : public std::ostringstream
{
public:
  plOStringStream() = default;
  ~plOStringStream() override = default;
  plOStringStream(plOStringStream const&) = delete;
  plOStringStream& operator=(plOStringStream const&) = delete;
};

#endif
