#include "plFunctionCommand.h"

#include "hosys/SystemTools.h"
#include "plMakefile.h"
#include "plon.h"

#include <cstring>
#include <memory>

bool plFunctionFunctionBlocker::IsNamed(const plListFileFunction& lff, const char* name)
{
  return plsys::SystemTools::Strucmp(lff.Name.c_str(), name) == 0;
}

std::string plFunctionHelperCommand::JoinArguments(std::vector<std::string>::const_iterator first,
                                                   std::vector<std::string>::const_iterator last)
{
  std::string joined;
  for (; first != last; ++first) {
    if (!joined.empty()) {
      joined += ";";
    }
    joined += *first;
  }
  return joined;
}

plFunctionHelperCommand::~plFunctionHelperCommand() = default;

bool plFunctionHelperCommand::IsA(const char* type)
{
  if (type && std::strcmp(type, "plFunctionHelperCommand") == 0) {
    return true;
  }
  return this->plCommand::IsA(type);
}

plCommand* plFunctionHelperCommand::Clone()
{
  plFunctionHelperCommand* copy = new plFunctionHelperCommand;
  copy->NameAndParameters = this->NameAndParameters;
  copy->Body = this->Body;
  copy->RecordedPolicies = this->RecordedPolicies;
  return copy;
}

const char* plFunctionHelperCommand::GetTerseDocumentation()
{
  this->Documentation = "Function named: " + this->NameAndParameters[0];
  return this->Documentation.c_str();
}

bool plFunctionHelperCommand::InvokeInitialPass(const std::vector<plListFileArgument>& args,
                                                plExecutionStatus& inStatus)
{
  std::vector<std::string> expandedArgs;
  this->Makefile->ExpandArguments(args, expandedArgs);

  const std::size_t parameterCount = this->NameAndParameters.size() - 1;
  if (expandedArgs.size() < parameterCount) {
    this->SetError("Function invoked with incorrect arguments for function named: " +
                   this->NameAndParameters[0]);
    return false;
  }

  plMakefile::LexicalPushPop lexScope(this->Makefile);
  plMakefile::ScopePushPop varScope(this->Makefile);
  plMakefile::PolicyPushPop polScope(this->Makefile, true, this->RecordedPolicies);

  std::string count = std::to_string(expandedArgs.size());
  this->Makefile->AddDefinition("ARGC", count.c_str());
  this->Makefile->MarkVariableAsUsed("ARGC");
  for (std::size_t t = 0; t < expandedArgs.size(); ++t) {
    std::string name = "ARGV" + std::to_string(t);
    this->Makefile->AddDefinition(name, expandedArgs[t].c_str());
    this->Makefile->MarkVariableAsUsed(name);
  }
  for (std::size_t j = 1; j <= parameterCount; ++j) {
    this->Makefile->AddDefinition(this->NameAndParameters[j], expandedArgs[j - 1].c_str());
  }
  std::string argvDef = JoinArguments(expandedArgs.begin(), expandedArgs.end());
  std::string argnDef = JoinArguments(expandedArgs.begin() + parameterCount, expandedArgs.end());
  this->Makefile->AddDefinition("ARGV", argvDef.c_str());
  this->Makefile->MarkVariableAsUsed("ARGV");
  this->Makefile->AddDefinition("ARGN", argnDef.c_str());
  this->Makefile->MarkVariableAsUsed("ARGN");

  for (plListFileFunction const& call : this->Body) {
    plExecutionStatus status;
    if (!this->Makefile->ExecuteCommand(call, status) || status.GetNestedError()) {
      // The failing call was reported with its call stack already.
      lexScope.Quiet();
      polScope.Quiet();
      inStatus.SetNestedError(true);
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
  if (IsNamed(lff, "function")) {
    ++this->NestingDepth;
  } else if (IsNamed(lff, "endfunction")) {
    if (this->NestingDepth == 0) {
      plFunctionHelperCommand* f = new plFunctionHelperCommand;
      f->NameAndParameters = this->NameAndParameters;
      f->Body = this->Body;
      mf.RecordPolicies(f->RecordedPolicies);
      // The command outlives the parsed file; its arguments name their own call's file.
      for (plListFileFunction& call : f->Body) {
        const char* file = plListFile::InternPath(call.FilePath);
        for (plListFileArgument& a : call.Arguments) {
          a.FilePath = file;
        }
      }
      const std::string& name = this->NameAndParameters[0];
      if (plon* pl = mf.GetPlonInstance()) {
        pl->RenameCommand(name.c_str(), ("_" + name).c_str());
      }
      mf.AddCommand(f);
      // Only a recorder handed back is ours to delete; otherwise the directory keeps it.
      std::unique_ptr<plFunctionBlocker> self(mf.RemoveFunctionBlocker(this, lff));
      return true;
    }
    --this->NestingDepth;
  }
  this->Body.push_back(lff);
  return true;
}

bool plFunctionFunctionBlocker::ShouldRemove(const plListFileFunction& lff, plMakefile& mf)
{
  if (!IsNamed(lff, "endfunction")) {
    return false;
  }
  std::vector<std::string> expandedArguments;
  mf.ExpandArguments(lff.Arguments, expandedArguments);
  return expandedArguments.empty() || expandedArguments[0] == this->NameAndParameters[0];
}

plFunctionCommand::~plFunctionCommand() = default;

bool plFunctionCommand::IsA(const char* type)
{
  if (type && std::strcmp(type, "plFunctionCommand") == 0) {
    return true;
  }
  return this->plCommand::IsA(type);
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
