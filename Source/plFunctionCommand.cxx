#include "plFunctionCommand.h"

#include "plMakefile.h"

#include <memory>

namespace {
// The variables every call binds, named once rather than on each call.
const std::string ArgcName = "ARGC";
const std::string ArgvName = "ARGV";
const std::string ArgnName = "ARGN";

// The name ARGV<t>: made once for the first ten, which most calls do not pass; `buffer`
// holds any other.
const std::string& ArgumentName(std::size_t t, std::string& buffer)
{
  static const std::string first[] = { "ARGV0", "ARGV1", "ARGV2", "ARGV3", "ARGV4",
                                       "ARGV5", "ARGV6", "ARGV7", "ARGV8", "ARGV9" };
  if (t < sizeof(first) / sizeof(first[0])) {
    return first[t];
  }
  buffer = ArgvName + std::to_string(t);
  return buffer;
}
}

plCommand* plFunctionHelperCommand::Clone()
{
  return new plFunctionHelperCommand(this->Def);
}

bool plFunctionHelperCommand::InvokeInitialPass(const std::vector<plListFileArgument>& args,
                                                plExecutionStatus& inStatus)
{
  std::vector<std::string> expandedArgs;
  if (!this->ExpandCallArguments(
        args, expandedArgs, "Function invoked with incorrect arguments for function named: ")) {
    return false;
  }
  const std::size_t parameterCount = this->GetParameterCount();

  plMakefile::LexicalPushPop lexScope(this->Makefile);
  plMakefile::ScopePushPop varScope(this->Makefile);
  plMakefile::PolicyPushPop polScope(
    this->Makefile,
    true,
    std::shared_ptr<const plMakefile::PolicyMap>(this->Def, &this->Def->RecordedPolicies));

  std::string count = std::to_string(expandedArgs.size());
  this->Makefile->AddDefinition(ArgcName, count.c_str());
  this->Makefile->MarkVariableAsUsed(ArgcName);
  std::string buffer;
  for (std::size_t t = 0; t < expandedArgs.size(); ++t) {
    const std::string& name = ArgumentName(t, buffer);
    this->Makefile->AddDefinition(name, expandedArgs[t].c_str());
    this->Makefile->MarkVariableAsUsed(name);
  }
  for (std::size_t j = 1; j <= parameterCount; ++j) {
    this->Makefile->AddDefinition(this->Def->NameAndParameters[j], expandedArgs[j - 1].c_str());
  }
  std::string argvDef = JoinArguments(expandedArgs.begin(), expandedArgs.end());
  std::string argnDef = JoinArguments(expandedArgs.begin() + parameterCount, expandedArgs.end());
  this->Makefile->AddDefinition(ArgvName, argvDef.c_str());
  this->Makefile->MarkVariableAsUsed(ArgvName);
  this->Makefile->AddDefinition(ArgnName, argnDef.c_str());
  this->Makefile->MarkVariableAsUsed(ArgnName);

  plMakefile::ReplayScope replay(
    this->Makefile, std::shared_ptr<const plRecordedBody::Calls>(this->Def, &this->Def->Body));
  for (plListFileFunction const& call : this->Def->Body) {
    plExecutionStatus status;
    if (!this->RunBodyCall(call, status, lexScope, polScope, inStatus)) {
      return false;
    }
    if (status.GetReturnInvoked()) {
      return true;
    }
  }
  return true;
}

bool plFunctionFunctionBlocker::IsFunctionBlocked(const plListFileFunction& lff,
                                                  plMakefile& mf,
                                                  plExecutionStatus&)
{
  if (this->Record(lff, mf, "function", "endfunction")) {
    return true;
  }
  plFunctionHelperCommand* f = new plFunctionHelperCommand;
  f->Def->NameAndParameters = this->NameAndParameters;
  f->Def->Body = this->Body.Copy();
  // The command outlives the parsed file; its arguments name their own call's file.
  for (plListFileFunction& call : f->Def->Body) {
    const char* file = plListFile::InternPath(call.FilePath);
    for (plListFileArgument& a : call.Arguments) {
      a.FilePath = file;
    }
  }
  f->Register(mf);
  // Only a recorder handed back is ours to delete; otherwise the directory keeps it.
  std::unique_ptr<plFunctionBlocker> self(mf.RemoveFunctionBlocker(this, lff));
  return true;
}

bool plFunctionFunctionBlocker::ShouldRemove(const plListFileFunction& lff, plMakefile& mf)
{
  return ClosesWithName(lff, mf, "endfunction", this->NameAndParameters[0]);
}

bool plFunctionCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  if (args.empty()) {
    this->SetError("called with incorrect number of arguments");
    return false;
  }
  plFunctionFunctionBlocker* f = new plFunctionFunctionBlocker;
  f->NameAndParameters = args;
  this->Makefile->AddFunctionBlocker(f);
  return true;
}
