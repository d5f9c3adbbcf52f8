#include "hosys/DynamicLoader.h"

#include <dlfcn.h>

namespace plsys {

DynamicLoader::LibraryHandle DynamicLoader::OpenLibrary(const std::string& libname)
{
  return dlopen(libname.c_str(), RTLD_LAZY);
}

int DynamicLoader::CloseLibrary(LibraryHandle lib)
{
  if (lib) {
    return dlclose(lib) == 0 ? 1 : 0;
  }
  return 0;
}

DynamicLoader::SymbolPointer DynamicLoader::GetSymbolAddress(LibraryHandle lib,
                                                             const std::string& sym)
{
  // A null handle would make the loader search the whole process, not a library.
  if (!lib) {
    return nullptr;
  }
  return reinterpret_cast<SymbolPointer>(dlsym(lib, sym.c_str()));
}

const char* DynamicLoader::LastError()
{
  return dlerror();
}

} // namespace plsys
