// Rate of CollapseFullPath over generated paths, at two sizes so that the time per path can be
// seen to stay flat.  Prints one line per size.
#include "hosys/SystemTools.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Paths shaped like those of a build tree: mostly names, some ".", ".." and doubled slashes,
// half full and half relative to a base.
std::vector<std::string> MakePaths(size_t count)
{
  static const char* const names[] = {
    "src",    "lib", "include", "build",    "PlonFiles",
    "target", "obj", "x86_64",  "main.cxx", "util.h",
    "..",     ".",   "",        "tests",    "very_long_name_0123"
  };
  const size_t nameCount = sizeof(names) / sizeof(names[0]);
  std::uint32_t state = 12345;
  auto next = [&state]() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  std::vector<std::string> paths;
  paths.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    std::string p = (i % 2 == 0) ? "/home/user/project" : "";
    size_t depth = 3 + next() % 8;
    for (size_t d = 0; d < depth; ++d) {
      if (!p.empty()) {
        p += '/';
      }
      p += names[next() % nameCount];
    }
    paths.push_back(p);
  }
  return paths;
}

void Measure(size_t count)
{
  std::vector<std::string> paths = MakePaths(count);
  const char* base = "/home/user/build/dir";
  size_t totalLength = 0;
  auto start = std::chrono::steady_clock::now();
  for (const std::string& p : paths) {
    totalLength += plsys::SystemTools::CollapseFullPath(p.c_str(), base).size();
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("CollapseFullPath: %zu paths in %.3f s, %.0f paths/s, %.1f ns/path (output %zu "
              "bytes)\n",
              count,
              seconds,
              count / seconds,
              seconds * 1e9 / count,
              totalLength);
}

} // namespace

int main()
{
  Measure(100000);
  Measure(200000);
  return 0;
}
