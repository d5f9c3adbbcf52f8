// plPruvoMemCheckCommand: the script command pruvo_memcheck, which runs the tests of pruvo_test
// under the memory checker that its variables name.  Prototype owned by the script
// interpreter's command table.
#ifndef plPruvoMemCheckCommand_h
#define plPruvoMemCheckCommand_h

#include "Pruvo/plPruvoTestCommand.h"
#include "plCommandBase.h"

class plPruvoMemCheckCommand
  : public plLinkedCommandBase<plPruvoMemCheckCommand, plPruvoTestCommand>
{
public:
  static constexpr const char* ClassName = "plPruvoMemCheckCommand";
  const char* GetName() override { return "pruvo_memcheck"; }
  const char* GetTerseDocumentation() override { return "Run tests with a dynamic analysis tool."; }
  const char* GetFullDocumentation() override;

protected:
  plPruvoGenericHandler* InitializeActualHandler() override;
};

#endif
