/*
 * Ignores its arguments and succeeds, so scripts that call it continue.
 */
#include "plSubdirDependsCommand.h"

bool plSubdirDependsCommand::InitialPass(std::vector<std::string> const&, plExecutionStatus&)
{
  return true;
}
