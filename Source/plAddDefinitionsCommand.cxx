/*
 * Passes the arguments one by one, in order, to the calling directory's makefile; an empty call
 * succeeds.
 */
#include "plAddDefinitionsCommand.h"

#include "plMakefile.h"

bool plAddDefinitionsCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  for (const std::string& flag : args) {
    this->Makefile->AddDefineFlag(flag.c_str());
  }
  return true;
}
