/*
 * Ignores its arguments, marks the call's status as returned and succeeds.
 */
#include "plReturnCommand.h"

bool plReturnCommand::InitialPass(std::vector<std::string> const&, plExecutionStatus& status)
{
  status.SetReturnInvoked(true);
  return true;
}
