#include "plElseIfCommand.h"

#include <cstring>

plElseIfCommand::~plElseIfCommand() = default;

bool plElseIfCommand::IsA(const char* type)
{
  if (type && std::strcmp(type, "plElseIfCommand") == 0) {
    return true;
  }
  return this->plCommand::IsA(type);
}

bool plElseIfCommand::InitialPass(std::vector<std::string> const&, plExecutionStatus&)
{
  this->SetError("An ELSEIF command was found outside of a proper IF ENDIF structure.");
  return false;
}
