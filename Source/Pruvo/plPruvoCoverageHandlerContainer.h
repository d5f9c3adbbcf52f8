// plPruvoCoverageHandlerContainer: the per-line execution counts that the coverage readers
// gather in one run of the coverage step.  The step makes one on its stack per run and hands
// its address to every reader; nothing in it is owned except the texts and the map.
#ifndef plPruvoCoverageHandlerContainer_h
#define plPruvoCoverageHandlerContainer_h

#include <algorithm>
#include <climits>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

class plPruvoCoverageHandlerContainer
{
public:
  // Element i stands for line i+1: -1 no code, 0 never run, n > 0 run n times.
  using SingleFileCoverageVector = std::vector<int>;
  // Ordered by file name: the result files list the files in this order.
  using TotalCoverageMap = std::map<std::string, SingleFileCoverageVector>;

  // The sum of two counts of a line; a sum beyond the range of a count stays at its top
  // instead of wrapping into "no code".
  static int AddCounts(int a, int b)
  {
    return static_cast<int>(std::min<long long>(static_cast<long long>(a) + b, INT_MAX));
  }

  int ErrorCount = 0;
  std::string SourceDirectory;
  std::string BuildDirectory;
  TotalCoverageMap FileLineCounts;
  std::ostream* LogStream = nullptr;
};

#endif
