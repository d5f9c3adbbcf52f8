#include "plReturnCommand.h"

#include <cstring>

plReturnCommand::~plReturnCommand() = default;

bool plReturnCommand::IsA(const char* type)
{
  if (type && std::strcmp(type, "plReturnCommand") == 0) {
    return true;
  }
  return this->plCommand::IsA(type);
}

bool plReturnCommand::InitialPass(std::vector<std::string> const&, plExecutionStatus& status)
{
  status.SetReturnInvoked(true);
  return true;
}
