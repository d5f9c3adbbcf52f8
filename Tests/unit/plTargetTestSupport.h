// A small run for unit tests: a driver, a global generator and a top directory (by default
// "<work>" built in "<work>/b"), with helpers that add directories, set a fake platform's
// variables and make targets and sources.  Everything belongs to the object.
#ifndef plTargetTestSupport_h
#define plTargetTestSupport_h

#include "plTarget.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class plGlobalGenerator;
class plMakefile;
class plSourceFile;
class plon;

namespace plTesting {

// Variable name and value; a null value removes the variable.
typedef std::vector<std::pair<const char*, const char*>> Variables;

// base followed by more.
Variables With(Variables base, Variables const& more);

// The variables of small fake platforms, as the platform scripts would set them.
Variables LinuxPlatform();   // lib*.so, lib*.a, soname flag for C and CXX
Variables WindowsPlatform(); // *.dll with import libraries *.lib, *.exe
Variables CygwinPlatform();  // cyg*.dll with import libraries lib*.dll.a
Variables ApplePlatform();   // lib*.dylib, install names

class TargetRun
{
public:
  // The run takes ownership of the generator; null means a plain plGlobalGenerator.
  explicit TargetRun(const std::string& work, plGlobalGenerator* gg = nullptr);
  // A run whose top source and binary directories are source and binary; Work is source.
  TargetRun(const std::string& source, const std::string& binary, plGlobalGenerator* gg);
  ~TargetRun();
  TargetRun(const TargetRun&) = delete;
  TargetRun& operator=(const TargetRun&) = delete;

  // A further directory of the top source directory, built in binaryDir.
  plMakefile* AddDirectory(const std::string& binaryDir);
  // A subdirectory of parent (none when null) with its own source and binary directories.
  plMakefile* AddDirectory(plMakefile* parent,
                           const std::string& sourceDir,
                           const std::string& binaryDir);

  static void Define(plMakefile* mf, const Variables& vars);
  void Define(const Variables& vars) { Define(this->Top, vars); }

  // A target bound to the directory (the top one when null).
  plTarget* Add(plTarget::TargetType type, const char* name, plMakefile* mf = nullptr);
  plTarget* Import(plTarget::TargetType type, const char* name, plMakefile* mf = nullptr);
  // Sets the properties in order; a null value removes one.
  static void SetProperties(plTarget* target, const Variables& props);

  // A source of the target's directory with the LANGUAGE property set (none when null).
  plSourceFile* AddSource(plTarget* target, const char* name, const char* language);

  std::string Work;
  std::unique_ptr<plon> Pl;
  plGlobalGenerator* GG = nullptr;
  plMakefile* Top = nullptr;
};

} // namespace plTesting

#endif
