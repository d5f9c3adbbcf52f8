#include "plEndIfCommand.h"

#include "plMakefile.h"

#include <cstdlib>

bool plEndIfCommand::InitialPass(std::vector<std::string> const&, plExecutionStatus&)
{
  // Scripts written for the oldest releases may close blocks that were never opened.
  const char* versionValue = this->Makefile->GetDefinition("PLON_MINIMUM_REQUIRED_VERSION");
  if (!versionValue || std::atof(versionValue) <= 1.4) {
    return true;
  }
  this->SetError("An ENDIF command was found outside of a proper IF ENDIF structure. "
                 "Or its arguments did not match the opening IF command.");
  return false;
}
