// Time of the directory generator's per-file services at growing numbers of sources up to
// 64,000: converting a path relative to the build directory for the shell, making the object
// name of a source (every tenth one colliding with an earlier name), and expanding a compile
// template.  The time per file should stay flat as the number grows.  Prints one line per
// service and size.
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plon.h"

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace {

double Seconds(std::chrono::steady_clock::time_point start)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Report(const char* what, std::size_t files, double seconds)
{
  printf("%-16s %6zu files  %8.3f ms  %7.3f us/file\n",
         what,
         files,
         seconds * 1e3,
         seconds * 1e6 / static_cast<double>(files));
}

void Measure(std::size_t files)
{
  std::unique_ptr<plon> pl(new plon);
  pl->SetHomeDirectory("/src/project");
  pl->SetHomeOutputDirectory("/build/project");
  plGlobalGenerator* gg = new plGlobalGenerator;
  pl->SetGlobalGenerator(gg);
  plLocalGenerator* lg = gg->CreateLocalGenerator();
  gg->AddLocalGenerator(lg);
  plMakefile* mf = lg->GetMakefile();
  mf->SetStartDirectory("/src/project/lib");
  mf->SetStartOutputDirectory("/build/project/lib");
  mf->AddDefinition("PLON_C_COMPILER", "/usr/bin/gcc");
  mf->AddDefinition("PLON_C_OUTPUT_EXTENSION", ".o");
  gg->SetLanguageEnabled("C", mf);

  std::size_t sink = 0;
  auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < files; ++i) {
    std::string path =
      "/build/project/lib/gen dir/d" + std::to_string(i % 97) + "/f" + std::to_string(i) + ".c";
    sink +=
      lg->Convert(path, plLocalGenerator::ROOT_START_OUTPUT, plLocalGenerator::FORMAT_SHELL).size();
  }
  Report("convert", files, Seconds(start));

  std::string const dir = "PlonFiles/target.dir/";
  start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < files; ++i) {
    // Every tenth name comes out equal to an earlier one and is numbered.
    std::string name = "d" + std::to_string(i % 97) + (i % 10 == 9 ? ":" : "_") + "f" +
      std::to_string(i % 10 == 9 ? i - 1 : i) + ".c.o";
    sink += lg->CreateSafeUniqueObjectFileName(name.c_str(), dir).size();
  }
  Report("object names", files, Seconds(start));

  plLocalGenerator::RuleVariables rv;
  rv.Language = "C";
  rv.Flags = "-O2 -g -Iinclude";
  rv.Defines = "-DA -DB=1";
  rv.Source = "/src/project/lib/f.c";
  rv.Object = "PlonFiles/target.dir/f.c.o";
  start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < files; ++i) {
    std::string rule = "<PLON_C_COMPILER> <DEFINES> <FLAGS> -o <OBJECT>   -c <SOURCE>";
    lg->ExpandRuleVariables(rule, rv);
    sink += rule.size();
  }
  Report("compile rules", files, Seconds(start));
  if (sink == 0) {
    printf("nothing measured\n");
  }
}

} // namespace

int main()
{
  for (std::size_t files : { 1000u, 8000u, 64000u }) {
    Measure(files);
  }
  return 0;
}
