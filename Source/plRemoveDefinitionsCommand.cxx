#include "plRemoveDefinitionsCommand.h"

#include "plMakefile.h"

#include <cstring>

plRemoveDefinitionsCommand::~plRemoveDefinitionsCommand() = default;

bool plRemoveDefinitionsCommand::IsA(const char* type)
{
  if (type && std::strcmp(type, "plRemoveDefinitionsCommand") == 0) {
    return true;
  }
  return this->plCommand::IsA(type);
}

bool plRemoveDefinitionsCommand::InitialPass(std::vector<std::string> const& args,
                                             plExecutionStatus&)
{
  for (const std::string& flag : args) {
    this->Makefile->RemoveDefineFlag(flag.c_str());
  }
  return true;
}
