#include "plRegexCache.h"

#include <unordered_map>

namespace {

// Enough for the patterns of the loops of a configure; a run with more starts over.
std::size_t const CacheLimit = 128;

std::unordered_map<std::string, plsys::RegularExpression>& Cache()
{
  static std::unordered_map<std::string, plsys::RegularExpression> cache;
  return cache;
}

} // namespace

bool plRegexCache::Compile(const std::string& pattern, plsys::RegularExpression& re)
{
  auto& cache = Cache();
  auto found = cache.find(pattern);
  if (found != cache.end()) {
    re = found->second;
    return true;
  }
  if (!re.compile(pattern.c_str())) {
    return false;
  }
  if (cache.size() >= CacheLimit) {
    cache.clear();
  }
  cache.emplace(pattern, re);
  return true;
}
