// plPruvoUpdateCommand: the script command pruvo_update, which runs the version-control update step
// on the source tree. Prototype owned by the script interpreter's command table.
#ifndef plPruvoUpdateCommand_h
#define plPruvoUpdateCommand_h

#include "Pruvo/plPruvoHandlerCommand.h"

class plPruvoUpdateCommand : public plPruvoHandlerCommand
{
public:
  plPruvoUpdateCommand();
  const char* GetNameOfClass() override { return "plPruvoUpdateCommand"; }
  bool IsA(const char* type) override;
  plCommand* Clone() override { return this->CloneWithLinks<plPruvoUpdateCommand>(); }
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
