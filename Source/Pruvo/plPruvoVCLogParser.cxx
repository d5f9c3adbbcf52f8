#include "Pruvo/plPruvoVCLogParser.h"

#include <ostream>

plPruvoVCLogParser::plPruvoVCLogParser(std::ostream& log, const char* prefix, const char* tool)
  : OutputLogger(log, prefix)
  , ErrorLog(log)
  , Tool(tool)
{
}

bool plPruvoVCLogParser::ProcessChunk(const char* data, int length)
{
  this->OutputLogger::ProcessChunk(data, length);
  this->ParseChunk(data, length);
  return true;
}

void plPruvoVCLogParser::CharacterDataHandler(const char* data, int length)
{
  this->CData.insert(this->CData.end(), data, data + length);
}

void plPruvoVCLogParser::ReportError(int, int, const char* msg)
{
  this->ErrorLog << "Error parsing " << this->Tool << " log xml: " << msg << "\n";
}
