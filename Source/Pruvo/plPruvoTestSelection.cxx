// Test selection: the tests to run by number ranges, name patterns and label patterns.
#include "Pruvo/plPruvoTestHandler.h"

#include "hosys/SystemTools.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

// Reads one comma-separated field from position; 1 when a comma ended it.  An empty field
// gives -1, which stands for a value not given.
template<typename T, typename Convert>
int GetNextField(const std::string& in, T& val, size_t& pos, size_t& commaPos, Convert convert)
{
  // A comma moves pos just past it, so the next call starts at the next field; the last field
  // leaves pos where it was.
  commaPos = in.find(',', pos);
  if (commaPos != std::string::npos) {
    std::string field = in.substr(pos, commaPos - pos);
    val = field.empty() ? T(-1) : convert(field.c_str());
    pos = commaPos + 1;
    return 1;
  }
  // After a trailing comma pos equals the length, so "3," gives 3 and then -1, where converting
  // the empty rest would give 0.
  val = pos >= in.size() ? T(-1) : convert(in.c_str() + pos);
  return 0;
}

int GetNextNumber(const std::string& in, int& val, size_t& pos, size_t& commaPos)
{
  return GetNextField(in, val, pos, commaPos, [](const char* s) { return std::atoi(s); });
}

int GetNextRealNumber(const std::string& in, double& val, size_t& pos, size_t& commaPos)
{
  return GetNextField(in, val, pos, commaPos, [](const char* s) { return std::atof(s); });
}

} // namespace

void plPruvoTestHandler::SetTestsToRunInformation(const char* text)
{
  if (!text) {
    return;
  }
  this->NumberList = text;
  // Text that names an existing file is replaced by that file's first line; later lines are not
  // read.
  if (plsys::SystemTools::FileExists(text) && !plsys::SystemTools::FileIsDirectory(text)) {
    std::ifstream fin(text);
    std::string line;
    plsys::SystemTools::GetLineFromStream(fin, line);
    this->NumberList = line;
  }
}

void plPruvoTestHandler::UseExcludeRegExp()
{
  this->ExcludeNamesOn = true;
  // This depends on the include flag at the time of the call, so the order of the include and
  // exclude calls matters.
  this->ExcludeNamesFirst = !this->IncludeNamesOn;
}

void plPruvoTestHandler::ExpandTestsToRunInformation(size_t count)
{
  if (this->NumberList.empty()) {
    return;
  }
  int start = -1;
  int end = -1;
  double stride = -1;
  size_t pos = 0;
  size_t commaPos = 0;
  const std::string& numbers = this->NumberList;
  // The chain stops at the first field without a comma, and fields not reached keep -1. "3"
  // therefore means from 3 to count in steps of 1.
  if (GetNextNumber(numbers, start, pos, commaPos) && GetNextNumber(numbers, end, pos, commaPos) &&
      GetNextRealNumber(numbers, stride, pos, commaPos)) {
    int val = 0;
    while (GetNextNumber(numbers, val, pos, commaPos)) {
      this->SelectedNumbers.push_back(val);
    }
    // The last number has no comma after it, so the loop ends with it still in val. "4,4,,7,9"
    // adds 7 in the loop, 9 here and 4 from the range below.
    this->SelectedNumbers.push_back(val);
  }
  if (start == -1) {
    start = 1;
  }
  if (end == -1) {
    end = static_cast<int>(count);
  }
  if (stride == -1) {
    stride = 1;
  }
  // A stride of 0 would never carry v past end, so a stride that is not positive adds no range and
  // leaves just the listed numbers.
  if (stride > 0) {
    for (int i = 0;; ++i) {
      // Fractions are cut off after the sum: "1,5,1.5" gives 1, 2.5 and 4, stored as 1, 2 and 4,
      // and stops at 5.5.
      double v = i * stride + start;
      if (v > end) {
        break;
      }
      this->SelectedNumbers.push_back(static_cast<int>(v));
    }
  }
  // Sorting brings duplicates together for unique and gives ComputeTestList the order its binary
  // search needs.
  std::sort(this->SelectedNumbers.begin(), this->SelectedNumbers.end());
  this->SelectedNumbers.erase(
    std::unique(this->SelectedNumbers.begin(), this->SelectedNumbers.end()),
    this->SelectedNumbers.end());
}

void plPruvoTestHandler::CheckLabelFilter(plPruvoTestProperties& test)
{
  if (this->IncludeLabelsOn) {
    // One matching label is enough, and a test without labels fails an include filter. Both
    // filters can only clear SelectedByName, so a test already dropped by name stays out.
    bool found = std::any_of(test.Labels.begin(), test.Labels.end(), [this](const std::string& l) {
      return this->IncludeLabelPattern.find(l);
    });
    if (!found) {
      test.SelectedByName = false;
    }
  }
  if (this->ExcludeLabelsOn) {
    for (const std::string& l : test.Labels) {
      if (this->ExcludeLabelPattern.find(l)) {
        test.SelectedByName = false;
      }
    }
  }
}

void plPruvoTestHandler::ComputeTestList()
{
  this->TestRecords.clear();
  this->RecordsByName.clear();
  this->GetListOfTests();
  this->RecordsByName.clear();
  size_t all = this->TestRecords.size();
  size_t named = 0;
  for (plPruvoTestProperties& t : this->TestRecords) {
    this->CheckLabelFilter(t);
    named += t.SelectedByName ? 1 : 0;
  }
  // The count becomes the default end of the range, so it must match the numbering used below: all
  // tests in union mode, else just those still selected.
  this->ExpandTestsToRunInformation(this->UnionMode ? all : named);
  auto chosen = [this](int number) {
    return this->SelectedNumbers.empty() ||
      std::binary_search(this->SelectedNumbers.begin(), this->SelectedNumbers.end(), number);
  };
  std::vector<plPruvoTestProperties> kept;
  int position = 0;
  int namedPosition = 0;
  // With tests A, B and C and B deselected, number 2 means C normally but B in union mode. Index
  // holds the position in the full list either way, so C keeps 3.
  for (plPruvoTestProperties& t : this->TestRecords) {
    ++position;
    if (t.SelectedByName) {
      ++namedPosition;
    }
    bool keep = this->UnionMode ? (chosen(position) || t.SelectedByName)
                                : (t.SelectedByName && chosen(namedPosition));
    if (keep) {
      t.Index = position;
      kept.push_back(std::move(t));
    }
  }
  this->TotalTestCount = all;
  this->TestRecords = std::move(kept);
  int width = this->TestDriver->GetMaxTestNameWidth();
  for (const plPruvoTestProperties& t : this->TestRecords) {
    width = std::max(width, static_cast<int>(t.Name.size()));
  }
  if (width != this->TestDriver->GetMaxTestNameWidth()) {
    this->TestDriver->SetMaxTestNameWidth(width);
  }
}
