#include "plDependsObjectsOnly.h"

#include <ostream>

bool plDependsObjectsOnly::WriteDependencies(const char* src,
                                             const char* obj,
                                             std::ostream& makeDepends,
                                             std::ostream& internalDepends)
{
  if (!src || !*src || !obj || !*obj) {
    return false;
  }
  makeDepends << "\n";
  internalDepends << obj << "\n";
  return true;
}
