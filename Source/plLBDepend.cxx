/*
 * Reads one file line by line for includes and records, for each one it follows, the header and
 * then a source file of the same stem. The inherited FollowInclude decides what to follow, and
 * both names go back to the base through AddDependency.
 */
#include "plLBDepend.h"

#include "hosys/SystemTools.h"
#include "plSystemTools.h"

#include <fstream>

namespace {
// The name an "#include" line names: between the first quote or '<' after the keyword and
// its closing character (the rest of the line when that is missing).  Empty when neither
// opens a name.
bool IncludeName(const std::string& line, std::string& name)
{
  // The search starts just past the eight characters of the keyword. For #include "a.h" the quotes
  // sit at 9 and 13, so three characters from 10 give a.h.
  std::string::size_type open = line.find_first_of("\"<", 8);
  if (open == std::string::npos) {
    return false;
  }
  char close = line[open] == '"' ? '"' : '>';
  std::string::size_type end = line.find(close, open + 1);
  name = line.substr(open + 1, end == std::string::npos ? std::string::npos : end - open - 1);
  return true;
}
}

void plLBDepend::DependWalk(plDependInformation* info)
{
  std::ifstream fin(info->FilePath.c_str());
  if (!fin) {
    plSystemTools::Error("error can not open ", info->FilePath.c_str());
    return;
  }
  std::string line;
  while (plsys::SystemTools::GetLineFromStream(fin, line)) {
    if (line.compare(0, 8, "#include") != 0) {
      continue;
    }
    std::string name;
    if (!IncludeName(line, name)) {
      plSystemTools::Error("unknown include directive ", line.c_str());
      continue;
    }
    if (!this->FollowInclude(name, info)) {
      continue;
    }
    this->AddDependency(info, name.c_str());
    std::string companion = this->FindCompanion(name);
    if (!companion.empty()) {
      this->AddDependency(info, companion.c_str());
    }
  }
}

std::string plLBDepend::FindCompanion(const std::string& name) const
{
  std::string::size_type dot = name.rfind('.');
  if (dot == std::string::npos) {
    return std::string();
  }
  std::string stem = name.substr(0, dot);
  // The extension is the outer loop, so a .cxx in the last search path wins over a .cpp in the
  // working directory. The result is the name without the search path it was found in.
  for (const char* extension : { ".cxx", ".cpp", ".c", ".txx" }) {
    std::string candidate = stem + extension;
    if (plsys::SystemTools::FileExists(candidate.c_str())) {
      return candidate;
    }
    for (std::string const& dir : this->SearchPaths) {
      std::string path = dir + "/" + candidate;
      if (plsys::SystemTools::FileExists(path.c_str())) {
        return candidate;
      }
    }
  }
  return std::string();
}
