// plsys::String: the string type of the portable system library, a standard string that can be
// used as element and key of the library's sets, maps and vectors.  Adds no data.
#ifndef plsys_String_h
#define plsys_String_h

#include <functional>
#include <string>

namespace plsys {

class String : public std::string
{
public:
  using std::string::string;
  String() = default;
  String(const std::string& s)
    : std::string(s)
  {
  }
  String(std::string&& s)
    : std::string(std::move(s))
  {
  }
};

} // namespace plsys

namespace std {
template <>
struct hash<plsys::String>
{
  size_t operator()(const plsys::String& s) const noexcept
  {
    return hash<std::string>()(s);
  }
};
} // namespace std

#endif
