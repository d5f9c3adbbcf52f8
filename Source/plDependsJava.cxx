#include "plDependsJava.h"

#include "plSystemTools.h"

bool plDependsJava::WriteDependencies(const char* src, const char*, std::ostream&, std::ostream&)
{
  if (!src || !*src) {
    plSystemTools::Error("Cannot scan dependencies without an source file.");
    return false;
  }
  return true;
}

bool plDependsJava::CheckDependencies(std::istream&, DependencyMap&)
{
  return true;
}
