#include "plSubdirDependsCommand.h"

#include <cstring>

bool plSubdirDependsCommand::IsA(const char* type)
{
  if (type && std::strcmp(type, "plSubdirDependsCommand") == 0) {
    return true;
  }
  return this->plCommand::IsA(type);
}

bool plSubdirDependsCommand::InitialPass(std::vector<std::string> const&, plExecutionStatus&)
{
  return true;
}
