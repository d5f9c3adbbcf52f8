#include "plEndWhileCommand.h"


bool plEndWhileCommand::InvokeInitialPass(const std::vector<plListFileArgument>&,
                                          plExecutionStatus&)
{
  this->SetError("An ENDWHILE command was found outside of a proper WHILE ENDWHILE structure. "
                 "Or its arguments did not match the opening WHILE command.");
  return false;
}
