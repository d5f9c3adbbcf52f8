#include "plXMLParser.h"

#include <cstring>
#include <expat.h>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

void plXMLParserStartElement(void* parser, const char* name, const char** atts)
{
  static_cast<plXMLParser*>(parser)->OnStartElement(name, atts);
}

void plXMLParserEndElement(void* parser, const char* name)
{
  static_cast<plXMLParser*>(parser)->OnEndElement(name);
}

void plXMLParserCharacterDataHandler(void* parser, const char* data, int length)
{
  static_cast<plXMLParser*>(parser)->OnCharacterData(data, length);
}

} // namespace

plXMLParser::plXMLParser()
  : Parser(nullptr)
  , ParseError(0)
{
}

plXMLParser::~plXMLParser()
{
  if (this->Parser) {
    this->plXMLParser::CleanupParser();
  }
}

int plXMLParser::Parse(const char* string)
{
  if (!this->InitializeParser()) {
    return 0;
  }
  // A failed chunk is closed here too, so the object can read the next document.
  int chunkOk = this->ParseChunk(string, std::strlen(string));
  int cleanOk = this->CleanupParser();
  return chunkOk && cleanOk;
}

int plXMLParser::ParseFile(const char* file)
{
  if (!file) {
    return 0;
  }
  std::ifstream ifs(file, std::ios::in | std::ios::binary);
  if (!ifs) {
    return 0;
  }
  std::string text((std::istreambuf_iterator<char>(ifs)), std::istreambuf_iterator<char>());
  return this->Parse(text.c_str());
}

int plXMLParser::InitializeParser()
{
  if (this->Parser) {
    std::cerr << "Parser already initialized" << std::endl;
    this->ParseError = 1;
    return 0;
  }
  XML_Parser parser = XML_ParserCreate(nullptr);
  XML_SetElementHandler(parser, &plXMLParserStartElement, &plXMLParserEndElement);
  XML_SetCharacterDataHandler(parser, &plXMLParserCharacterDataHandler);
  XML_SetUserData(parser, this);
  this->Parser = parser;
  this->ParseError = 0;
  return 1;
}

int plXMLParser::ParseChunk(const char* inputString, std::size_t length)
{
  if (!this->Parser) {
    std::cerr << "Parser not initialized" << std::endl;
    this->ParseError = 1;
    return 0;
  }
  int res = this->ParseBuffer(inputString, length);
  if (res == 0) {
    this->ParseError = 1;
  }
  return res;
}

int plXMLParser::CleanupParser()
{
  if (!this->Parser) {
    std::cerr << "Parser not initialized" << std::endl;
    this->ParseError = 1;
    return 0;
  }
  int result = !this->ParseError;
  if (result) {
    if (!XML_Parse(static_cast<XML_Parser>(this->Parser), nullptr, 0, 1)) {
      this->ReportXmlParseError();
      result = 0;
    }
  }
  XML_ParserFree(static_cast<XML_Parser>(this->Parser));
  this->Parser = nullptr;
  return result;
}

int plXMLParser::ParseBuffer(const char* buffer, std::size_t length)
{
  if (!XML_Parse(static_cast<XML_Parser>(this->Parser), buffer, static_cast<int>(length), 0)) {
    this->ReportXmlParseError();
    return 0;
  }
  return 1;
}

int plXMLParser::ParseBuffer(const char* buffer)
{
  return this->ParseBuffer(buffer, std::strlen(buffer));
}

int plXMLParser::ParsingComplete()
{
  return 0;
}

void plXMLParser::StartElement(const char* name, const char**)
{
  std::cout << "Start element: " << name << std::endl;
}

void plXMLParser::EndElement(const char* name)
{
  std::cout << "End element: " << name << std::endl;
}

void plXMLParser::CharacterDataHandler(const char*, int) {}

bool plXMLParser::IsSpace(char c)
{
  return std::strchr(" \t\n\v\f\r", c) != nullptr && c != '\0';
}

const char* plXMLParser::FindAttribute(const char** atts, const char* attribute)
{
  if (atts && attribute) {
    for (const char** a = atts; *a && *(a + 1); a += 2) {
      if (std::strcmp(*a, attribute) == 0) {
        return *(a + 1);
      }
    }
  }
  return nullptr;
}

void plXMLParser::ReportXmlParseError()
{
  XML_Parser parser = static_cast<XML_Parser>(this->Parser);
  this->ReportError(static_cast<int>(XML_GetCurrentLineNumber(parser)),
                    static_cast<int>(XML_GetCurrentColumnNumber(parser)),
                    XML_ErrorString(XML_GetErrorCode(parser)));
}

void plXMLParser::ReportError(int line, int, const char* msg)
{
  std::cerr << "Error parsing XML in stream at line " << line << ": " << msg << std::endl;
}
