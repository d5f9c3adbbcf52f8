#include "plElseCommand.h"

#include <cstring>

plElseCommand::~plElseCommand() = default;

bool plElseCommand::IsA(const char* type)
{
  if (type && std::strcmp(type, "plElseCommand") == 0) {
    return true;
  }
  return this->plCommand::IsA(type);
}

bool plElseCommand::InitialPass(std::vector<std::string> const&, plExecutionStatus&)
{
  this->SetError("An ELSE command was found outside of a proper IF ENDIF structure. "
                 "Or its arguments did not match the opening IF command.");
  return false;
}
