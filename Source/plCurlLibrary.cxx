/*
 * Loads libcurl at run time and keeps the outcome in one static object. The first call of Load or
 * Get constructs it, which opens the library and resolves the function table; later calls read the
 * stored result, so a failed load is remembered and not tried again.
 */
#include "plCurlLibrary.h"

#include <dlfcn.h>

namespace {

struct Loaded
{
  plCurlLibrary Table;
  bool Okay = false;
  std::string Error;

  Loaded()
  {
    // The versioned name is what the runtime package installs; the bare one needs the -dev package.
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      handle = dlopen("libcurl.so", RTLD_NOW | RTLD_LOCAL);
    }
    if (!handle) {
      const char* e = dlerror();
      this->Error = std::string("Cannot load the transfer library: ") + (e ? e : "unknown error");
      return;
    }
// The one name serves as member, type and symbol. The first symbol not found returns from the
// constructor, leaving Okay false and the later members null.
#define PL_CURL_RESOLVE(name)                                                                      \
  this->Table.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                    \
  if (!this->Table.name) {                                                                         \
    this->Error = "Cannot find " #name " in the transfer library";                                 \
    return;                                                                                        \
  }
    PL_CURL_FUNCTIONS(PL_CURL_RESOLVE)
#undef PL_CURL_RESOLVE
    this->Okay = true;
  }
};

Loaded& TheLibrary()
{
  static Loaded library;
  return library;
}

} // namespace

bool plCurlLibrary::Load(std::string* error)
{
  Loaded& l = TheLibrary();
  if (!l.Okay && error) {
    *error = l.Error;
  }
  return l.Okay;
}

const plCurlLibrary& plCurlLibrary::Get()
{
  return TheLibrary().Table;
}
