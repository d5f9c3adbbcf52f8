// plPruvoReadCustomFilesCommand: the script command pruvo_read_custom_files (reads the custom files
// of further directories into the handlers).  Prototype owned by the script interpreter's command
// table.
#ifndef plPruvoReadCustomFilesCommand_h
#define plPruvoReadCustomFilesCommand_h

#include "Pruvo/plPruvoCommand.h"

class plPruvoReadCustomFilesCommand : public plPruvoCommand
{
public:
  const char* GetNameOfClass() override { return "plPruvoReadCustomFilesCommand"; }
  bool IsA(const char* type) override;
  plCommand* Clone() override { return this->CloneWithLinks<plPruvoReadCustomFilesCommand>(); }
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "pruvo_read_custom_files"; }
  const char* GetTerseDocumentation() override { return "read PruvoCustom files."; }
  const char* GetFullDocumentation() override;
};

#endif
