#include "plEndMacroCommand.h"


bool plEndMacroCommand::InvokeInitialPass(const std::vector<plListFileArgument>&,
                                          plExecutionStatus&)
{
  this->SetError("An ENDMACRO command was found outside of a proper MACRO ENDMACRO "
                 "structure. Or its arguments did not match the opening MACRO command.");
  return false;
}
