// plTestGenerator: one test rule of a directory, written into its test manifest.  Held by its
// directory (plMakefile) and deleted through the virtual destructor; this is the seam the
// interpreter needs until the full model.
#ifndef plTestGenerator_h
#define plTestGenerator_h

class plTestGenerator
{
public:
  plTestGenerator() = default;
  virtual ~plTestGenerator() = default;
};

#endif
