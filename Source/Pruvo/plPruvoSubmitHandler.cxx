#include "Pruvo/plPruvoSubmitHandler.h"

#include <cstring>

plPruvoSubmitHandler::plPruvoSubmitHandler() = default;

bool plPruvoSubmitHandler::IsA(const char* type)
{
  return std::strcmp(type, "plPruvoSubmitHandler") == 0 || std::strcmp(type, "plObject") == 0;
}

int plPruvoSubmitHandler::ProcessHandler()
{
  return 0;
}
