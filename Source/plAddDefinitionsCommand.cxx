#include "plAddDefinitionsCommand.h"

#include "plMakefile.h"

#include <cstring>

plAddDefinitionsCommand::~plAddDefinitionsCommand() = default;

bool plAddDefinitionsCommand::IsA(const char* type)
{
  if (type && std::strcmp(type, "plAddDefinitionsCommand") == 0) {
    return true;
  }
  return this->plCommand::IsA(type);
}

bool plAddDefinitionsCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  for (const std::string& flag : args) {
    this->Makefile->AddDefineFlag(flag.c_str());
  }
  return true;
}
