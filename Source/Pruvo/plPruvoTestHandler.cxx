#include "Pruvo/plPruvoTestHandler.h"

#include <cstring>

plPruvoTestHandler::plPruvoTestHandler() = default;

bool plPruvoTestHandler::IsA(const char* type)
{
  return std::strcmp(type, "plPruvoTestHandler") == 0 || std::strcmp(type, "plObject") == 0;
}

int plPruvoTestHandler::ProcessHandler()
{
  return 0;
}
