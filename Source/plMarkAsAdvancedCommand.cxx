#include "plMarkAsAdvancedCommand.h"

#include "plCacheManager.h"
#include "plMakefile.h"

bool plMarkAsAdvancedCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }

  const char* value = "1";
  bool overwrite = false;
  std::size_t i = 0;
  if (args[0] == "CLEAR" || args[0] == "FORCE") {
    overwrite = true;
    if (args[0] == "CLEAR") {
      value = "0";
    }
    i = 1;
  }

  plCacheManager* manager = this->Makefile->GetCacheManager();
  if (!manager) {
    return true;
  }
  for (; i < args.size(); ++i) {
    const char* name = args[i].c_str();
    plCacheManager::CacheIterator it = manager->GetCacheIterator(name);
    if (it.IsAtEnd()) {
      // A placeholder that a later set(... CACHE ...), option or -D gives a value and type.
      manager->AddCacheEntry(name, nullptr, nullptr, plCacheManager::UNINITIALIZED);
      // Once a placeholder is made, the rest of this call's names are marked as well.
      overwrite = true;
      // A name the cache file cannot hold has been refused (and reported) by the cache.
      if (!it.Find(name)) {
        continue;
      }
    }
    if (!it.PropertyExists("ADVANCED") || overwrite) {
      it.SetProperty("ADVANCED", value);
    }
  }
  return true;
}
