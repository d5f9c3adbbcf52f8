// plDynamicLoader: opens shared libraries through a process-wide cache so that each path is
// opened at most once; plDynamicLoaderCache is that cache, owned by itself until flushed.
#ifndef plDynamicLoader_h
#define plDynamicLoader_h

#include "hosys/DynamicLoader.h"
#include "hosys/String.h"

#include <map>

class plDynamicLoader
{
public:
  // The cached handle (also a null one from an earlier failed open), or a fresh open recorded
  // in the cache.  Callers never close the handle themselves.
  static plsys::DynamicLoader::LibraryHandle OpenLibrary(const char* libname);
  // Closes every cached library; the cache is gone until the next open.
  static void FlushCache();
};

class plDynamicLoaderCache
{
public:
  static plDynamicLoaderCache* GetInstance();

  // Replaces (and closes) an earlier entry for the same path.
  void CacheFile(const char* path, plsys::DynamicLoader::LibraryHandle handle);
  bool GetCacheFile(const char* path, plsys::DynamicLoader::LibraryHandle& handle);
  // Closes and forgets one library; false when the path was not cached.
  bool FlushCache(const char* path);
  // Closes every library and deletes the instance.
  void FlushCache();

private:
  plDynamicLoaderCache() = default;
  // Destroys the map only: closing is FlushCache's work.
  ~plDynamicLoaderCache() = default;
  plDynamicLoaderCache(const plDynamicLoaderCache&) = delete;
  plDynamicLoaderCache& operator=(const plDynamicLoaderCache&) = delete;

  std::map<plsys::String, plsys::DynamicLoader::LibraryHandle> CacheMap;
  static plDynamicLoaderCache* Instance;
};

#endif
