/*
 * Implements the steps that function and macro commands share: registering a definition, expanding
 * and counting the arguments of a call, joining arguments and running one call of the body. Def
 * must hold at least the name, element 0 of NameAndParameters, before Register or a documentation
 * getter is called.
 */
#include "plRecordedCommand.h"

#include "plon.h"

plRecordedCommand::~plRecordedCommand() = default;

const char* plRecordedCommand::GetTerseDocumentation()
{
  // The text is kept in a member so that the returned pointer outlives this call; the next call
  // rebuilds it.
  this->Documentation = this->NamedText + this->Def->NameAndParameters[0];
  return this->Documentation.c_str();
}

void plRecordedCommand::Register(plMakefile& mf)
{
  mf.RecordPolicies(this->Def->RecordedPolicies);
  const std::string& name = this->Def->NameAndParameters[0];
  if (plon* pl = mf.GetPlonInstance()) {
    // The rename has to come before AddCommand, while the name still stands for the earlier
    // command; an existing foo becomes _foo.
    pl->RenameCommand(name.c_str(), ("_" + name).c_str());
  }
  mf.AddCommand(this);
}

std::string plRecordedCommand::JoinArguments(std::vector<std::string>::const_iterator first,
                                             std::vector<std::string>::const_iterator last)
{
  std::string joined;
  for (; first != last; ++first) {
    // The elements "", "a", "", "b" give "a;;b": the first vanishes, the inner empty one keeps its
    // place.
    if (!joined.empty()) {
      joined += ";";
    }
    joined += *first;
  }
  return joined;
}

bool plRecordedCommand::ExpandCallArguments(const std::vector<plListFileArgument>& args,
                                            std::vector<std::string>& expandedArgs,
                                            const char* tooFewError)
{
  this->Makefile->ExpandArguments(args, expandedArgs);
  // Counted after expansion, which can change the number of arguments. Surplus arguments are
  // accepted.
  if (expandedArgs.size() < this->GetParameterCount()) {
    this->SetError(tooFewError + this->Def->NameAndParameters[0]);
    return false;
  }
  return true;
}

bool plRecordedCommand::RunBodyCall(const plListFileFunction& call,
                                    plExecutionStatus& status,
                                    plMakefile::LexicalPushPop& lexScope,
                                    plMakefile::PolicyPushPop& polScope,
                                    plExecutionStatus& inStatus)
{
  if (!this->Makefile->ExecuteCommand(call, status) || status.GetNestedError()) {
    lexScope.Quiet();
    polScope.Quiet();
    inStatus.SetNestedError(true);
    return false;
  }
  return true;
}
