// plXMLParser: an event-driven XML reader over expat.  A reader of one dialect derives from it
// and overrides the element and text handlers; the object owns its expat parser.
#ifndef plXMLParser_h
#define plXMLParser_h

#include <cstddef>

class plXMLParser
{
public:
  plXMLParser();
  virtual ~plXMLParser();
  plXMLParser(const plXMLParser&) = delete;
  plXMLParser& operator=(const plXMLParser&) = delete;

  // A whole document: 1 when it was well-formed.  The parser is closed afterwards, also
  // after a failure, so the object can read another document.
  virtual int Parse(const char* string);
  virtual int ParseFile(const char* file);

  // A document in chunks: InitializeParser, ParseChunk for each chunk, CleanupParser.
  virtual int InitializeParser();
  virtual int ParseChunk(const char* inputString, std::size_t length);
  virtual int CleanupParser();

  static bool IsSpace(char c);
  // The value of the attribute of that name in expat's name/value list, or null.
  static const char* FindAttribute(const char** atts, const char* attribute);

  // Forwarders of the expat callbacks; the user data is the parser object.
  void OnStartElement(const char* name, const char** atts) { this->StartElement(name, atts); }
  void OnEndElement(const char* name) { this->EndElement(name); }
  void OnCharacterData(const char* data, int length) { this->CharacterDataHandler(data, length); }

protected:
  virtual int ParsingComplete();
  virtual void StartElement(const char* name, const char** atts);
  virtual void EndElement(const char* name);
  virtual void CharacterDataHandler(const char* data, int length);
  virtual void ReportXmlParseError();
  virtual void ReportError(int line, int column, const char* msg);
  virtual int ParseBuffer(const char* buffer, std::size_t length);
  int ParseBuffer(const char* buffer);

  void* Parser;
  int ParseError;
};

#endif
