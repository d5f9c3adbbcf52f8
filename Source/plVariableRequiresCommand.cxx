/*
 * Checks that a list of variables is on whenever a test variable is on, and records the outcome in
 * a result variable. One pass over the requirements collects the names that fail, and both the
 * result and the error message are derived from that pass. Unmet requirements are reported through
 * plSystemTools::Error, while the command itself still returns true.
 */
#include "plVariableRequiresCommand.h"

#include "plCacheManager.h"
#include "plMakefile.h"
#include "plSystemTools.h"

bool plVariableRequiresCommand::InitialPass(std::vector<std::string> const& args,
                                            plExecutionStatus&)
{
  if (args.size() < 3) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  const std::string& testVariable = args[0];
  // An option that is off needs nothing, so the result variable stays as it was, even if
  // undefined.
  if (!this->Makefile->IsOn(testVariable)) {
    return true;
  }
  const std::string& resultVariable = args[1];
  bool requirementsMet = true;
  bool hasAdvanced = false;
  std::string notSet;
  plCacheManager* cache = this->Makefile->GetCacheManager();
  for (std::size_t i = 2; i < args.size(); ++i) {
    if (this->Makefile->IsOn(args[i])) {
      continue;
    }
    notSet += args[i];
    notSet += "\n";
    requirementsMet = false;
    // The cache is consulted only for the hint about advanced mode; a variable without a cache
    // entry still counts as unmet.
    plCacheManager::CacheIterator it = cache->GetCacheIterator(args[i].c_str());
    if (!it.IsAtEnd() && it.GetPropertyAsBool("ADVANCED")) {
      hasAdvanced = true;
    }
  }
  const char* result = this->Makefile->GetDefinition(resultVariable);
  // A defined result variable is only ever switched off, never on.
  if (!result) {
    this->Makefile->AddDefinition(resultVariable, requirementsMet);
  } else if (!requirementsMet && plSystemTools::IsOn(result)) {
    this->Makefile->AddDefinition(resultVariable, false);
  }
  if (!requirementsMet) {
    std::string message = "Variable assertion failed:\n";
    message += testVariable + " Requires that the following unset variables are set:\n";
    message += notSet;
    message += "\nPlease set them, or set ";
    message += testVariable + " to false, and re-configure.\n";
    if (hasAdvanced) {
      message += "One or more of the required variables is advanced.  To set the variable, "
                 "you must turn on advanced mode in plon.";
    }
    plSystemTools::Error(message.c_str());
  }
  return true;
}
