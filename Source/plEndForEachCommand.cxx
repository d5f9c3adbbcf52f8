#include "plEndForEachCommand.h"

#include <cstring>

plEndForEachCommand::~plEndForEachCommand() = default;

bool plEndForEachCommand::IsA(const char* type)
{
  if (type && std::strcmp(type, "plEndForEachCommand") == 0) {
    return true;
  }
  return this->plCommand::IsA(type);
}

bool plEndForEachCommand::InvokeInitialPass(const std::vector<plListFileArgument>&,
                                            plExecutionStatus&)
{
  this->SetError("An ENDFOREACH command was found outside of a proper FOREACH ENDFOREACH "
                 "structure. Or its arguments did not match the opening FOREACH command.");
  return false;
}
