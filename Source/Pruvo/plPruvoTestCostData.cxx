// The scheduler's state between runs: the cost data that orders the next run, and the
// checkpoint that lets an interrupted run resume with "-F".
#include "Pruvo/plPruvoMultiProcessHandler.h"

#include "hosys/SystemTools.h"
#include "plGeneratedFileStream.h"

#include <cstdlib>
#include <fstream>
#include <istream>
#include <unordered_map>

namespace {

// One line of run data: the name (which may hold blanks), then the count and the cost as the
// last two fields.  False for a line of fewer than three fields.
bool ParseCostLine(const std::string& line, std::string& name, int& count, float& cost)
{
  size_t costAt = line.rfind(' ');
  if (costAt == std::string::npos || costAt == 0) {
    return false;
  }
  size_t countAt = line.rfind(' ', costAt - 1);
  if (countAt == std::string::npos) {
    return false;
  }
  name = line.substr(0, countAt);
  count = std::atoi(line.c_str() + countAt + 1);
  cost = static_cast<float>(std::atof(line.c_str() + costAt + 1));
  return true;
}

// Reads the run records up to the "---" line that ends them and hands each to `each` with the
// index of the test of that name, or -1 when no test has it (the last test of a name counts, as
// a search by name would give).  False when a malformed line ends the records early.
template<typename Each>
bool ReadCostRecords(std::istream& in,
                     const plPruvoMultiProcessHandler::PropertiesMap& properties,
                     Each each)
{
  std::unordered_map<std::string, int> byName;
  for (const auto& p : properties) {
    byName[p.second->Name] = p.first;
  }
  std::string line;
  while (std::getline(in, line) && line != "---") {
    std::string name;
    int count = 0;
    float cost = 0;
    if (!ParseCostLine(line, name, count, cost)) {
      return false;
    }
    auto it = byName.find(name);
    each(name, count, cost, it == byName.end() ? -1 : it->second);
  }
  return true;
}

bool IsRegularFile(const std::string& path)
{
  return plsys::SystemTools::FileExists(path.c_str()) &&
    !plsys::SystemTools::FileIsDirectory(path.c_str());
}

} // namespace

void plPruvoMultiProcessHandler::ReadCostData()
{
  std::string path = this->TestDriver->GetCostDataFile();
  if (!IsRegularFile(path)) {
    return;
  }
  std::ifstream fin(path.c_str());
  bool whole = ReadCostRecords(
    fin, this->Properties, [this](const std::string&, int count, float cost, int test) {
      if (test < 0) {
        return;
      }
      plPruvoTestHandler::plPruvoTestProperties* p = this->Properties[test];
      p->PastRunCount = count;
      if (this->ParallelLevel > 1 && p->Cost == 0) {
        p->Cost = cost;
      }
    });
  if (!whole) {
    return;
  }
  std::string line;
  while (std::getline(fin, line)) {
    if (!line.empty()) {
      this->LastTestsFailed.push_back(line);
    }
  }
}

void plPruvoMultiProcessHandler::UpdateCostData()
{
  std::string path = this->TestDriver->GetCostDataFile();
  // Written beside the file and renamed over it: the old data stays whole until the new is.
  plGeneratedFileStream fout(path.c_str(), true);
  PropertiesMap remaining = this->Properties;
  if (IsRegularFile(path)) {
    std::ifstream fin(path.c_str());
    ReadCostRecords(
      fin,
      this->Properties,
      [this, &fout, &remaining](const std::string& name, int count, float cost, int test) {
        if (test < 0) {
          fout << name << " " << count << " " << cost << "\n";
          return;
        }
        const plPruvoTestHandler::plPruvoTestProperties* p = this->Properties[test];
        fout << name << " " << p->PastRunCount << " " << p->Cost << "\n";
        remaining.erase(test);
      });
    fin.close();
  }
  for (const auto& p : remaining) {
    fout << p.second->Name << " " << p.second->PastRunCount << " " << p.second->Cost << "\n";
  }
  fout << "---\n";
  for (const plsys::String& name : *this->Failed) {
    fout << name << "\n";
  }
  fout.Close();
}

std::string plPruvoMultiProcessHandler::CheckpointFile()
{
  return this->TestDriver->GetBinaryDir() + "/Testing/Temporary/PruvoCheckpoint.txt";
}

void plPruvoMultiProcessHandler::WriteCheckpoint(int index)
{
  std::ofstream fout(this->CheckpointFile().c_str(), std::ios::app);
  fout << index << "\n";
}

void plPruvoMultiProcessHandler::MarkFinished()
{
  plsys::SystemTools::RemoveFile(this->CheckpointFile().c_str());
}

void plPruvoMultiProcessHandler::CheckResume()
{
  std::string path = this->CheckpointFile();
  if (!IsRegularFile(path)) {
    return;
  }
  if (!this->TestDriver->GetFailover()) {
    plsys::SystemTools::RemoveFile(path.c_str());
    return;
  }
  *this->TestHandler->LogStream << "Resuming previously interrupted test set" << std::endl
                                << "----------------------------------------------------------"
                                << std::endl;
  std::ifstream fin(path.c_str());
  std::string line;
  while (std::getline(fin, line)) {
    this->RemoveTest(std::atoi(line.c_str()));
  }
}
