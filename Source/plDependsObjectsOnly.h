// plDependsObjectsOnly: the scanner the dependency driver uses for the compiled languages
// while no include scanner exists for them.  It records every object of a language without
// dependees, which keeps the scan's bookkeeping (and the depend step of the rules) working.
// Made by the directory generator for one language of one target.
#ifndef plDependsObjectsOnly_h
#define plDependsObjectsOnly_h

#include "plDepends.h"

class plDependsObjectsOnly : public plDepends
{
public:
  using plDepends::plDepends;

protected:
  bool WriteDependencies(const char* src,
                         const char* obj,
                         std::ostream& makeDepends,
                         std::ostream& internalDepends) override;
};

#endif
