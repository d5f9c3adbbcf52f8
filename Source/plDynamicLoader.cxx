/*
 * Keeps opened shared libraries in one process-wide map from path to handle. An open asks the map
 * first and records the result of a real open afterwards; flushing closes the handles and removes
 * the cache itself, and the next open creates a new one.
 */
#include "plDynamicLoader.h"

plDynamicLoaderCache* plDynamicLoaderCache::Instance = nullptr;

plDynamicLoaderCache* plDynamicLoaderCache::GetInstance()
{
  if (!Instance) {
    Instance = new plDynamicLoaderCache;
  }
  return Instance;
}

void plDynamicLoaderCache::CacheFile(const char* path, plsys::DynamicLoader::LibraryHandle handle)
{
  // The earlier entry is closed before its handle is overwritten, since afterwards nothing would
  // be left to close it by.
  this->FlushCache(path);
  this->CacheMap[path] = handle;
}

bool plDynamicLoaderCache::GetCacheFile(const char* path,
                                        plsys::DynamicLoader::LibraryHandle& handle)
{
  std::map<plsys::String, plsys::DynamicLoader::LibraryHandle>::const_iterator it =
    this->CacheMap.find(path);
  if (it == this->CacheMap.end()) {
    return false;
  }
  handle = it->second;
  return true;
}

bool plDynamicLoaderCache::FlushCache(const char* path)
{
  std::map<plsys::String, plsys::DynamicLoader::LibraryHandle>::iterator it =
    this->CacheMap.find(path);
  if (it == this->CacheMap.end()) {
    return false;
  }
  // A null handle records a failed open and has nothing to close.
  if (it->second) {
    plsys::DynamicLoader::CloseLibrary(it->second);
  }
  this->CacheMap.erase(it);
  return true;
}

void plDynamicLoaderCache::FlushCache()
{
  for (std::map<plsys::String, plsys::DynamicLoader::LibraryHandle>::iterator it =
         this->CacheMap.begin();
       it != this->CacheMap.end();
       ++it) {
    if (it->second) {
      plsys::DynamicLoader::CloseLibrary(it->second);
    }
  }
  // Instance is reset before the deletion so that the next GetInstance builds a new cache. No
  // member may be touched after delete this.
  Instance = nullptr;
  delete this;
}

plsys::DynamicLoader::LibraryHandle plDynamicLoader::OpenLibrary(const char* libname)
{
  if (!libname) {
    return nullptr;
  }
  plDynamicLoaderCache* cache = plDynamicLoaderCache::GetInstance();
  plsys::DynamicLoader::LibraryHandle handle = nullptr;
  // A hit may carry a null handle, so a failed open is not tried again until the path is flushed.
  if (cache->GetCacheFile(libname, handle)) {
    return handle;
  }
  handle = plsys::DynamicLoader::OpenLibrary(libname);
  cache->CacheFile(libname, handle);
  return handle;
}

void plDynamicLoader::FlushCache()
{
  plDynamicLoaderCache::GetInstance()->FlushCache();
}
