/*
 * Answers type queries by name, passing null and other names to plCommand.
 */
#include "Pruvo/plPruvoCommand.h"

#include <cstring>

bool plPruvoCommand::IsA(const char* type)
{
  if (type && std::strcmp(type, "plPruvoCommand") == 0) {
    return true;
  }
  return this->plCommand::IsA(type);
}
