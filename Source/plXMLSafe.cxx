/*
 * Streams a borrowed character range as XML text, substituting only what cannot stand as it is.
 * The two setters return the object, so options can be chained in front of the output, and str()
 * goes through the same stream operator. That operator walks the range once, either byte by byte
 * in markup-only mode or by decoding UTF-8 characters and checking them against the XML character
 * ranges. Both ways remember where the unwritten run starts and flush it before each substitution
 * and at the end.
 */
#include "plXMLSafe.h"

#include "plUTF8.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <sstream>

plXMLSafe::plXMLSafe(const char* s)
  : Data(s)
  , Size(std::strlen(s))
  , DoQuotes(true)
  , DoMarkupOnly(false)
{
}

plXMLSafe::plXMLSafe(std::string const& s)
  : Data(s.data())
  , Size(s.size())
  , DoQuotes(true)
  , DoMarkupOnly(false)
{
}

plXMLSafe& plXMLSafe::Quotes(bool b)
{
  this->DoQuotes = b;
  return *this;
}

plXMLSafe& plXMLSafe::MarkupOnly(bool b)
{
  this->DoMarkupOnly = b;
  return *this;
}

std::string plXMLSafe::str() const
{
  std::ostringstream ss;
  ss << *this;
  return ss.str();
}

namespace {

bool IsXMLChar(uint32_t ch)
{
  return ch == 0x9 || ch == 0xA || ch == 0xD || (ch >= 0x20 && ch <= 0xD7FF) ||
    (ch >= 0xE000 && ch <= 0xFFFD) || (ch >= 0x10000 && ch <= 0x10FFFF);
}

// The entity of a markup character, or null.
const char* MarkupReplacement(char c, bool quotes)
{
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return quotes ? "&quot;" : nullptr;
    default:
      return nullptr;
  }
}

// The replacement of a character that is not copied as it stands, or null.
const char* Replacement(uint32_t ch, bool quotes)
{
  switch (ch) {
    case '\'':
      return quotes ? "&apos;" : nullptr;
    case '\r':
      return ""; // dropped, so that text with CRLF line ends reads with plain newlines
    default:
      // The range test comes before the narrowing cast: U+0126 cut to one byte would be 0x26, an
      // ampersand, and would wrongly become an entity.
      return ch < 0x80 ? MarkupReplacement(static_cast<char>(ch), quotes) : nullptr;
  }
}

std::ostream& WriteMarkupOnly(std::ostream& os, const char* first, const char* last, bool quotes)
{
  const char* run = first;
  for (; first != last; ++first) {
    if (const char* replacement = MarkupReplacement(*first, quotes)) {
      os.write(run, first - run);
      os << replacement;
      run = first + 1;
    }
  }
  os.write(run, first - run);
  return os;
}

void WriteMarker(std::ostream& os, const char* kind, uint32_t value)
{
  char buf[48];
  std::snprintf(buf, sizeof(buf), "[%s-0x%X]", kind, static_cast<unsigned int>(value));
  os << buf;
}

} // namespace

std::ostream& operator<<(std::ostream& os, plXMLSafe const& self)
{
  const char* first = self.Data;
  const char* last = self.Data + self.Size;
  if (self.DoMarkupOnly) {
    return WriteMarkupOnly(os, first, last, self.DoQuotes);
  }
  // Characters copied unchanged are gathered into runs and written at once.
  const char* run = first;
  while (first != last) {
    unsigned char c = static_cast<unsigned char>(*first);
    if (c >= 0x20 && c < 0x80 && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'') {
      ++first;
      continue;
    }
    uint32_t ch = 0;
    const char* next = pl_utf8_decode_character(first, last, ch);
    // Null means copy as it stands, while an empty string still ends the run, which is how a
    // carriage return gets dropped. Undecodable or disallowed input also gets the empty string
    // here and is told apart below.
    const char* replacement = next && IsXMLChar(ch) ? Replacement(ch, self.DoQuotes) : "";
    if (next && IsXMLChar(ch) && !replacement) {
      first = next;
      continue;
    }
    os.write(run, first - run);
    if (!next) {
      WriteMarker(os, "NON-UTF-8-BYTE", c);
      // Only one byte is consumed after a failed decode, so decoding resumes at the very next
      // byte; a lone 0xFF gives [NON-UTF-8-BYTE-0xFF].
      next = first + 1;
    } else if (!IsXMLChar(ch)) {
      WriteMarker(os, "NON-XML-CHAR", ch);
    } else {
      os << replacement;
    }
    first = next;
    run = first;
  }
  os.write(run, first - run);
  return os;
}
