// plInstallGenerator: one install rule of a directory, written into its install script.  Held by
// its directory (plMakefile) and deleted through the virtual destructor; this is the seam the
// interpreter needs until the full model.
#ifndef plInstallGenerator_h
#define plInstallGenerator_h

class plInstallGenerator
{
public:
  plInstallGenerator() = default;
  virtual ~plInstallGenerator() = default;
};

#endif
