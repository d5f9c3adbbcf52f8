// plParsePHPCoverage: reads the PHP-serialized arrays of line counts that xdebug leaves in the
// build tree's "xdebugCoverage" directory into the coverage container.  Made by the coverage
// step for one run; it owns nothing.
#ifndef plParsePHPCoverage_h
#define plParsePHPCoverage_h

#include "Pruvo/plPruvoCoverageHandlerContainer.h"

#include <iosfwd>
#include <string>
#include <unordered_map>

class plPruvo;

class plParsePHPCoverage
{
public:
  plParsePHPCoverage(plPruvoCoverageHandlerContainer& cont, plPruvo* driver);
  // True when every data file of the directory was read.
  bool ReadPHPCoverageDirectory(const char* dir);

private:
  bool ReadPHPData(const char* file);
  bool ReadFileInformation(std::istream& in);
  bool ReadCoverageArray(std::istream& in, std::string const& fileName);
  bool ReadArraySize(std::istream& in, int& size);
  bool ReadInt(std::istream& in, int& v);
  bool ReadUntil(std::istream& in, char until);
  // Lines of a source file, counted once per run; 0 when it cannot be read.
  int SourceLineCount(std::string const& fileName);

  plPruvoCoverageHandlerContainer& Coverage;
  plPruvo* Driver;
  // Size of the data file being read: no string or array in it can be longer.
  long DataFileSize = 0;
  std::unordered_map<std::string, int> SourceLines;
};

#endif
