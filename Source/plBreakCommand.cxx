#include "plBreakCommand.h"

#include <cstring>

plBreakCommand::~plBreakCommand() = default;

bool plBreakCommand::IsA(const char* type)
{
  if (type && std::strcmp(type, "plBreakCommand") == 0) {
    return true;
  }
  return this->plCommand::IsA(type);
}

bool plBreakCommand::InitialPass(std::vector<std::string> const&, plExecutionStatus& status)
{
  status.SetBreakInvoked(true);
  return true;
}
