// plsys::DynamicLoader: opening shared libraries, looking up their symbols and closing them, over
// the system's dynamic loader.  Static functions only; the caller owns each handle it opens.
#ifndef plsys_DynamicLoader_h
#define plsys_DynamicLoader_h

#include <string>

namespace plsys {

class DynamicLoader
{
public:
  typedef void* LibraryHandle;
  // Cast by the caller to the symbol's real type.
  typedef void (*SymbolPointer)();

  // Lazy binding, symbols kept local to the library; null on failure (see LastError).
  static LibraryHandle OpenLibrary(const std::string& libname);

  // 1 when the handle is not null and the loader closed it without error, else 0.
  static int CloseLibrary(LibraryHandle lib);

  // The symbol's address, or null (also for a null handle).
  static SymbolPointer GetSymbolAddress(LibraryHandle lib, const std::string& sym);

  // The loader's text for its most recent error, or null when there was none since the last call.
  static const char* LastError();
};

} // namespace plsys

#endif
