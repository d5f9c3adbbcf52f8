// plDependsFortran: the dependency scanner of Fortran sources.  It parses every source of a
// target for its includes and the modules it provides and uses, then writes the include
// dependencies, the module rules and module stamps, "fortran.internal" (the modules other
// targets may use) and the module clean script.  Made by the directory generator for the
// Fortran sources of one target; CopyModule serves "plon -E plon_copy_f90_mod".
#ifndef plDependsFortran_h
#define plDependsFortran_h

#include "plDepends.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class plDependsFortranInternals;
class plDependsFortranSourceInfo;

class plDependsFortran : public plDepends
{
public:
  // Reads the include path and the target's predefined symbols from the generator.
  explicit plDependsFortran(plLocalGenerator* lg);
  ~plDependsFortran() override;

  // The tool-mode command: program, command, module path without extension, stamp path and
  // optionally the compiler identifier.  Copies the module over the stamp when they differ.
  static bool CopyModule(const std::vector<std::string>& args);
  // True when the stamp must be replaced by the module file; the compiler's header of the
  // module file (which holds a time) does not count.
  static bool ModulesDiffer(const char* modFile, const char* stampFile, const char* compilerId);

  // The include lookup of the parser: beside the including file, then the include path.
  bool FindIncludeFile(const char* dir, const char* includeName, std::string& fileName);

protected:
  bool WriteDependencies(const char* src,
                         const char* obj,
                         std::ostream& makeDepends,
                         std::ostream& internalDepends) override;
  bool Finalize(std::ostream& makeDepends, std::ostream& internalDepends) override;

  // A module file of the include path (lower-case name first).
  bool FindModule(std::string const& name, std::string& module);
  void LocateModules();
  void MatchLocalModules();
  void MatchRemoteModules(std::istream& fin, const char* stampDir);
  void ConsiderModule(const char* name, const char* stampDir);
  bool WriteDependenciesReal(const char* obj,
                             plDependsFortranSourceInfo const& info,
                             const char* modDir,
                             const char* stampDir,
                             std::ostream& makeDepends,
                             std::ostream& internalDepends);

private:
  void WriteInternalFile() const;
  void WriteCleanScript(const char* modDir) const;
  std::string ConvertToShell(std::string const& path) const;

  std::vector<std::string> TargetDefines;
  std::unique_ptr<plDependsFortranInternals> Internals;
};

#endif
