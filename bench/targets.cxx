// Time to build the target model of one directory at growing sizes, up to 2,000 targets with
// 50,000 sources: each target is created with 25 sources named with extension, each source is
// then looked up again without extension (the spelling scripts often use), every target
// looks up the one before it and reads its SOURCES.  Time per source should stay flat as the
// model grows.  Prints one line per size.
#include "hosys/SystemTools.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSourceFile.h"
#include "plTarget.h"
#include "plon.h"

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::size_t SourcesPerTarget = 25;

double Seconds(std::chrono::steady_clock::time_point start)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Measure(std::size_t targets, const std::string& work)
{
  std::unique_ptr<plon> pl(new plon);
  pl->SetHomeDirectory(work.c_str());
  pl->SetHomeOutputDirectory((work + "/bin").c_str());
  plGlobalGenerator* gg = new plGlobalGenerator;
  pl->SetGlobalGenerator(gg);
  plLocalGenerator* lg = gg->CreateLocalGenerator();
  gg->AddLocalGenerator(lg);
  plMakefile* mf = lg->GetMakefile();
  mf->SetStartDirectory(work);
  mf->SetStartOutputDirectory(work + "/bin");

  std::size_t found = 0;
  std::size_t listed = 0;
  auto start = std::chrono::steady_clock::now();
  for (std::size_t t = 0; t < targets; ++t) {
    std::string dir = "t" + std::to_string(t) + "/";
    std::vector<std::string> srcs;
    for (std::size_t s = 0; s < SourcesPerTarget; ++s) {
      srcs.push_back(dir + "file" + std::to_string(s) + ".cxx");
    }
    std::string name = "lib" + std::to_string(t);
    plTarget* target = mf->AddLibrary(name.c_str(), plTarget::STATIC_LIBRARY, srcs);
    for (std::size_t s = 0; s < SourcesPerTarget; ++s) {
      std::string plain = dir + "file" + std::to_string(s);
      found += mf->GetSource(plain.c_str()) != nullptr;
    }
    if (t > 0) {
      found += mf->FindTargetToUse("lib" + std::to_string(t - 1)) != nullptr;
    }
    const char* sources = target->GetProperty("SOURCES");
    listed += sources ? 1 : 0;
  }
  double seconds = Seconds(start);
  std::size_t sources = targets * SourcesPerTarget;
  std::printf("%5zu targets, %6zu sources: %7.3f s, %6.2f us per source (%zu found, %zu listed)\n",
              targets,
              sources,
              seconds,
              seconds * 1e6 / static_cast<double>(sources),
              found,
              listed);
}

} // namespace

int main()
{
  // The sources need not exist: names with a known extension are never looked up on disk, and
  // the extension-less spellings probe one path each.
  std::string work = plsys::SystemTools::GetCurrentWorkingDirectory() + "/targets-bench";
  for (std::size_t targets : { 250, 500, 1000, 2000 }) {
    Measure(targets, work);
  }
  return 0;
}
