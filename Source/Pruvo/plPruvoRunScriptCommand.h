// plPruvoRunScriptCommand: the script command pruvo_run_script (runs further dashboard scripts, or
// the current one again).  Prototype owned by the script interpreter's command table.
#ifndef plPruvoRunScriptCommand_h
#define plPruvoRunScriptCommand_h

#include "Pruvo/plPruvoCommand.h"
#include "plCommandBase.h"

class plPruvoRunScriptCommand : public plLinkedCommandBase<plPruvoRunScriptCommand, plPruvoCommand>
{
public:
  static constexpr const char* ClassName = "plPruvoRunScriptCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "pruvo_run_script"; }
  const char* GetTerseDocumentation() override { return "runs a pruvo -S script"; }
  const char* GetFullDocumentation() override;
};

#endif
