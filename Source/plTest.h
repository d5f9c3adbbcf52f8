// plTest: one test declared by a directory.  Held by its directory (plMakefile) and deleted
// through the virtual destructor; this is the seam the interpreter needs until the full test
// model replaces it.
#ifndef plTest_h
#define plTest_h

#include <string>

class plMakefile;

class plTest
{
public:
  plTest() = default;
  explicit plTest(plMakefile* mf)
    : Makefile(mf)
  {
  }
  virtual ~plTest() = default;

  void SetName(const char* name) { this->Name = name ? name : ""; }
  const char* GetName() const { return this->Name.c_str(); }
  plMakefile* GetMakefile() const { return this->Makefile; }

private:
  plMakefile* Makefile = nullptr;
  std::string Name;
};

#endif
