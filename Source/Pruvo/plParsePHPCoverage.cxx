/*
 * Parses PHP-serialized text such as a:1:{s:5:"a.php";a:1:{i:3;i:2;}} straight from the stream,
 * one nesting level per method. ReadPHPCoverageDirectory goes through the data files, ReadPHPData
 * reads the outer array, ReadFileInformation a file name and ReadCoverageArray its pairs of line
 * and count. Each step relies on the previous one having left the stream exactly behind its last
 * delimiter. The counts of all data files add up in the shared coverage container.
 */
#include "Pruvo/plParsePHPCoverage.h"

#include "Pruvo/plPruvo.h"
#include "hosys/Directory.h"
#include "hosys/SystemTools.h"

#include <cstdlib>
#include <fstream>

plParsePHPCoverage::plParsePHPCoverage(plPruvoCoverageHandlerContainer& cont, plPruvo* driver)
  : Coverage(cont)
  , Driver(driver)
{
}

// On success the stream stands just after the wanted character; false means that the input ended
// first.
bool plParsePHPCoverage::ReadUntil(std::istream& in, char until)
{
  char c = 0;
  while (in.get(c) && c != until) {
  }
  return in && c == until;
}

// Consumes the ":" or ";" that ends the number, so callers go on with the character after it. Text
// that does not begin with a number gives 0.
bool plParsePHPCoverage::ReadInt(std::istream& in, int& v)
{
  std::string s;
  char c = 0;
  while (in.get(c) && c != ':' && c != ';') {
    s += c;
  }
  v = std::atoi(s.c_str());
  return true;
}

// For "a:12:{" this sets size to 12 and leaves the "{" to the caller.
bool plParsePHPCoverage::ReadArraySize(std::istream& in, int& size)
{
  char c = 0;
  in.get(c);
  if (c != 'a') {
    return false;
  }
  if (!in.get(c) || c != ':') {
    return false;
  }
  return this->ReadInt(in, size);
}

// A file that cannot be opened is remembered as 0 lines, so it is not tried again.
int plParsePHPCoverage::SourceLineCount(std::string const& fileName)
{
  auto it = this->SourceLines.find(fileName);
  if (it != this->SourceLines.end()) {
    return it->second;
  }
  int lines = 0;
  std::ifstream fin(fileName.c_str());
  std::string line;
  while (plsys::SystemTools::GetLineFromStream(fin, line)) {
    ++lines;
  }
  this->SourceLines[fileName] = lines;
  return lines;
}

bool plParsePHPCoverage::ReadCoverageArray(std::istream& in, std::string const& fileName)
{
  // The lookup creates the list on first use; a file already seen in another data file gets its
  // earlier list back.
  plPruvoCoverageHandlerContainer::SingleFileCoverageVector& coverageVector =
    this->Coverage.FileLineCounts[fileName];
  // Three bytes are read into four, so the buffer stays null-terminated for the message.
  char buf[4] = { 0, 0, 0, 0 };
  in.read(buf, 3);
  if (buf[0] != ';' || buf[1] != 'a' || buf[2] != ':') {
    plPruvoLog(this->Driver,
               ERROR_MESSAGE,
               "failed to read start of coverage array, found : " << buf << "\n");
    return false;
  }
  int size = 0;
  this->ReadInt(in, size);
  char c = 0;
  if (!in.get(c) || c != '{') {
    plPruvoLog(this->Driver, ERROR_MESSAGE, "failed to read open {\n");
    return false;
  }
  // Every entry takes more than one byte of the data file.
  if (size < 0 || size > this->DataFileSize) {
    plPruvoLog(this->Driver,
               ERROR_MESSAGE,
               "coverage array size out of range: " << size << " for file: " << fileName << "\n");
    return false;
  }
  int sourceLines = this->SourceLineCount(fileName);
  int dropped = 0;
  for (int i = 0; i < size; ++i) {
    int line = 0;
    int value = 0;
    // Each number is written like "i:3;": this skips the type letter, and ReadInt then takes the
    // digits and the ";".
    if (!this->ReadUntil(in, ':')) {
      return false;
    }
    this->ReadInt(in, line);
    if (!this->ReadUntil(in, ':')) {
      return false;
    }
    this->ReadInt(in, value);
    // Line 0 and line 1 both stand for the first line.
    line = line > 0 ? line - 1 : 0;
    // A line the source does not have would only grow the list without bound; xdebug names
    // the end of a file one line past its last.
    if (line > sourceLines) {
      ++dropped;
      continue;
    }
    // In the list -1 marks a line without data, so a negative count is stored as 0 to stay
    // distinct from it.
    if (value < 0) {
      value = 0;
    }
    if (coverageVector.size() <= static_cast<size_t>(line)) {
      coverageVector.resize(line + 1, -1);
    }
    // The first count replaces the marker; adding to -1 would make it one too low.
    if (coverageVector[line] == -1) {
      coverageVector[line] = value;
    } else {
      coverageVector[line] =
        plPruvoCoverageHandlerContainer::AddCounts(coverageVector[line], value);
    }
  }
  if (dropped) {
    plPruvoLog(this->Driver,
               ERROR_MESSAGE,
               "ignored " << dropped << " line(s) beyond the end of file: " << fileName << "\n");
  }
  return true;
}

bool plParsePHPCoverage::ReadFileInformation(std::istream& in)
{
  char buf[4] = { 0, 0, 0, 0 };
  in.read(buf, 2);
  if (buf[0] != 's' || buf[1] != ':') {
    plPruvoLog(
      this->Driver, ERROR_MESSAGE, "failed to read start of file info found: [" << buf << "]\n");
    return false;
  }
  int size = 0;
  this->ReadInt(in, size);
  char c = 0;
  if (!in.get(c) || c != '"') {
    return false;
  }
  // The length comes from the data file, so it is checked before it sizes the string.
  if (size < 0 || size > this->DataFileSize) {
    plPruvoLog(this->Driver, ERROR_MESSAGE, "string length out of range: " << size << "\n");
    return false;
  }
  std::string fileName(static_cast<size_t>(size), '\0');
  in.read(&fileName[0], size);
  fileName.resize(static_cast<size_t>(in.gcount()));
  // Input that ends here passes this test and fails in ReadCoverageArray, which then finds no
  // opening bytes.
  if (in.get(c) && c != '"') {
    plPruvoLog(this->Driver,
               ERROR_MESSAGE,
               "failed to read close quote\n"
                 << "read [" << c << "]\n");
    return false;
  }
  if (!this->ReadCoverageArray(in, fileName)) {
    plPruvoLog(
      this->Driver, ERROR_MESSAGE, "failed to read coverage array for file: " << fileName << "\n");
    return false;
  }
  return true;
}

bool plParsePHPCoverage::ReadPHPData(const char* file)
{
  std::ifstream in(file);
  if (!in) {
    return false;
  }
  // Must be set before parsing, since the size checks of the methods below compare against it.
  this->DataFileSize = static_cast<long>(plsys::SystemTools::FileLength(file));
  int size = 0;
  this->ReadArraySize(in, size);
  char c = 0;
  in.get(c);
  if (c != '{') {
    plPruvoLog(this->Driver, ERROR_MESSAGE, "failed to read open array\n");
    return false;
  }
  for (int i = 0; i < size; i++) {
    if (!this->ReadFileInformation(in)) {
      plPruvoLog(this->Driver, ERROR_MESSAGE, "Failed to read file #" << i << "\n");
      return false;
    }
    // ReadCoverageArray stops after its last pair, so the "}" of that file's array is taken here.
    in.get(c);
    if (c != '}') {
      plPruvoLog(this->Driver, ERROR_MESSAGE, "failed to read close array\n");
      return false;
    }
  }
  return true;
}

// Stops at the first data file that fails; counts read before that stay in the container.
// Subdirectories are skipped.
bool plParsePHPCoverage::ReadPHPCoverageDirectory(const char* d)
{
  plsys::Directory dir;
  if (!dir.Load(d)) {
    return false;
  }
  for (unsigned long i = 0; i < dir.GetNumberOfFiles(); i++) {
    std::string name = dir.GetFile(i);
    if (name == "." || name == "..") {
      continue;
    }
    std::string path = std::string(d) + "/" + name;
    if (plsys::SystemTools::FileIsDirectory(path.c_str())) {
      continue;
    }
    if (!this->ReadPHPData(path.c_str())) {
      return false;
    }
  }
  return true;
}
