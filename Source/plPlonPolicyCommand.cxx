/*
 * Carries out plon_policy by choosing a mode from the first argument, which must match in exact
 * case. PUSH, POP and VERSION act directly on the directory (plMakefile), which holds the
 * settings; SET and GET first translate the script's words into policy values. Wrong usage goes
 * through SetError with a false result, whereas some problems with the policies themselves are
 * issued as fatal messages.
 */
#include "plPlonPolicyCommand.h"

#include "plMakefile.h"
#include "plPolicies.h"

#include <memory>

bool plPlonPolicyCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("requires at least one argument.");
    return false;
  }
  if (args[0] == "SET") {
    return this->HandleSetMode(args);
  }
  if (args[0] == "GET") {
    return this->HandleGetMode(args);
  }
  if (args[0] == "PUSH") {
    if (args.size() > 1) {
      this->SetError("PUSH may not be given additional arguments.");
      return false;
    }
    this->Makefile->PushPolicy();
    return true;
  }
  if (args[0] == "POP") {
    if (args.size() > 1) {
      this->SetError("POP may not be given additional arguments.");
      return false;
    }
    // A POP without its PUSH is reported by the directory itself.
    this->Makefile->PopPolicy();
    return true;
  }
  if (args[0] == "VERSION") {
    return this->HandleVersionMode(args);
  }
  this->SetError("given unknown first argument \"" + args[0] + "\"");
  return false;
}

bool plPlonPolicyCommand::HandleSetMode(std::vector<std::string> const& args)
{
  // The count includes the mode word: SET, the policy and the status make three.
  if (args.size() != 3) {
    this->SetError("SET must be given exactly 2 additional arguments.");
    return false;
  }
  plPolicies::PolicyStatus status;
  if (args[2] == "OLD") {
    status = plPolicies::OLD;
  } else if (args[2] == "NEW") {
    status = plPolicies::NEW;
  } else {
    this->SetError("SET given unrecognized policy status \"" + args[2] + "\"");
    return false;
  }
  // The policy name goes on as text; unlike GET, this mode does not look it up itself.
  if (!this->Makefile->SetPolicy(args[1].c_str(), status)) {
    // The directory has issued the reason as a fatal error already.
    this->SetError("SET failed to set policy.");
    return false;
  }
  return true;
}

bool plPlonPolicyCommand::HandleGetMode(std::vector<std::string> const& args)
{
  if (args.size() != 3) {
    this->SetError("GET must be given exactly 2 additional arguments.");
    return false;
  }
  const std::string& id = args[1];
  const std::string& var = args[2];
  plPolicies::PolicyID pid;
  plPolicies* policies = this->Makefile->GetPolicies();
  std::unique_ptr<plPolicies> fallback;
  if (!policies) {
    // A directory without a driver: the texts come from a table of its own.
    fallback.reset(new plPolicies);
    // The table belongs to fallback, so policies may be used only until this method returns.
    policies = fallback.get();
  }
  if (!policies->GetPolicyID(id.c_str(), pid)) {
    this->SetError("GET given policy \"" + id +
                   "\" which is not known to this "
                   "version of Plon.");
    return false;
  }
  // The status comes from the directory, not from the table, so that the project's own settings
  // count.
  switch (this->Makefile->GetPolicyStatus(pid)) {
    case plPolicies::OLD:
      this->Makefile->AddDefinition(var, "OLD");
      break;
    case plPolicies::WARN:
      // An unset policy gives an empty text, so a script can tell it from an explicit OLD.
      this->Makefile->AddDefinition(var, "");
      break;
    case plPolicies::NEW:
      this->Makefile->AddDefinition(var, "NEW");
      break;
    // The variable is left untouched here. The method still returns true, because the fatal
    // message already reports the problem and SetError would add a second one.
    case plPolicies::REQUIRED_IF_USED:
    case plPolicies::REQUIRED_ALWAYS: {
      std::string e = policies->GetRequiredPolicyError(pid);
      e += "\nThe call to plon_policy(GET " + id + " ...) at which this " +
        "error appears requests the policy, and this version of Plon " +
        "requires that the policy be set to NEW before it is checked.";
      this->Makefile->IssueMessage(plon::FATAL_ERROR, e);
      break;
    }
  }
  return true;
}

bool plPlonPolicyCommand::HandleVersionMode(std::vector<std::string> const& args)
{
  if (args.size() <= 1) {
    this->SetError("VERSION not given an argument");
    return false;
  }
  if (args.size() >= 3) {
    this->SetError("VERSION given too many arguments");
    return false;
  }
  // A bad version is reported as a fatal error by the policy table.
  this->Makefile->SetPolicyVersion(args[1].c_str());
  return true;
}
