#include "plMacroCommand.h"

#include "hosys/SystemTools.h"
#include "plFunctionCommand.h"
#include "plMakefile.h"
#include "plon.h"

#include <cstring>
#include <memory>

plMacroHelperCommand::~plMacroHelperCommand() = default;

bool plMacroHelperCommand::IsA(const char* type)
{
  if (type && std::strcmp(type, "plMacroHelperCommand") == 0) {
    return true;
  }
  return this->plCommand::IsA(type);
}

plCommand* plMacroHelperCommand::Clone()
{
  plMacroHelperCommand* copy = new plMacroHelperCommand;
  copy->NameAndParameters = this->NameAndParameters;
  copy->Body = this->Body;
  copy->RecordedPolicies = this->RecordedPolicies;
  copy->DefinitionFile = this->DefinitionFile;
  return copy;
}

const char* plMacroHelperCommand::GetTerseDocumentation()
{
  this->Documentation = "Macro named: " + this->NameAndParameters[0];
  return this->Documentation.c_str();
}

bool plMacroHelperCommand::InvokeInitialPass(const std::vector<plListFileArgument>& args,
                                             plExecutionStatus& inStatus)
{
  std::vector<std::string> expandedArgs;
  this->Makefile->ExpandArguments(args, expandedArgs);

  const std::size_t parameterCount = this->NameAndParameters.size() - 1;
  if (expandedArgs.size() < parameterCount) {
    this->SetError("Macro invoked with incorrect arguments for macro named: " +
                   this->NameAndParameters[0]);
    return false;
  }

  plMakefile::LexicalPushPop lexScope(this->Makefile);
  plMakefile::PolicyPushPop polScope(this->Makefile, true, this->RecordedPolicies);

  const std::string count = std::to_string(expandedArgs.size());
  // Built on first use only: most bodies never mention them.
  std::string argnDef;
  bool argnDefInitialized = false;
  std::string argvDef;
  bool argvDefInitialized = false;

  // The references to each parameter, built once per call.
  std::vector<std::string> parameterRefs;
  parameterRefs.reserve(parameterCount);
  for (std::size_t j = 1; j <= parameterCount; ++j) {
    parameterRefs.push_back("${" + this->NameAndParameters[j] + "}");
  }

  if (!this->Body.empty()) {
    this->DefinitionFile = this->Body[0].FilePath;
  }
  const char* definitionFile = plListFile::InternPath(this->DefinitionFile);

  for (plListFileFunction const& recorded : this->Body) {
    plListFileFunction newLFF;
    newLFF.Name = recorded.Name;
    newLFF.FilePath = recorded.FilePath;
    newLFF.Line = recorded.Line;
    newLFF.Arguments.reserve(recorded.Arguments.size());

    for (plListFileArgument const& k : recorded.Arguments) {
      std::string tmps = k.Value;
      for (std::size_t j = 0; j < parameterCount; ++j) {
        plsys::SystemTools::ReplaceString(tmps, parameterRefs[j].c_str(), expandedArgs[j].c_str());
      }
      plsys::SystemTools::ReplaceString(tmps, "${ARGC}", count.c_str());
      if (tmps.find("${ARGN}") != std::string::npos) {
        if (!argnDefInitialized) {
          argnDef = plFunctionHelperCommand::JoinArguments(expandedArgs.begin() + parameterCount,
                                                           expandedArgs.end());
          argnDefInitialized = true;
        }
        plsys::SystemTools::ReplaceString(tmps, "${ARGN}", argnDef.c_str());
      }
      if (tmps.find("${ARGV") != std::string::npos) {
        if (!argvDefInitialized) {
          argvDef =
            plFunctionHelperCommand::JoinArguments(expandedArgs.begin(), expandedArgs.end());
          argvDefInitialized = true;
        }
        plsys::SystemTools::ReplaceString(tmps, "${ARGV}", argvDef.c_str());
        for (std::size_t t = 0; t < expandedArgs.size(); ++t) {
          std::string ref = "${ARGV" + std::to_string(t) + "}";
          plsys::SystemTools::ReplaceString(tmps, ref.c_str(), expandedArgs[t].c_str());
        }
      }
      newLFF.Arguments.emplace_back(std::move(tmps), k.Quoted, definitionFile, k.Line);
    }

    plExecutionStatus status;
    if (!this->Makefile->ExecuteCommand(newLFF, status) || status.GetNestedError()) {
      // The failing call was reported with its call stack already.
      lexScope.Quiet();
      polScope.Quiet();
      inStatus.SetNestedError(true);
      return false;
    }
    if (status.GetReturnInvoked()) {
      inStatus.SetReturnInvoked(true);
      return true;
    }
    if (status.GetBreakInvoked()) {
      inStatus.SetBreakInvoked(true);
      return true;
    }
  }
  return true;
}

bool plMacroFunctionBlocker::IsFunctionBlocked(const plListFileFunction& lff,
                                               plMakefile& mf,
                                               plExecutionStatus&)
{
  if (plFunctionFunctionBlocker::IsNamed(lff, "macro")) {
    ++this->NestingDepth;
  } else if (plFunctionFunctionBlocker::IsNamed(lff, "endmacro")) {
    if (this->NestingDepth == 0) {
      const std::string& name = this->NameAndParameters[0];
      std::string signature = name + "(";
      for (std::string const& p : this->NameAndParameters) {
        signature += " " + p;
      }
      signature += " )";
      mf.AddMacro(name.c_str(), signature.c_str());

      plMacroHelperCommand* f = new plMacroHelperCommand;
      f->NameAndParameters = this->NameAndParameters;
      f->Body = this->Body;
      mf.RecordPolicies(f->RecordedPolicies);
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

bool plMacroFunctionBlocker::ShouldRemove(const plListFileFunction& lff, plMakefile& mf)
{
  if (!plFunctionFunctionBlocker::IsNamed(lff, "endmacro")) {
    return false;
  }
  std::vector<std::string> expandedArguments;
  mf.ExpandArguments(lff.Arguments, expandedArguments);
  return expandedArguments.empty() || expandedArguments[0] == this->NameAndParameters[0];
}

plMacroCommand::~plMacroCommand() = default;

bool plMacroCommand::IsA(const char* type)
{
  if (type && std::strcmp(type, "plMacroCommand") == 0) {
    return true;
  }
  return this->plCommand::IsA(type);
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
