// plFileTimeComparison: compares modification times of files through a cache of their status,
// so that each file name is asked of the system once per object.  Owned by whoever compares
// (one per run, per check or per scan); not copied.
#ifndef plFileTimeComparison_h
#define plFileTimeComparison_h

#include <memory>

class plFileTimeComparisonInternal;

class plFileTimeComparison
{
public:
  plFileTimeComparison();
  ~plFileTimeComparison();
  plFileTimeComparison(const plFileTimeComparison&) = delete;
  plFileTimeComparison& operator=(const plFileTimeComparison&) = delete;

  // *result: -1 when f1 is older, 1 when newer, 0 when the times are equal to the nanosecond.
  // False, with *result 0, when either file cannot be examined.
  bool FileTimeCompare(const char* f1, const char* f2, int* result);
  // True when either file cannot be examined or the times are at least one second apart.
  bool FileTimesDiffer(const char* f1, const char* f2);

private:
  std::unique_ptr<plFileTimeComparisonInternal> Internals;
};

#endif
