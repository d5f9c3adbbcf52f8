#include "plMacroCommand.h"

#include "hosys/SystemTools.h"
#include "plMakefile.h"

#include <memory>

plCommand* plMacroHelperCommand::Clone()
{
  plMacroHelperCommand* copy = new plMacroHelperCommand;
  this->CopyDefinitionTo(*copy);
  copy->DefinitionFile = this->DefinitionFile;
  return copy;
}

bool plMacroHelperCommand::InvokeInitialPass(const std::vector<plListFileArgument>& args,
                                             plExecutionStatus& inStatus)
{
  std::vector<std::string> expandedArgs;
  if (!this->ExpandCallArguments(
        args, expandedArgs, "Macro invoked with incorrect arguments for macro named: ")) {
    return false;
  }
  const std::size_t parameterCount = this->GetParameterCount();

  plMakefile::LexicalPushPop lexScope(this->Makefile);
  plMakefile::PolicyPushPop polScope(
    this->Makefile,
    true,
    std::shared_ptr<const plMakefile::PolicyMap>(this->Def, &this->Def->RecordedPolicies));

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
    parameterRefs.push_back("${" + this->Def->NameAndParameters[j] + "}");
  }

  if (!this->Def->Body.empty()) {
    this->DefinitionFile = this->Def->Body[0].FilePath;
  }
  const char* definitionFile = plListFile::InternPath(this->DefinitionFile);

  for (plListFileFunction const& recorded : this->Def->Body) {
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
          argnDef = JoinArguments(expandedArgs.begin() + parameterCount, expandedArgs.end());
          argnDefInitialized = true;
        }
        plsys::SystemTools::ReplaceString(tmps, "${ARGN}", argnDef.c_str());
      }
      if (tmps.find("${ARGV") != std::string::npos) {
        if (!argvDefInitialized) {
          argvDef = JoinArguments(expandedArgs.begin(), expandedArgs.end());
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
    if (!this->RunBodyCall(newLFF, status, lexScope, polScope, inStatus)) {
      return false;
    }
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
  std::string signature = name + "(";
  for (std::string const& p : this->NameAndParameters) {
    signature += " " + p;
  }
  signature += " )";
  mf.AddMacro(name.c_str(), signature.c_str());

  plMacroHelperCommand* f = new plMacroHelperCommand;
  f->Def->NameAndParameters = this->NameAndParameters;
  f->Def->Body = this->Body.Copy();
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
