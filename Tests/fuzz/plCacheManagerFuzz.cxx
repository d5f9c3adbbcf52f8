// Fuzz target of the cache-file reader: any file loads without a fault, and when it loaded
// without damage and saved without a refusal, the saved file loads back into the same entries
// (name, value, type and the persistent properties).
#include "plCacheManager.h"

#include "plFuzzSupport.h"
#include "plSystemTools.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

namespace {

int Messages = 0;

void Count(const char*, const char*, bool&, void*)
{
  ++Messages;
}

typedef std::map<std::string, std::string> Entries;

// The entries as text, without those that every save writes afresh and without the
// placeholders of property lines whose entry never came (a save drops them).
Entries Snapshot(plCacheManager& cm)
{
  static const char* const kept[] = { "ADVANCED", "STRINGS", "MODIFIED" };
  Entries entries;
  for (plCacheManager::CacheIterator i = cm.GetCacheIterator(); !i.IsAtEnd(); i.Next()) {
    std::string name = i.GetName();
    if (name.compare(0, 11, "PLON_CACHE_") == 0 || name == "PLON_CACHEFILE_DIR" ||
        !cm.GetCacheEntry(name.c_str())->Initialized) {
      continue;
    }
    std::string text = std::string(plCacheManager::TypeToString(i.GetType())) + "=" + i.GetValue();
    for (const char* p : kept) {
      if (const char* v = i.GetProperty(p)) {
        text += std::string("\n") + p + "=" + v;
      }
    }
    entries[name] = text;
  }
  return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static std::string const dir = plFuzz::ScratchDir("plCacheManagerFuzz", { "in", "out" });
  static std::string const in = dir + "/in", out = dir + "/out";
  plSystemTools::SetErrorCallback(Count);

  if (!plFuzz::WriteFile(in + "/PlonCache.txt", data, size)) {
    return 0;
  }

  plCacheManager first(nullptr);
  if (!first.LoadCache(in.c_str())) {
    abort(); // the file is there, so it is read
  }
  if (!first.GetDamagedCacheFile().empty()) {
    plSystemTools::ResetErrorOccuredFlag();
    return 0;
  }
  Entries const loaded = Snapshot(first);
  Messages = 0;
  bool const saved = first.SaveCache(out.c_str());
  if (saved && Messages == 0) {
    plCacheManager second(nullptr);
    if (!second.LoadCache(out.c_str()) || !second.GetDamagedCacheFile().empty() ||
        Snapshot(second) != loaded) {
      abort();
    }
  }
  plSystemTools::ResetErrorOccuredFlag();
  return 0;
}
