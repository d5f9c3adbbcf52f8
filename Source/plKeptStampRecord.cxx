#include "plKeptStampRecord.h"

#include "hosys/SystemTools.h"
#include "plGeneratedFileStream.h"
#include "plGlobalGenerator.h"

#include <algorithm>
#include <fstream>
#include <utility>
#include <vector>

plKeptStampRecord::plKeptStampRecord(std::string home)
  : Home(std::move(home))
  , File(this->Home + "/PlonFiles/PlonKeptStamps.txt")
{
  this->Load();
}

void plKeptStampRecord::Load()
{
  // A link in the record's place is not the tree's record: what it leads to stays unread.
  std::ifstream fin;
  if (!plsys::SystemTools::FileIsSymlink(this->File.c_str())) {
    fin.open(this->File.c_str());
  }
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
  this->HasNew = true;
  return true;
}

void plKeptStampRecord::Save()
{
  if (!this->HasNew) {
    return;
  }
  // What another configure of the tree recorded since the load stays in the record.
  this->Load();
  std::vector<std::string> names(this->Stamps.begin(), this->Stamps.end());
  std::sort(names.begin(), names.end());
  plGeneratedFileStream fout;
  plGlobalGenerator::OpenReplaced(fout, this->File);
  fout << "# Stamps of kept custom outputs this build tree has had.\n";
  for (std::string const& name : names) {
    fout << name << "\n";
  }
  this->HasNew = false;
}
