// plLocalGenerator: the generator of one source directory.  Created by a plGlobalGenerator
// and owned by it (or, for a single script run, by the caller); owns its plMakefile.
#ifndef plLocalGenerator_h
#define plLocalGenerator_h

#include <string>
#include <vector>

class plGlobalGenerator;
class plMakefile;

class plLocalGenerator
{
public:
  plLocalGenerator();
  virtual ~plLocalGenerator();
  plLocalGenerator(const plLocalGenerator&) = delete;
  plLocalGenerator& operator=(const plLocalGenerator&) = delete;

  // Binds to the global generator and creates this directory's plMakefile, homed at the
  // driver's top source and binary directories.
  void SetGlobalGenerator(plGlobalGenerator* gg);
  plGlobalGenerator* GetGlobalGenerator() const { return this->GlobalGenerator; }

  plMakefile* GetMakefile() const { return this->Makefile; }

  // The generator of the parent directory, null for the top directory.
  plLocalGenerator* GetParent() const { return this->Parent; }
  void SetParent(plLocalGenerator* parent) { this->Parent = parent; }
  // Children are not owned here: the global generator owns every directory generator.
  void AddChild(plLocalGenerator* child) { this->Children.push_back(child); }
  std::vector<plLocalGenerator*>& GetChildren() { return this->Children; }

  // Creates "PlonFiles" below the binary directory and reads the directory's "PlonLists.txt".
  virtual void Configure();
  bool GetConfigured() const { return this->Configured; }

  // Whether behaviour of the given version must be kept for PLON_BACKWARDS_COMPATIBILITY.
  bool NeedBackwardsCompatibility(unsigned int major,
                                  unsigned int minor,
                                  unsigned int patch = 0xFFu);

  // One argument for a command line in a makefile rule: quoted for the shell unless it is
  // exactly a redirection or pipe operator; with makeVars, $(NAME) references stay for make.
  std::string EscapeForShell(const char* str, bool makeVars = false, bool forEcho = false) const;
  // A backslash before every blank, nothing else changed.
  std::string EscapeForShellOldStyle(const char* str) const;
  // A double-quoted argument of the command language.
  std::string EscapeForPlon(const char* str) const;

  virtual bool UpdateDependencies(const char* /*tgtInfo*/, bool /*verbose*/, bool /*color*/)
  {
    return true;
  }
  virtual void ClearDependencies(plMakefile* /*mf*/, bool /*verbose*/) {}

protected:
  plMakefile* Makefile = nullptr;
  plGlobalGenerator* GlobalGenerator = nullptr;
  plLocalGenerator* Parent = nullptr;
  std::vector<plLocalGenerator*> Children;
  bool Configured = false;
  bool BackwardsCompatibilityFinal = false;
  unsigned int BackwardsCompatibility = 0;
};

#endif
