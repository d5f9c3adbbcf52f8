// plsys::SystemTools: the static functions through which the whole suite touches paths, files,
// strings and the environment.  It has no instances; the static SystemToolsManager below sets up
// its process-wide state (the path translation table) before main and tears it down at exit.
#ifndef plsys_SystemTools_h
#define plsys_SystemTools_h

#include "hosys/String.h"

#include <cstddef>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace plsys {

// Counts the managers alive; the first constructed initialises SystemTools, the last destroyed
// finalises it, whatever the order of static initialisation between source units.
class SystemToolsManager
{
public:
  SystemToolsManager();
  ~SystemToolsManager();
  SystemToolsManager(const SystemToolsManager&) = delete;
  SystemToolsManager& operator=(const SystemToolsManager&) = delete;
};

// One per source unit that includes this header.
static SystemToolsManager SystemToolsManagerInstance;

class SystemTools
{
public:
  // ---- Path syntax and conversion -------------------------------------------------------
  // (end of path syntax)

  // ---- Full, relative and translated paths ----------------------------------------------
  // (end of full paths)

  // ---- String utilities -----------------------------------------------------------------
  // (end of string utilities)

  // ---- Environment, time and system queries ---------------------------------------------
  // (end of environment)

  // ---- File operations ------------------------------------------------------------------
  // (end of file operations)

  // ---- File and program search ----------------------------------------------------------
  // (end of file search)

private:
  friend class SystemToolsManager;
  // ---- Private state and helpers: each section adds its own below its marker ------------
  // (private: paths)
  // (private: strings and environment)
  // (private: files and search)
};

} // namespace plsys

#endif
