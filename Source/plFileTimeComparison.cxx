// The status cache behind plFileTimeComparison.
#include "plFileTimeComparison.h"

#include <functional>
#include <string>
#include <unordered_map>

#include <sys/stat.h>

class plFileTimeComparisonInternal
{
public:
  // Names are keys exactly as given: a relative and an absolute name are two entries.
  struct HashString
  {
    size_t operator()(const std::string& s) const { return std::hash<std::string>()(s); }
  };

  plFileTimeComparisonInternal()
    : Files(100)
  {
  }

  // Only successful queries are kept, so a file that appears later is noticed.
  bool Stat(const char* fname, struct stat* st)
  {
    std::string name = fname;
    auto it = this->Files.find(name);
    if (it != this->Files.end()) {
      *st = it->second;
      return true;
    }
    if (stat(fname, st) != 0) {
      return false;
    }
    this->Files.emplace(std::move(name), *st);
    return true;
  }

  std::unordered_map<std::string, struct stat, HashString> Files;
};

plFileTimeComparison::plFileTimeComparison()
  : Internals(new plFileTimeComparisonInternal)
{
}

plFileTimeComparison::~plFileTimeComparison() = default;

bool plFileTimeComparison::FileTimeCompare(const char* f1, const char* f2, int* result)
{
  struct stat s1;
  struct stat s2;
  if (!f1 || !f2 || !this->Internals->Stat(f1, &s1) || !this->Internals->Stat(f2, &s2)) {
    *result = 0;
    return false;
  }
  if (s1.st_mtim.tv_sec != s2.st_mtim.tv_sec) {
    *result = s1.st_mtim.tv_sec < s2.st_mtim.tv_sec ? -1 : 1;
  } else if (s1.st_mtim.tv_nsec != s2.st_mtim.tv_nsec) {
    *result = s1.st_mtim.tv_nsec < s2.st_mtim.tv_nsec ? -1 : 1;
  } else {
    *result = 0;
  }
  return true;
}

bool plFileTimeComparison::FileTimesDiffer(const char* f1, const char* f2)
{
  struct stat s1;
  struct stat s2;
  if (!f1 || !f2 || !this->Internals->Stat(f1, &s1) || !this->Internals->Stat(f2, &s2)) {
    return true;
  }
  // Work with the difference of the seconds so that no far-off time overflows.
  const long long secs = static_cast<long long>(s1.st_mtim.tv_sec) - s2.st_mtim.tv_sec;
  if (secs > 1 || secs < -1) {
    return true;
  }
  long long diff = secs * 1000000000LL + (s1.st_mtim.tv_nsec - s2.st_mtim.tv_nsec);
  if (diff < 0) {
    diff = -diff;
  }
  return diff >= 1000000000LL;
}
