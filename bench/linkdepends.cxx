// Time of the link item order of one target and of the build order of a whole project, at
// growing sizes up to 8,000 targets: a dependency chain (each static library links the next),
// a wide fan-out (one executable links every library, each of which links one common library
// and three plain names) and one cycle through all libraries.  The time per target should stay
// flat as the project grows.  The link line is timed apart from the item order, since it also
// asks every linked target for its languages.  Prints one line per shape and size.
#include "hosys/SystemTools.h"
#include "plComputeLinkDepends.h"
#include "plComputeLinkInformation.h"
#include "plComputeTargetDepends.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plTarget.h"
#include "plon.h"

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace {

enum class Shape
{
  Chain,
  FanOut,
  Cycle
};

const char* ShapeName(Shape shape)
{
  switch (shape) {
    case Shape::Chain:
      return "chain";
    case Shape::FanOut:
      return "fan-out";
    case Shape::Cycle:
      return "cycle";
  }
  return "";
}

double Seconds(std::chrono::steady_clock::time_point start)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Link(plMakefile* mf, plTarget* t, std::string const& lib)
{
  t->AddLinkLibrary(*mf, t->GetName(), lib.c_str(), plTarget::GENERAL);
}

void Measure(Shape shape, std::size_t libraries, const std::string& work)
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

  auto name = [](std::size_t i) { return "lib" + std::to_string(i); };
  plTarget* base = mf->AddNewTarget(plTarget::STATIC_LIBRARY, "base");
  for (std::size_t i = 0; i < libraries; ++i) {
    plTarget* t = mf->AddNewTarget(plTarget::STATIC_LIBRARY, name(i).c_str());
    if (shape == Shape::FanOut) {
      for (const char* lib : { "base", "m", "dl", "pthread" }) {
        Link(mf, t, lib);
      }
    } else if (shape == Shape::Chain && i + 1 < libraries) {
      Link(mf, t, name(i + 1));
    } else if (shape == Shape::Cycle) {
      Link(mf, t, name((i + 1) % libraries));
    }
  }
  Link(mf, base, "m");
  plTarget* app = mf->AddNewTarget(plTarget::EXECUTABLE, "app");
  for (std::size_t i = 0; i < (shape == Shape::FanOut ? libraries : 1); ++i) {
    Link(mf, app, name(i));
  }

  // Targets without sources name their linker language, as a project of such targets must.
  for (auto& entry : mf->GetTargets()) {
    entry.second.SetProperty("LINKER_LANGUAGE", "C");
  }

  auto start = std::chrono::steady_clock::now();
  std::size_t entries = 0;
  {
    plComputeLinkDepends cld(app, nullptr);
    entries = cld.Compute().size();
  }
  double linkSeconds = Seconds(start);

  // The whole link line: item order, search directories, run-time path and the linker
  // language of every linked target.
  start = std::chrono::steady_clock::now();
  std::size_t items = 0;
  if (plComputeLinkInformation* cli = app->GetLinkInformation(nullptr)) {
    items = cli->GetItems().size();
  }
  double lineSeconds = Seconds(start);

  start = std::chrono::steady_clock::now();
  std::size_t edges = 0;
  bool ok = false;
  {
    plComputeTargetDepends ctd(gg);
    ok = ctd.Compute();
    for (plTarget* t : ctd.GetTargets()) {
      plTargetDependSet deps;
      ctd.GetTargetDirectDepends(t, deps);
      edges += deps.size();
    }
  }
  double orderSeconds = Seconds(start);

  std::size_t targets = libraries + 2;
  std::printf("%-7s %5zu targets: link order %8.3f ms (%5zu entries, %6.2f us per target), "
              "link line %8.3f ms (%5zu items, %6.2f us per target), "
              "build order %8.3f ms (%5zu edges%s, %6.2f us per target)\n",
              ShapeName(shape),
              targets,
              linkSeconds * 1e3,
              entries,
              linkSeconds * 1e6 / static_cast<double>(targets),
              lineSeconds * 1e3,
              items,
              lineSeconds * 1e6 / static_cast<double>(targets),
              orderSeconds * 1e3,
              edges,
              ok ? "" : ", failed",
              orderSeconds * 1e6 / static_cast<double>(targets));
}

} // namespace

int main()
{
  std::string work = plsys::SystemTools::GetCurrentWorkingDirectory() + "/linkdepends-bench";
  for (Shape shape : { Shape::Chain, Shape::FanOut, Shape::Cycle }) {
    for (std::size_t libraries : { 1000, 2000, 4000, 8000 }) {
      Measure(shape, libraries, work);
    }
  }
  return 0;
}
