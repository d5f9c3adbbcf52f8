// plXMLSafe: a view of outside text that writes itself as well-formed XML character data:
// markup characters become entities, bytes that are not UTF-8 or not XML characters become
// readable markers.  It does not own the text, which must outlive the view.
#ifndef plXMLSafe_h
#define plXMLSafe_h

#include <cstddef>
#include <iosfwd>
#include <string>

class plXMLSafe
{
public:
  explicit plXMLSafe(const char* s);
  explicit plXMLSafe(std::string const& s);
  // Whether the two quote characters are escaped (on by default).
  plXMLSafe& Quotes(bool b = true);
  // Only & < > and (with Quotes) the double quote become entities; every other byte, the
  // apostrophe too, is copied as it stands: for texts this program writes itself, such as help
  // pages and package descriptions, whose escaping has always been that.
  plXMLSafe& MarkupOnly(bool b = true);
  std::string str() const;
  friend std::ostream& operator<<(std::ostream&, plXMLSafe const&);

private:
  const char* Data;
  size_t Size;
  bool DoQuotes;
  bool DoMarkupOnly;
};

#endif
