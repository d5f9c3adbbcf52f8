// plPruvoUpdateCommand: the script command pruvo_update, which runs the version-control update step
// on the source tree. Prototype owned by the script interpreter's command table.
#ifndef plPruvoUpdateCommand_h
#define plPruvoUpdateCommand_h

#include "Pruvo/plPruvoHandlerCommand.h"
#include "plCommandBase.h"

class plPruvoUpdateCommand : public plLinkedCommandBase<plPruvoUpdateCommand, plPruvoHandlerCommand>
{
public:
  plPruvoUpdateCommand();
  static constexpr const char* ClassName = "plPruvoUpdateCommand";
  const char* GetName() override { return "pruvo_update"; }
  const char* GetTerseDocumentation() override
  {
    return "Update the work tree from version control.";
  }
  const char* GetFullDocumentation() override;

protected:
  plPruvoGenericHandler* InitializeHandler() override;
};

#endif
