#include "plEndFunctionCommand.h"

#include <cstring>

plEndFunctionCommand::~plEndFunctionCommand() = default;

bool plEndFunctionCommand::IsA(const char* type)
{
  if (type && std::strcmp(type, "plEndFunctionCommand") == 0) {
    return true;
  }
  return this->plCommand::IsA(type);
}

bool plEndFunctionCommand::InvokeInitialPass(const std::vector<plListFileArgument>&,
                                             plExecutionStatus&)
{
  this->SetError("An ENDFUNCTION command was found outside of a proper FUNCTION "
                 "ENDFUNCTION structure. Or its arguments did not match the opening "
                 "FUNCTION command.");
  return false;
}
