#include "Pruvo/plPruvoCoverageHandler.h"

#include <cstring>

plPruvoCoverageHandler::plPruvoCoverageHandler() = default;

bool plPruvoCoverageHandler::IsA(const char* type)
{
  return std::strcmp(type, "plPruvoCoverageHandler") == 0 || std::strcmp(type, "plObject") == 0;
}

int plPruvoCoverageHandler::ProcessHandler()
{
  return 0;
}
