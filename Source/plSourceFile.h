// plSourceFile: one source file known to a directory, with its properties.  Held by its
// directory (plMakefile) and deleted through the virtual destructor; this is the seam the
// interpreter needs until the full source-file model replaces it.
#ifndef plSourceFile_h
#define plSourceFile_h

#include <string>

class plMakefile;

class plSourceFile
{
public:
  plSourceFile() = default;
  plSourceFile(plMakefile* mf, const char* name)
    : Makefile(mf)
    , Name(name ? name : "")
  {
  }
  virtual ~plSourceFile() = default;

  const char* GetName() const { return this->Name.c_str(); }
  plMakefile* GetMakefile() const { return this->Makefile; }

private:
  plMakefile* Makefile = nullptr;
  std::string Name;
};

#endif
