#include "plEndForEachCommand.h"


bool plEndForEachCommand::InvokeInitialPass(const std::vector<plListFileArgument>&,
                                            plExecutionStatus&)
{
  this->SetError("An ENDFOREACH command was found outside of a proper FOREACH ENDFOREACH "
                 "structure. Or its arguments did not match the opening FOREACH command.");
  return false;
}
