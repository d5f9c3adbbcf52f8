// plTarget: one build target of a directory (executable, library, utility).  Targets live by
// value in their directory's map; this is the small seam the interpreter needs until the full
// target model replaces it.
#ifndef plTarget_h
#define plTarget_h

#include <string>

class plMakefile;

class plTarget
{
public:
  enum TargetType
  {
    EXECUTABLE,
    STATIC_LIBRARY,
    SHARED_LIBRARY,
    MODULE_LIBRARY,
    UTILITY,
    GLOBAL_TARGET,
    INSTALL_FILES,
    INSTALL_PROGRAMS,
    INSTALL_DIRECTORY,
    UNKNOWN_LIBRARY
  };
  enum LinkLibraryType
  {
    GENERAL,
    DEBUG,
    OPTIMIZED
  };

  plTarget() = default;
  virtual ~plTarget() = default;

  void SetType(TargetType type, const char* name)
  {
    this->Type = type;
    this->Name = name ? name : "";
  }
  TargetType GetType() const { return this->Type; }
  const char* GetName() const { return this->Name.c_str(); }
  void SetMakefile(plMakefile* mf) { this->Makefile = mf; }
  plMakefile* GetMakefile() const { return this->Makefile; }

  // Called once per target after the whole tree is read.
  void FinishConfigure() {}

private:
  TargetType Type = UTILITY;
  std::string Name;
  plMakefile* Makefile = nullptr;
};

#endif
