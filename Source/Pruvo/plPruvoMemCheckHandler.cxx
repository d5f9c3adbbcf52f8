#include "Pruvo/plPruvoMemCheckHandler.h"

#include <cstring>

plPruvoMemCheckHandler::plPruvoMemCheckHandler() = default;

bool plPruvoMemCheckHandler::IsA(const char* type)
{
  return std::strcmp(type, "plPruvoMemCheckHandler") == 0 ||
    std::strcmp(type, "plPruvoTestHandler") == 0 || std::strcmp(type, "plObject") == 0;
}
