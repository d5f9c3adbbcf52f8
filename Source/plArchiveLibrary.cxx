/*
 * Opens the shared library at run time and fills a table of function pointers, once per process.
 * The first call of Load or Get does the work, and later calls reuse its result, a failure
 * included. The handle is never closed, because the pointers stay in use.
 */
#include "plArchiveLibrary.h"

#include <dlfcn.h>

namespace {

struct Loaded
{
  plArchiveLibrary Table;
  bool Okay = false;
  std::string Error;

  Loaded()
  {
    // The versioned name is what the runtime package installs; the bare one needs the -dev package.
    void* handle = dlopen("libarchive.so.13", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      handle = dlopen("libarchive.so", RTLD_NOW | RTLD_LOCAL);
    }
    if (!handle) {
      // Describes the last failed attempt, that of the bare name.
      const char* e = dlerror();
      this->Error = std::string("Cannot load the archive library: ") + (e ? e : "unknown error");
      return;
    }
// The return leaves the constructor at the first missing function, so Okay stays false and later
// entries stay null.
#define PL_ARCHIVE_RESOLVE(name)                                                                  \
  this->Table.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                   \
  if (!this->Table.name) {                                                                        \
    this->Error = "Cannot find " #name " in the archive library";                                 \
    return;                                                                                       \
  }
    PL_ARCHIVE_FUNCTIONS(PL_ARCHIVE_RESOLVE)
#undef PL_ARCHIVE_RESOLVE
    this->Okay = true;
  }
};

Loaded& TheLibrary()
{
  // The language runs this initialisation once, even when several threads arrive together.
  static Loaded library;
  return library;
}

} // namespace

bool plArchiveLibrary::Load(std::string* error)
{
  Loaded& l = TheLibrary();
  if (!l.Okay && error) {
    *error = l.Error;
  }
  return l.Okay;
}

const plArchiveLibrary& plArchiveLibrary::Get()
{
  return TheLibrary().Table;
}
