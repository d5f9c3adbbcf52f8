#include "Pruvo/plPruvoConfigureHandler.h"

#include <cstring>

plPruvoConfigureHandler::plPruvoConfigureHandler() = default;

bool plPruvoConfigureHandler::IsA(const char* type)
{
  return std::strcmp(type, "plPruvoConfigureHandler") == 0 || std::strcmp(type, "plObject") == 0;
}

int plPruvoConfigureHandler::ProcessHandler()
{
  return 0;
}
