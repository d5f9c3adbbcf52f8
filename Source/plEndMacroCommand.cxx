#include "plEndMacroCommand.h"

#include <cstring>

plEndMacroCommand::~plEndMacroCommand() = default;

bool plEndMacroCommand::IsA(const char* type)
{
  if (type && std::strcmp(type, "plEndMacroCommand") == 0) {
    return true;
  }
  return this->plCommand::IsA(type);
}

bool plEndMacroCommand::InvokeInitialPass(const std::vector<plListFileArgument>&,
                                          plExecutionStatus&)
{
  this->SetError("An ENDMACRO command was found outside of a proper MACRO ENDMACRO "
                 "structure. Or its arguments did not match the opening MACRO command.");
  return false;
}
