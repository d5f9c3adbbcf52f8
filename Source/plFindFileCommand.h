// plFindFileCommand: the script command `find_file`, which is find_path storing the found
// file's full path as a FILEPATH entry.  Prototype owned by the command table.
#ifndef plFindFileCommand_h
#define plFindFileCommand_h

#include "plCommandBase.h"
#include "plFindPathCommand.h"

class plFindFileCommand : public plCommandBase<plFindFileCommand, plFindPathCommand>
{
public:
  plFindFileCommand();
  static constexpr const char* ClassName = "plFindFileCommand";
  const char* GetName() override { return "find_file"; }
  const char* GetTerseDocumentation() override { return "Find the full path to a file."; }
  void GenerateDocumentation() override;
};

#endif
