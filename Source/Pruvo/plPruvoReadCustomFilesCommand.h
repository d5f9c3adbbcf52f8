// plPruvoReadCustomFilesCommand: the script command pruvo_read_custom_files (reads the custom files
// of further directories into the handlers).  Prototype owned by the script interpreter's command
// table.
#ifndef plPruvoReadCustomFilesCommand_h
#define plPruvoReadCustomFilesCommand_h

#include "Pruvo/plPruvoCommand.h"
#include "plCommandBase.h"

class plPruvoReadCustomFilesCommand
  : public plLinkedCommandBase<plPruvoReadCustomFilesCommand, plPruvoCommand>
{
public:
  static constexpr const char* ClassName = "plPruvoReadCustomFilesCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "pruvo_read_custom_files"; }
  const char* GetTerseDocumentation() override { return "read PruvoCustom files."; }
  const char* GetFullDocumentation() override;
};

#endif
