#include "plKeptStampRecord.h"

#include "hosys/SystemTools.h"
#include "plGlobalGenerator.h"

#include <fstream>
#include <utility>

plKeptStampRecord::plKeptStampRecord(std::string home)
  : Home(std::move(home))
  , File(this->Home + "/PlonFiles/PlonKeptStamps.txt")
{
  this->Load();
}

void plKeptStampRecord::Load()
{
  std::ifstream fin(this->File.c_str());
  if (!fin) {
    // A tree that an earlier plon generated has no record, but its rule hashes list the stamps
    // it had.
    plGlobalGenerator::ReadRuleHashes(
      this->Home + "/PlonFiles/PlonRuleHashes.txt",
      [this](char const*, std::string const& name) { this->Stamps.insert(name); });
    return;
  }
  std::string line;
  while (plsys::SystemTools::GetLineFromStream(fin, line)) {
    if (!line.empty() && line[0] != '#') {
      this->Stamps.insert(line);
    }
  }
}

bool plKeptStampRecord::IsNew(std::string const& stamp)
{
  // Relative to the top, as the tree may be reached by another path next time.
  std::string const name = stamp.compare(0, this->Home.size() + 1, this->Home + "/") == 0
    ? stamp.substr(this->Home.size() + 1)
    : stamp;
  if (!this->Stamps.insert(name).second) {
    return false;
  }
  this->Added += name + "\n";
  return true;
}

void plKeptStampRecord::Save()
{
  if (this->Added.empty()) {
    return;
  }
  if (!plsys::SystemTools::FileExists(this->File.c_str())) {
    this->Added.insert(0, "# Stamps of kept custom outputs this build tree has had.\n");
  }
  // Appended in one write: two configures of the tree at once each add their own lines.
  std::ofstream fout(this->File.c_str(), std::ios::out | std::ios::app);
  fout << this->Added;
  this->Added.clear();
}
