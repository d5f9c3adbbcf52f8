// plLBDepend: the include walker of `output_required_files`; it reads only lines that begin
// with "#include" and adds, for each included header, its implementation file of the same stem.
// Usually a local object of the command that asks for the list.
#ifndef plLBDepend_h
#define plLBDepend_h

#include "plMakeDepend.h"

class plLBDepend : public plMakeDepend
{
protected:
  void DependWalk(plDependInformation* info) override;

private:
  // The first of "<stem>.cxx", ".cpp", ".c", ".txx" that exists, or empty.
  std::string FindCompanion(const std::string& name) const;
};

#endif
