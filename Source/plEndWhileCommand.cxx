#include "plEndWhileCommand.h"

#include <cstring>

plEndWhileCommand::~plEndWhileCommand() = default;

bool plEndWhileCommand::IsA(const char* type)
{
  if (type && std::strcmp(type, "plEndWhileCommand") == 0) {
    return true;
  }
  return this->plCommand::IsA(type);
}

bool plEndWhileCommand::InvokeInitialPass(const std::vector<plListFileArgument>&,
                                          plExecutionStatus&)
{
  this->SetError("An ENDWHILE command was found outside of a proper WHILE ENDWHILE structure. "
                 "Or its arguments did not match the opening WHILE command.");
  return false;
}
