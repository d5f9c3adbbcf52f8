#include "Pruvo/plPruvoUpdateHandler.h"

#include <cstring>

plPruvoUpdateHandler::plPruvoUpdateHandler() = default;

bool plPruvoUpdateHandler::IsA(const char* type)
{
  return std::strcmp(type, "plPruvoUpdateHandler") == 0 || std::strcmp(type, "plObject") == 0;
}

int plPruvoUpdateHandler::ProcessHandler()
{
  return 0;
}
