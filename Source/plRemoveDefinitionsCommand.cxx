/*
 * Passes each argument in turn to the directory's RemoveDefineFlag; a call without arguments
 * succeeds and changes nothing.
 */
#include "plRemoveDefinitionsCommand.h"

#include "plMakefile.h"

bool plRemoveDefinitionsCommand::InitialPass(std::vector<std::string> const& args,
                                             plExecutionStatus&)
{
  for (const std::string& flag : args) {
    this->Makefile->RemoveDefineFlag(flag.c_str());
  }
  return true;
}
