#include "plAddDependenciesCommand.h"

#include "plMakefile.h"
#include "plTarget.h"

bool plAddDependenciesCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.size() < 2) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }

  const std::string& target_name = args[0];
  plTarget* target = this->Makefile->FindTargetToUse(target_name);
  if (!target) {
    this->SetError("Adding dependency to non-existent target: " + target_name);
    return false;
  }
  // The names are resolved when the build order is computed, so targets defined later work.
  for (std::vector<std::string>::const_iterator s = args.begin() + 1; s != args.end(); ++s) {
    target->AddUtility(s->c_str());
  }
  return true;
}
