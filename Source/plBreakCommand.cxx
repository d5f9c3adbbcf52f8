/*
 * Raises the break flag in the call's status, ignoring the arguments.
 */
#include "plBreakCommand.h"

bool plBreakCommand::InitialPass(std::vector<std::string> const&, plExecutionStatus& status)
{
  status.SetBreakInvoked(true);
  return true;
}
