#include "plEnableTestingCommand.h"

#include "plMakefile.h"

// Arguments are accepted and ignored.
bool plEnableTestingCommand::InitialPass(std::vector<std::string> const&, plExecutionStatus&)
{
  this->Makefile->AddDefinition("PLON_TESTING_ENABLED", "1");
  return true;
}
