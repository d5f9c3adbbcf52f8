/*
 * Picks the removal from the form of the arguments: an environment variable, a definition in the
 * makefile, or a cache entry.
 */
#include "plUnsetCommand.h"

#include "plMakefile.h"
#include "plSystemTools.h"

bool plUnsetCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty() || args.size() > 2) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  const std::string& variable = args[0];

  // For ENV{PATH}, nine characters long, substr(4, 4) leaves PATH; an empty ENV{} has only five
  // and is handled as a plain variable name.
  if (variable.compare(0, 4, "ENV{") == 0 && variable.size() > 5) {
    std::string envVarName = variable.substr(4, variable.size() - 5);
    plSystemTools::UnsetEnv(envVarName.c_str());
    return true;
  }
  if (args.size() == 1) {
    this->Makefile->RemoveDefinition(variable);
    return true;
  }
  if (args[1] == "CACHE") {
    this->Makefile->RemoveCacheDefinition(variable);
    return true;
  }
  this->SetError("called with an invalid second argument");
  return false;
}
