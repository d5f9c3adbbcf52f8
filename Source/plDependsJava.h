// plDependsJava: the dependency scanner of Java sources.  The Java compiler finds what a class
// needs by itself, so nothing is recorded and nothing is ever out of date.  Made by the
// directory generator for the Java sources of one target.
#ifndef plDependsJava_h
#define plDependsJava_h

#include "plDepends.h"

class plDependsJava : public plDepends
{
public:
  using plDepends::plDepends;

protected:
  bool WriteDependencies(const char* src,
                         const char* obj,
                         std::ostream& makeDepends,
                         std::ostream& internalDepends) override;
  bool CheckDependencies(std::istream& internalDepends, DependencyMap& validDeps) override;
};

#endif
