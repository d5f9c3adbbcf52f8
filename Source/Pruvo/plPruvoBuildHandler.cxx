#include "Pruvo/plPruvoBuildHandler.h"

#include <cstring>

plPruvoBuildHandler::plPruvoBuildHandler() = default;

bool plPruvoBuildHandler::IsA(const char* type)
{
  return std::strcmp(type, "plPruvoBuildHandler") == 0 || std::strcmp(type, "plObject") == 0;
}

int plPruvoBuildHandler::ProcessHandler()
{
  return 0;
}
