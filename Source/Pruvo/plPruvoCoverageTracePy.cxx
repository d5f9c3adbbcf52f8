// The coverage step's Python trace reader: the ".cover" listings that Python's trace module
// writes, one line per source line with the count in front, become per-line counts of the
// module's source file in the top directory of the source or build tree.
#include "Pruvo/plPruvoCoverageHandler.h"

#include "hosys/Glob.h"
#include "hosys/SystemTools.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <fstream>

namespace {

// What the prefix of one listing line says: a count, "never run" (0) or no code (-1).  The
// trace module writes a count right-aligned and followed by ":", six '>' for a line that did
// not run, and blanks before other lines.  prefixLength receives the length of the prefix.
int ListingLineCount(std::string const& line, size_t& prefixLength)
{
  if (line.compare(0, 6, ">>>>>>") == 0) {
    prefixLength = 6;
    return 0;
  }
  size_t pos = line.find_first_not_of(' ');
  prefixLength = pos == std::string::npos ? line.size() : pos;
  long long count = 0;
  size_t end = prefixLength;
  for (; end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])); ++end) {
    count = std::min<long long>(count * 10 + (line[end] - '0'), INT_MAX);
  }
  if (end == prefixLength || end == line.size() || line[end] != ':') {
    return -1;
  }
  prefixLength = end + 1;
  return static_cast<int>(count);
}

} // namespace

int plPruvoCoverageHandler::HandleTracePyCoverage(plPruvoCoverageHandlerContainer* cont)
{
  plPruvo* d = this->TestDriver;
  plsys::Glob gl;
  gl.SetRecursive(true);
  gl.SetFollowSymlinks(false);
  gl.FindFiles(cont->BuildDirectory + "/*.cover");
  std::vector<std::string> files = gl.GetFiles();
  if (files.empty()) {
    plPruvoLog(
      d, HANDLER_VERBOSE_OUTPUT, " Cannot find any Python Trace.py coverage files." << std::endl);
    return 0;
  }
  std::string tempDir = d->GetBinaryDir() + "/Testing/CoverageInfo";
  plsys::SystemTools::MakeDirectory(tempDir.c_str());

  int fileCount = 0;
  for (std::string const& listing : files) {
    std::string fileName = this->FindFile(cont, listing);
    if (fileName.empty()) {
      plPruvoLog(d,
                 ERROR_MESSAGE,
                 "Cannot find source Python file corresponding to: " << listing << std::endl);
      continue;
    }
    std::string actualSourceFile = plsys::SystemTools::CollapseFullPath(fileName.c_str());
    plPruvoLog(
      d, HANDLER_VERBOSE_OUTPUT, "   Check coverage for file: " << actualSourceFile << std::endl);
    std::vector<int>& vec = cont->FileLineCounts[actualSourceFile];
    plPruvoLog(d, HANDLER_VERBOSE_OUTPUT, "   in file: " << listing << std::endl);
    std::ifstream ifile(listing.c_str());
    if (!ifile) {
      plPruvoLog(d, ERROR_MESSAGE, "Cannot open file: " << listing << std::endl);
    }
    std::string nl;
    for (size_t cnt = 0; plsys::SystemTools::GetLineFromStream(ifile, nl); ++cnt) {
      size_t prefixLength = 0;
      int cov = ListingLineCount(nl, prefixLength);
      plPruvoLog(
        d, DEBUG, "Prefix: " << nl.substr(0, prefixLength) << " cov: " << cov << std::endl);
      if (cov < 0) {
        continue;
      }
      if (vec.size() <= cnt) {
        vec.resize(cnt + 1, -1);
      }
      if (vec[cnt] < 0) {
        vec[cnt] = 0;
      }
      vec[cnt] = plPruvoCoverageHandlerContainer::AddCounts(vec[cnt], cov);
    }
    ++fileCount;
  }
  return fileCount;
}

std::string plPruvoCoverageHandler::FindFile(plPruvoCoverageHandlerContainer* cont,
                                             std::string const& fileName)
{
  std::string fileNameNoE = plsys::SystemTools::GetFilenameWithoutLastExtension(fileName);
  for (std::string const* dir : { &cont->SourceDirectory, &cont->BuildDirectory }) {
    std::string path = *dir + "/" + fileNameNoE + ".py";
    if (plsys::SystemTools::FileExists(path.c_str())) {
      return path;
    }
  }
  return std::string();
}
