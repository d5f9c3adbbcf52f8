// plMakefile's try-compile build: a nested driver configures, generates and builds a small
// test project inside the running configure.
#include "plMakefile.h"

#include "hosys/SystemTools.h"
#include "hosys/WorkingDirectory.h"
#include "plCacheManager.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plSystemTools.h"
#include "plon.h"

#include <memory>

namespace {

// Works on a copy, because the conversion edits its string in place. The path must not be null, as
// a std::string is built from it.
std::string UnixSlashes(const char* path)
{
  std::string p = path;
  plsys::SystemTools::ConvertToUnixSlashes(p);
  return p;
}

} // namespace

// Returns -1 when the nested driver cannot be set up, configured or generated; otherwise the
// result is whatever the outer generator's build returns.
int plMakefile::TryCompile(const char* srcdir,
                           const char* bindir,
                           const char* projectName,
                           const char* targetName,
                           bool fast,
                           const std::vector<std::string>* cacheArgs,
                           std::string* output)
{
  // The directory has to exist before the change into it below.
  if (!plsys::SystemTools::FileIsDirectory(bindir)) {
    plsys::SystemTools::MakeDirectory(bindir);
  }
  plsys::WorkingDirectory cwd;
  cwd.Change(bindir);

  plGlobalGenerator* outer = this->LocalGenerator->GetGlobalGenerator();
  std::string command = this->GetSafeDefinition("PLON_COMMAND");

  // Owned by this function, so the nested driver goes away on the early error returns as well.
  auto nested = std::make_unique<plon>();
  nested->SetIsInTryCompile(true);
  plGlobalGenerator* gen = nested->CreateGlobalGenerator(outer->GetName());
  if (!gen) {
    plSystemTools::Error("Internal Plon error, TryCompile bad GlobalGenerator");
    return -1;
  }
  nested->SetGlobalGenerator(gen);
  nested->SetHomeDirectory(UnixSlashes(srcdir).c_str());
  nested->SetHomeOutputDirectory(UnixSlashes(bindir).c_str());
  nested->SetStartDirectory(UnixSlashes(srcdir).c_str());
  nested->SetStartOutputDirectory(UnixSlashes(bindir).c_str());
  nested->SetProgramPath(command);
  // Loaded before the entries below are added, so that they go on top of what an earlier run left
  // in the directory.
  nested->LoadCache();

  // A single-configuration generator fixes the build type while configuring, so it must be in the
  // nested cache before Configure. With the variable unset, no entry is made.
  if (!gen->IsMultiConfig()) {
    if (const char* config = this->GetDefinition("PLON_TRY_COMPILE_CONFIGURATION")) {
      nested->AddCacheEntry(
        "PLON_BUILD_TYPE", config, "Build configuration", plCacheManager::STRING);
    }
  }
  // A null list means no extra entries. The unused warning is switched off because a small test
  // project need not read all it is given.
  if (cacheArgs) {
    nested->SetWarnUnusedCli(false);
    nested->SetCacheArgs(*cacheArgs);
  }
  gen->EnableLanguagesFromGenerator(outer, this);
  nested->AddCacheEntry("PLON_SUPPRESS_DEVELOPER_WARNINGS",
                        this->IsOn("PLON_SUPPRESS_DEVELOPER_WARNINGS") ? "TRUE" : "FALSE",
                        "",
                        plCacheManager::INTERNAL);
  if (nested->Configure() != 0) {
    plSystemTools::Error("Internal Plon error, TryCompile configure of plon failed");
    return -1;
  }
  if (nested->Generate() != 0) {
    plSystemTools::Error("Internal Plon error, TryCompile generation of plon failed");
    return -1;
  }
  // The nested driver has written the build files by now; the outer generator runs the build on
  // them, with the caller's original paths.
  return outer->TryCompile(srcdir, bindir, projectName, targetName, fast, output, this);
}
