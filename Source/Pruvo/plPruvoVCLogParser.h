// plPruvoVCLogParser: the base of the update step's readers of a log that the tool prints as
// XML.  Every chunk is echoed into the update log line by line and fed to expat; the character
// data of the element being read gathers in CData, and XML errors are written into the log.
#ifndef plPruvoVCLogParser_h
#define plPruvoVCLogParser_h

#include "Pruvo/plProcessTools.h"
#include "plXMLParser.h"

#include <iosfwd>
#include <string>
#include <vector>

class plPruvoVCLogParser
  : public plProcessTools::OutputLogger
  , protected plXMLParser
{
public:
  // tool names the log in error messages ("svn", "bzr", ...).
  plPruvoVCLogParser(std::ostream& log, const char* prefix, const char* tool);

  // Echoes the chunk, then parses it; true even after an XML error, so that all is echoed.
  bool ProcessChunk(const char* data, int length) override;

protected:
  void CharacterDataHandler(const char* data, int length) override;
  void ReportError(int line, int column, const char* msg) override;
  std::string CDataText() const { return std::string(this->CData.begin(), this->CData.end()); }

  // The character data received since the last element start or end.
  std::vector<char> CData;

private:
  std::ostream& ErrorLog;
  const char* Tool;
};

#endif
