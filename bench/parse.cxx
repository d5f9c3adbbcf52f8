// Rate of the script parser: scripts of 1 MB and 10 MB of typical calls (short and long
// argument lists, quoted arguments, comments, one very long call) parsed from a file.
// Prints size, calls, time and MB/s per size; equal rates mean the cost is linear.
#include "plListFileCache.h"

#include <chrono>
#include <cstdio>
#include <string>

#include <unistd.h>

namespace {

std::string MakeScript(std::size_t bytes)
{
  std::string s;
  s.reserve(bytes + 256);
  std::size_t i = 0;
  while (s.size() < bytes) {
    std::string n = std::to_string(i++);
    s += "# target " + n + "\n";
    s += "add_library(lib" + n + " STATIC a" + n + ".c b" + n + ".c \"with blank " + n + "\")\n";
    s += "  set(VAR_" + n + " ${PREFIX}/include/" + n + " $ENV{HOME} \\; x)\n";
    s += "target_link_libraries(lib" + n + "\n    other" + n + " (nested args) m)\n";
    if (i % 5000 == 0) {
      // One call with many arguments over many lines.
      s += "set(LONG";
      for (int j = 0; j < 20000; ++j) {
        s += " item" + std::to_string(j);
        if (j % 10 == 0) {
          s += "\n";
        }
      }
      s += ")\n";
    }
  }
  return s;
}

void Measure(std::size_t bytes)
{
  std::string const path = "/tmp/plon-bench-parse." + std::to_string(getpid()) + ".plon";
  std::string const script = MakeScript(bytes);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::printf("cannot write %s\n", path.c_str());
    return;
  }
  std::fwrite(script.data(), 1, script.size(), f);
  std::fclose(f);

  auto start = std::chrono::steady_clock::now();
  plListFile lf;
  bool ok = lf.ParseFile(path.c_str(), false, nullptr);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::size_t args = 0;
  for (const plListFileFunction& fn : lf.Functions) {
    args += fn.Arguments.size();
  }
  std::printf("parse %6.2f MB: %s, %zu calls, %zu arguments, %.3f s, %.1f MB/s\n",
              static_cast<double>(script.size()) / 1e6,
              ok ? "ok" : "FAILED",
              lf.Functions.size(),
              args,
              seconds,
              static_cast<double>(script.size()) / 1e6 / seconds);
  unlink(path.c_str());
}

} // namespace

int main()
{
  Measure(1000000);
  Measure(10000000);
  return 0;
}
