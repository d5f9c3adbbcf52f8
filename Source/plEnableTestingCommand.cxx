#include "plEnableTestingCommand.h"

#include "plMakefile.h"

#include <cstring>

plEnableTestingCommand::~plEnableTestingCommand() = default;

bool plEnableTestingCommand::IsA(const char* type)
{
  if (type && std::strcmp(type, "plEnableTestingCommand") == 0) {
    return true;
  }
  return this->plCommand::IsA(type);
}

// Arguments are accepted and ignored.
bool plEnableTestingCommand::InitialPass(std::vector<std::string> const&, plExecutionStatus&)
{
  this->Makefile->AddDefinition("PLON_TESTING_ENABLED", "1");
  return true;
}
