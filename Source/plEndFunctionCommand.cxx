#include "plEndFunctionCommand.h"


bool plEndFunctionCommand::InvokeInitialPass(const std::vector<plListFileArgument>&,
                                             plExecutionStatus&)
{
  this->SetError("An ENDFUNCTION command was found outside of a proper FUNCTION "
                 "ENDFUNCTION structure. Or its arguments did not match the opening "
                 "FUNCTION command.");
  return false;
}
