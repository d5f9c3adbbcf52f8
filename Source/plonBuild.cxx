// The build mode of the driver ("plon --build <dir>"): runs the native build tool of a build
// tree with the generator its cache names, without configuring it.
#include "plon.h"

#include "hosys/SystemTools.h"
#include "plCacheManager.h"
#include "plGlobalGenerator.h"

#include <iostream>
#include <memory>

namespace {

// The value of a cache entry, or null when the cache has none of that name.
const char* FindCacheValue(plCacheManager* cache, const char* key)
{
  plCacheManager::CacheIterator it = cache->GetCacheIterator();
  return it.Find(key) ? it.GetValue() : nullptr;
}

} // namespace

int plon::Build(const std::string& dir,
                const std::string& target,
                const std::string& config,
                const std::vector<std::string>& nativeOptions,
                bool clean)
{
  if (!plsys::SystemTools::FileIsDirectory(dir.c_str())) {
    std::cerr << "Error: " << dir << " is not a directory\n";
    return 1;
  }
  std::string cachePath = dir;
  plsys::SystemTools::ConvertToUnixSlashes(cachePath);
  if (!this->CacheManager->LoadCache(cachePath.c_str())) {
    std::cerr << "Error: could not load cache\n";
    return 1;
  }
  const char* genName = FindCacheValue(this->CacheManager, "PLON_GENERATOR");
  if (!genName) {
    std::cerr << "Error: could find generator in Cache\n";
    return 1;
  }
  std::unique_ptr<plGlobalGenerator> gen(this->CreateGlobalGenerator(genName));
  if (!gen) {
    std::cerr << "Error: the generator \"" << genName
              << "\" named in the cache is not known to this program\n";
    return 1;
  }
  // The build command names its target relative to the tree's top build directory.
  this->SetHomeOutputDirectory(cachePath.c_str());
  this->SetStartOutputDirectory(cachePath.c_str());
  gen->SetPlonInstance(this);
  const char* projName = FindCacheValue(this->CacheManager, "PLON_PROJECT_NAME");
  if (!projName) {
    std::cerr << "Error: could not find PLON_PROJECT_NAME in Cache\n";
    return 1;
  }
  const char* makeProgram = FindCacheValue(this->CacheManager, "PLON_MAKE_PROGRAM");
  if (!makeProgram) {
    std::cerr << "Error: could not find PLON_MAKE_PROGRAM in Cache\n";
    return 1;
  }
  // The values live in the cache, which the build does not change; copies keep it simple.
  std::string project = projName;
  std::string make = makeProgram;
  std::string output;
  return gen->Build(nullptr,
                    dir.c_str(),
                    project.c_str(),
                    target.c_str(),
                    &output,
                    make.c_str(),
                    config.c_str(),
                    clean,
                    false,
                    0,
                    true,
                    nullptr,
                    nativeOptions);
}
