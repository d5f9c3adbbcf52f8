// plPruvoEmptyBinaryDirectoryCommand: the script command pruvo_empty_binary_directory (removes a
// build tree, only one that holds a cache file).  Prototype owned by the script interpreter's
// command table.
#ifndef plPruvoEmptyBinaryDirectoryCommand_h
#define plPruvoEmptyBinaryDirectoryCommand_h

#include "Pruvo/plPruvoCommand.h"
#include "plCommandBase.h"

class plPruvoEmptyBinaryDirectoryCommand
  : public plLinkedCommandBase<plPruvoEmptyBinaryDirectoryCommand, plPruvoCommand>
{
public:
  static constexpr const char* ClassName = "plPruvoEmptyBinaryDirectoryCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "pruvo_empty_binary_directory"; }
  const char* GetTerseDocumentation() override { return "empties the binary directory"; }
  const char* GetFullDocumentation() override;
};

#endif
