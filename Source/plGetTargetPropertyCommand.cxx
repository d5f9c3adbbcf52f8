/*
 * Looks the target up from the calling directory and stores the property in the variable named
 * first; a missing target and an unset property give the same result, X-NOTFOUND for a variable X.
 */
#include "plGetTargetPropertyCommand.h"

#include "plMakefile.h"
#include "plTarget.h"

bool plGetTargetPropertyCommand::InitialPass(std::vector<std::string> const& args,
                                             plExecutionStatus&)
{
  if (args.size() != 3) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  const std::string& variable = args[0];
  std::string output = variable + "-NOTFOUND";
  if (plTarget* target = this->Makefile->FindTargetToUse(args[1])) {
    if (const char* value = target->GetProperty(args[2].c_str())) {
      output = value;
    }
  }
  this->Makefile->AddDefinition(variable, output.c_str());
  return true;
}
