/*
 * Records the calls between a macro's opening and closing commands and replays them whenever the
 * macro is invoked. InitialPass installs a function blocker that collects the calls; at the
 * matching end it registers a helper command holding the body and the parameter names. An
 * invocation checks its arguments, substitutes them into the body and runs the resulting calls in
 * order, stopping at a failure, a return or a break.
 */
#include "plMacroCommand.h"

#include "plMakefile.h"

#include <memory>

plCommand* plMacroHelperCommand::Clone()
{
  // The clone shares the definition and the substitution instead of copying the body.
  return new plMacroHelperCommand(this->Def, this->Substitution);
}

bool plMacroHelperCommand::InvokeInitialPass(const std::vector<plListFileArgument>& args,
                                             plExecutionStatus& inStatus)
{
  std::vector<std::string> expandedArgs;
  if (!this->ExpandCallArguments(
        args, expandedArgs, "Macro invoked with incorrect arguments for macro named: ")) {
    return false;
  }

  plMakefile::LexicalPushPop lexScope(this->Makefile);
  plMakefile::PolicyPushPop polScope(
    this->Makefile,
    true,
    std::shared_ptr<const plMakefile::PolicyMap>(this->Def, &this->Def->RecordedPolicies));

  std::shared_ptr<const plRecordedBody::Calls> calls = this->Substitution->Substitute(expandedArgs);
  // The blocks in the body share its calls instead of copying them.
  plMakefile::ReplayScope replay(this->Makefile, calls);
  for (plListFileFunction const& call : *calls) {
    plExecutionStatus status;
    if (!this->RunBodyCall(call, status, lexScope, polScope, inStatus)) {
      return false;
    }
    // A return or break in the body is handed on to inStatus, so it takes effect in the calling
    // code; the macro itself counts as successful.
    if (plRecordingFunctionBlocker::PassOnReturnOrBreak(status, inStatus)) {
      return true;
    }
  }
  return true;
}

bool plMacroFunctionBlocker::IsFunctionBlocked(const plListFileFunction& lff,
                                               plMakefile& mf,
                                               plExecutionStatus&)
{
  if (this->Record(lff, mf, "macro", "endmacro")) {
    return true;
  }
  const std::string& name = this->NameAndParameters[0];
  // The list starts with the name itself, so macro "m" with parameters a and b gets "m( m a b )".
  std::string signature = name + "(";
  for (std::string const& p : this->NameAndParameters) {
    signature += " " + p;
  }
  signature += " )";
  mf.AddMacro(name.c_str(), signature.c_str());

  plMacroHelperCommand* f = new plMacroHelperCommand;
  f->Def->NameAndParameters = this->NameAndParameters;
  f->Def->Body = this->Body.Copy();
  // The second pointer refers to the body but shares ownership of the whole definition, which thus
  // lives as long as the substitution.
  f->Substitution = std::make_shared<plMacroSubstitution>(
    std::vector<std::string>(this->NameAndParameters.begin() + 1, this->NameAndParameters.end()),
    std::shared_ptr<const plRecordedBody::Calls>(f->Def, &f->Def->Body));
  f->Register(mf);
  // Only a recorder handed back is ours to delete; otherwise the directory keeps it.
  std::unique_ptr<plFunctionBlocker> self(mf.RemoveFunctionBlocker(this, lff));
  return true;
}

bool plMacroFunctionBlocker::ShouldRemove(const plListFileFunction& lff, plMakefile& mf)
{
  return ClosesWithName(lff, mf, "endmacro", this->NameAndParameters[0]);
}

bool plMacroCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  plMacroFunctionBlocker* f = new plMacroFunctionBlocker;
  f->NameAndParameters = args;
  this->Makefile->AddFunctionBlocker(f);
  return true;
}
