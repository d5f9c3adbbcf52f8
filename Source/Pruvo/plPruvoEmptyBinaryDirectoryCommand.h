// plPruvoEmptyBinaryDirectoryCommand: the script command pruvo_empty_binary_directory (removes a
// build tree, only one that holds a cache file).  Prototype owned by the script interpreter's
// command table.
#ifndef plPruvoEmptyBinaryDirectoryCommand_h
#define plPruvoEmptyBinaryDirectoryCommand_h

#include "Pruvo/plPruvoCommand.h"

class plPruvoEmptyBinaryDirectoryCommand : public plPruvoCommand
{
public:
  const char* GetNameOfClass() override { return "plPruvoEmptyBinaryDirectoryCommand"; }
  bool IsA(const char* type) override;
  plCommand* Clone() override { return this->CloneWithLinks<plPruvoEmptyBinaryDirectoryCommand>(); }
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "pruvo_empty_binary_directory"; }
  const char* GetTerseDocumentation() override { return "empties the binary directory"; }
  const char* GetFullDocumentation() override;
};

#endif
